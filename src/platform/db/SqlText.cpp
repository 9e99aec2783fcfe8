#include "platform/db/SqlText.h"

#include <cstring>

namespace db {

QString Escape(const QString& value) {
    if (!value.contains(u'\'')) return value;
    QString out = value;
    out.replace(u'\'', QStringLiteral("''"));
    return out;
}

QString Quote(const QString& value) {
    // Written straight into a text of its final length: a value without apostrophes (nearly
    // every one) is copied whole between the two.
    const auto* in = reinterpret_cast<const char16_t*>(value.constData());
    const qsizetype n = value.size();
    qsizetype quotes = 0;
    for (qsizetype i = 0; i < n; ++i) quotes += in[i] == u'\'';
    QString out(n + quotes + 2, Qt::Uninitialized);
    char16_t* o = reinterpret_cast<char16_t*>(out.data());
    *o++ = u'\'';
    if (quotes == 0) {
        if (n > 0) std::memcpy(o, in, std::size_t(n) * sizeof(char16_t));
        o += n;
    } else {
        for (qsizetype i = 0; i < n; ++i) {
            if (in[i] == u'\'') *o++ = u'\'';
            *o++ = in[i];
        }
    }
    *o = u'\'';
    return out;
}

}  // namespace db
