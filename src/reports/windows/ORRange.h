#pragma once

// The checks of the OR-range report window: a receipt number is the prefix "OR" (two
// characters), digits of any width and optionally the series suffix (letters). The numbers
// after the prefix are compared as numbers, so leading zeros do not count.

#include <QString>

namespace reportwin {

struct RangeRefusal {
    QString message;
    int box = 0;  // 1 first box, 2 last box; 0 when the range may be reported
};

// The checks in their order on the two boxes' texts.
RangeRefusal ValidateOrRange(const QString& first, const QString& last);

}  // namespace reportwin
