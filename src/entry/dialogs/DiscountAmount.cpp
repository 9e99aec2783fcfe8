#include "entry/dialogs/DiscountAmount.h"

#include "platform/runtime/Currency.h"
#include "platform/runtime/Runtime.h"

#include <QRegularExpression>

namespace DiscountAmount {

std::optional<QString> CommandText(const QString& typed) {
    // Whole digits (grouped by threes with commas, or not grouped at all), then an optional
    // point with up to two decimals; blanks around are allowed. The largest amount taken has
    // twelve whole digits, well inside what the amount type holds.
    static const QRegularExpression form(QStringLiteral(
        "^\\s*(?:(?:\\d{1,3}(?:,\\d{3}){1,3}|\\d{1,12})(?:\\.\\d{0,2})?|\\.\\d{1,2})\\s*$"));
    if (!form.match(typed).hasMatch()) return std::nullopt;
    bool ok = false;
    const double value = rt::ToDouble(typed, &ok);
    if (!ok) return std::nullopt;
    const rt::Currency amount = rt::Currency::FromDouble(value);
    if (amount <= rt::Currency()) return std::nullopt;
    return amount.Text();
}

}  // namespace DiscountAmount
