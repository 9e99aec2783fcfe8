// Every document a report command opens at the demo site, opened with the values that command
// passes and rendered to PDF: the values fit the documents' fields, the queries run on the
// embedded database, and each page carries the hospital and its page count.

#include "support/DemoDatabase.h"
#include "support/PdfText.h"
#include "session/Session.h"
#include "ReceiptRows.h"

#include "platform/report/DocumentPath.h"
#include "platform/report/ExportOptions.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportError.h"
#include "reports/commands/ReportCommands.h"
#include "reports/commands/ReportRunner.h"
#include "reports/viewers/ReportHelpers.h"

#include <QDirIterator>
#include <QProcess>

namespace {

using support::DemoDatabaseTest;

using namespace reportcommands;

// Each test starts from the same rows, dated 10 March 2026: receipts, a posting, a doctor's fee, a
// credit memo and a refund voucher. The totals expected in the tests are worked out from these
// amounts, so a changed amount here changes them too.
class DemoDocumentsTest : public DemoDatabaseTest {
protected:
    void SetUp() override {
        DemoDatabaseTest::SetUp();
        session::Current().HospitalName = QStringLiteral("Drovanel General Hospital");
        session::Current().HospitalAddress = QStringLiteral("145 Mabini Street, Lipa City");
        // Site and hospital are held both in the session and in the inputs. Setting them on each
        // run keeps a site chosen by another test, such as WENTAF, from carrying over.
        session::Current().site.SiteCode = QStringLiteral("DEMO");
        in_.site.SiteCode = QStringLiteral("DEMO");
        in_.HospitalName = session::Current().HospitalName;
        in_.HospitalAddress = session::Current().HospitalAddress;
        in_.FinanceOfficer = QStringLiteral("Teresa M. Villanueva");
        in_.ReportFolder = QStringLiteral(DROVANEL_SOURCE_DIR "/reports/Reports_DEMO");
        in_.CollectorID = QStringLiteral("1001");
        in_.EmployeeName = QStringLiteral("Maria S. Dela Cruz");
        in_.NextORNumber = 1001;
        in_.Connection = session::Current().Db;
        // The receipts in force add up to 1,250.50 + 800.00 + 300.00 + 450.00 = 2,800.50, the
        // day's total the collection reports must show. OR01003's 640.00 is cancelled and stays
        // out of it.
        SaveReceipt(session::Current().Db, {"OR01001", "1001", "1", "2026-03-10", "08:10:00", 1250.50, 0, 0});
        SaveReceipt(session::Current().Db, {"OR01002", "1001", "2", "2026-03-10", "15:10:00", 0, 800.00, 0});
        SaveReceipt(session::Current().Db, {"OR01003", "2001", "2", "2026-03-10", "16:10:00", 0, 0, 640.00, "XR", true});
        SaveReceipt(session::Current().Db, {"PR00001", "1001", "1", "2026-03-10", "09:00:00", 300.00, 0, 0});
        SaveReceipt(session::Current().Db, {"PR00002", "1001", "1", "2026-03-10", "09:30:00", 450.00, 0, 0});
        // This row is what separates the two PR receipts: PR00001 is tied to OR01001 and counts as
        // posted, while PR00002 has no such row and stays outstanding.
        session::Current().Db.Execute(QStringLiteral("insert into billing..tbCashTRPosting (PRNumber, ORNumber, PostedDate, UserID) "
                                           "values ('PR00001', 'OR01001', '2026-03-10 10:00', '1001')"));
        // The test's own fee only: the demo's fees of the last week may fall in the same year.
        session::Current().Db.Execute(QStringLiteral("delete from billing..tbCashDoctorFee"));
        // Takes the lowest DoctorID in the table instead of naming one, so the fee belongs to a
        // doctor the demo has; with no doctors, nothing would be inserted. The tax is 10 percent
        // of 1,000, so 100 is withheld and 900.00 is left for the doctors' summary.
        session::Current().Db.Execute(QStringLiteral("insert into billing..tbCashDoctorFee (RefNum, TransDate, DoctorID, Amount, TaxRate, "
                                           "WithheldTax, UserID) select 'OR01001', '2026-03-10', DoctorID, 1000, 10, 100, '1001' "
                                           "from build_file..tbCoDoctor where DoctorID = (select min(DoctorID) from "
                                           "build_file..tbCoDoctor)"));
        session::Current().Db.Execute(QStringLiteral("insert into billing..tbCashCreditMemo (CMNumber, CMDate, RefNum, PaymentFrom, Amount, "
                                           "UserID) values ('CM0001', '2026-03-10 11:00', 'OR01001', 'SANTOS, ANA L.', 150.25, '1001')"));
        session::Current().Db.Execute(QStringLiteral("insert into billing..tbCashRefundVoucher (RVNumber, RVDate, RefNum, PaymentTo, Amount, "
                                           "UserID) values ('RV0001', '2026-03-10 12:00', 'OR01002', 'SANTOS, ANA L.', 75.00, '1001')"));
    }

