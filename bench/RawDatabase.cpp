/*
 * Opens one SQLite connection over a whole data folder and runs or prepares statements on it. The
 * constructor opens the commit file first, then attaches and configures each database file through
 * Prepare and Exec, which both need db_ to be open already.
 */
#include "RawDatabase.h"

#include "platform/db/embedded/DataFolder.h"

#include <QUrl>

#include <sqlite3.h>

#include <stdexcept>

RawDatabase::RawDatabase(const QString& folder) {
    const QByteArray main = db::embedded::CommitFile(folder).toUtf8();
    if (sqlite3_open_v2(main.constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // The message belongs to the handle, so it is copied before the close; a failed open can
        // still leave a handle that has to be closed.
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close_v2(db_);
        throw std::runtime_error("Cannot open " + main.toStdString() + ": " + message);
    }
    sqlite3_busy_timeout(db_, 30000);
    for (const QString& name : db::embedded::DatabaseNames()) {
        // With mode=rw a missing file is an error instead of a new empty database. The parameter
        // is honoured because the handle was opened with SQLITE_OPEN_URI.
        const QByteArray uri = (QUrl::fromLocalFile(db::embedded::DatabaseFile(folder, name)).toString(QUrl::FullyEncoded) +
                                QStringLiteral("?mode=rw"))
                                   .toUtf8();
        sqlite3_stmt* attach = Prepare("ATTACH DATABASE ? AS \"" + name.toStdString() + "\"");
        sqlite3_bind_text(attach, 1, uri.constData(), int(uri.size()), SQLITE_TRANSIENT);
        const int rc = sqlite3_step(attach);
        sqlite3_finalize(attach);
        if (rc != SQLITE_DONE) throw std::runtime_error("Cannot attach " + uri.toStdString() + ": " + sqlite3_errmsg(db_));
        // These settings are made per attached database, hence the name in each; a negative
        // cache_size counts KiB, not pages.
        Exec(("PRAGMA \"" + name.toStdString() + "\".journal_mode=TRUNCATE").c_str());
        Exec(("PRAGMA \"" + name.toStdString() + "\".synchronous=FULL").c_str());
        Exec(("PRAGMA \"" + name.toStdString() + "\".cache_size=-" + std::to_string(db::embedded::kPageCacheKiB)).c_str());
    }
}

// If statements are still open, close_v2 puts off the real close until they are finalized.
RawDatabase::~RawDatabase() { sqlite3_close_v2(db_); }

void RawDatabase::Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : sqlite3_errmsg(db_);
        sqlite3_free(error);
        throw std::runtime_error(std::string(sql) + ": " + message);
    }
}

sqlite3_stmt* RawDatabase::Prepare(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), int(sql.size()), &stmt, nullptr) != SQLITE_OK) {
        const std::string message = sqlite3_errmsg(db_);
        sqlite3_finalize(stmt);
        throw std::runtime_error(sql + ": " + message);
    }
    return stmt;
}
