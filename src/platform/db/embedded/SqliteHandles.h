#pragma once

// The SQLite connection handles and prepared statements the engine opens outside its
// statement cache, each owned by one object that gives it back to SQLite when it goes:
// an early return or an exception no longer leaks a handle or leaves a file open.

#include <QByteArray>

#include <sqlite3.h>

#include <memory>

namespace db::embedded {

struct SqliteCloser {
    void operator()(sqlite3* db) const noexcept { sqlite3_close_v2(db); }
};
struct SqliteFinalizer {
    void operator()(sqlite3_stmt* statement) const noexcept { sqlite3_finalize(statement); }
};

// A connection handle, closed when it goes.
using SqliteDb = std::unique_ptr<sqlite3, SqliteCloser>;
// A prepared statement, finalized when it goes.
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

// sqlite3_open_v2 into `out`; the result code. A handle SQLite gives back with a failure is
// kept in `out` too, so that its message can be read before it is closed.
inline int OpenSqlite(const QByteArray& file, int flags, const char* vfs, SqliteDb& out) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.constData(), &raw, flags, vfs);
    out.reset(raw);
    return rc;
}

// sqlite3_prepare_v2 of the whole of `sql` into `out`; the result code.
inline int PrepareSqlite(sqlite3* db, const QByteArray& sql, SqliteStatement& out) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &raw, nullptr);
    out.reset(raw);
    return rc;
}

// Finalizes now and gives the result code of the statement's last step (SQLITE_OK when it
// ran to its end), which a finalize at the end of the scope would lose.
inline int FinishSqlite(SqliteStatement& statement) { return sqlite3_finalize(statement.release()); }

}  // namespace db::embedded
