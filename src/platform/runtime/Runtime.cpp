/*
 * Rounds, formats and reads numbers, money and dates, using text patterns for output. The money,
 * half-even and pattern roundings all go through scaledDigits, which works on decimal digits
 * instead of binary fractions. Format sends a value to the date or the number formatter according
 * to the pattern's letters and placeholders, and text is tried as a number first and as a date
 * second. Numbers and dates change into each other as serials, days counted from 30 December 1899
 * with the time as the fraction. No result depends on an earlier call.
 */
#include "platform/runtime/Runtime.h"

#include "platform/runtime/ScaledDigits.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace rt {

namespace {

// ---------------------------------------------------------------------------------------
// Decimal rounding on the 15-significant-digit form of a double.
// ---------------------------------------------------------------------------------------

enum class Halves { AwayFromZero, ToEven };

// |value| scaled by 10^decimals and rounded to a whole number, as decimal digits ("0" for
// zero). The double is first taken to 15 significant digits, as the runtime converts it,
// so 1.005 is 1.00500000000000 and rounds up to 1.01.
std::string scaledDigits(double value, int decimals, Halves halves) {
    // The sign is dropped here and left to the callers. Traced for 1.005 at two decimals: the
    // mantissa digits are 100500000000000, the exponent is 0, so 3 digits are kept ("100"). The
    // next digit is 5, which gives "101" away from zero and leaves "100" to even.
    const double a = std::fabs(value);
    if (a == 0.0 || !std::isfinite(a)) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", a);
    // buf: d.dddddddddddddde[+-]XX
    std::string mant;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') mant += *p;
    const int exp = std::atoi(p + 1);
    // value = 0.mant x 10^(exp+1); digits kept before rounding: exp + 1 + decimals
    const int keep = exp + 1 + decimals;
    // Below zero, even the first significant digit lies more than one place past the last kept
    // one, so no rounding can reach it: 0.0009 at two decimals. At exactly zero the first digit
    // still decides, so 0.005 may become one cent.
    if (keep < 0) return "0";
    std::string digits;
    bool roundUp = false;
    if (keep >= static_cast<int>(mant.size())) {
        // All 15 digits are kept, so there is nothing to round and zeros fill the places behind
        // them.
        digits = mant + std::string(keep - mant.size(), '0');
    } else {
        digits = mant.substr(0, keep);
        const char next = mant[keep];
        const bool restNonZero = mant.find_first_not_of('0', keep + 1) != std::string::npos;
        if (halves == Halves::AwayFromZero) {
            // Looking at one digit is enough here, since a 5 rounds up whatever follows it.
            roundUp = next >= '5';
        } else if (next > '5' || (next == '5' && restNonZero)) {
            roundUp = true;
        } else if (next == '5') {
            // An exact half goes to the even neighbour. With no digit kept, the neighbour below is
            // 0 and counts as even, so 0.005 at two decimals stays 0.
            const int last = digits.empty() ? 0 : digits.back() - '0';
            roundUp = (last % 2) == 1;
        }
    }
    if (roundUp) {
        // The carry runs leftwards through the nines. If it passes the front, a new leading 1 is
        // needed: 9.995 at two decimals goes from "999" to "000" and then "1000". An empty run
        // becomes "1" the same way.
        int i = static_cast<int>(digits.size()) - 1;
        for (; i >= 0; --i) {
            if (digits[i] == '9') {
                digits[i] = '0';
            } else {
                ++digits[i];
                break;
            }
        }
        if (i < 0) digits.insert(digits.begin(), '1');
    }
    // Leading zeros are removed so that the length of the result tells its size; callers test that
    // length before converting to an integer.
    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos) return "0";
    return digits.substr(first);
}

// Integer and fraction digits of |value| rounded to `decimals` places.
void splitRounded(double value, int decimals, Halves halves, std::string& intPart,
                  std::string& fracPart) {
    std::string d = scaledDigits(value, decimals, halves);
    // Padding to one digit more than `decimals` keeps both cuts below in range: 0.05 at two
    // decimals is "5", then "005", split into "0" and "05". `decimals` must not be negative.
    if (static_cast<int>(d.size()) <= decimals) d.insert(0, decimals + 1 - d.size(), '0');
    intPart = d.substr(0, d.size() - decimals);
    fracPart = d.substr(d.size() - decimals);
    const auto first = intPart.find_first_not_of('0');
    intPart = first == std::string::npos ? std::string("0") : intPart.substr(first);
}

// Infinities and NaN come back unchanged, and a negative digit count is treated as 0.
double roundTo(double value, int digits, Halves halves) {
    if (!std::isfinite(value)) return value;
    std::string i, f;
    splitRounded(value, digits < 0 ? 0 : digits, halves, i, f);
    const std::string text = f.empty() ? i : i + "." + f;
    // Reading the rounded digits back as text gives the double nearest to that decimal.
    const double r = std::strtod(text.c_str(), nullptr);
    return value < 0 ? -r : r;
}

// ---------------------------------------------------------------------------------------
// Number patterns.
// ---------------------------------------------------------------------------------------

struct Token {
    enum Kind { Zero, Hash, Point, Comma, Percent, Literal } kind;
    QString text;  // for literals
};

