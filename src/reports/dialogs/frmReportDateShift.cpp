/*
 * Collects the settings of a daily collection report: dates, encoder, shift, three check boxes and
 * a panel of weekly figures. The constructor creates every widget at every site and then hides
 * what the site does not use, so View can read them all without testing for null. View turns the
 * widgets into text, flags and numbers in the static record behind Result(); a new dialog starts
 * from ReportInputs and does not read that record back. An event filter on the figure boxes
 * selects their content when they get the focus.
 */
#include "reports/dialogs/frmReportDateShift.h"

#include "platform/runtime/Runtime.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QDateEdit* DatePicker(QWidget* parent, const char* name) {
    auto* d = new QDateEdit(parent);
    d->setObjectName(QLatin1String(name));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    return d;
}

QString MonthFirst(const QDate& date) { return date.toString(QStringLiteral("MM/dd/yyyy")); }

// A figure box's number; a text that is no number (empty, two points) counts as 0.
double Figure(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : 0.0;
}

}  // namespace

frmReportDateShift::Results& frmReportDateShift::Result() {
    static Results results;
    return results;
}

frmReportDateShift::frmReportDateShift(const ReportInputs& inputs, QWidget* parent)
    : ReportDialog(inputs, parent) {
    setWindowTitle(QStringLiteral("Report Date and Shift"));
    setObjectName(QStringLiteral("frmReportDateShift"));
    auto* main = new QVBoxLayout(this);

    auto* dates = new QHBoxLayout;
    dates->addWidget(new QLabel(QStringLiteral("Report Date:"), this));
    dtpReportDate = DatePicker(this, "dtpReportDate");
    dates->addWidget(dtpReportDate);
    lblTo = new QLabel(QStringLiteral("to"), this);
    dates->addWidget(lblTo);
    dtpEndDate = DatePicker(this, "dtpEndDate");
    dates->addWidget(dtpEndDate);
    dates->addStretch();
    main->addLayout(dates);
    lblTo->setVisible(false);
    dtpEndDate->setVisible(false);

    AddEncoderOptions(main, optReportOption, txtCollectorID, txtCollectorName, 1, 2);

    AddShiftOptions(main, optShift, cmbShift);

    chkDetail = new QCheckBox(QStringLiteral("Detailed"), this);
    chkDetail->setObjectName(QStringLiteral("chkDetail"));
    chkCard = new QCheckBox(QStringLiteral("Include Card Percentage and WTax"), this);
    chkCard->setObjectName(QStringLiteral("chkCard"));
    // Checked while hidden: the load step below clears it except at site "YUT", so there Card
    // comes out true by default without the box being seen.
    chkCard->setChecked(true);
    chkCard->setVisible(false);
    chkWithOD = new QCheckBox(QStringLiteral("Include Over Deposit"), this);
    chkWithOD->setObjectName(QStringLiteral("chkWithOD"));
    chkWithOD->setVisible(false);
    main->addWidget(chkDetail);
    main->addWidget(chkCard);
    main->addWidget(chkWithOD);

    fraMonth = new QFrame(this);
    fraMonth->setObjectName(QStringLiteral("fraMonth"));
    fraMonth->setFrameShape(QFrame::StyledPanel);
    auto* mg = new QGridLayout(fraMonth);
    mg->addWidget(new QLabel(QStringLiteral("Monthly Report Date:"), fraMonth), 0, 0);
    dtpMonthStart = DatePicker(fraMonth, "dtpMonthStart");
    dtpMonthEnd = DatePicker(fraMonth, "dtpMonthEnd");
    mg->addWidget(dtpMonthStart, 0, 1);
    mg->addWidget(new QLabel(QStringLiteral("to"), fraMonth), 0, 2);
    mg->addWidget(dtpMonthEnd, 0, 3);
    mg->addWidget(new QLabel(QStringLiteral("Weekly Report Date:"), fraMonth), 1, 0, 1, 4);
    const char* weeks[] = {"1st Week", "2nd Week", "3rd Week", "4th Week", "5th Week"};
    // Lets through digits and points in any order, so an empty text or "1.2.3" can still reach
    // View, where Figure turns it into 0. The five boxes share this one validator, which the
    // dialog owns.
    auto* figures = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), this);
    // Each row pairs a free text with a figure. The object names do not count alike: row 1 has
    // "txtWeek1_4" and "txtWeek_0", row 5 has "txtWeek1_8" and "txtWeek_4", so a look-up by name
    // must add 4 for the texts.
    for (int i = 0; i < 5; ++i) {
        txtWeek1[i] = new QLineEdit(QLatin1String(weeks[i]), fraMonth);
        txtWeek1[i]->setObjectName(QStringLiteral("txtWeek1_%1").arg(i + 4));
        txtWeek[i] = new QLineEdit(QStringLiteral("0"), fraMonth);
        txtWeek[i]->setObjectName(QStringLiteral("txtWeek_%1").arg(i));
        txtWeek[i]->setValidator(figures);
        txtWeek[i]->setAlignment(Qt::AlignRight);
        // Sends the box's events through eventFilter first, which is what selects the figure on
        // focus.
        txtWeek[i]->installEventFilter(this);
        // Grid rows 0 and 1 hold the month range and the heading, so the weeks start at row 2.
        mg->addWidget(txtWeek1[i], 2 + i, 0, 1, 2);
        mg->addWidget(txtWeek[i], 2 + i, 2, 1, 2);
    }
    main->addWidget(fraMonth);

    AddViewAndCancel(main, cmdView, cmdCancel);
    WireCollectorBox(txtCollectorID, txtCollectorName, false);

    WireEncoderAndShiftOptions(optReportOption, txtCollectorID, optShift, cmbShift);

    // Load.
    if (!inputs_.At("YUT")) {
        chkCard->setChecked(false);
        chkCard->setVisible(false);
    }
    // All four pickers open on the same day, so the month range covers one day until the user
    // changes it.
    for (QDateEdit* d : {dtpReportDate, dtpEndDate, dtpMonthStart, dtpMonthEnd}) d->setDate(inputs_.CollectionDate);
    txtCollectorID->setText(inputs_.EmployeeCode);
    txtCollectorName->setText(inputs_.CashierName);
    FillShifts(cmbShift, shiftCodes_, inputs_.At("YUT"));
    // The first shift is selected even while the list is disabled, so switching to a specific
    // shift starts with a valid entry.
    if (cmbShift->count() > 0) cmbShift->setCurrentIndex(0);
    // No option has been clicked yet, so the list's state is set here from the option checked at
    // the start.
    cmbShift->setEnabled(optShift[1]->isChecked());
    // The lower panel is reached only at site "SOLVIT".
    fraMonth->setVisible(inputs_.At("SOLVIT"));
}

