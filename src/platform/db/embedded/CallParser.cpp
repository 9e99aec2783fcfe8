#include "platform/db/embedded/CallParser.h"

#include "platform/db/DbError.h"
#include "platform/db/embedded/NumberText.h"
#include "platform/db/embedded/StatementParser.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace db::embedded {

namespace {

QString ShownInCall(const Token& t)
{
    switch (t.type) {
    case Token::Type::End: return QStringLiteral("the end of the text");
    case Token::Type::String: return QStringLiteral("the text '%1'").arg(t.text.left(40));
    default: return QStringLiteral("'%1'").arg(t.text.left(40));
    }
}

bool EndsCall(const Token& t)
{
    return t.Is(Token::Type::End) || t.IsOperator(";") || StatementParser::StartsStatement(t) || t.IsKeyword("exec") ||
           t.IsKeyword("execute");
}

Variant NumberValue(const QString& text, bool negative, int position)
{
    const bool whole = !text.contains(u'.') && !text.contains(u'e', Qt::CaseInsensitive);
    if (whole) {
        bool ok = false;
        const qint64 value = text.toLongLong(&ok);
        if (ok) return Variant(negative ? -value : value);
    }
    bool ok = false;
    const double value = text.toLatin1().toDouble(&ok);  // digits only: Latin-1 reads it, cheaper
    if (!ok) RaiseTranslationError(QStringLiteral("The number %1 cannot be read").arg(text), position);
    return Variant(negative ? -value : value);
}

// The procedure as "database..name" from the parts of its name (name, dbo.name,
// database..name, database.dbo.name); DbError for a name the engine cannot call.
QString QualifiedName(const std::vector<QString>& parts, int namePosition)
{
    auto isDbo = [](const QString& s) { return s.isEmpty() || s.compare(QLatin1String("dbo"), Qt::CaseInsensitive) == 0; };
    QString database = QStringLiteral("billing");
    QString procedure = parts.back();
    if (procedure.isEmpty()) RaiseTranslationError(QStringLiteral("The procedure name is missing"), namePosition);
    if (parts.size() == 2) {
        if (!isDbo(parts[0]) || parts[0].isEmpty())
            RaiseTranslationError(QStringLiteral("The schema '%1' is not supported by the embedded engine").arg(parts[0]),
                                  namePosition);
    } else if (parts.size() == 3) {
        database = parts[0].toLower();
        if (database.isEmpty() || !StatementParser::IsKnownDatabase(database))
            RaiseTranslationError(QStringLiteral("Unknown database '%1'").arg(parts[0]), namePosition);
        if (!isDbo(parts[1]))
            RaiseTranslationError(QStringLiteral("The schema '%1' is not supported by the embedded engine").arg(parts[1]),
                                  namePosition);
    }
    if (parts.size() == 1 && StatementParser::IsReserved(procedure))
        RaiseTranslationError(QStringLiteral("The statement '%1' is not supported by the embedded engine").arg(procedure.toUpper()),
                              namePosition);

    return database + QStringLiteral("..") + procedure;
}

}  // namespace

