// Each report command's document, parameter values (in order), subreports and title, site by
// site where a site rule applies; and the sequence's file check and failure handling.

#include "platform/db/DbError.h"
#include "platform/ui/MsgBox.h"
#include "reports/commands/ReportCommands.h"
#include "reports/commands/ReportRunner.h"
#include "reports/viewers/frmReportViewer.h"
#include "session/Session.h"
#include "support/AccessKeys.h"
#include "support/ModalDriver.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace reportcommands;

// Checks how a menu item's name, a picker's result and the site's inputs become a ReportRequest,
// and what running that request does when it fails. Most tests call a command function directly:
// Site() supplies the inputs, Choice() a filled dialog result, and Texts() flattens the request's
// values so that their order can be compared as one list. A command returns an empty optional when
// its picker was cancelled. The later tests go through RunReport or the menu entry points, with
// scripted boxes and a modal driver standing in for the user. Those runs share the session's
// current report and the pickers' kept results, so a test that relies on either clears it first.
QStringList Texts(const std::vector<db::Variant>& values) {
    QStringList out;
    for (const db::Variant& v : values) out << v.toText();
    return out;
}

// Each text is different, so a value passed in the wrong position shows up in a comparison. The
// receipt numbers and suffixes, the connection and the server date keep their defaults; a test
// that needs them sets them itself.
ReportInputs Site(const char* site) {
    ReportInputs in;
    in.site.SiteCode = QLatin1String(site);
    in.HospitalName = QStringLiteral("HOSP");
    in.HospitalAddress = QStringLiteral("ADDR");
    in.FinanceOfficer = QStringLiteral("FO");
    in.CollectorID = QStringLiteral("C9");
    in.EmployeeName = QStringLiteral("USER NAME");
    in.ReportFolder = QStringLiteral("/reports/Reports_X");
    // Prefixing the ID tells a looked-up name from an ID passed through unchanged. An empty ID
    // gives an empty name, which the doctors' summary for all encoders expects instead of a bare
    // "Name of ".
    in.EmployeeNameOf = [](const QString& id) { return id.isEmpty() ? QString() : QStringLiteral("Name of ") + id; };
    return in;
}

// A complete, uncancelled choice. The selected and end dates differ, as do the two months, so
// swapping a pair fails a test. The three tick boxes and the weekly figures keep their defaults,
// and the "Month" subreport expects those figures as 0.
DateShift Choice() {
    DateShift r;
    r.SelectedDate = QStringLiteral("03/15/2024");
    r.EndDate = QStringLiteral("03/20/2024");
    r.SelectedCollector = QStringLiteral("1001");
    r.Shift = QStringLiteral("2");
    r.ShiftName = QStringLiteral("2:00 PM - 10:00 PM");
    r.StartMonth = QStringLiteral("03/01/2024");
    r.EndMonth = QStringLiteral("03/31/2024");
    r.Week5 = QStringLiteral("1st Week");
    return r;
}

