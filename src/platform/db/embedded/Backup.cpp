/*
 * Copies the databases of a data folder into a new folder, all as of one moment. BackupDataFolder
 * checks the target, has CopyInto fill a temporary folder beside it and renames that into place,
 * so a copy that failed does not appear under the target's name. CopyInto attaches the database
 * files to one in-memory connection, BeginReadOfEveryFile locks them against commits, and only
 * then are schema.id and the databases copied, with the locks held to the end. Failures detected
 * here are raised as DbError through BackupFail.
 */
#include "platform/db/DbError.h"
#include "platform/db/ErrorCodes.h"
#include "platform/db/embedded/DataFolder.h"
#include "platform/db/embedded/SqliteHandles.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>
#include <QUrl>

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

namespace db::embedded {

namespace {

// How long the copy waits for a moment when no save is committing.
constexpr int kReadLockSeconds = 120;

[[noreturn]] void BackupFail(long number, const QString& description) {
    throw DbError(number, QString::fromLatin1(errc::kSourceEngine), description);
}

QString ErrorOf(const SqliteDb& db) { return db ? QString::fromUtf8(sqlite3_errmsg(db.get())) : QString(); }

// Runs one statement to its end; the result code.
int Step(sqlite3* db, const QByteArray& sql) {
    SqliteStatement stmt;
    int rc = PrepareSqlite(db, sql, stmt);
    if (rc == SQLITE_OK) {
        // Rows are read and dropped: the callers want the locks or the effect of a statement, not
        // its data.
        while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        }
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    return rc;
}

// Opens the read transaction over every database file: a shared lock on each, held until it
// ends, so that no commit can change any of them meanwhile. The locks are taken without
// waiting and all given back when one is busy (a save committing), then tried again: waiting
// for one while holding the others could wait for a save that waits for the copy.
void BeginReadOfEveryFile(sqlite3* db, const QString& folder) {
    QDeadlineTimer deadline(kReadLockSeconds * 1000);
    for (;;) {
        // A plain BEGIN takes no lock yet; the first read of each attached file does, hence the
        // count over its sqlite_master.
        int rc = Step(db, "BEGIN");
        for (const QString& name : DatabaseNames()) {
            if (rc != SQLITE_OK) break;
            rc = Step(db, QStringLiteral("SELECT count(*) FROM \"%1\".sqlite_master").arg(name).toUtf8());
        }
        if (rc == SQLITE_OK) return;
        // Taken before the ROLLBACK, which replaces the connection's last error message.
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        Step(db, "ROLLBACK");
        // Extended result codes keep the primary code in the low byte: 261 (SQLITE_BUSY_RECOVERY)
        // gives 5, SQLITE_BUSY. Errors other than busy or locked are raised at once.
        const int primary = rc & 0xff;
        if ((primary != SQLITE_BUSY && primary != SQLITE_LOCKED) || deadline.hasExpired()) {
            BackupFail(rc, QStringLiteral("The data folder \"%1\" could not be read for the copy: %2")
                               .arg(folder, message));
        }
        // The pause is random, 5 to 39 ms, so that the retries do not fall into step with regular
        // saves.
        QThread::msleep(QRandomGenerator::global()->bounded(5, 40));
    }
}

void CopyInto(const QString& folder, const QString& dir) {
    SqliteDb source;
    // The in-memory main database only serves to attach the files to, so that one transaction
    // spans them all. The URI flag lets ATTACH read its argument as a URI, where mode=rw makes a
    // missing file an error instead of creating it.
    if (OpenSqlite(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr, source)
        != SQLITE_OK)
        BackupFail(errc::kDataFolder, QStringLiteral("Cannot open SQLite: %1").arg(ErrorOf(source)));
    sqlite3_extended_result_codes(source.get(), 1);
    sqlite3_busy_timeout(source.get(), kReadLockSeconds * 1000);  // attaching reads each file's header
    for (const QString& name : DatabaseNames()) {
        // Read and write: a save cut short by a kill leaves a journal that the first reader
        // of the file plays back.
        const QByteArray uri = (QUrl::fromLocalFile(DatabaseFile(folder, name)).toString(QUrl::FullyEncoded)
                                + QStringLiteral("?mode=rw")).toUtf8();
        SqliteStatement attach;
        const QByteArray sql = QStringLiteral("ATTACH DATABASE ? AS \"%1\"").arg(name).toUtf8();
        int rc = PrepareSqlite(source.get(), sql, attach);
        if (rc == SQLITE_OK) {
            sqlite3_bind_text(attach.get(), 1, uri.constData(), int(uri.size()), SQLITE_TRANSIENT);
            rc = sqlite3_step(attach.get());
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        }
        attach.reset();
        if (rc != SQLITE_OK) {
            BackupFail(rc, QStringLiteral("The database file %1 of the data folder \"%2\" cannot be opened: %3")
                               .arg(QFileInfo(DatabaseFile(folder, name)).fileName(), folder, ErrorOf(source)));
        }
    }
    // From here a busy file is reported at once: a wait inside SQLite would keep the locks already
    // taken, which BeginReadOfEveryFile must avoid.
    sqlite3_busy_timeout(source.get(), 0);
    BeginReadOfEveryFile(source.get(), folder);
    // Within the read: the schema digest goes with the files it describes.
    const QString id = QDir(folder).filePath(QStringLiteral("schema.id"));
    if (QFileInfo::exists(id) && !QFile::copy(id, QDir(dir).filePath(QStringLiteral("schema.id"))))
        BackupFail(errc::kDataFolder, QStringLiteral("Cannot copy %1.").arg(id));
    for (const QString& name : DatabaseNames()) {
        const QString file = DatabaseFile(dir, name);
        SqliteDb target;
        int rc = OpenSqlite(file.toUtf8(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr, target);
        if (rc == SQLITE_OK) {
            sqlite3_backup* backup =
                sqlite3_backup_init(target.get(), "main", source.get(), name.toUtf8().constData());
            if (!backup) {
                // sqlite3_backup_init leaves its error on the target connection, not on the
                // source.
                rc = sqlite3_errcode(target.get());
            } else {
                // The -1 asks for all remaining pages in one call. The finish call is needed
                // whatever the outcome, to release the backup; its code counts only after a
                // complete copy, otherwise the step's own error is kept.
                rc = sqlite3_backup_step(backup, -1);
                const int finished = sqlite3_backup_finish(backup);
                rc = rc == SQLITE_DONE ? finished : rc;
            }
        }
        if (rc != SQLITE_OK) {
            Step(source.get(), "ROLLBACK");
            BackupFail(rc, QStringLiteral("The copy of %1 of the data folder \"%2\" failed: %3")
                               .arg(QFileInfo(file).fileName(), folder, ErrorOf(target)));
        }
    }
    Step(source.get(), "COMMIT");
}

}  // namespace

void BackupDataFolder(const QString& folder, const QString& target) {
    CheckDataFolderFiles(folder);
    const QString source = QFileInfo(folder).canonicalFilePath();
    if (target.trimmed().isEmpty()) BackupFail(errc::kDataFolder, QStringLiteral("No folder was named for the copy."));
    // Cleaning drops a trailing slash: "/data/copy/" becomes "/data/copy", so that fileName()
    // below gives "copy" and absolutePath() gives "/data".
    const QString to = QDir::cleanPath(QFileInfo(target).absoluteFilePath());
    QFileInfo toInfo(to);
    if (toInfo.exists()) {
        if (!toInfo.isDir()) BackupFail(errc::kDataFolder, QStringLiteral("\"%1\" is a file, not a folder.").arg(to));
        // Hidden and system entries count too, so a folder that only looks empty is refused.
        if (!QDir(to).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
            BackupFail(errc::kDataFolder, QStringLiteral("The folder \"%1\" is not empty.").arg(to));
    }
    const QString parent = toInfo.absolutePath();
    if (!QDir().mkpath(parent)) BackupFail(errc::kDataFolder, QStringLiteral("Cannot create the folder \"%1\".").arg(parent));
    // A sibling of the target, normally on the same file system, so that the rename moves it
    // without copying. The process id and eight random hex digits keep runs apart, as in
    // ".copy.copying-4711-00ab12cd".
    const QString temp = QDir(parent).filePath(QStringLiteral(".%1.copying-%2-%3")
                                                   .arg(toInfo.fileName())
                                                   .arg(QCoreApplication::applicationPid())
                                                   .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
    if (!QDir().mkpath(temp)) BackupFail(errc::kDataFolder, QStringLiteral("Cannot create the folder \"%1\".").arg(temp));
    try {
        CopyInto(source, temp);
        std::error_code ec;
        // This deletes only an empty folder, so files that arrived since the check stay; the
        // rename then fails, and its error, which overwrites ec, is the one reported.
        if (toInfo.exists()) std::filesystem::remove(to.toStdString(), ec);  // empty
        std::filesystem::rename(temp.toStdString(), to.toStdString(), ec);
        if (ec) {
            BackupFail(errc::kDataFolder, QStringLiteral("Cannot move the copy into \"%1\": %2")
                                              .arg(to, QString::fromStdString(ec.message())));
        }
    } catch (...) {
        // The partial copy is removed whatever was thrown; parent folders created above stay.
        QDir(temp).removeRecursively();
        throw;
    }
}

}  // namespace db::embedded
