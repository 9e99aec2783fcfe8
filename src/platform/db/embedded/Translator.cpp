#include "platform/db/embedded/Translator.h"

#include "platform/db/embedded/CallParser.h"
#include "platform/db/embedded/StatementParser.h"
#include "platform/db/embedded/Tokenizer.h"

namespace db::embedded {

using namespace Qt::Literals::StringLiterals;

namespace {

// First words of statements the embedded engine does not run from a text.
constexpr QLatin1String kOtherStatements[] = {
    "create"_L1, "alter"_L1, "drop"_L1, "declare"_L1, "set"_L1, "if"_L1, "while"_L1, "begin"_L1, "commit"_L1,
    "rollback"_L1, "save"_L1, "truncate"_L1, "merge"_L1, "use"_L1, "print"_L1, "grant"_L1, "revoke"_L1,
    "deny"_L1, "with"_L1, "return"_L1, "goto"_L1, "waitfor"_L1, "raiserror"_L1, "throw"_L1, "dbcc"_L1,
    "backup"_L1, "restore"_L1, "bulk"_L1, "open"_L1, "close"_L1, "fetch"_L1, "deallocate"_L1, "kill"_L1,
    "go"_L1, "disable"_L1, "enable"_L1, "checkpoint"_L1, "reconfigure"_L1, "shutdown"_L1, "readtext"_L1,
    "writetext"_L1, "updatetext"_L1, "setuser"_L1, "revert"_L1, "break"_L1, "continue"_L1, "else"_L1,
    "end"_L1};

bool IsOtherStatement(const Token& t)
{
    for (QLatin1String w : kOtherStatements)
        if (t.IsKeyword(w)) return true;
    return false;
}

}  // namespace

bool Translator::IsCallText(const QString& text)
{
    // Blanks and comments as the tokenizer skips them; an unterminated comment is left to the
    // full translation, which reports it.
    const qsizetype size = text.size();
    qsizetype pos = 0;
    while (pos < size) {
        const QChar c = text[pos];
        if (c.isSpace()) {
            ++pos;
        } else if (c == u'-' && pos + 1 < size && text[pos + 1] == u'-') {
            while (pos < size && text[pos] != u'\n' && text[pos] != u'\r') ++pos;
        } else if (c == u'/' && pos + 1 < size && text[pos + 1] == u'*') {
            int depth = 0;
            while (true) {
                if (pos >= size) return false;
                if (text[pos] == u'/' && pos + 1 < size && text[pos + 1] == u'*') {
                    ++depth;
                    pos += 2;
                } else if (text[pos] == u'*' && pos + 1 < size && text[pos + 1] == u'/') {
                    pos += 2;
                    if (--depth == 0) break;
                } else {
                    ++pos;
                }
            }
        } else {
            break;
        }
    }
    if (pos >= size) return false;
    const QChar c = text[pos];
    if (c == u'[' || c == u'"') return true;  // a quoted procedure name
    if (!IsNameStart(c)) return false;
    if ((c == u'N' || c == u'n') && pos + 1 < size && text[pos + 1] == u'\'') return false;  // N'text'
    qsizetype end = pos + 1;
    while (end < size && IsNamePart(text[end])) ++end;
    // The first word, looked at in place (no copy): this runs before every cache look-up.
    const QStringView word = QStringView(text).mid(pos, end - pos);
    auto is = [word](QLatin1String keyword) {
        return word.size() == keyword.size() && word.compare(keyword, Qt::CaseInsensitive) == 0;
    };
    if (is("exec"_L1) || is("execute"_L1)) return true;
    // The words StatementParser::StartsStatement takes; a statement judged a call here would
    // still be translated rightly, only not cached.
    if (word.size() == 6 && (is("select"_L1) || is("insert"_L1) || is("update"_L1) || is("delete"_L1))) return false;
    for (QLatin1String w : kOtherStatements)
        if (is(w)) return false;
    return true;
}

Translator::Translator(std::size_t capacity) : capacity_(capacity == 0 ? 1 : capacity) {}

std::shared_ptr<const std::vector<Translation>> Translator::Translate(const QString& text)
{
    {
        std::lock_guard lock(mutex_);
        const auto found = index_.find(text);
        if (found != index_.end()) {
            // Most recently used first.
            if (found->second != order_.begin()) order_.splice(order_.begin(), order_, found->second);
            return found->second->second;
        }
    }
    auto translated = std::make_shared<const std::vector<Translation>>(TranslateUncached(text, kinds_.get()));
    if (IsCallText(text)) return translated;  // calls are not kept (see IsCallText)
    std::lock_guard lock(mutex_);
    const auto found = index_.find(text);
    if (found != index_.end()) return found->second->second;
    order_.emplace_front(text, translated);
    index_.emplace(text, order_.begin());
    while (order_.size() > capacity_) {
        index_.erase(order_.back().first);
        order_.pop_back();
    }
    return translated;
}

void Translator::SetColumnKinds(std::shared_ptr<const ColumnKinds> kinds)
{
    std::lock_guard lock(mutex_);
    kinds_ = std::move(kinds);
    order_.clear();
    index_.clear();
}

std::size_t Translator::CachedCount() const
{
    std::lock_guard lock(mutex_);
    return order_.size();
}

namespace {

bool IsSqlWordStart(QChar c)
{
    return c.isLetter() || c == u'_' || c.unicode() >= 0x80;
}

bool IsSqlWordPart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c.unicode() >= 0x80;
}

// Takes the literals a statement compares in its WHERE (or HAVING) clause out as "?"
// parameters (Translation::shape and ::literals). Only a text, or a plain number, right after
// a comparison operator (= == <> != < <= > >=) is taken: there a bound value means exactly
// what the literal does (neither has an affinity). Elsewhere it may not: in a select list a
// literal names the result's column (so subqueries of a select list keep theirs too), in
// ORDER BY or GROUP BY an expression may have to match a result column, and in LIKE the
// pattern steers the query plan. Anything unusual in the text (parameters, comments, an
// unterminated quote) leaves the statement as it is.
void TakeOutLiterals(Translation& t)
{
    const QString& sql = t.sql;
    const QChar* s = sql.constData();
    const qsizetype n = sql.size();
    auto afterComparison = [s](qsizetype at) {
        qsizetype i = at - 1;
        while (i >= 0 && s[i].isSpace()) --i;
        if (i < 0) return false;
        const QChar before = i > 0 ? s[i - 1] : QChar();
        if (s[i] == u'=') return true;
        if (s[i] == u'<') return before != u'<';
        if (s[i] == u'>') return before != u'>' && before != u'-';
        return false;
    };
    QString shape;
    std::vector<Variant> literals;
    qsizetype copied = 0;  // sql before this position is in shape already
    auto takeOut = [&](qsizetype start, qsizetype end, Variant value) {
        if (shape.isEmpty()) shape.reserve(n);
        shape.append(s + copied, start - copied);
        shape += u'?';
        copied = end;
        literals.push_back(std::move(value));
    };
    // Per parenthesis level: inside a WHERE or HAVING clause. A level inherits its parent's
    // state; its own words change it (a subquery's WHERE counts only inside an outer one).
    std::vector<char> inWhereAt{0};
    auto word = [&](QStringView w) {
        // Only the few words below matter: most words are told apart by length or first letter.
        if (w.size() < 3 || w.size() > 9) return;
        switch (w[0].unicode() | 0x20) {
        case 'e': case 'g': case 'h': case 'i': case 'l': case 'o': case 's': case 'u': case 'v': case 'w': break;
        default: return;
        }
        auto is = [w](QLatin1String k) {
            return w.size() == k.size() && w.compare(k, Qt::CaseInsensitive) == 0;
        };
        char& state = inWhereAt.back();
        const bool outerWhere = inWhereAt.size() == 1 || inWhereAt[inWhereAt.size() - 2];
        if (is("where"_L1) || is("having"_L1)) {
            state = outerWhere;
        } else if (is("select"_L1) || is("group"_L1) || is("order"_L1) || is("union"_L1) || is("except"_L1) ||
                   is("intersect"_L1) || is("limit"_L1) || is("window"_L1) || is("set"_L1) || is("values"_L1)) {
            state = 0;
        }
    };
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s[i];
        if (c == u'\'') {
            const qsizetype start = i++;
            bool doubled = false;
            while (i < n) {
                if (s[i] == u'\'') {
                    if (i + 1 < n && s[i + 1] == u'\'') {
                        doubled = true;
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            if (i >= n) return;
            ++i;
            const bool glued = start > 0 && IsSqlWordPart(s[start - 1]);  // X'...' (a blob)
            if (inWhereAt.back() && !glued && afterComparison(start)) {
                QString value(s + start + 1, i - start - 2);
                if (doubled) value.replace(QStringLiteral("''"), QStringLiteral("'"));
                takeOut(start, i, Variant(std::move(value)));
            }
        } else if (c == u'"' || c == u'`' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            ++i;
            while (i < n) {
                if (s[i] == close) {
                    if (close != u']' && i + 1 < n && s[i + 1] == close) {
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            if (i >= n) return;
            ++i;
        } else if (IsSqlWordStart(c)) {
            const qsizetype start = i++;
            while (i < n && IsSqlWordPart(s[i])) ++i;
            word(QStringView(s + start, i - start));
        } else if (IsDigit(c) || (c == u'.' && i + 1 < n && IsDigit(s[i + 1]))) {
            const qsizetype start = i;
            qsizetype digits = 0;
            bool point = false;
            while (i < n && IsDigit(s[i])) ++i, ++digits;
            if (i < n && s[i] == u'.') {
                point = true;
                ++i;
                while (i < n && IsDigit(s[i])) ++i, ++digits;
            }
            // An exponent, hex or a number glued to a name stays as written.
            if (i < n && (IsSqlWordPart(s[i]) || s[i] == u'.')) {
                while (i < n && (IsSqlWordPart(s[i]) || s[i] == u'.')) ++i;
                continue;
            }
            if (!inWhereAt.back() || !afterComparison(start)) continue;
            const QByteArray number = QStringView(s + start, i - start).toLatin1();
            bool ok = false;
            if (!point) {
                const qint64 value = number.toLongLong(&ok);
                if (ok) takeOut(start, i, Variant(value));
            } else if (digits <= 15) {
                // Up to 15 digits a decimal reads as the same double whoever reads it.
                const double value = number.toDouble(&ok);
                if (ok) takeOut(start, i, Variant(value));
            }
        } else if (c == u'?' || c == u':' || c == u'@' || c == u'$' || c == u'#' ||
                   (c == u'-' && i + 1 < n && s[i + 1] == u'-') || (c == u'/' && i + 1 < n && s[i + 1] == u'*')) {
            return;  // parameters or comments already: left as it is
        } else {
            if (c == u'(') inWhereAt.push_back(inWhereAt.back());
            if (c == u')') {
                if (inWhereAt.size() == 1) return;  // unbalanced: left as it is
                inWhereAt.pop_back();
            }
            ++i;
        }
    }
    // Well under SQLite's bound on parameters; a text with more keeps its literals.
    if (literals.empty() || literals.size() > 999) return;
    shape.append(s + copied, n - copied);
    t.shape = std::move(shape);
    t.literals = std::move(literals);
}

}  // namespace

std::vector<Translation> Translator::TranslateUncached(const QString& text, const ColumnKinds* kinds)
{
    // The common call shape is read straight from the text.
    if (IsCallText(text)) {
        if (std::optional<Translation> call = CallParser::ParsePlain(text)) {
            std::vector<Translation> result;
            result.push_back(std::move(*call));
            return result;
        }
    }
    const std::vector<Token> tokens = Tokenizer::Tokenize(text);
    std::vector<Translation> result;
    std::size_t index = 0;
    while (true) {
        while (tokens[index].IsOperator(";")) ++index;
        const Token& first = tokens[index];
        if (first.Is(Token::Type::End)) break;
        if (StatementParser::StartsStatement(first) || first.IsOperator("(")) {
            Translation t;
            t.kind = Translation::Kind::Statement;
            t.sql = StatementParser(tokens, kinds).Translate(index);
            TakeOutLiterals(t);
            result.push_back(std::move(t));
        } else if (first.IsKeyword("exec") || first.IsKeyword("execute")) {
            result.push_back(CallParser::Parse(tokens, index));
        } else if (IsOtherStatement(first)) {
            RaiseTranslationError(
                QStringLiteral("The statement %1 is not supported by the embedded engine").arg(first.text.toUpper()),
                first.position);
        } else if (first.Is(Token::Type::Identifier) || first.Is(Token::Type::QuotedIdentifier)) {
            // A text that starts with a name is a procedure call without EXEC.
            result.push_back(CallParser::Parse(tokens, index));
        } else {
            const QString shown = first.Is(Token::Type::String) ? QStringLiteral("the text '%1'").arg(first.text.left(40))
                                                                : QStringLiteral("'%1'").arg(first.text.left(40));
            RaiseTranslationError(QStringLiteral("Unexpected %1 at the start of a statement").arg(shown), first.position);
        }
    }
    if (result.empty())
        RaiseTranslationError(QStringLiteral("The statement text is empty"), 0);
    return result;
}

}  // namespace db::embedded