TEST(ReportCommandsTest, DailyCollectionCommandsChooseTheirDocumentBySiteAndOption) {
    struct Case {
        const char* item;
        const char* site;
        bool withOD, detailed, card;
        const char* file;
    };
    // The rows pair up to show which input decides. mnuORDetailed has a by-OR document at SOLVIT
    // but opens the plain detailed one at DEMO; the monthly command with Detailed alone opens a
    // "_Card_" document though Card is off; and mnuDeptDiscount keeps its one document with both
    // boxes ticked.
    const Case cases[] = {
        {"mnuDailyCollectionAll", "DEMO", false, false, false, "DailyCollectionReport.rpt"},
        {"mnuDailyCollectionAll", "FOLU", true, false, false, "DailyCollectionReport_withOD.rpt"},
        {"mnuDetailed", "DEMO", false, false, false, "DailyCollectionReportDetailed.rpt"},
        {"mnuDetailed", "FOLU", true, false, false, "DailyCollectionReportDetailed_withOD.rpt"},
        {"mnuDetailed", "SOLVIT", true, false, false, "DailyCollectionReportDetailed_Clinica.rpt"},  // withOD ignored
        {"mnuORDetailed", "SOLVIT", false, false, false, "DailyCollectionReportDetailedByOR_Clinica.rpt"},
        {"mnuORDetailed", "DEMO", false, false, false, "DailyCollectionReportDetailed.rpt"},
        {"mnuDailyCashReport", "DEMO", false, true, false, "DailySummary_PerRevenue.rpt"},
        {"mnuDailyCashReport", "DEMO", false, false, false, "DailySummary.rpt"},
        {"mnuPerDept", "YUT", false, false, true, "CollectionSummaryperDept_Card.rpt"},
        {"mnuPerDept", "YUT", false, true, true, "CollectionDetailedperDept_Card.rpt"},  // Detailed wins
        {"mnuPerDept", "YUT", false, false, false, "CollectionSummaryperDept_New.rpt"},
        {"mnuMonthlyCollection", "YUT", false, true, false, "CollectionDetailedperDept_Card_WithRange.rpt"},
        {"mnuMonthlyCollection", "YUT", false, false, false, "CollectionSummaryperDept_New_WithRange.rpt"},
        {"mnuDeptDiscount", "BAWOLEKS", false, true, true, "CollectionSummaryperDept_Discount.rpt"},
    };
    for (const Case& c : cases) {
        DateShift r = Choice();
        r.withOD = c.withOD;
        r.Detailed = c.detailed;
        r.Card = c.card;
        const auto q = DailyCollection(QLatin1String(c.item), r, Site(c.site));
        // The optional is dereferenced on the next lines, so a command that yields nothing has to
        // end the test here.
        ASSERT_TRUE(q) << c.item;
        EXPECT_EQ(q->File, QLatin1String(c.file)) << c.item << " at " << c.site;
        EXPECT_EQ(q->Database, QStringLiteral("Billing"));
        EXPECT_TRUE(q->Hourglass);
        // None means the file is not looked for beforehand; a missing document then surfaces as
        // the engine's own failure when the report is opened.
        EXPECT_EQ(q->Check, ReportRequest::FileCheck::None);
        EXPECT_FALSE(q->Modal);
    }
}

