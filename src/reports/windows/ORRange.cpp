/*
 * Refuses a receipt range at the first check that fails, naming the box to correct; a default
 * RangeRefusal, with box 0, means the range is accepted.
 */
#include "reports/windows/ORRange.h"

#include "reports/dialogs/ReceiptRange.h"

namespace reportwin {

namespace {
bool Empty(const QString& text) { return text.isEmpty() || text == QLatin1String("OR"); }
}  // namespace

RangeRefusal ValidateOrRange(const QString& first, const QString& last) {
    const QString format = QStringLiteral("Please check the OR format.");
    if (Empty(first)) return {QStringLiteral("Starting OR should not be empty."), 1};
    if (Empty(last)) return {QStringLiteral("Ending OR should not be empty."), 2};
    const auto a = reportdialogs::ReadReceiptBound(first);
    if (!a) return {format, 1};
    const auto b = reportdialogs::ReadReceiptBound(last);
    if (!b) return {format, 2};
    if (!reportdialogs::ReadReceiptRange(first, last, QString())) return {format, 2};  // two series
    // Equal numbers pass, giving a range of one receipt. "OR0100" to "OR99" is refused, since 100
    // is greater than 99 whatever the width.
    if (a->Number > b->Number) return {QStringLiteral("Starting range should not be greater than the ending range."), 1};
    return {};
}

}  // namespace reportwin
