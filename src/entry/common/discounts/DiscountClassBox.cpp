/*
 * Carries a discount class or percent from the box into the current payment line and recomputes
 * its discount under the temporary receipt's rules. The line models are changed directly, while
 * the window's own fields are only described in the returned outcome.
 */
#include "entry/common/discounts/DiscountClassBox.h"

#include "entry/amounts/EntryAmounts.h"
#include "platform/runtime/Runtime.h"

namespace entry {

ClassBoxOutcome ApplyTemporaryClassBox(ClassBoxEvent event, const QString& classText, const QString& percentText,
                                       int row, PaymentLineModel& lines, ItemLineModel& items,
                                       const DiscountInputs& in, const MssRatesLookup& rates) {
    ClassBoxOutcome out;
    const bool chosen = event != ClassBoxEvent::Change;
    const bool hasClass = !classText.isEmpty();
    const QString code = DiscountClassCode(classText);
    QString percent = percentText;
    if (chosen) {
        out.discountEnabled = hasClass;
        if (code == QLatin1String("CF")) out.percentText = percent = QStringLiteral("20");
        out.checkDiscount = true;
    }
    if (event == ClassBoxEvent::Enter) out.percentEnabled = hasClass;
    // The outcome's enabling and percent are set above, so they reach the window even without a
    // valid row.
    if (row < 0 || row >= lines.lineCount()) return out;

    if (out.percentText) lines.setText(row, PaymentField::Percent, *out.percentText);
    // The code must be in the line before the percent branch below, which reads it back from
    // there.
    lines.setText(row, PaymentField::DiscCode, code);
    std::optional<rt::Currency> discount;
    if (hasClass) {
        discount = ApplyMssClass(rates ? rates(classText) : MssRates{}, row, lines, items, in.site,
                                 DiscountRules::Temporary);
    } else if (rt::IsNumeric(percent)) {
        // With no class and a percent that is not a number, neither branch runs and the line keeps
        // its discount amount.
        DiscountInputs temporary = in;
        temporary.rules = DiscountRules::Temporary;
        discount = ComputeLineDiscount(lines.line(row).DiscCode, row, lines, items, temporary, nullptr);
    }
    if (discount) {
        out.discountText = DisplayAmount(*discount);
        lines.setText(row, PaymentField::DiscAmount, *out.discountText);
    }
    lines.setText(row, PaymentField::MSS, classText);
    return out;
}

}  // namespace entry