TEST(ReportCommandsTest, DailyCollectionValuesSubreportsAndExportFollowTheSite) {
    const DateShift r = Choice();
    auto summary = DailyCollection("mnuDailyCollectionAll", r, Site("DEMO"));
    EXPECT_EQ(Texts(summary->Values), (QStringList{"03/15/2024", "1001", "2", "ADDR", "C9", "2:00 PM - 10:00 PM", "03/20/2024"}));
    EXPECT_TRUE(summary->Subreports.empty());
    EXPECT_EQ(summary->Export, ReportRequest::ExportAfter::None);
    EXPECT_EQ(summary->Title, QStringLiteral("Daily Collection Report"));

    // SOLVIT: the "Month" subreport with its fifteen values; the default figures are 0.
    summary = DailyCollection("mnuDailyCollectionAll", r, Site("SOLVIT"));
    // Stops the test before the indexing below could read past an empty list.
    ASSERT_EQ(summary->Subreports.size(), 1u);
    EXPECT_EQ(summary->Subreports[0].Name, QStringLiteral("Month"));
    EXPECT_EQ(Texts(summary->Subreports[0].Values),
              (QStringList{"03/01/2024", "1001", "2", "C9", "03/31/2024", "0", "0", "0", "0", "1st Week", "", "", "", "", "0"}));
    // Texts() turns everything into text, so a string "0" and a number 0 look alike in the list
    // above. Position 5 is the first of the four figures and must be numeric.
    EXPECT_EQ(summary->Subreports[0].Values[5].type(), db::Variant::Type::Double);

    // FOLU: the text export named after the plain summary, whichever variant opened.
    DateShift od = r;
    od.withOD = true;
    summary = DailyCollection("mnuDailyCollectionAll", od, Site("FOLU"));
    EXPECT_EQ(summary->Export, ReportRequest::ExportAfter::CollectionText);
    // The name is built from folder, base, date and kind: the base loses its ".rpt", the date
    // follows as MMddyyyy, and CollectionText adds ".xls". So 03/15/2024 gives
    // "DailyCollectionReport03152024.xls". The date is an argument, which keeps the result
    // independent of the clock.
    EXPECT_EQ(ExportFileName(QStringLiteral("/home/cashier/Documents"), summary->ExportBase, QDate(2024, 3, 15), summary->Export),
              QStringLiteral("/home/cashier/Documents/DailyCollectionReport03152024.xls"));
    EXPECT_EQ(DailyCollection("mnuDetailed", od, Site("FOLU"))->ExportBase, QStringLiteral("DailyCollectionReportDetailed.rpt"));

    // All shifts: the shift code is empty and the shift-name value "All Shifts".
    DateShift all = r;
    all.Shift.clear();
    all.ShiftName.clear();
    // The detailed list has six values where the plain summary has seven: it ends with the shift
    // name, and the chosen end date 03/20/2024 is not passed.
    EXPECT_EQ(Texts(DailyCollection("mnuDetailed", all, Site("DEMO"))->Values),
              (QStringList{"03/15/2024", "1001", "", "ADDR", "C9", "All Shifts"}));

    // The daily cash report starts with the hospital's name and address.
    EXPECT_EQ(Texts(DailyCollection("mnuDailyCashReport", r, Site("DEMO"))->Values),
              (QStringList{"HOSP", "ADDR", "03/15/2024", "1001", "2", "C9", "2:00 PM - 10:00 PM", "03/20/2024"}));

    // Per department: "Summary" takes the collector first and the date fourth.
    const auto perDept = DailyCollection("mnuPerDept", r, Site("YUT"));
    ASSERT_EQ(perDept->Subreports.size(), 3u);
    EXPECT_EQ(Texts(perDept->Subreports[0].Values), (QStringList{"03/15/2024", "1001", "2", "C9"}));
    EXPECT_EQ(perDept->Subreports[1].Name, QStringLiteral("CREDIT CARD"));
    EXPECT_EQ(Texts(perDept->Subreports[2].Values), (QStringList{"1001", "2", "C9", "03/15/2024"}));
    const auto monthly = DailyCollection("mnuMonthlyCollection", r, Site("YUT"));
    // The monthly command feeds the same third subreport but adds the end date as a fifth value,
    // since it covers a range; the per-department command passes the selected date alone.
    EXPECT_EQ(Texts(monthly->Subreports[2].Values), (QStringList{"1001", "2", "C9", "03/15/2024", "03/20/2024"}));
    EXPECT_EQ(monthly->Title, QStringLiteral("Monthly Collection Report"));

    // Non-VAT: the series letter is empty and the title still reads "(With VAT)".
    const auto nonVat = DailyCollectionVat(QString(), r, Site("DEMO"));
    EXPECT_EQ(Texts(nonVat->Values), (QStringList{"", "03/15/2024", "1001", "2", "ADDR", "C9"}));
    EXPECT_EQ(nonVat->Title, QStringLiteral("Daily Collection Report - (With VAT)"));

    // Cancelled: no report.
    DateShift cancelled = r;
    // Only the date is emptied. The collector, shift and months are still filled, which shows that
    // an empty selected date by itself marks the cancel.
    cancelled.SelectedDate.clear();
    EXPECT_FALSE(DailyCollection("mnuDailyCollectionAll", cancelled, Site("DEMO")));
    EXPECT_FALSE(DailyCollectionVat("V", cancelled, Site("DEMO")));
}

