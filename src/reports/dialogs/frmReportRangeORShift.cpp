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

    auto* encoders = new QGroupBox(QStringLiteral("Report Options"), this);
    auto* eg = new QGridLayout(encoders);
    optReportOption[0] = new QRadioButton(QStringLiteral("All Encoders"), encoders);
    optReportOption[1] = new QRadioButton(QStringLiteral("Per Encoder"), encoders);
    txtCollectorID = new QLineEdit(encoders);
    txtCollectorID->setObjectName(QStringLiteral("txtCollectorID"));
    txtCollectorName = new QLineEdit(encoders);
    txtCollectorName->setObjectName(QStringLiteral("txtCollectorName"));
    eg->addWidget(optReportOption[0], 0, 0);
    eg->addWidget(optReportOption[1], 0, 1);
    eg->addWidget(txtCollectorID, 1, 0);
    eg->addWidget(txtCollectorName, 1, 1);
    optReportOption[1]->setChecked(true);
    main->addWidget(encoders);

    auto* shifts = new QGroupBox(QStringLiteral("Shift"), this);
    auto* sg = new QGridLayout(shifts);
    optShift[0] = new QRadioButton(QStringLiteral("All Shifts"), shifts);
    optShift[1] = new QRadioButton(QStringLiteral("Specific Shift"), shifts);
    cmbShift = new QComboBox(shifts);
    cmbShift->setObjectName(QStringLiteral("cmbShift"));
    sg->addWidget(optShift[0], 0, 0);
    sg->addWidget(optShift[1], 0, 1);
    sg->addWidget(cmbShift, 1, 0, 1, 2);
    optShift[0]->setChecked(true);
    main->addWidget(shifts);

    AddViewAndCancel(main, cmdView, cmdCancel);
    WireCollectorBox(txtCollectorID, txtCollectorName, false);
    WireEncoderAndShiftOptions(optReportOption, txtCollectorID, optShift, cmbShift);

    // Load.
    txtCollectorID->setText(inputs_.EmployeeCode);
    txtCollectorName->setText(inputs_.CashierName);
    FillShifts(cmbShift, shiftCodes_, inputs_.At("YUT"));
    if (cmbShift->count() > 0) cmbShift->setCurrentIndex(0);
    cmbShift->setEnabled(optShift[1]->isChecked());
}

bool frmReportRangeORShift::CanView() {
    // A bound is a receipt number with or without its suffix; the two bounds of a range name
    // one series. An empty bound is left to the command (which then shows nothing).
    using reportdialogs::ReadReceiptBound;
    const std::pair<QLineEdit*, QLineEdit*> ranges[] = {{txtStartORVat, txtEndORVat},
                                                        {txtStartORNonVat, txtEndORNonVat}};
    for (const auto& [start, end] : ranges) {
        QLineEdit* wrong = nullptr;
        for (QLineEdit* box : {start, end})
            if (!wrong && !box->text().trimmed().isEmpty() && !ReadReceiptBound(box->text())) wrong = box;
        if (!wrong && !start->text().trimmed().isEmpty() && !end->text().trimmed().isEmpty() &&
            !reportdialogs::ReadReceiptRange(start->text(), end->text(), QString()))
            wrong = end;
        if (wrong) {
            ui::MsgBox(QStringLiteral("Please check the OR format."), ui::vbInformation, QStringLiteral("Message"));
            wrong->setFocus();
            return false;
        }
    }
    return true;
}

void frmReportRangeORShift::View() {
    Results& r = Result();
    r.SelectedStartORVat = txtStartORVat->text();
    r.SelectedEndORVat = txtEndORVat->text();
    r.SelectedStartORNonVat = txtStartORNonVat->text();
    r.SelectedEndORNonVat = txtEndORNonVat->text();
    r.SelectedCollector = optReportOption[1]->isChecked() ? txtCollectorID->text().trimmed() : QString();
    const int at = cmbShift->currentIndex();
    const bool specific = optShift[1]->isChecked() && at >= 0 && at < int(shiftCodes_.size());
    r.Shift = specific ? shiftCodes_[size_t(at)] : QString();
    r.ShiftName = specific ? cmbShift->currentText() : QString();
}

void frmReportRangeORShift::Cancel() {
    Results& r = Result();
    r.SelectedStartORVat.clear();
    r.SelectedEndORVat.clear();
    r.SelectedStartORNonVat.clear();
    r.SelectedEndORNonVat.clear();
    r.SelectedCollector.clear();
}
