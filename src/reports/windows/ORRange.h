#pragma once

// The checks of the OR-range report window: a receipt number is the prefix "OR" (two
// characters) followed by digits; the numbers after the prefix are compared as whole numbers
// of any length, so that no number is too large to compare.

#include <QString>

namespace reportwin {

struct RangeRefusal {
    QString message;
    int box = 0;  // 1 first box, 2 last box; 0 when the range may be reported
};

// The checks in their order on the two boxes' texts.
RangeRefusal ValidateOrRange(const QString& first, const QString& last);
// Compares the numbers after the prefix: negative, 0 or positive as first <, = or > last.
// Digits only are compared digit by digit (leading zeros do not count); other numeric texts
// (pasted) by their value.
int CompareRangeNumbers(const QString& first, const QString& last);

}  // namespace reportwin
