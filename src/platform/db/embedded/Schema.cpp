#include "platform/db/embedded/Schema.h"

#include "platform/db/DbError.h"
#include "platform/db/ErrorCodes.h"
#include "platform/db/embedded/DataFolder.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <map>

#include <QCryptographicHash>
#include <QDir>
#include <QResource>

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

// A compiled-in file or folder; its folder's listing (protected in QResource) made public.
class ResourceNode : public QResource {
public:
    using QResource::QResource;
    using QResource::children;
    using QResource::isDir;
};

// A compiled-in file's bytes, as they are in the source tree (empty when there is none).
QByteArray ResourceBytes(const QString& path) {
    const ResourceNode resource(path);
    if (!resource.isValid() || resource.isDir()) return QByteArray();
    return resource.uncompressedData();
}

QString ReadResource(const QString& path) { return QString::fromUtf8(ResourceBytes(path)); }

// The names of a compiled-in folder's files in name order, as QDir lists them.
QStringList ResourceFiles(const QString& folder) {
    QStringList names;
    const ResourceNode dir(folder);
    for (const QString& child : dir.children())
        if (!ResourceNode(folder + u'/' + child).isDir()) names << child;
    std::sort(names.begin(), names.end());
    return names;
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
    // cost more than the rest of the opening. The files' bytes are hashed as they are stored
    // (UTF-8, the texts' own encoding, so the digest is the one of their texts), without the
    // texts made of them, nor a listing of their folders through the file system's classes:
    // a process that opens one folder (each run of the fault tests) paid a fifth of its start
    // for it.
    static const QByteArray fingerprint = [] {
        EnsureResources();
        static const QRegularExpression pattern(QStringLiteral("^(\\d{3})-([A-Za-z0-9_-]+?)(\\.demo)?\\.sql$"));
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (const QString& name : DatabaseNames()) {
            hash.addData(name.toUtf8());
            hash.addData(ResourceBytes(QStringLiteral(":/db/%1/tables.sql").arg(name)));
            // The steps in number order, each its name, its text for every folder, its text for
            // demo folders (UpgradeSteps checks the names and numbers as a folder is upgraded).
            const QString folder = QStringLiteral(":/db/%1/upgrades").arg(name);
            std::map<int, std::pair<QString, std::array<QByteArray, 2>>> steps;
            for (const QString& file : ResourceFiles(folder)) {
                const auto match = pattern.match(file);
                // A file named otherwise, or two steps of one number, fail the opening as the
                // upgrade itself would.
                if (!match.hasMatch()) UpgradeSteps(name);
                auto& step = steps[match.captured(1).toInt()];
                const QString stepName = match.captured(1) + u'-' + match.captured(2);
                if (!step.first.isEmpty() && step.first != stepName) UpgradeSteps(name);
                step.first = stepName;
                step.second[match.captured(3).isEmpty() ? 0 : 1] = ResourceBytes(folder + u'/' + file);
            }
            for (const auto& [number, step] : steps) {
                hash.addData(step.first.toUtf8());
                hash.addData(step.second[0]);
                hash.addData(step.second[1]);
            }
        }
        for (const QString& file : ResourceFiles(QStringLiteral(":/db/demo"))) {
            if (!file.endsWith(QLatin1String(".sql"))) continue;
            hash.addData(file.toUtf8());
            hash.addData(ResourceBytes(QStringLiteral(":/db/demo/") + file));
        }
        return hash.result().toHex();
    }();
    return fingerprint;
}

}  // namespace db::embedded
