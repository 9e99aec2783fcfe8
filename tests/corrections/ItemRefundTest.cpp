// The refund of single items of a receipt, posted from the receipt's written rows: the demo's
// OR900007A (a discounted walk-in pharmacy item, carded, and a registered patient's blood
// count) refunded item by item, read back as an auditor would and through the day's revenue
// summary and cashier's report; a second refund of one item refused; the refund window driven
// as a cashier would.

#include "CorrectionsFixture.h"

#include "corrections/ItemRefund.h"
#include "corrections/frmReceiptAdjustment.h"

#include "common/frmReceiptDetails.h"
#include "platform/db/StatementLog.h"
#include "platform/runtime/Clock.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/MsgBox.h"
#include "support/Desktop.h"
#include "support/ModalDriver.h"
#include "support/XKeys.h"

#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <memory>

using corrections::CorrectionOutcome;
using corrections::ItemRefund;
using corrections::RefundItemLine;

namespace {

// The base of the tests here, for refunds posted straight through ItemRefund and, by derivation,
// for those made in the window. A test takes its lines from the receipt's look-up with LineOf,
// posts them with Refund, and then compares the stored rows with the sent statements or the
// printed reports. Expected amounts come from the demo receipt OR900007A: 160.00 net for item
// 90701 and 350.00 for item 90702, 510.00 together.
class ItemRefundTest : public CorrectionsTest {
protected:
    void SetUp() override {
        CorrectionsTest::SetUp();
        // Set after the base set-up so that this identity is the one the test runs under. Employee
        // 1001 may refund OR900007A; the receipt check in the window turns employee 2001 away from
        // the same receipt.
        session::Current().CurrentUser->SetIdentity(QStringLiteral("1001"), QStringLiteral("Demo User"), QStringLiteral("A"));
    }

    // Fills in what a refund needs besides its lines. The collection date is the demo day and not
    // the clock's day, which is what lets the after-midnight test move the clock and still post to
    // the receipt's own day. The employee is the one SetUp signs in.
    static ItemRefund::Posting PostingOf(const std::vector<RefundItemLine>& lines,
                                         const QString& number = QStringLiteral("OR900007A")) {
        ItemRefund::Posting p;
        p.number = number;
        p.payor = QStringLiteral("SANTOS, ANA L.");
        p.payMode = QStringLiteral("CASH");
        p.employeeCode = QStringLiteral("1001");
        p.collectionDate = DemoDay();
        p.lines = lines;
        return p;
    }
    // Posts on a fresh connection, so a transaction left open by the posting would show up here
    // and nowhere else. The level must be back at 0 after a commit and after a refusal alike. The
    // check is an EXPECT because a Google Test ASSERT cannot be used in a function that returns a
    // value.
    CorrectionOutcome Refund(const std::vector<RefundItemLine>& lines) {
        db::Connection own = demo_.Open();
        const CorrectionOutcome outcome = ItemRefund::Post(PostingOf(lines), own);
        EXPECT_EQ(own.TransactionLevel(), 0);
        own.Close();
        return outcome;
    }

