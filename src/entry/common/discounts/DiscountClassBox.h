#pragma once

// The discount-class box of the line entry, as the temporary receipt handles it: a class chosen
// writes its code and its text into the current payment line and recomputes the line's discount
// (the class's rates for a class, the percent for the blank entry when the percent is a
// number); what the window then shows, enables and checks is handed back for the window to do.
// Unlike the official receipt's box, it looks up no rate for the class's items and asks no
// senior exclusion. Plain code: the window passes its fields' texts and the line models.

#include "entry/common/discounts/Discounts.h"
#include "entry/common/lines/LineModels.h"

#include <QString>

#include <functional>
#include <optional>

namespace entry {

// How the box was used: an entry chosen (by the cashier or by code: Edit Line, the line
// cleared, the window reset), its text changed, or Enter pressed in it.
enum class ClassBoxEvent { Click, Change, Enter };

// The rates of a class, looked up only when a class is chosen.
using MssRatesLookup = std::function<MssRates(const QString& classText)>;

// What the window does after the box's handling.
struct ClassBoxOutcome {
    std::optional<bool> discountEnabled;   // the discount box (Click and Enter)
    std::optional<bool> percentEnabled;    // the percent box (Enter)
    std::optional<QString> percentText;    // "20" for the "CF" class (Click and Enter)
    std::optional<QString> discountText;   // the line's discount as written, when one was computed
    bool checkDiscount = false;            // the discount check then runs (Click and Enter)
};

// The box's handling for payment line `row` of `lines` (a row outside the lines writes nothing
// and computes nothing, but still says what the fields become). `classText` is the box's text,
// `percentText` the percent box's. Writes the class code (first two characters) and the class
// text into the line, and a computed discount (written into the items of a loaded line) as the
// line's discount; the "CF" percent is written into the line as the percent box's own change
// would write it.
ClassBoxOutcome ApplyTemporaryClassBox(ClassBoxEvent event, const QString& classText, const QString& percentText,
                                       int row, PaymentLineModel& lines, ItemLineModel& items,
                                       const DiscountInputs& in, const MssRatesLookup& rates);

}  // namespace entry
