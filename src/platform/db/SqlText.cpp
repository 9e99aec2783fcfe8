#include "platform/db/SqlText.h"

namespace db {

QString Escape(const QString& value) {
    if (!value.contains(u'\'')) return value;
    QString out = value;
    out.replace(u'\'', QStringLiteral("''"));
    return out;
}

QString Quote(const QString& value) {
    QString out;
    out.reserve(value.size() + 2);
    out.append(u'\'');
    for (QChar c : value) {
        if (c == u'\'') out.append(u'\'');
        out.append(c);
    }
    out.append(u'\'');
    return out;
}

}  // namespace db