// Cuts a pattern at its unquoted, unescaped semicolons. Quotes and backslashes are copied as they
// stand because tokenizeNumber resolves them later. There is at least one section, even for an
// empty pattern, so callers may use the first without a test.
std::vector<QString> splitSections(const QString& pattern) {
    std::vector<QString> sections;
    QString cur;
    bool quoted = false;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'"') quoted = !quoted;
        if (!quoted && c == u'\\' && i + 1 < pattern.size()) {
            cur += c;
            cur += pattern[++i];
            continue;
        }
        if (!quoted && c == u';') {
            sections.push_back(cur);
            cur.clear();
            continue;
        }
        cur += c;
    }
    sections.push_back(cur);
    return sections;
}

// Turns a section into tokens so that formatSection can count places before it writes anything.
// Quoted and escaped characters become literals here, which keeps a quoted 0 or # from being taken
// for a digit place.
std::vector<Token> tokenizeNumber(const QString& section) {
    std::vector<Token> tokens;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        switch (c.unicode()) {
        case '0': tokens.push_back({Token::Zero, {}}); break;
        case '#': tokens.push_back({Token::Hash, {}}); break;
        case '.': tokens.push_back({Token::Point, {}}); break;
        case ',': tokens.push_back({Token::Comma, {}}); break;
        case '%': tokens.push_back({Token::Percent, QStringLiteral("%")}); break;
        case '\\':
            if (i + 1 < section.size()) tokens.push_back({Token::Literal, QString(section[++i])});
            break;
        case '"': {
            const int end = section.indexOf(u'"', i + 1);
            // A quote left open runs to the end of the section. Setting `i` to the closing quote
            // lets the loop step over it.
            const int stop = end < 0 ? section.size() : end;
            tokens.push_back({Token::Literal, section.mid(i + 1, stop - i - 1)});
            i = stop;
            break;
        }
        default: tokens.push_back({Token::Literal, QString(c)}); break;
        }
    }
    return tokens;
}

bool hasDigitPlaceholder(const QString& pattern) {
    bool quoted = false;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'"') quoted = !quoted;
        else if (!quoted && c == u'\\') ++i;
        else if (!quoted && (c == u'0' || c == u'#')) return true;
    }
    return false;
}

// One section applied to |value| (the sign is handled by the caller).
QString formatSection(double value, const QString& section) {
    // Works in three passes: the tokens are counted to learn the places, the value is scaled and
    // rounded to them, then the tokens are walked again to write the digits and literals.
    const std::vector<Token> tokens = tokenizeNumber(section);
    int pointAt = -1;
    for (int i = 0; i < static_cast<int>(tokens.size()); ++i)
        if (tokens[i].kind == Token::Point) {
            // Only the first point divides the section; later ones print nothing.
            pointAt = i;
            break;
        }
    const int intEnd = pointAt < 0 ? static_cast<int>(tokens.size()) : pointAt;

    // Integer placeholders, grouping and scaling commas.
    int intPlaces = 0, firstZero = -1, lastPlace = -1;
    for (int i = 0; i < intEnd; ++i) {
        if (tokens[i].kind == Token::Zero || tokens[i].kind == Token::Hash) {
            // The leftmost 0 fixes the least number of integer digits, so a # to its right is
            // filled as well.
            if (tokens[i].kind == Token::Zero && firstZero < 0) firstZero = intPlaces;
            ++intPlaces;
            lastPlace = i;
        }
    }
    bool grouping = false;
    int scaleCommas = 0;
    for (int i = 0; i < intEnd; ++i) {
        if (tokens[i].kind != Token::Comma) continue;
        // A comma before the last integer place switches on grouping, wherever it stands. One
        // behind that place divides by a thousand instead: 1234567 in "#,##0," shows 1,235.
        if (i < lastPlace && intPlaces > 0) grouping = true;
        else if (intPlaces > 0 && i > lastPlace) ++scaleCommas;
    }
    int decPlaces = 0, lastDecZero = -1;
    if (pointAt >= 0) {
        for (int i = pointAt + 1; i < static_cast<int>(tokens.size()); ++i) {
            if (tokens[i].kind == Token::Zero || tokens[i].kind == Token::Hash) {
                // Places up to the last 0 are kept even when they hold zeros: 1.5 in "0.0#" shows
                // 1.5, and in "0.00" it shows 1.50.
                if (tokens[i].kind == Token::Zero) lastDecZero = decPlaces;
                ++decPlaces;
            }
        }
    }
    int percents = 0;
    for (const Token& t : tokens)
        if (t.kind == Token::Percent) ++percents;

    double v = std::fabs(value);
    // Scaling has to come before rounding, because the places count digits of the number shown:
    // 0.125 in "0.0%" becomes 12.5, not a rounded 0.1 times 100.
    for (int i = 0; i < percents; ++i) v *= 100.0;
    for (int i = 0; i < scaleCommas; ++i) v /= 1000.0;

    std::string ip, fp;
    splitRounded(v, decPlaces, Halves::AwayFromZero, ip, fp);

    // Fraction: optional (#) places drop their trailing zeros.
    int fracShown = decPlaces;
    while (fracShown > lastDecZero + 1 && fracShown > 0 && fp[fracShown - 1] == '0') --fracShown;

    // Integer digits, padded to the leftmost 0 placeholder; "0" alone is dropped when no
    // placeholder asks for it.
    std::string ints = ip == "0" ? std::string() : ip;
    // In "#,##0" the only 0 is the fourth of four places, so one digit is required and zero shows
    // as "0". In "#,###" none is required and zero shows no digit.
    const int minDigits = firstZero < 0 ? 0 : intPlaces - firstZero;
    if (static_cast<int>(ints.size()) < minDigits) ints.insert(0, minDigits - ints.size(), '0');
    const int L = static_cast<int>(ints.size());

    QString out;
    auto emitDigit = [&](int j) {  // j: index into ints
        out += QChar(ints[j]);
        // Group commas follow from the distance to the last integer digit, not from where the
        // pattern has its comma, so digits beyond the pattern's places are grouped too.
        const int fromRight = L - 1 - j;
        if (grouping && fromRight > 0 && fromRight % 3 == 0) out += u',';
    };

    int placeIndex = 0;
    int fracIndex = 0;
    for (int i = 0; i < static_cast<int>(tokens.size()); ++i) {
        const Token& t = tokens[i];
        if (i < intEnd) {
            if (t.kind == Token::Zero || t.kind == Token::Hash) {
                const int k = intPlaces - 1 - placeIndex;  // position from the right
                // Digits that exceed the places are written at the first place, so no number is
                // cut. For 1234567 in "#,##0", the first place writes 1,23 and then its own 4 with
                // a comma; the other three add 567.
                if (placeIndex == 0)
                    for (int j = 0; j < L - intPlaces; ++j) emitDigit(j);
                // A place with no digit of its own writes nothing. The literals around it are
                // still written.
                if (k < L) emitDigit(L - 1 - k);
                ++placeIndex;
            } else if (t.kind == Token::Literal || t.kind == Token::Percent) {
                out += t.text;
            }
            continue;
        }
        if (i == pointAt) {
            // With no place before the point, the integer digits still have to appear, so 12.5 in
            // ".00" gives 12.50.
            if (intPlaces == 0)
                for (int j = 0; j < L; ++j) emitDigit(j);
            // The point is written even when every optional fraction digit was dropped: 5 in
            // "0.##" shows "5.".
            out += u'.';
            continue;
        }
        if (t.kind == Token::Zero || t.kind == Token::Hash) {
            if (fracIndex < fracShown) out += QChar(fp[fracIndex]);
            ++fracIndex;
        } else if (t.kind == Token::Literal || t.kind == Token::Percent) {
            out += t.text;
        }
    }
    // Without any digit place, the rounded whole number goes in front of the literals: 3 with a
    // quoted " pcs" shows "3 pcs". For zero, only the literal is left.
    if (pointAt < 0 && intPlaces == 0 && L > 0) out.prepend(QString::fromStdString(ints));
    return out;
}

