#pragma once

// Loyalty points on the receipt being entered: the bases the lines earn points on, the points
// already used, and the payment line a redemption becomes. The two programmes are named by
// their codes: "VR" the patient's loyalty card, "DL" (any other code) the doctors' programme.

#include "entry/common/lines/LineModels.h"

#include <QString>

namespace entry {

// The loyalty bases of every payment line for the programme: the patient base for "VR", the
// doctor base for any other code.
rt::Currency SumLoyaltyColumn(const PaymentLineModel& lines, const QString& code);
// The discount amounts of the lines whose discount code is `code`, the line at `currentRow`
// left out.
rt::Currency SumDiscountByCode(const PaymentLineModel& lines, const QString& code, int currentRow);

// The points the receipt has already used under the programme `code`: the points of its
// redemption lines (reference and transaction code both `code`, the amount the points
// negated), and any discount given under the code, the line at `currentRow` left out. A
// redemption line carries no discount code, so the discounts alone would let a second
// redemption take the whole balance again.
rt::Currency PointsAlreadyUsed(const PaymentLineModel& lines, const QString& code, int currentRow);

// What an answer of the redemption dialog does to the receipt's cards. The patient's card
// ("VR") is the receipt's loyalty card: the dialog starts from it and an accepted redemption
// sets it. A doctors' redemption ("DL") keeps its card on its own line only, so a doctor's
// account never receives the patient's points. A refused dialog, or one with no points,
// changes neither card and leaves no line.
struct RedemptionAnswer {
    bool accepted = false;
    QString cardNo;
    rt::Currency points;
};
struct RedemptionOutcome {
    QString receiptCardNo;   // the receipt's loyalty card afterwards
    QString lineCardNo;      // the card a doctors' redeemed-points line keeps; empty for "VR"
    bool makesLine = false;  // false: the slip box is emptied and takes the focus
};
// The card the dialog starts from.
QString RedemptionDialogCard(const QString& code, const QString& receiptCardNo);
RedemptionOutcome ApplyRedemption(const QString& code, const RedemptionAnswer& answer, const QString& receiptCardNo);

// The line entry a redemption of `points` fills in: the programme's code, the points negated
// as plain text ("-1250.4") and the particulars ("REDEEMED POINTS (DL): 1,250.40").
struct RedemptionEntry {
    QString transCode;
    QString grossAmount;
    QString particulars;
};
RedemptionEntry MakeRedemptionEntry(const QString& code, rt::Currency points);

}  // namespace entry
