#pragma once

#include <QString>

struct sqlite3;

namespace db::embedded {

// Raises the DbError of a failed SQLite call: SQLite's extended result code, the engine as
// source and SQLite's message.
[[noreturn]] void ThrowSqliteError(sqlite3* handle, int rc);
// Raises a DbError of the engine with a number and description of its own.
[[noreturn]] void ThrowEngineError(long number, const QString& description);

}  // namespace db::embedded
