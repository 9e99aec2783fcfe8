#include "platform/db/embedded/DataFolder.h"

#include "platform/db/DbError.h"
#include "platform/db/ErrorCodes.h"
#include "platform/db/embedded/Schema.h"
#include "platform/db/embedded/Translator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

namespace db::embedded {

namespace {

const char kFingerprintFile[] = "schema.id";

[[noreturn]] void Fail(const QString& description) {
    throw DbError(errc::kDataFolder, QString::fromLatin1(errc::kSourceEngine), description);
}

// An open SQLite handle that closes itself.
class Handle {
public:
    explicit Handle(const QString& file) {
        int rc = sqlite3_open_v2(file.toUtf8().constData(), &db_,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            QString message = db_ ? QString::fromUtf8(sqlite3_errmsg(db_))
                                  : QString::fromUtf8(sqlite3_errstr(rc));
            sqlite3_close_v2(db_);
            db_ = nullptr;
            Fail(QStringLiteral("Cannot create %1: %2").arg(file, message));
        }
        sqlite3_extended_result_codes(db_, 1);
    }
    ~Handle() { sqlite3_close_v2(db_); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    // Runs a script; on failure raises DbError naming `what`.
    void Exec(const QString& script, const QString& what) {
        char* error = nullptr;
        int rc = sqlite3_exec(db_, script.toUtf8().constData(), nullptr, nullptr, &error);
        if (rc != SQLITE_OK) {
            QString message = error ? QString::fromUtf8(error) : QString::fromUtf8(sqlite3_errstr(rc));
            sqlite3_free(error);
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            throw DbError(sqlite3_extended_errcode(db_), QString::fromLatin1(errc::kSourceEngine),
                          QStringLiteral("%1: %2").arg(what, message));
        }
    }
    sqlite3* get() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

void BuildInto(const QString& dir, const std::function<QString(const QString&)>& tables,
               const std::vector<std::pair<QString, QString>>& demo, const QByteArray& fingerprint) {
    for (const QString& name : DatabaseNames()) {
        Handle handle(DatabaseFile(dir, name));
        handle.Exec(QStringLiteral("PRAGMA journal_mode=WAL"), name);
        handle.Exec(QStringLiteral("BEGIN;\n") + tables(name) + QStringLiteral("\n;COMMIT;"),
                    QStringLiteral("db/%1/tables.sql").arg(name));
    }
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
    QFile id(QDir(dir).filePath(QString::fromLatin1(kFingerprintFile)));
    if (!id.open(QIODevice::WriteOnly) || id.write(fingerprint) < 0 || !id.flush())
        Fail(QStringLiteral("Cannot write %1.").arg(id.fileName()));
}

}  // namespace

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

void CreateDatabase(const QString& folder, bool withDemo) {
    QByteArray fingerprint = SchemaFingerprint();
    if (!withDemo) fingerprint += "-schema-only";
    CreateDatabaseFrom(folder, &TablesSql,
                       withDemo ? DemoScripts() : std::vector<std::pair<QString, QString>>(),
                       fingerprint);
}

void CreateDatabaseFrom(const QString& folder, const std::function<QString(const QString&)>& tables,
                        const std::vector<std::pair<QString, QString>>& demo,
                        const QByteArray& fingerprint) {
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
        BuildInto(temp, tables, demo, fingerprint);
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

}  // namespace db::embedded
