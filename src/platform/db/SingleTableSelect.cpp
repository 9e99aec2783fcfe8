/*
 * Decides whether a SELECT has a simple form reading from one named table, and picks out that
 * table's name and the place just after SELECT. Lex cuts the text into tokens that remember their
 * positions; Parse walks them once, through the column list, the table name, an optional alias and
 * the remaining clauses. An empty optional means the statement was not accepted, either because it
 * could not be read to its end or because it has another form.
 */
#include "platform/db/SingleTableSelect.h"

#include <vector>

namespace db::detail {

namespace {

enum class Kind { Word, Quoted, String, Number, Symbol };

// begin and end are offsets into the statement, end being one past the last character. Strings and
// numbers leave text empty, so it must not be indexed before the kind is checked.
struct Token {
    Kind kind;
    qsizetype begin;
    qsizetype end;
    QString text;  // word or quoted name without its quotes; symbol character
};

bool IsWordStart(QChar c) { return c.isLetter() || c == u'_' || c == u'#' || c == u'@'; }
bool IsWordPart(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'#' || c == u'@' || c == u'$'; }

// A small lexer: words, [bracketed] and "quoted" names, 'strings', numbers and symbols;
// comments and spaces skipped. Nothing for a text it cannot read to its end.
std::optional<std::vector<Token>> Lex(const QString& s) {
    std::vector<Token> tokens;
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
        QChar c = s[i];
        if (c.isSpace()) { ++i; continue; }
        if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
            while (i < n && s[i] != u'\n') ++i;
            continue;
        }
        if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
            qsizetype end = s.indexOf(QStringLiteral("*/"), i + 2);
            if (end < 0) return std::nullopt;
            i = end + 2;
            continue;
        }
        const qsizetype begin = i;
        // The prefix of N'...' belongs to the string; begin still points at the N.
        if ((c == u'N' || c == u'n') && i + 1 < n && s[i + 1] == u'\'') { ++i; c = s[i]; }
        if (c == u'\'') {
            ++i;
            for (;;) {
                if (i >= n) return std::nullopt;
                if (s[i] == u'\'') {
                    // A doubled quote stands for one quote inside the string, so 'it''s' is a
                    // single token.
                    if (i + 1 < n && s[i + 1] == u'\'') { i += 2; continue; }
                    ++i;
                    break;
                }
                ++i;
            }
            tokens.push_back({Kind::String, begin, i, QString()});
            continue;
        }
        if (c == u'[' || c == u'"' || c == u'`') {
            const QChar close = c == u'[' ? u']' : c;
            QString text;
            ++i;
            for (;;) {
                if (i >= n) return std::nullopt;
                if (s[i] == close) {
                    // A doubled closing mark is part of the name: [a]]b] gives a]b.
                    if (i + 1 < n && s[i + 1] == close) { text.append(close); i += 2; continue; }
                    ++i;
                    break;
                }
                text.append(s[i++]);
            }
            tokens.push_back({Kind::Quoted, begin, i, text});
            continue;
        }
        if (IsWordStart(c)) {
            while (i < n && IsWordPart(s[i])) ++i;
            tokens.push_back({Kind::Word, begin, i, s.mid(begin, i - begin)});
            continue;
        }
        if (c.isDigit()) {
            while (i < n && (s[i].isLetterOrNumber() || s[i] == u'.')) ++i;
            tokens.push_back({Kind::Number, begin, i, QString()});
            continue;
        }
        ++i;
        tokens.push_back({Kind::Symbol, begin, i, QString(c)});
    }
    return tokens;
}

// Matches unquoted words only, so a column named [from] is not taken for the keyword.
bool IsWord(const Token& t, const char* word) {
    return t.kind == Kind::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool IsSymbol(const Token& t, char16_t c) { return t.kind == Kind::Symbol && t.text[0] == c; }

bool IsName(const Token& t) { return t.kind == Kind::Word || t.kind == Kind::Quoted; }

}  // namespace

