/*
 * Builds a modal window for the cashier's report of one day and prints it. The constructor takes
 * its date and names from the current session and keeps the typed amounts together in amounts_, so
 * that checking, warning and printing work on the same boxes. Show goes from check to warning to
 * PrintCashierReport, which adds the in-patient amount read from the database and hands everything
 * to the preview by name. Nothing here closes the window after a report, so another date can
 * follow.
 */
#include "reports/windows/frmDailySummary.h"

#include "platform/db/Recordset.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/WaitCursor.h"
#include "reports/windows/AmountBox.h"
#include "reports/windows/CashierAmounts.h"
#include "reports/windows/ReportOutput.h"
#include "reports/windows/ReportSession.h"
#include "common/SharedHelpers.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmDailySummary::frmDailySummary(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDailySummary"));
    setWindowTitle(QStringLiteral("Daily Summary"));
    const reportwin::ReportSession session = reportwin::CurrentSession();

    QGroupBox* fraDate =
        reportwin::MakeReportDateFrame(this, QStringLiteral("dtReportDate"), session.CollectionDate, dtReportDate);

    amounts_ = reportwin::MakeCashierAmounts(this, session.Site, lblBalance);
    mskBalance = amounts_.balance;
    mskUncollectedCC = amounts_.uncollectedCC;
    mskCollectedCC = amounts_.collectedCC;
    mskDeposit = amounts_.deposit;
    QGroupBox* fraEncoder = reportwin::MakeEncoderFrame(this, session.EmployeeName, txtEncoder);

    QHBoxLayout* buttons = reportwin::MakeShowExitButtons(this, cmdReport);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(fraDate);
    outer->addLayout(amounts_.form);
    outer->addWidget(fraEncoder);
    outer->addLayout(buttons);

    connect(cmdReport[0], &QPushButton::clicked, this, &frmDailySummary::Show);
    connect(cmdReport[1], &QPushButton::clicked, this, &QDialog::reject);
}

QString frmDailySummary::DailyInpatientCommand(const QDate& date) {
    return QStringLiteral("Billing..sp_Cash_DailyInpatient '") + reportwin::DateText(date) + QLatin1Char('\'');
}

void frmDailySummary::Show() {
    if (!reportwin::CheckCashierAmounts(this, amounts_)) return;
    // The result of this call is not used, so blank boxes do not stop the report; a false from
    // CheckCashierAmounts above does, before any query is run.
    reportwin::WarnBlankAmounts(this, amounts_);
    reportwin::Guarded([this] { PrintCashierReport(); });
}

void frmDailySummary::PrintCashierReport() {
    ui::WaitCursor wait;
    const reportwin::ReportSession session = reportwin::CurrentSession();
    const QDate date = dtReportDate->date();
    rt::Currency inpatient;
    db::Recordset rs;
    rs.Open(DailyInpatientCommand(date), session.UserConnection);
    // With no row for the date, inpatient keeps its default value and the report is still shown.
    if (!rs.Eof()) inpatient = rt::CCur(rs.Number(QStringLiteral("Amount")));
    rs.Close();
    const QString dateText = reportwin::DateText(date);
    const std::map<QString, db::Variant> values = reportwin::CashierReportValues(
        amounts_, dateText, inpatient, session.HospitalName, session.HospitalAddress, session.EmployeeName);
    // The wait cursor ends here, before the preview, because its own scope would hold it until the
    // method returns.
    wait.release();
    reportwin::ShowByName(session.ReportPath(QStringLiteral("CashierReport.rpt")), values,
                          QStringLiteral("Cashier's Report (") + dateText + QLatin1Char(')'));
}

bool HasOwnDailySummary(const session::Site& site) { return site.Is("ZEB"); }

void ShowDailyCashReportSummary(QWidget* parent) {
    // The window lives on the stack, so it must be run modally: it is destroyed as soon as
    // ExecModal returns.
    frmDailySummary window(parent);
    ui::ExecModal(window);
}
