/*
 * Gathers a date, an optional collector and three amounts, and turns them into one run of the
 * daily collection report. Shared helpers build most of the controls and store them in this
 * window's members, which the wiring at the end of the constructor then relies on. Show copies the
 * inputs and session details into a CollectionSummaryInput, has CollectionSummaryRequest turn it
 * into a document request, and passes that on to RunRequest. The window closes when the run
 * succeeds.
 */
#include "reports/windows/frmDailyCashSummary.h"

#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/MsgBox.h"
#include "reports/commands/ReportRequest.h"
#include "reports/windows/AmountBox.h"
#include "reports/windows/CashierAmounts.h"
#include "reports/windows/CollectionSummary.h"
#include "reports/windows/CollectorBox.h"
#include "reports/windows/ReportOutput.h"
#include "reports/windows/ReportSession.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmDailyCashSummary::frmDailyCashSummary(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmDailyCashSummary"));
    setWindowTitle(QStringLiteral("Daily Summary"));
    // The window deletes itself on closing, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    const reportwin::ReportSession session = reportwin::CurrentSession();
    QGroupBox* fraDate =
        reportwin::MakeReportDateFrame(this, QStringLiteral("dtReportDate"), session.CollectionDate, dtReportDate);
    QGroupBox* fraOptions =
        reportwin::MakeEncoderOptions(this, optReportOption, txtCollectorID, txtCollectorName, QString(), QString());
    QGroupBox* fraEncoder = reportwin::MakeEncoderFrame(this, session.EmployeeName, txtEncoder);
    mskBalance = reportwin::MakeAmountBox(QStringLiteral("mskBalance"), this, true);
    mskAR = reportwin::MakeAmountBox(QStringLiteral("mskAR"), this, true);
    mskExpenses = reportwin::MakeAmountBox(QStringLiteral("mskExpenses"), this, true);
    // The label index follows the order of the amount boxes: 0 balance, 1 A/R, 2 expenses.
    lblBalance.add(0, new QLabel(QStringLiteral("Beginning Balance"), this));
    lblBalance.add(1, new QLabel(QStringLiteral("A/R Collections"), this));
    lblBalance.add(2, new QLabel(QStringLiteral("Expenses/Refund"), this));
    auto* amounts = new QFormLayout;
    amounts->addRow(lblBalance[0], mskBalance);
    amounts->addRow(lblBalance[1], mskAR);
    amounts->addRow(lblBalance[2], mskExpenses);
    // Fills cmdReport, where 0 shows the report and 1 leaves; the connections below and the Escape
    // key rely on these positions.
    QHBoxLayout* buttons = reportwin::MakeShowExitButtons(this, cmdReport);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(fraDate);
    outer->addWidget(fraOptions);
    outer->addLayout(amounts);
    outer->addWidget(fraEncoder);
    outer->addLayout(buttons);

    ui::EnterMovesFocus::install(this);
    reportwin::GuardCollectorBox(this, txtCollectorID, txtCollectorName);
    reportwin::WireEncoderOptions(this, optReportOption, txtCollectorID);
    connect(cmdReport[0], &QPushButton::clicked, this, &frmDailyCashSummary::Show);
    connect(cmdReport[1], &QPushButton::clicked, this, &QWidget::close);
}

void frmDailyCashSummary::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Escape goes through the exit button, so both ways out stay the same if that button's
        // action changes.
        cmdReport[1]->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Gives a collector only while option 1 is chosen, so an ID left in the box from an earlier choice
// does not narrow the report. Surrounding blanks are dropped: " 12 " becomes "12".
QString frmDailyCashSummary::CollectorFilter() const {
    return optReportOption[1]->isChecked() ? txtCollectorID->text().trimmed() : QString();
}

// Not to be confused with QWidget::show(), which makes the window visible; this one runs the
// report.
void frmDailyCashSummary::Show() {
    const QString filter = CollectorFilter();
    // An amount that fails the check ends the run here, before the boxes are converted below.
    if (!reportwin::CheckAmountBoxes(this, {mskBalance, mskAR, mskExpenses})) return;
    // A notice only: after it is dismissed the report runs with the balance left blank.
    if (mskBalance->text().isEmpty())
        ui::MsgBox(QStringLiteral("Beginning balance has been left blank!"), ui::vbExclamation, windowTitle());
    const reportwin::ReportSession session = reportwin::CurrentSession();
    reportwin::CollectionSummaryInput in;
    in.DateText = reportwin::DateText(dtReportDate->date());
    in.Collector = filter;
    in.Balance = reportwin::AmountOfBox(mskBalance);
    in.ARCollections = reportwin::AmountOfBox(mskAR);
    in.Expenses = reportwin::AmountOfBox(mskExpenses);
    in.HospitalName = session.HospitalName;
    in.HospitalAddress = session.HospitalAddress;
    in.EmployeeName = session.EmployeeName;
    const reportwin::DocumentRequest request = reportwin::CollectionSummaryRequest(session.Site, in);
    // The document request is copied field by field into the type RunRequest takes, so a field
    // added to one has to be carried over here as well.
    ReportRequest run;
    run.File = request.File;
    run.Values = request.Values;
    for (const auto& [name, values] : request.Subreports) run.Subreports.push_back({name, values});
    run.Title = QStringLiteral("Daily Collection Report");
    // When the run does not succeed the window stays, with its entries ready for another try.
    if (reportwin::RunRequest(run)) close();
}
