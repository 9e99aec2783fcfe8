// The daily cash collection summary, the total monthly collection and the slip reprint.

#include "ReportWindowsFixture.h"
#include "support/Desktop.h"

#include "support/AccessKeys.h"

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportViewer.h"
#include "reports/viewers/frmReportViewer.h"
#include "reports/windows/CollectionSummary.h"
#include "reports/windows/frmDailyCashSummary.h"
#include "reports/windows/frmReprintSlip.h"
#include "reports/windows/frmTotalMonthlyCollection.h"
#include "platform/runtime/Clock.h"
#include "reports/commands/ReportCommands.h"
#include "reports/commands/ReportRunner.h"

#include <QDateEdit>
#include <QDir>
#include <QStandardPaths>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Covers three windows that print from the cashier's records: the daily collection summary, the
// monthly collection and the slip reprint. One test builds the summary's request for two sites
// without a window. The window tests put records in the demo database, type into the boxes, and
// read the statements sent, the messages and the parameters of the one viewer that opens. The last
// group runs as a site without a report folder and follows the exported workbooks into the
// documents folder. Those tests share that folder and names made from the date, so it is emptied
// before each.
QStringList Texts(const std::vector<db::Variant>& values) {
    QStringList texts;
    for (const db::Variant& v : values) texts << v.toText();
    return texts;
}

// Gives null when no viewer is visible and also when several are, so a non-null result proves
// exactly one. A test that opens a second report has to close the first before calling this again.
frmReportViewer* OnlyViewer() {
    const auto viewers = ReportWindowsTest::VisibleViewers();
    return viewers.size() == 1 ? viewers.front() : nullptr;
}

}  // namespace

TEST(CollectionSummaryRequests, DocumentValuesAndSubreportsBySite) {
    // Amounts are given in cents: 50000, 2000 and 500 reach the report as "500", "20" and "5".
    reportwin::CollectionSummaryInput in{QStringLiteral("03/16/2026"), QStringLiteral("1001"), rt::Currency::FromCents(50000),
                                         rt::Currency::FromCents(2000), rt::Currency::FromCents(500),
                                         QStringLiteral("H"), QStringLiteral("A"), QStringLiteral("E")};
    session::Site other{QStringLiteral("DEMO")};
    const auto r = reportwin::CollectionSummaryRequest(other, in);
    EXPECT_EQ(r.File, QStringLiteral("DailyCashCollectionReportSummary.rpt"));
    // The document takes its values by position, so the blank third one has to stay to keep the
    // amounts at positions 3 to 5.
    EXPECT_EQ(Texts(r.Values), (QStringList{"03/16/2026", "1001", "", "500", "20", "5", "H", "A", "E"}));
    ASSERT_EQ(r.Subreports.size(), 4u);
    EXPECT_EQ(r.Subreports[2].first, QStringLiteral("DEPOSIT"));
    // The subreports differ in how many values they take, four for the first and three for the
    // last; blanks keep their places here too.
    EXPECT_EQ(Texts(r.Subreports[0].second), (QStringList{"03/16/2026", "1001", "", ""}));
    EXPECT_EQ(Texts(r.Subreports[3].second), (QStringList{"03/16/2026", "1001", ""}));

    // This site has a document of its own with five values. Of the amounts only the first is
    // passed, the three texts come in the order E, H, A, and the collector is left out.
    session::Site navet{QStringLiteral("NAVET")};
    const auto n = reportwin::CollectionSummaryRequest(navet, in);
    EXPECT_EQ(n.File, QStringLiteral("CashierReport.rpt"));
    EXPECT_EQ(Texts(n.Values), (QStringList{"03/16/2026", "500", "E", "H", "A"}));
    QStringList names;
    for (const auto& s : n.Subreports) names << s.first;
    EXPECT_EQ(names, (QStringList{"CHECKS", "CREDIT CARD", "CREDITMEMO", "ARInpatient", "rptUsedReceipt"}));
    // This subreport takes the date alone.
    EXPECT_EQ(Texts(n.Subreports[3].second), QStringList{"03/16/2026"});
}

class SummaryWindowsTest : public ReportWindowsTest {};

