/*
 * Lets the user pick a date range, a collector and a shift for a report, and leaves the choice in
 * member fields. The constructor builds the controls from the current session, loads the shifts
 * and connects the handlers. View copies the controls into the result fields and accepts, while
 * reject empties SelectedDate, so an empty date marks a cancelled dialog. The shift list and
 * shiftCodes_ share one index, which View relies on to turn the chosen text into a code.
 */
#include "reports/windows/frmReportDateShift_TARVE.h"

#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FocusGuard.h"
#include "reports/windows/AmountBox.h"
#include "reports/windows/CollectorBox.h"
#include "reports/windows/ReportOutput.h"
#include "reports/windows/ReportSession.h"
#include "reports/windows/ShiftList.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmReportDateShift_TARVE::frmReportDateShift_TARVE(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmReportDateShift_TARVE"));
    setWindowTitle(QStringLiteral("Report Date"));
    const reportwin::ReportSession session = reportwin::CurrentSession();
    dtpReportDate = reportwin::MakeDatePicker(QStringLiteral("dtpReportDate"), QStringLiteral("MM/dd/yyyy"),
                                              session.CollectionDate, this);
    dtpEndDate = reportwin::MakeDatePicker(QStringLiteral("dtpEndDate"), QStringLiteral("MM/dd/yyyy"),
                                           session.CollectionDate, this);
    QGroupBox* fraOptions = reportwin::MakeEncoderOptions(this, optReportOption, txtCollectorID, txtCollectorName,
                                                          session.EmployeeCode, session.CashierName);
    auto* fraShift = new QGroupBox(QStringLiteral("Shift"), this);
    optShift.add(0, new QRadioButton(QStringLiteral("All Shifts"), fraShift));
    optShift.add(1, new QRadioButton(QStringLiteral("Specific Shift"), fraShift));
    optShift[0]->setChecked(true);
    cmbShift = new QComboBox(fraShift);
    cmbShift->setObjectName(QStringLiteral("cmbShift"));
    auto* shifts = new QGridLayout(fraShift);
    shifts->addWidget(optShift[0], 0, 0);
    shifts->addWidget(optShift[1], 1, 0);
    shifts->addWidget(cmbShift, 1, 1);
    cmdView = new QPushButton(QStringLiteral("&View Report"), this);
    cmdView->setObjectName(QStringLiteral("cmdView"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* dates = new QHBoxLayout;
    dates->addWidget(new QLabel(QStringLiteral("Report Date:"), this));
    dates->addWidget(dtpReportDate);
    dates->addWidget(new QLabel(QStringLiteral("to"), this));
    dates->addWidget(dtpEndDate);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdView);
    buttons->addWidget(cmdCancel);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(dates);
    outer->addWidget(fraOptions);
    outer->addWidget(fraShift);
    outer->addLayout(buttons);

    // Text and code are added in the same pass, so item n of the combo belongs to shiftCodes_[n].
    // Sorting the combo or adding an item to it alone would make View return another shift's code.
    reportwin::Guarded([&] {
        for (const reportwin::ShiftEntry& e : reportwin::LoadShifts(session.UserConnection, session.Site)) {
            cmbShift->addItem(e.text);
            shiftCodes_.push_back(e.code);
        }
    });
    if (cmbShift->count() > 0) cmbShift->setCurrentIndex(0);
    // Set by hand because "All Shifts" was checked before the toggled handlers below were
    // connected.
    cmbShift->setEnabled(false);
    reportwin::WireEncoderOptions(this, optReportOption, txtCollectorID);
    // A switch toggles both buttons; reading the state of "Specific Shift" gives the same answer
    // whichever one signals.
    for (int i : {0, 1})
        connect(optShift[i], &QRadioButton::toggled, this, [this] { cmbShift->setEnabled(optShift[1]->isChecked()); });
    ui::EnterMovesFocus::install(this);
    reportwin::GuardCollectorBox(this, txtCollectorID, txtCollectorName);
    ui::FocusGuard::setCausesValidation(cmdCancel, false);
    connect(cmdView, &QPushButton::clicked, this, &frmReportDateShift_TARVE::View);
    connect(cmdCancel, &QPushButton::clicked, this, &frmReportDateShift_TARVE::reject);
}

// The other result fields keep what they held, so SelectedDate is the one to test.
void frmReportDateShift_TARVE::reject() {
    // Cancel and Esc alike: no date is chosen.
    SelectedDate.clear();
    // Comes last because QDialog::reject emits the closing signals, whose receivers should already
    // find the date empty.
    QDialog::reject();
}

void frmReportDateShift_TARVE::View() {
    // Alt+V presses the button without moving the focus, so the collector box may not have been
    // left yet and is checked here; a refusal keeps the dialog open and the results unchanged.
    if (txtCollectorID->hasFocus() && !reportwin::CheckCollector(txtCollectorID, txtCollectorName)) return;
    SelectedDate = reportwin::DateText(dtpReportDate->date());
    EndDate = reportwin::DateText(dtpEndDate->date());
    SelectedCollector = optReportOption[1]->isChecked() ? txtCollectorID->text().trimmed() : QString();
    const int index = cmbShift->currentIndex();
    // An empty list has index -1 and gives the same empty Shift and ShiftName as "All Shifts".
    // With "Specific Shift" and the second entry, index 1 gives shiftCodes_[1] and that entry's
    // text.
    const bool specific = optShift[1]->isChecked() && index >= 0;
    Shift = specific && index < static_cast<int>(shiftCodes_.size()) ? shiftCodes_[static_cast<size_t>(index)] : QString();
    ShiftName = specific ? cmbShift->currentText() : QString();
    accept();
}