    // The day's revenue summary of every cashier.
    QString RevenueSummary() {
        using V = db::Variant;
        const V today(DemoDayText());
        return Render(QStringLiteral("DailySummary_PerRevenue.rpt"),
                      {V(session::Current().HospitalName), V(session::Current().HospitalAddress), today, V(QString()),
                       V(QString()), V(QStringLiteral("1001")), V(QString()), today});
    }
    // Today's net per revenue, from the rows.
    static double TodaysNet(const QString& revenue) {
        // The receipt's status is tested, not the slip row's, so the negative row a refund adds
        // with status R counts and lowers the sum: 160.00 and -160.00 give 0 for the refunded
        // pharmacy item. The date range is half open, which takes in times up to midnight, and
        // isnull turns a day without rows into 0 instead of null.
        return Scalar(QStringLiteral("select isnull(sum(l.NetAmount), 0) from billing..tbCashChargeSlips l join "
                                     "billing..tbCashORMaster m on m.RefNum = l.RefNum where m.CutOffDate >= '%1' and "
                                     "m.CutOffDate < dateadd(day, 1, '%1') and isnull(m.Status, '') <> 'C' and "
                                     "l.TransCode = '%2'")
                          .arg(DemoDayText(), revenue))
            .toDouble();
    }
    // The column name is pasted into the statement as it stands, so pass a literal column of the
    // table. The amounts compared through this double are whole pesos such as 350, which a double
    // holds exactly.
    static double ReceiptColumn(const char* column, const QString& number = QStringLiteral("OR900007A")) {
        return Scalar(QStringLiteral("select %1 from billing..tbCashORMaster where RefNum = '%2'")
                          .arg(QLatin1String(column), number))
            .toDouble();
    }
};

TEST_F(ItemRefundTest, TheLookUpListsTheReceiptsPaidItemsWithTheGridsFifteenValues) {
    // The first parameter picks the form of the answer: '2' gives the number of refundable items
    // and '0' gives the items themselves, whose assessment numbers Column joins with commas.
    EXPECT_EQ(Scalar(QStringLiteral("billing..spCash_SearchReceiptDetails '2','OR900007A','0'")), QStringLiteral("2"));
    EXPECT_EQ(Column(QStringLiteral("billing..spCash_SearchReceiptDetails '0','OR900007A','0'")),
              QStringLiteral("90701,90702"));
    // The expected money values hang together: 200.00 less the 40.00 discount is the 160.00 net,
    // for 20.00 units. Later tests build their expected statements on these same figures, so a
    // change in the demo rows shows here first.
    const RefundItemLine walkIn = LineOf(QStringLiteral("OR900007A"), QStringLiteral("90701"));
    EXPECT_EQ(QStringList({walkIn.chargeSlip, walkIn.description, walkIn.amount, walkIn.discount, walkIn.net,
                           walkIn.assessID, walkIn.revenueID, walkIn.itemID, walkIn.discountType, walkIn.idNum,
                           walkIn.quantity, walkIn.sourceID, walkIn.referenceCode, walkIn.locationID}),
              QStringList({"AS0000907", "PARACETAMOL 500MG TABLET", "200.00", "40.00", "160.00", "90701", "PH", "PARA500",
                           "SD", "CASH", "20.00", "PH", "4100", "20"}));
    EXPECT_TRUE(walkIn.IsWalkIn());
    // LineOf answers an unknown item with an empty line, which is why the check below looks at the
    // charge slip for emptiness. A test that misspells an item number would therefore go on with a
    // blank line, not stop.
    EXPECT_FALSE(LineOf(QStringLiteral("OR900007A"), QStringLiteral("90702")).IsWalkIn());
    // Another receipt's item, a receipt without items, a cancelled receipt: nothing.
    EXPECT_TRUE(LineOf(QStringLiteral("OR900007A"), QStringLiteral("90801")).chargeSlip.isEmpty());
    EXPECT_EQ(Scalar(QStringLiteral("billing..spCash_SearchReceiptDetails '2','OR777777A','0'")), QStringLiteral("0"));
    EXPECT_EQ(Scalar(QStringLiteral("billing..spCash_SearchReceiptDetails '2','CC000002','0'")), QStringLiteral("0"));
}

// Takes the figures before the refund from the rows and from both reports, refunds one item, then
// checks the statements, the rows and the reports again. Comparing report and rows beforehand
// matters: a drop of 160.00 proves little if the two already disagreed at the start.
TEST_F(ItemRefundTest, AWalkInItemIsRefundedFromItsRowsAndTheDaysReportsDropByItsNet) {
    const double cashBefore = TodaysSum("CashAmount");
    const QString reportBefore = CashierReport();
    std::vector<double> totals = Amounts(LineWith(reportBefore, {QStringLiteral("Totals")}));
    // Stops the test when the report has no totals line, since front() on an empty vector is
    // undefined. The first amount of that line is the cash total.
    ASSERT_FALSE(totals.empty()) << reportBefore.toStdString();
    EXPECT_DOUBLE_EQ(totals.front(), cashBefore);
    // The receipt stands at 510.00 before the refund, which is 160.00 for the pharmacy item and
    // 350.00 for the blood count. The same line must read 350.00 afterwards.
    ASSERT_FALSE(LineWith(reportBefore, {QStringLiteral("OR900007A"), QStringLiteral("510.00")}).isEmpty());
    const double pharmacyBefore = TodaysNet(QStringLiteral("PH"));
    const QString summaryBefore = RevenueSummary();
    std::vector<double> pharmacy = Amounts(LineWith(summaryBefore, {QStringLiteral("PHARMACY")}));
    ASSERT_FALSE(pharmacy.empty()) << summaryBefore.toStdString();
    // The last amount on the revenue's line is its net, so it is compared with the net summed from
    // the slips, not with the gross.
    EXPECT_DOUBLE_EQ(pharmacy.back(), pharmacyBefore);

    // Read before the refund and kept, because the look-up no longer lists the item once it is
    // refunded. The second attempt further down posts this same, by then outdated, line.
    const RefundItemLine item = LineOf(QStringLiteral("OR900007A"), QStringLiteral("90701"));
    // The log holds what is sent after it is made. Making it after the look-up keeps that
    // statement out of the count of six below.
    db::StatementLog log;
    // The blank second line is like the empty row the window keeps under the picked items. It must
    // add no statement and must not cause a refusal.
    const CorrectionOutcome outcome = Refund({item, RefundItemLine{}});
    ASSERT_TRUE(outcome.committed) << outcome.error.Description.toStdString();

    // The statements, in their order: the negative cash transaction, the stock card, the
    // discount's own cash transaction, the item revoked, the slip netted, the receipt lowered.
    const QString today = DemoDayText();
    // Reads are left out by how their text begins, so what remains is what the refund writes. The
    // match is case sensitive: a new read spelled differently would be counted here and break the
    // size check.
    QStringList sent;
    for (const QString& t : log.Texts())
        if (!t.startsWith(QLatin1String("select")) && !t.startsWith(QLatin1String("Billing..spCash_GetStockCardRevenueID")))
            sent << t;
    ASSERT_EQ(sent.size(), 6) << sent.join(QLatin1Char('\n')).toStdString();
    // Gross, quantity and net all carry a minus sign: -200.00, -20.00 and -160.00. The gross is
    // sent undiscounted, and the discount follows in a transaction of its own.
    EXPECT_EQ(sent[0], QStringLiteral("BILLING..spCash_SaveToCashTrans2 'PH', 'OR900007A', '") + today +
                           QStringLiteral("', '-200.00', '-20.00', '1001', 'PARA500', 'PH', '', '90701', '4100', 'SD', "
                                          "'-160.00', '', '', '','False'"));
    EXPECT_TRUE(sent[1].startsWith(QStringLiteral("BILLING..spCash_SaveToStockCard 'PH'"))) << sent[1].toStdString();
    EXPECT_TRUE(sent[1].contains(QStringLiteral("'OR900007A','-20','0','-160'"))) << sent[1].toStdString();
    // The discount is given back with a plus sign and a net of 0.00. The gross amounts then add up
    // to -200.00 + 40.00 = -160.00, while the nets are already complete with the -160.00 of the
    // first transaction.
    EXPECT_EQ(sent[2], QStringLiteral("BILLING..spCash_SaveToCashTrans2 'SD', 'OR900007A', '") + today +
                           QStringLiteral("', '40.00', '0.00', '1001', '', 'PH', '', '90701', '4100', '', '0.00', '', '', "
                                          "'','False'"));
    // Each dated on the collection day, as the receipt's own deduction.
    EXPECT_EQ(sent[3], QStringLiteral("BILLING..spCash_RevokePaidItem '90701','OR900007A','") + today + QLatin1Char('\''));
    EXPECT_EQ(sent[4], QStringLiteral("BILLING..spCash_DeductChargeSlips 'OR900007A','AS0000907','200.00','40.00','160.00','") +
                           today + QLatin1Char('\''));
    // The receipt is lowered last, by the net of 160.00. A failure at this step therefore comes
    // after the other rows are written, which the rollback test makes use of.
    EXPECT_EQ(sent[5], QStringLiteral("BILLING..spCash_DeductORMaster 'OR900007A','160.00','") + today + QLatin1Char('\''));

    // The rows: the cash transactions net to nothing per item; the stock card takes back the
    // sale's; the item revoked and in the reversal record; the receipt lowered by 160.00.
    EXPECT_EQ(Scalar(QStringLiteral("select sum(NetAmount) from billing..tbCashTrans where RefNum = 'OR900007A'")),
              QStringLiteral("0"));
    EXPECT_EQ(Column(QStringLiteral("select DeptCode + '|' + cast(Amount as varchar) + '|' + cast(NetAmount as varchar) "
                                    "from billing..tbCashTrans where RefNum = 'OR900007A' order by CashTransID")),
              QStringLiteral("PH|200.0|160.0,PH|-200.0|-160.0,SD|40.0|0.0"));
    // The negative stock row must name the sale's row it reverses, so the expected text ends with
    // the StockCardID read from the positive row of the same receipt.
    EXPECT_EQ(Column(QStringLiteral("select cast(Quantity as varchar) + '|' + cast(Amount as varchar) + '|' + "
                                    "cast(ReversalOf as varchar) from inventory..tbInvStockCard where RefNum = 'OR900007A' "
                                    "and Quantity < 0")),
              QStringLiteral("-20.0|-160.0|") +
                  Scalar(QStringLiteral("select StockCardID from inventory..tbInvStockCard where RefNum = 'OR900007A' "
                                        "and Quantity > 0")));
    EXPECT_EQ(Scalar(QStringLiteral("select sum(Quantity) from inventory..tbInvStockCard where ItemID = 'PARA500' "
                                    "and RefNum = 'OR900007A'")),
              QStringLiteral("0"));
    // C marks the item as revoked. The test of a failed refund expects P on the same row, the
    // status it has while it is still paid.
    EXPECT_EQ(Scalar(QStringLiteral("select RecordStatus from billing..tbCashAssessment where AssessID = 90701")),
              QStringLiteral("C"));
    EXPECT_EQ(Column(QStringLiteral("select AssessID + '|' + DocType + '|' + cast(Amount as varchar) + '|' + "
                                    "cast(Quantity as varchar) from billing..tbCashReversal where RefNum = 'OR900007A'")),
              QStringLiteral("90701|REFUNDED|-160.0|-20.0"));
    EXPECT_DOUBLE_EQ(ReceiptColumn("Amount"), 350);
    EXPECT_DOUBLE_EQ(ReceiptColumn("CashAmount"), 350);
    // The refund does not rewrite the sale's slip row to a lower amount; it stands as a further
    // row with status R and negative gross, discount and net: -200, -40 and -160.
    EXPECT_EQ(Column(QStringLiteral("select cast(Amount as varchar) + '|' + cast(DiscountAmount as varchar) + '|' + "
                                    "cast(NetAmount as varchar) from billing..tbCashChargeSlips where RefNum = 'OR900007A' "
                                    "and Status = 'R'")),
              QStringLiteral("-200.0|-40.0|-160.0"));

    // The reports drop by exactly the refund and agree with the rows.
    const QString reportAfter = CashierReport();
    ASSERT_FALSE(LineWith(reportAfter, {QStringLiteral("OR900007A"), QStringLiteral("350.00")}).isEmpty())
        << reportAfter.toStdString();
    totals = Amounts(LineWith(reportAfter, {QStringLiteral("Totals")}));
    ASSERT_FALSE(totals.empty());
    // The cash total is checked twice: against the figure from before less 160, and against the
    // rows as they are now. The first catches a wrong amount, the second a report that has drifted
    // from the rows.
    EXPECT_DOUBLE_EQ(totals.front(), cashBefore - 160);
    EXPECT_DOUBLE_EQ(totals.front(), TodaysSum("CashAmount"));
    const QString summaryAfter = RevenueSummary();
    pharmacy = Amounts(LineWith(summaryAfter, {QStringLiteral("PHARMACY")}));
    ASSERT_FALSE(pharmacy.empty()) << summaryAfter.toStdString();
    EXPECT_DOUBLE_EQ(pharmacy.back(), pharmacyBefore - 160);
    EXPECT_DOUBLE_EQ(pharmacy.back(), TodaysNet(QStringLiteral("PH")));

    // The item is no longer offered, and a second refund of it is refused whole.
    EXPECT_EQ(Column(QStringLiteral("billing..spCash_SearchReceiptDetails '0','OR900007A','0'")), QStringLiteral("90702"));
    // Posts the line kept from before the refund, as a second window still showing the item might.
    // The refusal has to come from the stored state, since nothing in the line itself tells that
    // it is spent.
    const CorrectionOutcome again = Refund({item});
    EXPECT_FALSE(again.committed);
    EXPECT_TRUE(again.error.Description.contains(QStringLiteral("already refunded"))) << again.error.Description.toStdString();
    EXPECT_DOUBLE_EQ(ReceiptColumn("Amount"), 350);
    // Still three: the sale's one transaction and the two of the first refund. The refused attempt
    // has added none.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashTrans where RefNum = 'OR900007A'")),
              QStringLiteral("3"));
}