Translation CallParser::Parse(const std::vector<Token>& tokens, std::size_t& index)
{
    auto peek = [&](std::size_t ahead = 0) -> const Token& {
        const std::size_t i = index + ahead;
        return i < tokens.size() ? tokens[i] : tokens.back();
    };
    auto take = [&]() -> const Token& {
        const Token& t = peek();
        if (index < tokens.size() - 1) ++index;
        return t;
    };

    if (peek().IsKeyword("exec") || peek().IsKeyword("execute")) {
        take();
        if (peek().Is(Token::Type::Variable))
            RaiseTranslationError(QStringLiteral("A procedure's return value (%1 = ...) is not supported by the embedded engine")
                                      .arg(peek().text),
                                  peek().position);
        if (peek().IsOperator("("))
            RaiseTranslationError(QStringLiteral("EXEC of a statement text is not supported by the embedded engine"),
                                  peek().position);
    }

    // The procedure's name: name, dbo.name, database..name, database.dbo.name.
    const Token& first = peek();
    const int namePosition = first.position;
    if (!(first.Is(Token::Type::Identifier) || first.Is(Token::Type::QuotedIdentifier)))
        RaiseTranslationError(QStringLiteral("Unexpected %1 where a procedure name was expected").arg(ShownInCall(first)),
                              first.position);
    std::vector<QString> parts{take().text};
    while (peek().IsOperator(".")) {
        take();
        if (peek().IsOperator(".")) {
            parts.emplace_back();
        } else if (peek().Is(Token::Type::Identifier) || peek().Is(Token::Type::QuotedIdentifier)) {
            parts.push_back(take().text);
        } else {
            RaiseTranslationError(QStringLiteral("Unexpected %1 in the procedure name").arg(ShownInCall(peek())), peek().position);
        }
        if (parts.size() > 3)
            RaiseTranslationError(QStringLiteral("A procedure on a linked server is not supported by the embedded engine"),
                                  namePosition);
    }
    Translation call;
    call.kind = Translation::Kind::Call;
    call.procedure = QualifiedName(parts, namePosition);

    // The values.
    bool named = false;
    if (EndsCall(peek())) return call;
    while (true) {
        QString argName;
        if (peek().Is(Token::Type::Variable) && peek(1).IsOperator("=")) {
            argName = take().text;
            take();
            named = true;
        } else if (named) {
            RaiseTranslationError(QStringLiteral("A value without a name after a named value (@name = value)"), peek().position);
        }
        const Token& t = peek();
        Variant value;
        if (t.Is(Token::Type::String)) {
            value = Variant(take().text);
        } else if (t.Is(Token::Type::Number)) {
            value = NumberValue(take().text, false, t.position);
        } else if ((t.IsOperator("-") || t.IsOperator("+")) && peek(1).Is(Token::Type::Number)) {
            const bool negative = take().text == QLatin1String("-");
            const Token& n = take();
            value = NumberValue(n.text, negative, n.position);
        } else if (t.IsKeyword("null")) {
            take();
        } else if (t.IsKeyword("default")) {
            RaiseTranslationError(QStringLiteral("DEFAULT as a procedure value is not supported by the embedded engine"),
                                  t.position);
        } else if (t.Is(Token::Type::Variable)) {
            RaiseTranslationError(QStringLiteral("A variable (%1) as a procedure value is not supported by the embedded engine")
                                      .arg(t.text),
                                  t.position);
        } else if (t.Is(Token::Type::Identifier) && !StatementParser::IsReserved(t.text)) {
            // A bare word is a text value, as the server reads it.
            value = Variant(take().text);
        } else {
            RaiseTranslationError(QStringLiteral("Unexpected %1 where a procedure value was expected").arg(ShownInCall(t)),
                                  t.position);
        }
        if (peek().IsKeyword("output") || peek().IsKeyword("out"))
            RaiseTranslationError(QStringLiteral("An OUTPUT value in a call text is not supported by the embedded engine"),
                                  peek().position);
        call.args.push_back(value);
        call.argNames.push_back(argName);
        if (peek().IsOperator(",")) {
            take();
            continue;
        }
        if (EndsCall(peek())) return call;
        RaiseTranslationError(QStringLiteral("Unexpected %1 after a procedure value (values are separated by commas)")
                                  .arg(ShownInCall(peek())),
                              peek().position);
    }
}

std::optional<Translation> CallParser::ParsePlain(const QString& text)
{
    // A fault (a database that does not exist, say) is left to the long way, which reports
    // the first fault of the text as it always does.
    try {
        return ReadPlain(text);
    } catch (const DbError&) {
        return std::nullopt;
    }
}

