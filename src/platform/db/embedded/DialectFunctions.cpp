// The functions that translated statements call on SQLite: the server's arithmetic and text
// functions with the server's meaning, date handling over ISO 8601 text, getdate() and
// host_name().

#include "platform/db/embedded/DateText.h"
#include "platform/runtime/Clock.h"
#include "platform/db/embedded/Translator.h"

#include <QSysInfo>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace db::embedded {

namespace {

// ---------------------------------------------------------------------------------------------
// Values

QString TextOf(sqlite3_value* v)
{
    // The text is asked for first, so that the byte count read next is that of the UTF-8 form,
    // also when a number had to be converted. A null value gives an empty text here; callers that
    // must tell the two apart test the type beforehand.
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    const int n = sqlite3_value_bytes(v);
    return p ? QString::fromUtf8(p, n) : QString();
}

// The value's text when each of its UTF-8 bytes is an ASCII character (one byte, one
// character), with its length in `n`; null otherwise. The string functions read such a text (a
// receipt number, a code) in place: a report may call them on every receipt of the file.
const char* AsciiTextOf(sqlite3_value* v, int& n)
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    n = sqlite3_value_bytes(v);
    // An empty text is not null: it comes back as a valid pointer with n at 0.
    if (!p) return nullptr;
    for (int i = 0; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80) return nullptr;
    return p;
}

// SQLITE_TRANSIENT makes SQLite take its own copy, which is needed because the UTF-8 buffer dies
// when this function returns.
void ResultText(sqlite3_context* ctx, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

// SQLite copies the message, so the local buffer may go. An error makes the running statement
// fail, and callers return straight after it.
void ResultError(sqlite3_context* ctx, const QString& message)
{
    const QByteArray utf8 = message.toUtf8();
    sqlite3_result_error(ctx, utf8.constData(), static_cast<int>(utf8.size()));
}

// Asked before the arguments are converted, so a null wins over an error: null divided by zero is
// null, not a division error.
bool AnyNull(int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
    return false;
}

// Keeps a long value from flooding an error message; the cut is marked with three dots.
QString Shorten(const QString& text)
{
    return text.size() > 60 ? text.left(60) + QStringLiteral("...") : text;
}

// isInteger tells which of i and d holds the number. AsDouble serves mixed arithmetic, where
// integers beyond 2^53 may lose their last digits.
struct ParsedNumber {
    bool isInteger = true;
    qint64 i = 0;
    double d = 0;
    double AsDouble() const { return isInteger ? static_cast<double>(i) : d; }
};

// A number written as the server reads text converted to a number: blanks around it, a sign,
// digits, a fraction and an exponent. wholeOnly: the text must be a whole number (conversion
// to an integer type). The empty text is 0 where the server takes it so.
std::optional<ParsedNumber> ParseNumber(const QString& raw, bool wholeOnly, bool emptyIsZero)
{
    const QString text = raw.trimmed();
    if (text.isEmpty()) {
        if (emptyIsZero) return ParsedNumber{};
        return std::nullopt;
    }
    int pos = 0;
    const int n = static_cast<int>(text.size());
    if (text[pos] == u'+' || text[pos] == u'-') ++pos;
    int digits = 0, fraction = 0;
    while (pos < n && text[pos].isDigit() && text[pos].unicode() < 128) ++pos, ++digits;
    bool hasPoint = false, hasExponent = false;
    if (pos < n && text[pos] == u'.') {
        hasPoint = true;
        ++pos;
        while (pos < n && text[pos].isDigit() && text[pos].unicode() < 128) ++pos, ++fraction;
    }
    // At least one digit is needed on either side of the point: "5." and ".5" are numbers, "." and
    // "-" are not.
    if (digits + fraction == 0) return std::nullopt;
    if (pos < n && (text[pos] == u'e' || text[pos] == u'E')) {
        hasExponent = true;
        ++pos;
        if (pos < n && (text[pos] == u'+' || text[pos] == u'-')) ++pos;
        int exp = 0;
        while (pos < n && text[pos].isDigit() && text[pos].unicode() < 128) ++pos, ++exp;
        // An exponent mark needs digits after it, so "1e" and "1e+" are refused.
        if (exp == 0) return std::nullopt;
    }
    if (pos != n) return std::nullopt;
    // The way it is written decides, not the value: "5.0" is refused as a whole number although it
    // equals 5.
    if (wholeOnly && (hasPoint || hasExponent)) return std::nullopt;
    ParsedNumber number;
    if (!hasPoint && !hasExponent) {
        bool ok = false;
        number.i = text.toLongLong(&ok);
        if (ok) return number;
        // Digits too many for 64 bits are still a number where fractions are allowed, and go on to
        // be read as a double; for an integer type they are a failure.
        if (wholeOnly) return std::nullopt;
    }
    bool ok = false;
    number.isInteger = false;
    number.d = text.toDouble(&ok);
    // A value beyond the range of a double, such as "1e999", is refused and not passed on as
    // infinity.
    if (!ok || !std::isfinite(number.d)) return std::nullopt;
    return number;
}

// Takes values SQLite already holds as numbers. Text gives nothing, even when it looks like a
// number, so that each caller can apply its own rule to it.
std::optional<ParsedNumber> NumberOf(sqlite3_value* v)
{
    ParsedNumber n;
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: n.i = sqlite3_value_int64(v); return n;
    case SQLITE_FLOAT: n.isInteger = false; n.d = sqlite3_value_double(v); return n;
    default: return std::nullopt;
    }
}

