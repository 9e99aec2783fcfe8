// The report helpers on real documents, a real embedded database and printing redirected to
// PDF files: relocation and log-on, the parameter list, subreports, the export offer, direct
// printing, copies and the viewers they open; and the demo site's bank instruction.

#include "reports/viewers/ReportHelpers.h"
#include "platform/runtime/Clock.h"

#include "platform/db/SqlText.h"
#include "platform/report/PrintSettings.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportViewer.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/MsgBox.h"
#include "reports/viewers/frmReportViewer.h"
#include "reports/viewers/frmReportViewervbModal.h"
#include "session/Session.h"
#include "support/ModalDriver.h"
#include "support/DemoDatabase.h"
#include "support/PdfText.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using report::ReportDocument;

// ASSERT_TRUE needs a void function and leaves only this one, so the caller carries on after a
// failed open. The file is closed by its destructor, which makes the text complete on disk before
// anyone opens the document.
void WriteFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(text);
}

// A document with tables in three location forms, four parameter fields (text, date,
// date-time, number) and a subreport with a text and a date field.
const char* kTablesDocument = R"J({
  "title": "Helper Test",
  "tables": [ { "name": "tbCashORMaster", "location": "Billing.dbo.tbCashORMaster" },
              { "name": "tbPatient", "location": "patient_data..tbPatient" },
              { "name": "tbDeep", "location": "Acct.dbo.tbDeep.part" } ],
  "parameters": [ { "name": "Collector" }, { "name": "ReportDate", "type": "date" },
                  { "name": "Stamp", "type": "date-time" }, { "name": "Copies", "type": "number" } ],
  "texts": { "HospitalName": "", "HospitalAddress": "" },
  "detail": { "height": 12, "elements": [ { "value": "{$HospitalName} & \" / \" & {?Collector}", "width": 400 } ] },
  "subreports": [ { "name": "CHECKS",
                    "tables": [ { "name": "tbCashORMaster", "location": "Inventory.dbo.tbCashORMaster" } ],
                    "parameters": [ { "name": "FromDate" }, { "name": "ToDate", "type": "date" } ] } ] })J";

// The helpers pass the report along in session::Current().CurrentReport: OpenReport puts it there,
// SetSubreportParams fills its subreports, and ShowCurrentReport or PrintCurrentReportCopies uses
// it up. The fixture therefore prepares the whole session, a logged-on user and a small document
// in a temporary folder, and sends printing to files. The session outlives each test, so TearDown
// must let go of what was put there.
class ReportHelpersTest : public ::testing::Test {
protected:
    void SetUp() override {
        reports_ = work_.filePath(QStringLiteral("Reports_DEMO"));
        QDir().mkpath(reports_);
        WriteFile(reports_ + QStringLiteral("/Tables.rpt"), kTablesDocument);
        // The user ID and password given here are the ones the tests later expect to find on every
        // table logged on.
        user_ = demo_.OpenAsUser(QStringLiteral(";UID=cashier1;PWD=s3cret"));
        ASSERT_TRUE(user_);
        session::Current().ReportFolder = reports_;
        session::Current().HospitalName = QStringLiteral("Demo General Hospital");
        session::Current().HospitalAddress = QStringLiteral("12 Rizal Avenue, Demo City");
        session::Current().site.SiteCode = QStringLiteral("DEMO");
        // Emptied so that a name found later can only come from an export made in this test.
        session::Current().ExportFileName.clear();
        session::Current().CurrentReport.reset();
        report::PrintSettings::RedirectToFolder(work_.filePath(QStringLiteral("prints")));
        // The old folder has to be read before the switch below, since TearDown returns to it.
        previousFolder_ = QDir::currentPath();
        QDir::setCurrent(work_.path());
    }
    void TearDown() override {
        // The process must leave the temporary folder before work_ is destroyed, because some
        // platforms refuse to remove a folder that is still the current one.
        QDir::setCurrent(previousFolder_);
        report::PrintSettings::RedirectToFolder(QString());
        // The session drops its report, user and connection here, while demo_ still exists. user_
        // keeps its own reference until the fixture itself is destroyed.
        session::Current().CurrentReport.reset();
        session::Current().CurrentUser.reset();
        session::Current().Db = db::Connection();
        // A viewer opened without modal stays open after its test, so it is closed here, before
        // the next test looks through the top-level widgets.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmReportViewer*>(w)) w->close();
        QApplication::processEvents();
    }
    // Joined with a backslash although SetUp wrote the file with a slash, so the tests also cover
    // paths in the Windows form.
    QString Doc(const char* name) const { return reports_ + QStringLiteral("\\") + QLatin1String(name); }

