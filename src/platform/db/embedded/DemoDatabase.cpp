#include "platform/db/embedded/DemoDatabase.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/ErrorCodes.h"
#include "platform/db/embedded/DataFolder.h"
#include "platform/db/embedded/Schema.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <filesystem>
#include <system_error>

namespace db::embedded {

QString DefaultDemoFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
        .filePath(QStringLiteral("demo"));
}

namespace {

bool IsCurrent(const QString& folder) {
    return IsDataFolder(folder) && RecordedFingerprint(folder) == SchemaFingerprint();
}

void Build(const QString& folder) {
    if (!QFileInfo::exists(folder)) {
        CreateDatabase(folder, true);
        return;
    }
    // Built from another schema: build the new one beside it, then swap them.
    const QString stamp = QString::number(QDateTime::currentMSecsSinceEpoch());
    const QString fresh = folder + QStringLiteral(".new-") + stamp;
    const QString old = folder + QStringLiteral(".old-") + stamp;
    CreateDatabase(fresh, true);
    std::error_code ec;
    std::filesystem::rename(folder.toStdString(), old.toStdString(), ec);
    if (ec) {
        QDir(fresh).removeRecursively();
        throw DbError(errc::kDataFolder, QString::fromLatin1(errc::kSourceEngine),
                      QStringLiteral("Cannot replace the demo database \"%1\": %2")
                          .arg(folder, QString::fromStdString(ec.message())));
    }
    std::filesystem::rename(fresh.toStdString(), folder.toStdString(), ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::rename(old.toStdString(), folder.toStdString(), ignored);
        QDir(fresh).removeRecursively();
        throw DbError(errc::kDataFolder, QString::fromLatin1(errc::kSourceEngine),
                      QStringLiteral("Cannot replace the demo database \"%1\": %2")
                          .arg(folder, QString::fromStdString(ec.message())));
    }
    QDir(old).removeRecursively();
}

}  // namespace

QString EnsureDemoDatabase() { return EnsureDemoDatabaseIn(DefaultDemoFolder()); }

QString EnsureDemoDatabaseIn(const QString& folder) {
    if (!IsCurrent(folder)) {
        try {
            Build(folder);
        } catch (const DbError&) {
            // Another instance of the program may have built it at the same moment.
            if (!IsCurrent(folder)) throw;
        }
    }
    return EmbeddedConnectionString(folder);
}

}  // namespace db::embedded
