#include "platform/db/embedded/DataFolder.h"

#include "platform/db/DbError.h"
#include "platform/db/ErrorCodes.h"
#include "platform/db/embedded/Schema.h"
#include "platform/db/embedded/SqliteHandles.h"
#include "platform/db/embedded/Translator.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>

#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <optional>
#include <system_error>

namespace db::embedded {

namespace {

const char kFingerprintFile[] = "schema.id";
const char kSchemaOnly[] = "-schema-only";

[[noreturn]] void Fail(const QString& description) {
    throw DbError(errc::kDataFolder, QString::fromLatin1(errc::kSourceEngine), description);
}

// The clock the demo rows are written by. Their dates count from "now" (the day the folder is
// built); with a demo day named, "now" is that day at the present time of day, whole days
// moved, so that a folder, and the tests copied from one, can be made as on another day.
// The file system is the default one's; only its clock is moved.
sqlite3_vfs* g_defaultVfs = nullptr;
std::atomic<sqlite3_int64> g_demoDayShiftMs{0};
sqlite3_vfs g_demoDayVfs;

int DemoDayCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* now) {
    const int rc = g_defaultVfs->xCurrentTimeInt64(g_defaultVfs, now);
    *now += g_demoDayShiftMs.load(std::memory_order_relaxed);
    return rc;
}

int DemoDayCurrentTime(sqlite3_vfs* vfs, double* now) {
    sqlite3_int64 ms = 0;
    const int rc = DemoDayCurrentTimeInt64(vfs, &ms);
    *now = static_cast<double>(ms) / 86400000.0;
    return rc;
}

// The name of the file system whose clock stands on the demo day, or null (the default one)
// when the demo day is today.
const char* DemoDayVfsName() {
    const QDate day = DemoDay();
    if (day == QDate::currentDate()) return nullptr;
    static const bool registered = [] {
        g_defaultVfs = sqlite3_vfs_find(nullptr);
        if (!g_defaultVfs || g_defaultVfs->iVersion < 2 || !g_defaultVfs->xCurrentTimeInt64) return false;
        g_demoDayVfs = *g_defaultVfs;
        g_demoDayVfs.pNext = nullptr;
        g_demoDayVfs.zName = "drovanel-demo-day";
        g_demoDayVfs.xCurrentTime = DemoDayCurrentTime;
        g_demoDayVfs.xCurrentTimeInt64 = DemoDayCurrentTimeInt64;
        return sqlite3_vfs_register(&g_demoDayVfs, 0) == SQLITE_OK;
    }();
    if (!registered) Fail(QStringLiteral("The demo's day cannot be set: the file system has no clock to move."));
    g_demoDayShiftMs.store(static_cast<sqlite3_int64>(QDate::currentDate().daysTo(day)) * 86400000,
                           std::memory_order_relaxed);
    return g_demoDayVfs.zName;
}

// An open SQLite handle of a database file being built or upgraded.
class Handle {
public:
    explicit Handle(const QString& file, bool create = true) {
        int rc = OpenSqlite(file.toUtf8(), SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0),
                            DemoDayVfsName(), db_);
        if (rc != SQLITE_OK) {
            QString message = db_ ? QString::fromUtf8(sqlite3_errmsg(db_.get()))
                                  : QString::fromUtf8(sqlite3_errstr(rc));
            db_.reset();
            Fail(QStringLiteral("Cannot %1 %2: %3").arg(create ? QStringLiteral("create") : QStringLiteral("open"),
                                                          file, message));
        }
        sqlite3_extended_result_codes(db_.get(), 1);
        sqlite3_busy_timeout(db_.get(), 30000);
    }

    // Runs a script; on failure raises DbError naming `what`.
    void Exec(const QString& script, const QString& what) {
        char* error = nullptr;
        int rc = sqlite3_exec(db_.get(), script.toUtf8().constData(), nullptr, nullptr, &error);
        if (rc != SQLITE_OK) {
            QString message = error ? QString::fromUtf8(error) : QString::fromUtf8(sqlite3_errstr(rc));
            sqlite3_free(error);
            sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            throw DbError(sqlite3_extended_errcode(db_.get()), QString::fromLatin1(errc::kSourceEngine),
                          QStringLiteral("%1: %2").arg(what, message));
        }
    }
    sqlite3* get() const { return db_.get(); }

private:
    SqliteDb db_;
};