// A refund made while the clock already reads the next day (after midnight, the session's
// collection day still the receipt's) is of the collection day: OR900007A (510.00) reads
// 350.00 on its own day once the 160.00 item is refunded, and the next day's list of
// corrections names nothing of it.
TEST_F(ItemRefundTest, ARefundAfterMidnightBelongsToTheCollectionDayItIsMadeIn) {
    const QDate next = DemoDay().addDays(1);
    // The clock goes to the next day while the posting keeps the demo day as its collection date,
    // so a date taken from the clock anywhere in the refund would show up in the checks below.
    rt::PlayClockOn(next);
    const CorrectionOutcome outcome = Refund({LineOf(QStringLiteral("OR900007A"), QStringLiteral("90701"))});
    // Set back before the ASSERT, which leaves the test at once when it fails, and before the
    // reports are printed, so that they are made on the demo day again.
    rt::PlayClockOn(DemoDay());
    ASSERT_TRUE(outcome.committed) << outcome.error.Description.toStdString();
    // Style 101 writes the date as mm/dd/yyyy without the time, so it can be compared with
    // DemoDayText as plain text.
    EXPECT_EQ(Scalar(QStringLiteral("select convert(varchar(10), DeductedAt, 101) from billing..tbCashReceiptDeduction "
                                    "where RefNum = 'OR900007A'")),
              DemoDayText());
    const QString report = CashierReport();
    EXPECT_FALSE(LineWith(report, {QStringLiteral("OR900007A"), QStringLiteral("350.00")}).isEmpty()) << report.toStdString();
    using V = db::Variant;
    const V nextDay(next.toString(QStringLiteral("MM/dd/yyyy")));
    // The next day is given as both ends of the range, so the list covers that one day. A
    // deduction dated by the clock would appear in it.
    const QString nextList = Render(QStringLiteral("RefnumCancellationReport.rpt"), {V(QString()), V(QString()), nextDay, nextDay, V(QString())});
    EXPECT_TRUE(LineWith(nextList, {QStringLiteral("OR900007A")}).isEmpty()) << nextList.toStdString();
}