bool CallParser::ReadPlainValues(const QString& text, PlainCall& call)
{
    try {
        return ReadPlainOrThrow(text, call);
    } catch (const DbError&) {
        return false;
    }
}

std::optional<Translation> CallParser::ReadPlain(const QString& text)
{
    thread_local PlainCall plain;
    if (!ReadPlainOrThrow(text, plain)) return std::nullopt;
    return MakeCall(text, plain);
}

std::optional<Translation> CallParser::FromPlain(const QString& text, const PlainCall& plain)
{
    try {
        return MakeCall(text, plain);
    } catch (const DbError&) {
        return std::nullopt;
    }
}

Translation CallParser::MakeCall(const QString& text, const PlainCall& plain)
{
    Translation call;
    call.kind = Translation::Kind::Call;
    call.procedure = plain.procedure;
    call.args.reserve(plain.values.size());
    const QChar* s = text.constData();
    for (const PlainValue& v : plain.values) {
        switch (v.kind) {
        case PlainValue::Kind::Null: call.args.emplace_back(); break;
        case PlainValue::Kind::Text: {
            QString value(s + v.start, v.size);
            if (v.doubled) value.replace(QStringLiteral("''"), QStringLiteral("'"));
            call.args.emplace_back(std::move(value));
            break;
        }
        case PlainValue::Kind::Number: {
            const QStringView digits(s + v.start, v.size);
            double decimal = 0;
            if (digits.size() <= 18 && !digits.contains(u'.')) {
                qint64 whole = 0;
                for (QChar d : digits) whole = whole * 10 + (d.unicode() - u'0');
                call.args.emplace_back(v.negative ? -whole : whole);
            } else if (ReadPlainDecimal(digits, decimal)) {
                call.args.emplace_back(v.negative ? -decimal : decimal);
            } else {
                call.args.push_back(NumberValue(digits.toString(), v.negative, int(v.start)));
            }
            break;
        }
        }
    }
    call.argNames.resize(call.args.size());
    return call;
}

namespace {

// A save calls a few procedures again and again, each with fresh values: the start of each
// call text read last on this thread, up to the end of its procedure's name, is kept with the
// name qualified. A text starting with the same characters, its name ending there too, reads
// exactly as that one did up to there (Translator::IsCallText included: it looks at the first
// word alone).
struct Head {
    QString text;  // the call's characters up to the end of the name
    QString qualified;
    bool callText = false;  // Translator::IsCallText
};

struct Heads {
    std::array<Head, 8> list;
    std::size_t next = 0;
};

Heads& ThreadHeads()
{
    thread_local Heads heads;
    return heads;
}

// Where a name ends, the next character must not go on with it.
bool EndsName(const QChar* s, qsizetype size, qsizetype at)
{
    return at >= size || !(IsNamePart(s[at]) || s[at] == u'.' || s[at] == u'[' || s[at] == u'"');
}

const Head* FindHead(const QString& text)
{
    const QChar* s = text.constData();
    const qsizetype size = text.size();
    for (const Head& known : ThreadHeads().list) {
        const qsizetype n = known.text.size();
        if (n > 0 && n <= size && std::memcmp(s, known.text.constData(), std::size_t(n) * sizeof(QChar)) == 0 &&
            EndsName(s, size, n))
            return &known;
    }
    return nullptr;
}

bool IsWord(QStringView w, const char* keyword)
{
    const QLatin1String k(keyword);
    return w.size() == k.size() && w.compare(k, Qt::CaseInsensitive) == 0;
}

// A plain name at pos, moved past; empty when there is none (N'...' is a text).
QStringView Word(const QChar* s, qsizetype size, qsizetype& pos)
{
    if (pos >= size || !IsNameStart(s[pos])) return {};
    if ((s[pos] == u'N' || s[pos] == u'n') && pos + 1 < size && s[pos + 1] == u'\'') return {};
    const qsizetype start = pos++;
    while (pos < size && IsNamePart(s[pos])) ++pos;
    return QStringView(s + start, pos - start);
}

// The text's units as bytes at their own positions: a save's call text is ASCII, and once
// narrowed its values are found from one apostrophe to the next and bound where they lie,
// with no copy of each. Kept by the thread for the next text.
struct AsciiText {
    std::unique_ptr<char[]> bytes;
    qsizetype room = 0;