// The operand of an arithmetic operator: a number, or a text the server converts to the
// type of the other operand. False (with the error set) when it cannot.
bool Operand(sqlite3_context* ctx, sqlite3_value* v, sqlite3_value* other, ParsedNumber& out)
{
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        out = *NumberOf(v);
        return true;
    }
    if (type == SQLITE_TEXT) {
        // The other side decides how text is read. Beside an integer it must be whole and empty
        // text is 0, so '5' + 1 is 6 and '5.5' + 1 is an error; beside a float '5.5' is fine and
        // empty text is an error.
        const bool toInteger = sqlite3_value_type(other) == SQLITE_INTEGER;
        const QString text = TextOf(v);
        if (const auto n = ParseNumber(text, toInteger, toInteger)) {
            out = *n;
            return true;
        }
        ResultError(ctx, QStringLiteral("Conversion failed when converting the varchar value '%1' to data type %2.")
                             .arg(Shorten(text), toInteger ? QStringLiteral("int") : QStringLiteral("float")));
        return false;
    }
    // What remains is a blob, since the operators return for nulls before they come here.
    ResultError(ctx, QStringLiteral("Binary data cannot be used in arithmetic."));
    return false;
}

void Overflow(sqlite3_context* ctx)
{
    ResultError(ctx, QStringLiteral("Arithmetic overflow error converting expression to data type bigint."));
}

// ---------------------------------------------------------------------------------------------
// Operators

void Plus(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // Two texts are joined, so '1' + '2' is '12'. If either side is a number, the other is
    // converted and they are added: '1' + 2 is 3.
    if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT && sqlite3_value_type(argv[1]) == SQLITE_TEXT) {
        // Two texts: one text. Concatenated as UTF-8 bytes, which is the same.
        const int n0 = sqlite3_value_bytes(argv[0]);
        const auto* p0 = sqlite3_value_text(argv[0]);
        const int n1 = sqlite3_value_bytes(argv[1]);
        const auto* p1 = sqlite3_value_text(argv[1]);
        QByteArray joined;
        joined.reserve(n0 + n1);
        joined.append(reinterpret_cast<const char*>(p0), n0);
        joined.append(reinterpret_cast<const char*>(p1), n1);
        sqlite3_result_text(ctx, joined.constData(), static_cast<int>(joined.size()), SQLITE_TRANSIENT);
        return;
    }
    ParsedNumber a, b;
    // The second operand is not read once the first has failed, so the error reported is that of
    // the first.
    if (!Operand(ctx, argv[0], argv[1], a) || !Operand(ctx, argv[1], argv[0], b)) return;
    if (a.isInteger && b.isInteger) {
        qint64 r;
        // The built-in reports a sum that does not fit 64 bits; plain signed addition would be
        // undefined behaviour there.
        if (__builtin_add_overflow(a.i, b.i, &r)) return Overflow(ctx);
        return sqlite3_result_int64(ctx, r);
    }
    sqlite3_result_double(ctx, a.AsDouble() + b.AsDouble());
}

// The common entry of the operators other than plus. Two texts are refused since neither gives a
// type to convert the other to; op is the word the message names the operator by.
bool NumericOperands(sqlite3_context* ctx, sqlite3_value** argv, const char* op, ParsedNumber& a, ParsedNumber& b)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT && sqlite3_value_type(argv[1]) == SQLITE_TEXT) {
        ResultError(ctx, QStringLiteral("The data type varchar is invalid for the %1 operator.").arg(QLatin1String(op)));
        return false;
    }
    return Operand(ctx, argv[0], argv[1], a) && Operand(ctx, argv[1], argv[0], b);
}

void Minus(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
    ParsedNumber a, b;
    if (!NumericOperands(ctx, argv, "subtract", a, b)) return;
    // Two integers stay integers and are exact or an error; one float on either side makes the
    // result a float.
    if (a.isInteger && b.isInteger) {
        qint64 r;
        if (__builtin_sub_overflow(a.i, b.i, &r)) return Overflow(ctx);
        return sqlite3_result_int64(ctx, r);
    }
    sqlite3_result_double(ctx, a.AsDouble() - b.AsDouble());
}