// The set-up statements must agree with each other: the blood count's 350.00 less 70.00 is 280.00,
// and with the untouched 160.00 item the receipt comes to 440.00. The sale is also carded, 1 unit
// at 280.00, to give the refund a stock row to reverse.
TEST_F(ItemRefundTest, ARegisteredItemIsPaidBackUnderTheAdjustmentNumberAndCardedAsTheSaleCardedIt) {
    // The blood count discounted and carded at its net, as a registered patient's sale cards it.
    for (const char* sql :
         {"update billing..tbCashCommunication set NetAmount = 280, DiscountType = 'SD' where AssessID = '90702'",
          "update billing..tbCashChargeSlips set DiscountAmount = 70, NetAmount = 280, DiscountCode = 'SD' "
          "where RefNum = 'OR900007A' and Reference = 'AS0000908'",
          "update billing..tbCashORMaster set Amount = 440, CashAmount = 440 where RefNum = 'OR900007A'",
          "update billing..tbCashAssessment set LocationID = '20' where AssessID = 90702",
          "insert into inventory..tbInvStockCard (Source, LocationCode, ItemID, TransDate, RevenueID, RefNum, Quantity, "
          "UnitCost, Amount, UserID, SlipNum) values ('billing..spCash_SaveToStockCard', 'LB', 'CBC', getdate(), 'LB', "
          "'OR900007A', 1, 280, 280, '1001', 'AS0000908')"})
        session::Current().Db.Execute(QString::fromLatin1(sql));
    const RefundItemLine cbc = LineOf(QStringLiteral("OR900007A"), QStringLiteral("90702"));
    // Confirms that the changed rows reach the look-up before anything is posted; otherwise the
    // statements below would be compared with figures of the wrong sale.
    ASSERT_EQ(cbc.net, QStringLiteral("280.00"));
    db::StatementLog log;
    const CorrectionOutcome outcome = Refund({cbc});
    ASSERT_TRUE(outcome.committed) << outcome.error.Description.toStdString();

    const QString today = DemoDayText();
    // The filter keeps statements that contain this name, in the order sent, and the four checks
    // below rely on that order.
    const QStringList payments = log.Texts().filter(QStringLiteral("spCash_SavePayment_Discount"));
    ASSERT_EQ(payments.size(), 4) << log.Texts().join(QLatin1Char('\n')).toStdString();
    // The item's row under the adjustment number, then rows A, B and C under the receipt's.
    EXPECT_EQ(payments[0], QStringLiteral("billing..spCash_SavePayment_Discount 'SANTOS, ANA L.', '', '', '-350', '1001', "
                                          "'D', '', '', '', '', '") +
                               today +
                               QStringLiteral("', 'CASH', 'LB', 'CBC', 'O', 'AS900007A', '', 'AS0000908',  -1.00, 'SD', "
                                              "-280.00, 'CASH', '', '000102B', 'N', 'N', '', '', '','','','False'"));
    // The three rows under the receipt's number are matched by fragments. The first takes back the
    // 280 actually paid; the other two carry the discount as 70 and -70, which cancel each other
    // and leave -280 for the three together.
    EXPECT_TRUE(payments[1].contains(QStringLiteral("'-280', '1001', 'C', '', '', '', '4020', '") + today +
                                     QStringLiteral("', 'CASH', 'CB', '', 'O', 'OR900007A'")))
        << payments[1].toStdString();
    EXPECT_TRUE(payments[2].contains(QStringLiteral("'70', '1001', 'D'"))) << payments[2].toStdString();
    EXPECT_TRUE(payments[2].contains(QStringLiteral("'CASH', 'SD', '', 'O', 'OR900007A'"))) << payments[2].toStdString();
    EXPECT_TRUE(payments[3].contains(QStringLiteral("'-70', '1001', 'D'"))) << payments[3].toStdString();
    EXPECT_TRUE(payments[3].contains(QStringLiteral("'CASH', 'IN', '', 'O', 'OR900007A'"))) << payments[3].toStdString();
    EXPECT_TRUE(payments[3].contains(QStringLiteral("'CASH', 'N', 'N'"))) << payments[3].toStdString();
    // The stock card mirrors the sale's (its net), not the gross; no cash transaction.
    EXPECT_EQ(Column(QStringLiteral("select RefNum + '|' + cast(Quantity as varchar) + '|' + cast(Amount as varchar) from "
                                    "inventory..tbInvStockCard where ItemID = 'CBC' and Quantity < 0")),
              QStringLiteral("AS900007A|-1.0|-280.0"));
    // Here the payment rows do the work that the cash transactions do for a walk-in item, so a
    // negative cash transaction would count the refund twice.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashTrans where RefNum = 'OR900007A' and Amount < 0")),
              QStringLiteral("0"));
    // 440.00 less the refunded net of 280.00 leaves the 160.00 of the other item. Had the gross of
    // 350.00 been taken, 90.00 would be left.
    EXPECT_DOUBLE_EQ(ReceiptColumn("Amount"), 160);
    EXPECT_DOUBLE_EQ(ReceiptColumn("CashAmount"), 160);
}

