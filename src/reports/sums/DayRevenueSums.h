#pragma once

// The day's money by revenue stored for the documents that print only each revenue's totals
// (they read vwCashDayRevenueSums: the stored days' sums, the other days' lines live).

#include "platform/db/Connection.h"

#include <QDate>

namespace report { class ReportDocument; }

namespace reportsums {

enum class DaysRead {
    Stored,  // every day of the period is stored now
    Live,    // another program was saving (or another connection of this one holds a
             // transaction): nothing was stored, the days not stored are read live
};

// Stores the sums of every day from `first` to `last` not stored yet, in one transaction on
// `connection`, begun only if the data can be written at once: a document never waits for
// another desk's save, nor fails for it. A failure of the store itself rolls it back and
// raises DbError.
DaysRead StoreDayRevenueSums(db::Connection& connection, const QDate& first, const QDate& last);

// Points an opened document's sums (its table vwCashDayRevenueSums) at the stored sums alone
// (vwCashDayRevenueStored): for a document whose days were all just stored, which then reads
// no line of them again.
void ReadStoredSums(report::ReportDocument& document);

}  // namespace reportsums
