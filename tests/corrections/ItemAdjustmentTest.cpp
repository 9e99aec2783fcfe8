// The adjustment of single lines of a receipt: the command of one line as sent, the demo's
// OR900008A with its carded pharmacy line adjusted (the reversal record with the supervisor,
// the negative line, the stock back, the receipt lowered, the day's reports agreeing), a line
// adjusted once only, and the window driven as a cashier would on a connection of its own.

#include "CorrectionsFixture.h"

#include "corrections/ItemAdjustment.h"
#include "corrections/frmORDetailedCancellation.h"

#include "platform/db/StatementLog.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/AppInfo.h"
#include "platform/ui/MsgBox.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using corrections::AdjustmentLine;
using corrections::CorrectionOutcome;
using corrections::ItemAdjustment;

namespace {

// The tests share one receipt, OR900008A: 550.00 in two lines, LB first and the carded PH line of
// 250.00 second. Lines are read on the session's connection and posted on another one, so what the
// tests read back afterwards is what the posting committed.
class ItemAdjustmentTest : public CorrectionsTest {
protected:
    void SetUp() override {
        CorrectionsTest::SetUp();
        // The same 1001 is the employee code in PostingOf and the cashier asked for in
        // RevenueSummary; change them together.
        session::Current().CurrentUser->SetIdentity(QStringLiteral("1001"), QStringLiteral("Demo User"), QStringLiteral("A"));
    }
    // Each call reads the database afresh. A vector kept from an earlier call still holds the
    // lines, and their tags, as they were before an adjustment.
    static std::vector<AdjustmentLine> Lines(const QString& number = QStringLiteral("OR900008A")) {
        return ItemAdjustment::LoadLines(session::Current().Db, number);
    }
    // The receipt number is fixed here whatever lines are handed in, so lines of another receipt
    // would go out under OR900008A. The collection date is the demo's day; a test of another day
    // overwrites it before posting.
    static ItemAdjustment::Posting PostingOf(std::vector<AdjustmentLine> lines) {
        ItemAdjustment::Posting p;
        p.number = QStringLiteral("OR900008A");
        p.employeeCode = QStringLiteral("1001");
        p.supervisorID = QStringLiteral("2001");
        p.collectionDate = DemoDay();
        p.lines = std::move(lines);
        return p;
    }
    // Posts on a connection opened for this call alone. The transaction level must be back at 0
    // whether the posting was committed or refused, so a refusal may not leave a transaction open.
    // The check is an EXPECT because gtest's ASSERT cannot be used in a function that returns a
    // value.
    CorrectionOutcome Adjust(const std::vector<AdjustmentLine>& lines) {
        db::Connection own = demo_.Open();
        const CorrectionOutcome outcome = ItemAdjustment::Post(PostingOf(lines), own);
        EXPECT_EQ(own.TransactionLevel(), 0);
        own.Close();
        return outcome;
    }
    // The column name is spliced into the statement as it stands, so pass literals of real
    // columns. A result that is not a number reads as 0, which the comparisons with 300 and 550
    // would show.
    static double ReceiptAmount(const char* column = "Amount") {
        return Scalar(QStringLiteral("select %1 from billing..tbCashORMaster where RefNum = 'OR900008A'").arg(QLatin1String(column)))
            .toDouble();
    }
    // The report's values go in by position, with blanks for those left open; the demo's day
    // stands in both the third and the last place. Callers compare a summary from before an
    // adjustment with one from after it.
    QString RevenueSummary() {
        using V = db::Variant;
        const V today(DemoDayText());
        return Render(QStringLiteral("DailySummary_PerRevenue.rpt"),
                      {V(session::Current().HospitalName), V(session::Current().HospitalAddress), today, V(QString()),
                       V(QString()), V(QStringLiteral("1001")), V(QString()), today});
    }
};

// The command is built without being sent, so its text can be compared character by character,
// uneven blanks after the commas included.
TEST_F(ItemAdjustmentTest, TheLineCommandCarriesTheTwentyThreeValuesWithTheDateInTheFixedForm) {
    AdjustmentLine line;
    // Nineteen cells go in and twenty-three values come out, in another order. The amount 1200.5
    // is sent as '-1200.5', the quote in R'1 is doubled to R''1 so that it does not end the text
    // early, and the description AMOXICILLIN is not sent at all.
    line.cells = {"CASH", "PH", "AMOX500", "AMOXICILLIN", "1200.5", "1001", "R'1", "O", "", "SD", "PHA", "", "", "",
                  "2", "AS0000910", "77", "0", "N"};
    line.vTax = QStringLiteral("1");
    // Both day and month are below 13, so a swap would go through as a valid date; 4 March must
    // read 03/04/2026, month first.
    const QString sent = ItemAdjustment::DetailCommand(QStringLiteral("OR900008A"), line, QStringLiteral("1001"),
                                                       QStringLiteral("D"), QDate(2026, 3, 4));
    EXPECT_EQ(sent, QStringLiteral("billing..sp_Cash_CancelORDetail_Detailed 'PH', 'OR900008A', 'CASH', '', '-1200.5', "
                                   "'1001', 'D', 'O', '', 'R''1', 'SD', '03/04/2026', 'AMOX500','', '','PHA','', '2', "
                                   "'AS0000910', '77', '0', 'N', 1"));
    // A line without a VAT flag ends in 0, never in a dangling "', ".
    line.vTax.clear();
    EXPECT_TRUE(ItemAdjustment::DetailCommand(QStringLiteral("OR900008A"), line, QStringLiteral("1001"), QString(),
                                              QDate(2026, 3, 4))
                    .endsWith(QStringLiteral("'N', 0")));
    // No blank stands between the procedure's name and the quoted number; the comparison is exact,
    // so adding one breaks this check.
    EXPECT_EQ(ItemAdjustment::CheckCommand(QStringLiteral("OR900008A")), QStringLiteral("billing..spcashcheckrefnum'OR900008A'"));
}

// Takes the day's figures, adjusts the 250.00 pharmacy line, then checks the same change in the
// command sent, the rows written and the printed reports.
TEST_F(ItemAdjustmentTest, ACardedLineIsAdjustedWithTheSupervisorItsStockBackAndTheReportsAgree) {
    std::vector<AdjustmentLine> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    // The cells are compared as text and in grid order. The LineID is looked up instead of written
    // out, as it is the table's own number for the row.
    EXPECT_EQ(lines[1].cells, QStringList({"CASH", "PH", "AMOX500", "AMOXICILLIN 500MG CAPSULE", "250", "1001", "", "O", "",
                                           "", "PHA", "", "", "", "10", "AS0000910",
                                           Scalar("select LineID from billing..tbCashChargeSlips where RefNum = 'OR900008A' "
                                                  "and ItemID = 'AMOX500'"),
                                           "0", "N"}));
    EXPECT_EQ(lines[1].vTax, QStringLiteral("1"));
    // Taken before the adjustment, because the later checks look for a drop of 250.00 against
    // these figures and not for fixed totals of the demo's day.
    const double cashBefore = TodaysSum("CashAmount");
    const QString summaryBefore = RevenueSummary();
    const std::vector<double> pharmacyBefore = Amounts(LineWith(summaryBefore, {QStringLiteral("PHARMACY")}));
    ASSERT_FALSE(pharmacyBefore.empty()) << summaryBefore.toStdString();

    // Only the second line is tagged, so exactly one detail command may be sent; the LB line must
    // stay untouched.
    lines[1].tagged = true;
    db::StatementLog log;
    const CorrectionOutcome outcome = Adjust(lines);
    ASSERT_TRUE(outcome.committed) << outcome.error.Description.toStdString();
    const QStringList sent = log.Texts().filter(QStringLiteral("sp_Cash_CancelORDetail_Detailed"));
    ASSERT_EQ(sent.size(), 1);
    // The expected text stops at the date, so the values after it, the LineID among them, need not
    // be known here. The amount has its sign turned: 250 goes out as '-250'.
    EXPECT_TRUE(sent[0].startsWith(QStringLiteral("billing..sp_Cash_CancelORDetail_Detailed 'PH', 'OR900008A', 'CASH', '', "
                                                  "'-250', '1001', 'D', 'O', '', '', '', '") +
                                   DemoDayText()))
        << sent[0].toStdString();
    EXPECT_TRUE(log.Texts().contains(QStringLiteral("select * from build_file..tbcorevenuecode where revenueid = 'PH'")));

    // The reversal record with who did it and who allowed it; the line closed and netted off
    // by a negative line; the stock back from the sale's card; the receipt lowered by 250.00.
    EXPECT_EQ(Column(QStringLiteral("select DocType + '|' + UserID + '|' + SupervisorID + '|' + cast(Amount as varchar) "
                                    "from billing..tbCashReversal where RefNum = 'OR900008A'")),
              QStringLiteral("ITEM ADJUSTMENT|1001|2001|-250.0"));
    // Ordering by LineID puts the sale's row before the row that nets it off: 250.0 and -250.0 add
    // up to 0. The original row keeps its amount and changes only its status, to C.
    EXPECT_EQ(Column(QStringLiteral("select isnull(Status, '') + '|' + cast(NetAmount as varchar) from billing..tbCashChargeSlips "
                                    "where RefNum = 'OR900008A' and TransCode = 'PH' order by LineID")),
              QStringLiteral("C|250.0,R|-250.0"));
    // Rows with ReversalOf filled are the reversals, so the sale's own card row stays out of the
    // result. The whole quantity of the line, 10, is reversed, not a part of it.
    EXPECT_EQ(Column(QStringLiteral("select cast(Quantity as varchar) + '|' + cast(Amount as varchar) + '|' + Remarks from "
                                    "inventory..tbInvStockCard where RefNum = 'OR900008A' and ReversalOf is not null")),
              QStringLiteral("-10.0|-250.0|ADJUSTED"));
    // 550.00 - 250.00 = 300.00. The receipt's cash falls with its amount; if only one of them were
    // lowered, the two would no longer agree.
    EXPECT_DOUBLE_EQ(ReceiptAmount(), 300);
    EXPECT_DOUBLE_EQ(ReceiptAmount("CashAmount"), 300);

    // The reports agree with the rows: the day's cash and the pharmacy's net drop by 250.00.
    const QString report = CashierReport();
    ASSERT_FALSE(LineWith(report, {QStringLiteral("OR900008A"), QStringLiteral("300.00")}).isEmpty()) << report.toStdString();
    // The first amount of the totals line is the cash. It is held against the earlier sum less
    // 250.00 and against the sum of the rows now, so neither the report nor the rows can drift
    // alone.
    const std::vector<double> totals = Amounts(LineWith(report, {QStringLiteral("Totals")}));
    ASSERT_FALSE(totals.empty());
    EXPECT_DOUBLE_EQ(totals.front(), cashBefore - 250);
    EXPECT_DOUBLE_EQ(totals.front(), TodaysSum("CashAmount"));
    const std::vector<double> pharmacy = Amounts(LineWith(RevenueSummary(), {QStringLiteral("PHARMACY")}));
    ASSERT_FALSE(pharmacy.empty());
    // The last amount of the pharmacy's line is its net, which has to fall by the 250.00 given
    // back.
    EXPECT_DOUBLE_EQ(pharmacy.back(), pharmacyBefore.back() - 250);

    // The adjusted line is not listed again, and the same line sent again is refused whole.
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].Cell(AdjustmentLine::RevenueID), QStringLiteral("LB"));
    // These are the lines read before the first adjustment, with the tag still set, as a window
    // left open would hold them. The refusal therefore has to come from the posting, since the
    // list no longer offers the line. Posted twice, the receipt would read 50.00.
    const CorrectionOutcome again = Adjust(lines);
    EXPECT_FALSE(again.committed);
    EXPECT_TRUE(again.error.Description.contains(QStringLiteral("already adjusted"))) << again.error.Description.toStdString();
    EXPECT_DOUBLE_EQ(ReceiptAmount(), 300);
}

