// The charge-slip posting on the demo database: the demo in-patient charge slip paid with a
// discount, its totals and paid mark read back; the slip totals; the folded print of a long
// receipt and a discount that takes the ordinary items to nothing.

#include "OrSaveFixture.h"

#include "entry/common/posting/ChargeSlipPosting.h"
#include "entry/common/posting/PostingEngine.h"
#include "entry/common/save/ReceiptSave.h"
#include "platform/db/StatementLog.h"

using entry::ItemLine;
using entry::PaymentLine;
using entry::ReceiptSaveResult;

namespace {

// Both posting tests start from the one slip built here. The first saves it as a whole receipt
// through SaveOfficialReceipt; the second changes its discount and items and posts the line alone.
class ChargeSlipSave : public OrSaveTest {
protected:
    // The respiratory therapy slip of the admission: 450.00 + 250.00 of charges and a 300.00
    // doctor's visit, 20.00 off.
    static entry::ReceiptSaveInput Slip(const entry::ReceiptSaveInput& base) {
        // A copy, so the caller's receipt keeps its own values; the payor, the lines, the items
        // and the totals are all replaced below.
        entry::ReceiptSaveInput in = base;
        in.idNum = QStringLiteral("24001");
        in.payor = QStringLiteral("DELA CRUZ, JUAN");
        PaymentLine l;
        l.SlipMark = QStringLiteral("*");
        l.FromCharge = QStringLiteral("Y");
        l.Reference = QStringLiteral("CS0000052");
        l.Code = QStringLiteral("RT");
        l.Description = QStringLiteral("RESPIRATORY THERAPY");
        // The gross of the three items, 450.00 + 250.00 + 300.00 = 1,000.00. Net is this less the
        // 20.00 of discount, 980.00; change an item's amount and these must follow.
        l.Amount = rt::Currency::FromCents(100000);
        l.Net = rt::Currency::FromCents(98000);
        l.DiscCode = QStringLiteral("SD");
        l.DiscAmount = rt::Currency::FromCents(2000);
        l.MSS = QStringLiteral("SD-SENIOR DISCOUNT");
        l.RefNo = QStringLiteral("4200");
        l.IDNum = QStringLiteral("24001");
        l.SourceID = QStringLiteral("RT");
        in.lines = {l};
        // Each item carries the same slip number as the payment line's Reference, which ties it to
        // that line. The group decides the posting: the ANC items are summed into the PY row, the
        // F item gets an FP row under its own item code.
        auto item = [](const char* code, const char* description, double quantity, qint64 cents, const char* group) {
            ItemLine it;
            it.SlipMark = QStringLiteral("*");
            it.DeptCode = QStringLiteral("RT");
            it.ItemCode = QString::fromLatin1(code);
            it.Description = QString::fromLatin1(description);
            it.Quantity = quantity;
            it.GrossAmount = rt::Currency::FromCents(cents);
            it.LGRP = QString::fromLatin1(group);
            it.SlipReference = QStringLiteral("CS0000052");
            it.IDNum = QStringLiteral("24001");
            return it;
        };
        in.items = {item("OXY", "OXYGEN PER HOUR", 3, 45000, "ANC"), item("NEB", "NEBULIZATION", 0, 25000, "ANC"),
                    item("DRVISIT", "PULMONOLOGIST'S VISIT", 1, 30000, "F")};
        // The patient pays the net of 980.00, not the gross of 1,000.00, and tenders it exactly in
        // cash.
        in.totalAmount = in.cashAmount = in.cashTendered = rt::ReadBox(QStringLiteral("980.00"));
        return in;
    }
};

TEST_F(ChargeSlipSave, AnInPatientChargeSlipIsPaidByItsTotalsAndMarkedPaid) {
    db::Connection save = demo_.Open();
    // Created before the save so that the statements the save runs are in it.
    db::StatementLog log;
    const ReceiptSaveResult r = entry::SaveOfficialReceipt(Slip(AssessmentReceipt()), save, session::Current().Db, {});
    ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString();
    const QStringList payments = log.Texts().filter(QStringLiteral("spCash_SavePayment_Discount"));
    ASSERT_EQ(payments.size(), 4) << log.Texts().join(QLatin1Char('\n')).toStdString();
    // The discount is posted first, as a pair of D rows: -20 against CASH here, then +20 against
    // the admission in the next statement.
    EXPECT_EQ(payments[0],
              "billing..spCash_SavePayment_Discount 'DELA CRUZ, JUAN', '', '', '-20', '1001', 'D', '', '', '', '4200', "
              "'12/12/2026', 'CASH', 'SD', '', 'I', 'OR000001A', 'RT', 'CS0000052',  0.00, '', 0.00, 'C', '', '24001', "
              "'N', 'N', '', '', '','','','False'");
    EXPECT_EQ(payments[1],
              "billing..spCash_SavePayment_Discount 'DELA CRUZ, JUAN', '', '', '20', '1001', 'D', '', '', '', '4200', "
              "'12/12/2026', '24001', 'SD', '', 'O', 'OR000001A', 'RT', 'CS0000052',  0.00, '', 0.00, 'C', '', '', "
              "'N', 'N', '', '', '','','','False'");
    // The ordinary items in one row, with the discount taken off: 450.00 + 250.00 - 20.00 =
    // 680.00.
    EXPECT_EQ(payments[2],
              "billing..spCash_SavePayment_Discount 'DELA CRUZ, JUAN', '', '', '680', '1001', 'C', '', '', '', '4200', "
              "'12/12/2026', '24001', 'PY', '', 'I', 'OR000001A', 'RT', 'CS0000052',  0.00, '', 0.00, 'C', '', '24001', "
              "'N', 'N', '', '', '','','','False'");
    // The doctor's fee keeps its full 300.00, since the discount comes off the ordinary items
    // alone.
    EXPECT_EQ(payments[3],
              "billing..spCash_SavePayment_Discount 'DELA CRUZ, JUAN', '', '', '300', '1001', 'P', '', '', '', '4200', "
              "'12/12/2026', '24001', 'FP', 'DRVISIT', 'I', 'OR000001A', 'RT', 'CS0000052',  0.00, '', 0.00, 'C', '', "
              "'24001', 'N', 'N', '', '', '','','','False'");
    // The slip is marked directly after its last payment row. A missing mark fails here too:
    // indexOf would give -1, while the right side is at least 1.
    EXPECT_EQ(log.Texts().indexOf("billing..spCash_MarkChargeSlip 'CS0000052','OR000001A'"),
              log.Texts().indexOf(payments[3]) + 1);

    // The mark reaches all three charges of the slip, the doctor's visit included, and each keeps
    // the number of the receipt that paid it.
    EXPECT_EQ(Column(QStringLiteral("select ItemID + '|' + RecordStatus + '|' + ORNumber from billing..tbBillChargeSlip "
                                    "where RefNum = 'CS0000052' order by ItemID")),
              "DRVISIT|P|OR000001A,NEB|P|OR000001A,OXY|P|OR000001A");
    // Without the two D rows, 680.00 + 300.00 remain, which is the 980.00 of cash taken.
    EXPECT_EQ(Scalar(QStringLiteral("select sum(Amount) from billing..tbCashPaymentDiscount where RefNum = 'OR000001A' "
                                    "and DrCr <> 'D'")),
              "980");
    EXPECT_EQ(Rows(QStringLiteral("tbCashCommunication")), 0);

    const std::vector<entry::PrintDetail>& printed = r.receipts.front().printLines;
    ASSERT_EQ(printed.size(), 4u);
    EXPECT_EQ(printed[0].itemCode, "OXY");
    EXPECT_EQ(printed[0].quantity, 3);
    EXPECT_EQ(printed[1].quantity, 1);  // a quantity of 0 prints as 1
    // The fee prints under a fixed code instead of its item code; the department and the item
    // code, RT and DRVISIT, are joined in the reference.
    EXPECT_EQ(printed[2].itemCode, "8-84-900");
    EXPECT_EQ(printed[2].reference, "RTDRVISIT");
    // The apostrophe of the item's description comes out as a backtick on the print.
    EXPECT_EQ(printed[2].description, "PULMONOLOGIST`S VISIT");
    EXPECT_EQ(printed[3].itemCode, "D");
    EXPECT_EQ(printed[3].description, "SENIOR DISCOUNT");

    // The slip is paid: a second receipt for it is refused by the database.
    entry::ReceiptSaveInput again = Slip(AssessmentReceipt());
    // A fresh number and counter, so that the paid slip is what stops this save and not a receipt
    // number already used.
    again.receiptNumber = QStringLiteral("OR000002A");
    again.counters.NextORNumber = 2;
    const ReceiptSaveResult second = entry::SaveOfficialReceipt(again, save, session::Current().Db, {});
    EXPECT_EQ(second.status, ReceiptSaveResult::Failed);
    EXPECT_TRUE(second.error.Description.contains(QStringLiteral("already paid by OR000001A")))
        << second.error.Description.toStdString();
}

TEST_F(ChargeSlipSave, ALongReceiptFoldsTheItemsAndADiscountOfAllOrdinaryItemsLeavesNoPYRow) {
    entry::ReceiptSaveInput in = Slip(AssessmentReceipt());
    // 700.00 is exactly the ordinary items' 450.00 + 250.00, so their total after discount is
    // zero.
    in.lines[0].DiscAmount = rt::Currency::FromCents(70000);
    // The copies bring the receipt to eleven item rows but belong to another slip. They count
    // towards the folding, not towards this slip's totals: their 3,600.00 would otherwise leave a
    // PY row.
    for (int i = 0; i < 8; ++i) {
        ItemLine other = in.items[0];
        other.SlipReference = QStringLiteral("OTHER");
        in.items.push_back(other);
    }
    db::Connection save = demo_.Open();
    entry::PostingContext ctx;
    ctx.receiptNumber = QStringLiteral("OR000009A");
    ctx.payor = in.payor;
    ctx.paymentCodeText = QStringLiteral("CASH TRANS");
    ctx.user = QStringLiteral("1001");
    ctx.collectionDate = QDate(2026, 12, 1);
    ctx.save = save;
    // The context holds pointers to these vectors, so the receipt input must outlive the posting.
    ctx.lines = &in.lines;
    ctx.items = &in.items;
    std::vector<entry::PrintDetail> printed;
    ctx.print = [&printed](const entry::PrintDetail& d) { printed.push_back(d); };
    db::StatementLog log;
    // Posts the line at index 0 directly, without the rest of the receipt save.
    entry::PostChargeSlipLine(ctx, 0);
    // Eleven item rows: the ordinary items fold under the slip; the fee keeps its own line.
    ASSERT_EQ(printed.size(), 4u);
    EXPECT_EQ(printed[0].itemCode, "");
    EXPECT_EQ(printed[0].description, "RESPIRATORY THERAPY");
    EXPECT_EQ(printed[2].itemCode, "8-84-900");
    // The two discount rows and the fee's total; no PY row.
    const QStringList payments = log.Texts().filter(QStringLiteral("spCash_SavePayment_Discount"));
    ASSERT_EQ(payments.size(), 3) << log.Texts().join(QLatin1Char('\n')).toStdString();
    // The fee's row follows the discount pair at once, in the place where the PY row stood in the
    // test above.
    EXPECT_TRUE(payments[2].contains(QStringLiteral("'FP', 'DRVISIT'")));
    // The slip is still marked, as the last statement, though its ordinary items came to nothing.
    EXPECT_TRUE(log.Texts().last().startsWith(QStringLiteral("billing..spCash_MarkChargeSlip")));
}

TEST(SlipTotals, TotalsAreKeptPerKindAndCodeInTheOrderFirstAdded) {
    // PY is seeded with zero, so it stays first even though an FP amount is added before any PY
    // amount.
    std::vector<entry::SlipTotal> totals = {{"PY", "", rt::Currency()}};
    entry::AddToSlipTotals(totals, "FP", "X", rt::Currency::FromCents(100));
    entry::AddToSlipTotals(totals, "PY", "", rt::Currency::FromCents(200));
    entry::AddToSlipTotals(totals, "FP", "Y", rt::Currency::FromCents(300));
    entry::AddToSlipTotals(totals, "FP", "X", rt::Currency::FromCents(400));
    // Codes are compared with their case: "x" opens a new entry and leaves "X" at 1.00 + 4.00 =
    // 5.00.
    entry::AddToSlipTotals(totals, "FP", "x", rt::Currency::FromCents(1));
    const std::vector<entry::SlipTotal> expected = {{"PY", "", rt::Currency::FromCents(200)},
                                                    {"FP", "X", rt::Currency::FromCents(500)},
                                                    {"FP", "Y", rt::Currency::FromCents(300)},
                                                    {"FP", "x", rt::Currency::FromCents(1)}};
    EXPECT_TRUE(totals == expected);
}

}  // namespace