void Multiply(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
    ParsedNumber a, b;
    if (!NumericOperands(ctx, argv, "multiply", a, b)) return;
    if (a.isInteger && b.isInteger) {
        qint64 r;
        if (__builtin_mul_overflow(a.i, b.i, &r)) return Overflow(ctx);
        return sqlite3_result_int64(ctx, r);
    }
    sqlite3_result_double(ctx, a.AsDouble() * b.AsDouble());
}

void Divide(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
    ParsedNumber a, b;
    if (!NumericOperands(ctx, argv, "divide", a, b)) return;
    // Comparing as a double covers an integer 0, 0.0 and a text read as zero. It must come before
    // the integer division, which is undefined for 0.
    if (b.AsDouble() == 0) return ResultError(ctx, QStringLiteral("Divide by zero error encountered."));
    if (a.isInteger && b.isInteger) {
        // The one integer quotient that does not fit: the lowest value divided by -1 is one more
        // than the highest.
        if (a.i == std::numeric_limits<qint64>::min() && b.i == -1) return Overflow(ctx);
        // Integer division cuts toward zero: 7 / 2 is 3 and -7 / 2 is -3.
        return sqlite3_result_int64(ctx, a.i / b.i);
    }
    sqlite3_result_double(ctx, a.AsDouble() / b.AsDouble());
}

void Modulo(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
    ParsedNumber a, b;
    if (!NumericOperands(ctx, argv, "modulo", a, b)) return;
    if (b.AsDouble() == 0) return ResultError(ctx, QStringLiteral("Divide by zero error encountered."));
    if (a.isInteger && b.isInteger) {
        // Any integer leaves remainder 0 here. Computing it would be undefined for the lowest
        // 64-bit value, since the matching quotient overflows.
        if (b.i == -1) return sqlite3_result_int64(ctx, 0);
        return sqlite3_result_int64(ctx, a.i % b.i);
    }
    // The result takes the sign of the first operand, as the integer remainder does: -7.5 modulo 2
    // is -1.5.
    sqlite3_result_double(ctx, std::fmod(a.AsDouble(), b.AsDouble()));
}

void Negate(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: return sqlite3_result_null(ctx);
    case SQLITE_INTEGER: {
        const qint64 v = sqlite3_value_int64(argv[0]);
        // The lowest 64-bit value has no positive counterpart, so it is reported and not negated.
        if (v == std::numeric_limits<qint64>::min()) return Overflow(ctx);
        return sqlite3_result_int64(ctx, -v);
    }
    case SQLITE_FLOAT: return sqlite3_result_double(ctx, -sqlite3_value_double(argv[0]));
    // Text is refused even when it holds a number; there is no second operand to give it a type.
    default: return ResultError(ctx, QStringLiteral("The data type varchar is invalid for the minus operator."));
    }
}

// ---------------------------------------------------------------------------------------------
// Text functions

// A whole-number argument (a length, a position); false with the error set when it is none.
bool WholeArgument(sqlite3_context* ctx, sqlite3_value* v, const char* function, qint64& out)
{
    if (const auto n = NumberOf(v)) {
        // A fraction is cut toward zero, 2.9 to 2 and -2.9 to -2. The clamp comes first because
        // casting a double outside the 64-bit range is undefined.
        out = n->isInteger ? n->i : static_cast<qint64>(std::trunc(std::clamp(n->d, -9.0e18, 9.0e18)));
        return true;
    }
    if (sqlite3_value_type(v) == SQLITE_TEXT) {
        // Text must be a whole number, so '3' passes and '2.5' fails; an empty text counts as 0.
        if (const auto n = ParseNumber(TextOf(v), true, true)) {
            out = n->i;
            return true;
        }
    }
    ResultError(ctx, QStringLiteral("Invalid argument passed to the %1 function.").arg(QLatin1String(function)));
    return false;
}

// Trailing blanks are not counted but leading ones are: ' ab  ' has length 3, and a text of blanks
// has length 0.
void Len(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    int bytes = 0;
    if (const char* ascii = AsciiTextOf(argv[0], bytes)) {
        while (bytes > 0 && ascii[bytes - 1] == ' ') --bytes;
        return sqlite3_result_int64(ctx, bytes);
    }
    // Other texts are counted after decoding, in UTF-16 units and not in UTF-8 bytes, so 'é'
    // counts as 1.
    QString text = TextOf(argv[0]);
    int end = static_cast<int>(text.size());
    while (end > 0 && text[end - 1] == u' ') --end;
    sqlite3_result_int64(ctx, end);
}

