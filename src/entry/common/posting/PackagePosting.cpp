// Posting a package line (a cash assessment of a package): the line's payment row and its
// discount row and print line; per item of the assessment the request to the performing
// department, the item's payment row, the department's logbook, the stock card (with the
// package on it at TIRAB) and the paid mark; last the package's print line.

#include "entry/common/discounts/Discounts.h"
#include "entry/amounts/EntryAmounts.h"
#include "entry/common/posting/PostingEngine.h"

#include "receipts/commands/CommandValues.h"
#include "receipts/commands/StockCard.h"
#include "receipts/commands/StoredProcs.h"

namespace entry {

// Turns one package line into save commands that all run on ctx.save, with the line's own rows
// first and the rows of its items after them. Items come from the list shared by the whole receipt
// and are matched to the line by slip reference. A common base row carries the receipt, payer and
// slip, and each posting adds its amount, code and payor. Money is booked gross with the discount
// as a separate negative row, while the net travels beside the gross for the departments. An
// item's paid mark is its last command.
void PostPackageLine(PostingContext& ctx, int row) {
    const PaymentLine& line = ctx.lines->at(static_cast<std::size_t>(row));
    const std::vector<ItemLine>& items = *ctx.items;
    // Both the policy switch and the site must hold; at TIRAB without slipWindowExtras the line is
    // posted like anywhere else.
    const bool tirab = ctx.policy.slipWindowExtras && ctx.policy.site.Is("TIRAB");
    const rt::Currency zero;
    const QString slip = line.Reference;
    const rt::Currency lineDiscount = line.DiscAmount;
    // Any nonzero discount counts, a negative one too. This flag also decides whether the items'
    // own discounts are used and is passed on to the stock card.
    const bool discounted = lineDiscount != zero;
    const QString discountAccount = line.SourceID == QLatin1String("DI") ? QStringLiteral("0") : line.RefNo;
    const QString patientType = IsNumericId(line.IDNum) ? QStringLiteral("I") : QStringLiteral("O");
    const QString date = ctx.collectionDate.toString(QStringLiteral("MM/dd/yyyy"));
    const QString packageCode = line.PackageCode;

    // Returns a fresh row on each call, so a value set for one posting cannot leak into the next.
    // Amount, DrCr, PayorID, Code and Quantity are left for the caller to fill in.
    auto base = [&]() {
        StoredProcs::PaymentDiscountValues v;
        v.PaymentFrom = ctx.payor;
        v.UserID = ctx.user;
        v.TransDate = date;
        v.PatientType = patientType;
        v.RefNum = ctx.receiptNumber;
        v.SlipNum = slip;
        v.PaymentCode = ctx.PaymentLetter();
        v.PackageCode = packageCode;
        v.IDNum = line.IDNum;
        v.WTaxFlag = QStringLiteral("N");
        v.PFFlag = QStringLiteral("N");
        if (ctx.policy.slipRowsWTaxPercent) v.WTaxPercent = line.WTaxPercent;
        v.AccountNum = ctx.accountNumber;
        v.DebitDeposit = false;
        return v;
    };
    auto print = [&](const QString& itemCode, const QString& description, rt::Currency amount) {
        PrintRow(ctx, row, itemCode, slip, description, amount);
    };

    // The line's payment row (TIRAB books the package by its items alone).
    if (!tirab) {
        // Books the full amount before discount; the reduction is the separate row below. A line
        // of 1000 with a discount of 100 gives rows of 1000 and -100.
        StoredProcs::PaymentDiscountValues v = base();
        v.Amount = line.Amount;
        v.DrCr = QStringLiteral("D");
        v.PayorID = QStringLiteral("CASH");
        v.Code = line.SourceID;
        v.Quantity = 1;
        v.DiscountCode = line.DiscCode;
        RunSaveCommand(ctx.save, StoredProcs::BuildSavePaymentDiscountCommand(v));
    }

    if (discounted) {
        // This row is also written at TIRAB, where the line's payment row is skipped. Its payor is
        // the line's IDNum, while the payment rows go to CASH.
        StoredProcs::PaymentDiscountValues v = base();
        v.Amount = -lineDiscount;
        v.DrCr = QStringLiteral("D");
        v.AccountRef = discountAccount;
        v.PayorID = line.IDNum;
        v.Code = line.DiscCode;
        v.Quantity = 0;
        RunSaveCommand(ctx.save, StoredProcs::BuildSavePaymentDiscountCommand(v));
        // The class name; a class text too short to hold one prints as it stands.
        const QString className = DiscountClassName(line);
        print(QStringLiteral("D"), className, -lineDiscount);
    }

    for (const ItemLine& item : items) {
        // The list can hold items of other slips on the same receipt; without the reference test
        // they would be posted under this line as well.
        if (item.IsBlank() || item.SlipReference != slip) continue;
        // A quantity of zero is posted as one, in the request, the payment row and the stock card
        // alike.
        const double quantity = item.Quantity == 0 ? 1.0 : item.Quantity;
        const rt::Currency gross = item.GrossAmount;
        // An item's discount is ignored unless the line itself is discounted. On a discounted
        // line, gross 500 with an item discount of 50 gives net 450; otherwise net stays 500.
        const rt::Currency itemDiscount = discounted ? item.ItemDiscount : zero;
        const rt::Currency net = gross - itemDiscount;

        RunSaveCommand(ctx.save, StoredProcs::BuildSaveToCommunicationCommand(
                                     item.DeptCode, ctx.receiptNumber, ctx.payor, gross,
                                     static_cast<float>(quantity), item.AssessUserID, item.ItemCode, line.SourceID,
                                     item.RequestDocID, item.AssessID, item.Hospnum, line.DiscCode, net));
        // An item with a zero gross gets no payment row, but its request, logbook, stock card and
        // paid mark still run.
        if (gross != zero) {
            StoredProcs::PaymentDiscountValues v = base();
            v.Amount = gross;
            // Items of group "F" are booked as "P" and the others as "D"; Amount stays gross and
            // NetAmount carries the discounted value.
            v.DrCr = item.LGRP == QLatin1String("F") ? QStringLiteral("P") : QStringLiteral("D");
            v.PayorID = QStringLiteral("CASH");
            v.Code = item.DeptCode;
            v.ItemID = item.ItemCode;
            v.Quantity = quantity;
            v.DiscountCode = line.DiscCode;
            v.NetAmount = net;
            RunSaveCommand(ctx.save, StoredProcs::BuildSavePaymentDiscountCommand(v));
        }
        // The line's source takes the entry only when the policy asks for it and the source is
        // filled in; otherwise the item's department does, so an empty source is never used as the
        // department here.
        const QString logDepartment =
            ctx.policy.packageLogbookUnderSource && !line.SourceID.isEmpty() ? line.SourceID : item.DeptCode;
        // The builder can return an empty text, and then there is no command to run.
        const QString logbook = StoredProcs::BuildDepartmentMasterCommand(logDepartment, item.AssessID);
        if (!logbook.isEmpty()) RunSaveCommand(ctx.save, logbook);
        // The stock card is valued gross or net by policy, whichever amount the payment row shows.
        // The TIRAB update further down finds its row by receipt, item and department, the same
        // values the stock card command gets, so it has to stay after that command.
        const rt::Currency stockAmount = ctx.policy.slipStockCardGross ? gross : net;
        if (item.StockFlag == QLatin1String("1"))
            RunSaveCommand(ctx.save, StockCard::BuildSaveToStockCardCommand(
                                         item.DeptCode, item.ItemCode, ctx.receiptNumber, quantity, stockAmount,
                                         item.AssessUserID, item.LocationID, line.DiscCode, QStringLiteral("CASH"),
                                         discounted, slip, rt::Currency(), ctx.stockCardTime, ctx.user, ctx.lookups));
        // Checked with the paid mark that follows it.
        if (tirab)
            ctx.save.Execute(QStringLiteral("UPDATE INVENTORY..TBINVSTOCKCARD SET PACKAGEID = ") +
                             CommandValues::Quoted(packageCode) + QStringLiteral(" WHERE REFNUM =") +
                             CommandValues::Quoted(ctx.receiptNumber) + QStringLiteral(" AND ITEMID = ") +
                             CommandValues::Quoted(item.ItemCode) + QStringLiteral(" AND REVENUEID = ") +
                             CommandValues::Quoted(item.DeptCode));
        RunSaveCommand(ctx.save, QStringLiteral("billing..spCash_MarkAssessment ") +
                                     CommandValues::Quoted(item.AssessID) + QLatin1Char(',') +
                                     CommandValues::Quoted(ctx.receiptNumber));
    }

    // Prints the amount before discount, because the discount has already been printed as its own
    // negative line: 1000 and -100 add up to the 900 due.
    print(QString(), line.Description, line.Amount);
}

}  // namespace entry