// The stock card of a refund takes back the units' part of what the sale carded, worked
// exactly and rounded once to the cent: 1 of 3 units carded at 100.00 is 33.33, and 1 of 2
// units carded at 3,000,000,000,000.01 is 1,500,000,000,000.005, so 1,500,000,000,000.01
// (through a double's quotient it came out 1,500,000,000,000.00).
struct CardedSale {
    // Text, because the values are pasted into the insert and compared with what the database
    // writes. No double stands between the sale's figures and the expected ones, so a rounding
    // error can only come from the refund itself.
    const char* quantity;
    const char* amount;
    const char* takenBack;
};
// Google Test finds this by argument-dependent lookup, so it has to stay in the namespace of
// CardedSale. It gives the failing sale in words in the test's output.
void PrintTo(const CardedSale& s, std::ostream* os) { *os << s.quantity << " units carded at " << s.amount; }
// WithParamInterface adds the parameter to a fixture that already descends from the Test class;
// deriving from TestWithParam as well would bring in that base a second time.
class ItemRefundStockCardTest : public ItemRefundTest, public ::testing::WithParamInterface<CardedSale> {};

TEST_P(ItemRefundStockCardTest, OneUnitRefundedTakesItsPartOfTheCardedAmount) {
    const CardedSale& sale = GetParam();
    // The sale is carded with a unit cost of 0 and with a quantity and amount that differ from the
    // item's 1 unit at 350.00. The amount taken back can then come from the card's own amount and
    // quantity alone, not from the cost or the price.
    for (const QString& sql :
         {QStringLiteral("update billing..tbCashAssessment set LocationID = '20' where AssessID = 90702"),
          QStringLiteral("insert into inventory..tbInvStockCard (Source, LocationCode, ItemID, TransDate, RevenueID, RefNum, "
                         "Quantity, UnitCost, Amount, UserID, SlipNum) values ('billing..spCash_SaveToStockCard', 'LB', "
                         "'CBC', getdate(), 'LB', 'OR900007A', %1, 0, %2, '1001', 'AS0000908')")
              .arg(QLatin1String(sale.quantity), QLatin1String(sale.amount))})
        session::Current().Db.Execute(sql);
    const RefundItemLine cbc = LineOf(QStringLiteral("OR900007A"), QStringLiteral("90702"));
    // The expected parts are for one unit, so the test stops if the look-up offers another
    // quantity.
    ASSERT_EQ(cbc.quantity, QStringLiteral("1.00"));
    const CorrectionOutcome outcome = Refund({cbc});
    ASSERT_TRUE(outcome.committed) << outcome.error.Description.toStdString();
    EXPECT_EQ(Column(QStringLiteral("select cast(Quantity as varchar) + '|' + cast(Amount as varchar) from "
                                    "inventory..tbInvStockCard where ItemID = 'CBC' and Quantity < 0")),
              QStringLiteral("-1.0|") + QLatin1String(sale.takenBack));
}

INSTANTIATE_TEST_SUITE_P(Sales, ItemRefundStockCardTest,
                         ::testing::Values(CardedSale{"3", "100", "-33.33"},
                                           CardedSale{"2", "3000000000000.01", "-1500000000000.01"}));

// The two items lie on different slips, which gives one slip deduction per slip, in the order of
// the lines, but a single deduction of the receipt for the sum: 160.00 + 350.00 = 510.00. The
// blood count has no discount here, so its gross and net are both 350.00.
TEST_F(ItemRefundTest, BothItemsOfTwoSlipsAreDeductedSlipBySlipAndTheReceiptComesDownToNothing) {
    const std::vector<RefundItemLine> both = {LineOf(QStringLiteral("OR900007A"), QStringLiteral("90701")),
                                              LineOf(QStringLiteral("OR900007A"), QStringLiteral("90702"))};
    EXPECT_EQ(ItemRefund::Total(both), rt::Currency::FromCents(51000));
    db::StatementLog log;
    const CorrectionOutcome outcome = Refund(both);
    ASSERT_TRUE(outcome.committed) << outcome.error.Description.toStdString();
    EXPECT_EQ(log.Texts().filter(QStringLiteral("spCash_DeductChargeSlips")),
              QStringList({"BILLING..spCash_DeductChargeSlips 'OR900007A','AS0000907','200.00','40.00','160.00','" +
                               DemoDayText() + "'",
                           "BILLING..spCash_DeductChargeSlips 'OR900007A','AS0000908','350.00','0.00','350.00','" +
                               DemoDayText() + "'"}));
    EXPECT_EQ(log.Texts().filter(QStringLiteral("spCash_DeductORMaster")),
              QStringList({"BILLING..spCash_DeductORMaster 'OR900007A','510.00','" + DemoDayText() + "'"}));
    EXPECT_DOUBLE_EQ(ReceiptColumn("Amount"), 0);
    EXPECT_DOUBLE_EQ(ReceiptColumn("CashAmount"), 0);
    // The sales' rows stay and are balanced by the refund's: 160 + 350 - 160 - 350 = 0.
    EXPECT_EQ(Scalar(QStringLiteral("select sum(NetAmount) from billing..tbCashChargeSlips where RefNum = 'OR900007A'")),
              QStringLiteral("0"));
    EXPECT_EQ(Scalar(QStringLiteral("billing..spCash_SearchReceiptDetails '2','OR900007A','0'")), QStringLiteral("0"));
}

