// Posting a typed line (one without the slip mark): the line's out-patient slip row, the
// withholding row when the line carries withholding tax, the discount row (after a row giving
// the discount back when the line comes from the "DI" department), and their print lines. A
// typed line posts nothing to departments, stock cards or slips, and marks nothing paid.

#include "entry/common/discounts/Discounts.h"
#include "entry/amounts/EntryAmounts.h"
#include "entry/common/posting/PostingEngine.h"

#include "receipts/commands/StockCard.h"
#include "receipts/commands/StoredProcs.h"

namespace entry {

QString ReceiptDrCr(const std::vector<PaymentLine>& lines) {
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (!it->DrCr.isEmpty()) return it->DrCr;
    return QString();
}

void PostManualLine(PostingContext& ctx, int row) {
    const PaymentLine& line = ctx.lines->at(static_cast<std::size_t>(row));
    const rt::Currency zero;
    const rt::Currency amount = line.Amount;
    const rt::Currency discount = line.DiscAmount;
    const rt::Currency withholding = ParseAmount(line.WTaxPercent);
    const bool returnedDiscount = line.SourceID == QLatin1String("DI");
    const rt::Currency slipAmount = returnedDiscount ? amount - discount : amount;
    const QString discountReference = returnedDiscount ? QStringLiteral("0") : line.RefNo;
    const bool redemption = ctx.policy.site.isLoyaltyCard && line.Code == QLatin1String("DL");
    QString x;
    if (redemption && (ctx.policy.typedLineRedeemCard || !ctx.policy.typedLineItemEverywhere))
        x = line.RedeemCardNo;
    else if (ctx.policy.typedLineItemEverywhere || ctx.policy.site.isLoyaltyCard)
        x = line.ItemID;
    const QString letter = ctx.PaymentLetter();
    const QDateTime collectionDate(ctx.collectionDate, QTime(0, 0));
    const QString ref = line.Reference;

    auto slipRow = [&](const QString& code, const QString& itemID, const QString& drCr, rt::Currency value,
                       const QString& reference, const QString& wtaxFlag, const QString& pfFlag, rt::Currency net) {
        RunSaveCommand(ctx.save, StockCard::BuildSaveOPDTransSlipCommand(
                                     code, ctx.receiptNumber, itemID, 0, drCr, ctx.payor, value, ctx.user,
                                     collectionDate, reference, 0, ref, letter, wtaxFlag, pfFlag, net,
                                     QStringLiteral("0"), false));
    };
    auto print = [&](const QString& itemCode, const QString& reference, const QString& description,
                     rt::Currency value) {
        PrintRow(ctx, row, itemCode, reference, description, value);
    };

    // The line row and its print line.
    slipRow(line.Code, line.ItemID, line.DrCr, slipAmount, line.RefNo, line.WTaxFlag, line.ReservedFlag,
            ctx.policy.typedLineSlipNet ? line.Net : zero);
    if (line.Group == QLatin1String("F"))
        print(QString(), line.Code + x, line.Description, amount);
    else
        print(QString(), ref, line.Description, amount);

    // The withholding tax the payor kept back.
    if (ctx.policy.typedLineWithholding && withholding > zero) {
        StoredProcs::PaymentDiscountValues v;
        v.PaymentFrom = ctx.payor;
        v.RoomID = QStringLiteral("OPD");
        v.Amount = -withholding;
        v.UserID = ctx.user;
        v.DrCr = ctx.currentDrCr;
        v.CheckNum = ctx.checkNumber;
        v.Hospnum = QStringLiteral("CASH");
        v.TransDate = ctx.collectionDate.toString(QStringLiteral("MM/dd/yyyy"));
        v.PayorID = QStringLiteral("CASH");
        v.Code = ctx.currentDrCr == QLatin1String("P") ? QStringLiteral("66") : QStringLiteral("WT");
        v.ItemID = x;
        v.PatientType = QStringLiteral("O");
        v.RefNum = ctx.receiptNumber;
        v.Quantity = 1;
        v.NetAmount = rt::Currency();
        v.PaymentCode = QStringLiteral("C");
        v.WTaxFlag = QStringLiteral("Y");
        v.PFFlag = QStringLiteral("N");
        v.AccountNum = ref;
        v.DebitDeposit = false;
        RunSaveCommand(ctx.save, StoredProcs::BuildSavePaymentDiscountCommand(v));
        print(QStringLiteral("WT"), ref, QStringLiteral("WITHHOLDING TAX"), -withholding);
    }

    // The discount, given back first when the line's department books it.
    if (discount != zero) {
        if (returnedDiscount)
            slipRow(QStringLiteral("DI"), QString(), QStringLiteral("D"), discount, discountReference,
                    QStringLiteral("Y"), QStringLiteral("N"), zero);
        const bool discountItem = ctx.policy.typedDiscountItem && line.DiscCode == QLatin1String("FD");
        slipRow(line.DiscCode, discountItem ? x.trimmed() : QString(), QStringLiteral("D"),
                -discount, discountReference, ctx.policy.typedDiscountWTaxFlag, QStringLiteral("N"), zero);
        print(QStringLiteral("D"), ref, DiscountClassName(line), -discount);
    }
}

}  // namespace entry
