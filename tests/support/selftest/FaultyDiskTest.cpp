// The power loss of the fault runs leaves what a disk would hold after it: every byte that was
// synced, however long the file, and nothing that was not. (A large save's journal is longer
// than the longest single write of SQLite's own file system; put back in one write, it came
// back cut short and padded with zeros, and the rollback of such a journal damaged the
// database.)
#include "support/FaultyDisk.h"

#include "platform/runtime/DurableFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using dbtest::Fault;
using dbtest::FaultyDisk;

std::string Pattern(std::size_t length) {
    std::string bytes(length, '\0');
    for (std::size_t i = 0; i < length; ++i) bytes[i] = char(1 + (i * 7 + i / 4096) % 251);
    return bytes;
}

std::string Content(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "(missing)";
    return f.readAll().toStdString();
}

sqlite3_file* OpenThrough(sqlite3_vfs* vfs, const std::string& path) {
    auto* f = static_cast<sqlite3_file*>(sqlite3_malloc(vfs->szOsFile));
    std::memset(f, 0, std::size_t(vfs->szOsFile));
    int out = 0;
    if (vfs->xOpen(vfs, path.c_str(), f, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MAIN_JOURNAL, &out)
        != SQLITE_OK)
        std::_Exit(2);
    return f;
}

// Through the faulty disk: `bytes` written a page at a time to a new file and synced; the file
// then emptied, or removed without its folder being synced; the power lost at the next write.
void SyncThenLose(const std::string& path, const std::string& other, const std::string& bytes, bool remove) {
    FaultyDisk disk;
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    sqlite3_file* f = OpenThrough(vfs, path);
    for (std::size_t at = 0; at < bytes.size(); at += 4096)
        f->pMethods->xWrite(f, bytes.data() + at, int(std::min<std::size_t>(4096, bytes.size() - at)), sqlite3_int64(at));
    f->pMethods->xSync(f, SQLITE_SYNC_NORMAL);
    if (remove) {
        f->pMethods->xClose(f);
        vfs->xDelete(vfs, path.c_str(), 0);
        f = OpenThrough(vfs, other);
    } else {
        f->pMethods->xTruncate(f, 0);
    }
    disk.Arm(Fault::PowerLoss, 1);
    f->pMethods->xWrite(f, "x", 1, 0);
    std::_Exit(0);  // not reached: the write above met the power loss
}

