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
std::vector<Row> DocumentRows(const QString& path, const std::vector<db::Variant>& values);

// What a grouped document shows of a day's money: its net by revenue code ("<document>: <code>",
// for the documents that name the code), the revenues it keeps to (empty: all), and its sum
// ("<document>: total"). A document that lists receipts is read for those `ours` accepts; one
// that only sums them (`sums`: read, else left out) is read for the receipts of `collector`, on
// a day that holds no other receipts of the collector's.
std::map<QString, qint64> ReadGroupedDocuments(const QString& date, const QString& collector,
                                               const std::function<bool(const QString&)>& ours, bool sums);

// Whether the grouped documents are read and expected now: they are judged at a day's last
// step and at the run's last (each reading is a dozen documents' queries).
bool& GroupedJudged();

// The same figures of a receipt whose nets by revenue code are `byRevenue` ("TR" the earlier
// day's temporary receipt it carries, below zero), added to `figures`.
void AddGroupedFigures(std::map<QString, qint64>& figures, const std::map<QString, qint64>& byRevenue, bool sums);

}  // namespace moneyday