TEST(ReportCommandsTest, TheOrRangeReportTakesItsBoundsAndStopsWhenOneIsEmpty) {
    ReportInputs in = Site("DEMO");
    in.NextVatORNumber = 1234;
    in.VatORSuffix = QStringLiteral("V");
    in.NextORNumber = 56;
    in.ORSuffix = QStringLiteral("A");
    // The next receipt of each series as the receipt save numbers it.
    EXPECT_EQ(OrRangeBounds(in).Vat, QStringLiteral("OR001234V"));
    // A receipt number is "OR", the number padded with zeros to six digits, then the series'
    // suffix: 56 with "A" becomes OR000056A.
    EXPECT_EQ(OrRangeBounds(in).NonVat, QStringLiteral("OR000056A"));
    in.NextORNumber = 1234567;
    // Six digits is a minimum width: a seven-digit number is kept whole, not cut.
    EXPECT_EQ(OrRangeBounds(in).NonVat, QStringLiteral("OR1234567A"));

    // The bounds shown are the receipt numbers counted; each range's series and numbers follow.
    OrRange r{"OR01234V", "OR1240", "OR00056", "OR000070A", "", "", ""};
    const auto q = DailyCollectionOrRange(r, in);
    ASSERT_TRUE(q);
    // The bounds are rewritten from their digits, however they were typed: "OR01234V" becomes
    // OR001234V, and "OR1240", typed without a letter, becomes OR001240V. The non-VAT pair comes
    // before the VAT pair although the choice holds them the other way round. Then each series
    // gives its letter and its first and last number without padding: A, 56, 70 and V, 1234, 1240.
    EXPECT_EQ(Texts(q->Values), (QStringList{"", "", "C9", "OR000056A", "OR000070A", "OR001234V", "OR001240V", "A", "56",
                                             "70", "V", "1234", "1240"}));
    EXPECT_EQ(q->File, QStringLiteral("DailyCollectionReport_WithRangeOR.rpt"));
    EXPECT_EQ(q->Title, QStringLiteral("Daily Collection Report(With OR Range)"));
    // One missing bound stops the whole report, even though the VAT range is still complete.
    r.SelectedEndORNonVat.clear();
    EXPECT_FALSE(DailyCollectionOrRange(r, in));
}

TEST(ReportCommandsTest, ReportDateCommandsAndTheirSiteRules) {
    // The first date here is the end (03/15) and the third the start (03/14). The commands below
    // pass the start first, so the two must not be read in the order written.
    ReportDate r{"03/15/2024", "23:59:59.99", "03/14/2024", "1001", "P", "10:00 PM (PM)"};
    const auto payments = ReportDateCommand("mnuListOfPayments", r, Site("DEMO"));
    EXPECT_EQ(payments->File, QStringLiteral("IssuedORAll.rpt"));
    EXPECT_EQ(Texts(payments->Values), (QStringList{"03/14/2024", "1001", "ADDR", "P"}));  // and its shift
    EXPECT_EQ(payments->Export, ReportRequest::ExportAfter::PaymentsWorkbook);
    // The extension follows the kind of export: PaymentsWorkbook gives ".xlsx" where the
    // collection's text export gives ".xls".
    EXPECT_EQ(ExportFileName(QStringLiteral("/home/cashier/Documents"), payments->ExportBase, QDate(2024, 3, 15),
                             payments->Export),
              QStringLiteral("/home/cashier/Documents/IssuedORAll03152024.xlsx"));  // a workbook
    const auto wentaf = ReportDateCommand("mnuListOfPayments", r, Site("WENTAF"));
    EXPECT_EQ(wentaf->File, QStringLiteral("IssuedORAll_WENTAF.rpt"));
    // This site's document takes one more value, the end date and end time joined by a space,
    // placed ahead of the shift.
    EXPECT_EQ(Texts(wentaf->Values), (QStringList{"03/14/2024", "1001", "ADDR", "03/15/2024 23:59:59.99", "P"}));

    EXPECT_EQ(Texts(ReportDateCommand("mnuCancelledReceipt", r, Site("DEMO"))->Values),
              (QStringList{"HOSP", "ADDR", "03/14/2024", "03/15/2024", "1001"}));
    const auto sequence = ReportDateCommand("mnuORSequence", r, Site("DEMO"));
    EXPECT_EQ(Texts(sequence->Values), (QStringList{"03/14/2024", "1001", "P", "HOSP", "ADDR"}));
    ASSERT_EQ(sequence->Subreports.size(), 2u);
    // The second subreport takes the collector twice, second and last, so its list is not simply a
    // shortened copy of the main report's.
    EXPECT_EQ(Texts(sequence->Subreports[1].Values), (QStringList{"03/14/2024", "1001", "P", "1001"}));
    // The tabular report passes the shift name as the dialog gives it (empty for all shifts).
    ReportDate all = r;
    all.Shift.clear();
    all.ShiftName.clear();
    EXPECT_EQ(Texts(ReportDateCommand("mnuReportsDailyCollection", all, Site("KAPO"))->Values),
              (QStringList{"03/14/2024", "1001", "", "ADDR", ""}));
    // Midnight as an end time means the end of the day, so it becomes the day's last moment.
    // Exactly noon is written with seconds and other times as hours and minutes. The match is on
    // the exact time: 00:00:30 is not midnight and comes out as "00:00".
    EXPECT_EQ(frmReportDate::EndTimeText(QTime(0, 0)), QStringLiteral("23:59:59.99"));
    EXPECT_EQ(frmReportDate::EndTimeText(QTime(12, 0)), QStringLiteral("12:00:00"));
    EXPECT_EQ(frmReportDate::EndTimeText(QTime(20, 5)), QStringLiteral("20:05"));
    EXPECT_EQ(frmReportDate::EndTimeText(QTime(0, 0, 30)), QStringLiteral("00:00"));
}

