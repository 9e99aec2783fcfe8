#include "platform/report/DocumentPath.h"

#include <QDir>
#include <QFileInfo>

namespace report {

QString DocumentPath::Resolve(const QString& path) {
    QString clean = path;
    clean.replace(u'\\', u'/');
    clean = QDir::cleanPath(clean);
    if (clean.isEmpty() || QFileInfo::exists(clean)) return clean;

    const bool absolute = clean.startsWith(u'/');
    const QStringList parts = clean.split(u'/', Qt::SkipEmptyParts);
    QString current = absolute ? QStringLiteral("/") : QStringLiteral(".");
    QString resolved = absolute ? QStringLiteral("/") : QString();
    for (const QString& part : parts) {
        QString next = part;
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
            if (!found) return clean;
        }
        current = QDir(current).filePath(next);
        resolved = resolved.isEmpty() || resolved.endsWith(u'/') ? resolved + next : resolved + u'/' + next;
    }
    return resolved;
}

bool DocumentPath::Exists(const QString& path) {
    const QFileInfo info(Resolve(path));
    return info.exists() && info.isFile();
}

}  // namespace report
