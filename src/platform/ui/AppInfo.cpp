/*
 * Tells the windows the program's folder, title, icon and version; the version numbers are fixed
 * when the program is built.
 */
#include "platform/ui/AppInfo.h"

#include "platform/runtime/ProgramTitle.h"

#include <QCoreApplication>
#include <QIcon>

// The icon pictures are compiled into this library.
static void InitIconResources() { Q_INIT_RESOURCE(icons); }

namespace ui {

QString AppPath() {
    // The folder is known only once the application object exists; before that the path is empty.
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QString();
}

QString AppTitle() { return rt::ProgramTitle(); }

QIcon AppIcon() {
    // Registers the compiled-in pictures, which must happen before their paths are used.
    InitIconResources();
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 256})
        icon.addFile(QStringLiteral(":/icons/drovanel-%1.png").arg(size), QSize(size, size));
    return icon;
}

Version AppVersion() {
    return Version{DROVANEL_VERSION_MAJOR, DROVANEL_VERSION_MINOR, DROVANEL_VERSION_PATCH};
}

QString AppVersionText() {
    const Version v = AppVersion();
    return QStringLiteral("%1.%2.%3").arg(v.Major).arg(v.Minor).arg(v.Revision);
}

}  // namespace ui