TEST_F(ItemRefundTest, NothingStaysOfARefusedOrFailedRefund) {
    // An empty list: refused before anything is sent.
    {
        db::StatementLog log;
        // Two blank lines count as no item at all: the list is judged by what its lines hold, not
        // by its length.
        const CorrectionOutcome empty = Refund({RefundItemLine{}, RefundItemLine{}});
        EXPECT_FALSE(empty.committed);
        EXPECT_EQ(empty.error.Description, QStringLiteral("No item is listed for refund."));
        EXPECT_TRUE(log.Texts().isEmpty()) << log.Texts().join(QLatin1Char('\n')).toStdString();
    }
    // A receipt that cannot carry the refund (lowered meanwhile): the last step fails and every
    // row written before it is rolled back.
    session::Current().Db.Execute(QStringLiteral("update billing..tbCashORMaster set Amount = 100, CashAmount = 100 "
                                                 "where RefNum = 'OR900007A'"));
    // The receipt now stands at 100.00 and cannot give 160.00. The checks that follow look in turn
    // at the cash transactions, the reversal record, the stock card and the item, which the refund
    // writes before it reaches the receipt.
    const CorrectionOutcome failed = Refund({LineOf(QStringLiteral("OR900007A"), QStringLiteral("90701"))});
    EXPECT_FALSE(failed.committed);
    EXPECT_FALSE(failed.error.Description.isEmpty());
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashTrans where RefNum = 'OR900007A' and Amount < 0")),
              QStringLiteral("0"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashReversal where RefNum = 'OR900007A'")),
              QStringLiteral("0"));
    // The one row left is the sale's own; a second would be the refund's negative row surviving
    // the rollback.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from inventory..tbInvStockCard where RefNum = 'OR900007A'")),
              QStringLiteral("1"));
    EXPECT_EQ(Scalar(QStringLiteral("select RecordStatus from billing..tbCashAssessment where AssessID = 90701")),
              QStringLiteral("P"));
    EXPECT_EQ(session::Current().Db.TransactionLevel(), 0);
}

TEST_F(ItemRefundTest, TheProceduresRefuseWhatTheRowsDoNotBackEvenWhenCalledDirectly) {
    db::Connection own = demo_.Open();
    // Runs one statement and returns the error's description, or an empty string when it went
    // through. An empty result below therefore means that a statement was accepted which had to be
    // refused.
    auto refused = [&own](const QString& sql) {
        try {
            own.Execute(sql);
        } catch (const db::DbError& e) {
            return e.Info().Description;
        }
        return QString();
    };
    // A slip deduction without a refunded item behind it; a receipt deduction beyond its amount;
    // another receipt's item; a cancelled receipt.
    EXPECT_FALSE(refused(ItemRefund::DeductSlipCommand("OR900007A", "AS0000907", rt::CCur(200), rt::CCur(40), rt::CCur(160))).isEmpty());
    // 600 is more than the 510 the receipt stands at. The amount is read again at the end to show
    // that none of the refused statements has touched it.
    EXPECT_FALSE(refused(ItemRefund::DeductReceiptCommand("OR900007A", rt::CCur(600))).isEmpty());
    EXPECT_FALSE(refused(ItemRefund::RevokeCommand("90801", "OR900007A")).isEmpty());
    EXPECT_FALSE(refused(ItemRefund::DeductReceiptCommand("CC000002", rt::CCur(10))).isEmpty());
    EXPECT_DOUBLE_EQ(ReceiptColumn("Amount"), 510);
    own.Close();
}

// ---- The window ---------------------------------------------------------------------------

