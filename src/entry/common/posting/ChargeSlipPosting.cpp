// Posting a line that pays a billing charge slip: the slip's items are printed (each, or
// folded under the slip) and added up into the slip totals, one for the ordinary items and one
// per fee item code; the line's discount rows, one payment row per non-zero total, and the
// slip's paid mark. The charges themselves are already in billing: nothing goes to the
// departments or the stock cards.

#include "entry/common/posting/ChargeSlipPosting.h"
#include "entry/common/discounts/Discounts.h"
#include "entry/amounts/EntryAmounts.h"
#include "entry/common/posting/PostingEngine.h"

#include "receipts/commands/CommandValues.h"
#include "receipts/commands/StoredProcs.h"

namespace entry {

// Totals keep the order in which they were first added, and the payment rows are written in that
// order. A linear search is enough for the few codes of a slip.
void AddToSlipTotals(std::vector<SlipTotal>& totals, const QString& kind, const QString& code, rt::Currency amount) {
    for (SlipTotal& t : totals) {
        if (t.Kind == kind && t.Code == code) {
            t.Amount += amount;
            return;
        }
    }
    totals.push_back({kind, code, amount});
}

// Printing and adding up come first, then the discount, then the payment rows: the discount still
// changes the ordinary total, so no payment row can be written before it.
void PostChargeSlipLine(PostingContext& ctx, int row) {
    const PaymentLine& line = ctx.lines->at(static_cast<std::size_t>(row));
    const std::vector<ItemLine>& items = *ctx.items;
    const rt::Currency zero;
    // The ordinary total is put in first, so its row comes before the fee rows even when the slip
    // begins with a fee item.
    std::vector<SlipTotal> totals = {{QStringLiteral("PY"), QString(), zero}};
    const QString slip = line.Reference;
    const QString id = line.IDNum;
    const QString patientClass = IsNumericId(id) ? QStringLiteral("I") : QStringLiteral("O");
    // Used by the two discount rows only; the payment rows carry line.RefNo even when the source
    // is "DI".
    const QString discountReference = line.SourceID == QLatin1String("DI") ? QStringLiteral("0") : line.RefNo;
    const QString date = ctx.collectionDate.toString(QStringLiteral("MM/dd/yyyy"));
    const rt::Currency discount = line.DiscAmount;

    // The result is kept in the context, not in a local. Ten item lines still print in detail,
    // eleven are folded, and a merged print policy folds them whatever the count.
    ctx.printItemsInDetail = !ctx.policy.slipPrintMerged && ItemLineCount(items) <= 10;

    auto print = [&](const QString& itemCode, const QString& reference, const QString& description,
                     rt::Currency amount, double quantity) {
        PrintRow(ctx, row, itemCode, reference, description, amount, quantity);
    };

    for (const ItemLine& item : items) {
        if (item.IsBlank() || item.SlipReference != slip) continue;
        // A quantity of 0 prints as 1. The quantity goes to the print only: the totals below add
        // GrossAmount without multiplying it.
        const double quantity = ctx.policy.slipPrintMerged ? 1.0 : item.Quantity == 0 ? 1.0 : item.Quantity;
        const QString text = CommandValues::Backquoted(item.Description).trimmed();
        const bool fee = item.LGRP == QLatin1String("F");
        // Fee items are tested first, so they keep a print row with their own code and description
        // even when the ordinary items are folded under the slip.
        if (fee)
            print(QStringLiteral("8-84-900"), item.DeptCode + item.ItemCode, text, item.GrossAmount, quantity);
        else if (ctx.printItemsInDetail)
            print(item.ItemCode, slip, text, item.GrossAmount, quantity);
        else
            print(QString(), slip, line.Description, item.GrossAmount, quantity);
        // Ordinary items of 300.00 and 200.00 and a fee item of 150.00 give "PY" 500.00 and one
        // "FP" total of 150.00 under that item's code.
        if (fee)
            AddToSlipTotals(totals, QStringLiteral("FP"), item.ItemCode, item.GrossAmount);
        else
            AddToSlipTotals(totals, QStringLiteral("PY"), QString(), item.GrossAmount);
    }

    // Each row starts from a fresh set of the common values, so a field set for one row, such as
    // IDNum, cannot carry over into the next.
    auto base = [&]() {
        StoredProcs::PaymentDiscountValues v;
        v.PaymentFrom = ctx.payor;
        v.UserID = ctx.user;
        v.CheckNum = ctx.checkNumber;
        v.TransDate = date;
        v.RefNum = ctx.receiptNumber;
        v.SourceID = line.SourceID;
        v.SlipNum = slip;
        v.Quantity = 0;
        v.NetAmount = rt::Currency();
        v.PaymentCode = ctx.PaymentLetter();
        v.WTaxFlag = QStringLiteral("N");
        v.PFFlag = QStringLiteral("N");
        if (ctx.policy.slipRowsWTaxPercent) v.WTaxPercent = line.WTaxPercent;
        v.AccountNum = ctx.accountNumber;
        v.DebitDeposit = false;
        return v;
    };

    // A discount of 50.00 writes -50.00 against "CASH" and 50.00 for the patient, which cancel
    // out, and then lowers the ordinary total, so 500.00 is paid as 450.00.
    if (discount != zero) {
        StoredProcs::PaymentDiscountValues offset = base();
        offset.Amount = -discount;
        offset.DrCr = QStringLiteral("D");
        offset.AccountRef = discountReference;
        offset.PayorID = QStringLiteral("CASH");
        offset.Code = line.DiscCode;
        offset.PatientType = patientClass;
        offset.IDNum = id;
        RunSaveCommand(ctx.save, StoredProcs::BuildSavePaymentDiscountCommand(offset));
        StoredProcs::PaymentDiscountValues patient = base();
        patient.Amount = discount;
        patient.DrCr = QStringLiteral("D");
        patient.AccountRef = discountReference;
        patient.PayorID = id;
        patient.Code = line.DiscCode;
        patient.PatientType = QStringLiteral("O");
        RunSaveCommand(ctx.save, StoredProcs::BuildSavePaymentDiscountCommand(patient));
        AddToSlipTotals(totals, QStringLiteral("PY"), QString(), -discount);
        print(QStringLiteral("D"), slip, DiscountClassName(line), -discount, 1);
    }

    for (const SlipTotal& t : totals) {
        // The ordinary total is zero when the slip has only fee items and no discount, or when the
        // discount equals the ordinary items. The test is for zero, so a negative total still gets
        // its row.
        if (t.Amount == zero) continue;
        StoredProcs::PaymentDiscountValues v = base();
        v.Amount = t.Amount;
        v.DrCr = t.Kind == QLatin1String("FP") ? QStringLiteral("P") : QStringLiteral("C");
        v.AccountRef = line.RefNo;
        v.PayorID = id;
        v.Code = t.Kind;
        // Empty for the ordinary total; a fee total carries its item code here, which keeps the
        // rows of different fees apart.
        v.ItemID = t.Code;
        v.PatientType = patientClass;
        v.IDNum = id;
        RunSaveCommand(ctx.save, StoredProcs::BuildSavePaymentDiscountCommand(v));
    }

    // The mark runs after the rows, through the same ctx.save, and does not depend on any total: a
    // slip whose totals are all zero is marked too.
    RunSaveCommand(ctx.save, QStringLiteral("billing..spCash_MarkChargeSlip ") + CommandValues::Quoted(slip) +
                                 QLatin1Char(',') + CommandValues::Quoted(ctx.receiptNumber));
}

}  // namespace entry
