/*
 * Adds up loyalty figures over the payment lines and turns the redemption dialog's answer into
 * card changes and a new line's texts. A redemption starts with RedemptionDialogCard, passes the
 * answer to ApplyRedemption and, if that makes a line, takes its fields from MakeRedemptionEntry.
 * PointsAlreadyUsed later recognises the stored line by its code and negative amount.
 */
#include "entry/common/discounts/Loyalty.h"

#include "entry/amounts/EntryAmounts.h"

namespace entry {

rt::Currency SumLoyaltyColumn(const PaymentLineModel& lines, const QString& code) {
    const bool patient = code == QLatin1String("VR");
    rt::Currency sum;
    for (const PaymentLine& line : lines.lines()) sum += patient ? line.HospitalShare : line.DoctorShareTax;
    return sum;
}

// A currentRow that matches no line, such as -1, leaves nothing out.
rt::Currency SumDiscountByCode(const PaymentLineModel& lines, const QString& code, int currentRow) {
    rt::Currency sum;
    for (int r = 0; r < lines.lineCount(); ++r) {
        if (r == currentRow) continue;
        const PaymentLine& line = lines.line(r);
        if (line.DiscCode == code) sum += line.DiscAmount;
    }
    return sum;
}

rt::Currency PointsAlreadyUsed(const PaymentLineModel& lines, const QString& code, int currentRow) {
    rt::Currency sum;
    for (int r = 0; r < lines.lineCount(); ++r) {
        if (r == currentRow) continue;
        const PaymentLine& line = lines.line(r);
        // Redemption amounts are negative, so subtracting -1250.40 adds 1250.40 used points; a
        // discount of 100 under the same code makes 1350.40.
        if (line.Reference == code && line.Code == code) sum -= line.Amount;
        if (line.DiscCode == code) sum += line.DiscAmount;
    }
    return sum;
}

QString RedemptionDialogCard(const QString& code, const QString& receiptCardNo) {
    return code == QLatin1String("VR") ? receiptCardNo : QString();
}

RedemptionOutcome ApplyRedemption(const QString& code, const RedemptionAnswer& answer, const QString& receiptCardNo) {
    RedemptionOutcome out;
    out.receiptCardNo = receiptCardNo;
    // Returns with the receipt's card unchanged and makesLine still false.
    if (!answer.accepted || answer.points <= rt::Currency()) return out;
    out.makesLine = true;
    if (code == QLatin1String("VR"))
        out.receiptCardNo = answer.cardNo;
    else
        out.lineCardNo = answer.cardNo;
    return out;
}

// Rounding once, before both texts are made, keeps the amount and the particulars in agreement.
RedemptionEntry MakeRedemptionEntry(const QString& code, rt::Currency points) {
    // The points as the regional format shows them (two decimals), negated, as plain text.
    const rt::Currency shown = points.RoundedToCents();
    // The particulars read the points redeemed as taken off the card, centavos and all.
    return {code, (-shown).Text(), QStringLiteral("REDEEMED POINTS (") + code + QStringLiteral("): ") + DisplayAmount(shown)};
}

}  // namespace entry
