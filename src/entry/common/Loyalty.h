#pragma once

// Loyalty points on the receipt being entered: the bases the lines earn points on, the points
// already used, and the payment line a redemption becomes. The two programmes are named by
// their codes: "VR" the patient's loyalty card, "DL" (any other code) the doctors' programme.

#include "entry/common/LineModels.h"

#include <QString>

namespace entry {

// The loyalty bases of every payment line for the programme: the patient base for "VR", the
// doctor base for any other code.
rt::Currency SumLoyaltyColumn(const PaymentLineModel& lines, const QString& code);
// The discount amounts of the lines whose discount code is `code`, the line at `currentRow`
// left out.
rt::Currency SumDiscountByCode(const PaymentLineModel& lines, const QString& code, int currentRow);

// The line entry a redemption of `points` fills in: the programme's code, the points negated
// as plain text ("-1250.4") and the particulars ("REDEEMED POINTS (DL): 1,250").
struct RedemptionEntry {
    QString transCode;
    QString grossAmount;
    QString particulars;
};
RedemptionEntry MakeRedemptionEntry(const QString& code, rt::Currency points);

// A whole number with digit grouping, rounded ("#,##0": 1250.4 -> "1,250").
QString GroupedWholeText(rt::Currency value);

}  // namespace entry