TEST(ReportCommandsTest, DateRangeCommandsPassTheirValuesInOrder) {
    const ReportInputs in = Site("NEDUL");
    DateRange r{"03/01/2024", "03/31/2024", "1001", "1", "6:00 AM - 2:00 PM"};
    const auto cm = DateRangeCommand("mnuCM", r, in);
    // This command extends the end date to the last moment of the day; the doctors' summary and
    // petty cash below pass the bare date.
    EXPECT_EQ(Texts(cm->Values), (QStringList{"03/01/2024", "03/31/2024 23:59:59.99", "HOSP", "ADDR"}));
    const auto doctors = DateRangeCommand("mnuDoctorsSummary", r, in);
    // The last value is the collector's name, fetched through EmployeeNameOf while the request is
    // being built. A failing look-up therefore strikes before any report is run.
    EXPECT_EQ(Texts(doctors->Values), (QStringList{"03/01/2024", "03/31/2024", "1001", "HOSP", "ADDR", "Name of 1001"}));
    EXPECT_FALSE(doctors->Hourglass);
    const auto petty = DateRangeCommand("mnuPettyCashReport", r, in);
    ASSERT_EQ(petty->Subreports.size(), 1u);
    EXPECT_EQ(Texts(petty->Subreports[0].Values), (QStringList{"03/01/2024", "03/31/2024", "1001"}));
    EXPECT_TRUE(DateRangeCommand("mnuListofTrans", r, in)->Modal);
    EXPECT_EQ(DateRangeCommand("mnuListofTrans", r, in)->Title, QStringLiteral("List of transactions"));
    // The kind of check decides how a missing document is reported: Message gives a plain box
    // titled "Message", Critical a critical box, and None leaves it to the engine.
    EXPECT_EQ(DateRangeCommand("mnuListofOfficialReceipts", r, in)->Check, ReportRequest::FileCheck::Message);
    EXPECT_EQ(DateRangeCommand("mnuCashAssessmentReport", r, in)->Check, ReportRequest::FileCheck::Critical);
    EXPECT_EQ(DateRangeCommand("mnuChecksReport", r, in)->Check, ReportRequest::FileCheck::None);
    // An end before the start is passed as chosen; "All Encoders" passes an empty collector
    // and the doctors' summary an empty name.
    DateRange back{"03/31/2024", "03/01/2024", "", "", ""};
    EXPECT_EQ(Texts(DateRangeCommand("mnuDoctorsSummary", back, in)->Values),
              (QStringList{"03/31/2024", "03/01/2024", "", "HOSP", "ADDR", ""}));
    // An empty start date alone cancels the command, though the end date is still set.
    back.StartDate.clear();
    EXPECT_FALSE(DateRangeCommand("mnuChecksReport", back, in));
}