TEST(FaultyDisk, APowerLossGivesBackEverySyncedByteOfAFileEmptiedOrRemovedSinceHoweverLong) {
    const struct {
        const char* what;
        std::size_t length;
        bool remove;
    } cases[] = {
        {"a page, emptied", 4096, false},
        {"300 KiB, emptied", 300 * 1024 + 57, false},
        {"a page, removed", 4096, true},
        {"300 KiB, removed", 300 * 1024 + 57, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const std::string path = QDir(dir.path()).filePath(QStringLiteral("lost.bin")).toStdString();
        const std::string other = QDir(dir.path()).filePath(QStringLiteral("other.bin")).toStdString();
        const std::string bytes = Pattern(c.length);
        EXPECT_EXIT(SyncThenLose(path, other, bytes, c.remove), ::testing::ExitedWithCode(FaultyDisk::kPowerLossExit), "");
        const std::string after = Content(QString::fromStdString(path));
        EXPECT_EQ(after.size(), bytes.size());
        EXPECT_TRUE(after == bytes) << "the file came back with other bytes than were synced";
    }
}

// Through the faulty disk: `bytes` written to a new file and synced, then removed with its
// folder synced, the folder's sync failing or not (SQLite's error code of the removal on
// standard error); the power lost at the next write.
void RemoveThenLose(const std::string& path, const std::string& other, const std::string& bytes, bool syncFails) {
    FaultyDisk disk;
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    sqlite3_file* f = OpenThrough(vfs, path);
    f->pMethods->xWrite(f, bytes.data(), int(bytes.size()), 0);
    f->pMethods->xSync(f, SQLITE_SYNC_NORMAL);
    f->pMethods->xClose(f);
    // The removal is the first write, the folder's sync the second.
    if (syncFails) disk.Arm(Fault::IoError, 2);
    const int rc = vfs->xDelete(vfs, path.c_str(), 1);
    int exists = 1;
    vfs->xAccess(vfs, path.c_str(), SQLITE_ACCESS_EXISTS, &exists);
    std::fprintf(stderr, "removal %d, exists %d\n", rc, exists);
    f = OpenThrough(vfs, other);
    disk.Arm(Fault::PowerLoss, 1);
    f->pMethods->xWrite(f, "x", 1, 0);
    std::_Exit(0);  // not reached
}

// A removal is made durable by its folder's sync: when that sync fails, the file is gone until
// the power fails, and then back with what it held; once synced, it stays gone.
TEST(FaultyDisk, ARemovalWhoseFolderSyncFailedComesBackAfterAPowerLoss) {
    for (const bool syncFails : {true, false}) {
        SCOPED_TRACE(syncFails ? "the folder's sync fails" : "the folder synced");
        QTemporaryDir dir;
        const std::string path = QDir(dir.path()).filePath(QStringLiteral("record.bin")).toStdString();
        const std::string other = QDir(dir.path()).filePath(QStringLiteral("other.bin")).toStdString();
        const std::string bytes = Pattern(700);
        EXPECT_EXIT(RemoveThenLose(path, other, bytes, syncFails), ::testing::ExitedWithCode(FaultyDisk::kPowerLossExit),
                    syncFails ? "removal 1290, exists 0" : "removal 0, exists 0");  // SQLITE_IOERR_DIR_FSYNC
        EXPECT_EQ(QFileInfo::exists(QString::fromStdString(path)), syncFails);
        if (syncFails) EXPECT_TRUE(Content(QString::fromStdString(path)) == bytes);
    }
}

void Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, error ? error : "");
        std::_Exit(3);
    }
}

sqlite3* OpenDatabase(const QString& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Exec(db, "PRAGMA journal_mode=TRUNCATE; PRAGMA synchronous=FULL");
    return db;
}

// A commit that journals some 60 pages (a journal of about 250 KiB) and adds 100 rows.
void Commit(sqlite3* db) {
    Exec(db, "BEGIN IMMEDIATE");
    Exec(db, "UPDATE t SET v = upper(v)");
    Exec(db, "INSERT INTO t (v) SELECT lower(v) FROM t WHERE id <= 100");
    Exec(db, "COMMIT");
}

void CommitAndLose(const QString& file, int n) {
    FaultyDisk disk;
    sqlite3* db = OpenDatabase(file);
    disk.Arm(Fault::PowerLoss, n);
    Commit(db);
    std::_Exit(0);  // past the commit's last write
}

// The engine's own rollback after a power loss at each of the last writes of a commit whose
// journal is long: the database is whole, with or without the commit.
TEST(FaultyDisk, ACommitWithALongJournalCutAtItsLastWritesLeavesADatabaseWholeWithOrWithoutIt) {
    QTemporaryDir dir;
    const QString model = QDir(dir.path()).filePath(QStringLiteral("model.db"));
    {
        sqlite3* db = OpenDatabase(model);
        Exec(db, "CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT); CREATE INDEX tv ON t (v)");
        Exec(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                 "INSERT INTO t (v) SELECT printf('row %04d ', i) || hex(zeroblob(200)) || 'abc' FROM n");
        sqlite3_close(db);
    }
    // How many writes the commit makes.
    int writes = 0;
    {
        const QString file = QDir(dir.path()).filePath(QStringLiteral("count.db"));
        ASSERT_TRUE(QFile::copy(model, file));
        FaultyDisk disk;
        sqlite3* db = OpenDatabase(file);
        disk.Arm(Fault::Full, 100000);
        Commit(db);
        writes = disk.WritesSinceArmed();
        disk.Disarm();
        sqlite3_close(db);
    }
    ASSERT_GT(writes, 100);
    for (int n = writes - 4; n <= writes; ++n) {
        SCOPED_TRACE(n);
        const QString file = QDir(dir.path()).filePath(QStringLiteral("cut-%1.db").arg(n));
        ASSERT_TRUE(QFile::copy(model, file));
        EXPECT_EXIT(CommitAndLose(file, n), ::testing::ExitedWithCode(FaultyDisk::kPowerLossExit), "");
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        std::string check = "(not run)";
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            check = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        else
            check = sqlite3_errmsg(db);
        sqlite3_finalize(stmt);
        EXPECT_EQ(check, "ok");
        long rows = -1;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM t", -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            rows = long(sqlite3_column_int64(stmt, 0));
        sqlite3_finalize(stmt);
        EXPECT_TRUE(rows == 300 || rows == 400) << rows << " rows";
        sqlite3_close(db);
    }
}

}  // namespace

