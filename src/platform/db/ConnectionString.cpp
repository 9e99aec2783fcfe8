/*
 * Reads connection strings to tell whether they mean the embedded engine and whether they name a
 * database. Pairs cuts the text into keys and values in written order, and both public functions
 * scan that list, comparing keys without regard to case. Malformed parts are dropped rather than
 * reported.
 */
#include "platform/db/ConnectionString.h"

#include <QList>
#include <utility>

namespace db::detail {

namespace {

// Splits "key=value;key={va;lue};..." into pairs.
QList<std::pair<QString, QString>> Pairs(const QString& text) {
    QList<std::pair<QString, QString>> out;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        qsizetype eq = text.indexOf(u'=', i);
        qsizetype semi = text.indexOf(u';', i);
        // In "abc;Driver=x" the ";" at 3 comes before the "=" at 10, so reading restarts at 4;
        // otherwise "abc;Driver" would be taken as the key.
        if (eq < 0 || (semi >= 0 && semi < eq)) {
            // a part without "=": skip it
            if (semi < 0) break;
            i = semi + 1;
            continue;
        }
        QString key = text.mid(i, eq - i).trimmed();
        qsizetype v = eq + 1;
        while (v < n && text[v] == u' ') ++v;
        QString value;
        if (v < n && text[v] == u'{') {
            // "{...}" with "}}" standing for one "}".
            qsizetype k = v + 1;
            while (k < n) {
                if (text[k] == u'}') {
                    if (k + 1 < n && text[k + 1] == u'}') {
                        value.append(u'}');
                        k += 2;
                        continue;
                    }
                    break;
                }
                value.append(text[k++]);
            }
            // Text between the closing brace and the next ";" is ignored. A brace left open takes
            // the rest of the string as its value.
            qsizetype next = text.indexOf(u';', k);
            i = next < 0 ? n : next + 1;
        } else {
            qsizetype end = text.indexOf(u';', v);
            if (end < 0) end = n;
            value = text.mid(v, end - v).trimmed();
            i = end + 1;
        }
        out.append({key, value});
    }
    return out;
}

}  // namespace

// When a key is repeated its last value counts.
std::optional<QString> EmbeddedFolder(const QString& connectionString) {
    bool embedded = false;
    std::optional<QString> folder;
    for (const auto& [key, value] : Pairs(connectionString)) {
        if (key.compare(u"Driver", Qt::CaseInsensitive) == 0)
            embedded = value.compare(u"embedded", Qt::CaseInsensitive) == 0;
        else if (key.compare(u"Data Source", Qt::CaseInsensitive) == 0)
            folder = value;
    }
    if (!embedded) return std::nullopt;
    // Embedded without a Data Source gives an empty folder, which callers can tell from nullopt,
    // the answer for other drivers.
    return folder.value_or(QString());
}

bool NamesDatabase(const QString& connectionString) {
    for (const auto& [key, value] : Pairs(connectionString)) {
        if ((key.compare(u"Database", Qt::CaseInsensitive) == 0
             || key.compare(u"Initial Catalog", Qt::CaseInsensitive) == 0)
            && !value.isEmpty())
            return true;
    }
    return false;
}

}  // namespace db::detail
