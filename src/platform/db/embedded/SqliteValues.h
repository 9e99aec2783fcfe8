#pragma once

#include "platform/db/Variant.h"

#include <QHash>

#include <string>
#include <vector>

struct sqlite3_stmt;

namespace db::embedded {

// Binds values to "?" parameters 1..n: texts as UTF-8, date-times as ISO 8601 text. The
// UTF-8 of the values is written into `arena`, which must stay untouched until the statement
// has run and been reset (SQLite keeps pointers into it instead of copies).
void BindValues(sqlite3_stmt* stmt, const std::vector<Variant>& values, std::string& arena);
// Date-times already read from their text: making a local date-time asks the C library for
// the time zone each time, which costs more than the rest of a look-up.
class DateTextCache {
public:
    // The date-time of a text; invalid when it is not one.
    QDateTime Get(const QString& text);

private:
    QHash<QString, QDateTime> map_;
};

// Reads the current row; a text in a column declared as a date reads as a date-time.
void ReadRow(sqlite3_stmt* stmt, const std::vector<bool>& dateColumns, DateTextCache& dates,
             std::vector<Variant>& row);

}  // namespace db::embedded