TEST(ReportCommandsTest, PeriodCommandsTakeThePickersPeriod) {
    const ReportInputs in = Site("DEMO");
    using K = frmSelectPeriod::Kind;
    const Period q2 = frmSelectPeriod::Compute(K::Quarter, QDate(2023, 5, 1), {}, 1, {});
    // Index 1 with a day in May yields 04/01 to 06/30 and the quarter value "2": the index counts
    // from zero, the document's quarter from one.
    EXPECT_EQ(Texts(PeriodCommand("mnuWithholdingTaxOnProfFee", q2, in)->Values),
              (QStringList{"04/01/2023", "06/30/2023", "ADDR", "2"}));
    EXPECT_EQ(Texts(PeriodCommand("mnuQuarterlyList", q2, in)->Values),
              (QStringList{"04/01/2023", "06/30/2023", "ADDR", "2", "FO"}));
    const auto alpha = PeriodCommand("mnuYearEndAlphalist", frmSelectPeriod::Compute(K::Year, QDate(2023, 7, 1), {}, 0, {}), in);
    // A day in July widens to its whole calendar year, and no quarter value is passed.
    EXPECT_EQ(Texts(alpha->Values), (QStringList{"01/01/2023", "12/31/2023", "ADDR"}));
    EXPECT_FALSE(alpha->Hourglass);
    EXPECT_EQ(alpha->Check, ReportRequest::FileCheck::None);
    const auto pharmacy = PeriodCommand("mnuPharmacyCash", frmSelectPeriod::Compute(K::Date, QDate(2024, 3, 15), {}, 0, {}), in);
    EXPECT_EQ(pharmacy->Database, QStringLiteral("Inventory"));
    EXPECT_EQ(Texts(pharmacy->Values), (QStringList{"03/15/2024"}));
    const auto deposits = PeriodCommand("mnuReportsDeposits", frmSelectPeriod::Compute(K::Date, QDate(2024, 3, 15), {}, 0, {}), in);
    // The deposits list takes the user's name, not the collector ID "C9" that the collection
    // reports receive.
    EXPECT_EQ(Texts(deposits->Values), (QStringList{"03/15/2024", "USER NAME", "ADDR"}));
    EXPECT_EQ(deposits->Check, ReportRequest::FileCheck::CriticalBeforeHourglass);
    // The posted list is titled as its menu item names it, not as the outstanding one.
    EXPECT_EQ(PeriodCommand("mnuPostedTemporaryReceipts", frmSelectPeriod::Compute(K::DateRange, QDate(2024, 3, 1), QDate(2024, 3, 2), 0, {}), in)->Title,
              QStringLiteral("Posted Temporary Receipts"));
    // A default Period is what a cancelled picker leaves, so no request is made.
    EXPECT_FALSE(PeriodCommand("mnuMonthlyWT", Period{}, in));
    EXPECT_EQ(PeriodPickerOf("mnuQuarterlyList"), K::Quarter);
    EXPECT_EQ(FamilyOf("mnuDailyCollectionRangeOR"), Family::OrRange);
    // An item that belongs to no report family maps to None instead of failing, so callers can ask
    // about any menu name.
    EXPECT_EQ(FamilyOf("mnuFileExit"), Family::None);
}

// A picker closed by its close box (or Esc) is a Cancel: nothing runs, not even on the
// picker's previous choice, which would show a period the cashier did not ask for this time.
// (The document is missing here, so each run says so.)
TEST(ReportCommandsTest, APickerClosedByItsCloseBoxRunsNothing) {
    QTemporaryDir dir;
    ReportInputs in = Site("NEDUL");
    in.ReportFolder = dir.path();
    in.ServerDate = QDateTime(QDate(2024, 3, 15), QTime(10, 0));
    // The picker's result outlives the dialog and is kept per kind, so a date left by an earlier
    // test could otherwise pass for this one's.
    frmSelectPeriod::Result(frmSelectPeriod::Kind::Date) = {};
    ui::ScriptedBoxes boxes;
    ModalDriver driver;
    const auto closeBox = [](QWidget* d) { d->close(); };
    const auto accessKey = [](Qt::Key key) {
        return [key](QWidget*) {
            QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
            // Qt answers a button's access key with an animated click that is released a moment
            // later. Returning before it finishes would leave the dialog without its View.
            support::LetAccessKeyClicksFinish();
        };
    };
    // The four handlers for this dialog are used in turn, one for each opening: close box, Alt+V,
    // close box, Esc. The two cancels after the View matter most, because by then there is a
    // previous choice that could wrongly be run again.
    driver.On("frmSelectDate", closeBox);
    driver.On("frmSelectDate", accessKey(Qt::Key_V));
    driver.On("frmSelectDate", closeBox);
    driver.On("frmSelectDate", [](QWidget* d) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); });
    for (int i = 0; i < 4; ++i) RunMenuCommand("mnuReportsDeposits", in, nullptr);
    EXPECT_EQ(driver.Seen().size(), 4);
    // The View alone ran, on 03/15/2024.
    EXPECT_EQ(boxes.prompts(),
              QStringList{QStringLiteral("The report document ReportListOfDeposit.rpt was not found. It was looked for in ") +
                          dir.path() + "."});
    // The second run stored a date, so an empty one here shows that the later cancels cleared it.
    EXPECT_TRUE(frmSelectPeriod::Result(frmSelectPeriod::Kind::Date).SelectedDate.isEmpty());
}

