// Moving a receipt to another collection date: the window's checks with their messages, the
// new date, principal OR and batch written together with the log row in one transaction, and
// the day's reports and the principal-OR figures agreeing afterwards.

#include "CorrectionsFixture.h"

#include "corrections/ReceiptInfoUpdate.h"
#include "corrections/frmReceiptUpdate.h"

#include "platform/db/Command.h"
#include "reports/commands/ReportCommands.h"
#include "reports/commands/ReportRunner.h"
#include "platform/db/StatementLog.h"
#include "platform/ui/MsgBox.h"
#include "support/AccessKeys.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// Drives the receipt update window on the demo data and checks the boxes it raises, the rows it
// writes and the reports that follow. Every test starts with receipt OR000001A saved, two
// principal ORs for tomorrow on file and an active window, which it fills by real key events or by
// setting texts. The scripted boxes gather the prompts and are cleared just before a step whose
// prompts are compared. What was written is then read back by SQL, from the principal OR's total
// or from a rendered report. The last test leaves the window aside and calls the save itself on a
// connection of its own.
class ReceiptUpdateTest : public CorrectionsTest {
protected:
    // The base set-up comes first because the steps after it use the session's connection. The
    // window is opened last, when the receipt and the principal ORs it looks up are already on
    // file.
    void SetUp() override {
        CorrectionsTest::SetUp();
        SaveAssessmentOR();
        // Both inserted rows take their dates from this one: the report date is tomorrow and the
        // remit date the day after. PO0000002 belongs to cashier 1001 and PO0000900 to 2001, which
        // is what makes the second one a refusal for the receipt's cashier.
        tomorrow_ = DemoDay().addDays(1);
        // The cashier's principal OR of tomorrow, and another cashier's.
        session::Current().Db.Execute(
            QStringLiteral("insert into billing..tbCashPrincipalOR (PrincipalOR, ReportDate, UserID, RemitDate, Shift) values "
                           "('PO0000002', '%1', '1001', '%2', '1'), ('PO0000900', '%1', '2001', '%2', '1')")
                .arg(tomorrow_.toString(QStringLiteral("MM/dd/yyyy")), tomorrow_.addDays(1).toString(QStringLiteral("MM/dd/yyyy"))));
        OpenWindow();
    }
    // Tests with a table of cases call this again for each case, so that nothing typed in one case
    // is left in the window for the next. A failed ASSERT in here marks the test as failed but
    // returns from this method only.
    void OpenWindow() {
        // The old window is destroyed before the new one is built, so the two never compete for
        // the focus.
        window.reset();
        corrections::CorrectionServices services;
        // The member is read when the window asks, not when it is opened, so a test can change the
        // access code after SetUp.
        services.askAccessCode = [this] { return accessCode; };
        window = std::make_unique<frmReceiptUpdate>(services);
        window->show();
        // A widget reports hasFocus() only while its window is the active one. The focus checks in
        // the tests depend on waiting for that here.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // Members are destroyed only after TearDown has run, so without this reset the window would
    // outlive what the base class takes down.
    void TearDown() override {
        window.reset();
        CorrectionsTest::TearDown();
    }
    // Types a value as a user would and leaves the box with Return, which runs the box's check or
    // look-up. A plain setText sends no key, so it does not start that step.
    static void Leave(QLineEdit* box, const QString& typed) {
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Return);
    }
    // The principal OR's total amount (its figures for the principal-OR summary).
    static double PrincipalTotal(const QString& principal) {
        // Runs the procedure with the principal OR as input and reads the sum from the output
        // parameter, which has its value only after Execute.
        db::Command c(session::Current().Db);
        c.SetCommandText(QStringLiteral("billing..spCash_PrincipalOR"));
        c.AddParameter(QStringLiteral("@PrincipalOR"), db::ParameterDirection::Input, db::Variant::Type::Text,
                       db::Variant(principal));
        c.AddParameter(QStringLiteral("@Amount"), db::ParameterDirection::Output, db::Variant::Type::Double);
        c.Execute();
        return c.Parameter(QStringLiteral("@Amount")).toNumber();
    }
    // Renders the cashier report of cashier 1001 for one day. The day is the only value that
    // differs between calls, so a difference between two results comes from the day or from what
    // was saved in between.
    QString CashierReportOf(const QDate& day) {
        using V = db::Variant;
        return Render(QStringLiteral("CashierReport.rpt"),
                      {V(day.toString(QStringLiteral("MM/dd/yyyy"))), V(0.0), V(QStringLiteral("1001")), V(QString()),
                       V(QString()), V(0.0), V(0.0), V(0.0), V(0.0)});
    }