// Looks at the finished text, because only the text shows whether rounding left a digit other than
// 0.
bool isZeroText(const QString& formatted) {
    for (QChar c : formatted)
        if (c.isDigit() && c != u'0') return false;
    return true;
}

// The named formats are resolved first by calling this function again with a plain pattern. The
// name is compared without case or outer blanks.
QString formatNumber(double value, const QString& pattern) {
    const QString named = pattern.trimmed().toLower();
    if (pattern.isEmpty() || named == QLatin1String("general number")) return NumberText(value);
    if (named == QLatin1String("fixed")) return formatNumber(value, QStringLiteral("0.00"));
    if (named == QLatin1String("standard")) return formatNumber(value, QStringLiteral("#,##0.00"));
    if (named == QLatin1String("percent")) return formatNumber(value, QStringLiteral("0.00%"));
    if (named == QLatin1String("yes/no")) return value != 0 ? QStringLiteral("Yes") : QStringLiteral("No");
    if (named == QLatin1String("true/false")) return value != 0 ? QStringLiteral("True") : QStringLiteral("False");
    if (named == QLatin1String("on/off")) return value != 0 ? QStringLiteral("On") : QStringLiteral("Off");

    const std::vector<QString> sections = splitSections(pattern);
    // A filled second section supplies its own sign, as formatSection works on the absolute value:
    // -5 in "0.00;(0.00)" shows (5.00). An empty one falls back to the first section with a minus.
    if (value < 0 && sections.size() >= 2 && !sections[1].isEmpty())
        return formatSection(value, sections[1]);
    // The zero section is chosen by the value before rounding, so 0.001 still uses the first
    // section.
    if (value == 0 && sections.size() >= 3 && !sections[2].isEmpty())
        return formatSection(value, sections[2]);
    const QString text = formatSection(value, sections[0]);
    // A negative value that rounds to zero shows no sign ("0.00", never "-0.00").
    if (value < 0 && !isZeroText(text)) return QStringLiteral("-") + text;
    return text;
}

// ---------------------------------------------------------------------------------------
// Date patterns.
// ---------------------------------------------------------------------------------------

const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
// Sunday comes first to match Qt's weekday taken modulo 7: Monday is 1 to Saturday 6, and Sunday's
// 7 becomes 0.
const char* const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

QString two(int n) { return QString::number(n).rightJustified(2, u'0'); }

// Counts how often a letter repeats from `i`, in either case. Callers have already matched the
// first letter, so the result is at least 1 and their loops move forward.
int runLength(const QString& p, int i, QChar lower) {
    int n = 0;
    while (i + n < p.size() && p[i + n].toLower() == lower) ++n;
    return n;
}

bool startsWithCI(const QString& p, int i, const char* what) {
    return p.mid(i, static_cast<int>(std::strlen(what))).compare(QLatin1String(what), Qt::CaseInsensitive) == 0;
}

