/*
 * Asks for a start and an end date, one shift or all, and one encoder or all. Shared helpers build
 * and wire the option groups, the constructor then loads the defaults, and View writes the choices
 * to the static record that Result() returns. Unlike a list that opens on its first entry, the
 * shift list here opens on the cashier's own shift.
 */
#include "reports/dialogs/frmReportDateRangeShift.h"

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

frmReportDateRangeShift::Results& frmReportDateRangeShift::Result() {
    static Results results;
    return results;
}

frmReportDateRangeShift::frmReportDateRangeShift(const ReportInputs& inputs, QWidget* parent)
    : ReportDialog(inputs, parent) {
    setWindowTitle(QStringLiteral("Report Date Range"));
    setObjectName(QStringLiteral("frmReportDateRangeShift"));
    auto* main = new QVBoxLayout(this);
    AddReportDateRange(main, dtpReportDate);

    AddShiftOptions(main, optShift, cmbShift);

    AddEncoderOptions(main, optReportOption, txtCollectorID, txtCollectorName, 0);

    AddViewAndCancel(main, cmdView, cmdCancel);
    WireCollectorBox(txtCollectorID, txtCollectorName, false);
    WireEncoderAndShiftOptions(optReportOption, txtCollectorID, optShift, cmbShift);

    // Load.
    dtpReportDate[0]->setDate(inputs_.CollectionDate);
    dtpReportDate[1]->setDate(inputs_.CollectionDate);
    txtCollectorID->setText(inputs_.EmployeeCode);
    txtCollectorName->setText(inputs_.CashierName);
    // Has to come before the preselection, which takes the entry count as its upper limit.
    FillShifts(cmbShift, shiftCodes_, false);
    // The cashier's own shift is preselected; a shift number that names no entry selects none.
    bool numeric = false;
    // An empty or non-numeric shift number leaves numeric false.
    const int shift = inputs_.ShiftNum.trimmed().toInt(&numeric);
    // Shift numbers count from 1 and list positions from 0: with three entries, "2" selects index
    // 1, while "0" and "4" give -1.
    cmbShift->setCurrentIndex(numeric && shift >= 1 && shift <= cmbShift->count() ? shift - 1 : -1);
    cmbShift->setEnabled(optShift[1]->isChecked());
}

void frmReportDateRangeShift::View() {
    Results& r = Result();
    r.StartDate = dtpReportDate[0]->date().toString(QStringLiteral("MM/dd/yyyy"));
    r.EndDate = dtpReportDate[1]->date().toString(QStringLiteral("MM/dd/yyyy"));
    r.SelectedCollector = optReportOption[1]->isChecked() ? txtCollectorID->text().trimmed() : QString();
    const reportdialogs::ShiftEntry shift = ChosenShift(optShift, cmbShift, shiftCodes_);
    r.Shift = shift.code;
    r.ShiftName = shift.text;
}

void frmReportDateRangeShift::Cancel() { Result().StartDate.clear(); }
