#pragma once

// The amount texts of the receipt-entry windows. Every amount in a line or a tender box is an
// rt::Currency; these are the one reader and the three writers of its texts.

#include "platform/runtime/Currency.h"

#include <QMetaType>
#include <QString>

namespace entry {

// The value of an amount text: a number with or without digit grouping ("1,250.50",
// " 300 ", "-20"); any other text, the empty one included, is 0.
rt::Currency ParseAmount(const QString& text);
// True when the text, trimmed, reads as a number (grouping allowed).
bool IsAmountText(const QString& text);

// The display form: digit grouping and two decimals ("1,250.00", "-0.50").
QString DisplayAmount(rt::Currency value);
// "0.00": two decimals, no grouping ("1250.00").
QString FixedAmount(rt::Currency value);
// The form a grid cell keeps: "0.00" when the amount is whole cents, else every decimal the
// value has ("1250.00", "12.3456"), so the cell reads back to the same value.
QString CellAmount(rt::Currency value);

}  // namespace entry

Q_DECLARE_METATYPE(rt::Currency)