// The whole pattern is scanned ahead because the hour usually stands before the marker that makes
// it a twelve-hour one.
bool hasAmPm(const QString& p) {
    bool quoted = false;
    for (int i = 0; i < p.size(); ++i) {
        if (p[i] == u'"') quoted = !quoted;
        else if (!quoted && p[i] == u'\\') ++i;
        else if (!quoted && (startsWithCI(p, i, "AM/PM") || startsWithCI(p, i, "A/P") || startsWithCI(p, i, "AMPM")))
            return true;
    }
    return false;
}

// Declared ahead because the named formats and the pattern walk call each other.
QString formatDateTime(const QDateTime& dt, const QString& pattern);

// Each name is handed back to formatDateTime as a letter pattern. Those patterns are not names
// themselves, so the calls end after one more round.
QString namedDateFormat(const QDateTime& dt, const QString& name, bool* matched) {
    *matched = true;
    const QString n = name.trimmed().toLower();
    const QTime t = dt.time();
    if (n == QLatin1String("short date")) return formatDateTime(dt, QStringLiteral("m/d/yyyy"));
    if (n == QLatin1String("long date")) return formatDateTime(dt, QStringLiteral("dddd, mmmm dd, yyyy"));
    if (n == QLatin1String("medium date")) return formatDateTime(dt, QStringLiteral("dd-mmm-yy"));
    if (n == QLatin1String("short time")) return formatDateTime(dt, QStringLiteral("hh:nn"));
    if (n == QLatin1String("medium time")) return formatDateTime(dt, QStringLiteral("hh:nn AM/PM"));
    if (n == QLatin1String("long time")) return formatDateTime(dt, QStringLiteral("h:nn:ss AM/PM"));
    if (n == QLatin1String("general date") || n.isEmpty()) {
        // Date only at midnight, time only on the zero date, both otherwise.
        const bool zeroDate = dt.date() == QDate(1899, 12, 30);
        // Midnight is tested before the zero date, so midnight on 30 December 1899 shows as a
        // date, not as a time.
        if (t == QTime(0, 0)) return formatDateTime(dt, QStringLiteral("m/d/yyyy"));
        if (zeroDate) return formatDateTime(dt, QStringLiteral("h:nn:ss AM/PM"));
        return formatDateTime(dt, QStringLiteral("m/d/yyyy h:nn:ss AM/PM"));
    }
    *matched = false;
    return QString();
}