namespace {

// A small file of the program's own written durably through the faulty disk (over `old` when
// that is not empty), its `failing`-th step failing (0: none; its steps: write, sync, rename,
// the folder's sync); "written" or "not written" told on standard error, then the power lost.
void WriteThenLose(const QString& path, const std::string& old, int failing) {
    if (!old.empty() && !rt::WriteFileDurably(path, QByteArray::fromStdString(old))) std::_Exit(2);
    FaultyDisk disk;
    if (failing > 0) disk.Arm(Fault::IoError, failing);
    const bool written = rt::WriteFileDurably(path, "new record");
    std::fprintf(stderr, "%s\n", written ? "written" : "not written");
    disk.LosePower();
}

}  // namespace

// A record written durably is on the disk after a power loss exactly when it was told written:
// a failure at any of its steps tells it not written and leaves the earlier record (or none)
// after the power loss; told written, it is there.
TEST(FaultyDisk, AFileWrittenDurablyIsThereAfterAPowerLossExactlyWhenToldWritten) {
    const struct {
        const char* what;
        const char* old;
        int failing;
        const char* told;
        const char* after;
    } cases[] = {
        {"a new record, no fault", "", 0, "written", "new record"},
        {"over a record, no fault", "old record", 0, "written", "new record"},
        {"its write fails", "old record", 1, "not written", "old record"},
        {"its sync fails", "old record", 2, "not written", "old record"},
        {"its rename fails", "old record", 3, "not written", "old record"},
        {"its folder's sync fails", "old record", 4, "not written", "old record"},
        {"a new record, its folder's sync fails", "", 4, "not written", "(missing)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(QStringLiteral("record.json"));
        EXPECT_EXIT(WriteThenLose(path, c.old, c.failing), ::testing::ExitedWithCode(FaultyDisk::kPowerLossExit),
                    std::string("^") + c.told + "\n");
        EXPECT_EQ(Content(path), c.after);
        EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".new")));
    }
}

// Removed durably: gone after a power loss once told removed; its folder's sync failing, it
// is told not removed and is back after the power loss (to be settled again, not lost).
TEST(FaultyDisk, AFileRemovedDurablyStaysRemovedAfterAPowerLossOnlyWhenToldRemoved) {
    for (const int failing : {0, 1, 2}) {
        SCOPED_TRACE(failing);
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(QStringLiteral("record.json"));
        ASSERT_TRUE(rt::WriteFileDurably(path, "record"));
        EXPECT_EXIT(
            {
                FaultyDisk disk;
                if (failing > 0) disk.Arm(Fault::IoError, failing);
                std::fprintf(stderr, "%s\n", rt::RemoveFileDurably(path) ? "removed" : "not removed");
                disk.LosePower();
            },
            ::testing::ExitedWithCode(FaultyDisk::kPowerLossExit), failing == 0 ? "^removed\n" : "^not removed\n");
        EXPECT_EQ(Content(path), failing == 0 ? "(missing)" : "record");
    }
}
