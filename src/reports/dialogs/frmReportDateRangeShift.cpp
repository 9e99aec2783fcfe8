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
    auto* dates = new QHBoxLayout;
    dates->addWidget(new QLabel(QStringLiteral("Report Date:"), this));
    for (int i = 0; i < 2; ++i) {
        dtpReportDate[i] = new QDateEdit(this);
        dtpReportDate[i]->setObjectName(QStringLiteral("dtpReportDate_%1").arg(i));
        dtpReportDate[i]->setCalendarPopup(true);
        dtpReportDate[i]->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    }
    dates->addWidget(dtpReportDate[0]);
    dates->addWidget(new QLabel(QStringLiteral("to"), this));
    dates->addWidget(dtpReportDate[1]);
    dates->addStretch();
    main->addLayout(dates);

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
    optReportOption[0]->setChecked(true);
    main->addWidget(encoders);

    AddViewAndCancel(main, cmdView, cmdCancel);
    WireCollectorBox(txtCollectorID, txtCollectorName, false);
    WireEncoderAndShiftOptions(optReportOption, txtCollectorID, optShift, cmbShift);

    // Load.
    dtpReportDate[0]->setDate(inputs_.CollectionDate);
    dtpReportDate[1]->setDate(inputs_.CollectionDate);
    txtCollectorID->setText(inputs_.EmployeeCode);
    txtCollectorName->setText(inputs_.CashierName);
    FillShifts(cmbShift, shiftCodes_, false);
    // The cashier's own shift is preselected; a shift number that names no entry selects none.
    bool numeric = false;
    const int shift = inputs_.ShiftNum.trimmed().toInt(&numeric);
    cmbShift->setCurrentIndex(numeric && shift >= 1 && shift <= cmbShift->count() ? shift - 1 : -1);
    cmbShift->setEnabled(optShift[1]->isChecked());
}

void frmReportDateRangeShift::View() {
    Results& r = Result();
    r.StartDate = dtpReportDate[0]->date().toString(QStringLiteral("MM/dd/yyyy"));
    r.EndDate = dtpReportDate[1]->date().toString(QStringLiteral("MM/dd/yyyy"));
    r.SelectedCollector = optReportOption[1]->isChecked() ? txtCollectorID->text().trimmed() : QString();
    const int at = cmbShift->currentIndex();
    const bool specific = optShift[1]->isChecked() && at >= 0 && at < int(shiftCodes_.size());
    r.Shift = specific ? shiftCodes_[size_t(at)] : QString();
    r.ShiftName = specific ? cmbShift->currentText() : QString();
}

void frmReportDateRangeShift::Cancel() { Result().StartDate.clear(); }
