#pragma once

// The net of a payment line and the receipt's total of charges, as the line fields change:
// the net of each line (amount less discount less withholding tax), the net of the line being
// edited, the total of charges, and the loyalty bases a line earns points on.

#include "entry/common/lines/LineModels.h"
#include "entry/common/lines/PaymentLine.h"
#include "session/Site.h"

#include <QString>

#include <optional>
#include <vector>

namespace entry {

// Amount less discount.
rt::Currency LineNet(const PaymentLine& line);

// What the totals read besides the lines: the window's line-entry fields and mode.
struct TotalsInputs {
    // The receipt is built from a hospital number with its items typed in the item grid.
    bool hospnumCashMode = false;
    // The payment-code box's text ("COMPANY PAYMENT" is the code that withholds).
    QString paymentCode;
    // The transaction code of the line being edited.
    QString transCode;
    // The line-entry boxes of the hospital-number cash mode, as read (rt::ReadBox).
    rt::Currency grossBox;
    rt::Currency discountBox;
    rt::Currency wtaxBox;
    // Hospital-number cash mode: the amount box of the item being entered (the item at the
    // row given), which counts in the total as it is typed, in place of the item's gross.
    std::optional<rt::Currency> typedItemAmount;
};

enum class TotalsRule {
    // After any change of a line: the site's withholding rule and the loyalty bases.
    Full,
    // After a per-item discount: withholding only on a company payment, no loyalty bases.
    ItemDiscount,
    // The temporary receipt: amount less discount, no withholding, no loyalty bases.
    NoWithholding,
    // The manual receipt: amount less discount, less the withholding on a company payment
    // only; with loyalty points on, the loyalty bases.
    Manual,
};

struct TotalsResult {
    // The net of the line being edited, to the cent as shown; none when the row is not a line.
    std::optional<rt::Currency> lineNet;
    // The total of charges, to the cent as shown (the figure its box reads back as).
    rt::Currency totalAmount;
};

// Whether a row of the payment lines counts in the total of charges: a line (its reference
// filled) or a row that holds an amount, which the save posts whatever its reference holds, so
// the total shown and the receipt saved count the same rows.
bool CountsInTotal(const PaymentLine& line);
// Whether any row counts in the total.
bool AnyLineCounts(const PaymentLineModel& lines);
// Whether any row is a line loaded from a slip (its slip mark "*").
bool HasSlipLine(const PaymentLineModel& lines);
// Why the payment code stays while a slip's line is on the screen.
QString SlipLinesKeepPaymentCodeMessage();

// Recomputes the line at `row` (its net, and with loyalty points on its two loyalty bases)
// and the receipt's total of charges; the other lines' nets are brought to the figures the
// line's own net takes (under the payment code as it is now: a line's net takes off the
// withholding the total takes off it, at every site). In hospital-number cash mode the line-entry boxes give
// the net and the items give the total, and the receipt's one payment line (row 0) takes the
// items' gross as its amount and their total as its net.
TotalsResult RecomputeTotals(PaymentLineModel& lines, const ItemLineModel& items, int row, const TotalsInputs& in,
                             const session::Site& site, TotalsRule rule = TotalsRule::Full);

// The withholding tax a line's net subtracts.
rt::Currency LineWithholding(const PaymentLine& line, const QString& paymentCode, const session::Site& site,
                             TotalsRule rule = TotalsRule::Full);

// An amount typed again for a line that already carries a discount (and, where its total takes
// it off, a withholding tax): refused while what is taken off the line is above the amount, as
// the line would then net below zero. The message to show, or "" when the amount may stand.
// `amount` is the amount as typed (a credit line's before its sign is turned).
QString AmountBelowDeductions(rt::Currency amount, const PaymentLine& line, const QString& paymentCode,
                              const session::Site& site, TotalsRule rule);

// A discount typed for a line that already carries a withholding tax its total takes off:
// refused while the two together are above the line's amount, as the line would then net below
// zero. The message to show, or "" when the discount may stand.
QString DiscountAboveWithholdingLeft(rt::Currency discount, const PaymentLine& line, const QString& paymentCode,
                                     const session::Site& site, TotalsRule rule);

// A discount typed into a line's Total Discount: what the line takes (0 for a blank box), or
// the message of its refusal: no number, below zero or above the line's amount, or above what
// the line's withholding tax leaves of it. A refused discount leaves the line's as it was, and
// the box shows that again (the receipt windows alike).
struct TypedDiscount {
    rt::Currency discount;
    QString refusal;
};
TypedDiscount CheckTypedDiscount(const QString& text, const PaymentLine& line, const QString& paymentCode,
                                 const session::Site& site, TotalsRule rule);

// The programme a loyalty base is for: the patient's card or the doctors' programme.
enum class LoyaltyKind { Patient, Doctor };
// The amount a line earns loyalty points on: for a loaded line its items flagged for the
// programme (gross less item discount); for a typed line its amount less discount when the
// line is flagged for the programme, else 0.
rt::Currency ComputeLoyaltyPoints(const PaymentLine& line, const std::vector<ItemLine>& items, LoyaltyKind kind);

}  // namespace entry
