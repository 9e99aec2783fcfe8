// Posting a registered patient's cash assessment line: the line's discount row, then per item
// of the slip the request to the performing department, the item's payment row, the
// department's logbook, the stock card (and the package's stock card), and the paid mark of
// the assessment; the items' print lines.

#include "entry/common/discounts/Discounts.h"
#include "entry/amounts/EntryAmounts.h"
#include "entry/common/posting/PostingEngine.h"

#include "platform/db/SqlText.h"
#include "receipts/commands/StockCard.h"
#include "receipts/commands/StoredProcs.h"

#include <QSet>

namespace entry {

namespace {

using StoredProcs::PaymentDiscountValues;

// The departments whose requests are logged under the item's own department: the wards, or
// with the temporary receipt's rule only "IN".
bool LogsUnderItemDepartment(const QString& source, bool unlessIn) {
    // Under this rule a ward such as "ER" is logged under itself; only "IN" or an empty source
    // falls back to the item's department.
    if (unlessIn) return source.isEmpty() || source == QLatin1String("IN");
    static const QSet<QString> kWards = {
        QStringLiteral("IN"), QStringLiteral("NS"), QStringLiteral("NU"), QStringLiteral("IC"),
        QStringLiteral("ER"), QStringLiteral("DR"), QStringLiteral("OR"), QStringLiteral("PA"),
    };
    // An empty source has to count here, or the caller would log under an empty department.
    return source.isEmpty() || kWards.contains(source);
}

// The values every payment row of the line shares.
PaymentDiscountValues BaseRow(const PostingContext& ctx, const PaymentLine& line,
                              const QString& patientType, const QString& collectionDate) {
    // Amount, DrCr and Code are left for the caller. The payor is CASH on every row built from
    // this, the discount rows included; the patient is carried in IDNum.
    PaymentDiscountValues v;
    v.PaymentFrom = ctx.payor;
    v.UserID = ctx.user;
    v.TransDate = collectionDate;
    v.PayorID = QStringLiteral("CASH");
    v.PatientType = patientType;
    v.RefNum = ctx.receiptNumber;
    v.SlipNum = line.Reference;
    v.PaymentCode = ctx.PaymentLetter();
    v.IDNum = line.IDNum;
    v.WTaxFlag = QStringLiteral("N");
    v.PFFlag = QStringLiteral("N");
    v.AccountNum = ctx.accountNumber;
    v.DebitDeposit = false;
    return v;
}

}  // namespace

// Works through one line in a fixed order: the line's discount, then for each matching item the
// request, payment row, logbook, stock card and paid mark, and last its print detail. The slip
// reference ties items to the line, and ctx supplies the connection, policy and receipt values
// that every step uses.
void PostPatientSlipLine(PostingContext& ctx, int row) {
    const PaymentLine& line = ctx.lines->at(static_cast<std::size_t>(row));
    const std::vector<ItemLine>& items = *ctx.items;
    const session::Site& site = ctx.policy.site;
    const QString slip = line.Reference;
    const rt::Currency lineDiscount = line.DiscAmount;
    const QString patientType = IsNumericId(line.IDNum) ? QStringLiteral("I") : QStringLiteral("O");
    const QString collectionDate = ctx.collectionDate.toString(QStringLiteral("MM/dd/yyyy"));
    // FOLU's per-item discount rows are an OR rule.
    const bool folu = ctx.policy.slipWindowExtras && site.Is("FOLU");
    // Chooses between two ways of booking the same discount, one row for the line or one row per
    // item. The two must stay exclusive, or the discount would be booked twice.
    const bool perItemDiscount = folu && line.DiscCode == QLatin1String("FD");

    // The line's discount row.
    bool discounted = false;
    if (lineDiscount != rt::Currency() && !perItemDiscount) {
        // Stays false when the discount is booked per item, and the stock card commands below
        // receive it in that state.
        discounted = true;
        PaymentDiscountValues v = BaseRow(ctx, line, patientType, collectionDate);
        v.Amount = -lineDiscount;
        v.DrCr = QStringLiteral("D");
        v.CheckNum = ctx.checkNumber;
        v.AccountRef = line.SourceID == QLatin1String("DI") ? QStringLiteral("0") : line.RefNo;
        v.Code = line.DiscCode;
        // Only this discount row carries the line's source, and only with the window extras on;
        // the item rows leave SourceID unset.
        if (ctx.policy.slipWindowExtras) v.SourceID = line.SourceID;
        RunSaveCommand(ctx.save, StoredProcs::BuildSavePaymentDiscountCommand(v));
        PrintRow(ctx, row, QStringLiteral("D"), slip, DiscountClassName(line), -lineDiscount);
    }

    // The count is taken over the receipt's whole item list, not just this slip: a count of 10
    // still prints in detail, 11 does not. The choice is kept on ctx, so it outlives this call.
    ctx.printItemsInDetail = !ctx.policy.slipPrintMerged && ItemLineCount(items) <= 10;

    for (const ItemLine& item : items) {
        // Items of other slips are left for the lines that carry their reference.
        if (item.IsBlank() || item.SlipReference != slip) continue;
        // A zero quantity is posted as one.
        const double quantity = item.Quantity == 0 ? 1.0 : item.Quantity;
        const rt::Currency gross = item.GrossAmount;
        // Tests the line's discount rather than the flag above, so net is also reduced when the
        // discount is booked per item. Gross 800 with an item discount of 80 gives net 720 either
        // way.
        const rt::Currency itemDiscount = lineDiscount != rt::Currency() ? item.ItemDiscount : rt::Currency();
        const rt::Currency net = gross - itemDiscount;
        QString printDescription = item.Description;
        // Changes only the copy used for printing, for example "Children's" to "Children`s"; the
        // item keeps its own text.
        printDescription.replace(QLatin1Char('\''), QLatin1Char('`'));
        printDescription = printDescription.trimmed();
        const bool feeGroup = item.LGRP == QLatin1String("F");

        // The request to the performing department.
        RunSaveCommand(ctx.save, StoredProcs::BuildSaveToCommunicationCommand(
                                     item.DeptCode, ctx.receiptNumber, ctx.payor, gross,
                                     static_cast<float>(quantity), item.AssessUserID, item.ItemCode,
                                     line.SourceID, item.RequestDocID, item.AssessID, item.Hospnum,
                                     line.DiscCode, net));

        // The item's payment row.
        {
            // Written even when gross is zero, unlike the item row of a package line. Amount is
            // gross and NetAmount the discounted value; the reduction itself is booked by a
            // discount row.
            PaymentDiscountValues v = BaseRow(ctx, line, patientType, collectionDate);
            v.Amount = gross;
            v.DrCr = feeGroup ? QStringLiteral("P") : QStringLiteral("D");
            if (ctx.policy.slipWindowExtras) v.Hospnum = item.Hospnum;
            v.Code = item.DeptCode;
            v.ItemID = item.ItemCode;
            v.Quantity = quantity;
            v.DiscountCode = line.DiscCode;
            v.NetAmount = net;
            if (ctx.policy.slipRowsWTaxPercent) v.WTaxPercent = line.WTaxPercent;
            RunSaveCommand(ctx.save, StoredProcs::BuildSavePaymentDiscountCommand(v));
        }

        // At FOLU a discount of class "FD" is booked per item.
        if (perItemDiscount && itemDiscount != rt::Currency()) {
            // Stands in for the line's discount row, so it names the item. With the figures above
            // the item has rows of 800 and -80.
            PaymentDiscountValues v = BaseRow(ctx, line, patientType, collectionDate);
            v.Amount = -itemDiscount;
            v.DrCr = QStringLiteral("D");
            v.CheckNum = ctx.checkNumber;
            v.Code = line.DiscCode;
            v.ItemID = item.ItemCode;
            RunSaveCommand(ctx.save, StoredProcs::BuildSavePaymentDiscountCommand(v));
        }

        // The department's logbook.
        const QString logDepartment = LogsUnderItemDepartment(line.SourceID, ctx.policy.slipLogbookUnlessIn) ? item.DeptCode : line.SourceID;
        // Kept for the comparison further down, where a second entry may be due.
        const QString firstLog = StoredProcs::BuildDepartmentMasterCommand(logDepartment, item.AssessID);
        if (!firstLog.isEmpty()) RunSaveCommand(ctx.save, firstLog);

        if (item.StockFlag == QLatin1String("1")) {
            // Runs before the package command below and is valued gross or net by policy.
            RunSaveCommand(ctx.save, StockCard::BuildSaveToStockCardCommand(
                                         item.DeptCode, item.ItemCode, ctx.receiptNumber, quantity,
                                         ctx.policy.slipStockCardGross ? gross : net, item.AssessUserID, item.LocationID,
                                         line.DiscCode, QStringLiteral("CASH"), discounted, slip, rt::Currency(),
                                         ctx.stockCardTime, ctx.user, ctx.lookups));
            // A code ending in a capital P marks a stocked item as a package, which gets this
            // command on top of its own stock card. An item without the stock flag never reaches
            // this test.
            if (item.ItemCode.endsWith(QLatin1Char('P'))) {
                RunSaveCommand(ctx.save, StockCard::BuildAddPackageToStockCardCommand(
                                             item.ItemCode, ctx.receiptNumber, line.IDNum, item.DeptCode,
                                             item.LocationID, line.RefNo, item.AssessUserID, discounted));
            }
            // The logbook of the slip's department; the same entry is not logged twice.
            const QString secondDepartment = line.SourceID.isEmpty() ? item.DeptCode : line.SourceID;
            // With the ward rule, source "ER" logs first under the item's department and then here
            // under "ER". A source that is not a ward gives the same text twice, and the second is
            // dropped unless repeatSameLogbook is set.
            const QString secondLog = StoredProcs::BuildDepartmentMasterCommand(secondDepartment, item.AssessID);
            if (!secondLog.isEmpty() && (secondLog != firstLog || ctx.policy.repeatSameLogbook))
                RunSaveCommand(ctx.save, secondLog);
        }

        // The assessment is paid by this receipt.
        RunSaveCommand(ctx.save, QStringLiteral("billing..spCash_MarkAssessment '") + db::Escape(item.AssessID) +
                                     QStringLiteral("','") + db::Escape(ctx.receiptNumber) + QLatin1Char('\''));

        // One detail is built per item, at gross, since the line's discount row has its own print
        // line.
        PrintDetail d;
        d.amount = gross;
        d.receiptNumber = ctx.receiptNumber;
        // Merged printing shows one unit with the amount unchanged: three units for 300 print as
        // one for 300.
        d.quantity = ctx.policy.slipPrintMerged ? 1.0 : quantity;
        d.paymentRow = row;
        // Tested before the detail choice, so a fee item keeps its own description and a reference
        // made of department and item code even when the other items do not.
        if (feeGroup) {
            d.itemCode = QStringLiteral("8-84-900");
            d.reference = item.DeptCode + item.ItemCode;
            d.description = printDescription;
        } else if (ctx.printItemsInDetail) {
            d.itemCode = item.ItemCode;
            d.reference = slip;
            d.description = printDescription;
        } else {
            // The item code stays unset, and all such items of the slip share the same reference
            // and the line's description.
            d.reference = slip;
            d.description = line.Description;
        }
        // Without a print callback everything above is still posted; only the print detail is
        // dropped.
        if (ctx.print) ctx.print(d);
    }
}

}  // namespace entry