// Names are tried first, as their letters would otherwise be read as date codes. Then the pattern
// is walked from left to right, each branch writing one token and moving `i` past it. An invalid
// date gives empty text.
QString formatDateTime(const QDateTime& dt, const QString& pattern) {
    if (!dt.isValid()) return QString();
    bool named = false;
    const QString namedText = namedDateFormat(dt, pattern, &named);
    if (named) return namedText;

    const QDate d = dt.date();
    const QTime t = dt.time();
    const bool twelve = hasAmPm(pattern);
    QString out;
    bool lastWasHour = false;  // "m" right after an hour token means minutes
    const QString& p = pattern;
    for (int i = 0; i < p.size();) {
        const QChar c = p[i];
        const QChar lc = c.toLower();
        if (c == u'"') {
            const int end = p.indexOf(u'"', i + 1);
            // An open quote takes the rest of the pattern as literal text.
            const int stop = end < 0 ? p.size() : end;
            out += p.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        if (c == u'\\') {
            if (i + 1 < p.size()) out += p[i + 1];
            i += 2;
            continue;
        }
        // The three markers must be recognised before the single letters, or the M in AM would be
        // read as a month. The case of the first letter chooses the case of the output for AM/PM
        // and A/P.
        if (startsWithCI(p, i, "AM/PM")) {
            const bool pm = t.hour() >= 12;
            const bool lower = p[i].isLower();
            out += lower ? (pm ? "pm" : "am") : (pm ? "PM" : "AM");
            i += 5;
            continue;
        }
        if (startsWithCI(p, i, "AMPM")) {
            out += t.hour() >= 12 ? "PM" : "AM";
            i += 4;
            continue;
        }
        if (startsWithCI(p, i, "A/P")) {
            const bool pm = t.hour() >= 12;
            const bool lower = p[i].isLower();
            out += lower ? (pm ? "p" : "a") : (pm ? "P" : "A");
            i += 3;
            continue;
        }
        if (lc == u'd') {
            // One or two letters give the day number, three or four the weekday name, and longer
            // runs a full short or long date.
            const int n = runLength(p, i, u'd');
            if (n == 1) out += QString::number(d.day());
            else if (n == 2) out += two(d.day());
            else if (n == 3) out += QString::fromLatin1(kDays[d.dayOfWeek() % 7]).left(3);
            else if (n == 4) out += QString::fromLatin1(kDays[d.dayOfWeek() % 7]);
            else if (n == 5) out += formatDateTime(dt, QStringLiteral("Short Date"));
            else out += formatDateTime(dt, QStringLiteral("Long Date"));
            i += n;
            lastWasHour = false;
            continue;
        }
        if (lc == u'm') {
            const int n = runLength(p, i, u'm');
            // Separators leave the flag set, so the mm in "hh:mm" means minutes, while in "mm/dd
            // hh:nn" it means the month. Three or more letters mean the month name even after an
            // hour.
            if (lastWasHour && n <= 2) {
                out += n == 1 ? QString::number(t.minute()) : two(t.minute());
            } else if (n == 1) {
                out += QString::number(d.month());
            } else if (n == 2) {
                out += two(d.month());
            } else if (n == 3) {
                out += QString::fromLatin1(kMonths[d.month() - 1]).left(3);
            } else {
                out += QString::fromLatin1(kMonths[d.month() - 1]);
            }
            i += n;
            lastWasHour = false;
            continue;
        }
        if (lc == u'y') {
            const int n = runLength(p, i, u'y');
            // A single y is the day of the year, not a short year; two or three give the last two
            // digits.
            if (n == 1) out += QString::number(d.dayOfYear());
            else if (n == 2 || n == 3) out += two(d.year() % 100);
            else out += QString::number(d.year()).rightJustified(4, u'0');
            i += n;
            lastWasHour = false;
            continue;
        }
        if (lc == u'h') {
            const int n = runLength(p, i, u'h');
            int h = t.hour();
            if (twelve) {
                // Hours 0 and 12 both show as 12, and 13 shows as 1.
                h %= 12;
                if (h == 0) h = 12;
            }
            out += n == 1 ? QString::number(h) : two(h);
            i += n;
            lastWasHour = true;
            continue;
        }
        if (lc == u'n') {
            const int n = runLength(p, i, u'n');
            out += n == 1 ? QString::number(t.minute()) : two(t.minute());
            i += n;
            lastWasHour = false;
            continue;
        }
        if (lc == u's') {
            const int n = runLength(p, i, u's');
            out += n == 1 ? QString::number(t.second()) : two(t.second());
            i += n;
            lastWasHour = false;
            continue;
        }
        if (lc == u'q') {
            // Months 1 to 3 give 0 before the final 1 is added, so August is (8 - 1) / 3 + 1 = 3.
            out += QString::number((d.month() - 1) / 3 + 1);
            ++i;
            lastWasHour = false;
            continue;
        }
        if (lc == u'w') {
            const int n = runLength(p, i, u'w');
            // One w numbers the weekday from Sunday as 1. More give the week of the year, with
            // weeks starting on Sunday and week 1 holding 1 January. If that day is a Wednesday,
            // the 4th gives (4 + 3 - 1) / 7 + 1 = 1 and the 5th gives 2.
            if (n == 1) out += QString::number(d.dayOfWeek() % 7 + 1);
            else out += QString::number((d.dayOfYear() + QDate(d.year(), 1, 1).dayOfWeek() % 7 - 1) / 7 + 1);
            i += n;
            lastWasHour = false;
            continue;
        }
        if (startsWithCI(p, i, "ttttt")) {
            out += formatDateTime(dt, QStringLiteral("Long Time"));
            i += 5;
            continue;
        }
        if (lc == u'c' ) {
            out += formatDateTime(dt, QStringLiteral("General Date"));
            ++i;
            continue;
        }
        out += c;  // separators and other characters stand as they are
        ++i;
    }
    return out;
}

// True when the pattern, outside quoted and escaped text, holds date or time letters and
// no digit placeholders: a number given such a pattern is read as a date serial.
bool isDatePattern(const QString& pattern) {
    const QString named = pattern.trimmed().toLower();
    static const char* const names[] = {"short date", "long date", "medium date", "short time",
                                        "medium time", "long time", "general date"};
    for (const char* n : names)
        if (named == QLatin1String(n)) return true;
    // The number names have to be ruled out before the letter scan, since "standard" and "fixed"
    // contain date letters.
    static const char* const numberNames[] = {"general number", "fixed", "standard", "percent",
                                              "yes/no", "true/false", "on/off"};
    for (const char* n : numberNames)
        if (named == QLatin1String(n)) return false;
    // A digit place outweighs date letters, so a pattern holding both is applied as a number
    // pattern.
    if (hasDigitPlaceholder(pattern)) return false;
    bool quoted = false;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'"') quoted = !quoted;
        else if (!quoted && c == u'\\') ++i;
        else if (!quoted && QStringLiteral("dmyhnsqw").contains(c.toLower())) return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------
// Reading numbers and dates.
// ---------------------------------------------------------------------------------------

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == QChar(0); }

int monthFromName(const QString& name) {
    // Three letters are the least that tell the months apart, as in March and May or June and
    // July. Longer beginnings such as "Sept" match too.
    if (name.size() < 3) return 0;
    for (int m = 0; m < 12; ++m)
        if (QString::fromLatin1(kMonths[m]).startsWith(name, Qt::CaseInsensitive)) return m + 1;
    return 0;
}

QTime parseTime(const QString& text, bool* ok) {
    *ok = false;
    // Reads hours and minutes with optional seconds and an optional AM, PM, A or P. `ok` turns
    // true only at the end, when QTime accepts the parts, so an early return reports failure.
    QString s = text.trimmed().toUpper();
    int ampm = 0;
    if (s.endsWith(QLatin1String("AM"))) ampm = 1;
    else if (s.endsWith(QLatin1String("PM"))) ampm = 2;
    else if (s.endsWith(u'A')) ampm = 3;
    else if (s.endsWith(u'P')) ampm = 4;
    if (ampm == 1 || ampm == 2) s.chop(2);
    else if (ampm) s.chop(1);
    s = s.trimmed();
    const QStringList parts = s.split(u':');
    if (parts.size() < 2 || parts.size() > 3) return {};
    bool a = false, b = false, c = true;
    int h = parts[0].toInt(&a);
    const int m = parts[1].toInt(&b);
    double sec = 0;
    if (parts.size() == 3) sec = parts[2].toDouble(&c);
    if (!a || !b || !c) return {};
    if (ampm) {
        // With a marker the hour must be 1 to 12. The remainder turns 12 into 0 before the
        // afternoon's 12 is added: 12:15 AM is 0:15, 12:15 PM is 12:15 and 5:30 PM is 17:30.
        if (h < 1 || h > 12) return {};
        const bool pm = ampm == 2 || ampm == 4;
        h = (h % 12) + (pm ? 12 : 0);
    }
    const int wholeSec = static_cast<int>(sec);
    // Rounding a fraction such as .9996 gives 1000 milliseconds, which QTime would refuse, so it
    // is held at 999.
    const int ms = static_cast<int>(std::lround((sec - wholeSec) * 1000));
    QTime t(h, m, wholeSec, ms > 999 ? 999 : ms);
    *ok = t.isValid();
    return t;
}