    // Declared first and so destroyed last, after user_ and the temporary folder. data_ is
    // initialised from it and needs this order as well.
    support::DemoDatabase demo_{support::DemoDatabase::Rows::SchemaOnly};
    // The database folder doubles as the server name that the tables are expected to be logged on
    // to.
    const QString data_ = demo_.Folder();
    QTemporaryDir work_;
    QString reports_;
    QString previousFolder_;
    std::shared_ptr<suite::clsCurrentUser> user_;
    ui::ScriptedBoxes boxes_;
};


TEST_F(ReportHelpersTest, OpenReportRelocatesEveryTableAndLogsItOnWithTheUsersCredentials) {
    OpenReport(QStringLiteral("Inventory"), Doc("Tables.rpt"), {});
    ASSERT_TRUE(session::Current().CurrentReport);
    const auto& tables = session::Current().CurrentReport->Tables();
    // Only the part before the first full stop is replaced. "Acct.dbo.tbDeep.part" becomes
    // "Inventory.dbo.tbDeep.part", and the empty owner in "patient_data..tbPatient" stays empty.
    const QStringList expected = {"Inventory.dbo.tbCashORMaster", "Inventory..tbPatient", "Inventory.dbo.tbDeep.part"};
    for (size_t i = 0; i < tables.size(); ++i) {
        EXPECT_EQ(tables[i].Location(), expected[int(i)]);
        EXPECT_TRUE(tables[i].LoggedOn());
        EXPECT_EQ(tables[i].LogOnServerName(), data_);
        EXPECT_EQ(tables[i].LogOnDatabaseName(), QStringLiteral("Inventory"));
        EXPECT_EQ(tables[i].LogOnUserID(), QStringLiteral("cashier1"));
        EXPECT_EQ(tables[i].LogOnPassword(), QStringLiteral("s3cret"));
    }
    EXPECT_EQ(session::Current().CurrentReport->Text(QStringLiteral("HospitalName")), session::Current().HospitalName);
    EXPECT_EQ(session::Current().CurrentReport->Text(QStringLiteral("HospitalAddress")), session::Current().HospitalAddress);
    EXPECT_TRUE(boxes_.shown().empty());  // no export offer at this site

    // The next OpenReport replaces the current document.
    auto first = session::Current().CurrentReport;
    OpenReportNoExport(QStringLiteral("Billing"), Doc("Tables.rpt"), {});
    // The variable first still owns the old document, so the new one cannot have been given the
    // same address and the comparison is a real one.
    EXPECT_NE(session::Current().CurrentReport, first);
    EXPECT_EQ(session::Current().CurrentReport->Tables()[1].Location(), QStringLiteral("Billing..tbPatient"));
}