// The count is checked before the text is looked at. More characters than there are gives the
// whole text, and a negative count is an error.
void LeftOrRight(sqlite3_context* ctx, sqlite3_value** argv, bool left)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    qint64 count = 0;
    const char* name = left ? "left" : "right";
    if (!WholeArgument(ctx, argv[1], name, count)) return;
    if (count < 0)
        return ResultError(ctx, QStringLiteral("Invalid length parameter passed to the %1 function.").arg(QLatin1String(name)));
    int bytes = 0;
    if (const char* ascii = AsciiTextOf(argv[0], bytes)) {
        // The smaller of the two is taken in 64 bits before narrowing, so a huge count cannot wrap
        // round in an int.
        const int n = static_cast<int>(std::min<qint64>(count, bytes));
        // For the right end the pointer moves past the part left out: 'ABC' with 2 starts at byte
        // 1 and gives 'BC'. The pointer belongs to the argument, hence the copy.
        return sqlite3_result_text(ctx, left ? ascii : ascii + (bytes - n), n, SQLITE_TRANSIENT);
    }
    const QString text = TextOf(argv[0]);
    const qsizetype n = static_cast<qsizetype>(std::min<qint64>(count, text.size()));
    ResultText(ctx, left ? text.left(n) : text.right(n));
}

void Left(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    LeftOrRight(ctx, argv, true);
}

void Right(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    LeftOrRight(ctx, argv, false);
}

// The start may lie before the text, and the places before it use up length: 'abcdef' from 0 for 3
// covers places 0 to 2 and gives 'ab'.
void Substring(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
    qint64 start = 0, length = 0;
    if (!WholeArgument(ctx, argv[1], "substring", start) || !WholeArgument(ctx, argv[2], "substring", length)) return;
    if (length < 0) return ResultError(ctx, QStringLiteral("Invalid length parameter passed to the substring function."));
    int bytes = 0;
    const char* ascii = AsciiTextOf(argv[0], bytes);
    // Decoded just when the text is not plain ASCII; in the other case bytes and characters
    // coincide and size is the byte count.
    const QString text = ascii ? QString() : TextOf(argv[0]);
    // Characters start..start+length-1 (1-based) that lie inside the text.
    const qint64 size = ascii ? bytes : text.size();
    const qint64 from = std::max<qint64>(start, 1);
    // to is the place just after the last character wanted: start 2 and length 3 give 5, that is
    // 'bcd' of 'abcdef'. When start + length would overflow, the range runs to the end of the
    // text; a start of zero or less cannot overflow, as length is not negative here.
    const qint64 to = std::min<qint64>(size + 1, (start > 0 && length > std::numeric_limits<qint64>::max() - start)
                                                     ? size + 1
                                                     : start + length);
    // A range wholly outside the text, or a length of 0, gives empty text and no error.
    if (to <= from) return ResultText(ctx, QString());
    if (ascii) return sqlite3_result_text(ctx, ascii + (from - 1), static_cast<int>(to - from), SQLITE_TRANSIENT);
    ResultText(ctx, text.mid(static_cast<qsizetype>(from - 1), static_cast<qsizetype>(to - from)));
}

// The text sought comes first and the text searched second. The result counts from 1, with 0 for
// not found.
void CharIndex(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
    const QString needle = TextOf(argv[0]);
    const QString haystack = TextOf(argv[1]);
    qint64 start = 1;
    // Registered with two and with three arguments, so the start is read just when it was passed.
    if (argc > 2 && !WholeArgument(ctx, argv[2], "charindex", start)) return;
    if (start < 1) start = 1;
    // indexOf would find an empty text at the starting place, so that case is answered with 0
    // before the search.
    if (needle.isEmpty() || start > haystack.size()) return sqlite3_result_int64(ctx, 0);
    const qsizetype found = haystack.indexOf(needle, static_cast<qsizetype>(start - 1), Qt::CaseInsensitive);
    // The place is counted from the beginning of the whole text, not from start: 'b' in 'abcb'
    // from 3 gives 4.
    sqlite3_result_int64(ctx, found < 0 ? 0 : found + 1);
}

// Goes through Unicode text, so letters outside ASCII change case too, which SQLite's built-in
// upper does not do by default.
void Upper(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    ResultText(ctx, TextOf(argv[0]).toUpper());
}

void Lower(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    ResultText(ctx, TextOf(argv[0]).toLower());
}

// ---------------------------------------------------------------------------------------------
// Dates

// A value as a date-time: a text read as the server reads it, or a number of days since
// 1900-01-01. Nothing (with the error set) when it is no date.
std::optional<QDateTime> DateOf(sqlite3_context* ctx, sqlite3_value* v, int style = -1)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_TEXT: {
        const QString text = TextOf(v);
        if (auto parsed = DateText::Parse(text, style)) return parsed;
        ResultError(ctx, QStringLiteral("Conversion failed when converting date and/or time from character string '%1'.")
                             .arg(Shorten(text)));
        return std::nullopt;
    }
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: {
        const double days = sqlite3_value_double(v);
        // Checked before FromDayNumber casts the number to an integer. Day 2958464 would be
        // 10000-01-01, the first day past the four-digit years.
        if (std::isfinite(days) && days > -693500 && days < 2958464) return DateText::FromDayNumber(days);
        ResultError(ctx, QStringLiteral("Arithmetic overflow error converting expression to data type datetime."));
        return std::nullopt;
    }
    default:
        ResultError(ctx, QStringLiteral("Binary data cannot be read as a date."));
        return std::nullopt;
    }
}