// Counts the digits typed, not the size of the value. Two-digit 29 becomes 2029 and 30 becomes
// 1930, while a four-digit year stays as it is.
int fullYear(int y, int digits) {
    if (digits > 2) return y;
    return y < 30 ? 2000 + y : 1900 + y;  // the runtime's two-digit year window
}

QDate parseDatePart(const QString& text) {
    // Tries the shapes one after another, each anchored to the whole text. A shape that matches
    // with an impossible day or month returns an invalid date, which the caller tests.
    const QString s = text.trimmed();
    // ISO: yyyy-MM-dd
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    if (auto m = iso.match(s); m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // Month first: M/d/yyyy, M-d-yyyy
    static const QRegularExpression mdy(QStringLiteral("^(\\d{1,2})[/-](\\d{1,2})[/-](\\d{2}|\\d{4})$"));
    if (auto m = mdy.match(s); m.hasMatch())
        return QDate(fullYear(m.captured(3).toInt(), m.captured(3).size()), m.captured(1).toInt(),
                     m.captured(2).toInt());
    // yyyy/MM/dd
    static const QRegularExpression ymd(QStringLiteral("^(\\d{4})/(\\d{1,2})/(\\d{1,2})$"));
    if (auto m = ymd.match(s); m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // "August 31, 2017", "Aug 31 2017"
    static const QRegularExpression named1(QStringLiteral("^([A-Za-z]+)\\.?\\s+(\\d{1,2}),?\\s+(\\d{2}|\\d{4})$"));
    if (auto m = named1.match(s); m.hasMatch()) {
        const int month = monthFromName(m.captured(1));
        // An unknown month name falls through to the empty date at the end.
        if (month) return QDate(fullYear(m.captured(3).toInt(), m.captured(3).size()), month, m.captured(2).toInt());
    }
    // "31-Aug-2017", "31 August 2017"
    static const QRegularExpression named2(QStringLiteral("^(\\d{1,2})[\\s-]+([A-Za-z]+)\\.?[\\s-]+(\\d{2}|\\d{4})$"));
    if (auto m = named2.match(s); m.hasMatch()) {
        const int month = monthFromName(m.captured(2));
        if (month) return QDate(fullYear(m.captured(3).toInt(), m.captured(3).size()), month, m.captured(1).toInt());
    }
    return {};
}

}  // namespace

namespace detail {

// Gives the value times 10^decimals as an integer, halves to even: -1.25 at one decimal is -12. No
// value comes back for a non-finite number or one too large for 64 bits.
std::optional<qint64> ScaledHalfEven(double value, int decimals) {
    if (!std::isfinite(value)) return std::nullopt;
    const std::string d = scaledDigits(value, decimals, Halves::ToEven);
    // Nineteen digits still fit the unsigned type, so stoull cannot throw; the next test then
    // applies the signed limit.
    if (d.size() > 19) return std::nullopt;
    const unsigned long long scaled = std::stoull(d);
    if (scaled > static_cast<unsigned long long>(std::numeric_limits<qint64>::max())) return std::nullopt;
    return value < 0 ? -static_cast<qint64>(scaled) : static_cast<qint64>(scaled);
}

}  // namespace detail

// ---------------------------------------------------------------------------------------

bool IsFormatPattern(const QString& pattern) {
    static const char* const names[] = {"short date",     "long date", "medium date", "short time", "medium time",
                                        "long time",      "general date", "general number", "fixed", "standard",
                                        "percent",        "yes/no",    "true/false",  "on/off",     "currency",
                                        "scientific"};
    // Accepts a known name, any pattern with a digit place, or a pattern whose bare letters are
    // all date or time codes. Separators alone do not make a pattern.
    const QString named = pattern.trimmed().toLower();
    for (const char* n : names)
        if (named == QLatin1String(n)) return true;
    if (hasDigitPlaceholder(pattern)) return true;
    bool quoted = false;
    bool dateLetter = false;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'"') {
            quoted = !quoted;
        } else if (quoted) {
            continue;
        } else if (c == u'\\') {
            ++i;
        } else if (startsWithCI(pattern, i, "AM/PM")) {
            // Moves one less than the marker's length because the loop adds the last step.
            i += 4;
        } else if (startsWithCI(pattern, i, "AMPM")) {
            i += 3;
        } else if (startsWithCI(pattern, i, "A/P")) {
            i += 2;
        } else if (c.isLetter()) {
            // One foreign letter outside quotes marks the text as ordinary words: "Paid" fails at
            // its P.
            if (!QStringLiteral("dmyhnsqwct").contains(c.toLower())) return false;
            dateLetter = true;
        }
    }
    return dateLetter;
}

