#pragma once

// The day's documents grouped by revenue or department, at every site that prints one, read as
// a cashier prints them (each through its own query with the values its menu command gives it)
// and cut to what the random day judges: each group's net and the document's sum.

#include "platform/db/Variant.h"

#include <QString>

#include <QtGlobal>
#include <functional>
#include <map>
#include <vector>

namespace moneyday {

using Row = std::map<QString, db::Variant>;

// The rows of the report document at `path`, read through its query as a preview would.
// With `storedSums`, its sums by revenue are read from the stored days alone (ReadStoredSums).
std::vector<Row> DocumentRows(const QString& path, const std::vector<db::Variant>& values, bool storedSums = false);

// What a grouped document shows of a day's money: its net by revenue code ("<document>: <code>",
// for the documents that name the code), the revenues it keeps to (empty: all), and its sum
// ("<document>: total"). A document that lists receipts is read for those `ours` accepts; one
// that only sums them (`sums`: read, else left out) is read for the receipts of `collector`, on
// a day that holds no other receipts of the collector's.
std::map<QString, qint64> ReadGroupedDocuments(const QString& date, const QString& collector,
                                               const std::function<bool(const QString&)>& ours, bool sums);

// Which grouped documents are read and expected now: every one at the run's last step (each
// reading is a dozen documents' queries); the per-revenue summary alone after every other step.
// The summary reads the days' sums by revenue its command stores before it runs, and its next
// reading reuses them: read after every write, a day stored and not read again after a write
// to its rows (a correction of an earlier day's receipt, a TR posted across days) is found.
enum class GroupedRead { All, Summary };
GroupedRead& GroupedReading();
// Whether `key` names a figure of a grouped document that is not read now.
bool GroupedLeftOut(const QString& key);

// The same figures of a receipt whose nets by revenue code are `byRevenue` ("TR" the earlier
// day's temporary receipt it carries, below zero), added to `figures`.
void AddGroupedFigures(std::map<QString, qint64>& figures, const std::map<QString, qint64>& byRevenue, bool sums);

}  // namespace moneyday