// The part arrives as text in the first argument and any spelling PartFromName knows will do; an
// unknown one fails the statement by name.
std::optional<DateText::Part> PartOf(sqlite3_context* ctx, sqlite3_value* v)
{
    if (auto part = DateText::PartFromName(TextOf(v))) return part;
    ResultError(ctx, QStringLiteral("'%1' is not a recognized date part.").arg(Shorten(TextOf(v))));
    return std::nullopt;
}

// Each conversion sets its own error, so an empty result here means just to return. The part is
// read before the date, and its error comes first when both are bad.
void DatePart(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
    const auto part = PartOf(ctx, argv[0]);
    if (!part) return;
    const auto date = DateOf(ctx, argv[1]);
    if (!date) return;
    sqlite3_result_int64(ctx, DateText::DatePart(*part, *date));
}

void DateAdd(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
    const auto part = PartOf(ctx, argv[0]);
    if (!part) return;
    qint64 amount = 0;
    if (!WholeArgument(ctx, argv[1], "dateadd", amount)) return;
    const auto date = DateOf(ctx, argv[2]);
    if (!date) return;
    const QDateTime result = DateText::DateAdd(*part, amount, *date);
    // DateText tells of a result outside the years 1 to 9999 by an invalid date-time, which
    // becomes an error here and not a null.
    if (!result.isValid())
        return ResultError(ctx, QStringLiteral("Adding a value to a 'datetime' column caused an overflow."));
    // The result goes back as stored text, so it can be compared with date columns directly: one
    // month added to '2024-01-31' gives '2024-02-29'.
    ResultText(ctx, DateText::Canonical(result));
}

void DateDiff(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
    const auto part = PartOf(ctx, argv[0]);
    if (!part) return;
    const auto start = DateOf(ctx, argv[1]);
    if (!start) return;
    const auto end = DateOf(ctx, argv[2]);
    if (!end) return;
    // Counts boundaries from the second argument to the third, so it is negative when the third is
    // earlier.
    sqlite3_result_int64(ctx, DateText::DateDiff(*part, *start, *end));
}

// Counts full years, unlike a year difference from DateDiff, which counts changes of the calendar
// year. The time of day plays no part.
void AgeInYears(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
    const auto birth = DateOf(ctx, argv[0]);
    if (!birth) return;
    const auto asOf = DateOf(ctx, argv[1]);
    if (!asOf) return;
    const QDate b = birth->date(), a = asOf->date();
    qint64 years = a.year() - b.year();
    // Takes one year off until the birthday is reached: born 2000-06-15, on 2024-06-14 it is 24 -
    // 1 = 23. Someone born on February 29 gains the year on March 1 when there is no such day.
    if (a.month() < b.month() || (a.month() == b.month() && a.day() < b.day())) --years;
    sqlite3_result_int64(ctx, years);
}

// Works just for functions registered with an environment as their user data, here getdate and
// host_name. The others are registered with a null pointer and must not call it.
DialectEnvironment& EnvironmentOf(sqlite3_context* ctx)
{
    return *static_cast<DialectEnvironment*>(sqlite3_user_data(ctx));
}

void GetDate(sqlite3_context* ctx, int, sqlite3_value**)
{
    // The clock is asked on each call, and the stored form keeps whole seconds.
    const QDateTime now = EnvironmentOf(ctx).now();
    ResultText(ctx, DateText::Canonical(now));
}

void HostName(sqlite3_context* ctx, int, sqlite3_value**)
{
    ResultText(ctx, EnvironmentOf(ctx).hostName());
}

// ---------------------------------------------------------------------------------------------
// CAST and CONVERT: tsql_cast(value, type, length, scale, style)

