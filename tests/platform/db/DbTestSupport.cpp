/*
 * Builds a throwaway database folder for tests and picks which writes a fault sweep hits. The
 * folder's tables are made, changed and counted through plain SQLite handles, apart from the
 * db::Connection that Open gives out, so a test can check one path against the other. Each raw
 * call opens its own handle and closes it before returning. The sweeps share one seed per process,
 * which is printed so that a failing run can be repeated.
 */
#include "DbTestSupport.h"

#include "platform/db/embedded/DataFolder.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>

namespace dbtest {

namespace {

sqlite3* OpenRaw(const QString& file) {
    sqlite3* handle = nullptr;
    // Without the create flag a missing file is an error, not a new empty database. SQLite can
    // hand back a handle even when opening fails, so it is closed on that path too.
    if (sqlite3_open_v2(file.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << file.toStdString();
        sqlite3_close(handle);
        return nullptr;
    }
    // Waits up to 30 seconds for a lock another connection holds, instead of failing at once as
    // busy.
    sqlite3_busy_timeout(handle, 30000);
    return handle;
}

}  // namespace

TestFolder::TestFolder() : dir_(std::make_unique<QTemporaryDir>()) {
    path_ = dir_->filePath(QStringLiteral("data"));
    // Must come before RawExec, which can only open a database that already exists.
    db::embedded::CreateDatabase(path_, false);
    RawExec(QStringLiteral(
        "create table tbTestRows (ID integer primary key, Writer varchar(20) collate nocase, "
        "Seq int, Note varchar(50) collate nocase, Amount money, Posted datetime);"
        "create table tbTestCounter (CounterID int primary key, Total int not null);"
        "insert into tbTestCounter values (1, 0);"));
}

QString TestFolder::ConnectionString() const { return db::EmbeddedConnectionString(path_); }

db::Connection TestFolder::Open() const {
    db::Connection conn;
    conn.Open(ConnectionString());
    return conn;
}

void TestFolder::RawExec(const QString& sql) const {
    sqlite3* handle = OpenRaw(db::embedded::DatabaseFile(path_, QStringLiteral("billing")));
    if (!handle) return;
    char* error = nullptr;
    if (sqlite3_exec(handle, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK)
        ADD_FAILURE() << "raw statement failed: " << (error ? error : "?");
    sqlite3_free(error);
    sqlite3_close(handle);
}

// Gives the first column of the first row. A query that yields no row counts as a failure and
// returns -1, just as bad SQL does.
qint64 TestFolder::RawCount(const QString& sql) const {
    sqlite3* handle = OpenRaw(db::embedded::DatabaseFile(path_, QStringLiteral("billing")));
    if (!handle) return -1;
    sqlite3_stmt* stmt = nullptr;
    qint64 value = -1;
    if (sqlite3_prepare_v2(handle, sql.toUtf8().constData(), -1, &stmt, nullptr) == SQLITE_OK
        && sqlite3_step(stmt) == SQLITE_ROW)
        value = sqlite3_column_int64(stmt, 0);
    else
        ADD_FAILURE() << "raw query failed: " << sqlite3_errmsg(handle);
    sqlite3_finalize(stmt);
    sqlite3_close(handle);
    return value;
}

QString TestFolder::IntegrityCheck() const {
    QStringList results;
    for (const QString& name : db::embedded::DatabaseNames()) {
        sqlite3* handle = OpenRaw(db::embedded::DatabaseFile(path_, name));
        if (!handle) return QStringLiteral("cannot open ") + name;
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(handle, "pragma integrity_check", -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const QString line = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
            if (line != QLatin1String("ok")) results.append(name + QStringLiteral(": ") + line);
        }
        sqlite3_finalize(stmt);
        sqlite3_close(handle);
    }
    return results.isEmpty() ? QStringLiteral("ok") : results.join(u'\n');
}

namespace {

quint64 FaultSeed() {
    static const quint64 seed = [] {
        bool given = false;
        const quint64 value = qEnvironmentVariable("DROVANEL_FAULT_SEED").toULongLong(&given);
        // An unset or unparsable variable falls back to a random seed below 1000000.
        const quint64 s = given ? value : QRandomGenerator::system()->generate64() % 1000000;
        std::printf("fault sweeps: seed %llu (DROVANEL_FAULT_SEED=%llu runs them again)\n",
                    static_cast<unsigned long long>(s), static_cast<unsigned long long>(s));
        // Flushed at once so the seed is not lost in the buffer if a later test crashes.
        std::fflush(stdout);
        return s;
    }();
    return seed;
}

}  // namespace

WriteSweep SweepOfWrites(int which) {
    WriteSweep sweep;
    sweep.seed = FaultSeed();
    if (qEnvironmentVariableIsSet("DROVANEL_LONG_FAULTS")) return sweep;
    sweep.stride = WriteSweep::kLightStride;
    // Neighbouring values of which start one write apart. With a stride of 10, seed 12 and which
    // 3, first is 1 + 15 % 10 = 6, so writes 6, 16, 26 are hit.
    sweep.first = 1 + int((sweep.seed + quint64(which)) % quint64(sweep.stride));
    return sweep;
}

std::string WriteSweep::Describe() const {
    return "writes " + std::to_string(first) + ", " + std::to_string(first + stride) + ", ... (DROVANEL_FAULT_SEED=" +
           std::to_string(seed) + (stride == 1 ? ", DROVANEL_LONG_FAULTS)" : ")");
}

}  // namespace dbtest