    // Declared before the window and so destroyed after it, should the window still be open by
    // then.
    ui::ScriptedBoxes boxes;
    std::unique_ptr<frmReceiptUpdate> window;
    // The answer to the access code question. At site AZU it ends up as the SupervisorID of the
    // log row, and an empty one counts as refused.
    QString accessCode = QStringLiteral("2001");
    QDate tomorrow_;
};

TEST_F(ReceiptUpdateTest, TheLookUpsFillTheWindowAndRefuseWithTheirMessages) {
    // The number is typed without its prefix, and the look-up is expected to complete it to
    // OR000001A in the box.
    Leave(window->txtRefNum, QStringLiteral("000001A"));
    EXPECT_EQ(window->txtRefNum->text(), QStringLiteral("OR000001A"));
    EXPECT_EQ(window->txtAmount->text(), QStringLiteral("1,250.50"));
    EXPECT_EQ(window->txtPrincipalOR->text(), QStringLiteral("PO0000001"));
    EXPECT_EQ(window->txtNewPrincipalOR->text(), QStringLiteral("PO0000001"));
    EXPECT_EQ(window->txtCutOffDate->text(), DemoDayText());
    EXPECT_EQ(window->ReceiptUserID(), QStringLiteral("1001"));
    EXPECT_TRUE(window->txtNewPrincipalOR->hasFocus());

    // The cases hold pointers to boxes of the window now open, so the table must not be used after
    // OpenWindow has replaced it.
    struct Case {
        QLineEdit* box;
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {window->txtNewPrincipalOR, "PO7777777", "The Principal OR entered is not found on file."},
        {window->txtNewPrincipalOR, "PO0000900", "The Principal OR entered is already assigned to Jose R. Reyes."},
        {window->txtNewBatch, "3", "Valid values for Batch are 1 and 2 only."},
        {window->txtNewBatch, " ", "Valid values for Batch are 1 and 2 only."},
    };
    // Each wrong value must give exactly one message and keep the cursor in its box. A blank batch
    // is refused like a wrong number.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        boxes.clear();
        Leave(c.box, QString::fromLatin1(c.typed));
        EXPECT_EQ(boxes.prompts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_TRUE(c.box->hasFocus());
        // Puts a valid value back without a key event, so PO7777777, for example, is gone before
        // the next case and no check runs for the change.
        c.box->setText(c.box == window->txtNewBatch ? QStringLiteral("1") : QStringLiteral("PO0000001"));
    }
    // An accepted principal OR brings its own dates along: its report date becomes the new
    // collection date, here tomorrow, and its remit date follows, here the day after.
    Leave(window->txtNewPrincipalOR, QStringLiteral("PO0000002"));
    EXPECT_EQ(window->txtNewCollectionDate->text(), tomorrow_.toString(QStringLiteral("MM/dd/yyyy")));
    EXPECT_EQ(window->txtNewRemitDate->text(), tomorrow_.addDays(1).toString(QStringLiteral("MM/dd/yyyy")));

    // A receipt not on file clears what was shown.
    boxes.clear();
    Leave(window->txtRefNum, QStringLiteral("OR404"));
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("OR404 is not found on file.")});
    EXPECT_TRUE(window->txtPrincipalOR->text().isEmpty());
    EXPECT_TRUE(window->ReceiptUserID().isEmpty());
}

