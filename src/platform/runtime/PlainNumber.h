#pragma once

// A number as plain text for a command text: the shortest text of at most 15 significant
// digits, a full stop as decimal point, no grouping, no trailing zeros and never an exponent
// (1500, 1234.5, 0, -20, 0.00001, 100000000000000000000). The receipt commands and the report
// windows' commands write their numbers through it.

#include <QString>

namespace rt {

QString PlainNumberText(double value);

}  // namespace rt