TEST_F(ReportHelpersTest, ParametersAreFilledInOrderAndDateFieldsGetDates) {
    struct Case {
        std::vector<db::Variant> values;
        // One entry for each of the document's four parameter fields, whatever the number of
        // values, because the loop below indexes this list by field.
        std::vector<db::Variant> expected;  // null: no value given
    };
    // A date text without a time is expected to arrive as midnight of that day.
    const QDateTime march15(QDate(2024, 3, 15), QTime(0, 0));
    const Case cases[] = {
        // fewer values than fields: only the first ones are set
        {{QStringLiteral("JUAN"), QStringLiteral("03/15/2024")}, {QStringLiteral("JUAN"), march15, {}, {}}},
        // more values than fields: the rest are ignored; a text field keeps a date as given
        {{QDate(2024, 3, 15), QStringLiteral("03/15/2024"), QStringLiteral("03/15/2024 02:30PM"), 3, QStringLiteral("extra")},
         {db::Variant(QDate(2024, 3, 15)), march15, QDateTime(QDate(2024, 3, 15), QTime(14, 30)), 3.0}},
    };
    for (const Case& c : cases) {
        // Values are matched by position, not by name. Opening the document again for each case
        // gives it fresh fields, so nothing set by one case can satisfy the next.
        OpenReport(QStringLiteral("Billing"), Doc("Tables.rpt"), c.values);
        const auto& fields = session::Current().CurrentReport->ParameterFields();
        for (size_t i = 0; i < fields.size(); ++i) {
            EXPECT_EQ(fields[i].HasCurrentValue(), !c.expected[i].isNull()) << i;
            if (c.expected[i].isNull()) continue;
            // The number field is given the integer 3 and is expected to hold 3.0, so numbers are
            // compared by value and other types by equality of the variants.
            if (c.expected[i].type() == db::Variant::Type::Double)
                EXPECT_DOUBLE_EQ(fields[i].CurrentValue().toNumber(), c.expected[i].toNumber());
            else
                EXPECT_EQ(fields[i].CurrentValue(), c.expected[i]) << i << " " << fields[i].CurrentValue().toText().toStdString();
        }
    }
    // A date field given a text that is no date: the message names the document and field.
    try {
        // "JUAN" goes to the text field Collector and "someday" to the second field, ReportDate,
        // whose type forces a conversion. FAIL is reached only if nothing is thrown.
        OpenReport(QStringLiteral("Billing"), Doc("Tables.rpt"), {QStringLiteral("JUAN"), QStringLiteral("someday")});
        FAIL();
    } catch (const report::ReportError& e) {
        // Only the beginning is fixed, so the wording after the field's type may change without
        // breaking the test.
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Report document \"Tables.rpt\", parameter field \"ReportDate\" (date)")))
            << e.Message().toStdString();
        ASSERT_TRUE(session::Current().CurrentReport);  // the steps already done stay done
    }
}

TEST_F(ReportHelpersTest, SubreportsAreRelocatedToBillingAndTakeTheirValuesUnchanged) {
    OpenReport(QStringLiteral("Inventory"), Doc("Tables.rpt"), {});
    // Given in lower case although the document says "CHECKS": the name is matched without regard
    // to case.
    SetSubreportParams(QStringLiteral("checks"), {QStringLiteral("03/01/2024"), QDate(2024, 3, 31)});
    auto sub = session::Current().CurrentReport->OpenSubreport(QStringLiteral("CHECKS"));
    // The document places this table in Inventory and the report was opened on Inventory too, so
    // Billing can only come from SetSubreportParams.
    EXPECT_EQ(sub->Tables()[0].Location(), QStringLiteral("Billing.dbo.tbCashORMaster"));
    EXPECT_EQ(sub->Tables()[0].LogOnDatabaseName(), QStringLiteral("Billing"));
    EXPECT_EQ(sub->Tables()[0].LogOnUserID(), QStringLiteral("cashier1"));
    EXPECT_EQ(sub->ParameterFields()[0].CurrentValue(), db::Variant(QStringLiteral("03/01/2024")));  // still a text
    // Compared by day alone, so the check holds whether the field keeps a date or a date with a
    // time.
    EXPECT_EQ(sub->ParameterFields()[1].CurrentValue().toDateTime().date(), QDate(2024, 3, 31));
    // The main report has a table of the same name, and relocating the subreport must not touch
    // it.
    EXPECT_EQ(session::Current().CurrentReport->Tables()[0].Location(), QStringLiteral("Inventory.dbo.tbCashORMaster"));
    EXPECT_THROW(SetSubreportParams(QStringLiteral("NOSUCH"), {}), report::ReportError);
}

