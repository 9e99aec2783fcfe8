/*
 * Turns a report path into a file on disk by correcting its separators and letter case, then
 * trying the demo folder when the path's own folder has no such file. Resolve gives a path back
 * even when nothing is found, so Exists tests the result again, and MissingText names the same
 * folders that Resolve searched.
 */
#include "platform/report/DocumentPath.h"

#include <QDir>
#include <QFileInfo>

namespace report {

namespace {

QString CleanPath(const QString& path) {
    QString clean = path;
    clean.replace(u'\\', u'/');
    return QDir::cleanPath(clean);
}

// The path as it stands on disk, each part found without regard to case; the clean path when
// a part is not there.
QString ResolveHere(const QString& path) {
    const QString clean = CleanPath(path);
    if (clean.isEmpty() || QFileInfo::exists(clean)) return clean;

    const bool absolute = clean.startsWith(u'/');
    const QStringList parts = clean.split(u'/', Qt::SkipEmptyParts);
    QString current = absolute ? QStringLiteral("/") : QStringLiteral(".");
    QString resolved = absolute ? QStringLiteral("/") : QString();
    for (const QString& part : parts) {
        QString next = part;
        // An exact name wins; the folder is listed only when that fails, and the first entry equal
        // but for case is taken.
        if (!QFileInfo::exists(QDir(current).filePath(part))) {
            const QStringList entries =
                QDir(current).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
            bool found = false;
            for (const QString& entry : entries) {
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    next = entry;
                    found = true;
                    break;
                }
            }
            // One part missing gives up the whole walk, so the caller gets the path as written,
            // not half corrected.
            if (!found) return clean;
        }
        current = QDir(current).filePath(next);
        // A relative path starts empty, so "a/b" does not come back as "./a/b", and the root's
        // slash is not doubled.
        resolved = resolved.isEmpty() || resolved.endsWith(u'/') ? resolved + next : resolved + u'/' + next;
    }
    return resolved;
}

bool IsFile(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

}  // namespace

QString DocumentPath::DemoFolderName() { return QStringLiteral("Reports_DEMO"); }

// For "x/Reports_North/OR.rpt" this gives "x/Reports_North" and "x/Reports_DEMO"; a folder without
// the prefix gives only itself.
QStringList DocumentPath::Folders(const QString& path) {
    const QFileInfo info(CleanPath(path));
    const QString folder = info.path();
    QStringList folders{folder};
    const QString name = QFileInfo(folder).fileName();
    if (name.startsWith(QLatin1String("Reports_"), Qt::CaseInsensitive) &&
        name.compare(DemoFolderName(), Qt::CaseInsensitive) != 0)
        folders << QFileInfo(folder).dir().filePath(DemoFolderName());
    return folders;
}

QString DocumentPath::Resolve(const QString& path) {
    const QString here = ResolveHere(path);
    if (IsFile(here)) return here;
    const QStringList folders = Folders(path);
    const QString file = QFileInfo(CleanPath(path)).fileName();
    // Starts at 1 because folder 0 is the path's own, tried above.
    for (qsizetype i = 1; i < folders.size(); ++i) {
        const QString there = ResolveHere(QDir(folders[i]).filePath(file));
        if (IsFile(there)) return there;
    }
    return here;
}

QString DocumentPath::MissingText(const QString& path) {
    const QString file = QFileInfo(CleanPath(path)).fileName();
    const QStringList folders = Folders(path);
    return QStringLiteral("The report document %1 was not found. It was looked for in %2.")
        .arg(file, folders.join(QStringLiteral(" and in ")));
}

bool DocumentPath::Exists(const QString& path) {
    const QFileInfo info(Resolve(path));
    return info.exists() && info.isFile();
}

}  // namespace report