TEST_F(SummaryWindowsTest, CollectionSummaryForOneCollectorThenClosed) {
    SaveReceipt(QStringLiteral("OR000101"), QStringLiteral("03/16/2026"), 1000, 500, 0);
    auto* w = new frmDailyCashSummary;
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    // The log is created after the window is open, so its first entry is the statement sent on
    // leaving the collector box, not one sent while opening.
    db::StatementLog sent;
    w->txtCollectorID->setFocus();
    QTest::keyClicks(w->txtCollectorID, QStringLiteral("1001"));
    // Leaving the box looks the collector up and fills in the name.
    QTest::keyClick(w->txtCollectorID, Qt::Key_Tab);
    EXPECT_EQ(sent.Texts().value(0), QStringLiteral("BILLING..spCash_CollectorValidate '1001'"));
    EXPECT_EQ(w->txtCollectorName->text(), QStringLiteral("Maria S. Dela Cruz"));
    w->txtCollectorID->setText(QStringLiteral(" 1001 "));  // reaches the report trimmed
    w->mskBalance->setText(QStringLiteral("2,000.00"));
    // An A/R text that is no amount is refused with the focus kept in its box; an empty box
    // counts 0.
    w->mskAR->setFocus();
    w->mskAR->selectAll();
    QTest::keyClicks(w->mskAR, QStringLiteral("abc"));
    // The shortcut is pressed with the caret still in the A/R box, so the refusal has to come
    // without the focus ever having left it.
    QTest::keyClick(w->mskAR, Qt::Key_S, Qt::AltModifier);
    support::LetAccessKeyClicksFinish();
    EXPECT_EQ(boxes_.prompts(), QStringList{QStringLiteral("Invalid amount. Type digits only, with commas between "
                                                           "groups of three and at most two decimals.")});
    EXPECT_TRUE(w->mskAR->hasFocus());
    EXPECT_TRUE(w->isVisible());
    // Cleared so that the empty check after the second attempt does not see the refusal of the
    // first.
    boxes_.clear();
    QTest::keyClick(w->mskAR, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w->mskAR, Qt::Key_Delete);
    // After the report the window closes and may be deleted, so the guarded pointer is asked
    // instead of the raw one. Either outcome is accepted: deleted or merely hidden.
    QPointer<frmDailyCashSummary> alive(w);
    w->cmdReport[0]->click();
    EXPECT_TRUE(boxes_.shown().empty());
    QApplication::processEvents();
    EXPECT_TRUE(alive.isNull() || !alive->isVisible());
    frmReportViewer* viewer = OnlyViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Daily Collection Report"));
    EXPECT_TRUE(viewer->CRViewer1->LastError().isEmpty()) << viewer->CRViewer1->LastError().toStdString();
    auto& fields = viewer->CRViewer1->ReportSource()->ParameterFields();
    EXPECT_EQ(fields[1].CurrentValue().toText(), QStringLiteral("1001"));  // trimmed
    // The comma in "2,000.00" is taken as a group separator, and the emptied A/R box arrives as 0
    // in the next field.
    EXPECT_DOUBLE_EQ(fields[3].CurrentValue().toNumber(), 2000);
    EXPECT_DOUBLE_EQ(fields[4].CurrentValue().toNumber(), 0);
}

TEST_F(SummaryWindowsTest, UnknownCollectorKeepsTheFocusAndAllEncodersPassesNoCollector) {
    auto* w = new frmDailyCashSummary;
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->txtCollectorID->setFocus();
    QTest::keyClicks(w->txtCollectorID, QStringLiteral("9999"));
    // An unknown collector brings a message, and the Tab does not get away: the focus is back in
    // the box.
    QTest::keyClick(w->txtCollectorID, Qt::Key_Tab);
    EXPECT_EQ(boxes_.prompts(), QStringList{QStringLiteral("Collector not found on file.")});
    EXPECT_TRUE(w->txtCollectorID->hasFocus());
    // With this option the filter is empty although 9999 was typed just before.
    w->optReportOption[0]->setChecked(true);
    EXPECT_FALSE(w->txtCollectorID->isEnabled());
    EXPECT_EQ(w->CollectorFilter(), QString());
}

