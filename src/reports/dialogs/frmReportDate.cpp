/*
 * Asks for a report date and a choice of all encoders, one encoder or one shift, and hands the
 * answer on as text. The constructor builds the widgets, wires them and then loads the defaults
 * from ReportInputs. View copies the widgets into the one static record behind Result(), where the
 * answer outlives the dialog. The shift list and shiftCodes_ run in parallel: the index chosen in
 * the list picks the code.
 */
#include "reports/dialogs/frmReportDate.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

frmReportDate::Results& frmReportDate::Result() {
    // One record for the whole process: a second dialog of this type writes over what the first
    // one left.
    static Results results;
    return results;
}

QString frmReportDate::EndTimeText(const QTime& time) {
    // Rebuilding the time drops its milliseconds, so 00:00:00.500 still matches the midnight test
    // below.
    const QTime t(time.hour(), time.minute(), time.second());
    // Midnight as an end time stands for the end of the day; taken as it is, it would cut off the
    // whole end date.
    if (t == QTime(0, 0, 0)) return QStringLiteral("23:59:59.99");
    if (t == QTime(12, 0, 0)) return QStringLiteral("12:00:00");
    // Seconds are dropped here: 17:30:45 becomes "17:30".
    return t.toString(QStringLiteral("HH:mm"));
}

frmReportDate::frmReportDate(const ReportInputs& inputs, QWidget* parent) : ReportDialog(inputs, parent) {
    setWindowTitle(QStringLiteral("Report Date"));
    setObjectName(QStringLiteral("frmReportDate"));
    auto* main = new QVBoxLayout(this);
    auto* dates = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("Report Date:"), this);
    dtpReportDate = new QDateEdit(this);
    dtpReportDate->setObjectName(QStringLiteral("dtpReportDate"));
    Label2 = new QLabel(QStringLiteral("to"), this);
    dtpEndDate = new QDateEdit(this);
    dtpEndDate->setObjectName(QStringLiteral("dtpEndDate"));
    for (QDateEdit* d : {dtpReportDate, dtpEndDate}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    }
    // Opens at midnight, which EndTimeText turns into "23:59:59.99", so an untouched box means the
    // full day.
    dtpEndTime = new QTimeEdit(QTime(0, 0), this);
    dtpEndTime->setObjectName(QStringLiteral("dtpEndTime"));
    dtpEndTime->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    dates->addWidget(Label1);
    dates->addWidget(dtpReportDate);
    dates->addWidget(Label2);
    dates->addWidget(dtpEndDate);
    dates->addWidget(dtpEndTime);
    dates->addStretch();
    main->addLayout(dates);
    Label2->setVisible(false);
    dtpEndDate->setVisible(false);
    dtpEndTime->setVisible(false);

    auto* options = new QGroupBox(QStringLiteral("Report Options"), this);
    auto* og = new QGridLayout(options);
    optReportOption[0] = new QRadioButton(QStringLiteral("All Encoders"), options);
    optReportOption[1] = new QRadioButton(QStringLiteral("Per Encoder"), options);
    optReportOption[2] = new QRadioButton(QStringLiteral("Per Shift"), options);
    txtCollectorID = new QLineEdit(options);
    txtCollectorID->setObjectName(QStringLiteral("txtCollectorID"));
    txtCollectorName = new QLineEdit(options);
    txtCollectorName->setObjectName(QStringLiteral("txtCollectorName"));
    cmbShift = new QComboBox(options);
    cmbShift->setObjectName(QStringLiteral("cmbShift"));
    og->addWidget(optReportOption[0], 0, 0);
    og->addWidget(optReportOption[1], 1, 0);
    og->addWidget(txtCollectorID, 1, 1);
    og->addWidget(txtCollectorName, 1, 2);
    og->addWidget(optReportOption[2], 2, 0);
    og->addWidget(cmbShift, 2, 1, 1, 2);
    optReportOption[1]->setChecked(true);
    main->addWidget(options);

    AddViewAndCancel(main, cmdView, cmdCancel);
    WireCollectorBox(txtCollectorID, txtCollectorName, false);
    // clicked comes from the user only, not from setChecked, so the constructor has to set the
    // first enabled state of the shift list itself.
    for (QRadioButton* o : optReportOption) connect(o, &QRadioButton::clicked, this, [this] { OptionClicked(); });

    // Load.
    // The day of the session's collection, as the other report dialogs open on (the cashier
    // working a collection day other than the clock's finds the day's cancellations and payments).
    const QDate day = inputs_.CollectionDate.isValid() ? inputs_.CollectionDate : inputs_.ServerDate.date();
    dtpReportDate->setDate(day);
    dtpEndDate->setDate(day);
    txtCollectorID->setText(inputs_.EmployeeCode);
    txtCollectorName->setText(inputs_.CashierName);
    // At other sites the end boxes stay hidden, yet View reads them all the same and stores the
    // day the dialog opened on.
    if (inputs_.At("WENTAF")) {
        dtpEndDate->setVisible(true);
        dtpEndTime->setVisible(true);
        Label2->setVisible(true);
    }
    // Fills the list and the codes together; View relies on both having the same order.
    FillShifts(cmbShift, shiftCodes_, inputs_.At("YUT"));
    if (cmbShift->count() > 0) cmbShift->setCurrentIndex(0);
    cmbShift->setEnabled(optReportOption[2]->isChecked());
}

void frmReportDate::OptionClicked() {
    cmbShift->setEnabled(optReportOption[2]->isChecked());
    txtCollectorID->setEnabled(optReportOption[1]->isChecked());
}

void frmReportDate::View() {
    Results& r = Result();
    r.SelectedDate = dtpReportDate->date().toString(QStringLiteral("MM/dd/yyyy"));
    // Only "Per Encoder" yields a collector; for the other two options the result is empty,
    // whatever the box still shows.
    r.SelectedCollector = optReportOption[1]->isChecked() ? txtCollectorID->text().trimmed() : QString();
    const int at = cmbShift->currentIndex();
    // An empty list has index -1, and the range test keeps that, or an index beyond the codes,
    // away from the vector. Shift and ShiftName are then both empty, just as when another option
    // is chosen.
    const bool perShift = optReportOption[2]->isChecked() && at >= 0 && at < int(shiftCodes_.size());
    r.Shift = perShift ? shiftCodes_[size_t(at)] : QString();
    r.ShiftName = perShift ? cmbShift->currentText() : QString();
    r.EndDate = dtpEndDate->date().toString(QStringLiteral("MM/dd/yyyy"));
    r.EndTime = EndTimeText(dtpEndTime->time());
}

void frmReportDate::Cancel() { Result().SelectedDate.clear(); }