    // Narrows units [from, size) to bytes[from, size), with an apostrophe after them
    // (bytes[size]) that ends any search for one, read up to eight bytes further: false at a
    // unit 0 or beyond ASCII.
    bool Narrow(const char16_t* u, qsizetype from, qsizetype size)
    {
        if (size + 9 > room) {
            room = std::max(size + 9, qsizetype(256));
            bytes.reset(new char[std::size_t(room)]());
        }
        char* out = bytes.get();
        qsizetype i = from;
#if defined(__SSE2__)
        // Sixteen units at a time, packed to bytes with unsigned saturation (a unit beyond
        // 0x7fff packs as 0, one from 0x80 as a byte with its high bit set); the last sixteen
        // overlap the ones before.
        if (size - from >= 16) {
            const __m128i zero = _mm_setzero_si128();
            while (i < size) {
                const qsizetype at = std::min(i, size - 16);
                const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(u + at));
                const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(u + at + 8));
                const __m128i packed = _mm_packus_epi16(low, high);
                if (_mm_movemask_epi8(packed) | _mm_movemask_epi8(_mm_cmpeq_epi8(packed, zero))) return false;
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), packed);
                i = at + 16;
            }
        }
#endif
        for (; i < size; ++i) {
            const char16_t c = u[i];
            if (c == 0 || c >= 0x80) return false;
            out[i] = char(c);
        }
        out[size] = '\'';
        return true;
    }
};

AsciiText& ThreadAscii()
{
    thread_local AsciiText ascii;
    return ascii;
}

}  // namespace

bool CallParser::AsciiValues::Start(const QString& text, qsizetype from)
{
    AsciiText& ascii = ThreadAscii();
    if (!ascii.Narrow(reinterpret_cast<const char16_t*>(text.constData()), from, text.size())) return false;
    b_ = ascii.bytes.get();
    size_ = text.size();
    pos_ = from;
    while (pos_ < size_ && Blank(b_[pos_])) ++pos_;
    return true;
}

CallParser::KnownCall CallParser::ReadKnownCall(const QString& text, PlainCall& call)
{
    const Head* head = FindHead(text);
    if (!head || !head->callText) return KnownCall::Unknown;
    call.values.clear();
    call.ascii = nullptr;
    if (call.procedure.constData() != head->qualified.constData() || call.procedure.size() != head->qualified.size())
        call.procedure = head->qualified;
    const qsizetype from = head->text.size();
    AsciiValues values;
    if (values.Start(text, from)) {
        PlainValue value;
        AsciiValues::Step step;
        while ((step = values.Next(value)) == AsciiValues::Step::Value) call.values.push_back(value);
        if (step == AsciiValues::Step::End) {
            call.ascii = values.Bytes();
            return KnownCall::Read;
        }
        call.values.clear();
    }
    return ReadValues(text, from, call) ? KnownCall::Read : KnownCall::LongWay;
}