bool frmReportDateShift::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // The selection waits for the next turn of the event loop, because the mouse press that
        // brought the focus is handled after it and would clear a selection made now. With the box
        // as context, the call is dropped if the box is gone by then.
        if (auto* box = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, box, &QLineEdit::selectAll);
    }
    // The event is passed on in every case; swallowing FocusIn would keep the box from showing its
    // cursor.
    return ReportDialog::eventFilter(watched, event);
}

// Hidden widgets are read too: where the lower panel is not shown, the months carry the collection
// date, the figures are 0 and the texts are "1st Week" to "5th Week", unless other code has set
// them.
void frmReportDateShift::View() {
    Results& r = Result();
    r.SelectedDate = MonthFirst(dtpReportDate->date());
    r.EndDate = MonthFirst(dtpEndDate->date());
    r.SelectedCollector = optReportOption[1]->isChecked() ? txtCollectorID->text().trimmed() : QString();
    const reportdialogs::ShiftEntry shift = ChosenShift(optShift, cmbShift, shiftCodes_);
    r.Shift = shift.code;
    r.ShiftName = shift.text;
    r.Card = chkCard->isChecked();
    r.Detailed = chkDetail->isChecked();
    r.withOD = chkWithOD->isChecked();
    r.StartMonth = MonthFirst(dtpMonthStart->date());
    r.EndMonth = MonthFirst(dtpMonthEnd->date());
    // The numbering of the Week fields does not follow the rows. Week1 to Week4 are the figures of
    // rows 1 to 4, Week5 to Week9 the texts of rows 1 to 5, and Week10 the figure of row 5. Row 1
    // is thus Week5 with Week1, and row 5 is Week9 with Week10.
    r.Week1 = Figure(txtWeek[0]->text());
    r.Week2 = Figure(txtWeek[1]->text());
    r.Week3 = Figure(txtWeek[2]->text());
    r.Week4 = Figure(txtWeek[3]->text());
    r.Week5 = txtWeek1[0]->text();
    r.Week6 = txtWeek1[1]->text();
    r.Week7 = txtWeek1[2]->text();
    r.Week8 = txtWeek1[3]->text();
    r.Week9 = txtWeek1[4]->text();
    r.Week10 = Figure(txtWeek[4]->text());
}

void frmReportDateShift::Cancel() { Result().SelectedDate.clear(); }