// An item adjusted on the next collection day (the clock still on the receipt's day) belongs
// to that day: OR900008A reads 550.00 on its own day, closed, and the next day's list of
// corrections names the 250.00 taken off it.
TEST_F(ItemAdjustmentTest, AnAdjustmentOnALaterCollectionDayLeavesTheReceiptsDayAsItWasClosed) {
    std::vector<AdjustmentLine> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    lines[1].tagged = true;
    const QDate later = DemoDay().addDays(1);
    // Adjust always posts on the demo's day, so this test fills in the posting itself and moves
    // the collection date one day on.
    ItemAdjustment::Posting p = PostingOf(lines);
    p.collectionDate = later;
    db::Connection own = demo_.Open();
    const CorrectionOutcome outcome = ItemAdjustment::Post(p, own);
    ASSERT_TRUE(outcome.committed) << outcome.error.Description.toStdString();
    EXPECT_DOUBLE_EQ(ReceiptAmount(), 300);
    // The receipt's row already reads 300.00, yet the report of its own day must still print
    // 550.00, so the report cannot simply repeat the row's present amount.
    const QString report = CashierReport();
    EXPECT_FALSE(LineWith(report, {QStringLiteral("OR900008A"), QStringLiteral("550.00")}).isEmpty()) << report.toStdString();
    using V = db::Variant;
    const V day(later.toString(QStringLiteral("MM/dd/yyyy")));
    // The later day is given as both ends of the range, so the 250.00 has to appear under the day
    // of the adjustment, not the day of the receipt.
    const QString list = Render(QStringLiteral("RefnumCancellationReport.rpt"), {V(QString()), V(QString()), day, day, V(QString())});
    EXPECT_FALSE(LineWith(list, {QStringLiteral("OR900008A"), QStringLiteral("ADJUSTED CASH"), QStringLiteral("250.00")}).isEmpty())
        << list.toStdString();
}

