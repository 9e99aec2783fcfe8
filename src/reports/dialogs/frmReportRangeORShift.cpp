/*
 * Asks for a first and last receipt number in the VAT and the non-VAT series, together with an
 * encoder and a shift choice. CanView checks the typed bounds and reports the first wrong one;
 * View then copies the bounds and the choices into the static record behind Result(). The reading
 * of receipt numbers itself lies with ReadReceiptBound and ReadReceiptRange, so the rules for
 * their form are not repeated here.
 */
#include "reports/dialogs/frmReportRangeORShift.h"

#include "platform/ui/MsgBox.h"
#include "reports/dialogs/ReceiptRange.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmReportRangeORShift::Results& frmReportRangeORShift::Result() {
    static Results results;
    return results;
}

frmReportRangeORShift::frmReportRangeORShift(const ReportInputs& inputs, QWidget* parent)
    : ReportDialog(inputs, parent) {
    setWindowTitle(QStringLiteral("OR Number Range"));
    setObjectName(QStringLiteral("frmReportRangeORShift"));
    auto* main = new QVBoxLayout(this);

    auto* range = new QGroupBox(QStringLiteral("OR Number Range"), this);
    auto* rg = new QGridLayout(range);
    // Makes the group box the parent, so the four boxes are deleted along with it.
    auto box = [range](const char* name) {
        auto* b = new QLineEdit(range);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    txtStartORVat = box("txtStartORVat");
    txtEndORVat = box("txtEndORVat");
    txtStartORNonVat = box("txtStartORNonVat");
    txtEndORNonVat = box("txtEndORNonVat");
    rg->addWidget(new QLabel(QStringLiteral("(VAT) Start:"), range), 0, 0);
    rg->addWidget(txtStartORVat, 0, 1);
    rg->addWidget(new QLabel(QStringLiteral("End:"), range), 0, 2);
    rg->addWidget(txtEndORVat, 0, 3);
    rg->addWidget(new QLabel(QStringLiteral("(Non-VAT) Start:"), range), 1, 0);
    rg->addWidget(txtStartORNonVat, 1, 1);
    rg->addWidget(new QLabel(QStringLiteral("End:"), range), 1, 2);
    rg->addWidget(txtEndORNonVat, 1, 3);
    main->addWidget(range);

    AddEncoderOptions(main, optReportOption, txtCollectorID, txtCollectorName, 1);

    AddShiftOptions(main, optShift, cmbShift);

    AddViewAndCancel(main, cmdView, cmdCancel);
    WireCollectorBox(txtCollectorID, txtCollectorName, false);
    WireEncoderAndShiftOptions(optReportOption, txtCollectorID, optShift, cmbShift);

    // Load.
    txtCollectorID->setText(inputs_.EmployeeCode);
    txtCollectorName->setText(inputs_.CashierName);
    FillShifts(cmbShift, shiftCodes_, inputs_.At("YUT"));
    // An empty list keeps index -1.
    if (cmbShift->count() > 0) cmbShift->setCurrentIndex(0);
    cmbShift->setEnabled(optShift[1]->isChecked());
}

// Takes the VAT pair first and the non-VAT pair second, and stops at the first fault, so the user
// gets one message at a time. With all four boxes empty there is nothing to check and the answer
// is true.
bool frmReportRangeORShift::CanView() {
    // A bound is a receipt number with or without its suffix; the two bounds of a range name
    // one series. An empty bound is left to the command (which then shows nothing).
    using reportdialogs::ReadReceiptBound;
    const std::pair<QLineEdit*, QLineEdit*> ranges[] = {{txtStartORVat, txtEndORVat},
                                                        {txtStartORNonVat, txtEndORNonVat}};
    // The two series are judged apart: a full VAT range with both non-VAT boxes empty passes.
    for (const auto& [start, end] : ranges) {
        QLineEdit* wrong = nullptr;
        // The test on wrong keeps the first bad box, so the start is named before the end when
        // neither can be read. Blanks alone count as empty.
        for (QLineEdit* box : {start, end})
            if (!wrong && !box->text().trimmed().isEmpty() && !ReadReceiptBound(box->text())) wrong = box;
        // The pair is compared only when both bounds are filled and each can be read alone. If
        // they do not form a range together, the end box takes the blame.
        if (!wrong && !start->text().trimmed().isEmpty() && !end->text().trimmed().isEmpty() &&
            !reportdialogs::ReadReceiptRange(start->text(), end->text(), QString()))
            wrong = end;
        if (wrong) {
            ui::MsgBox(QStringLiteral("Please check the OR format."), ui::vbInformation, QStringLiteral("Message"));
            // Comes after the message is closed, so the cursor lands in the box to correct.
            wrong->setFocus();
            return false;
        }
    }
    return true;
}

// The bounds are stored as typed, with any suffix and outer spaces, so a reader has to parse them
// again; only the collector is trimmed. An empty collector stands for all encoders.
void frmReportRangeORShift::View() {
    Results& r = Result();
    r.SelectedStartORVat = txtStartORVat->text();
    r.SelectedEndORVat = txtEndORVat->text();
    r.SelectedStartORNonVat = txtStartORNonVat->text();
    r.SelectedEndORNonVat = txtEndORNonVat->text();
    r.SelectedCollector = optReportOption[1]->isChecked() ? txtCollectorID->text().trimmed() : QString();
    const reportdialogs::ShiftEntry shift = ChosenShift(optShift, cmbShift, shiftCodes_);
    r.Shift = shift.code;
    r.ShiftName = shift.text;
}

void frmReportRangeORShift::Cancel() {
    Results& r = Result();
    r.SelectedStartORVat.clear();
    r.SelectedEndORVat.clear();
    r.SelectedStartORNonVat.clear();
    r.SelectedEndORNonVat.clear();
    r.SelectedCollector.clear();
}