// The sequence: a missing document is reported by its path, with the title "Message" for the
// two lists of official receipts; the pointer is normal afterwards and nothing opens.
TEST(ReportCommandsTest, AMissingDocumentIsReportedByItsPathAndNothingOpens) {
    QTemporaryDir dir;
    ReportInputs in = Site("NEDUL");
    in.ReportFolder = dir.path();
    // Cleared so that the check below for no open report cannot be upset by a report left from
    // another test.
    session::Current().CurrentReport.reset();
    ui::ScriptedBoxes boxes;
    DateRange r{"03/01/2024", "03/31/2024", "", "", ""};
    // The three runs cover the three kinds of file check, in the order Message, Critical and
    // CriticalBeforeHourglass; the boxes below are indexed in that order.
    EXPECT_FALSE(RunReport(*DateRangeCommand("mnuListofOfficialReceipts", r, in), in));
    EXPECT_FALSE(RunReport(*DateRangeCommand("mnuCashAssessmentReport", r, in), in));
    EXPECT_FALSE(RunReport(*PeriodCommand("mnuReportsDeposits",
                                          frmSelectPeriod::Compute(frmSelectPeriod::Kind::Date, QDate(2024, 3, 1), {}, 0, {}), in),
                           in));
    ASSERT_EQ(boxes.shown().size(), 3u);
    EXPECT_EQ(boxes.shown()[0].prompt,
              QStringLiteral("The report document Issued_ORAll_Poly.rpt was not found. It was looked for in ") + dir.path() + ".");
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Message"));
    EXPECT_EQ(boxes.shown()[0].style, ui::vbOKOnly);
    EXPECT_EQ(boxes.shown()[1].style, ui::vbCritical);
    EXPECT_EQ(boxes.shown()[2].prompt,
              QStringLiteral("The report document ReportListOfDeposit.rpt was not found. It was looked for in ") + dir.path() + ".");
    // Qt keeps override cursors on a stack. Null means that every hourglass set during the three
    // runs was also restored; one left over would still be returned here.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(session::Current().CurrentReport);

    // Without the file check the engine's failure is shown, not raised, and the pointer is
    // normal again.
    boxes.clear();
    // This request carries no file check, so the missing document is discovered only on opening.
    // RunReport must turn that failure into a box and a false result.
    EXPECT_FALSE(RunReport(*DateRangeCommand("mnuChecksReport", r, in), in));
    ASSERT_EQ(boxes.shown().size(), 1u);
    // Only the document's name is looked for, since the rest of the wording is the engine's.
    EXPECT_TRUE(boxes.shown()[0].prompt.contains(QStringLiteral("WithChecksReports.rpt"))) << boxes.shown()[0].prompt.toStdString();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The doctors' summary names its collector before anything is shown: a database failure
// there is shown in the error box and the command ends; the program goes on.
TEST(ReportCommandsTest, ADatabaseFailureOfTheDoctorsSummaryNameLookUpIsShown) {
    ui::ScriptedBoxes boxes;
    ReportInputs in = Site("DEMO");
    in.EmployeeNameOf = [](const QString&) -> QString {
        throw db::DbError(-2147467259, QStringLiteral("Microsoft OLE DB Provider for SQL Server"),
                          QStringLiteral("General network error."));
    };
    ModalDriver windows;
    windows.then([](QDialog& dialog) {
        if (auto* view = dialog.findChild<QPushButton*>(QStringLiteral("cmdView"))) view->click();
    });
    // True although no report opened: the item was recognised and handled, and the exception did
    // not leave the call.
    EXPECT_TRUE(RunReportMenuCommand(QStringLiteral("mnuDoctorsSummary"), in, nullptr));
    ASSERT_FALSE(boxes.shown().empty());
    EXPECT_TRUE(boxes.shown().back().prompt.contains(QStringLiteral("General network error.")));
    EXPECT_EQ(windows.Seen().size(), 1u);  // the dialog; no report window followed
    EXPECT_FALSE(session::Current().CurrentReport);
}

}  // namespace