TEST_F(SummaryWindowsTest, MonthlyCollectionFillsTheReceiptsAndCutsThemForTheReport) {
    SaveReceipt(QStringLiteral("OR000101"), QStringLiteral("03/02/2026"), 100, 0, 0);
    SaveReceipt(QStringLiteral("OR000140"), QStringLiteral("03/30/2026"), 100, 0, 0);
    SaveReceipt(QStringLiteral("MR000001"), QStringLiteral("03/05/2026"), 100, 0, 0, QStringLiteral("1001"), 1);
    // One day past the month, so the range found below must end at OR000140 and not at this
    // number.
    SaveReceipt(QStringLiteral("OR000200"), QStringLiteral("04/01/2026"), 100, 0, 0);
    // Lives on the stack, so it is gone before TearDown deletes the windows left over. The test
    // also reads SelectedDate after the View click, so the window must survive that click.
    frmTotalMonthlyCollection w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // The collector shown here is not the session's own cashier name.
    EXPECT_EQ(w.txtCollectorName->text(), QStringLiteral("Jose R. Reyes"));
    EXPECT_TRUE(w.txtReceipt->text().isEmpty());
    // Started after opening, so entries 0 and 1 are the two statements sent when the date box is
    // left: the first is given the month as its first day, 03/01/2026, and the second reads the
    // receipts.
    db::StatementLog sent;
    w.dtpReportDate->setFocus();
    QTest::keyClick(w.dtpReportDate, Qt::Key_Tab);
    EXPECT_EQ(sent.Texts().value(0), QStringLiteral("BILLING..spCash_ReportTotalMonthlyCollection_Receipts '03/01/2026'"));
    EXPECT_EQ(sent.Texts().value(1), QStringLiteral("BILLING..spCash_GetReceipts"));
    // Manual receipts, saved with kind 1, get a range of their own, even when it holds a single
    // number.
    EXPECT_EQ(w.txtReceipt->text(), QStringLiteral("OR000101 - OR000140; MANUAL MR000001 - MR000001"));

    // Longer than the report's field takes: of the 300 characters 254 arrive.
    w.txtReceipt->setText(QString(300, QLatin1Char('R')));
    w.cmdView->click();
    EXPECT_EQ(w.SelectedDate, QStringLiteral("03/01/2026"));
    frmReportViewer* viewer = OnlyViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Total Monthly Collection"));
    EXPECT_TRUE(viewer->CRViewer1->LastError().isEmpty()) << viewer->CRViewer1->LastError().toStdString();
    auto& fields = viewer->CRViewer1->ReportSource()->ParameterFields();
    // The session holds the hospital's name in mixed case; the report receives it in capitals.
    EXPECT_EQ(fields[0].CurrentValue().toText(), QStringLiteral("DROVANEL GENERAL HOSPITAL"));
    EXPECT_EQ(fields[4].CurrentValue().toText().size(), 254);
}

TEST_F(SummaryWindowsTest, MonthlyReceiptsUsedNameOfficialReceiptsOnly) {
    // March: official receipts OR800001A to OR800099A and temporary receipts up to PR0800102,
    // which sort after every "OR" number.
    SaveReceipt(QStringLiteral("OR800001A"), QStringLiteral("03/05/2026"), 100, 0, 0);
    // Saved with the same kind as the official receipts, so only the number's prefix sets it
    // apart. Manual receipts differ from both by their kind.
    SaveReceipt(QStringLiteral("PR0800101"), QStringLiteral("03/10/2026"), 50, 0, 0);
    SaveReceipt(QStringLiteral("OR800099A"), QStringLiteral("03/14/2026"), 100, 0, 0);
    SaveReceipt(QStringLiteral("PR0800102"), QStringLiteral("03/14/2026"), 50, 0, 0);
    frmTotalMonthlyCollection w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.dtpReportDate->setFocus();
    QTest::keyClick(w.dtpReportDate, Qt::Key_Tab);
    EXPECT_EQ(w.txtReceipt->text(), QStringLiteral("OR800001A - OR800099A"));
}