TEST_F(ReportHelpersTest, ApplyReportTableLogonPointsOneTableAtBILLING) {
    // Opened directly and not through OpenReport, so no table is logged on yet and the effect on
    // the single table passed in can be told from the untouched first one.
    auto doc = ReportDocument::Open(Doc("Tables.rpt"));
    ApplyReportTableLogon(doc->Tables()[1]);
    // QString compares case exactly: this helper writes the database name in capitals, unlike the
    // "Billing" used for subreports.
    EXPECT_EQ(doc->Tables()[1].Location(), QStringLiteral("BILLING..tbPatient"));
    EXPECT_EQ(doc->Tables()[1].LogOnDatabaseName(), QStringLiteral("BILLING"));
    EXPECT_EQ(doc->Tables()[1].LogOnPassword(), QStringLiteral("s3cret"));
    EXPECT_FALSE(doc->Tables()[0].LoggedOn());

    doc->Tables()[0].SetLocation(QStringLiteral("tbCashORMaster"));  // no full stop to relocate from
    try {
        ApplyReportTableLogon(doc->Tables()[0]);
        FAIL();
    } catch (const report::ReportError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Report document \"Tables.rpt\", table \"tbCashORMaster\": location "
                                              "\"tbCashORMaster\" has no full stop to relocate from"));
    }
}

// The offer is made once the report is shown or printed, after the caller filled its subreports
// (an export made while opening read subreport tables not logged on yet).
TEST_F(ReportHelpersTest, TheExportOfferIsMadeAtTheTwoSitesOnly) {
    // The file holds a workbook and is named for it, in the cashier's documents folder.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    ASSERT_FALSE(documents.isEmpty());
    QDir(documents).removeRecursively();
    // The name carries the day from rt::Today, as month, day and year without separators: 15 March
    // 2024 gives "Cashier Report 03152024.xlsx".
    const QString expectedName =
        documents + QStringLiteral("/Cashier Report %1.xlsx").arg(rt::Today().toString(QStringLiteral("MMddyyyy")));
    session::Current().site.SiteCode = QStringLiteral("RAVIN");
    boxes_.answer(ui::vbNo);
    OpenReport(QStringLiteral("Billing"), Doc("Tables.rpt"), {QStringLiteral("JUAN")});
    SetSubreportParams(QStringLiteral("checks"), {QStringLiteral("03/01/2024"), QDate(2024, 3, 31)});
    EXPECT_TRUE(boxes_.shown().empty());
    // With the third argument true the report is printed without a viewer, so the offer that
    // follows printing can be tested with no window to close.
    ShowCurrentReport(false, QStringLiteral("Report"), true, false);
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].prompt, QStringLiteral("Do you wish to export the report?"));
    EXPECT_EQ(boxes_.shown()[0].title, QStringLiteral("Export Report to Disk"));
    // The low four bits of a message box style hold its set of buttons, so masking with 0x0F
    // ignores the icon: 0x24, yes/no with a question mark, leaves 4.
    EXPECT_EQ(boxes_.shown()[0].style & 0x0F, int(ui::vbYesNo));
    EXPECT_TRUE(session::Current().ExportFileName.isEmpty());
    EXPECT_FALSE(QFile::exists(expectedName));

    boxes_.clear();
    // The site is still RAVIN, which was asked a moment ago, so the missing question is due to
    // OpenReportNoExport and not to the site.
    OpenReportNoExport(QStringLiteral("Billing"), Doc("Tables.rpt"), {});  // receipts: never asked
    ShowCurrentReport(false, QStringLiteral("Receipt"), true, false);
    EXPECT_TRUE(boxes_.shown().empty());

    session::Current().site.SiteCode = QStringLiteral("SUNE");
    boxes_.answer(ui::vbYes);
    OpenReport(QStringLiteral("Billing"), Doc("Tables.rpt"), {QStringLiteral("JUAN")});
    SetSubreportParams(QStringLiteral("checks"), {QStringLiteral("03/01/2024"), QDate(2024, 3, 31)});
    // The second site goes through the other way of printing, which shows that the offer is tied
    // to the opened report and not to ShowCurrentReport alone.
    PrintCurrentReportCopies(1);
    EXPECT_EQ(session::Current().ExportFileName, expectedName);
    // The question and then the notice of success. Only the question had an answer queued.
    ASSERT_EQ(boxes_.shown().size(), 2u);
    EXPECT_EQ(boxes_.shown()[1].prompt, QStringLiteral("Report was successfully exported to ") + expectedName);
    EXPECT_EQ(boxes_.shown()[1].title, QStringLiteral("Information"));
    // The icon sits in the bits of 0x70, apart from the buttons.
    EXPECT_EQ(boxes_.shown()[1].style & 0x70, int(ui::vbInformation));
    QFile file(expectedName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // An xlsx workbook is a ZIP package, and such a file begins with the letters PK.
    EXPECT_TRUE(file.read(2) == "PK");  // a real workbook
}