TEST_F(ReceiptUpdateTest, TheSaveRefusesWhatCannotBeSaved) {
    struct Case {
        const char* receipt;
        const char* date;
        const char* reason;
        const char* message;
    };
    // Each row is stopped by a different check. The first has a reason but no receipt, the second
    // a receipt but no reason, the third a month 13, and the fourth has receipt and reason but the
    // receipt is a cancelled one.
    const Case cases[] = {
        {"", "", "x", "Please enter the receipt to update."},
        {"OR000001A", "", "", "Please input reason for update before proceeding!"},
        {"OR000001A", "13/45/2026", "LATE REMITTANCE", "Please enter the new collection date as MM/DD/YYYY."},
        {"OR900002A", "", "LATE REMITTANCE", "You cannot update receipt that is already been revoked!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // One window serves all four cases, so it is emptied before each of them.
        window->ClearReceiptUpdate();
        if (*c.receipt) Leave(window->txtRefNum, QString::fromLatin1(c.receipt));
        // Set after the receipt's look-up, so that nothing the look-up fills in can replace it.
        if (*c.date) window->txtNewCollectionDate->setText(QString::fromLatin1(c.date));
        window->txtRemarks->setText(QString::fromLatin1(c.reason));
        // Cleared after the filling in, so that only the save's own message is compared.
        boxes.clear();
        window->cmdSave_Click();
        EXPECT_EQ(boxes.prompts(), QStringList{QString::fromLatin1(c.message)});
    }
    // Covers all four refusals at once: a log row written by any of them would make the count
    // differ from 0.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashUpdateORLogs")), QStringLiteral("0"));

    // At site AZU a refused access code writes nothing.
    session::Current().site.SiteCode = QStringLiteral("AZU");
    // From here the access code question is answered with nothing, while receipt and reason are
    // valid, so the code is the only ground left for a refusal.
    accessCode.clear();
    Leave(window->txtRefNum, QStringLiteral("OR000001A"));
    window->txtRemarks->setText(QStringLiteral("LATE REMITTANCE"));
    boxes.clear();
    window->cmdSave_Click();
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("You are not allowed to use this option. Please contact MIS Department!")});
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashUpdateORLogs")), QStringLiteral("0"));
}

TEST_F(ReceiptUpdateTest, AReceiptMovedToTheNextDayLeavesOneDaysReportsForTheOthers) {
    const QString today = DemoDayText();
    const QString next = tomorrow_.toString(QStringLiteral("MM/dd/yyyy"));
    // Both figures are taken before the move. The checks afterwards compare differences of 1250.5,
    // so they hold whatever other receipts the demo day has.
    const double todayBefore = TodaysSum("CashAmount");
    const double principalBefore = PrincipalTotal(QStringLiteral("PO0000001"));
    // Shows that the receipt is in today's report to begin with; otherwise its absence after the
    // move would prove nothing.
    EXPECT_FALSE(LineWith(CashierReportOf(DemoDay()), {QStringLiteral("OR000001A")}).isEmpty());

    // At this site the save asks for the access code, which is how 2001 gets into the log row
    // below.
    session::Current().site.SiteCode = QStringLiteral("AZU");
    Leave(window->txtRefNum, QStringLiteral("OR000001A"));
    Leave(window->txtNewPrincipalOR, QStringLiteral("PO0000002"));
    Leave(window->txtNewBatch, QStringLiteral("2"));
    window->txtRemarks->setText(QStringLiteral("REMITTED WITH TOMORROW'S"));
    boxes.clear();
    // Opened after the look-ups, so it holds the statements from the save onwards.
    db::StatementLog log;
    QTest::mouseClick(window->cmdSave, Qt::LeftButton);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("Receipt information has already been updated.")});
    // The filter keeps both writes, as the procedure's name and the log table's name each contain
    // UpdateOR, and the comparison also fixes their order: the receipt first, then the log. The
    // apostrophe of the reason is written as a backquote, TOMORROW'S becoming TOMORROW`S, since it
    // would otherwise end the SQL text.
    EXPECT_EQ(log.Texts().filter(QStringLiteral("UpdateOR")),
              (QStringList{QStringLiteral("BILLING..spCash_UpdateORMaster 'OR000001A','") + next + QStringLiteral("','PO0000002','2'"),
                           QStringLiteral("Insert into Billing..tbCashUpdateORLogs (Refnum,UserID,TransDate,OrigDate,NewDate,"
                                          "Remarks,SupervisorID) values ('OR000001A','1001',getdate(),'") +
                               today + QStringLiteral("','") + next + QStringLiteral("','REMITTED WITH TOMORROW`S','2001')")}));
    // After a save the receipt is cleared but the reason stays, with its apostrophe as typed,
    // since only the statement's copy was changed.
    EXPECT_TRUE(window->txtRefNum->text().isEmpty());
    EXPECT_EQ(window->txtRemarks->text(), QStringLiteral("REMITTED WITH TOMORROW'S"));

    EXPECT_EQ(Column(QStringLiteral("select PrincipalOR + '|' + Batch from billing..tbCashORMaster where RefNum = 'OR000001A'")),
              QStringLiteral("PO0000002|2"));
    EXPECT_EQ(Column(QStringLiteral("select UserID + '|' + Remarks + '|' + SupervisorID from billing..tbCashUpdateORLogs")),
              QStringLiteral("1001|REMITTED WITH TOMORROW`S|2001"));
    // Today's report and the principal OR of today lose it; tomorrow's gain it.
    const QString todays = CashierReportOf(DemoDay());
    EXPECT_TRUE(LineWith(todays, {QStringLiteral("OR000001A")}).isEmpty());
    // The first amount of the totals line must have dropped by exactly the receipt's 1,250.50.
    EXPECT_DOUBLE_EQ(Amounts(LineWith(todays, {QStringLiteral("Totals")})).front(), todayBefore - 1250.5);
    const QString tomorrows = CashierReportOf(tomorrow_);
    EXPECT_FALSE(LineWith(tomorrows, {QStringLiteral("OR000001A"), QStringLiteral("1,250.50")}).isEmpty()) << tomorrows.toStdString();
    // Tomorrow had no receipts before, so its total is this receipt alone. The same holds for
    // PO0000002 below.
    EXPECT_DOUBLE_EQ(Amounts(LineWith(tomorrows, {QStringLiteral("Totals")})).front(), 1250.5);
    EXPECT_DOUBLE_EQ(PrincipalTotal(QStringLiteral("PO0000001")), principalBefore - 1250.5);
    EXPECT_DOUBLE_EQ(PrincipalTotal(QStringLiteral("PO0000002")), 1250.5);
}