// One range per series, each by number: the main series A (OR000540A to OR1000000A, which
// sorts before OR999999A as text), the VAT series V, and the manual receipts.
TEST_F(SummaryWindowsTest, MonthlyReceiptsUsedGiveOneRangePerSeries) {
    SaveReceipt(QStringLiteral("OR000540A"), QStringLiteral("03/02/2026"), 100, 0, 0);
    SaveReceipt(QStringLiteral("OR000001V"), QStringLiteral("03/03/2026"), 100, 0, 0);
    SaveReceipt(QStringLiteral("OR999999A"), QStringLiteral("03/20/2026"), 100, 0, 0);
    SaveReceipt(QStringLiteral("OR000012V"), QStringLiteral("03/21/2026"), 100, 0, 0);
    SaveReceipt(QStringLiteral("OR1000000A"), QStringLiteral("03/28/2026"), 100, 0, 0);
    SaveReceipt(QStringLiteral("MR000007"), QStringLiteral("03/05/2026"), 100, 0, 0, QStringLiteral("1001"), 1);
    SaveReceipt(QStringLiteral("OR000002V"), QStringLiteral("04/01/2026"), 100, 0, 0);  // April's
    frmTotalMonthlyCollection w;
    ASSERT_TRUE(support::ShowActive(w));
    w.dtpReportDate->setFocus();
    QTest::keyClick(w.dtpReportDate, Qt::Key_Tab);
    // The ranges are joined by "; " with the manual one last. The main series ends at 1000000, the
    // highest number, although 999999 would come last as text.
    EXPECT_EQ(w.txtReceipt->text(), QStringLiteral("OR000540A - OR1000000A; OR000001V - OR000012V; MANUAL MR000007 - MR000007"));
}

TEST_F(SummaryWindowsTest, MonthlyCollectionCancelAndFailureKeepTheWindow) {
    frmTotalMonthlyCollection w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // A copy of the handle is closed, and the window's own read has to fail after it, so copies
    // must stand for one and the same connection.
    db::Connection shared = session::Current().Db;
    shared.Close();
    w.dtpReportDate->setFocus();
    QTest::keyClick(w.dtpReportDate, Qt::Key_Tab);  // the receipts cannot be read: shown, the window stays
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_TRUE(boxes_.shown()[0].prompt.startsWith(QStringLiteral("Error ")));
    EXPECT_TRUE(w.isVisible());
    // Cancel leaves SelectedDate empty, whereas View fills it with the first day of the month.
    w.cmdCancel->click();
    EXPECT_TRUE(w.SelectedDate.isEmpty());
    EXPECT_TRUE(VisibleViewers().empty());
}

TEST_F(SummaryWindowsTest, SlipReprintByMode) {
    // Gives the slip a record to print under the number typed below.
    session::Current().Db.Execute(QStringLiteral(
        "insert into billing..tbCashAssessment (RefNum, PatientName, Description, Amount) values ('123456', 'SANTOS, ANA', 'CBC', 350)"));
    frmReprintSlip slip;
    EXPECT_EQ(slip.windowTitle(), QStringLiteral("Assessment Slip Reprinting"));
    EXPECT_EQ(slip.Label3[0]->text(), QStringLiteral("Assessment #: "));
    slip.txtRefNum->setText(QStringLiteral("123456"));
    slip.cmdView->click();
    frmReportViewer* viewer = OnlyViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Assessment Slip"));
    EXPECT_TRUE(viewer->CRViewer1->LastError().isEmpty()) << viewer->CRViewer1->LastError().toStdString();
    auto& fields = viewer->CRViewer1->ReportSource()->ParameterFields();
    EXPECT_EQ(fields[0].CurrentValue().toText(), QStringLiteral("123456"));
    EXPECT_EQ(fields[2].CurrentValue().toText(), QStringLiteral("Maria S. Dela Cruz"));

    // ReportType is assigned after the window has been built, and the folder is changed after
    // that. Both still take effect, so the document and its place are settled at the click.
    frmReprintSlip memo;
    memo.ReportType = 1;
    memo.txtRefNum->setText(QStringLiteral("CM0000123"));
    session::Current().ReportFolder = dir_.filePath(QStringLiteral("none"));
    memo.cmdView->click();
    // The first slip printed without a message, so this is the only one.
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].prompt, QStringLiteral("The report document CreditMemo.rpt was not found. It was looked for in ") +
                                            dir_.filePath(QStringLiteral("none")) + ".");
}