// Posting without a tag is refused with a message and sends no detail command; the look-ups are
// then tried on a cancelled, a live and a missing number.
TEST_F(ItemAdjustmentTest, NothingTaggedPostsNothingAndTheLookUpsTellCancelledFromMissing) {
    db::StatementLog log;
    const CorrectionOutcome none = Adjust(Lines());
    EXPECT_FALSE(none.committed);
    EXPECT_EQ(none.error.Description, QStringLiteral("No item is tagged for adjustment."));
    EXPECT_TRUE(log.Texts().filter(QStringLiteral("Detailed")).isEmpty());
    // The log also holds the reading of the lines, which runs after it is opened. What matters is
    // that the last entry is a plain statement and not the start or end of a transaction.
    EXPECT_TRUE(log.Entries().empty() || log.Entries().back().kind == db::StatementLog::Entry::Statement);
    db::Connection db = session::Current().Db;
    EXPECT_TRUE(ItemAdjustment::IsCancelled(db, QStringLiteral("CC000002")));
    EXPECT_FALSE(ItemAdjustment::IsCancelled(db, QStringLiteral("OR900008A")));
    // A missing number is not reported as cancelled, so a false here does not mean that the
    // receipt exists; Lookup has to be asked as well.
    EXPECT_FALSE(ItemAdjustment::IsCancelled(db, QStringLiteral("OR777777A")));
    QString payor;
    EXPECT_FALSE(ItemAdjustment::Lookup(db, QStringLiteral("OR777777A"), payor));
    EXPECT_TRUE(ItemAdjustment::Lookup(db, QStringLiteral("OR900008A"), payor));
    EXPECT_EQ(payor, QStringLiteral("MENDOZA, CARLO B."));
    // A cancelled receipt lists no lines, which leaves nothing to tag for a second reversal.
    EXPECT_TRUE(Lines(QStringLiteral("CC000002")).empty());
}