void CastToInteger(sqlite3_context* ctx, sqlite3_value* v, const QString& type)
{
    // Starts from the full 64-bit range, which is that of bigint, and narrows it for the smaller
    // types.
    qint64 low = std::numeric_limits<qint64>::min(), high = std::numeric_limits<qint64>::max();
    if (type == QLatin1String("int")) low = std::numeric_limits<qint32>::min(), high = std::numeric_limits<qint32>::max();
    else if (type == QLatin1String("smallint")) low = -32768, high = 32767;
    else if (type == QLatin1String("tinyint")) low = 0, high = 255;
    qint64 value = 0;
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: value = sqlite3_value_int64(v); break;
    case SQLITE_FLOAT: {
        // A float loses its fraction without rounding: 2.9 becomes 2 and -2.9 becomes -2.
        const double d = std::trunc(sqlite3_value_double(v));
        // Written as a negated range so that a value which is not a number fails as well. The
        // bounds lie just inside the 64-bit range, so the cast below is defined.
        if (!(d >= -9.2e18 && d <= 9.2e18)) return Overflow(ctx);
        value = static_cast<qint64>(d);
        break;
    }
    case SQLITE_TEXT: {
        const QString text = TextOf(v);
        // Blanks around the number are allowed and empty text is 0, but '4.0' fails although the
        // float 4.0 converts.
        const auto n = ParseNumber(text, true, true);
        if (!n)
            return ResultError(ctx, QStringLiteral("Conversion failed when converting the varchar value '%1' to data type %2.")
                                        .arg(Shorten(text), type));
        value = n->i;
        break;
    }
    default: return ResultError(ctx, QStringLiteral("Binary data cannot be converted to %1.").arg(type));
    }
    // One check serves numbers and text alike: 256 as tinyint is an overflow whichever way it came
    // in.
    if (value < low || value > high)
        return ResultError(ctx, QStringLiteral("Arithmetic overflow error converting expression to data type %1.").arg(type));
    sqlite3_result_int64(ctx, value);
}

// Any number other than zero is 1, so 0.5 and -3 both give 1. Text may be true or false in any
// case, or a number; empty text gives 0.
void CastToBit(sqlite3_context* ctx, sqlite3_value* v)
{
    if (const auto n = NumberOf(v)) return sqlite3_result_int64(ctx, n->AsDouble() != 0 ? 1 : 0);
    const QString text = TextOf(v).trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return sqlite3_result_int64(ctx, 1);
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return sqlite3_result_int64(ctx, 0);
    if (const auto n = ParseNumber(text, false, true)) return sqlite3_result_int64(ctx, n->AsDouble() != 0 ? 1 : 0);
    ResultError(ctx, QStringLiteral("Conversion failed when converting the varchar value '%1' to data type bit.").arg(Shorten(text)));
}

// decimal(precision, scale), money (scale 4) and float (no rounding).
void CastToDecimal(sqlite3_context* ctx, sqlite3_value* v, const QString& type, int precision, int scale)
{
    std::optional<ParsedNumber> n = NumberOf(v);
    if (!n && sqlite3_value_type(v) == SQLITE_TEXT) {
        QString text = TextOf(v);
        // Money text may carry a leading dollar sign and commas: '$1,234.50' is read as 1234.50.
        if (type == QLatin1String("money")) {
            text = text.trimmed();
            if (text.startsWith(u'$')) text.remove(0, 1);
            text.remove(u',');
        }
        // Empty text is zero for money and float but an error for decimal.
        n = ParseNumber(text, false, type != QLatin1String("decimal"));
        if (!n)
            return ResultError(ctx, QStringLiteral("Error converting data type varchar to %1.")
                                        .arg(type == QLatin1String("decimal") ? QStringLiteral("numeric") : type));
    }
    if (!n) return ResultError(ctx, QStringLiteral("Binary data cannot be converted to %1.").arg(type));
    // Returned before the scale is used, since the caller passes 0 for it and rounding would drop
    // the fraction.
    if (type == QLatin1String("float")) return sqlite3_result_double(ctx, n->AsDouble());
    // A whole number with no scale is passed through as an integer; going by way of a double would
    // lose digits beyond 2^53.
    if (n->isInteger && scale == 0 && type == QLatin1String("decimal")) {
        // From precision 19 on any 64-bit integer fits, so the test is needed just below that.
        if (precision < 19 && std::abs(static_cast<double>(n->i)) >= std::pow(10.0, precision))
            return ResultError(ctx, QStringLiteral("Arithmetic overflow error converting to data type numeric."));
        return sqlite3_result_int64(ctx, n->i);
    }
    // Moves the digits to keep before the point, rounds and moves them back: 1.25 with scale 1
    // becomes 12.5, then 13, then 1.3.
    const double factor = std::pow(10.0, scale);
    const double rounded = std::round(n->AsDouble() * factor) / factor;  // halves away from zero
    // The scale takes its digits out of the precision: decimal(5,2) leaves three before the point,
    // so 999.99 fits and 1000 does not. The test uses the rounded value, since rounding can add a
    // digit.
    if (type == QLatin1String("decimal") && std::abs(rounded) >= std::pow(10.0, precision - scale))
        return ResultError(ctx, QStringLiteral("Arithmetic overflow error converting to data type numeric."));
    // A decimal without a scale comes back as an integer, so 7.6 gives 8 and not 8.0.
    if (scale == 0 && std::abs(rounded) < 9.0e18) return sqlite3_result_int64(ctx, static_cast<qint64>(rounded));
    sqlite3_result_double(ctx, rounded);
}

