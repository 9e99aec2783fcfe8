/*
 * Turns a failed SQLite call, or a failure the engine finds itself, into a thrown DbError.
 */
#include "platform/db/embedded/SqliteError.h"

#include "platform/db/DbError.h"
#include "platform/db/ErrorCodes.h"

#include <sqlite3.h>

namespace db::embedded {

void ThrowSqliteError(sqlite3* handle, int rc) {
    long number = handle ? sqlite3_extended_errcode(handle) : rc;
    // When the handle reports no error, the caller's rc supplies the number instead.
    if (number == SQLITE_OK) number = rc;
    QString message = handle ? QString::fromUtf8(sqlite3_errmsg(handle))
                             : QString::fromUtf8(sqlite3_errstr(rc));
    throw DbError(number, QString::fromLatin1(errc::kSourceEngine), message);
}

void ThrowEngineError(long number, const QString& description) {
    throw DbError(number, QString::fromLatin1(errc::kSourceEngine), description);
}

}  // namespace db::embedded
