#pragma once

// The runtime's decimal rounding, for its own money type: a double's 15-significant-digit
// decimal form (as the runtime converts a double) scaled by 10^decimals and rounded to a whole
// number, halves to the even digit, without a double's product on the way.

#include <QtGlobal>

#include <optional>

namespace rt::detail {

// The value so scaled and rounded, with its sign; none beyond a 64-bit integer (or for a value
// that is not finite).
std::optional<qint64> ScaledHalfEven(double value, int decimals);

}  // namespace rt::detail