namespace {

// A site without a report folder of its own, as RAVIN runs: its documents are the demo's, read
// from the folder beside the site's (which is not there), and the program runs in a folder of
// its own. Its exports go to the cashier's documents folder.
class SiteWithoutItsFolder : public ReportWindowsTest {
protected:
    // The base setup comes first, because it sets the demo site and its folder, which would
    // otherwise overwrite the values chosen here.
    void SetUp() override {
        ReportWindowsTest::SetUp();
        session::Current().site.SiteCode = QStringLiteral("RAVIN");
        // The demo's documents are linked in beside the place where the site's own folder would
        // be, which is what lets the reports find them.
        ASSERT_TRUE(QFile::link(QStringLiteral(DROVANEL_SOURCE_DIR "/reports/Reports_DEMO"),
                                site_.filePath(QStringLiteral("Reports_DEMO"))));
        // Named but deliberately never created.
        session::Current().ReportFolder = site_.filePath(QStringLiteral("Reports_RAVIN"));
        ASSERT_TRUE(QDir().mkpath(site_.filePath(QStringLiteral("run"))));
        // The working folder belongs to the whole process, so it is remembered here and put back
        // in TearDown.
        previous_ = QDir::currentPath();
        QDir::setCurrent(site_.filePath(QStringLiteral("run")));
        documents_ = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        ASSERT_FALSE(documents_.isEmpty());
        // A workbook left from before would make the next export take a numbered name such as "
        // (2)", and the exact names checked below would no longer match.
        QDir(documents_).removeRecursively();  // the earlier tests' exports
        // Removes a plain file standing at that path, which would prevent the folder from being
        // made.
        QFile::remove(documents_);
    }
    void TearDown() override {
        // Goes back before the temporary folder, in which the test was running, is removed with
        // the fixture.
        QDir::setCurrent(previous_);
        // Takes away the blocking file that one of the tests puts in the folder's place.
        QFile::remove(documents_);
        ReportWindowsTest::TearDown();
    }
    // A workbook written at `path`.
    static bool Workbook(const QString& path) {
        // An .xlsx file is a ZIP archive and begins with the bytes "PK". A missing file cannot be
        // opened and gives false.
        QFile file(path);
        return file.open(QIODevice::ReadOnly) && file.read(2) == "PK";
    }
    // Uses the program's own clock, in the form found in the file names: March 16, 2026 gives
    // 03162026.
    QString Today() const { return rt::Today().toString(QStringLiteral("MMddyyyy")); }
    // The Daily Cash Collection Report Summary, its export answered Yes.
    void ExportTheCollectionSummary() {
        auto* w = new frmDailyCashSummary;
        w->show();
        w->activateWindow();
        // A failed ASSERT leaves only this helper; the calling test continues and fails at its own
        // checks.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        w->mskBalance->setText(QStringLiteral("0.00"));
        // The question appears during the click, so its answer has to be queued beforehand.
        boxes_.answer(ui::vbYes);
        w->cmdReport[0]->click();
    }
    QString Exported(const QString& name) const { return documents_ + QLatin1Char('/') + name; }

    QTemporaryDir site_;
    QString previous_;
    QString documents_;
};

}  // namespace

// The Daily Cash Collection Report Summary, Yes to the export: the workbook is written with the
// document's subreports (the export ran before the subreports were filled and failed with
// 'table "vwCashDayReceipt": is not logged on', no file), in the documents folder, not in the
// folder the program runs in.
TEST_F(SiteWithoutItsFolder, TheCollectionSummaryExportsItsWorkbook) {
    SaveReceipt(QStringLiteral("OR000121"), QStringLiteral("03/16/2026"), 1000, 500, 0);
    ExportTheCollectionSummary();
    const QString file = Exported(QStringLiteral("Cashier Report ") + Today() + QStringLiteral(".xlsx"));
    EXPECT_EQ(boxes_.prompts(), (QStringList{QStringLiteral("Do you wish to export the report?"),
                                             QStringLiteral("Report was successfully exported to ") + file}));
    EXPECT_TRUE(Workbook(file));
    // The program's working folder has to stay empty, which shows that the export did not fall
    // back to a relative path.
    EXPECT_TRUE(QDir(site_.filePath(QStringLiteral("run"))).isEmpty());
    frmReportViewer* viewer = OnlyViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->CRViewer1->LastError().isEmpty()) << viewer->CRViewer1->LastError().toStdString();
}