// A collection date typed by the cashier files the receipt under a principal OR of its cashier
// for that date: the one there is, the one the cashier picks of several, or, for a date with
// none, the one the cashier names, opened with the update. A name that is on file already, or
// no answer, keeps the cursor in the date and saves nothing. The last case is the demo's own
// receipt of 01/15/2026 moved to 01/16/2026, a day its cashier has no principal OR for. All by keys.
TEST_F(ReceiptUpdateTest, ATypedCollectionDateTakesOrAsksForThePrincipalOROfThatDate) {
    const auto text = [](const QDate& d) { return d.toString(QStringLiteral("MM/dd/yyyy")); };
    // The three days cover the three situations: tomorrow has one principal OR of the cashier,
    // this day has none, and the day after it gets two from the insert below.
    const QDate none = tomorrow_.addDays(1);
    const QDate two = tomorrow_.addDays(2);
    // The two rows share the report date but differ in remit date, one and two days later, so the
    // remit date read back also tells which of them was chosen.
    session::Current().Db.Execute(
        QStringLiteral("insert into billing..tbCashPrincipalOR (PrincipalOR, ReportDate, UserID, RemitDate, Shift) values "
                       "('PO0000004', '%1', '1001', '%2', '1'), ('PO0000005', '%1', '1001', '%3', '2')")
            .arg(text(two), text(two.addDays(1)), text(two.addDays(2))));
    const QString noneAsked = QStringLiteral("Maria S. Dela Cruz has no principal OR for %1.\n\n"
                                             "Principal OR to open for that date:").arg(text(none));
    const QString twoAsked = QStringLiteral("Maria S. Dela Cruz has more than one principal OR for %1: PO0000004, PO0000005.\n\n"
                                            "Principal OR to file the receipt under:").arg(text(two));
    const QString saved = QStringLiteral("Receipt information has already been updated.");
    // A fixed date, because the demo receipt OR900001A is dated 01/15/2026 whatever the demo day
    // is.
    const QDate demoNext(2026, 1, 16);
    struct Case {
        const char* receipt;
        QDate day;
        QString answer;     // to the one input box, when one is expected
        QStringList shown;  // every box, in order
        QString filed;      // "date|principal OR|remit date" of the receipt after; "" refused
    };
    // The cases run in this order on the same database. The first moves OR000001A to tomorrow, the
    // three refusals must leave it there, and the next two move it on. The name typed as po0000003
    // is expected in capitals on file, and a principal OR opened here gets the day after its date
    // as remit date, such as 01/17/2026 for 01/16/2026.
    const Case cases[] = {
        {"OR000001A", tomorrow_, QString(), {saved}, text(tomorrow_) + "|PO0000002|" + text(tomorrow_.addDays(1))},
        {"OR000001A", none, QString(), {noneAsked}, QString()},
        {"OR000001A", none, QStringLiteral("PO0000900"),
         {noneAsked, QStringLiteral("The Principal OR entered is already assigned to Jose R. Reyes.")}, QString()},
        {"OR000001A", none, QStringLiteral("PO0000002"),
         {noneAsked, QStringLiteral("PO0000002 is the principal OR of ") + text(tomorrow_) + "."}, QString()},
        {"OR000001A", none, QStringLiteral("po0000003"), {noneAsked, saved},
         text(none) + "|PO0000003|" + text(none.addDays(1))},
        {"OR000001A", two, QStringLiteral("PO0000005"), {twoAsked, saved},
         text(two) + "|PO0000005|" + text(two.addDays(2))},
        {"OR900001A", demoNext, QStringLiteral("PO0000016"),
         {QStringLiteral("Maria S. Dela Cruz has no principal OR for 01/16/2026.\n\nPrincipal OR to open for that date:"),
          saved},
         "01/16/2026|PO0000016|01/17/2026"},
    };
    // Reads the receipt together with the row of its principal OR. As the join is an inner one, a
    // receipt naming a principal OR that was not opened would give no line at all.
    const auto filed = [](const char* receipt) {
        return Column(QStringLiteral("select convert(varchar(10), m.CutOffDate, 101) + '|' + m.PrincipalOR + '|' + "
                                     "convert(varchar(10), p.RemitDate, 101) from billing..tbCashORMaster m "
                                     "join billing..tbCashPrincipalOR p on p.PrincipalOR = m.PrincipalOR "
                                     "where m.RefNum = '%1'").arg(QLatin1String(receipt)));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.receipt) + " " + text(c.day).toStdString() + " " + c.answer.toStdString());
        OpenWindow();
        // Read anew for each case, because earlier cases have already moved the receipt.
        const QString before = filed(c.receipt);
        boxes.clear();
        // An answer is queued only where the case has one, so a case can also show what happens
        // when the input box gets none.
        if (!c.answer.isEmpty()) boxes.answerText(c.answer);
        ASSERT_TRUE(window->txtRefNum->hasFocus());
        QTest::keyClicks(window->txtRefNum, QLatin1String(c.receipt));
        QTest::keyClick(window->txtRefNum, Qt::Key_Return);
        ASSERT_TRUE(window->txtNewPrincipalOR->hasFocus());
        // Return on the principal OR as shown accepts it unchanged and leads to the date box,
        // where the case begins.
        QTest::keyClick(window->txtNewPrincipalOR, Qt::Key_Return);
        ASSERT_TRUE(window->txtNewCollectionDate->hasFocus());
        // Selects the whole text so that the typed date replaces it instead of being added to it.
        QTest::keyClick(window->txtNewCollectionDate, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(window->txtNewCollectionDate, text(c.day));
        // Leaving the date box starts the search for a principal OR of that date, and with it the
        // questions listed in the case.
        QTest::keyClick(window->txtNewCollectionDate, Qt::Key_Return);
        // A refused case ends in the date box. It must not go on to the save, since the receipt
        // has to be as it was before.
        if (c.filed.isEmpty()) {
            EXPECT_EQ(boxes.prompts(), c.shown);
            EXPECT_TRUE(window->txtNewCollectionDate->hasFocus());
            EXPECT_EQ(filed(c.receipt), before);
            continue;
        }
        ASSERT_TRUE(window->txtNewBatch->hasFocus());
        QTest::keyClick(window->txtNewBatch, Qt::Key_Return);
        ASSERT_TRUE(window->txtRemarks->hasFocus());
        QTest::keyClicks(window->txtRemarks, QStringLiteral("LATE"));
        QTest::keyClick(window->txtRemarks, Qt::Key_S, Qt::AltModifier);
        // Qt finishes a button click made by an access key a moment later, so prompts and rows may
        // be read only after this wait.
        support::LetAccessKeyClicksFinish();
        EXPECT_EQ(boxes.prompts(), c.shown);
        EXPECT_EQ(filed(c.receipt), c.filed);
    }
    // The principal ORs opened for their dates, for the receipt's cashier and shift.
    EXPECT_EQ(Column(QStringLiteral("select PrincipalOR + '|' + convert(varchar(10), ReportDate, 101) + '|' + UserID + '|' + "
                                    "Shift from billing..tbCashPrincipalOR where PrincipalOR in ('PO0000003', 'PO0000016') "
                                    "order by PrincipalOR")),
              QStringLiteral("PO0000003|") + text(none) + QStringLiteral("|1001|1,PO0000016|01/16/2026|1001|1"));
    // Four of the seven cases are saved, and the three refused ones must add no row.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashUpdateORLogs where Remarks = 'LATE'")),
              QStringLiteral("4"));
}