void CastToText(sqlite3_context* ctx, sqlite3_value* v, bool fixed, qint64 length, std::optional<int> style)
{
    QString text = TextOf(v);
    if (sqlite3_value_type(v) == SQLITE_TEXT) {
        // A stored date written in the style asked for, or the server's default style when
        // none is given, as the server writes a date-time as text.
        if (DateText::LooksCanonical(text)) {
            // Without a style '2024-01-05' becomes 'Jan  5 2024 12:00AM'. A style that Format does
            // not know leaves the text as it was.
            if (const auto date = DateText::Parse(text))
                if (const auto formatted = DateText::Format(*date, style.value_or(0))) text = *formatted;
        }
    } else if (sqlite3_value_type(v) == SQLITE_BLOB) {
        return ResultError(ctx, QStringLiteral("Binary data cannot be converted to varchar."));
    }
    // A negative length means none was given. The cut comes after a date has been formatted and
    // raises no error: that same date in ten places is 'Jan  5 202'.
    if (length >= 0) {
        if (text.size() > length) text.truncate(static_cast<qsizetype>(length));
        // Just char is filled up with blanks, so 'ab' as char(4) is 'ab  '.
        if (fixed && text.size() < length) text = text.leftJustified(static_cast<qsizetype>(length), u' ');
    }
    ResultText(ctx, text);
}

void CastToDate(sqlite3_context* ctx, sqlite3_value* v, const QString& type, std::optional<int> style)
{
    auto date = DateOf(ctx, v, style.value_or(-1));
    if (!date) return;
    if (type == QLatin1String("date")) {
        // Dropping the time makes Canonical write the bare date, the form in which a date at
        // midnight is stored.
        date = QDateTime(date->date(), QTime(0, 0), Qt::UTC);
    } else if (type == QLatin1String("smalldatetime")) {
        // Rounded to the minute.
        const QTime t = date->time();
        QDateTime minute(date->date(), QTime(t.hour(), t.minute()), Qt::UTC);
        // The limit is 29.999 seconds: 10:15:29.998 goes down to 10:15 and 10:15:29.999 up to
        // 10:16. addSecs carries past midnight, so 23:59:30 becomes the next day.
        if (t.second() * 1000 + t.msec() >= 29999) minute = minute.addSecs(60);
        date = minute;
    }
    ResultText(ctx, DateText::Canonical(*date));
}

// Takes its five arguments by position and hands the value to the converter for the type. Length,
// scale and style may each be null for not given; a null value is null whatever the type.
void Cast(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_value* value = argv[0];
    if (sqlite3_value_type(value) == SQLITE_NULL) return sqlite3_result_null(ctx);
    // Compared letter for letter with the lower-case names below, so a name in capitals ends in
    // the error at the end.
    const QString type = TextOf(argv[1]);
    const bool hasLength = sqlite3_value_type(argv[2]) != SQLITE_NULL;
    // -1 stands for no length, which CastToText takes as unlimited.
    const qint64 length = hasLength ? sqlite3_value_int64(argv[2]) : -1;
    const int scale = sqlite3_value_type(argv[3]) == SQLITE_NULL ? 0 : sqlite3_value_int(argv[3]);
    std::optional<int> style;
    if (sqlite3_value_type(argv[4]) != SQLITE_NULL) style = sqlite3_value_int(argv[4]);

    if (type == QLatin1String("int") || type == QLatin1String("bigint") || type == QLatin1String("smallint") ||
        type == QLatin1String("tinyint"))
        return CastToInteger(ctx, value, type);
    if (type == QLatin1String("bit")) return CastToBit(ctx, value);
    // For decimal the length argument carries the precision. Both numbers are held to at most 38,
    // which keeps the powers of ten computed from them finite.
    if (type == QLatin1String("decimal"))
        return CastToDecimal(ctx, value, type, static_cast<int>(std::clamp<qint64>(length, 1, 38)), std::clamp(scale, 0, 38));
    // Money has a fixed scale of four places, whatever length and scale were passed.
    if (type == QLatin1String("money")) return CastToDecimal(ctx, value, type, 19, 4);
    if (type == QLatin1String("float")) return CastToDecimal(ctx, value, type, 0, 0);
    if (type == QLatin1String("varchar") || type == QLatin1String("char"))
        return CastToText(ctx, value, type == QLatin1String("char"), length, style);
    if (type == QLatin1String("datetime") || type == QLatin1String("smalldatetime") || type == QLatin1String("date"))
        return CastToDate(ctx, value, type, style);
    ResultError(ctx, QStringLiteral("The data type '%1' is not supported by the embedded engine.").arg(Shorten(type)));
}

// ---------------------------------------------------------------------------------------------