class ReceiptAdjustmentWindowTest : public ItemRefundTest {
protected:
    // The window is made after the base set-up, when the user is already signed in, and must be
    // active before the tests send keys or look at the focus. If it does not become active, the
    // failed ASSERT keeps the test body from running.
    void SetUp() override {
        ItemRefundTest::SetUp();
        window = std::make_unique<frmReceiptAdjustment>();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override {
        // The window goes before the base class takes down its own part, so it does not outlive
        // what the base has set up for it.
        window.reset();
        ItemRefundTest::TearDown();
    }
    // Types a number the way a cashier does; Return starts the receipt check. It clears the field
    // first, so it can be used again for another receipt in the same window. A failed ASSERT in
    // here ends this helper, not the calling test.
    void EnterNumber(const QString& typed) {
        ASSERT_TRUE(support::BackTo(*window));
        window->txtRefNum->setFocus();
        window->txtRefNum->clear();
        QTest::keyClicks(window->txtRefNum, typed);
        QTest::keyClick(window->txtRefNum, Qt::Key_Return);
    }
    // Picks the item with that code from the pick list (nothing: the list is cancelled).
    void Pick(const QString& assessID) {
        // The handler is set before F1 is pressed, because the key click does not return while the
        // modal list is open. When no row carries the code, as with "none", the handler selects
        // nothing.
        driver.On(QStringLiteral("frmReceiptDetails"), [assessID](QWidget* w) {
            auto* list = static_cast<frmReceiptDetails*>(w);
            for (int r = 0; r < list->ListedRows(); ++r) {
                if (list->CellText(r, 1) != assessID) continue;
                list->grdDispWindow->setCurrentIndex(list->grdDispWindow->model()->index(r, 1));
                list->cmdSelect->click();
                // Leaves right after the selection, since the click ends the pick and the list
                // should not be read further.
                return;
            }
        });
        ASSERT_TRUE(support::BackTo(*window));
        window->flexDetails->setFocus();
        window->ShowCellEditor();
        // F1 goes to the box over the current cell, so the picked item lands in the grid's current
        // row. Tests choose the row by where the previous pick left the selection.
        QTest::keyClick(window->txtEntry, Qt::Key_F1);
        ASSERT_TRUE(support::BackTo(*window));
    }

    ui::ScriptedBoxes boxes;
    ModalDriver driver;
    std::unique_ptr<frmReceiptAdjustment> window;
};

TEST_F(ReceiptAdjustmentWindowTest, TheReceiptCheckRefusesWhatTheCashierMayNotRefund) {
    struct Case {
        QString typed;
        QString user;
        QDate collectionDate;
        QString message;
        int style;
    };
    const QDate today = DemoDay();
    // Each case breaks one condition: a number that does not exist, a receipt of another cashier's
    // under the right day, and the cashier's own receipt while the session collects for the day
    // before.
    const std::vector<Case> cases = {
        {"OR777777A", "1001", today, "The receipt is not on file.", ui::vbExclamation},
        {"OR900007A", "2001", today, "You are only allowed to adjust your own receipts.", ui::vbInformation},
        {"OR900007A", "1001", today.addDays(-1), "The receipt is already reported.", ui::vbInformation},
    };
    for (const Case& c : cases) {
        // Emptied for each case so that the count of one box belongs to that case. The window
        // itself is kept, and the checks on the payor and the loaded receipt show that a refusal
        // leaves nothing behind for the next entry.
        boxes.clear();
        session::Current().CurrentUser->SetIdentity(c.user, QStringLiteral("Demo User"), QStringLiteral("A"));
        session::Current().CollectionDate = c.collectionDate;
        EnterNumber(c.typed);
        ASSERT_EQ(boxes.shown().size(), 1u) << c.typed.toStdString();
        EXPECT_EQ(boxes.shown()[0].prompt, c.message);
        EXPECT_EQ(boxes.shown()[0].style, c.style);
        // The cashier can type another number at once, without clicking back into the field.
        EXPECT_TRUE(window->txtRefNum->hasFocus());
        EXPECT_TRUE(window->txtPaymentFrom->text().isEmpty());
        EXPECT_TRUE(window->LoadedReceipt().isEmpty());
    }
}

TEST_F(ReceiptAdjustmentWindowTest, ANumericEntryIsCompletedBeforeItsPaymentModeIsLookedUp) {
    SaveAssessmentOR(QStringLiteral("OR0000001"));
    db::StatementLog log;
    EnterNumber(QStringLiteral("1"));
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(QLatin1Char('|')).toStdString();
    // The digits are filled up to seven and prefixed: 1 becomes OR0000001. The payment mode must
    // be asked for with this full number, since the receipt is stored under it.
    EXPECT_EQ(window->txtRefNum->text(), QStringLiteral("OR0000001"));
    // contains on a string list compares whole statements, so the missing space before the quote
    // is part of the expected text.
    EXPECT_TRUE(log.Texts().contains(QStringLiteral("billing..spCash_GetPayMode'OR0000001'")))
        << log.Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(log.Texts().contains(QStringLiteral("billing..spCash_GetPayMode'1'")));
    EXPECT_EQ(window->ReceiptPayMode(), QStringLiteral("CASH"));
    EXPECT_EQ(window->txtAmount->text(), QStringLiteral("1,250.50"));
}

TEST_F(ReceiptAdjustmentWindowTest, ItemsArePickedOneByOneTheDuplicateRefusedAndAnotherReceiptClearsThem) {
    EnterNumber(QStringLiteral("OR900007A"));
    ASSERT_TRUE(boxes.shown().empty()) << boxes.prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(window->txtPaymentFrom->text(), QStringLiteral("SANTOS, ANA L."));
    EXPECT_EQ(window->txtAmount->text(), QStringLiteral("510.00"));
    EXPECT_EQ(window->txtRefund->text(), QStringLiteral("0.00"));

    Pick(QStringLiteral("90701"));
    // One row for the picked item and a blank one below it for the next. The row counts in these
    // tests include that blank row.
    ASSERT_EQ(window->flexDetails->rowCount(), 2);
    EXPECT_EQ(window->flexDetails->item(0, frmReceiptAdjustment::colSlip)->text(), QStringLiteral("AS0000907"));
    EXPECT_EQ(window->flexDetails->item(0, frmReceiptAdjustment::colNet)->text(), QStringLiteral("160.00"));
    EXPECT_EQ(window->txtRefund->text(), QStringLiteral("160.00"));
    // The selection has moved to the blank row, which is where the next pick goes.
    EXPECT_EQ(window->flexDetails->currentRow(), 1);

    Pick(QStringLiteral("90701"));  // again, into the next row
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].prompt, QStringLiteral("This item is already entered for refund. Please select another."));
    // The refused duplicate leaves its row blank and adds no further one, so the next pick can use
    // the same row.
    EXPECT_EQ(window->flexDetails->rowCount(), 2);
    EXPECT_EQ(window->txtRefund->text(), QStringLiteral("160.00"));

    Pick(QStringLiteral("90702"));
    EXPECT_EQ(window->txtRefund->text(), QStringLiteral("510.00"));
    ASSERT_EQ(window->flexDetails->rowCount(), 3);
    // The removal works on the current row, so row 0 is selected first. The 160.00 item goes and
    // 510.00 falls to 350.00.
    window->flexDetails->setCurrentCell(0, frmReceiptAdjustment::colSlip);
    window->cmdRemove_Click();
    EXPECT_EQ(window->txtRefund->text(), QStringLiteral("350.00"));
    EXPECT_EQ(window->flexDetails->rowCount(), 2);

    // Another receipt: the items listed for this one go.
    EnterNumber(QStringLiteral("OR900008A"));
    EXPECT_EQ(window->txtPaymentFrom->text(), QStringLiteral("MENDOZA, CARLO B."));
    EXPECT_EQ(window->flexDetails->rowCount(), 1);
    EXPECT_EQ(window->txtRefund->text(), QStringLiteral("0.00"));
    // The posting has blank strings and no date as well, yet the answer is about the list. The one
    // blank row the grid still has is not taken for an item.
    EXPECT_EQ(corrections::ItemRefund::Refusal({QString(), QString(), QString(), QString(), QDate(), window->Lines()}),
              QStringLiteral("No item is listed for refund."));
}