TEST_F(ReportHelpersTest, PrintingDirectlyNeverOpensAViewerAndReleasesTheReport) {
    // Direct printing takes precedence over the modal argument, so both values must give the same
    // result.
    for (bool modal : {true, false}) {
        OpenReport(QStringLiteral("Billing"), Doc("Tables.rpt"), {QStringLiteral("JUAN")});
        // Both passes print to the same folder and the count runs on, so each pass is measured
        // against its own start.
        const int before = report::PrintSettings::JobCount();
        ShowCurrentReport(false, QStringLiteral("Receipt Viewing"), true, modal);
        EXPECT_EQ(report::PrintSettings::JobCount(), before + 1);
        EXPECT_FALSE(session::Current().CurrentReport);
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(qobject_cast<frmReportViewer*>(w) || qobject_cast<frmReportViewervbModal*>(w));
    }
    // The first pass's print. The document's HospitalName text is empty, so the name in this line
    // shows that OpenReport filled it in, and JUAN comes from the Collector parameter.
    const QString text = PdfText(report::PrintSettings::RedirectFolder() + QStringLiteral("/print-0001.pdf"));
    EXPECT_TRUE(text.contains(QStringLiteral("Demo General Hospital / JUAN")));
}

TEST_F(ReportHelpersTest, CopiesArePrintedOneByOneAndTheReportIsReleased) {
    // Zero and a negative number print nothing, yet they must release the report just as three
    // copies do.
    for (short copies : {short(3), short(0), short(-1)}) {
        OpenReport(QStringLiteral("Billing"), Doc("Tables.rpt"), {});
        // Redirecting to a new folder starts the job count again. The three jobs of the first case
        // would otherwise still be counted in the second, where 0 is expected.
        report::PrintSettings::RedirectToFolder(work_.filePath(QStringLiteral("copies%1").arg(copies)));
        PrintCurrentReportCopies(copies);
        EXPECT_EQ(report::PrintSettings::JobCount(), std::max<int>(0, copies));
        EXPECT_FALSE(session::Current().CurrentReport);
    }
    // The loop's last pass released the report, and its count of 0 for -1 copies must stay as it
    // is.
    PrintCurrentReportCopies(1);  // nothing open: nothing printed, no crash
    EXPECT_EQ(report::PrintSettings::JobCount(), 0);
}

