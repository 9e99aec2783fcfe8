#include "platform/ui/AppInfo.h"

#include <QCoreApplication>

namespace ui {

QString AppPath() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QString();
}

QString AppTitle() { return QStringLiteral("Drovanel"); }

Version AppVersion() {
    return Version{DROVANEL_VERSION_MAJOR, DROVANEL_VERSION_MINOR, DROVANEL_VERSION_PATCH};
}

QString AppVersionText() {
    const Version v = AppVersion();
    return QStringLiteral("%1.%2.%3").arg(v.Major).arg(v.Minor).arg(v.Revision);
}

}  // namespace ui
