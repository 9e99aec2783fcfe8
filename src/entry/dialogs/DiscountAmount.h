#pragma once

// The pharmacy discount as the cashier types it, checked as an amount: digits with or
// without grouping commas ("1,500"), at most two decimals, more than zero. The command gets
// the amount as a plain number ("1500", "150.75"), never the typed text, so a grouping comma
// or a trailing letter can neither be stored nor cut the amount short.

#include <QString>

#include <optional>

namespace DiscountAmount {

// The plain-number text of the typed amount, or nothing when it is not an amount above zero.
std::optional<QString> CommandText(const QString& typed);

}  // namespace DiscountAmount