struct FunctionSpec {
    // SQLite tells functions apart by name and number of arguments, so one name may stand in the
    // table twice with different arities.
    const char* name;
    int arity;
    void (*fn)(sqlite3_context*, int, sqlite3_value**);
};

// SQLite calls this when the function is replaced or the connection closes, which ends the life of
// the copy made at registration.
void DestroyEnvironment(void* p)
{
    delete static_cast<DialectEnvironment*>(p);
}

}  // namespace

// Text compared as the server compares it under its case-insensitive collation: case aside,
// and trailing blanks aside ('DC1 ' = 'dc1'), the server padding the shorter text with blanks
// before it compares. It takes the place of the engine's own NOCASE, the collation every text
// column and every text the translator produces is declared with, so a column compared, grouped
// or sorted follows it. For any two texts without a character below the blank its order is the
// engine's NOCASE order, the order the stored indexes were built in.
static int CompareAsTheServer(void*, int length1, const void* text1, int length2, const void* text2)
{
    // The texts are not closed by a zero byte, so the lengths alone bound them. Trailing blanks
    // are taken off both by lowering the lengths.
    const auto* a = static_cast<const unsigned char*>(text1);
    const auto* b = static_cast<const unsigned char*>(text2);
    while (length1 > 0 && a[length1 - 1] == ' ') --length1;
    while (length2 > 0 && b[length2 - 1] == ' ') --length2;
    const int common = length1 < length2 ? length1 : length2;
    // Folds ASCII letters alone; bytes of other characters are compared as they are.
    const int r = common > 0 ? sqlite3_strnicmp(reinterpret_cast<const char*>(a), reinterpret_cast<const char*>(b), common)
                             : 0;
    // When the shared part is equal the shorter text comes first: 'ab' against 'abc' gives -1.
    // With blanks already off, 'DC1 ' and 'dc1' give 0.
    return r != 0 ? r : length1 - length2;
}

// Registers with an empty environment, whose two callbacks the overload below fills with the real
// clock and machine name.
void RegisterDialectFunctions(sqlite3* handle)
{
    RegisterDialectFunctions(handle, DialectEnvironment{});
}

void RegisterDialectFunctions(sqlite3* handle, DialectEnvironment environment)
{
    // A callback the caller has set is kept; an unset one gets its default here, before the copies
    // are made, so GetDate and HostName can call theirs without testing it.
    if (!environment.now) environment.now = [] { return rt::Now(); };
    if (!environment.hostName) environment.hostName = [] { return QSysInfo::machineHostName(); };

    // "name" is a name, never a text, as on the server.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    // Collations belong to one connection, so this is needed on each handle; without it 'DC1 ' and
    // 'dc1' would compare as different there.
    sqlite3_create_collation_v2(handle, "NOCASE", SQLITE_UTF8, nullptr, CompareAsTheServer, nullptr);

    // Functions in this table must depend on their arguments alone, because they are registered as
    // deterministic and SQLite may then reuse a result for equal arguments.
    static const FunctionSpec pure[] = {
        {"tsql_plus", 2, Plus},         {"tsql_minus", 2, Minus},
        {"tsql_multiply", 2, Multiply}, {"tsql_divide", 2, Divide},
        {"tsql_modulo", 2, Modulo},     {"tsql_negate", 1, Negate},
        {"tsql_len", 1, Len},           {"tsql_left", 2, Left},
        {"tsql_right", 2, Right},       {"tsql_substring", 3, Substring},
        {"tsql_charindex", 2, CharIndex}, {"tsql_charindex", 3, CharIndex},
        {"tsql_upper", 1, Upper},       {"tsql_lower", 1, Lower},
        {"tsql_datepart", 2, DatePart}, {"tsql_dateadd", 3, DateAdd},
        {"tsql_datediff", 3, DateDiff}, {"tsql_cast", 5, Cast},
        {"tsql_fn_computeageinyear", 2, AgeInYears},
    };
    // SQLITE_INNOCUOUS lets views, triggers and the like call them even when the schema is not
    // trusted; it fits functions without side effects.
    for (const FunctionSpec& f : pure)
        sqlite3_create_function_v2(handle, f.name, f.arity, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                   nullptr, f.fn, nullptr, nullptr, nullptr);

    // Not marked deterministic, since the clock moves on between calls. Each of the two functions
    // gets its own copy of the environment: DestroyEnvironment runs once for each, and a shared
    // one would be deleted twice.
    sqlite3_create_function_v2(handle, "tsql_getdate", 0, SQLITE_UTF8, new DialectEnvironment(environment), GetDate,
                               nullptr, nullptr, DestroyEnvironment);
    sqlite3_create_function_v2(handle, "tsql_host_name", 0, SQLITE_UTF8, new DialectEnvironment(environment), HostName,
                               nullptr, nullptr, DestroyEnvironment);
}

}  // namespace db::embedded
