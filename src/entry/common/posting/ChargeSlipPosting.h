#pragma once

// The slip totals of a charge-slip line: what its payment rows are written from.

#include "platform/runtime/Currency.h"

#include <QString>

#include <vector>

namespace entry {

// One total of a charge slip: "PY" the ordinary items (Code empty), "FP" one fee item code.
struct SlipTotal {
    QString Kind;
    QString Code;
    rt::Currency Amount;

    bool operator==(const SlipTotal&) const = default;
};

// Adds the amount to the total of that kind and code (compared exactly), or appends a new
// total after the others.
void AddToSlipTotals(std::vector<SlipTotal>& totals, const QString& kind, const QString& code, rt::Currency amount);

}  // namespace entry