// ---- The window ---------------------------------------------------------------------------

class ORDetailedCancellationTest : public ItemAdjustmentTest {
protected:
    void SetUp() override {
        ItemAdjustmentTest::SetUp();
        // Kept before the window is built, so that whatever opening the window does to the shared
        // connection shows in the later comparison.
        sharedBefore = session::Current().Db;
        // 2001 is the supervisor who allowed the adjustment; it must come out as the SupervisorID
        // of the reversal row, beside the cashier 1001 of the session.
        window = std::make_unique<frmORDetailedCancellation>(QStringLiteral("2001"));
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // The window holds a connection of its own, so it is destroyed before the base fixture takes
    // down what it stands on.
    void TearDown() override {
        window.reset();
        ItemAdjustmentTest::TearDown();
    }
    // Types a number as a cashier does and ends with Return, which sets off the number check. The
    // box is cleared first because tests call this repeatedly, and the keys would otherwise be
    // added to the old number.
    void Leave(const QString& typed) {
        window->txtORNumber->setFocus();
        window->txtORNumber->clear();
        QTest::keyClicks(window->txtORNumber, typed);
        QTest::keyClick(window->txtORNumber, Qt::Key_Return);
    }
    // Qt gives a null pointer for a row that is not there, so check the row count before using the
    // result.
    QTreeWidgetItem* Row(int i) const { return window->grdDetails->topLevelItem(i); }

    ui::ScriptedBoxes boxes;
    db::Connection sharedBefore;
    std::unique_ptr<frmORDetailedCancellation> window;
};

TEST_F(ORDetailedCancellationTest, TheNumberCheckRefusesAnEmptyBoxACancelledAndAMissingReceipt) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("OR Detailed Cancellation"));
    EXPECT_FALSE(window->cmdCancel->isEnabled());
    // The grid has no columns until a receipt is listed; after that it has 19, one for each cell
    // of a line.
    EXPECT_EQ(window->grdDetails->columnCount(), 0);
    struct Case {
        QString typed;
        QString message;
        QString title;
        int style;
    };
    const std::vector<Case> cases = {
        {"", "Please enter OR #", ui::AppTitle(), ui::vbInformation},
        {"CC000002", "CC000002 is already cancelled.", "OR Detailed Cancellation", ui::vbExclamation},
        {"OR777777A", "Receipt OR777777A not found on file.", ui::AppTitle(), ui::vbExclamation},
    };
    // The cases run one after another in the same window. The boxes are cleared each time, so
    // exactly one message must belong to each number, and a refused number must leave both button
    // and grid disabled.
    for (const Case& c : cases) {
        boxes.clear();
        Leave(c.typed);
        ASSERT_EQ(boxes.shown().size(), 1u) << c.typed.toStdString();
        EXPECT_EQ(boxes.shown()[0].prompt, c.message);
        EXPECT_EQ(boxes.shown()[0].title, c.title);
        EXPECT_EQ(boxes.shown()[0].style, c.style);
        EXPECT_FALSE(window->cmdCancel->isEnabled());
        EXPECT_FALSE(window->grdDetails->isEnabled());
    }
    EXPECT_TRUE(window->txtReceivedFrom->text().isEmpty());
}