// A date pattern reads the number as a serial, so 1.5 in "m/d/yyyy" shows 12/31/1899. NaN and
// infinities give empty text.
QString Format(double value, const QString& pattern) {
    if (std::isnan(value) || std::isinf(value)) return QString();
    if (isDatePattern(pattern)) return formatDateTime(FromDateSerial(value), pattern);
    return formatNumber(value, pattern);
}

QString Format(const QDateTime& value, const QString& pattern) {
    if (!value.isValid()) return QString();
    if (pattern.isEmpty()) return formatDateTime(value, QStringLiteral("General Date"));
    // A date given a digit pattern is shown as its serial: 1 January 1900 in "0" is 2.
    if (!isDatePattern(pattern) && hasDigitPlaceholder(pattern))
        return formatNumber(ToDateSerial(value), pattern);
    return formatDateTime(value, pattern);
}

QString Format(const QDate& value, const QString& pattern) {
    if (!value.isValid()) return QString();
    return Format(QDateTime(value, QTime(0, 0)), pattern);
}

QString Format(const QString& value, const QString& pattern) {
    bool ok = false;
    const double number = ToDouble(value, &ok);
    if (ok) return Format(number, pattern);
    const QDateTime date = ToDate(value);
    if (date.isValid()) return Format(date, pattern);
    return value;
}

double Val(const QString& text) {
    // Blanks are skipped everywhere ("1 2" reads 12); the number ends at the first
    // character that cannot continue it.
    std::string s;
    int i = 0;
    const int n = text.size();
    auto skip = [&] {
        while (i < n && isBlank(text[i])) ++i;
    };
    skip();
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        // A plus sign is dropped; only a minus has to reach the conversion.
        if (text[i] == u'-') s += '-';
        ++i;
    }
    bool digits = false, point = false;
    for (;; ++i) {
        skip();
        if (i >= n) break;
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            s += static_cast<char>(c.unicode());
            digits = true;
        } else if (c == u'.' && !point) {
            s += '.';
            point = true;
        } else {
            break;
        }
    }
    // D marks an exponent as well as E. The exponent is gathered apart and joined only if it has a
    // digit, so "5 days" still reads as 5 and "2e3" as 2000.
    if (digits && i < n && (text[i] == u'e' || text[i] == u'E' || text[i] == u'd' || text[i] == u'D')) {
        std::string e = "e";
        int j = i + 1;
        while (j < n && isBlank(text[j])) ++j;
        if (j < n && (text[j] == u'-' || text[j] == u'+')) e += static_cast<char>(text[j++].unicode());
        bool expDigits = false;
        for (;; ++j) {
            while (j < n && isBlank(text[j])) ++j;
            if (j < n && text[j] >= u'0' && text[j] <= u'9') {
                e += static_cast<char>(text[j].unicode());
                expDigits = true;
            } else {
                break;
            }
        }
        if (expDigits) s += e;
    }
    if (!digits) return 0.0;
    const double v = std::strtod(s.c_str(), nullptr);
    // A number too large for a double reads as 0, as text without digits does.
    return std::isfinite(v) ? v : 0.0;
}

// Unlike Val, the whole text must be a number: blanks are allowed only at the ends, and "12abc" is
// refused. A refusal returns 0, so only `ok` tells it from a real zero.
double ToDouble(const QString& text, bool* ok) {
    if (ok) *ok = false;
    int i = 0, n = text.size();
    while (i < n && isBlank(text[i])) ++i;
    while (n > i && isBlank(text[n - 1])) --n;
    if (i >= n) return 0.0;
    std::string s;
    if (text[i] == u'-' || text[i] == u'+') {
        if (text[i] == u'-') s += '-';
        ++i;
    }
    bool intDigits = false, fracDigits = false;
    while (i < n) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            s += static_cast<char>(c.unicode());
            intDigits = true;
        } else if (c == u',' && intDigits) {
            // grouping comma: ignored
        } else {
            break;
        }
        ++i;
    }
    if (i < n && text[i] == u'.') {
        s += '.';
        ++i;
        while (i < n && text[i] >= u'0' && text[i] <= u'9') {
            s += static_cast<char>(text[i].unicode());
            fracDigits = true;
            ++i;
        }
    }
    // Digits on one side of the point are enough, so ".5" and "5." both pass.
    if (!intDigits && !fracDigits) return 0.0;
    if (i < n && (text[i] == u'e' || text[i] == u'E' || text[i] == u'd' || text[i] == u'D')) {
        // The letter is written as e whichever was typed, because strtod does not take D as an
        // exponent mark.
        s += 'e';
        ++i;
        if (i < n && (text[i] == u'-' || text[i] == u'+')) s += static_cast<char>(text[i++].unicode());
        bool expDigits = false;
        while (i < n && text[i] >= u'0' && text[i] <= u'9') {
            s += static_cast<char>(text[i].unicode());
            expDigits = true;
            ++i;
        }
        if (!expDigits) return 0.0;
    }
    // Anything left over here refuses the text as a whole.
    if (i != n) return 0.0;
    const double v = std::strtod(s.c_str(), nullptr);
    if (!std::isfinite(v)) return 0.0;
    if (ok) *ok = true;
    return v;
}

bool IsNumeric(const QString& text) {
    bool ok = false;
    ToDouble(text, &ok);
    return ok;
}