void WriteFingerprint(const QString& dir, const QByteArray& fingerprint) {
    QSaveFile id(QDir(dir).filePath(QString::fromLatin1(kFingerprintFile)));
    if (!id.open(QIODevice::WriteOnly) || id.write(fingerprint) < 0 || !id.commit())
        Fail(QStringLiteral("Cannot write %1.").arg(id.fileName()));
}

// withSteps: the program's own schema, whose files record their last upgrade step (and, with
// demo rows, get those of every step).
void BuildInto(const QString& dir, const std::function<QString(const QString&)>& tables,
               const std::vector<std::pair<QString, QString>>& demo, const QByteArray& fingerprint,
               bool withSteps) {
    for (const QString& name : DatabaseNames()) {
        Handle handle(DatabaseFile(dir, name));
        QString script = QStringLiteral("BEGIN;\n") + tables(name) + QStringLiteral("\n;");
        // Also writes the file's first page: a file without tables is a database all the same.
        script += QStringLiteral("PRAGMA user_version = %1;").arg(withSteps ? LatestStep(name) : 0);
        handle.Exec(script + QStringLiteral("COMMIT;"), QStringLiteral("db/%1/tables.sql").arg(name));
    }
    Handle(CommitFile(dir)).Exec(QStringLiteral("PRAGMA user_version = 0"), CommitFile(dir));
    if (!demo.empty()) {
        Handle handle(QStringLiteral(":memory:"));
        for (const QString& name : DatabaseNames()) {
            handle.Exec(QStringLiteral("ATTACH DATABASE '%1' AS %2")
                            .arg(DatabaseFile(dir, name).replace(u'\'', QStringLiteral("''")), name),
                        name);
        }
        RegisterDialectFunctions(handle.get());
        handle.Exec(QStringLiteral("BEGIN"), QStringLiteral("db/demo"));
        for (const auto& [file, text] : demo)
            handle.Exec(text, QStringLiteral("db/demo/") + file);
        handle.Exec(QStringLiteral("COMMIT"), QStringLiteral("db/demo"));
    }
    if (withSteps && !demo.empty()) {
        for (const QString& name : DatabaseNames()) {
            Handle handle(DatabaseFile(dir, name));
            RegisterDialectFunctions(handle.get());
            for (const UpgradeStep& step : UpgradeSteps(name)) {
                if (step.demoSql.trimmed().isEmpty()) continue;
                handle.Exec(QStringLiteral("BEGIN;\n") + step.demoSql + QStringLiteral("\n;COMMIT;"),
                            QStringLiteral("db/%1/upgrades/%2.demo.sql").arg(name, step.name));
            }
        }
    }
    WriteFingerprint(dir, fingerprint);
}

}  // namespace

QDate DemoDay() {
    const QString named = qEnvironmentVariable("DROVANEL_DEMO_DAY").trimmed();
    if (named.isEmpty()) return QDate::currentDate();
    const QDate day = QDate::fromString(named, QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid())
        Fail(QStringLiteral("DROVANEL_DEMO_DAY is \"%1\"; it names the demo's day as yyyy-MM-dd.").arg(named));
    return day;
}

const QStringList& DatabaseNames() {
    static const QStringList names = {
        QStringLiteral("billing"),  QStringLiteral("build_file"), QStringLiteral("patient_data"),
        QStringLiteral("password"), QStringLiteral("inventory"),  QStringLiteral("station"),
        QStringLiteral("accounting")};
    return names;
}

QString DatabaseFile(const QString& folder, const QString& database) {
    return QDir(folder).filePath(database + QStringLiteral(".db"));
}

QString CommitFile(const QString& folder) { return QDir(folder).filePath(QStringLiteral("commit.db")); }

bool IsDataFolder(const QString& folder) {
    for (const QString& name : DatabaseNames())
        if (!QFileInfo(DatabaseFile(folder, name)).isFile()) return false;
    return true;
}

QByteArray RecordedFingerprint(const QString& folder) {
    QFile id(QDir(folder).filePath(QString::fromLatin1(kFingerprintFile)));
    if (!id.open(QIODevice::ReadOnly)) return {};
    return id.readAll().trimmed();
}

namespace {

void Create(const QString& folder, const std::function<QString(const QString&)>& tables,
            const std::vector<std::pair<QString, QString>>& demo, const QByteArray& fingerprint,
            bool withSteps);

}  // namespace

