#include "entry/common/save/ReceiptSaveLoop.h"

#include "entry/amounts/EntryAmounts.h"
#include "entry/common/lines/LineLookups.h"

#include "platform/db/SqlText.h"

#include "receipts/commands/CommandBuilders.h"

#include <algorithm>

namespace entry {

namespace {

bool IsCreditCodeLine(const PaymentLine& line) {
    return line.Code == QLatin1String("CR") || line.Code == QLatin1String("28");
}

// Whether a later row of the payment is posted and names its patient: the rows a cut can go
// on with. A cut followed by none of them would leave an empty receipt.
bool PostedRowFollows(const std::vector<PaymentLine>& lines, std::size_t row) {
    for (std::size_t r = row + 1; r < lines.size(); ++r)
        if (lines[r].Amount != rt::Currency() && !lines[r].Reference.trimmed().isEmpty()) return true;
    return false;
}

}  // namespace

LineFigures LinePostedFigures(PostingRoutine routine, const PaymentLine& line, const PostingContext& ctx,
                              LineNetRule rule) {
    const rt::Currency zero;
    const rt::Currency amount = line.Amount;
    const bool company = ctx.paymentCodeText.startsWith(QLatin1String("CO"));
    const rt::Currency typedWithholding = ParseAmount(line.WTaxPercent);
    LineFigures f;

    // The amount less the discount the routine posts.
    rt::Currency base = amount - line.DiscAmount;
    switch (routine) {
    case PostingRoutine::Deposit: base = amount; break;
    case PostingRoutine::HospitalBill:
        // An admission's bill posts its whole amount: its discount is the billing's, booked
        // there, and the master keeps the amount less it. Otherwise a discount is posted only
        // when above zero (a bill posted as one row takes none: the save refuses it).
        if (!IsNumericId(ctx.idNumber.trimmed()) && (ctx.policy.billLineAsOneRow || line.DiscAmount <= zero))
            base = amount;
        break;
    case PostingRoutine::CompanyPayment: base = amount - std::max(line.DiscAmount, zero); break;
    default: break;
    }

    // The withholding the kind's master and total take off the line.
    rt::Currency offNet, offTotal;
    switch (rule) {
    case LineNetRule::Temporary: break;
    case LineNetRule::Manual:
        if (company) offNet = offTotal = typedWithholding;
        break;
    case LineNetRule::OfficialReceipt:
        // The master keeps what the total takes: a company line's net less its withholding at
        // every site, and at FOLU a "CR" or "28" line's on any payment.
        if ((ctx.policy.site.WithholdsOnCreditCodes() && IsCreditCodeLine(line)) || company)
            offNet = offTotal = typedWithholding;
        break;
    }
    f.net = base - offNet;
    f.tender = base - offTotal;

    if (routine == PostingRoutine::CompanyPayment && amount > zero) {
        const rt::Currency withheld =
            ctx.policy.companyWithholding ? std::max(typedWithholding, zero) : rt::Currency();
        f.receivable = base - withheld;
    }
    return f;
}

std::vector<SavedReceipt> PostReceiptLines(const ReceiptSaveInput& in, PostingContext& ctx,
                                           const SaveLoopPolicy& policy, SavedReceipt& receipt,
                                           const std::function<void(SavedReceipt&, bool last)>& close,
                                           const std::function<QString()>& nextNumber, bool& hospnumCashMode) {
    std::vector<SavedReceipt> receipts;
    const QString& code = in.paymentCodeText;
    const bool company = code.startsWith(QLatin1String("CO"));
    const bool cuts = company && policy.cutsCompanyPayment;
    const QString particulars = receipt.particulars;
    QString description;
    for (std::size_t row = 0; row < in.lines.size(); ++row) {
        const PaymentLine& line = in.lines[row];
        // A line of no amount is not posted, and has no place on a receipt.
        if (line.Amount == rt::Currency()) continue;

        // The receipt's description: a company payment's by the references so far; otherwise
        // the line posted last (a package line by its package, on the OR).
        if (policy.packageDescriptions && !line.PackageCode.trimmed().isEmpty())
            description = GetPackageDescription(ctx.save, line.PackageCode.trimmed());
        else if (company)
            description += line.Reference + QLatin1Char(';');
        else
            description = line.Description;

        const PostingChoice choice = policy.choose(line, hospnumCashMode);
        ctx.hospnumCashMode = hospnumCashMode;
        PostLine(*choice.routine, ctx, static_cast<int>(row));
        if (choice.endsHospnumCashMode) hospnumCashMode = false;

        // What the master keeps of the line, and what the line's routine posts by the rule.
        receipt.netTotal += line.Net;
        if (line.Code == QLatin1String("FP")) receipt.feeTotal += line.Net;
        const LineFigures figures = LinePostedFigures(*choice.routine, line, ctx, policy.netRule);
        receipt.ruleNet += figures.net;
        receipt.tenderDue += figures.tender;
        receipt.receivable += figures.receivable;
        receipt.companyRows = receipt.companyRows || *choice.routine == PostingRoutine::CompanyPayment;
        ++receipt.postedLines;
        if (receipt.lineDifference.isEmpty() && line.Net != figures.net)
            receipt.lineDifference =
                QStringLiteral("the line %1 has a net of %2 where its amount %3, discount %4 and withholding %5 "
                               "post %6")
                    .arg(line.Reference.trimmed().isEmpty() ? line.Description : line.Reference,
                         DisplayAmount(line.Net), DisplayAmount(line.Amount), DisplayAmount(line.DiscAmount),
                         DisplayAmount(ParseAmount(line.WTaxPercent)), DisplayAmount(figures.net));

        // The receipt line.
        ChargeSlipArgs a = ReceiptLineArgs(line, receipt.number, in.terminal.PrincipalOR, in.user, description);
        if (policy.cardDiscountColumns) {
            const rt::Currency reservedText = ParseAmount(line.ReservedText);
            const rt::Currency reservedAmount = ParseAmount(line.ReservedAmount);
            a.Currency20 = reservedAmount * reservedText.ToDouble() / 100.0;
            a.Currency21 = reservedAmount;
            a.Currency22 = reservedText;
        }
        RunSaveCommand(ctx.save, BuildSaveChargeSlipsCommand(a));

        if (policy.writesShares)
            RunSaveCommand(ctx.save,
                           QStringLiteral("Update Billing..tbCashChargeSlips set HospitalShare = ") +
                               db::Quote(line.Text(PaymentField::HospitalShare)) + QStringLiteral(",  DoctorShareTax = ") +
                               db::Quote(line.Text(PaymentField::DoctorShareTax)) + QStringLiteral(" where refnum = ") +
                               db::Quote(receipt.number) + QStringLiteral("  and ItemID = ") + db::Quote(line.ItemID) +
                               QStringLiteral(" and Amount = ") + db::Quote(line.Amount.Text()));

        if (policy.loyaltyRedemptions) WriteRedemption(ctx.save, line, in, receipt.number);
        CheckSaveErrors(ctx.save);
        receipt.lastLine = line;

        // A company payment is cut after ten posted lines when a posted line with a patient
        // follows: no receipt of a cut is empty, none uses up a number for nothing.
        if (!(cuts && receipt.postedLines == 10 && PostedRowFollows(in.lines, row))) continue;
        receipt.description = description;
        close(receipt, false);
        receipts.push_back(std::move(receipt));
        BeginCutReceipt(receipt, ctx, nextNumber(), particulars);
        description.clear();
    }
    receipt.description = description;
    close(receipt, true);
    receipts.push_back(receipt);
    return receipts;
}

}  // namespace entry
