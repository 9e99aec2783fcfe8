#pragma once

#include "platform/db/RowTable.h"
#include "platform/db/Variant.h"

#include <QStringView>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

struct sqlite3_stmt;

namespace db::embedded {

// Binds values to "?" parameters 1..n: texts as UTF-8, date-times as ISO 8601 text. The
// UTF-8 of the values is written into `arena`, which must stay untouched until the statement
// has run and been reset (SQLite keeps pointers into it instead of copies).
void BindValues(sqlite3_stmt* stmt, const std::vector<Variant>& values, std::string& arena);
// Reads the current row into `rows`, each value as SQLite holds it (texts as UTF-8).
void ReadRow(sqlite3_stmt* stmt, int columns, detail::RowTable& rows);

}  // namespace db::embedded
