// Stand-in for the statement translator while it is not in the tree (the build leaves this
// file out as soon as embedded/Translator.cpp exists): statements pass unchanged apart from
// "db..name" -> "db.name"; a text starting with a "db..procedure" name is a call whose
// values are quoted texts or numbers separated by commas.
#include "platform/db/embedded/Translator.h"

#include "platform/db/DbError.h"

namespace db::embedded {

namespace {

QString Collapse(const QString& text) {
    QString out;
    out.reserve(text.size());
    bool inString = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        if (c == u'\'') inString = !inString;
        if (!inString && c == u'.' && i + 1 < text.size() && text[i + 1] == u'.') continue;
        out.append(c);
    }
    return out;
}

bool ParseCall(const QString& text, Translation& t) {
    const QString s = text.trimmed();
    qsizetype i = 0;
    while (i < s.size() && (s[i].isLetterOrNumber() || s[i] == u'_' || s[i] == u'.')) ++i;
    const QString name = s.left(i);
    if (!name.contains(QStringLiteral(".."))) return false;
    t.kind = Translation::Kind::Call;
    t.procedure = name;
    while (i < s.size()) {
        while (i < s.size() && (s[i].isSpace() || s[i] == u',')) ++i;
        if (i >= s.size()) break;
        if (s[i] == u'\'') {
            QString value;
            ++i;
            while (i < s.size()) {
                if (s[i] == u'\'') {
                    if (i + 1 < s.size() && s[i + 1] == u'\'') { value.append(u'\''); i += 2; continue; }
                    ++i;
                    break;
                }
                value.append(s[i++]);
            }
            t.args.emplace_back(value);
        } else {
            qsizetype start = i;
            while (i < s.size() && s[i] != u',') ++i;
            const QString word = s.mid(start, i - start).trimmed();
            bool ok = false;
            if (word.compare(u"null", Qt::CaseInsensitive) == 0) t.args.emplace_back();
            else if (qint64 n = word.toLongLong(&ok); ok) t.args.emplace_back(n);
            else t.args.emplace_back(word.toDouble());
        }
        t.argNames.emplace_back();
    }
    return true;
}

}  // namespace

std::shared_ptr<const std::vector<Translation>> Translator::Translate(const QString& text) {
    return std::make_shared<const std::vector<Translation>>(TranslateUncached(text));
}

std::vector<Translation> Translator::TranslateUncached(const QString& text) {
    Translation t;
    if (!ParseCall(text, t)) {
        t = Translation{};
        t.sql = Collapse(text);
    }
    return {t};
}

void RegisterDialectFunctions(sqlite3*) {}

}  // namespace db::embedded
