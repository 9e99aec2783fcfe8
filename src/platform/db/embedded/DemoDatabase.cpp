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

QString EnsureDemoDatabase() { return EnsureDemoDatabaseIn(DefaultDemoFolder()); }

QString EnsureDemoDatabaseIn(const QString& folder) {
    const QFileInfo info(folder);
    const bool fresh = !info.exists()
                       || (info.isDir()
                           && QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System));
    if (fresh) {
        try {
            CreateDatabase(folder, true);
        } catch (const DbError&) {
            // Another instance of the program may have built it at the same moment.
            if (!IsDataFolder(folder)) throw;
        }
    }
    // A folder that holds entries is never rebuilt: an earlier one is upgraded in place, and
    // a missing, empty or damaged file is an error naming it.
    UpgradeDataFolder(folder, true);
    return EmbeddedConnectionString(folder);
}

}  // namespace db::embedded