bool CallParser::ReadPlainOrThrow(const QString& text, PlainCall& call)
{
    call.values.clear();
    call.ascii = nullptr;
    if (const Head* head = FindHead(text)) {
        call.procedure = head->qualified;
        return ReadValues(text, head->text.size(), call);
    }
    const qsizetype size = text.size();
    const QChar* s = text.constData();
    qsizetype pos = 0;
    auto skipBlanks = [&] {
        while (pos < size && s[pos].isSpace()) ++pos;
    };

    skipBlanks();
    qsizetype namePosition = pos;
    QStringView first = Word(s, size, pos);
    if (first.isEmpty()) return false;
    if (IsWord(first, "exec") || IsWord(first, "execute")) {
        if (pos >= size || !s[pos].isSpace()) return false;
        skipBlanks();
        namePosition = pos;
        first = Word(s, size, pos);
        if (first.isEmpty()) return false;
    }
    // A call and nothing else: the words that start a statement are left to the tokens.
    if (first.size() == 6 && (IsWord(first, "select") || IsWord(first, "insert") || IsWord(first, "update") ||
                              IsWord(first, "delete")))
        return false;

    // The name: name, dbo.name, database..name, database.dbo.name.
    const qsizetype nameStart = pos - first.size();
    int partCount = 1;
    while (pos < size && s[pos] == u'.') {
        ++pos;
        if (pos >= size || s[pos] != u'.') {
            if (Word(s, size, pos).isEmpty()) return false;
        }
        if (++partCount > 3) return false;
    }
    if (pos < size && (IsNamePart(s[pos]) || s[pos] == u'[' || s[pos] == u'"')) return false;

    const QStringView written(s + nameStart, pos - nameStart);
    std::vector<QString> parts;
    for (QStringView part : written.split(u'.')) parts.push_back(part.toString());
    Head made;
    made.qualified = QualifiedName(parts, int(namePosition));
    made.text = text.left(pos);
    made.callText = Translator::IsCallText(made.text);
    Heads& heads = ThreadHeads();
    Head& kept = heads.list[heads.next++ % heads.list.size()];
    kept = std::move(made);
    call.procedure = kept.qualified;
    return ReadValues(text, pos, call);
}

bool CallParser::ReadValues(const QString& text, qsizetype pos, PlainCall& call)
{
    // Read unit by unit.
    const qsizetype size = text.size();
    const QChar* s = text.constData();
    const char16_t* u = reinterpret_cast<const char16_t*>(s);
    auto blank = [](char16_t c) { return QChar::isSpace(c); };
    while (pos < size && blank(u[pos])) ++pos;
    if (pos >= size) return true;
    while (true) {
        const char16_t c = u[pos];
        PlainValue& value = call.values.emplace_back();
        if (c == u'\'') {
            // Text: up to the closing apostrophe, a doubled one standing for itself.
            value.kind = PlainValue::Kind::Text;
            value.start = ++pos;
            while (true) {
                while (pos < size && u[pos] != u'\'' && u[pos] != 0) ++pos;
                if (pos >= size || u[pos] == 0) return false;
                if (pos + 1 < size && u[pos + 1] == u'\'') {
                    value.doubled = true;
                    pos += 2;
                    continue;
                }
                break;
            }
            value.size = pos - value.start;
            ++pos;
        } else if (IsDigit(c) || ((c == u'-' || c == u'+') && pos + 1 < size && IsDigit(s[pos + 1]))) {
            // A number: digits, with decimals; an exponent, hex or anything odd goes the long way.
            value.kind = PlainValue::Kind::Number;
            value.negative = c == u'-';
            if (!IsDigit(c)) ++pos;
            value.start = pos;
            while (pos < size && IsDigit(s[pos])) ++pos;
            if (pos < size && s[pos] == u'.') {
                ++pos;
                if (pos >= size || !IsDigit(s[pos])) return false;
                while (pos < size && IsDigit(s[pos])) ++pos;
            }
            if (pos < size && (IsNamePart(s[pos]) || s[pos] == u'.')) return false;
            value.size = pos - value.start;
        } else {
            if (!IsWord(Word(s, size, pos), "null")) return false;
        }
        while (pos < size && blank(u[pos])) ++pos;
        if (pos >= size) break;
        if (u[pos] != u',') return false;
        ++pos;
        while (pos < size && blank(u[pos])) ++pos;
        if (pos >= size) return false;
    }
    return true;
}

}  // namespace db::embedded