void CreateDatabase(const QString& folder, bool withDemo) {
    QByteArray fingerprint = SchemaFingerprint();
    if (!withDemo) fingerprint += kSchemaOnly;
    Create(folder, &TablesSql, withDemo ? DemoScripts() : std::vector<std::pair<QString, QString>>(),
           fingerprint, true);
}

void CreateDatabaseFrom(const QString& folder, const std::function<QString(const QString&)>& tables,
                        const std::vector<std::pair<QString, QString>>& demo,
                        const QByteArray& fingerprint) {
    Create(folder, tables, demo, fingerprint, false);
}

namespace {

void Create(const QString& folder, const std::function<QString(const QString&)>& tables,
            const std::vector<std::pair<QString, QString>>& demo, const QByteArray& fingerprint,
            bool withSteps) {
    if (folder.trimmed().isEmpty()) Fail(QStringLiteral("No data folder was named."));
    const QString target = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    QFileInfo targetInfo(target);
    if (targetInfo.exists()) {
        if (!targetInfo.isDir()) Fail(QStringLiteral("\"%1\" is a file, not a folder.").arg(target));
        if (IsDataFolder(target)) Fail(QStringLiteral("\"%1\" already holds a database.").arg(target));
        if (!QDir(target).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
            Fail(QStringLiteral("The folder \"%1\" is not empty.").arg(target));
    }
    const QString parent = targetInfo.absolutePath();
    if (!QDir().mkpath(parent)) Fail(QStringLiteral("Cannot create the folder \"%1\".").arg(parent));

    const QString temp = QDir(parent).filePath(
        QStringLiteral(".%1.building-%2-%3")
            .arg(targetInfo.fileName())
            .arg(QCoreApplication::applicationPid())
            .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
    if (!QDir().mkpath(temp)) Fail(QStringLiteral("Cannot create the folder \"%1\".").arg(temp));
    try {
        BuildInto(temp, tables, demo, fingerprint, withSteps);
        std::error_code ec;
        if (targetInfo.exists()) std::filesystem::remove(target.toStdString(), ec);  // empty
        std::filesystem::rename(temp.toStdString(), target.toStdString(), ec);
        if (ec) {
            Fail(QStringLiteral("Cannot move the new database into \"%1\": %2")
                     .arg(target, QString::fromStdString(ec.message())));
        }
    } catch (...) {
        QDir(temp).removeRecursively();
        throw;
    }
}

}  // namespace


// ---------------------------------------------------------------------------------------------
// Checking and upgrading an existing folder

namespace {

QString FileInFolder(const QString& folder, const QString& database) {
    return QStringLiteral("%1 (database \"%2\") of the data folder \"%3\"")
        .arg(QFileInfo(DatabaseFile(folder, database)).fileName(), database, folder);
}

// The text with its comments blanked out (quotes respected), so that commas and brackets in
// comments do not count.
QString WithoutComments(const QString& sql) {
    QString out = sql;
    QChar quote;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out[i];
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"' || c == u'`') {
            quote = c;
        } else if (c == u'[') {
            quote = u']';
        } else if (c == u'-' && i + 1 < out.size() && out[i + 1] == u'-') {
            while (i < out.size() && out[i] != u'\n') out[i++] = u' ';
        } else if (c == u'/' && i + 1 < out.size() && out[i + 1] == u'*') {
            const qsizetype end = out.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype stop = end < 0 ? out.size() : end + 2;
            for (; i < stop; ++i) out[i] = u' ';
            --i;
        }
    }
    return out;
}

QString Unquoted(QString name) {
    if (name.size() >= 2 && (name.front() == u'"' || name.front() == u'[' || name.front() == u'`'))
        name = name.mid(1, name.size() - 2);
    return name;
}

// The definition of one column as a CREATE TABLE text writes it ("Name TEXT COLLATE NOCASE").
std::optional<QString> ColumnDefinition(const QString& createSql, const QString& column) {
    const QString sql = WithoutComments(createSql);
    const qsizetype open = sql.indexOf(u'(');
    const qsizetype close = sql.lastIndexOf(u')');
    if (open < 0 || close <= open) return std::nullopt;
    QStringList pieces;
    int depth = 0;
    QChar quote;
    qsizetype start = open + 1;
    for (qsizetype i = open + 1; i < close; ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"' || c == u'`') quote = c;
        else if (c == u'[') quote = u']';
        else if (c == u'(') ++depth;
        else if (c == u')') --depth;
        else if (c == u',' && depth == 0) {
            pieces << sql.mid(start, i - start).trimmed();
            start = i + 1;
        }
    }
    pieces << sql.mid(start, close - start).trimmed();
    static const QRegularExpression firstWord(QStringLiteral("^(\"[^\"]*\"|\\[[^\\]]*\\]|`[^`]*`|\\S+)"));
    for (const QString& piece : pieces) {
        const auto match = firstWord.match(piece);
        if (match.hasMatch() && Unquoted(match.captured(1)).compare(column, Qt::CaseInsensitive) == 0)
            return piece.simplified();
    }
    return std::nullopt;
}

struct SchemaObject {
    QString type, name, table, sql;
};

std::vector<SchemaObject> SchemaObjects(sqlite3* handle) {
    std::vector<SchemaObject> out;
    SqliteStatement stmt;
    PrepareSqlite(handle,
                  "SELECT type, name, tbl_name, sql FROM sqlite_master WHERE sql IS NOT NULL "
                  "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY CASE type WHEN 'table' THEN 0 "
                  "WHEN 'index' THEN 1 ELSE 2 END, rowid",
                  stmt);
    auto text = [&](int i) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), i)));
    };
    while (stmt && sqlite3_step(stmt.get()) == SQLITE_ROW) out.push_back({text(0), text(1), text(2), text(3)});
    const int rc = FinishSqlite(stmt);
    if (rc != SQLITE_OK) {
        throw DbError(sqlite3_extended_errcode(handle), QString::fromLatin1(errc::kSourceEngine),
                      QString::fromUtf8(sqlite3_errmsg(handle)));
    }
    return out;
}

