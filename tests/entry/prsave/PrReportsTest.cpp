// Temporary receipts saved by the save on the demo database are listed by the day's reports:
// the outstanding temporary receipts, the list of payments and the daily collection, their
// totals those of the rows saved.

#include "../orsave/OrSaveFixture.h"

#include "entry/common/save/ReceiptInvariants.h"
#include "entry/common/save/ReceiptKindSave.h"
#include "platform/report/ExportOptions.h"
#include "platform/report/ReportDocument.h"
#include "reports/commands/ReportCommands.h"
#include "reports/commands/ReportRunner.h"
#include "reports/viewers/ReportHelpers.h"
#include "support/PdfText.h"

namespace {

using namespace reportcommands;

// Saves two temporary receipts, one in cash and one by check, then checks that the saved rows and
// three rendered reports agree on them. The receipts go in through a connection opened for the
// save, while the reports and the SQL checks read through the session's own. Each report request
// is turned into PDF text, which is searched for receipt numbers and amounts. The last step posts
// one receipt and renders the outstanding list again, so it depends on both saves and on the first
// rendering having shown both receipts.
class PrReportsTest : public OrSaveTest {
protected:
    // Subreport parameters are set only once the main report is open, and the export goes through
    // the session's CurrentReport. Each call writes the same out.pdf, so its text is read before
    // returning. Runs of whitespace and line breaks become single spaces, which lets an expected
    // phrase match however the PDF breaks its lines.
    QString Render(const ReportRequest& q, const ReportInputs& in) {
        OpenReport(q.Database, ReportPath(in, q.File), q.Values);
        for (const auto& sub : q.Subreports) SetSubreportParams(sub.Name, sub.Values);
        const QString pdf = dir_.filePath(QStringLiteral("out.pdf"));
        session::Current().CurrentReport->ExportTo(pdf, report::ExportOptions::FormatPdf);
        return PdfText(pdf).simplified();
    }
};

TEST_F(PrReportsTest, TheDaysTemporaryReceiptsAreListedWithTheirTotals) {
    db::Connection save = demo_.Open();
    session::Session& s = session::Current();
    s.HospitalName = QStringLiteral("Drovanel General Hospital");
    s.HospitalAddress = QStringLiteral("145 Mabini Street, Lipa City");
    const QDate day(2026, 3, 20);

    // Fills in what both receipts share and leaves lines and amounts to the caller. The counter
    // goes with the number: 1 for PR0000001A, 2 for PR0000002A.
    auto base = [&](const char* number, const char* code, double counter) {
        entry::ReceiptSaveInput in;
        in.site = s.site;
        in.receiptNumber = QString::fromLatin1(number);
        in.paymentCodeText = QString::fromLatin1(code);
        in.payor = QStringLiteral("DELA CRUZ, JUAN S.");
        in.checkDate = in.cardDate = day;
        in.terminal.ORFrom = 1;
        in.terminal.ORTo = 5000;
        in.terminal.NextPRNumber = counter;
        in.terminal.PrincipalOR = s.PrincipalOR;
        in.terminal.BatchNo = QStringLiteral("1");
        in.terminal.ShiftNum = QStringLiteral("1");
        in.terminal.CashierName = s.CashierName;
        in.counters.NextORNumber = 1;
        in.counters.ORSuffix = QStringLiteral("A");
        in.user = QStringLiteral("1001");
        // The same day bounds the SQL check and the report periods below, so changing it here
        // alone would leave them looking at another day.
        in.collectionDate = day;
        return in;
    };
    entry::ReceiptSaveInput cash = base("PR0000001A", "CASH TRANS", 1);
    entry::PaymentLine typed;
    typed.Reference = QStringLiteral("MC0001");
    typed.Code = QStringLiteral("MC");
    typed.Description = QStringLiteral("MEDICAL CERTIFICATE");
    // 75000 cents is 750.00, the amount typed as text for the total and the cash. Net equals
    // Amount because the line has no discount or withholding.
    typed.Amount = typed.Net = rt::Currency::FromCents(75000);
    cash.lines = {typed};
    cash.totalAmount = cash.cashAmount = rt::ReadBox(QStringLiteral("750.00"));
    entry::ReceiptSaveInput deposit = base("PR0000002A", "DEPOSIT/PARTIAL PAYMENT", 2);
    deposit.idNum = QStringLiteral("24001");
    deposit.transCode = QStringLiteral("DE");
    entry::PaymentLine dep;
    dep.Reference = QStringLiteral("24001");
    dep.Description = QStringLiteral("ADVANCE DEPOSIT");
    dep.Amount = dep.Net = rt::Currency::FromCents(500000);
    deposit.lines = {dep};
    // The check covers the whole deposit: 500000 cents on the line, 5,000.00 in the box.
    deposit.totalAmount = deposit.checkAmount = rt::ReadBox(QStringLiteral("5,000.00"));
    deposit.checkNumber = QStringLiteral("CHK1001");
    // ASSERT ends the test at the first save that fails, since every total below needs both rows.
    for (const entry::ReceiptSaveInput& in : {cash, deposit})
        ASSERT_EQ(entry::SaveReceiptOfKind(entry::TemporarySaveDescription(), in, save).status,
                  entry::ReceiptSaveResult::Saved);
    // The half-open range takes in any time on 20 March. 750.00 + 5,000.00 gives 5750.
    EXPECT_EQ(Scalar(QStringLiteral("select sum(Amount) from billing..tbCashORMaster where RefNum like 'PR%' and "
                                    "CutOffDate >= '2026-03-20' and CutOffDate < '2026-03-21'")),
              "5750");

    ReportInputs in;
    in.site.SiteCode = QStringLiteral("DEMO");
    in.HospitalName = s.HospitalName;
    in.HospitalAddress = s.HospitalAddress;
    in.ReportFolder = QStringLiteral(DROVANEL_SOURCE_DIR "/reports/Reports_DEMO");
    in.CollectorID = QStringLiteral("1001");
    in.EmployeeName = QStringLiteral("Maria S. Dela Cruz");
    in.Connection = s.Db;
    // Start and end are the same day, so the period covers that day alone.
    const Period dates = frmSelectPeriod::Compute(frmSelectPeriod::Kind::DateRange, day, day, 0, {});
    ReportDate reportDate;
    reportDate.SelectedDate = reportDate.EndDate = QStringLiteral("03/20/2026");
    DateShift dateShift;
    dateShift.SelectedDate = dateShift.EndDate = QStringLiteral("03/20/2026");

    const QString outstanding = Render(*PeriodCommand("mnuReportOutstandingTR", dates, in), in);
    for (const char* expected : {"OUTSTANDING TEMPORARY RECEIPTS", "PR0000001A", "MC0001", "750.00", "PR0000002A",
                                 "5,000.00", "5,750.00"})
        EXPECT_TRUE(outstanding.contains(QLatin1String(expected))) << expected << "\n" << outstanding.toStdString();
    const QString payments = Render(*ReportDateCommand("mnuListOfPayments", reportDate, in), in);
    for (const char* expected : {"LIST OF PAYMENTS", "PR0000001A", "PR0000002A", "5,750.00"})
        EXPECT_TRUE(payments.contains(QLatin1String(expected))) << expected << "\n" << payments.toStdString();
    const QString daily = Render(*DailyCollection("mnuDailyCollectionAll", dateShift, in), in);
    EXPECT_TRUE(daily.contains(QStringLiteral("5,750.00"))) << daily.toStdString();

    // The day's temporary receipts keep the folder's invariants.
    EXPECT_TRUE(entry::CheckReceiptInvariants(s.Db, QStringLiteral("PR0%")).isEmpty());

    // Posted to an official receipt, a temporary receipt leaves the outstanding list.
    s.Db.Execute(QStringLiteral("insert into billing..tbCashTRPosting (PRNumber, ORNumber, PostedDate, UserID) "
                                "values ('PR0000001A', 'OR000001A', '2026-03-20 10:00', '1001')"));
    // The same period is rendered again, so the posting row is the only change between the two
    // lists.
    const QString after = Render(*PeriodCommand("mnuReportOutstandingTR", dates, in), in);
    EXPECT_FALSE(after.contains(QStringLiteral("PR0000001A"))) << after.toStdString();
    // The unposted deposit must still be listed, which shows that the list has not simply come out
    // empty.
    EXPECT_TRUE(after.contains(QStringLiteral("PR0000002A")));
}

}  // namespace