// The collection summary exported, then the List of Payments through the report command, Yes
// to both of its exports: its first workbook, of the same name as the summary's, is numbered
// beside it (it was written over the summary's without a word), the second is named after the
// document; all three in the documents folder, each named in its message.
TEST_F(SiteWithoutItsFolder, TheListOfPaymentsKeepsTheSummarysWorkbook) {
    SaveReceipt(QStringLiteral("OR000122"), QStringLiteral("03/16/2026"), 750, 0, 0);
    ExportTheCollectionSummary();
    const QString summary = Exported(QStringLiteral("Cashier Report ") + Today() + QStringLiteral(".xlsx"));
    ASSERT_TRUE(Workbook(summary));
    // The whole content is kept, to be compared after the second export; a check that the file
    // exists would miss an overwritten one.
    const QByteArray summaryBytes = [&summary] { QFile f(summary); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    // From here on the prompts are those of the List of Payments alone.
    boxes_.clear();

    ReportInputs in = ReportInputs::FromShared();
    reportcommands::ReportDate r;
    r.SelectedDate = QStringLiteral("03/16/2026");
    // Start and end are the same, so the list covers one day.
    r.EndDate = r.SelectedDate;
    // One answer for each of the two export questions, both queued before the command runs.
    boxes_.answer(ui::vbYes);
    boxes_.answer(ui::vbYes);
    ASSERT_TRUE(reportcommands::RunReport(*reportcommands::ReportDateCommand(QStringLiteral("mnuListOfPayments"), r, in), in));
    const QString first = Exported(QStringLiteral("Cashier Report ") + Today() + QStringLiteral(" (2).xlsx"));
    const QString second = Exported(QStringLiteral("IssuedORAll") + Today() + QStringLiteral(".xlsx"));
    // Question and result alternate, so entries 1 and 3 are the messages that name the files.
    ASSERT_EQ(boxes_.prompts().size(), 4) << boxes_.prompts().join(u'|').toStdString();
    EXPECT_EQ(boxes_.prompts()[1], QStringLiteral("Report was successfully exported to ") + QDir::toNativeSeparators(first));
    EXPECT_EQ(boxes_.prompts()[3], QStringLiteral("Report was successfully exported to ") + QDir::toNativeSeparators(second));
    EXPECT_TRUE(Workbook(first));
    EXPECT_TRUE(Workbook(second));
    QFile kept(summary);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), summaryBytes);
}

// The documents folder cannot be made (a file stands where it should be): the message says so
// and what to do, nothing of closing a file; the report is shown all the same.
TEST_F(SiteWithoutItsFolder, AFolderThatCannotBeMadeIsSaidAsSuch) {
    // The setup has removed the folder, so a plain file can take its path; making the folder then
    // fails.
    QFile blocker(documents_);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ExportTheCollectionSummary();
    // The export question and the failure, nothing more.
    ASSERT_EQ(boxes_.shown().size(), 2u) << boxes_.prompts().join(u'|').toStdString();
    EXPECT_EQ(boxes_.shown()[1].prompt,
              QStringLiteral("The report was not exported to ") +
                  QDir::toNativeSeparators(Exported(QStringLiteral("Cashier Report ") + Today() + QStringLiteral(".xlsx"))) +
                  QStringLiteral(".\n\nIts folder ") + QDir::toNativeSeparators(documents_) +
                  QStringLiteral(" could not be made: the disk may be full or the folder above it read-only. Ask the "
                                 "MIS Department."));
    // The mask 0x70 keeps only the bits of the style that choose the icon, so the buttons do not
    // affect the comparison.
    EXPECT_EQ(boxes_.shown()[1].style & 0x70, int(ui::vbCritical));
    EXPECT_NE(OnlyViewer(), nullptr);  // the report is shown all the same
}