TEST_F(ReceiptAdjustmentWindowTest, ACancelledPickMovesDownAndRemovingTheLastRowClearsItInstead) {
    EnterNumber(QStringLiteral("OR900007A"));
    // A cancelled pick leaves row 0 blank and still moves on, so the item picked next stands in
    // row 1 between two blank rows.
    Pick(QStringLiteral("none"));  // the pick list cancelled
    EXPECT_EQ(driver.Seen(), QStringList({QStringLiteral("frmReceiptDetails")}));
    ASSERT_EQ(window->flexDetails->rowCount(), 2);
    EXPECT_EQ(window->flexDetails->currentRow(), 1);
    Pick(QStringLiteral("90702"));
    ASSERT_EQ(window->flexDetails->rowCount(), 3);
    EXPECT_EQ(window->txtRefund->text(), QStringLiteral("350.00"));
    // Row 2 is the last one. It is cleared but stays, so the grid keeps a row to enter the next
    // item in; removing row 1 afterwards does shorten the grid.
    window->flexDetails->setCurrentCell(2, frmReceiptAdjustment::colSlip);
    window->cmdRemove_Click();  // the last row: cleared, kept
    EXPECT_EQ(window->flexDetails->rowCount(), 3);
    window->flexDetails->setCurrentCell(1, frmReceiptAdjustment::colSlip);
    window->cmdRemove_Click();
    EXPECT_EQ(window->flexDetails->rowCount(), 2);
    EXPECT_EQ(window->txtRefund->text(), QStringLiteral("0.00"));
    EXPECT_EQ(corrections::ItemRefund::Total(window->Lines()), rt::Currency());
}

// The cashier goes to another window while typing a slip in the list's cell, and comes back:
// the cell's box is still there with what was typed, and the keys go on in it (it was hidden as
// the window lost the keyboard, and the keys came back elsewhere).
TEST_F(ReceiptAdjustmentWindowTest, TheCellsBoxStaysWhileAnotherWindowHasTheKeyboard) {
    // The test needs a window manager that really hands the keyboard from one window to another,
    // so it is skipped elsewhere.
    if (!support::OnDesktop()) GTEST_SKIP() << "the window manager moves the keyboard between windows";
    EnterNumber(QStringLiteral("OR900007A"));
    ASSERT_TRUE(support::BackTo(*window));
    window->flexDetails->setFocus();
    window->ShowCellEditor();
    // Builds the condition a key sequence waits for: the focus is in the cell's box and the box
    // holds exactly this text. The pointer is kept, not a copy, which is fine for the string
    // literals passed here.
    const auto typed = [this](const char* text) {
        return [this, text] {
            return QApplication::focusWidget() == window->txtEntry && window->txtEntry->text() == QLatin1String(text);
        };
    };
    support::XKeys keys;
    keys.type("AS09").until("typed in the cell", typed("AS09"));
    ASSERT_EQ(keys.Play(), QString()) << "the focus is in " << support::XKeys::FocusName().toStdString();

    QWidget other;
    other.resize(200, 100);
    ASSERT_TRUE(support::ShowActive(other));
    ASSERT_TRUE(support::BackTo(*window));
    EXPECT_TRUE(window->txtEntry->isVisible());
    // Two more characters must give AS0907. That also shows the text is not selected when the
    // focus returns, as typing would then replace it and leave 07.
    keys.type("07").until("typed on in the cell", typed("AS0907"));
    EXPECT_EQ(keys.Play(), QString()) << "the focus is in " << support::XKeys::FocusName().toStdString();
}

TEST_F(ReceiptAdjustmentWindowTest, SaveRefusesAnEmptyListAndPostsTheListedItemAfterwardsSayingSoAfterTheCommit) {
    EnterNumber(QStringLiteral("OR900007A"));
    window->cmdSave->click();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].prompt, QStringLiteral("No item is listed for refund."));
    // A refusal keeps the window open for the cashier to add an item; the successful save further
    // down closes it.
    EXPECT_TRUE(window->isVisible());
    EXPECT_DOUBLE_EQ(ReceiptColumn("Amount"), 510);

    Pick(QStringLiteral("90701"));
    ASSERT_EQ(window->txtRefund->text(), QStringLiteral("160.00"));
    boxes.clear();
    // Runs while the message is being shown, so it sees the receipt as it stands at that moment. A
    // message sent before the deduction would find 510 here.
    boxes.onShow([](const ui::ShownBox&) {
        // The message comes after the commit: the receipt is already lowered.
        EXPECT_DOUBLE_EQ(ReceiptColumn("Amount"), 350);
    });
    db::StatementLog log;
    // A harmless statement on the shared connection, run to learn how the log identifies it. The
    // last entry is then this one, and its connection is what the transaction must not use.
    session::Current().Db.Execute(QStringLiteral("select 1"));
    const void* shared = log.Entries().back().connection;
    window->cmdSave->click();
    // One transaction, on a connection of the window's own, not the shared one.
    int begins = 0;
    // Other entries, such as the read made while the message is shown, do not matter here; the
    // start of a transaction is what is counted and checked for its connection.
    for (const auto& e : log.Entries()) {
        if (e.kind != db::StatementLog::Entry::Begin) continue;
        ++begins;
        EXPECT_NE(e.connection, shared);
    }
    EXPECT_EQ(begins, 1);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].prompt, QStringLiteral("Refund has been posted and receipt has been updated."));
    EXPECT_EQ(boxes.shown()[0].style, ui::vbInformation);
    EXPECT_FALSE(window->isVisible());
    EXPECT_DOUBLE_EQ(ReceiptColumn("CashAmount"), 350);
    // The shared connection has no transaction open after the save, so later work on it is not
    // caught up in the refund's.
    EXPECT_EQ(session::Current().Db.TransactionLevel(), 0);
}

}  // namespace