// Halves go away from zero, so 1.005 gives 1.01 and -1.005 gives -1.01; Round settles the same
// halves to even.
double RoundCurrency(double amount) { return roundTo(amount, 2, Halves::AwayFromZero); }

// The cents come from the decimal digits, so 1.005 is 101; multiplying by 100 and cutting could
// lose a cent. A non-finite amount counts as 0.
qint64 ToCents(double amount) {
    if (!std::isfinite(amount)) return 0;
    const std::string d = scaledDigits(amount, 2, Halves::AwayFromZero);
    // Beyond 18 digits the cents leave the 64-bit range: the largest value stands for them.
    const qint64 cents = d.size() > 18 ? std::numeric_limits<qint64>::max() : std::stoll(d);
    return amount < 0 ? -cents : cents;
}

double FromCents(qint64 cents) { return static_cast<double>(cents) / 100.0; }

// Only blanks start a new word, so "mary-ann o'neil" becomes "Mary-ann O'neil". The remaining
// letters are put in lower case.
QString ProperCase(const QString& text) {
    QString out = text;
    bool wordStart = true;
    for (QChar& c : out) {
        if (isBlank(c)) {
            wordStart = true;
            continue;
        }
        c = wordStart ? c.toUpper() : c.toLower();
        wordStart = false;
    }
    return out;
}

// Exact halves go to the even digit: 2.5 at no digits is 2 and 3.5 is 4.
double Round(double value, int digits) { return roundTo(value, digits, Halves::ToEven); }

QString NumberText(double value) {
    if (!std::isfinite(value)) return QString();
    // Negative zero equals zero as well, so this test keeps "-0" from being printed.
    if (value == 0) return QStringLiteral("0");
    char buf[64];
    // Fifteen significant digits hide the binary remainder of a decimal: 0.1 + 0.2 shows as 0.3.
    // The format drops trailing zeros itself.
    std::snprintf(buf, sizeof buf, "%.15g", value);
    QString s = QString::fromLatin1(buf);
    const int e = s.indexOf(u'e');
    if (e >= 0) {
        // "1e+20" -> "1E+20", "1.5e-05" -> "1.5E-05"
        s[e] = u'E';
    }
    return s;
}

QString FormatNumber(double value, int decimals) {
    QString pattern = QStringLiteral("#,##0");
    // Builds one 0 per decimal, so 1234.5 at two decimals uses "#,##0.00" and shows 1,234.50. Zero
    // or fewer decimals leave out the point.
    if (decimals > 0) pattern += u'.' + QString(decimals, u'0');
    return formatNumber(value, pattern);
}

QDateTime ToDate(const QString& text) {
    QString s = text.trimmed();
    if (s.isEmpty()) return {};
    // ISO with T
    if (s.size() > 10 && s[10] == u'T') s[10] = u' ';
    // Split the date part from a trailing time part (the first blank followed by a digit
    // group holding a colon).
    static const QRegularExpression timeTail(
        QStringLiteral("^(.*?)\\s*(\\d{1,2}:\\d{1,2}(?::\\d{1,2}(?:\\.\\d+)?)?\\s*(?:[AaPp][Mm]?)?)$"));
    QString datePart = s, timePart;
    // The first group is lazy so that both hour digits go to the time: in "8/31/2017 15:30" a
    // greedy one would keep the 1. Without a match, the whole text is the date and the time stays
    // midnight.
    if (auto m = timeTail.match(s); m.hasMatch()) {
        datePart = m.captured(1).trimmed();
        timePart = m.captured(2);
    }
    QTime time(0, 0);
    if (!timePart.isEmpty()) {
        bool ok = false;
        time = parseTime(timePart, &ok);
        if (!ok) return {};
    }
    if (datePart.isEmpty()) {
        if (timePart.isEmpty()) return {};
        // A time alone is placed on serial day 0, which is how the general date format knows to
        // show it without a date.
        return QDateTime(QDate(1899, 12, 30), time);
    }
    const QDate date = parseDatePart(datePart);
    if (!date.isValid()) return {};
    return QDateTime(date, time);
}

bool IsDate(const QString& text) { return ToDate(text).isValid(); }

// The whole part counts days and the fraction is a time that runs forward on that day, also for
// negative serials: -1.25 is 29 December 1899 at 6:00.
QDateTime FromDateSerial(double serial) {
    const QDate base(1899, 12, 30);
    const double whole = std::trunc(serial);
    double frac = std::fabs(serial - whole);
    qint64 ms = std::llround(frac * 86400000.0);
    qint64 days = static_cast<qint64>(whole);
    // A fraction just below 1 can round to a full day, which is no valid time of day. It becomes
    // midnight of the next whole serial, away from zero on the negative side.
    if (ms >= 86400000) {
        ms -= 86400000;
        days += serial < 0 ? -1 : 1;
    }
    return QDateTime(base.addDays(days), QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

double ToDateSerial(const QDateTime& value) {
    const QDate base(1899, 12, 30);
    const double days = static_cast<double>(base.daysTo(value.date()));
    const double frac = value.time().msecsSinceStartOfDay() / 86400000.0;
    // Before day 0 the time is subtracted, the reverse of FromDateSerial: 29 December 1899 at 6:00
    // is -1 - 0.25 = -1.25. Adding it would give -0.75, which reads back as another day.
    return days < 0 ? days - frac : days + frac;
}

}  // namespace rt