TEST_F(ORDetailedCancellationTest, LinesAreListedTickedAllSortedAndTheTaggedOnePostedOnTheWindowsOwnConnection) {
    // Typed in small letters on purpose: the box must show the number in capitals afterwards.
    Leave(QStringLiteral("or900008a"));
    ASSERT_TRUE(boxes.shown().empty()) << boxes.prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(window->txtORNumber->text(), QStringLiteral("OR900008A"));
    EXPECT_EQ(window->txtReceivedFrom->text(), QStringLiteral("MENDOZA, CARLO B."));
    ASSERT_EQ(window->grdDetails->topLevelItemCount(), 2);
    EXPECT_EQ(window->grdDetails->columnCount(), 19);
    EXPECT_TRUE(window->grdDetails->isColumnHidden(AdjustmentLine::CashIDNum));
    EXPECT_TRUE(window->grdDetails->isEnabled());
    EXPECT_TRUE(window->cmdCancel->isEnabled());
    EXPECT_EQ(Row(0)->checkState(0), Qt::Unchecked);

    window->chkSelectAll->click();
    EXPECT_EQ(Row(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(Row(1)->checkState(0), Qt::Checked);
    // The second click takes all ticks off again, which the check with nothing tagged further down
    // depends on.
    window->chkSelectAll->click();
    EXPECT_EQ(Row(1)->checkState(0), Qt::Unchecked);
    // The first heading click sorts descending, the next flips it.
    window->grdDetails_ColumnClick(AdjustmentLine::RevenueID);
    EXPECT_EQ(Row(0)->text(AdjustmentLine::RevenueID), QStringLiteral("PH"));
    window->grdDetails_ColumnClick(AdjustmentLine::RevenueID);
    EXPECT_EQ(Row(0)->text(AdjustmentLine::RevenueID), QStringLiteral("LB"));

    // Nothing tagged: asked, then said, and the window stays.
    window->cmdCancel->click();
    EXPECT_EQ(boxes.prompts(), (QStringList{QStringLiteral("Are you sure you want to adjust these item(s)?"),
                                            QStringLiteral("No item is tagged for adjustment.")}));
    EXPECT_TRUE(window->isVisible());

    // The question answered Cancel: nothing sent, the tick kept.
    Row(1)->setCheckState(0, Qt::Checked);
    boxes.clear();
    boxes.answer(ui::vbCancel);
    window->cmdCancel->click();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].prompt, QStringLiteral("Are you sure you want to adjust these item(s)?"));
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Cashier System"));
    EXPECT_EQ(boxes.shown()[0].style, ui::vbOKCancel | ui::vbQuestion);
    EXPECT_DOUBLE_EQ(ReceiptAmount(), 550);
    EXPECT_EQ(Row(1)->checkState(0), Qt::Checked);

    // OK: the pharmacy line is adjusted, said after the commit, and the window closes.
    boxes.clear();
    boxes.answer(ui::vbOK);
    db::StatementLog log;
    window->cmdCancel->click();
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[1].prompt, QStringLiteral("OR has been Adjusted."));
    EXPECT_EQ(boxes.shown()[1].title, QStringLiteral("OR Detailed Cancellation"));
    EXPECT_FALSE(window->isVisible());
    EXPECT_DOUBLE_EQ(ReceiptAmount(), 300);
    EXPECT_EQ(Scalar(QStringLiteral("select SupervisorID from billing..tbCashReversal where RefNum = 'OR900008A'")),
              QStringLiteral("2001"));
    // Every statement of the adjustment went on the window's own connection, in one transaction.
    const void* own = nullptr;
    int begins = 0;
    for (const auto& e : log.Entries()) {
        if (e.kind == db::StatementLog::Entry::Begin) {
            ++begins;
            own = e.connection;
        }
    }
    EXPECT_EQ(begins, 1);
    for (const auto& e : log.Entries())
        if (e.text.contains(QLatin1String("Detailed"))) EXPECT_EQ(e.connection, own);

    // The shared connection is the one it was, with its default database.
    EXPECT_EQ(session::Current().Db.DefaultDatabase(), sharedBefore.DefaultDatabase());
    EXPECT_TRUE(session::Current().Db.IsOpen());
}

