#pragma once

// What the files of the doctors' refund window share: the two lists' column counts, the colour
// of a released voucher, and a number read from a row.

#include "platform/db/Recordset.h"

#include <QColor>
#include <QLatin1String>

namespace doctors::refundgrid {

inline constexpr int kPendingCols = 12;
inline constexpr int kProcessedCols = 17;
inline const QColor kReleased(0xC0, 0xFF, 0xC0);  // light green

// A number column of a row; 0 when null.
inline double Number(const db::Recordset& rs, const char* column) {
    return rs.IsNull(QLatin1String(column)) ? 0 : rs.Number(QLatin1String(column));
}

}  // namespace doctors::refundgrid
