// The cancellation and adjustment of a whole receipt, posted from its written rows: the demo
// cashier's OR of an assessment cancelled with a reason and a supervisor, read back as an
// auditor would and in the day's reports; an adjusted receipt kept under a number of its own
// while its number is issued again; two postings of one receipt; a failure leaving nothing.

#include "CorrectionsFixture.h"

#include "entry/common/screen/EntryLookups.h"
#include "platform/db/StatementLog.h"
#include "platform/db/Transaction.h"

using corrections::CorrectionOutcome;
using corrections::ReceiptCancellation;

namespace {

// One saved receipt with a single line is read back by cell. Row and column both count from 1, so
// Cell(1, 1) is the first cell of rows[0].
TEST_F(CorrectionsTest, TheLinesOfAReceiptComeInOneShapeForBothReaders) {
    SaveAssessmentOR();
    const corrections::ReceiptLines lines =
        ReceiptCancellation::LoadLines(session::Current().Db, QStringLiteral("OR000001A"), QStringLiteral("O"));
    // The cells below need one row and their columns to exist, so the counts are asserted first.
    ASSERT_EQ(lines.rows.size(), 1u);
    ASSERT_EQ(lines.headings.size(), 25);
    EXPECT_EQ(lines.Cell(1, 1), QStringLiteral("1"));
    EXPECT_EQ(lines.Cell(1, 2), QStringLiteral("LB"));
    EXPECT_EQ(lines.Cell(1, 3), QStringLiteral("1001"));
    // Compared as a number, so the way the amount is written out as text does not matter.
    EXPECT_DOUBLE_EQ(rt::Val(lines.Cell(1, 4)), 1250.5);
    EXPECT_EQ(lines.Cell(1, 5), QStringLiteral("AS0000001"));
    EXPECT_TRUE(rt::IsDate(lines.Cell(1, 12))) << lines.Cell(1, 12).toStdString();
    // Column 21 must be the line's own key: the cancellation passes that key on when it takes the
    // line back, and a shifted column would name another line.
    EXPECT_EQ(lines.Cell(1, 21), Scalar(QStringLiteral("select LineID from billing..tbCashChargeSlips where RefNum = 'OR000001A'")));
    // An unknown receipt has no lines; the lines of a cancelled one are gone from the list.
    EXPECT_TRUE(ReceiptCancellation::LoadLines(session::Current().Db, QStringLiteral("OR777777A"), QStringLiteral("O")).Empty());
    EXPECT_TRUE(ReceiptCancellation::LoadLines(session::Current().Db, QStringLiteral("OR900002A"), QStringLiteral("O")).Empty());
}

// The receipt is saved, shown to be in the day's report, given a stock card and then cancelled.
// What follows compares the statements sent, the rows left and both reports with the state before.
// The order of the early steps matters, since each later absence or difference is measured against
// them.
TEST_F(CorrectionsTest, ACancelledReceiptIsReversedFromItsRowsAndLeavesTheDaysCollection) {
    SaveAssessmentOR();
    // Read after the save, so it includes the receipt's 1,250.50, the amount that must be missing
    // at the end.
    const double cashBefore = TodaysSum("CashAmount");
    const QString before = CashierReport();
    // The receipt has to be in the report first; otherwise its absence after the cancellation
    // would prove nothing.
    ASSERT_FALSE(LineWith(before, {QStringLiteral("OR000001A"), QStringLiteral("1,250.50")}).isEmpty()) << before.toStdString();
    std::vector<double> totals = Amounts(LineWith(before, {QStringLiteral("Totals")}));
    // Taking the front of an empty list is undefined, so a report without its totals line must
    // stop the test here.
    ASSERT_FALSE(totals.empty()) << before.toStdString();
    EXPECT_DOUBLE_EQ(totals.front(), cashBefore);
    // The pharmacy item the receipt carded (the exams were not carded).
    session::Current().Db.Execute(QStringLiteral(
        "insert into inventory..tbInvStockCard (Source, LocationCode, ItemID, TransDate, RevenueID, RefNum, Quantity, "
        "UnitCost, Amount, UserID) values ('billing..spCash_SaveToStockCard', 'PH', 'CEFU500', getdate(), 'PH', "
        "'OR000001A', 14, 42, 588, '1001')"));

    db::Connection own = demo_.Open();
    const auto posting = PostingOf(QStringLiteral("OR000001A"));
    // The log begins after the posting's input is built, so the first text in it is the first one
    // of the posting itself.
    db::StatementLog log;
    const CorrectionOutcome outcome = ReceiptCancellation::Post(posting, own);
    ASSERT_TRUE(outcome.committed) << outcome.error.Description.toStdString();
    EXPECT_EQ(own.TransactionLevel(), 0);

    // The statements, in their order, each value quoted: the receipt's own lines read first.
    const QString lineID = Scalar(QStringLiteral("select LineID from billing..tbCashChargeSlips where RefNum = 'OR000001A'"));
    const QStringList& sent = log.Texts();
    // Guards the fixed positions read below; a shorter list would be read past its end.
    ASSERT_GE(sent.size(), 7);
    // The lines have to be read before the header is closed, because a cancelled receipt gives
    // back no lines, as is checked further down.
    EXPECT_EQ(sent[0], QStringLiteral("billing..spCash_ORDetail 'OR000001A', 'O'"));
    // The reason is written as typed, with its blanks at both ends. The cashier, 1001, and the
    // supervisor, 2001, go into separate columns.
    EXPECT_EQ(sent[1], QStringLiteral(" insert into BILLING..tbCashCancelledOR (Refnum,EmployeeID,CancelDate,Reason,SupervisorID)"
                                      " Values ('OR000001A','1001',GETDATE(),' Wrong payor ','2001')"));
    EXPECT_EQ(sent[2], QStringLiteral("billing..spCash_CancelAssessReceipt 'OR000001A'"));
    // The header is closed under the cashier's number, not the supervisor's.
    EXPECT_EQ(sent[3], QStringLiteral("billing..spCash_CancelORHeader 'OR000001A', '1001'"));
    EXPECT_EQ(sent[4], QStringLiteral("billing..spCash_CancelORStockItems 'OR000001A'"));
    const QString today = DemoDayText();
    // The reversal of the line is looked up by name and not by position. If it was never sent this
    // is an empty text, and the checks below fail without reading out of range.
    const QString detail = sent.filter(QStringLiteral("spCash_CancelORDetail_Slip")).value(0);
    // The amount is the line's own with its sign turned, 1250.5 to -1250.5, and the assessment's
    // number goes with it.
    EXPECT_TRUE(detail.startsWith(QStringLiteral("billing..spCash_CancelORDetail_Slip 'LB', 'OR000001A', 'AS0000001', '', "
                                                 "'-1250.5', '1001', '000102B', 'LABORATORY', '', '', '',")))
        << detail.toStdString();
    // The line's key ties the reversal to the row it takes back. The closing 'False' is the debit
    // card setting, which another test below turns to 'True'.
    EXPECT_TRUE(detail.endsWith(QStringLiteral("', ") + lineID + QStringLiteral(", 'PO0000001','','','False'")))
        << detail.toStdString();
    // Only the start of the value is compared, with no closing quote, so a time after the date is
    // accepted.
    EXPECT_TRUE(detail.contains(QStringLiteral("'") + today)) << detail.toStdString();

    // The cancellation row with its reason and supervisor; the receipt closed; the line taken
    // back in full in the reversal record; the stock cards netting to nothing per item.
    EXPECT_EQ(Column(QStringLiteral("select Refnum + '|' + EmployeeID + '|' + Reason + '|' + SupervisorID + '|' + "
                                    "Action from billing..tbCashCancelledOR where Refnum = 'OR000001A'")),
              QStringLiteral("OR000001A|1001| Wrong payor |2001|C"));
    EXPECT_EQ(Scalar(QStringLiteral("select Status from billing..tbCashORMaster where RefNum = 'OR000001A'")), QStringLiteral("C"));
    // The reversal holds the full line amount, so 1250.5 - 1250.5 leaves nothing of it.
    EXPECT_EQ(Column(QStringLiteral("select Amount from billing..tbCashReversal where RefNum = 'OR000001A'")),
              QStringLiteral("-1250.5"));
    // The reversal names its kind of document, the receipt as its number, and the supervisor who
    // approved it.
    EXPECT_EQ(Column(QStringLiteral("select DocType + '|' + DocNumber + '|' + SupervisorID "
                                    "from billing..tbCashReversal where RefNum = 'OR000001A'")),
              QStringLiteral("CANCELLED|OR000001A|2001"));
    EXPECT_EQ(Scalar(QStringLiteral("select Status from billing..tbCashChargeSlips where RefNum = 'OR000001A'")), QStringLiteral("C"));
    // With the receipt closed its lines are no longer listed, so a window that loads it again
    // finds nothing to cancel.
    EXPECT_TRUE(ReceiptCancellation::LoadLines(session::Current().Db, QStringLiteral("OR000001A"), QStringLiteral("O")).Empty());
    // The stock card taken back as written (the exams, whose revenue has a location today,
    // get none), once: a second run finds nothing left to take back.
    EXPECT_EQ(Column(QStringLiteral("select ItemID + '|' + Remarks from inventory..tbInvStockCard where RefNum = "
                                    "'OR000001A' and ReversalOf is not null")),
              QStringLiteral("CEFU500|CANCELLED"));
    // Run a second time on purpose. The count stays at 2, the card inserted above and its one
    // reversal; a run that did not notice the first would add a third.
    own.Execute(QStringLiteral("billing..spCash_CancelORStockItems 'OR000001A'"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from inventory..tbInvStockCard where RefNum = 'OR000001A'")),
              QStringLiteral("2"));
    // 14 given out and 14 taken back make 0, and the amounts likewise, 588 - 588.
    EXPECT_EQ(Scalar(QStringLiteral("select sum(Quantity) from inventory..tbInvStockCard where RefNum = 'OR000001A'")),
              QStringLiteral("0"));
    EXPECT_EQ(Scalar(QStringLiteral("select sum(Amount) from inventory..tbInvStockCard where RefNum = 'OR000001A'")),
              QStringLiteral("0"));
    // The assessment waits for payment again; one remark on the cashier's log-in row.
    EXPECT_EQ(Column(QStringLiteral("select isnull(RecordStatus, '') + '|' + isnull(ORNumber, '') from "
                                    "billing..tbCashAssessment where RefNum = 'AS0000001'")),
              QStringLiteral("|,|"));
    // Only the log-in row without a log-out time is read, which is the cashier's session still
    // open.
    EXPECT_EQ(Scalar(QStringLiteral("select Remarks from billing..tbBilling_UserLogin where EmployeeID = '1001' "
                                    "and LogOutDate is null")),
              QStringLiteral("CANCELLED RECEIPT NUMBER OR000001A"));

    // The day's cashier's report drops it; the list of cancelled receipts shows it.
    const QString after = CashierReport();
    EXPECT_TRUE(LineWith(after, {QStringLiteral("OR000001A")}).isEmpty()) << after.toStdString();
    totals = Amounts(LineWith(after, {QStringLiteral("Totals")}));
    ASSERT_FALSE(totals.empty()) << after.toStdString();
    EXPECT_DOUBLE_EQ(totals.front(), TodaysSum("CashAmount"));
    // The total falls by exactly the receipt's 1,250.50. Together with the line above, the report
    // agrees both with the rows and with the figure from before.
    EXPECT_DOUBLE_EQ(totals.front(), cashBefore - 1250.5);
    const QString cancelled = CancellationReport();
    EXPECT_FALSE(LineWith(cancelled, {QStringLiteral("OR000001A"), QStringLiteral("1,250.50")}).isEmpty())
        << cancelled.toStdString();
    const std::vector<double> total = Amounts(LineWith(cancelled, {QStringLiteral("TOTAL CANCELLED")}));
    ASSERT_FALSE(total.empty()) << cancelled.toStdString();
    // The expected sum covers whatever was cancelled on the day, not this receipt alone. The range
    // runs from midnight up to but not including the next midnight, so a time of day in the cancel
    // date does no harm.
    EXPECT_DOUBLE_EQ(total.back(),
                     Scalar(QStringLiteral("select sum(Amount) from billing..tbCashORMaster where Status = 'C' and "
                                           "CancelDate >= '%1' and CancelDate < dateadd(day, 1, '%1')").arg(today))
                         .toDouble());
}

// An adjustment closes the receipt as a cancellation does but also moves its rows to a new number.
// That is what frees the old one, and the test proves it by saving a second receipt under it and
// adjusting that one as well.
TEST_F(CorrectionsTest, AnAdjustedReceiptIsKeptUnderItsOwnNumberAndItsNumberIsIssuedAgain) {
    SaveAssessmentOR();
    db::Connection own = demo_.Open();
    const CorrectionOutcome outcome =
        ReceiptCancellation::Post(PostingOf(QStringLiteral("OR000001A"), ReceiptCancellation::Adjust), own);
    ASSERT_TRUE(outcome.committed) << outcome.error.Description.toStdString();
    // The new number is the old one with -A1 added, so the receipt it came from can still be read
    // in it.
    EXPECT_EQ(outcome.newNumber, QStringLiteral("OR000001A-A1"));

    // Everything the receipt wrote now names the new number.
    EXPECT_EQ(Scalar(QStringLiteral("select Status from billing..tbCashORMaster where RefNum = 'OR000001A-A1'")), QStringLiteral("C"));
    EXPECT_EQ(Rows(QStringLiteral("tbCashORMaster")), 0);
    EXPECT_EQ(Rows(QStringLiteral("tbCashChargeSlips")), 0);
    EXPECT_EQ(Rows(QStringLiteral("tbCashPaymentDiscount")), 0);
    // The charge line still exists under the new number: it was renamed and not deleted.
    EXPECT_EQ(Rows(QStringLiteral("tbCashChargeSlips"), QStringLiteral("OR000001A-A1")), 1);
    // Action A marks an adjustment, where a plain cancellation has C, and the original number is
    // kept beside the new one as the link between them.
    EXPECT_EQ(Column(QStringLiteral("select Action + '|' + OriginalRefnum from billing..tbCashCancelledOR "
                                    "where Refnum = 'OR000001A-A1'")),
              QStringLiteral("A|OR000001A"));
    EXPECT_EQ(Column(QStringLiteral("select DocType from billing..tbCashReversal where RefNum = 'OR000001A-A1'")),
              QStringLiteral("ADJUSTED"));
    // The remark names the number the cashier worked with, not the new one the rows now carry.
    EXPECT_EQ(Scalar(QStringLiteral("select Remarks from billing..tbBilling_UserLogin where EmployeeID = '1001'")),
              QStringLiteral("ADJUSTED RECEIPT NUMBER OR000001A"));

    // The OR window's used-number checks accept the number, and the corrected receipt is saved
    // under it (the assessment is payable again).
    db::Connection shared = session::Current().Db;
    // Both lookups must come back empty, since either one finding the number would stop it from
    // being issued again.
    EXPECT_FALSE(entry::shared::FindReceipt(shared, QStringLiteral("OR000001A")));
    EXPECT_FALSE(entry::shared::IsReceiptUsedByBilling(shared, QStringLiteral("OR000001A")));
    SaveAssessmentOR();
    // An empty status is an open receipt, so this is the newly saved one and not the closed one
    // that held the number before.
    EXPECT_EQ(Scalar(QStringLiteral("select isnull(Status, '') from billing..tbCashORMaster where RefNum = 'OR000001A'")),
              QString());
    const QString report = CashierReport();
    EXPECT_FALSE(LineWith(report, {QStringLiteral("OR000001A"), QStringLiteral("1,250.50")}).isEmpty());
    // The adjusted receipt is closed and stays out of the collection; counting it as well would
    // take the same payment twice.
    EXPECT_TRUE(LineWith(report, {QStringLiteral("OR000001A-A1")}).isEmpty());
    EXPECT_DOUBLE_EQ(Amounts(LineWith(report, {QStringLiteral("Totals")})).front(), TodaysSum("CashAmount"));

    // Adjusting it again moves it to the next free number.
    const CorrectionOutcome again =
        ReceiptCancellation::Post(PostingOf(QStringLiteral("OR000001A"), ReceiptCancellation::Adjust), own);
    ASSERT_TRUE(again.committed) << again.error.Description.toStdString();
    // -A1 is taken by the first adjustment, so the second gets -A2; using -A1 again would mix the
    // rows of two receipts.
    EXPECT_EQ(again.newNumber, QStringLiteral("OR000001A-A2"));
}

// The first half posts the same input twice in turn, the second half posts while another
// connection holds a transaction open. In both, the later desk must be refused as a whole.
TEST_F(CorrectionsTest, OneReceiptCannotBeCancelledTwiceFromTwoDesks) {
    SaveAssessmentOR();
    // Both desks loaded the receipt; the first posts, the second is refused inside its own
    // transaction and leaves nothing.
    const auto posting = PostingOf(QStringLiteral("OR000001A"));
    // Two separate connections stand for the two desks, so neither shares the other's transaction.
    db::Connection first = demo_.Open();
    db::Connection second = demo_.Open();
    ASSERT_TRUE(ReceiptCancellation::Post(posting, first).committed);
    // The input is the very one the first desk used and is stale by now, so the refusal has to
    // come from the state on file at the time of posting.
    const CorrectionOutcome refused = ReceiptCancellation::Post(posting, second);
    EXPECT_FALSE(refused.committed);
    EXPECT_TRUE(refused.error.Description.contains(QStringLiteral("already cancelled")))
        << refused.error.Description.toStdString();
    // A refusal must also end its own transaction, since the second desk goes on using this
    // connection below.
    EXPECT_EQ(second.TransactionLevel(), 0);
    // One reversal, one cancellation row and a single remark: the refused attempt added to none of
    // them. Two reversals would take the 1,250.50 out twice.
    EXPECT_EQ(Rows(QStringLiteral("tbCashReversal")), 1);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashCancelledOR where Refnum = 'OR000001A'")), QStringLiteral("1"));
    EXPECT_EQ(Scalar(QStringLiteral("select Remarks from billing..tbBilling_UserLogin where EmployeeID = '1001'")),
              QStringLiteral("CANCELLED RECEIPT NUMBER OR000001A"));

    // While one desk's correction is open, another's is refused, not mixed into it.
    SaveAssessmentOR(QStringLiteral("OR000002A"));
    // Held open on the first connection while the second one tries to post a different receipt, so
    // the refusal comes from the open transaction and not from the receipt.
    db::Transaction open(first);
    const CorrectionOutcome meanwhile = ReceiptCancellation::Post(PostingOf(QStringLiteral("OR000002A")), second);
    EXPECT_FALSE(meanwhile.committed);
    // Ended before the receipt is read again; its empty status shows that the refused posting left
    // it open.
    open.Rollback();
    EXPECT_EQ(Scalar(QStringLiteral("select isnull(Status, '') from billing..tbCashORMaster where RefNum = 'OR000002A'")), QString());
}

// The trigger breaks the write of the reversal record, and the checks after it go through what a
// completed cancellation changes: status, cancellation row, assessment and remark. Each must still
// be as the save left it.
TEST_F(CorrectionsTest, ACancellationFailingPartWayLeavesTheReceiptAsItWas) {
    SaveAssessmentOR();
    RawSql(QStringLiteral("billing"), QStringLiteral("create trigger failReversal before insert on tbCashReversal "
                                                     "begin select raise(abort, 'disk full'); end;"));
    db::Connection own = demo_.Open();
    const CorrectionOutcome outcome = ReceiptCancellation::Post(PostingOf(QStringLiteral("OR000001A")), own);
    EXPECT_FALSE(outcome.committed);
    EXPECT_TRUE(outcome.error.Description.contains(QStringLiteral("disk full"))) << outcome.error.Description.toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select isnull(Status, '') from billing..tbCashORMaster where RefNum = 'OR000001A'")), QString());
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashCancelledOR where Refnum = 'OR000001A'")), QStringLiteral("0"));
    // The assessment must still be marked as paid by this receipt. Distinct folds its rows into
    // one, so a single row released by mistake would show up as a second value.
    EXPECT_EQ(Column(QStringLiteral("select distinct RecordStatus + '|' + ORNumber from billing..tbCashAssessment "
                                    "where RefNum = 'AS0000001'")),
              QStringLiteral("P|OR000001A"));
    // The remark is empty too, so no trace claims a cancellation that did not happen.
    EXPECT_EQ(Scalar(QStringLiteral("select Remarks from billing..tbBilling_UserLogin where EmployeeID = '1001'")), QString());
}

// The two payments from the card, 1,000 and 250.50, are given back as one movement of 1,250.50.
// The earlier deposit of 2,000 belongs to another receipt and must not be touched.
TEST_F(CorrectionsTest, TheDebitCardGetsOneReversalPerCardInsideTheCorrection) {
    SaveAssessmentOR();
    session::Session& s = session::Current();
    // The receipt was paid from a debit card in two movements.
    s.Db.Execute(QStringLiteral("insert into billing..tbCashDebitDeposit (TransDate, RevenueID, CardNum, RefNum, Amount, UserID) "
                                "values (getdate(), 'DE', 'DC-9', 'OR000000Z', 2000, '1001'), "
                                "(getdate(), 'PY', 'DC-9', 'OR000001A', -1000, '1001'), "
                                "(getdate(), 'PY', 'DC-9', 'OR000001A', -250.5, '1001')"));
    auto posting = PostingOf(QStringLiteral("OR000001A"));
    // Must be set for the posting to pass 'True' with the line; the plain cancellation above sends
    // 'False' in the same place.
    posting.allowDebitCard = true;
    db::Connection own = demo_.Open();
    db::StatementLog log;
    ASSERT_TRUE(ReceiptCancellation::Post(posting, own).committed);
    // The whole list is compared with one text, so a second reversal for the same card would fail
    // as surely as a missing one.
    EXPECT_EQ(log.Texts().filter(QStringLiteral("Insert into Billing..tbCashDebitDeposit")),
              QStringList{QStringLiteral("Insert into Billing..tbCashDebitDeposit ( TransDate,RevenueID,CardNum,RefNum,Amount,"
                                         "UserID ) values(getdate(), 'PY','DC-9','OR000001A','1250.5','1001')")});
    EXPECT_TRUE(log.Texts().filter(QStringLiteral("spCash_CancelORDetail_Slip")).value(0).endsWith(QStringLiteral("'True'")));
    // 2000 - 1000 - 250.5 + 1250.5 = 2000: the card is back at what it held before the receipt was
    // paid.
    EXPECT_EQ(Scalar(QStringLiteral("select sum(Amount) from billing..tbCashDebitDeposit where CardNum = 'DC-9'")),
              QStringLiteral("2000"));
}

// A receipt can leave marks outside its own lines: on a temporary receipt, on loyalty points and
// on a card payment. Each is set up first and then read again after the cancellation.
TEST_F(CorrectionsTest, WhatTheSaveWroteBesideTheLinesIsUndone) {
    // A temporary receipt applied to the OR, loyalty points earned and a card payment.
    db::Connection save = demo_.Open();
    entry::ReceiptSaveInput in = AssessmentReceipt();
    in.collectionDate = DemoDay();
    in.temporaryReceipts = {QStringLiteral("PR0000101")};
    in.cashAmount = rt::ReadBox(QStringLiteral("750.50"));  // 1,250.50 less the PR's 500.00
    TemporaryReceiptsOfNow();
    ASSERT_EQ(entry::SaveOfficialReceipt(in, save, session::Current().Db, {}).status, entry::ReceiptSaveResult::Saved);
    // The points and the card payment are put on file directly under the receipt's number, 12.5
    // points and a payment of 100.
    session::Current().Db.Execute(QStringLiteral(
        "insert into billing..CardTransaction (CardNumber, RefNum, TransDate, Points, UserID, Kind, Hospnum, IDNum) "
        "values ('LC-1', 'OR000001A', getdate(), 12.5, '1001', 'E', '000102', '000102B')"));
    session::Current().Db.Execute(QStringLiteral(
        "insert into billing..tbCashCardMaster (RefNum, Card, Amount, UserID) values ('OR000001A', 'VISA', 100, '1001')"));
    // The temporary receipt must be marked as used at this point, otherwise finding it open again
    // later would say nothing about the cancellation.
    ASSERT_EQ(Scalar(QStringLiteral("select Status from billing..tbCashORMaster where RefNum = 'PR0000101'")), QStringLiteral("P"));

    db::Connection own = demo_.Open();
    ASSERT_TRUE(ReceiptCancellation::Post(PostingOf(QStringLiteral("OR000001A")), own).committed);
    EXPECT_EQ(Scalar(QStringLiteral("select isnull(Status, '') from billing..tbCashORMaster where RefNum = 'PR0000101'")), QString());
    // The link between the temporary receipt and the OR is gone as well, so the temporary receipt
    // is no longer tied to a cancelled one.
    EXPECT_EQ(Rows(QStringLiteral("tbCashCancelledPR")), 0);
    // The points net to nothing, 12.5 - 12.5 = 0.
    EXPECT_EQ(Scalar(QStringLiteral("select sum(Points) from billing..CardTransaction where CardNumber = 'LC-1'")),
              QStringLiteral("0"));
    // The card payment's row stays on file, marked C in the same way as the receipt.
    EXPECT_EQ(Scalar(QStringLiteral("select Status from billing..tbCashCardMaster where RefNum = 'OR000001A'")), QStringLiteral("C"));
}

// Each case leaves one trace of items given back, and that trace alone must block the
// cancellation. Cancelling anyway would return the same amount a second time.
TEST_F(CorrectionsTest, AReceiptWhoseItemsWereGivenBackCannotBeCancelled) {
    SaveAssessmentOR();
    db::Connection db = session::Current().Db;
    // The last case needs the key of the real line, since its reversal row refers to a line and
    // not only to the receipt.
    const QString lineID = Scalar(QStringLiteral("select LineID from billing..tbCashChargeSlips where RefNum = 'OR000001A'"));
    struct Case {
        const char* what;
        QString setUp;
    };
    // An advise blocks the receipt both while it waits (R) and once it is processed (P); a memo
    // and a reversed line do so without any advise on file.
    const Case cases[] = {
        {"waiting advise", QStringLiteral("insert into billing..tbCashCreditAdvise (AdviseNo, ORNumber, RecordStatus) "
                                          "values ('CA1', 'OR000001A', 'R')")},
        {"processed advise", QStringLiteral("insert into billing..tbCashCreditAdvise (AdviseNo, ORNumber, RecordStatus) "
                                            "values ('CA2', 'OR000001A', 'P')")},
        {"credit memo", QStringLiteral("insert into billing..tbCashCreditMemo (CMNumber, RefNum, Amount) "
                                       "values ('CM0001', 'OR000001A', 100)")},
        {"line taken back", QStringLiteral("insert into billing..tbCashReversal (LineID, RefNum, Amount, DocType, DocNumber) "
                                           "values (%1, 'OR000001A', -100, 'CREDIT MEMO', 'CM0002')").arg(lineID)},
    };
    // Checked before any trace exists, so the true answers below are known to come from the rows
    // each case adds.
    EXPECT_FALSE(ReceiptCancellation::IsCreditMemoReceipt(db, QStringLiteral("OR000001A")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db.Execute(c.setUp);
        EXPECT_TRUE(ReceiptCancellation::IsCreditMemoReceipt(db, QStringLiteral("OR000001A")));
        // The posting refuses it too, whatever the window let through.
        db::Connection own = demo_.Open();
        // Posted directly, without asking the check first, to show that the posting makes the same
        // test itself.
        const CorrectionOutcome outcome = ReceiptCancellation::Post(PostingOf(QStringLiteral("OR000001A")), own);
        EXPECT_FALSE(outcome.committed);
        EXPECT_TRUE(outcome.error.Description.contains(QStringLiteral("had already been Credit Memo")))
            << outcome.error.Description.toStdString();
        // All three tables are emptied of this receipt after each case; a row left behind would
        // make the next case pass without its own trace.
        db.Execute(QStringLiteral("delete from billing..tbCashCreditAdvise where ORNumber = 'OR000001A'"));
        db.Execute(QStringLiteral("delete from billing..tbCashCreditMemo where RefNum = 'OR000001A'"));
        db.Execute(QStringLiteral("delete from billing..tbCashReversal where RefNum = 'OR000001A'"));
    }
}

}  // namespace

namespace {

// A receipt whose line was adjusted or refunded (its reversal row not a credit memo's) is
// refused under its own reason, by the window's check and by the posting (both said it "had
// already been Credit Memo"); a credit memo's line keeps the credit memo's reason.
TEST_F(CorrectionsTest, AnAdjustedReceiptIsRefusedAsAdjustedNotAsACreditMemo) {
    SaveAssessmentOR();
    db::Connection db = session::Current().Db;
    const QString lineID = Scalar(QStringLiteral("select LineID from billing..tbCashChargeSlips where RefNum = 'OR000001A'"));
    // Each entry gives the reversal's document type, the two answers expected of the checks and
    // the end of the refusal. For these types exactly one check is true, which decides the message
    // the cashier gets.
    const std::tuple<const char*, bool, bool, const char*> cases[] = {
        {"ITEM ADJUSTMENT", false, true, "Items of OR000001A were already adjusted or refunded."},
        {"REFUNDED", false, true, "Items of OR000001A were already adjusted or refunded."},
        {"CREDIT MEMO", true, false, "had already been Credit Memo."},
        {"REFUND VOUCHER", true, false, "had already been Credit Memo."},
    };
    for (const auto& [docType, creditMemo, adjusted, reason] : cases) {
        SCOPED_TRACE(docType);
        // Only the document type changes between the cases; line, amount and document number stay
        // the same, so the type alone must tell the two reasons apart.
        db.Execute(QStringLiteral("insert into billing..tbCashReversal (LineID, RefNum, Amount, DocType, DocNumber) "
                                  "values (%1, 'OR000001A', -100, '%2', 'DOC1')")
                       .arg(lineID, QString::fromLatin1(docType)));
        // The two checks are asked about the same row. If both answered true, an adjustment could
        // again be reported as a credit memo.
        EXPECT_EQ(ReceiptCancellation::IsCreditMemoReceipt(db, QStringLiteral("OR000001A")), creditMemo);
        EXPECT_EQ(ReceiptCancellation::HasItemsTakenBack(db, QStringLiteral("OR000001A")), adjusted);
        db::Connection own = demo_.Open();
        const CorrectionOutcome outcome = ReceiptCancellation::Post(PostingOf(QStringLiteral("OR000001A")), own);
        EXPECT_FALSE(outcome.committed);
        // Only the end is compared, as the credit memo's message has more text in front of the
        // part listed here.
        EXPECT_TRUE(outcome.error.Description.endsWith(QString::fromLatin1(reason)))
            << outcome.error.Description.toStdString();
        // Removed before the next type is tried, since an adjustment's row left on file would turn
        // the second check true for a credit memo.
        db.Execute(QStringLiteral("delete from billing..tbCashReversal where RefNum = 'OR000001A'"));
    }
}

}  // namespace