    // OpenReport comes first: SetSubreportParams is given only the subreport's name, not its
    // report, and the export takes the report from the session's CurrentReport. Each call writes
    // the same out.pdf, so its text is read before returning.
    QString Render(const ReportRequest& q) {
        OpenReport(q.Database, ReportPath(in_, q.File), q.Values);
        for (const auto& sub : q.Subreports) SetSubreportParams(sub.Name, sub.Values);
        const QString pdf = dir_.filePath(QStringLiteral("out.pdf"));
        session::Current().CurrentReport->ExportTo(pdf, report::ExportOptions::FormatPdf);
        return PdfText(pdf);
    }

    // Both the commands and Render read from this, Render for the report folder, so a test that
    // changes it does so before building its requests. Each test has its own.
    ReportInputs in_;
};

TEST_F(DemoDocumentsTest, EveryDocumentTheDemoSiteOpensRendersWithItsCommandsValues) {
    const QString day = QStringLiteral("03/10/2026");
    DateShift dateShift;
    dateShift.SelectedDate = day;
    dateShift.EndDate = day;
    ReportDate reportDate;
    reportDate.SelectedDate = day;
    reportDate.EndDate = day;
    DateRange range;
    range.StartDate = QStringLiteral("03/01/2026");
    range.EndDate = QStringLiteral("03/31/2026");

    struct Case {
        // Empty when the command gives no request; the loop checks this before using it.
        std::optional<ReportRequest> request;
        QStringList expected;  // texts the page shows
    };
    // The OR range's 2,050.50 is OR01001 and OR01002 (1,250.50 + 800.00), without the PR receipts
    // and the cancelled OR01003. The lambda sets Detailed on a copy, so the shared dateShift stays
    // as it was. METROBANK and 0012345 are what SaveReceipt writes for a receipt with a check
    // amount.
    std::vector<Case> cases = {
        {DailyCollection("mnuDailyCollectionAll", dateShift, in_), {"DAILY COLLECTION REPORT - SUMMARY", "2,800.50"}},
        {DailyCollection("mnuDetailed", dateShift, in_), {"OR01002", "CANCELLED"}},
        {DailyCollection("mnuDailyCashReport", dateShift, in_), {"DAILY CASH REPORT", "2,800.50"}},
        {[&] { DateShift d = dateShift; d.Detailed = true; return DailyCollection("mnuDailyCashReport", d, in_); }(),
         {"SUMMARY PER REVENUE", "LABORATORY", "2,800.50"}},
        {DailyCollectionOrRange({"OR01001", "OR01003", "OR01001", "OR01002", "", "", ""}, in_), {"OR01001", "OR01002", "2,050.50"}},
        {ReportDateCommand("mnuCancelledReceipt", reportDate, in_), {"LIST OF CANCELLED RECEIPTS", "OR01003", "640.00"}},
        {ReportDateCommand("mnuListOfPayments", reportDate, in_), {"LIST OF PAYMENTS", "PR00002", "2,800.50"}},
        {ReportDateCommand("mnuORSequence", reportDate, in_), {"BY OR SEQUENCE", "CHECKS", "0012345", "CREDIT CARD"}},
        {DateRangeCommand("mnuChecksReport", range, in_), {"CHECKS REPORT", "METROBANK", "800.00"}},
        {DateRangeCommand("mnuCM", range, in_), {"CREDIT MEMO REPORT", "CM0001", "150.25"}},
        {DateRangeCommand("mnuRV", range, in_), {"REFUND VOUCHER REPORT", "RV0001", "75.00"}},
        {DateRangeCommand("mnuDoctorsSummary", range, in_), {"DOCTORS REPORT SUMMARY", "1,000.00", "900.00"}},
    };
    // 1 March 2026 stands for its whole quarter and year: the quarter's report prints 1
    // (01/01/2026 to 03/31/2026). The date range takes both its ends, the first and last of March.
    // The three periods all hold the rows' 10 March.
    Period quarter = frmSelectPeriod::Compute(frmSelectPeriod::Kind::Quarter, QDate(2026, 3, 1), {}, 0, {});
    Period year = frmSelectPeriod::Compute(frmSelectPeriod::Kind::Year, QDate(2026, 3, 1), {}, 0, {});
    Period dates = frmSelectPeriod::Compute(frmSelectPeriod::Kind::DateRange, QDate(2026, 3, 1), QDate(2026, 3, 31), 0, {});
    // 100.00 is the tax withheld from the doctor's fee, and the name is the FinanceOfficer given
    // in SetUp.
    cases.push_back({PeriodCommand("mnuMonthlyWT", dates, in_), {"WITHHOLDING TAX", "100.00", "Teresa M. Villanueva"}});
    cases.push_back({PeriodCommand("mnuWithholdingTaxOnProfFee", quarter, in_), {"PER QUARTER", "1 (01/01/2026 to 03/31/2026)", "100.00"}});
    cases.push_back({PeriodCommand("mnuQuarterlyList", quarter, in_), {"MEDICAL PRACTITIONERS", "1,000.00"}});
    cases.push_back({PeriodCommand("mnuYearEndAlphalist", year, in_), {"ALPHALIST", "1,000.00"}});
    cases.push_back({PeriodCommand("mnuYearEndAlphalistQuarterly", year, in_), {"(QUARTERLY)", "1,000.00"}});
    cases.push_back({PeriodCommand("mnuPostedTemporaryReceipts", dates, in_), {"POSTED TEMPORARY RECEIPTS", "PR00001"}});
    cases.push_back({PeriodCommand("mnuReportOutstandingTR", dates, in_), {"OUTSTANDING TEMPORARY RECEIPTS", "PR00002"}});

    for (const Case& c : cases) {
        // An empty request ends the whole test, while a document that throws is recorded below and
        // the loop goes on to the next.
        ASSERT_TRUE(c.request);
        SCOPED_TRACE(c.request->File.toStdString());
        QString text;
        try {
            text = Render(*c.request);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        // The few rows of SetUp keep each document to one page; enough added rows to fill a second
        // would fail this check.
        EXPECT_TRUE(text.contains(QStringLiteral("Page 1 of 1"))) << text.toStdString();
        // The search minds case: SetUp gives the name in mixed case and the documents print it in
        // capitals.
        EXPECT_TRUE(text.contains(QStringLiteral("DROVANEL GENERAL HOSPITAL"))) << text.toStdString();
        // Searches the whole text, so it shows that a value is printed, not in which line or
        // column.
        for (const QString& e : c.expected) EXPECT_TRUE(text.contains(e)) << e.toStdString() << "\n" << text.toStdString();
    }
    // The outstanding list leaves the posted receipt out.
    EXPECT_FALSE(Render(*PeriodCommand("mnuReportOutstandingTR", dates, in_)).contains(QStringLiteral("PR00001")));
}

// At WENTAF the site's folder holds only its own List of Payments; every other document the
// site opens is the demo's, taken from the folder beside it. The List of Payments takes the
// receipts issued from the report date up to the end date and time given: up to 03/10/2026
// 09:15, OR01001 (08:10, 1,250.50) and PR00001 (09:00, 300.00), 1,550.50; not PR00002 (09:30)
// nor OR01002 (15:10). A document in neither folder names both folders.
TEST_F(DemoDocumentsTest, TheWentafSiteHasItsListOfPaymentsAndTheDemosOtherDocuments) {
    const QString site = QStringLiteral(DROVANEL_SOURCE_DIR "/reports/Reports_WENTAF");
    const QString demo = QStringLiteral(DROVANEL_SOURCE_DIR "/reports/Reports_DEMO");
    in_.ReportFolder = site;
    in_.site.SiteCode = QStringLiteral("WENTAF");
    session::Current().site.SiteCode = QStringLiteral("WENTAF");
    // The paths go in with a backslash before the file name and are expected back with a forward
    // slash. OR.rpt falls back to the demo's folder, while the site's own list below stays in the
    // site's.
    EXPECT_EQ(report::DocumentPath::Resolve(site + QStringLiteral("\\OR.rpt")), demo + QStringLiteral("/OR.rpt"));
    EXPECT_EQ(report::DocumentPath::Resolve(site + QStringLiteral("\\IssuedORAll_WENTAF.rpt")),
              site + QStringLiteral("/IssuedORAll_WENTAF.rpt"));
    EXPECT_EQ(report::DocumentPath::MissingText(site + QStringLiteral("\\Nowhere.rpt")),
              QStringLiteral("The report document Nowhere.rpt was not found. It was looked for in ") + site +
                  QStringLiteral(" and in ") + demo + QStringLiteral("."));

    ReportDate payments;
    payments.SelectedDate = QStringLiteral("03/10/2026");
    payments.EndDate = payments.SelectedDate;
    payments.EndTime = QStringLiteral("09:15");
    const QString text = Render(*ReportDateCommand(QStringLiteral("mnuListOfPayments"), payments, in_));
    for (const char* shown : {"OR01001", "PR00001", "03/10/2026 to 03/10/2026 09:15AM"})
        EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown << "\n" << text.toStdString();
    for (const char* left : {"PR00002", "OR01002", "OR01003"}) EXPECT_FALSE(text.contains(QLatin1String(left))) << left;
    // The PDF's text may hold several spaces between the label and the amount; simplified()
    // reduces each run to one, so the second search matches whatever the gap.
    EXPECT_TRUE(text.contains(QStringLiteral("TOTAL COLLECTIONS 1,550.50")) ||
                text.simplified().contains(QStringLiteral("TOTAL COLLECTIONS 1,550.50")))
        << text.toStdString();
    // The demo's daily collection prints at the site from the demo's folder.
    DateShift day;
    day.SelectedDate = payments.SelectedDate;
    day.EndDate = day.SelectedDate;
    EXPECT_TRUE(Render(*DailyCollection("mnuDailyCollectionAll", day, in_)).contains(QStringLiteral("DROVANEL GENERAL HOSPITAL")));
}

// Every document shipped with the program is read as the program reads it: a key, a formula
// or a format it names that is not defined (a subreport naming its main report's format) is
// refused here rather than printed wrong.
TEST(ShippedDocumentsTest, EveryShippedDocumentIsRead) {
    // Goes down into the site folders as well, so a new site's documents are checked without being
    // listed here.
    QDirIterator it(QStringLiteral(DROVANEL_SOURCE_DIR "/reports"), QDir::Files, QDirIterator::Subdirectories);
    int read = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.endsWith(QLatin1String(".rpt"), Qt::CaseInsensitive)) continue;
        try {
            const auto doc = report::ReportDocument::Open(path);
            ASSERT_TRUE(doc);
            for (const QString& name : doc->SubreportNames()) EXPECT_TRUE(doc->OpenSubreport(name)) << name.toStdString();
            ++read;
        } catch (const report::ReportError& e) {
            // A refused document is reported without being counted, and the rest are still read.
            ADD_FAILURE() << e.Message().toStdString();
        }
    }
    // With a wrong or empty folder the loop would check nothing and pass; this makes the test fail
    // instead.
    EXPECT_GT(read, 0);
}

}  // namespace
