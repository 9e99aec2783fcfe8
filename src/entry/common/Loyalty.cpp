/*
 * Adds up what the payment lines say about loyalty points and turns a redemption answer into card
 * numbers and a line entry. Where the programmes differ, the code is compared with "VR" and any
 * other value, an empty one included, takes the other branch.
 */
#include "entry/common/Loyalty.h"

#include <cmath>

namespace entry {

rt::Currency SumLoyaltyColumn(const PaymentLineModel& lines, const QString& code) {
    const bool patient = code == QLatin1String("VR");
    rt::Currency sum;
    for (const PaymentLine& line : lines.lines()) sum += patient ? line.HospitalShare : line.DoctorShareTax;
    return sum;
}

rt::Currency SumDiscountByCode(const PaymentLineModel& lines, const QString& code, int currentRow) {
    rt::Currency sum;
    for (int r = 0; r < lines.lineCount(); ++r) {
        if (r == currentRow) continue;
        const PaymentLine& line = lines.line(r);
        if (line.DiscCode == code) sum += line.DiscAmount;
    }
    return sum;
}

// A redemption line has the code as both Reference and Code and a negative amount, so subtracting
// it adds its points; points given as a discount are added as they stand. An amount of -500 and a
// discount of 200 make 700. The row being edited is skipped so that its old value does not count
// against its new one.
rt::Currency PointsAlreadyUsed(const PaymentLineModel& lines, const QString& code, int currentRow) {
    rt::Currency sum;
    for (int r = 0; r < lines.lineCount(); ++r) {
        if (r == currentRow) continue;
        const PaymentLine& line = lines.line(r);
        if (line.Reference == code && line.Code == code) sum -= line.Amount;
        if (line.DiscCode == code) sum += line.DiscAmount;
    }
    return sum;
}

QString RedemptionDialogCard(const QString& code, const QString& receiptCardNo) {
    return code == QLatin1String("VR") ? receiptCardNo : QString();
}

// A refused answer, or one of no points, leaves the receipt's card as it was. For codes other than
// "VR" the answered card goes to the line and the receipt keeps its own.
RedemptionOutcome ApplyRedemption(const QString& code, const RedemptionAnswer& answer, const QString& receiptCardNo) {
    RedemptionOutcome out;
    out.receiptCardNo = receiptCardNo;
    if (!answer.accepted || answer.points <= rt::Currency()) return out;
    out.makesLine = true;
    if (code == QLatin1String("VR"))
        out.receiptCardNo = answer.cardNo;
    else
        out.lineCardNo = answer.cardNo;
    return out;
}

QString GroupedWholeText(rt::Currency value) {
    const qint64 whole = std::llround(value.ToDouble());
    QString digits = QString::number(whole < 0 ? -whole : whole);
    // Working from the right keeps the positions still to come valid: 1234567 becomes 1234,567,
    // then 1,234,567. The sign is added afterwards so that it never counts as a digit.
    for (int pos = digits.size() - 3; pos > 0; pos -= 3) digits.insert(pos, QLatin1Char(','));
    return whole < 0 ? QLatin1Char('-') + digits : digits;
}

RedemptionEntry MakeRedemptionEntry(const QString& code, rt::Currency points) {
    // The points as the regional format shows them (two decimals), negated, as plain text.
    const rt::Currency shown = points.RoundedToCents();
    return {code, (-shown).Text(),
            QStringLiteral("REDEEMED POINTS (") + code + QStringLiteral("): ") + GroupedWholeText(points)};
}

}  // namespace entry