// A change of batch alone keeps the receipt's principal OR and date, which are not looked up
// again: the demo's OR900004A under PO0000001, whose row was opened again for tomorrow (as the
// settings of a new day with the same principal OR leave it), and OR900003A filed under no
// principal OR (as a supervisor's over-deposit refund is). Each is saved by keys with batch 2,
// its date unchanged and the log row's old and new dates equal.
TEST_F(ReceiptUpdateTest, AChangeOfBatchAloneIsSavedWithTheDateUnchanged) {
    // The receipt is dated today while its principal OR now says tomorrow, so taking the date from
    // the principal OR again would move the receipt by a day.
    session::Current().Db.Execute(QStringLiteral("update billing..tbCashPrincipalOR set ReportDate = '%1' where PrincipalOR = 'PO0000001'")
                                      .arg(tomorrow_.toString(QStringLiteral("MM/dd/yyyy"))));
    session::Current().Db.Execute(QStringLiteral("update billing..tbCashORMaster set PrincipalOR = '' where RefNum = 'OR900003A'"));
    const QString saved = QStringLiteral("Receipt information has already been updated.");
    struct Case {
        const char* receipt;
        const char* principal;  // shown, kept
    };
    // The first receipt has a principal OR whose date no longer matches, the second has none.
    // Looking either of them up again would change the date or raise a question.
    const Case cases[] = {{"OR900004A", "PO0000001"}, {"OR900003A", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.receipt);
        OpenWindow();
        boxes.clear();
        QTest::keyClicks(window->txtRefNum, QLatin1String(c.receipt));
        QTest::keyClick(window->txtRefNum, Qt::Key_Return);
        ASSERT_TRUE(window->txtNewPrincipalOR->hasFocus());
        EXPECT_EQ(window->txtNewPrincipalOR->text(), QLatin1String(c.principal));
        // Return must pass here even when the box is empty, as it is for OR900003A.
        QTest::keyClick(window->txtNewPrincipalOR, Qt::Key_Return);
        ASSERT_TRUE(window->txtNewCollectionDate->hasFocus());
        // The date is left as it stands. A question about the principal OR at this point would
        // show up as an additional prompt below.
        QTest::keyClick(window->txtNewCollectionDate, Qt::Key_Return);
        ASSERT_TRUE(window->txtNewBatch->hasFocus());
        QTest::keyClick(window->txtNewBatch, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(window->txtNewBatch, QStringLiteral("2"));
        QTest::keyClick(window->txtNewBatch, Qt::Key_Return);
        ASSERT_TRUE(window->txtRemarks->hasFocus());
        QTest::keyClicks(window->txtRemarks, QStringLiteral("BATCH"));
        QTest::keyClick(window->txtRemarks, Qt::Key_S, Qt::AltModifier);
        support::LetAccessKeyClicksFinish();
        EXPECT_EQ(boxes.prompts(), QStringList{saved});
        // A principal OR stored as null is read as empty text, so both ways of having none compare
        // equal.
        EXPECT_EQ(Column(QStringLiteral("select convert(varchar(10), CutOffDate, 101) + '|' + isnull(PrincipalOR, '') + '|' + "
                                        "Batch from billing..tbCashORMaster where RefNum = '%1'")
                             .arg(QLatin1String(c.receipt))),
                  DemoDayText() + QLatin1Char('|') + QLatin1String(c.principal) + QStringLiteral("|2"));
        // Rows are joined with commas in the result, so a second log row for the receipt would
        // fail this check too.
        EXPECT_EQ(Column(QStringLiteral("select convert(varchar(10), OrigDate, 101) + '|' + convert(varchar(10), NewDate, 101) from billing..tbCashUpdateORLogs where Refnum = '%1'")
                             .arg(QLatin1String(c.receipt))),
                  DemoDayText() + QLatin1Char('|') + DemoDayText());
    }
}

// Shift+Tab goes back from a wrong batch without a word, and the save checks the batch as its
// box does: refused with the box's message, the focus back in the box, nothing written.
TEST_F(ReceiptUpdateTest, AWrongBatchLeftByShiftTabIsRefusedByTheSave) {
    // Taken before any typing, so the final check compares with the value on file and needs no
    // fixed number.
    const QString batchOnFile =
        Scalar(QStringLiteral("select Batch from billing..tbCashORMaster where RefNum = 'OR900004A'"));
    QTest::keyClicks(window->txtRefNum, QStringLiteral("OR900004A"));
    QTest::keyClick(window->txtRefNum, Qt::Key_Return);
    ASSERT_TRUE(window->txtNewPrincipalOR->hasFocus());
    QTest::keyClick(window->txtNewPrincipalOR, Qt::Key_Return);
    ASSERT_TRUE(window->txtNewCollectionDate->hasFocus());
    QTest::keyClick(window->txtNewCollectionDate, Qt::Key_Return);
    ASSERT_TRUE(window->txtNewBatch->hasFocus());
    QTest::keyClick(window->txtNewBatch, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(window->txtNewBatch, QStringLiteral("7"));
    boxes.clear();
    // Qt reports Shift+Tab as the Backtab key. Unlike Return, it leaves the box without running
    // the batch check, so the 7 stays in the box for the save to find.
    QTest::keyClick(window->txtNewBatch, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(window->txtNewCollectionDate->hasFocus());
    EXPECT_EQ(boxes.prompts(), QStringList());

    // Alt+S from the date box.
    QTest::keyClick(window->txtNewCollectionDate, Qt::Key_S, Qt::AltModifier);
    support::LetAccessKeyClicksFinish();
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("Valid values for Batch are 1 and 2 only.")});
    // The save was started from the date box, so the focus must really have been moved to the
    // batch, not merely kept there.
    EXPECT_TRUE(window->txtNewBatch->hasFocus());
    EXPECT_EQ(Scalar(QStringLiteral("select Batch from billing..tbCashORMaster where RefNum = 'OR900004A'")), batchOnFile);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashUpdateORLogs")), QStringLiteral("0"));
}

// At the site that closes its collection at a time of its own, the List of Payments follows a
// receipt moved to another collection date, as the daily reports do: OR900006A (480.00, issued
// today at 08:45) moved to tomorrow leaves today's list and is on tomorrow's, at its time of issue.
TEST_F(ReceiptUpdateTest, TheSitesListOfPaymentsFollowsAReceiptMovedToAnotherDay) {
    using namespace reportcommands;
    // The site is set in these inputs alone. The session keeps its own site code, so the window
    // works as in the other tests and only the list is that of WENTAF.
    ReportInputs in;
    in.site.SiteCode = QStringLiteral("WENTAF");
    in.HospitalName = session::Current().HospitalName;
    in.HospitalAddress = session::Current().HospitalAddress;
    in.ReportFolder = QStringLiteral(DROVANEL_SOURCE_DIR "/reports/Reports_WENTAF");
    in.Connection = session::Current().Db;
    // Builds the menu command's request for one day up to 23:59, opens the report with it and
    // returns the text of the exported PDF. Each call exports to the same file name, so a result
    // has to be kept as text and not as a file.
    const auto payments = [&](const QDate& day) {
        ReportDate d;
        d.SelectedDate = day.toString(QStringLiteral("MM/dd/yyyy"));
        d.SelectedCollector = QStringLiteral("1001");
        d.EndDate = d.SelectedDate;
        d.EndTime = QStringLiteral("23:59");
        const std::optional<ReportRequest> q = ReportDateCommand(QStringLiteral("mnuListOfPayments"), d, in);
        OpenReport(q->Database, ReportPath(in, q->File), q->Values);
        const QString pdf = dir_.filePath(QStringLiteral("payments.pdf"));
        session::Current().CurrentReport->ExportTo(pdf, report::ExportOptions::FormatPdf);
        return PdfText(pdf);
    };
    // The receipt must be on today's list and absent from tomorrow's before the move, so that the
    // opposite afterwards is the effect of the save.
    ASSERT_FALSE(LineWith(payments(DemoDay()), {QStringLiteral("OR900006A"), QStringLiteral("480.00")}).isEmpty());
    EXPECT_TRUE(LineWith(payments(tomorrow_), {QStringLiteral("OR900006A")}).isEmpty());

    Leave(window->txtRefNum, QStringLiteral("OR900006A"));
    // The new principal OR brings tomorrow's date with it, so no date is typed. The batch is left
    // as the look-up showed it.
    Leave(window->txtNewPrincipalOR, QStringLiteral("PO0000002"));
    window->txtRemarks->setText(QStringLiteral("LATE"));
    boxes.clear();
    QTest::mouseClick(window->cmdSave, Qt::LeftButton);
    ASSERT_EQ(boxes.prompts(), QStringList{QStringLiteral("Receipt information has already been updated.")});

    EXPECT_TRUE(LineWith(payments(DemoDay()), {QStringLiteral("OR900006A")}).isEmpty());
    const QString tomorrows = payments(tomorrow_);
    EXPECT_FALSE(LineWith(tomorrows, {QStringLiteral("OR900006A"), QStringLiteral("480.00")}).isEmpty()) << tomorrows.toStdString();
}

// Calls the save directly because the window would already refuse PO0000900 in its box. This shows
// that the save checks the cashier for itself and undoes its first write when the second fails.
TEST_F(ReceiptUpdateTest, TheUpdateAndItsLogAreOneTransaction) {
    corrections::ReceiptInfoUpdate::Update u;
    u.refNum = QStringLiteral("OR000001A");
    u.origDate = DemoDayText();
    u.newDate = tomorrow_.toString(QStringLiteral("MM/dd/yyyy"));
    u.principalOR = QStringLiteral("PO0000900");  // another cashier's
    u.batch = QStringLiteral("1");
    u.reason = QStringLiteral("x");
    u.employeeCode = QStringLiteral("1001");
    db::Connection own = demo_.Open();
    // PO0000900 belongs to cashier 2001 while the update names 1001, so nothing is committed and
    // the reason comes back in the error's description.
    const auto refused = corrections::ReceiptInfoUpdate::Save(u, own);
    EXPECT_FALSE(refused.committed);
    EXPECT_TRUE(refused.error.Description.contains(QStringLiteral("not one of cashier 1001"))) << refused.error.Description.toStdString();

    u.principalOR = QStringLiteral("PO0000002");
    // Makes every insert into the log table fail. As the save writes the receipt before the log,
    // the failure comes when the receipt's update has already been carried out inside the
    // transaction.
    RawSql(QStringLiteral("billing"), QStringLiteral("create trigger failLog before insert on tbCashUpdateORLogs "
                                                     "begin select raise(abort, 'disk full'); end;"));
    EXPECT_FALSE(corrections::ReceiptInfoUpdate::Save(u, own).committed);
    // The old principal OR is still there, so the receipt's update was rolled back together with
    // the failed log row.
    EXPECT_EQ(Column(QStringLiteral("select PrincipalOR from billing..tbCashORMaster where RefNum = 'OR000001A'")),
              QStringLiteral("PO0000001"));
}

}  // namespace