// The button pressed while another number stands unchecked in the box (by code, which no
// focus check sees): OR900008A's tagged lines go under no other number, and the question that
// would post them is answered OK.
TEST_F(ORDetailedCancellationTest, TaggedLinesArePostedOnlyUnderTheReceiptTheyWereListedFor) {
    struct Case {
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {"", "Please enter OR #"},
        {"OR900002A", "OR900002A is already cancelled."},
        {"OR777777A", "Receipt OR777777A not found on file."},
        // its own lines listed, none tagged: asked, then said, nothing written
        {"OR900003A", "Are you sure you want to adjust these item(s)?|No item is tagged for adjustment."},
    };
    // The reversal rows of those receipts (the demo's cancelled OR900002A has its own).
    const QString reversals = QStringLiteral("select count(*) from billing..tbCashReversal where RefNum in "
                                             "('', 'OR900002A', 'OR777777A', 'OR900003A', 'OR900008A')");
    // Counted beforehand because OR900002A brings reversal rows of its own; the test asks for an
    // unchanged count, not for zero.
    const QString before = Scalar(reversals);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Lists OR900008A anew in every round, since the case before may have changed the number
        // and the lines shown.
        Leave(QStringLiteral("OR900008A"));
        ASSERT_EQ(window->grdDetails->topLevelItemCount(), 2);
        window->chkSelectAll->click();
        window->txtORNumber->setText(QString::fromLatin1(c.typed));
        // A fresh set of boxes for each round, opened after the listing, so that the prompts
        // compared are those of the button alone. In the first three cases the question itself
        // must not appear, only the refusal.
        ui::ScriptedBoxes answers;
        answers.answer(ui::vbOK);
        db::StatementLog log;
        window->cmdCancel->click();
        EXPECT_EQ(answers.prompts(), QString::fromLatin1(c.message).split(QLatin1Char('|')));
        for (const auto& e : log.Entries()) {
            // No transaction may even be begun: the number is checked, and the lack of a tag
            // noticed, before the posting starts to write.
            EXPECT_NE(e.kind, db::StatementLog::Entry::Begin);
            EXPECT_FALSE(e.text.contains(QLatin1String("Detailed"))) << e.text.toStdString();
        }
        EXPECT_TRUE(window->isVisible());
    }
    EXPECT_DOUBLE_EQ(ReceiptAmount(), 550);
    EXPECT_EQ(Scalar(reversals), before);
}

TEST_F(ORDetailedCancellationTest, ActivatingTheWindowAgainLeavesTheSharedConnectionAlone) {
    const QString defaultBefore = session::Current().Db.DefaultDatabase();
    QWidget other;
    // Switches to another window and back three times, so that anything done on activation is
    // repeated and would show in the shared connection.
    for (int i = 0; i < 3; ++i) {
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    db::StatementLog log;
    session::Current().Db.Execute(QStringLiteral("select 1"));
    ASSERT_FALSE(log.Entries().empty());
    // A harmless statement on each connection makes the log name the one it went on. The log is
    // cleared in between, so the last entry is the window's own.
    const void* shared = log.Entries().back().connection;
    log.Clear();
    window->OwnConnection().Execute(QStringLiteral("select 1"));
    EXPECT_NE(log.Entries().back().connection, shared);
    EXPECT_EQ(session::Current().Db.DefaultDatabase(), defaultBefore);
}

}  // namespace