TEST_F(ReportHelpersTest, ShowingOpensANewViewerOnTheCurrentReport) {
    OpenReport(QStringLiteral("Billing"), Doc("Tables.rpt"), {QStringLiteral("JUAN")});
    // This copy keeps the document alive for the comparison inside the handler, whatever the
    // session does with its own pointer.
    auto doc = session::Current().CurrentReport;
    bool seen = false;
    ModalDriver driver;
    // Registered before the viewer is shown, because the modal call below does not return until
    // the dialog closes.
    driver.then([&](QDialog& dialog) {
        auto* viewer = qobject_cast<frmReportViewervbModal*>(&dialog);
        ASSERT_TRUE(viewer);
        // Proves that the handler ran. Its checks would otherwise be skipped without a failure if
        // no dialog came up.
        seen = true;
        EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Doctor's Copy"));
        EXPECT_EQ(viewer->Document(), doc);
        EXPECT_TRUE(viewer->windowState() & Qt::WindowMaximized);
        // Closes the viewer, and without it ShowCurrentReport would go on waiting.
        viewer->mnuExit->trigger();
    });
    ShowCurrentReport(true, QStringLiteral("Doctor's Copy"), false, true);  // returns when it closes
    EXPECT_TRUE(seen);
    EXPECT_FALSE(session::Current().CurrentReport);

    OpenReport(QStringLiteral("Billing"), Doc("Tables.rpt"), {QStringLiteral("ANA")});
    ShowCurrentReport(false, QStringLiteral("Bank Instruction"), false, false);  // returns at once
    frmReportViewer* viewer = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<frmReportViewer*>(w)) viewer = v;
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Bank Instruction"));
    // In contrast to the modal case, the session still holds the report here, since the call
    // returned with the viewer open.
    EXPECT_EQ(viewer->Document(), session::Current().CurrentReport);
    EXPECT_GE(viewer->CRViewer1->PageCount(), 1);
}

TEST_F(ReportHelpersTest, AMissingDocumentIsReportedWithItsPath) {
    try {
        OpenReport(QStringLiteral("Billing"), Doc("Missing.rpt"), {});
        FAIL();
    } catch (const report::ReportError& e) {
        // The file name and the folder are reported separately, so the path passed in has been
        // split at its backslash.
        EXPECT_EQ(e.Message(), QStringLiteral("The report document Missing.rpt was not found. It was looked for in ") + reports_ + ".");
    }
}