QStringList ColumnsOf(sqlite3* handle, const QString& table) {
    QStringList out;
    SqliteStatement stmt;
    PrepareSqlite(handle, "SELECT name FROM pragma_table_info(?)", stmt);
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(stmt.get(), 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(stmt.get()) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0)));
    return out;
}

bool ContainsName(const std::vector<SchemaObject>& objects, const QString& type, const QString& name) {
    for (const auto& o : objects)
        if (o.type == type && o.name.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Runs one statement inside a savepoint of the open transaction; false, with nothing of it
// kept, when the rows break a constraint of it (a unique key over repeated values).
bool TryUnderConstraint(Handle& handle, const QString& sql, const QString& what) {
    handle.Exec(QStringLiteral("SAVEPOINT add_index"), what);
    const int rc = sqlite3_exec(handle.get(), sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    if ((rc & 0xff) == SQLITE_CONSTRAINT) {
        handle.Exec(QStringLiteral("ROLLBACK TO add_index; RELEASE add_index"), what);
        return false;
    }
    if (rc != SQLITE_OK) {
        handle.Exec(QStringLiteral("ROLLBACK TO add_index; RELEASE add_index"), what);
        handle.Exec(sql, what);  // fails again, naming the statement
        return true;
    }
    handle.Exec(QStringLiteral("RELEASE add_index"), what);
    return true;
}

// Adds to the open transaction of `handle` what the database's tables.sql has and the file
// lacks: tables, then columns of tables it has, then indexes, views and triggers. A unique
// index that the file's rows break is not added here but returned: the upgrade steps, which
// mend such rows, run first.
std::vector<SchemaObject> AddMissingSchema(Handle& handle, const QString& tablesSql, const QString& what) {
    std::vector<SchemaObject> deferred;
    Handle reference(QStringLiteral(":memory:"));
    reference.Exec(tablesSql, what);
    const auto wanted = SchemaObjects(reference.get());
    const auto present = SchemaObjects(handle.get());
    for (const auto& o : wanted) {
        if (o.type != QLatin1String("table")) continue;
        if (!ContainsName(present, o.type, o.name)) {
            handle.Exec(o.sql, QStringLiteral("%1: adding the table %2").arg(what, o.name));
            continue;
        }
        const QStringList have = ColumnsOf(handle.get(), o.name);
        for (const QString& column : ColumnsOf(reference.get(), o.name)) {
            if (have.contains(column, Qt::CaseInsensitive)) continue;
            const auto definition = ColumnDefinition(o.sql, column);
            if (!definition) Fail(QStringLiteral("%1: cannot read the column %2.%3").arg(what, o.name, column));
            handle.Exec(QStringLiteral("ALTER TABLE \"%1\" ADD COLUMN %2").arg(QString(o.name).replace(u'"', QStringLiteral("\"\"")), *definition),
                        QStringLiteral("%1: adding the column %2.%3 (a column that cannot be added "
                                       "this way needs an upgrade step)").arg(what, o.name, column));
        }
    }
    for (const auto& o : wanted) {
        if (o.type == QLatin1String("table") || ContainsName(present, o.type, o.name)) continue;
        const QString adding = QStringLiteral("%1: adding the %2 %3").arg(what, o.type, o.name);
        if (o.type != QLatin1String("index"))
            handle.Exec(o.sql, adding);
        else if (!TryUnderConstraint(handle, o.sql, adding))
            deferred.push_back(o);
    }
    return deferred;
}

// Brings every view and trigger of tables.sql whose text the file holds otherwise (an earlier
// version's rule) to the current text: each is dropped and made again, the changed ones all
// dropped first and then made in the order tables.sql makes them, so a view that reads another
// finds it. Views and triggers the file lacks are made too; those tables.sql no longer has are
// left alone. Runs inside the upgrade's transaction, before the steps (which are written for a
// folder that has the current schema) and again after them (a step may have made a view of its
// own day's text).
void ReplaceChangedViewsAndTriggers(Handle& handle, const QString& tablesSql, const QString& what) {
    Handle reference(QStringLiteral(":memory:"));
    reference.Exec(tablesSql, what);
    const auto wanted = SchemaObjects(reference.get());
    const auto present = SchemaObjects(handle.get());
    auto isRule = [](const SchemaObject& o) {
        return o.type == QLatin1String("view") || o.type == QLatin1String("trigger");
    };
    std::vector<const SchemaObject*> remake;
    for (const auto& o : wanted) {
        if (!isRule(o)) continue;
        const SchemaObject* stored = nullptr;
        for (const auto& p : present)
            if (p.type == o.type && p.name.compare(o.name, Qt::CaseInsensitive) == 0) stored = &p;
        if (stored && stored->sql == o.sql) continue;
        if (stored) {
            handle.Exec(QStringLiteral("DROP %1 \"%2\"").arg(o.type.toUpper(), QString(stored->name).replace(u'"', QStringLiteral("\"\""))),
                        QStringLiteral("%1: dropping the %2 %3 of an earlier version").arg(what, o.type, o.name));
        }
        remake.push_back(&o);
    }
    for (const SchemaObject* o : remake)
        handle.Exec(o->sql, QStringLiteral("%1: making the %2 %3 as this version writes it").arg(what, o->type, o->name));
}

int UserVersion(Handle& handle) {
    SqliteStatement stmt;
    int value = 0;
    if (PrepareSqlite(handle.get(), "PRAGMA user_version", stmt) == SQLITE_OK && sqlite3_step(stmt.get()) == SQLITE_ROW)
        value = sqlite3_column_int(stmt.get(), 0);
    return value;
}

void UpgradeFile(const QString& folder, const QString& database, bool demo) {
    const QString file = DatabaseFile(folder, database);
    const QString what = FileInFolder(folder, database);
    try {
        Handle handle(file, false);
        RegisterDialectFunctions(handle.get());
        handle.Exec(QStringLiteral("BEGIN IMMEDIATE"), what);
        const int level = UserVersion(handle);  // read inside: another process may have been first
        const std::vector<SchemaObject> deferred = AddMissingSchema(handle, TablesSql(database), what);
        ReplaceChangedViewsAndTriggers(handle, TablesSql(database), what);
        int latest = level;
        for (const UpgradeStep& step : UpgradeSteps(database)) {
            if (step.number <= level) continue;
            const QString stepWhat = QStringLiteral("%1, upgrade step %2").arg(what, step.name);
            if (!step.sql.trimmed().isEmpty()) handle.Exec(step.sql, stepWhat);
            if (demo && !step.demoSql.trimmed().isEmpty()) handle.Exec(step.demoSql, stepWhat + QStringLiteral(" (demo rows)"));
            latest = step.number;
        }
        for (const SchemaObject& o : deferred)
            handle.Exec(o.sql, QStringLiteral("%1: adding the index %2 after the upgrade steps (the rows repeat a value "
                                              "of its unique key, and no step mended them)").arg(what, o.name));
        if (latest != level) ReplaceChangedViewsAndTriggers(handle, TablesSql(database), what);
        if (latest != level) handle.Exec(QStringLiteral("PRAGMA user_version = %1").arg(latest), what);
        handle.Exec(QStringLiteral("COMMIT"), what);
    } catch (const DbError& e) {
        throw DbError(e.Number() == 0 ? errc::kDataFolder : e.Number(), e.Source(),
                      QStringLiteral("The data folder could not be brought to this program's schema; "
                                     "%1 was left as it was. %2").arg(QFileInfo(file).fileName(), e.Description()));
    }
}

}  // namespace

void CheckDataFolderFiles(const QString& folder) {
    for (const QString& name : DatabaseNames()) {
        const QString file = DatabaseFile(folder, name);
        QFileInfo info(file);
        if (!info.exists())
            Fail(QStringLiteral("The database file %1 is missing.").arg(FileInFolder(folder, name)));
        if (!info.isFile())
            Fail(QStringLiteral("The database file %1 is not a file.").arg(FileInFolder(folder, name)));
        // A database whose first writes are still in its write-ahead log may be empty itself.
        const bool logged = QFileInfo(file + QStringLiteral("-wal")).size() > 0;
        if (info.size() == 0) {
            if (logged) continue;
            Fail(QStringLiteral("The database file %1 is empty (0 bytes): it holds no tables. Restore it "
                                "from a copy of the folder.").arg(FileInFolder(folder, name)));
        }
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            Fail(QStringLiteral("The database file %1 cannot be read: %2").arg(FileInFolder(folder, name), f.errorString()));
        const QByteArray header = f.read(16);
        if (header != QByteArray("SQLite format 3\0", 16)) {
            Fail(QStringLiteral("The database file %1 is damaged: it is not a database file. Restore it "
                                "from a copy of the folder.").arg(FileInFolder(folder, name)));
        }
    }
}

void CheckDataFolderIntegrity(const QString& folder) {
    CheckDataFolderFiles(folder);
    for (const QString& name : DatabaseNames()) {
        const QString file = DatabaseFile(folder, name);
        // Opened as the upgrade opens it: a journal a program left behind is rolled back first,
        // as any opening of the file would, so the check reads what is on file.
        Handle handle(file, false);
        SqliteStatement stmt;
        QString found;
        int rc = PrepareSqlite(handle.get(), "PRAGMA integrity_check(3)", stmt);
        if (rc == SQLITE_OK) {
            QStringList lines;
            while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW)
                lines << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0)));
            if (rc == SQLITE_DONE && lines != QStringList{QStringLiteral("ok")}) found = lines.join(QStringLiteral("; "));
        }
        if (rc != SQLITE_OK && rc != SQLITE_DONE) found = QString::fromUtf8(sqlite3_errmsg(handle.get()));
        stmt.reset();
        const int primary = rc & 0xff;
        if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
            // Another program holds the file at this moment: not damage (the opening waits and
            // tries again).
            throw DbError(rc, QString::fromLatin1(errc::kSourceEngine),
                          QStringLiteral("The database file %1 is in use: %2").arg(FileInFolder(folder, name), found));
        }
        if (!found.isEmpty()) {
            Fail(QStringLiteral("The database file %1 is damaged: SQLite's integrity check of it found: %2. Nothing "
                                "of the folder was changed; restore the file from a copy of the folder.")
                     .arg(FileInFolder(folder, name), found));
        }
    }
}

void UpgradeDataFolder(const QString& folder, bool assumeDemo) {
    CheckDataFolderFiles(folder);
    const bool marked = QFileInfo::exists(QDir(folder).filePath(QString::fromLatin1(kFingerprintFile)));
    QByteArray recorded = RecordedFingerprint(folder);
    if (!marked && !assumeDemo) return;       // not a folder of the program's schema
    if (marked && recorded.isEmpty()) return;  // built from other texts
    const bool schemaOnly = recorded.endsWith(kSchemaOnly);
    if (schemaOnly) recorded.chop(qsizetype(sizeof(kSchemaOnly) - 1));
    const QByteArray current = SchemaFingerprint();
    if (recorded == current) return;
    // Every file read through before the first is changed: a damaged one stops the upgrade
    // with the folder as it was, not half of it brought to the new schema.
    CheckDataFolderIntegrity(folder);
    for (const QString& name : DatabaseNames()) UpgradeFile(folder, name, !schemaOnly);
    WriteFingerprint(folder, schemaOnly ? current + kSchemaOnly : current);
}

}  // namespace db::embedded
