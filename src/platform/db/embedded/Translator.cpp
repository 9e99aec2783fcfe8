#include "platform/db/embedded/Translator.h"

#include "platform/db/embedded/CallParser.h"
#include "platform/db/embedded/DateText.h"
#include "platform/db/embedded/SqliteValues.h"
#include "platform/db/embedded/StatementParser.h"
#include "platform/db/embedded/Tokenizer.h"

#include <QDate>

#include <cstring>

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

bool Translator::StartsWithSelect(const QString& text)
{
    if (text.size() <= 6) return false;
    const char16_t* p = reinterpret_cast<const char16_t*>(text.utf16());
    return (p[0] | 0x20) == u's' && (p[1] | 0x20) == u'e' && (p[2] | 0x20) == u'l' && (p[3] | 0x20) == u'e' &&
           (p[4] | 0x20) == u'c' && (p[5] | 0x20) == u't' && !IsNamePart(QChar(p[6]));
}

bool Translator::IsCallText(const QString& text)
{
    // Most texts start with "select" and a character that ends the word: not a call.
    if (StartsWithSelect(text)) return false;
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
    // The keywords are lower-case ASCII letters: an ASCII character matches one in either
    // case; a word with a character beyond ASCII is compared in full, as case folding may
    // still match it.
    auto is = [word](QLatin1String keyword) {
        if (word.size() != keyword.size()) return false;
        for (qsizetype i = 0; i < word.size(); ++i) {
            const char16_t c = word[i].unicode();
            if (c >= 0x80) return word.compare(keyword, Qt::CaseInsensitive) == 0;
            if (char16_t(c | 0x20) != char16_t(keyword[i].unicode())) return false;
        }
        return true;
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

std::shared_ptr<const std::vector<Translation>> Translator::Cached(const QString& text)
{
    std::lock_guard lock(mutex_);
    const auto found = index_.find(text);
    if (found == index_.end()) return nullptr;
    // Most recently used first.
    if (found->second != order_.begin()) order_.splice(order_.begin(), order_, found->second);
    return found->second->second;
}

std::shared_ptr<const std::vector<Translation>> Translator::Translate(const QString& text, bool withSql)
{
    if (auto cached = Cached(text)) return cached;
    const bool call = IsCallText(text);
    if (!call && !withSql) {
        if (auto shared = Shared(text)) return shared;
    }
    return TranslateAndKeep(text, call);
}

std::shared_ptr<const std::vector<Translation>> Translator::TranslateStatement(const QString& text,
                                                                              SharedStatement& shared)
{
    // A text of one of the shapes shared last is found without hashing it (most look-ups);
    // any other as Translate finds it. Either way the statement is the same.
    if (SharedRecent(text, shared)) return nullptr;
    if (auto cached = Cached(text)) return cached;
    if (Shared(text, shared, /*recentTried=*/true)) return nullptr;
    return TranslateAndKeep(text, false);
}

std::shared_ptr<const std::vector<Translation>> Translator::TranslateAndKeep(const QString& text, bool call)
{
    auto translated = std::make_shared<const std::vector<Translation>>(TranslateUncached(text, kinds_.get()));
    {
        std::lock_guard lock(mutex_);
        ++counts_.translated;
    }
    if (call) return translated;  // calls are not kept (see IsCallText)
    LearnShape(text, *translated);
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
    patterns_.clear();
    templates_.clear();
    recent_.clear();
    ++generation_;
}

std::size_t Translator::CachedCount() const
{
    std::lock_guard lock(mutex_);
    return order_.size();
}

Translator::Counts Translator::TranslationCounts() const
{
    std::lock_guard lock(mutex_);
    return counts_;
}

// ---------------------------------------------------------------------------------------------
// Texts that differ only in their compared values share one translation.
//
// The values looked at are the texts and whole numbers of the program's text right after a
// comparison operator, as in "where RefNum = 'OR000123'". How the translator writes such a
// value depends on the value only in two ways: a text in the program's date form may become
// an ISO date, and blanks at the end of a compared text are dropped. So the values are told
// apart into kinds: a plain text (no blank at the end, not a date), a date in the program's
// form (no blanks around it), a whole number; any other value stays part of the text.
//
// The first text of a shape is translated as always. Then the same text with a stand-in of the
// same kind for each value is translated once more: a stand-in found as one of the translation's
// parameter values shows that the translation takes the value as a parameter, and how (as
// written, as an ISO date, as a number). The values of the other kind (a value assigned by
// SET, a select list's text, a LIKE pattern) stay part of the key. A later text of the same
// key takes the translation with its own values put in those places, with no translating.

struct Translator::Pattern {
    std::vector<char> shared;  // per compared value: taken as a parameter
};

struct Translator::Template {
    QString shape;
    std::vector<Variant> literals;
    struct Place {
        std::size_t literal;  // index into literals
        char as;              // 'T' the text as written, 'D' its ISO date, 'I' the number
    };
    std::vector<Place> places;  // per shared value, in order
};

namespace {

struct Compared {
    qsizetype start = 0, end = 0;  // the literal's characters, quotes included
    char kind = 'S';               // 'S' plain text, 'D' date in the program's form, 'I' whole number
    bool doubled = false;          // a text holding a doubled apostrophe (standing for one)
};

// The value of a compared literal: a text without its quotes (a doubled apostrophe made one),
// or the number's digits.
QString ValueText(const QChar* s, const Compared& v)
{
    if (v.kind == 'I') return QString(s + v.start, v.end - v.start);
    QString value(s + v.start + 1, v.end - v.start - 2);
    if (v.doubled) value.replace(QStringLiteral("''"), QStringLiteral("'"));
    return value;
}

// Moves i (at an opening apostrophe) past the closing one; false when there is none.
bool SkipQuoted(const QChar* s, qsizetype n, qsizetype& i, bool& doubled)
{
    ++i;
    while (i < n) {
        if (s[i] == u'\'') {
            if (i + 1 < n && s[i + 1] == u'\'') {
                doubled = true;
                i += 2;
                continue;
            }
            ++i;
            return true;
        }
        ++i;
    }
    return false;
}

// The kind of a compared text [v.start, v.end): 'S' or 'D'; 0 for one that is not taken apart
// (blanks at its end; a date after blanks).
char TextKind(const QChar* s, const Compared& v)
{
    const qsizetype first = v.start + 1, last = v.end - 1;
    if (last > first && s[last - 1].isSpace()) return 0;
    // Only a text whose first character after blanks is a digit may be a date.
    qsizetype f = first;
    while (f < last && s[f].isSpace()) ++f;
    if (f == last || s[f] < u'0' || s[f] > u'9') return 'S';
    if (!DateText::FromProgramForm(ValueText(s, v))) return 'S';
    return f == first ? 'D' : 0;
}

// The digits of a number at s[i]: moves i past it. False when the number is not one taken
// apart (with decimals, more than 18 digits, part of a longer word); `word` then tells
// whether it ran on into a word (i moved past that too).
bool SkipWholeNumber(const QChar* s, qsizetype n, qsizetype& i, bool& word)
{
    const qsizetype start = i;
    bool point = false;
    word = false;
    while (i < n && IsDigit(s[i])) ++i;
    if (i < n && s[i] == u'.') {
        point = true;
        ++i;
        while (i < n && IsDigit(s[i])) ++i;
    }
    if (i < n && (IsNamePart(s[i]) || s[i] == u'.')) {
        while (i < n && (IsNamePart(s[i]) || s[i] == u'.')) ++i;
        word = true;
        return false;
    }
    return !point && i - start <= 18;
}

bool AfterComparison(const QChar* s, qsizetype at)
{
    qsizetype i = at - 1;
    while (i >= 0 && s[i].isSpace()) --i;
    if (i < 0) return false;
    const QChar before = i > 0 ? s[i - 1] : QChar();
    if (s[i] == u'=') return true;
    if (s[i] == u'<') return before != u'<';
    if (s[i] == u'>') return before != u'>' && before != u'-';
    return false;
}

// The compared values of a text of the program's dialect. False for a text this does not take
// apart (comments, parameters, variables, an unterminated quote): it is then translated whole.
bool FindCompared(const QString& text, std::vector<Compared>& out)
{
    const QChar* s = text.constData();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s[i];
        if (c == u'\'') {
            Compared v;
            v.start = i;
            if (!SkipQuoted(s, n, i, v.doubled)) return false;
            v.end = i;
            if (v.start > 0 && IsNamePart(s[v.start - 1])) continue;  // N'...', X'...'
            if (!AfterComparison(s, v.start)) continue;
            v.kind = TextKind(s, v);
            if (v.kind == 0) continue;
            out.push_back(v);
        } else if (c == u'"' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            ++i;
            while (i < n) {
                if (s[i] == close) {
                    if (close == u'"' && i + 1 < n && s[i + 1] == close) {
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            if (i >= n) return false;
            ++i;
        } else if (IsNameStart(c)) {
            ++i;
            while (i < n && IsNamePart(s[i])) ++i;
        } else if (IsDigit(c) || (c == u'.' && i + 1 < n && IsDigit(s[i + 1]))) {
            const qsizetype start = i;
            bool word = false;
            if (!SkipWholeNumber(s, n, i, word) || !AfterComparison(s, start)) continue;
            Compared v;
            v.start = start;
            v.end = i;
            v.kind = 'I';
            out.push_back(v);
        } else if (c == u'?' || c == u':' || c == u'@' || c == u'$' || (c.unicode() < 0x20 && !c.isSpace()) ||
                   (c == u'-' && i + 1 < n && s[i + 1] == u'-') || (c == u'/' && i + 1 < n && s[i + 1] == u'*')) {
            return false;
        } else {
            ++i;
        }
    }
    return true;
}

// The text with the chosen values replaced: by a mark of their kind (a key), or by stand-ins.
template <typename Replacement>
QString Replaced(const QString& text, const std::vector<Compared>& values, const std::vector<char>* chosen,
                 Replacement replacement)
{
    QString out;
    out.reserve(text.size() + 16);
    qsizetype copied = 0;
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (chosen && !(*chosen)[k]) continue;
        out.append(text.constData() + copied, values[k].start - copied);
        out += replacement(k, values[k]);
        copied = values[k].end;
    }
    out.append(text.constData() + copied, text.size() - copied);
    return out;
}

QString Key(const QString& text, const std::vector<Compared>& values, const std::vector<char>* chosen)
{
    return Replaced(text, values, chosen, [](std::size_t, const Compared& v) {
        return QString(QChar(u'\x01')) + QLatin1Char(v.kind);
    });
}

// A stand-in of the value's kind that no text of the program holds.
QString StandIn(std::size_t k, char kind)
{
    switch (kind) {
    case 'I': return QString::number(987650000LL + qint64(k));
    case 'D': return QDate(1901, 1, 1).addDays(qint64(k)).toString(QStringLiteral("M/d/yyyy"));
    default: return QStringLiteral("\u00a7drovanel%1\u00a7").arg(k);
    }
}

QString Written(std::size_t k, const Compared& v)
{
    if (v.kind == 'I') return StandIn(k, 'I');
    return u'\'' + StandIn(k, v.kind) + u'\'';
}

// The value a translation binds for a value written in the text, taken as `as`.
Variant Bound(const QString& value, char as)
{
    switch (as) {
    case 'I': return Variant(value.toLongLong());
    case 'D': {
        const std::optional<QString> iso = DateText::FromProgramForm(value);
        return iso ? Variant(*iso) : Variant(value);
    }
    default: return Variant(value);
    }
}

// The same for a value where it stands in the text.
Variant Bound(const QChar* s, const Compared& v, char as)
{
    if (as == 'I') return Variant(QStringView(s + v.start, v.end - v.start).toLongLong());
    return Bound(ValueText(s, v), as);
}

bool SameCharacters(const QChar* a, const QChar* b, qsizetype n)
{
    return n <= 0 || std::memcmp(a, b, std::size_t(n) * sizeof(QChar)) == 0;
}

bool SingleStatement(const std::vector<Translation>& t)
{
    return t.size() == 1 && t.front().kind == Translation::Kind::Statement && !t.front().shape.isEmpty();
}

}  // namespace

struct Translator::Recent {
    QString text;                    // the text that found the shape
    std::vector<Compared> values;    // its compared values
    std::shared_ptr<const Pattern> pattern;
    std::shared_ptr<const Template> shape;
    std::uint64_t generation = 0;
    // Per literal of the template: the compared value that takes its place (-1: none, the
    // template's own literal stays) and how it is bound.
    struct At {
        int value = -1;
        char as = 0;
    };
    std::vector<At> at;
};

namespace {

constexpr std::size_t kRecentShapes = 4;

// Whether `text` has the same keys as the recent text (the same characters outside the compared
// values, values of the same kinds, the values that stay part of the key the same): then it
// shares the same pattern and template. Its compared values go into `values`. The text is
// read as FindCompared reads it; where it equals the recent text, so does the reading.
bool SameKeys(const QString& text, const Translator::Recent& recent, std::vector<Compared>& values);

}  // namespace

std::shared_ptr<const std::vector<Translation>> Translator::Shared(const QString& text)
{
    SharedStatement statement;
    if (!Shared(text, statement)) return nullptr;
    auto result = std::make_shared<std::vector<Translation>>(1);
    Translation& t = result->front();
    t.kind = Translation::Kind::Statement;
    t.shape = std::move(statement.shape);
    t.literals = std::move(statement.literals);
    return result;
}

namespace {

thread_local std::vector<Compared> comparedValues;  // the compared values of the text being shared

}  // namespace

std::shared_ptr<const Translator::Recent> Translator::FindRecent(const QString& text)
{
    std::lock_guard lock(mutex_);
    for (const auto& r : recent_) {
        if (r->generation == generation_ && SameKeys(text, *r, comparedValues)) {
            ++counts_.shared;
            return r;
        }
    }
    return nullptr;
}

bool Translator::SharedRecent(const QString& text, SharedStatement& out)
{
    const std::shared_ptr<const Recent> recent = FindRecent(text);
    if (!recent) return false;
    Fill(text, *recent, out);
    return true;
}

bool Translator::Shared(const QString& text, SharedStatement& out, bool recentTried)
{
    std::vector<Compared>& values = comparedValues;
    std::shared_ptr<const Recent> recent = recentTried ? nullptr : FindRecent(text);
    if (!recent) {
        values.clear();
        if (!FindCompared(text, values) || values.empty()) return false;
        const QString patternKey = Key(text, values, nullptr);
        std::lock_guard lock(mutex_);
        const std::shared_ptr<const Pattern> pattern = patterns_.value(patternKey);
        if (!pattern) return false;
        const auto t = templates_.constFind(Key(text, values, &pattern->shared));
        if (t == templates_.constEnd()) return false;
        ++counts_.shared;
        auto made = std::make_shared<Recent>();
        made->text = text;
        made->values = values;
        made->pattern = pattern;
        made->shape = t.value();
        made->generation = generation_;
        made->at.assign(made->shape->literals.size(), Recent::At{});
        std::size_t place = 0;
        for (std::size_t k = 0; k < values.size(); ++k) {
            if (!pattern->shared[k]) continue;
            const Template::Place& p = made->shape->places[place++];
            made->at[p.literal] = Recent::At{int(k), p.as};
        }
        if (recent_.size() < kRecentShapes) recent_.push_back(made);
        else recent_[nextRecent_++ % kRecentShapes] = made;
        recent = std::move(made);
    }
    Fill(text, *recent, out);
    return true;
}

void Translator::FillBound(const QString& text, const Recent& recent, QString& shape, BoundValues& out)
{
    const std::vector<Compared>& values = comparedValues;
    const Template& found = *recent.shape;
    shape = found.shape;
    out.Clear();
    const QChar* s = text.constData();
    for (std::size_t j = 0; j < found.literals.size(); ++j) {
        const Recent::At& at = recent.at[j];
        if (at.value < 0) {
            out.AddValue(found.literals[j]);
            continue;
        }
        const Compared& v = values[std::size_t(at.value)];
        switch (at.as) {
        case 'I': out.AddInteger(QStringView(s + v.start, v.end - v.start).toLongLong()); break;
        case 'T': out.AddText(QStringView(s + v.start + 1, v.end - v.start - 2), v.doubled); break;
        default: out.AddValue(Bound(s, v, at.as)); break;
        }
    }
}

std::shared_ptr<const std::vector<Translation>> Translator::TranslateStatementBound(const QString& text,
                                                                                   QString& shape,
                                                                                   BoundValues& values)
{
    if (const std::shared_ptr<const Recent> recent = FindRecent(text)) {
        FillBound(text, *recent, shape, values);
        return nullptr;
    }
    if (auto cached = Cached(text)) return cached;
    thread_local SharedStatement shared;
    if (Shared(text, shared, /*recentTried=*/true)) {
        shape = shared.shape;
        values.Clear();
        for (const Variant& literal : shared.literals) values.AddValue(literal);
        return nullptr;
    }
    return TranslateAndKeep(text, false);
}

void Translator::Fill(const QString& text, const Recent& recent, SharedStatement& out)
{
    const std::vector<Compared>& values = comparedValues;
    const Template& found = *recent.shape;
    out.shape = found.shape;
    out.literals = found.literals;
    const QChar* s = text.constData();
    std::size_t place = 0;
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (!recent.pattern->shared[k]) continue;  // part of the key: in the template already
        const Template::Place& p = found.places[place++];
        out.literals[p.literal] = Bound(s, values[k], p.as);
    }
}

namespace {

bool SameKeys(const QString& text, const Translator::Recent& recent, std::vector<Compared>& values)
{
    values.clear();
    const QChar* a = recent.text.constData();
    const QChar* b = text.constData();
    const qsizetype na = recent.text.size(), nb = text.size();
    qsizetype pa = 0, pb = 0;
    for (std::size_t k = 0; k < recent.values.size(); ++k) {
        const Compared& va = recent.values[k];
        const qsizetype fixed = va.start - pa;
        if (nb - pb < fixed || !SameCharacters(a + pa, b + pb, fixed)) return false;
        pb += fixed;
        Compared vb;
        vb.start = pb;
        if (va.kind == 'I') {
            bool word = false;
            if (pb >= nb || !IsDigit(b[pb]) || !SkipWholeNumber(b, nb, pb, word)) return false;
            vb.kind = 'I';
        } else {
            if (pb >= nb || b[pb] != u'\'' || !SkipQuoted(b, nb, pb, vb.doubled)) return false;
            vb.end = pb;
            vb.kind = TextKind(b, vb);
        }
        vb.end = pb;
        if (vb.kind != va.kind) return false;
        if (!recent.pattern->shared[k] &&
            (vb.end - vb.start != va.end - va.start || !SameCharacters(a + va.start, b + vb.start, va.end - va.start)))
            return false;
        values.push_back(vb);
        pa = va.end;
    }
    return na - pa == nb - pb && SameCharacters(a + pa, b + pb, na - pa);
}

}  // namespace

void Translator::LearnShape(const QString& text, const std::vector<Translation>& translated)
{
    if (!SingleStatement(translated)) return;
    std::vector<Compared> values;
    if (!FindCompared(text, values) || values.empty()) return;
    const QString patternKey = Key(text, values, nullptr);
    std::shared_ptr<const Pattern> pattern;
    {
        std::lock_guard lock(mutex_);
        pattern = patterns_.value(patternKey);
    }
    auto translate = [this](const QString& probe) -> std::vector<Translation> {
        try {
            return TranslateUncached(probe, kinds_.get());
        } catch (const std::exception&) {
            return {};
        }
    };
    const Translation& original = translated.front();

    // Which values the translation takes as parameters: their stand-ins come back as values.
    if (!pattern) {
        auto learnt = std::make_shared<Pattern>();
        learnt->shared.assign(values.size(), 0);
        const std::vector<Translation> probe = translate(Replaced(text, values, nullptr, Written));
        if (SingleStatement(probe)) {
            for (std::size_t k = 0; k < values.size(); ++k) {
                const QString standIn = StandIn(k, values[k].kind);
                if (probe.front().shape.contains(standIn)) continue;
                int seen = 0;
                for (const Variant& literal : probe.front().literals) {
                    if (literal.type() == Variant::Type::Text && literal.textValue() == standIn) ++seen;
                    else if (literal.type() == Variant::Type::Integer && values[k].kind == 'I' &&
                             QString::number(literal.integerValue()) == standIn)
                        ++seen;
                    else if (values[k].kind == 'D' && literal.type() == Variant::Type::Text &&
                             literal.textValue() == DateText::FromProgramForm(standIn).value_or(QString()))
                        ++seen;
                }
                learnt->shared[k] = seen == 1;
            }
        }
        pattern = learnt;
        std::lock_guard lock(mutex_);
        if (patterns_.size() >= qsizetype(capacity_)) patterns_.clear();
        patterns_.insert(patternKey, pattern);
        ++generation_;
    }
    bool any = false;
    for (char c : pattern->shared) any = any || c;
    if (!any) return;
    const QString key = Key(text, values, &pattern->shared);
    {
        std::lock_guard lock(mutex_);
        if (templates_.contains(key)) return;
    }

    // The template: the same translation with the shared values' stand-ins in their places,
    // everything else exactly as the original's.
    const std::vector<Translation> probe = translate(Replaced(text, values, &pattern->shared, Written));
    auto disable = [&] {
        auto none = std::make_shared<Pattern>();
        none->shared.assign(values.size(), 0);
        std::lock_guard lock(mutex_);
        patterns_.insert(patternKey, none);
        ++generation_;
    };
    if (!SingleStatement(probe) || probe.front().shape != original.shape ||
        probe.front().literals.size() != original.literals.size()) {
        disable();
        return;
    }
    auto made = std::make_shared<Template>();
    made->shape = original.shape;
    made->literals = original.literals;
    std::vector<char> used(original.literals.size(), 0);
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (!pattern->shared[k]) continue;
        const QString standIn = StandIn(k, values[k].kind);
        const QString value = ValueText(text.constData(), values[k]);
        bool placed = false;
        for (std::size_t j = 0; j < probe.front().literals.size() && !placed; ++j) {
            if (used[j]) continue;
            for (char as : {'T', 'D', 'I'}) {
                if ((as == 'I') != (values[k].kind == 'I') || (as == 'D' && values[k].kind != 'D')) continue;
                if (probe.front().literals[j] == Bound(standIn, as) && original.literals[j] == Bound(value, as)) {
                    made->places.push_back({j, as});
                    used[j] = 1;
                    placed = true;
                    break;
                }
            }
        }
        if (!placed) {
            disable();
            return;
        }
    }
    for (std::size_t j = 0; j < used.size(); ++j) {
        if (!used[j] && !(probe.front().literals[j] == original.literals[j])) {
            disable();
            return;
        }
    }
    std::lock_guard lock(mutex_);
    if (templates_.size() >= qsizetype(capacity_)) templates_.clear();
    templates_.insert(key, made);
    ++generation_;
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
            const qsizetype start = i;
            bool doubled = false;
            if (!SkipQuoted(s, n, i, doubled)) return;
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