// The demo site's bank instruction over the real schema.
TEST_F(ReportHelpersTest, BankInstructionListsTheCashiersDepositOfTheDay) {
    // The first three rows are the deposit of cashier 1001 for 15 March, shift 1. Each of the
    // other four differs in one respect only, so a total that is too high shows which condition
    // failed: cancelled 999, other cashier 888, next day 777, second shift 666.
    struct Receipt {
        const char* refNum;
        const char* payor;
        const char* cash;
        const char* checkNum;
        const char* bank;
        const char* check;
        const char* user;
        const char* shift;
        const char* status;
        const char* cutOff;
    } receipts[] = {
        {"OR000101", "DELA CRUZ, JUAN", "1500.00", "", "", "0", "1001", "1", "", "2024-03-15 00:00:00"},
        {"OR000102", "O'BRIEN, MARY", "0", "CHK-5521", "METRO BANK", "2250.50", "1001", "1", "", "2024-03-15 00:00:00"},
        {"OR000103", "SANTOS, ANA", "300.25", "CHK-9001", "LAND BANK", "700.00", "1001", "1", "", "2024-03-15 00:00:00"},
        {"OR000104", "CANCELLED, PAYOR", "999.00", "", "", "0", "1001", "1", "C", "2024-03-15 00:00:00"},
        {"OR000105", "OTHER CASHIER", "888.00", "", "", "0", "1002", "1", "", "2024-03-15 00:00:00"},
        {"OR000106", "NEXT DAY", "777.00", "", "", "0", "1001", "1", "", "2024-03-16 00:00:00"},
        {"OR000107", "SECOND SHIFT", "666.00", "", "", "0", "1001", "2", "", "2024-03-15 00:00:00"},
    };
    // Amounts go into the statement as bare numbers and the texts through db::Quote, which the
    // apostrophe in O'BRIEN needs. An empty status is stored as null, so the report has to count
    // receipts whose status is null.
    for (const Receipt& r : receipts)
        session::Current().Db.Execute(QStringLiteral("insert into billing..tbCashORMaster (RefNum, PaymentFrom, CashAmount, CheckNum, "
                                           "Bank, CheckAmount, UserID, Shift, Status, CutOffDate) values (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10)")
                                .arg(db::Quote(r.refNum), db::Quote(r.payor), r.cash, db::Quote(r.checkNum), db::Quote(r.bank),
                                     r.check, db::Quote(r.user), db::Quote(r.shift), r.status[0] ? db::Quote(r.status) : QStringLiteral("null"),
                                     db::Quote(r.cutOff)));
    // From here on the demo site's own documents are used instead of the fixture's temporary
    // folder. The next SetUp sets the folder again.
    session::Current().ReportFolder = QStringLiteral(DROVANEL_SOURCE_DIR "/reports/Reports_DEMO");
    // As the main window's bank instruction command passes them.
    OpenReport(QStringLiteral("Billing"), session::Current().ReportFolder + QStringLiteral("\\BankInstruction.rpt"),
               {QStringLiteral("03/15/2024"), QStringLiteral("1001"), QStringLiteral("1"), session::Current().HospitalAddress,
                QStringLiteral("Morning Shift"), QStringLiteral("MARIA REYES")});
    const QString pdf = work_.filePath(QStringLiteral("bank.pdf"));
    session::Current().CurrentReport->ExportTo(pdf, report::ExportOptions::FormatPdf);
    const QString text = PdfText(pdf);
    // The hospital's name is expected in capitals although the session holds it in mixed case, and
    // the date text 03/15/2024 is expected written out.
    for (const char* expected : {"DEMO GENERAL HOSPITAL", "12 Rizal Avenue, Demo City", "BANK INSTRUCTION",
                                 "March 15, 2024", "Morning Shift", "MARIA REYES (1001)", "O'BRIEN, MARY",
                                 "CHK-5521", "METRO BANK", "Page 1 of 1"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
    for (const char* excluded : {"OR000104", "OR000105", "OR000106", "OR000107"})
        EXPECT_FALSE(text.contains(QLatin1String(excluded))) << excluded;
    // Cash is 1500.00 + 0 + 300.25 = 1,800.25 and checks are 0 + 2250.50 + 700.00 = 2,950.50. The
    // pattern allows any run of white space, since the gaps between columns depend on how the
    // PDF's text is read.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Totals\\s+1,800.25\\s+2,950.50"))));
    // Cash and checks together: 1,800.25 + 2,950.50.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("TOTAL FOR DEPOSIT:\\s+4,750.75"))));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Number of receipts:\\s+3"))));
    // OR000102 and OR000103 carry a check number. OR000101 is cash only and counts as a receipt
    // but not as a check.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Number of checks:\\s+2"))));

    // All shifts: the empty shift reads every shift, and the name shows "All Shifts".
    OpenReport(QStringLiteral("Billing"), session::Current().ReportFolder + QStringLiteral("\\BankInstruction.rpt"),
               {QStringLiteral("03/15/2024"), QStringLiteral("1001"), QString(), session::Current().HospitalAddress, QString(),
                QStringLiteral("MARIA REYES")});
    // Writes to the same file as before, which is possible because the first export's text has
    // already been read.
    session::Current().CurrentReport->ExportTo(pdf, report::ExportOptions::FormatPdf);
    const QString all = PdfText(pdf);
    EXPECT_TRUE(all.contains(QStringLiteral("OR000107")));
    EXPECT_TRUE(all.contains(QStringLiteral("All Shifts")));
    // The earlier 4,750.75 plus the second shift's 666.00. The cancelled receipt, the other
    // cashier's and the next day's stay out even when all shifts are read.
    EXPECT_TRUE(all.contains(QRegularExpression(QStringLiteral("TOTAL FOR DEPOSIT:\\s+5,416.75"))));
}

}  // namespace
