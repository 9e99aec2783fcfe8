#include "entry/common/lines/LineTotals.h"

#include "entry/common/discounts/Discounts.h"
#include "entry/amounts/EntryAmounts.h"

namespace entry {

namespace {

bool IsCompanyPayment(const QString& paymentCode) { return paymentCode.left(2) == QLatin1String("CO"); }

bool IsCreditCode(const QString& code) { return code == QLatin1String("CR") || code == QLatin1String("28"); }

}  // namespace

bool CountsInTotal(const PaymentLine& line) { return line.IsLine() || line.Amount != rt::Currency(); }

bool AnyLineCounts(const PaymentLineModel& lines) {
    for (const PaymentLine& line : lines.lines())
        if (CountsInTotal(line)) return true;
    return false;
}

bool HasSlipLine(const PaymentLineModel& lines) {
    for (const PaymentLine& line : lines.lines())
        if (line.SlipMark == QLatin1String("*")) return true;
    return false;
}

QString SlipLinesKeepPaymentCodeMessage() {
    return QStringLiteral("A charge slip is on the screen: its lines are paid as a cash transaction. Remove the "
                          "slip's lines (or Reset) before changing the payment code.");
}

rt::Currency LineNet(const PaymentLine& line) { return line.Amount - line.DiscAmount; }

rt::Currency LineWithholding(const PaymentLine& line, const QString& paymentCode, const session::Site& site,
                             TotalsRule rule) {
    if (rule == TotalsRule::NoWithholding) return {};
    if (rule == TotalsRule::Full && site.WithholdsOnCreditCodes() && IsCreditCode(line.Code))
        return ParseAmount(line.WTaxPercent);
    return IsCompanyPayment(paymentCode) ? ParseAmount(line.WTaxPercent) : rt::Currency();
}

namespace {

// The withholding tax a line's own net takes off: the one the total takes off it, so that the
// line, the total, the receipt saved and its paper agree. At FOLU (the full rule) the code that
// withholds is `code` (the line being entered reads its Trans. Code box), "CR" or "28", beside
// a company payment's every line.
rt::Currency NetWithholding(const PaymentLine& line, const QString& code, const QString& paymentCode,
                            const session::Site& site, TotalsRule rule) {
    if (rule == TotalsRule::Full && site.WithholdsOnCreditCodes() && IsCreditCode(code.trimmed()))
        return ParseAmount(line.WTaxPercent);
    PaymentLine asCoded = line;
    asCoded.Code = code.trimmed();
    return LineWithholding(asCoded, paymentCode, site, rule);
}

}  // namespace

QString AmountBelowDeductions(rt::Currency amount, const PaymentLine& line, const QString& paymentCode,
                              const session::Site& site, TotalsRule rule) {
    const rt::Currency off = line.DiscAmount + LineWithholding(line, paymentCode, site, rule);
    if (amount >= off) return {};
    return QStringLiteral("Amount must not be less than the discount and withholding tax of the line (%1).")
        .arg(DisplayAmount(off));
}

QString DiscountAboveWithholdingLeft(rt::Currency discount, const PaymentLine& line, const QString& paymentCode,
                                     const session::Site& site, TotalsRule rule) {
    const rt::Currency withholding = LineWithholding(line, paymentCode, site, rule);
    if (withholding <= rt::Currency() || discount + withholding <= line.Amount) return {};
    return QStringLiteral("The discount must not be greater than the amount of the line less its withholding tax "
                          "(%1).")
        .arg(DisplayAmount(line.Amount - withholding));
}

TypedDiscount CheckTypedDiscount(const QString& text, const PaymentLine& line, const QString& paymentCode,
                                 const session::Site& site, TotalsRule rule) {
    TypedDiscount out;
    const DiscountEntry check = CheckDiscountEntry(text, line.Amount);
    if (check == DiscountEntry::Invalid || check == DiscountEntry::OutOfRange) {
        out.refusal = DiscountEntryMessage(check);
        return out;
    }
    if (check == DiscountEntry::Accepted) out.discount = ParseAmount(text).RoundedToCents();
    out.refusal = DiscountAboveWithholdingLeft(out.discount, line, paymentCode, site, rule);
    return out;
}

TotalsResult RecomputeTotals(PaymentLineModel& lines, const ItemLineModel& items, int row, const TotalsInputs& in,
                             const session::Site& site, TotalsRule rule) {
    TotalsResult out;
    // The line being edited.
    if (in.hospnumCashMode) {
        out.lineNet = (in.grossBox - (in.discountBox + in.wtaxBox)).RoundedAsShown();
    } else if (row >= 0 && row < lines.lineCount() && CountsInTotal(lines.line(row))) {
        PaymentLine line = lines.line(row);
        const rt::Currency withholding = NetWithholding(line, in.transCode, in.paymentCode, site, rule);
        // The net is kept as it shows: to the cent.
        line.Net = (line.Amount - (line.DiscAmount + withholding)).RoundedAsShown();
        if ((rule == TotalsRule::Full || rule == TotalsRule::Manual) && site.isLoyaltyCard) {
            line.HospitalShare = ComputeLoyaltyPoints(line, items.lines(), LoyaltyKind::Patient).RoundedToCents();
            line.DoctorShareTax = ComputeLoyaltyPoints(line, items.lines(), LoyaltyKind::Doctor).RoundedToCents();
        }
        lines.setLine(row, line);
        out.lineNet = line.Net;
    }
    // The total of charges, from each line's amount, discount and withholding. Every other
    // line's net is brought to the same figure: the withholding it subtracts depends on the
    // payment code, which may have changed since the line was entered, and the save adds up
    // the nets of the lines it posts.
    rt::Currency total;
    if (in.hospnumCashMode) {
        // The receipt's one payment line pays for every item typed: its amount is the items'
        // gross and its net their total, which the save posts and checks against the tender.
        rt::Currency gross;
        for (int i = 0; i < items.lineCount(); ++i) {
            const ItemLine& item = items.line(i);
            const rt::Currency itemGross =
                i == row && in.typedItemAmount ? *in.typedItemAmount : item.GrossAmount;
            gross += itemGross;
            total += itemGross - item.ItemDiscount;
        }
        if (in.typedItemAmount && (row < 0 || row >= items.lineCount())) {
            gross += *in.typedItemAmount;
            total += *in.typedItemAmount;
        }
        if (lines.lineCount() > 0) {
            PaymentLine line = lines.line(0);
            line.Amount = gross;
            line.Net = total.RoundedAsShown();
            lines.setLine(0, line);
        }
    } else {
        for (int r = 0; r < lines.lineCount(); ++r) {
            const PaymentLine& line = lines.line(r);
            if (!CountsInTotal(line)) continue;
            total += line.Amount - (line.DiscAmount + LineWithholding(line, in.paymentCode, site, rule));
            const rt::Currency net =
                (line.Amount - (line.DiscAmount + NetWithholding(line, line.Code, in.paymentCode, site, rule))).RoundedAsShown();
            if (r != row && line.Net != net) {
                PaymentLine refreshed = line;
                refreshed.Net = net;
                lines.setLine(r, refreshed);
            }
        }
    }
    out.totalAmount = total.RoundedAsShown();
    return out;
}

rt::Currency ComputeLoyaltyPoints(const PaymentLine& line, const std::vector<ItemLine>& items, LoyaltyKind kind) {
    if (!line.SlipMark.isEmpty()) {
        rt::Currency sum;
        for (const ItemLine& item : items) {
            if (item.SlipReference != line.Reference) continue;
            const QString& flag = kind == LoyaltyKind::Patient ? item.WithLoyaltyPoints : item.WithLoyaltyPointsDr;
            if (flag == QLatin1String("Y")) sum += item.GrossAmount - item.ItemDiscount;
        }
        return sum;
    }
    const QString& flag = kind == LoyaltyKind::Patient ? line.ShareFlag : line.DoctorLoyaltyFlag;
    return flag == QLatin1String("Y") ? line.Amount - line.DiscAmount : rt::Currency();
}

}  // namespace entry
