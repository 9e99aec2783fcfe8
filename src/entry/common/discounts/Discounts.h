#pragma once

// The discount of a payment line, as the receipt-entry windows compute it from the line's
// discount class and percent: a percent of a typed line's amount, or an item-by-item discount
// over the items of a loaded slip, written back into those items. The senior-citizen classes
// ("SD", "CF") ask each item whether it is excluded from the senior discount; the
// social-service (MSS) classes apply their procedure and supply rates to pharmacy lines.
// Amounts are rt::Currency; texts are read through ParseAmount. The look-ups that feed these
// rules are in DiscountLookups.h.

#include "entry/amounts/EntryAmounts.h"
#include "entry/common/lines/LineModels.h"
#include "session/Site.h"

#include <QString>

#include <functional>

namespace entry {

// Whose rules a discount follows: the official receipt's, or the temporary receipt's (a whole
// percent; on a slip line every item at the percent, doctors' fee items only at FOLU; "CF"
// gives the doctors' fee items their slip discount and the others none, with no senior
// exclusion; the class rates on every line, a typed line taking its percent).
// The manual receipt's: a whole percent; on a slip line no doctors' fee item discounted, "CF"
// giving every other item its slip discount, the items of a pharmacy line (its reference
// beginning "PH", whatever the slip box holds) their assessment's discount, the others the
// percent; the class rates on every line, a typed line taking its percent.
enum class DiscountRules { Official, Temporary, Manual };

// The discount an assessment gives one of its items (reference, item code).
using AssessmentItemDiscount = std::function<rt::Currency(const QString& reference, const QString& itemCode)>;

// What the discount of a line depends on besides the lines themselves.
struct DiscountInputs {
    session::Site site;
    // The text of the slip box of the line entry.
    QString chargeSlip;
    // The number, in capitals, of the slip or assessment loaded last; its first two
    // characters are the issuing department.
    QString currentSlipNo;
    DiscountRules rules = DiscountRules::Official;
    // The manual receipt's pharmacy items read their discount from their assessment through
    // this; without it they keep the discount their loader read.
    AssessmentItemDiscount assessmentItemDiscount = nullptr;
};

// True when the item (department, item code) is excluded from the senior discount.
using SeniorExclusionTest = std::function<bool(const QString& dept, const QString& itemCode)>;

// The senior-discount classes.
bool IsSeniorClass(const QString& classCode);

// A discount class entry is its code, "-" and its name ("SD-SENIOR CITIZEN DISCOUNT"). The
// code of the entry: its first two characters.
QString DiscountClassCode(const QString& classText);
// The class name a line's discount prints under: the name of the line's class text; a class
// text too short to hold a name prints as it stands, and a line without one under its code.
QString DiscountClassName(const PaymentLine& line);
// The discount type the receipt details are given: the discount type of the assessment
// loaded for the receipt, else the receipt's discount class chosen in the line entry, else
// the code of the class the box shows.
QString ReceiptDetailsDiscountType(const QString& assessmentType, const QString& receiptClass,
                                   const QString& classBoxText);

// A percent text as a number: its value when it reads as a number, else 0.
double PercentValue(const QString& text);

// The discount of payment line `row` under class `classCode` and the line's percent. A typed
// line gets the percent of its amount; a loaded line the sum of its items' discounts, each
// written into the item's discount (and, for the senior classes, also into the item's own
// discount, so a later recomputation keeps it); a senior line's item discounts add up to the
// line's discount in cents, the last discounted item taking the remainder. Rounded to the
// cent, except at the sites that keep it at four decimals: the caller keeps the line's
// discount as it shows it (DiscountAsShown).
rt::Currency ComputeLineDiscount(const QString& classCode, int row, const PaymentLineModel& lines,
                                 ItemLineModel& items, const DiscountInputs& in,
                                 const SeniorExclusionTest& excluded);

// The discount a line keeps from ComputeLineDiscount's result: the amount the discount box
// shows, two decimals, halves away from zero.
inline rt::Currency DiscountAsShown(rt::Currency computed) { return computed.RoundedAsShown(); }

// Whether a line's discount follows its amount when the amount is typed again: a typed line
// (not loaded from a slip) whose discount is a percent. Any other line keeps its discount.
bool DiscountFollowsAmount(const PaymentLine& line);

// The procedure and supply rates of a social-service class, exact decimals.
struct MssRates {
    PercentRate procedures;
    PercentRate supplies;
};

// The discount of payment line `row` under the social-service class: only for a pharmacy line
// (its reference begins "PH") at a site that applies the rates; 0 and nothing written
// otherwise. A typed line gets its whole-number percent of its amount; a loaded line the rates
// on its items (no discount on "MD" items; the procedure rate on procedure items without a
// stock location, the supply rate on the others), written into the items.
rt::Currency ApplyMssClass(const MssRates& rates, int row, const PaymentLineModel& lines, ItemLineModel& items,
                           const session::Site& site, DiscountRules rules = DiscountRules::Official);

// The per-item discount of payment line `row` at its percent: on a loaded line the percent of
// the gross amount of item `itemRow` (written into that item, rounded to the cent); on a
// typed line the percent of the line's amount.
rt::Currency ApplyItemDiscount(int row, int itemRow, const PaymentLineModel& lines, ItemLineModel& items);

// The line discount after per-item entries: the sum of the discounts of this line's own items
// for a loaded line (items of other slips are theirs), the line's own discount for a typed one.
rt::Currency LineItemDiscountSum(int row, const PaymentLineModel& lines, const ItemLineModel& items);

// A percent typed in the percent box: empty, not a number (a negative number included), above
// 100, or accepted (0 to 100).
enum class PercentEntry { Empty, Invalid, Over100, Accepted };
PercentEntry CheckPercentEntry(const QString& text);
// The plain text a percent is kept in ("12.5" for "12.50").
QString PercentText(const QString& text);
// A percent kept as a whole number, halves to the even one ("12" for "12.5").
QString WholePercentText(const QString& text);
// The message a refused percent is told with ("" for one that is not refused).
QString PercentEntryMessage(PercentEntry entry);

// A discount amount typed for a line: blank, not a number, outside 0 to the line's amount
// (a negative discount, or one above the amount, would give a net of the wrong sign), or
// accepted.
enum class DiscountEntry { Blank, Invalid, OutOfRange, Accepted };
DiscountEntry CheckDiscountEntry(const QString& text, rt::Currency lineAmount);
// The message a refused discount is told with ("" for one that is not refused).
QString DiscountEntryMessage(DiscountEntry entry);

}  // namespace entry