// A table name standing alone gives a null string.
QString SingleTableSelect::Database() const {
    return tableParts.size() >= 2 ? tableParts.first() : QString();
}

std::optional<SingleTableSelect> SingleTableSelect::Parse(const QString& text) {
    auto lexed = Lex(text);
    if (!lexed) return std::nullopt;
    std::vector<Token>& t = *lexed;
    while (!t.empty() && IsSymbol(t.back(), u';')) t.pop_back();
    if (t.empty() || !IsWord(t[0], "select")) return std::nullopt;
    if (t.size() > 1 && IsWord(t[1], "distinct")) return std::nullopt;

    SingleTableSelect result;
    // An offset into the text as passed in, comments and spaces included.
    result.afterSelect = t[0].end;

    // FROM at the outer level.
    std::size_t i = 1;
    // A FROM inside parentheses is passed over: in SELECT (SELECT 1 FROM a) x FROM b, the table is
    // b.
    int depth = 0;
    for (; i < t.size(); ++i) {
        if (IsSymbol(t[i], u'(')) ++depth;
        else if (IsSymbol(t[i], u')')) --depth;
        else if (depth == 0 && IsWord(t[i], "from")) break;
    }
    if (i >= t.size()) return std::nullopt;
    ++i;
    // database..table, database.dbo.table, table
    if (i >= t.size() || !IsName(t[i])) return std::nullopt;
    const qsizetype nameBegin = t[i].begin;
    qsizetype nameEnd = t[i].end;
    QStringList parts{t[i].text};
    ++i;
    while (i < t.size() && IsSymbol(t[i], u'.')) {
        // The parts must touch, since tableText is cut from the statement as one piece.
        if (t[i].begin != nameEnd) return std::nullopt;
        nameEnd = t[i].end;
        ++i;
        if (i < t.size() && IsName(t[i]) && t[i].begin == nameEnd) {
            parts.append(t[i].text);
            nameEnd = t[i].end;
            ++i;
        } else {
            // Nothing between two dots gives an empty part: db..t becomes db, an empty part and t.
            // An empty last part is refused below, which also covers a space after a dot.
            parts.append(QString());
        }
    }
    if (parts.last().isEmpty() || parts.size() > 4) return std::nullopt;
    // tableText keeps the brackets or quotes as written; tableParts has the names without them.
    result.tableText = text.mid(nameBegin, nameEnd - nameBegin);
    result.tableParts = parts;

    // An optional alias, then nothing that brings in a second table or groups rows.
    static const char* const kEnders[] = {"where", "order", "limit", "with", "option"};
    auto isEnder = [&](const Token& tok) {
        for (const char* w : kEnders)
            if (IsWord(tok, w)) return true;
        return false;
    };
    if (i < t.size() && IsWord(t[i], "as")) ++i;
    // Any name that is not an ender passes as the alias, even a keyword. In FROM a JOIN b, JOIN is
    // taken here and the next test then refuses b.
    if (i < t.size() && IsName(t[i]) && !isEnder(t[i])) ++i;
    // Also refuses the comma of FROM a, b.
    if (i < t.size() && !isEnder(t[i])) return std::nullopt;
    depth = 0;
    for (; i < t.size(); ++i) {
        // Only the outer level counts, so WHERE id IN (SELECT id FROM b GROUP BY id) is accepted.
        if (IsSymbol(t[i], u'(')) ++depth;
        else if (IsSymbol(t[i], u')')) --depth;
        else if (depth == 0
                 && (IsWord(t[i], "union") || IsWord(t[i], "group") || IsWord(t[i], "having")
                     || IsWord(t[i], "join") || IsWord(t[i], "intersect") || IsWord(t[i], "except")
                     || IsWord(t[i], "compute") || IsSymbol(t[i], u';')))
            return std::nullopt;
    }
    return result;
}

}  // namespace db::detail
