#include "platform/db/embedded/Schema.h"

#include "platform/db/DbError.h"
#include "platform/db/ErrorCodes.h"
#include "platform/db/embedded/DataFolder.h"

#include <QRegularExpression>

#include <map>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

static void InitSchemaResources() { Q_INIT_RESOURCE(drovanel_schema); }

namespace db::embedded {

namespace {

void EnsureResources() {
    static const bool done = [] {
        ::InitSchemaResources();
        return true;
    }();
    (void)done;
}

QString ReadResource(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(file.readAll());
}

}  // namespace

QString TablesSql(const QString& database) {
    EnsureResources();
    return ReadResource(QStringLiteral(":/db/%1/tables.sql").arg(database));
}

std::vector<std::pair<QString, QString>> DemoScripts() {
    EnsureResources();
    std::vector<std::pair<QString, QString>> out;
    QDir dir(QStringLiteral(":/db/demo"));
    const QStringList names = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString& name : names) out.emplace_back(name, ReadResource(dir.filePath(name)));
    return out;
}

std::vector<UpgradeStep> UpgradeSteps(const QString& database) {
    EnsureResources();
    static const QRegularExpression pattern(QStringLiteral("^(\\d{3})-([A-Za-z0-9_-]+?)(\\.demo)?\\.sql$"));
    QDir dir(QStringLiteral(":/db/%1/upgrades").arg(database));
    std::map<int, UpgradeStep> steps;
    for (const QString& file : dir.entryList(QDir::Files, QDir::Name)) {
        const auto match = pattern.match(file);
        if (!match.hasMatch()) {
            throw DbError(errc::kDataFolder, QString::fromLatin1(errc::kSourceEngine),
                          QStringLiteral("The upgrade file db/%1/upgrades/%2 is not named NNN-name.sql or "
                                         "NNN-name.demo.sql.").arg(database, file));
        }
        const int number = match.captured(1).toInt();
        const QString name = match.captured(1) + u'-' + match.captured(2);
        UpgradeStep& step = steps[number];
        if (!step.name.isEmpty() && step.name != name) {
            throw DbError(errc::kDataFolder, QString::fromLatin1(errc::kSourceEngine),
                          QStringLiteral("Two upgrade steps of db/%1 have the number %2: %3 and %4.")
                              .arg(database, match.captured(1), step.name, name));
        }
        step.number = number;
        step.name = name;
        (match.captured(3).isEmpty() ? step.sql : step.demoSql) = ReadResource(dir.filePath(file));
    }
    std::vector<UpgradeStep> out;
    for (auto& [number, step] : steps) out.push_back(std::move(step));
    return out;
}

int LatestStep(const QString& database) {
    const auto steps = UpgradeSteps(database);
    return steps.empty() ? 0 : steps.back().number;
}

QByteArray SchemaFingerprint() {
    // The files are compiled into the program, so the digest is worked out once: every
    // opening of a data folder compares it, and reading and hashing the demo rows each time
    // cost more than the rest of the opening.
    static const QByteArray fingerprint = [] {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (const QString& name : DatabaseNames()) {
            hash.addData(name.toUtf8());
            hash.addData(TablesSql(name).toUtf8());
            for (const UpgradeStep& step : UpgradeSteps(name)) {
                hash.addData(step.name.toUtf8());
                hash.addData(step.sql.toUtf8());
                hash.addData(step.demoSql.toUtf8());
            }
        }
        for (const auto& [name, text] : DemoScripts()) {
            hash.addData(name.toUtf8());
            hash.addData(text.toUtf8());
        }
        return hash.result().toHex();
    }();
    return fingerprint;
}

}  // namespace db::embedded
