/*
 * Converts between date-times and text in the server's dialect, and works out parts, sums and
 * differences of dates. Parse first tries a fixed-position reader for the stored form; other text
 * is split into chunks, the time is cut out of them, and the rest is read as a date in the order
 * the style names. Canonical writes the stored form and Format the numbered styles, both on the
 * same padding helpers. The functions share no changing state, and the date-times built here are
 * in UTC. Failure comes back as an empty optional or an invalid date-time.
 */
#include "platform/db/embedded/DateText.h"

#include <QVarLengthArray>

#include <cmath>
#include <cstdlib>

namespace db::embedded {

namespace {

// Indexed by month minus one. Format writes these spellings; reading uses the full names below.
constexpr const char* kMonthAbbrev[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Kept in lower case because Split lowers each word before MonthFromWord compares it with them.
constexpr const char* kMonthNames[] = {"january", "february", "march",     "april",   "may",      "june",
                                       "july",    "august",   "september", "october", "november", "december"};

// The width is a minimum: 5 in width 2 gives "05", while a number that is already wider is kept
// whole.
QString Pad(qint64 value, int width, QChar fill = u'0')
{
    return QString::number(value).rightJustified(width, fill);
}

// UTC has no daylight-saving gaps, so each clock time exists and adding days or seconds never
// shifts the hour.
QDateTime MakeDateTime(const QDate& date, const QTime& time)
{
    return QDateTime(date, time, Qt::UTC);
}

// QChar::isDigit also accepts digits of other scripts, for which subtracting '0' would give a
// wrong value, so the range is tested directly.
bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Parses exactly `count` digits at text[pos]; -1 when they are not there.
int Digits(const QString& text, int pos, int count)
{
    // Checked before any character is read, so a caller may ask for digits beyond the end of the
    // text and get -1.
    if (pos + count > text.size()) return -1;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const QChar c = text[pos + i];
        if (!IsAsciiDigit(c)) return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// Years of one or two digits fall in 1950 to 2049: 49 becomes 2049 and 50 becomes 1950. Longer
// years are taken as written, so the caller passes the number of digits typed and not just the
// value.
int FullYear(int year, int digits)
{
    if (digits > 2) return year;
    return year < 50 ? 2000 + year : 1900 + year;
}

// One chunk of a date text: a run of digits, a run of letters, or one other character.
struct Chunk {
    // The kind decides which fields count: value is filled for a Number alone, while text is set
    // for each kind and keeps leading zeros, whose count the date rules need.
    enum Kind { Number, Word, Mark } kind;
    QString text;
    int value = 0;  // Number
};

// Cuts the text from left to right into chunks appended to the caller's array. "Jan 5, 2024"
// becomes jan, blank, 5, comma, blank, 2024. False means a run of digits was too long to hold.
bool Split(const QString& text, QVarLengthArray<Chunk, 16>& chunks)
{
    int i = 0;
    const int n = static_cast<int>(text.size());
    while (i < n) {
        const QChar c = text[i];
        if (c.isSpace()) {
            // Blanks separate chunks; one blank stands for any run of them.
            if (chunks.isEmpty() || chunks.back().kind != Chunk::Mark || chunks.back().text != QLatin1String(" "))
                chunks.append({Chunk::Mark, QStringLiteral(" ")});
            while (i < n && text[i].isSpace()) ++i;
        } else if (IsAsciiDigit(c)) {
            int j = i;
            while (j < n && IsAsciiDigit(text[j])) ++j;
            // Nine digits at most fit an int whatever they are, so toInt below cannot overflow. A
            // longer run, even in a fraction of a second, makes the whole text unreadable.
            if (j - i > 9) return false;
            Chunk p{Chunk::Number, text.mid(i, j - i)};
            p.value = p.text.toInt();
            chunks.append(p);
            i = j;
        } else if (c.isLetter()) {
            int j = i;
            while (j < n && text[j].isLetter()) ++j;
            // Lower case here lets later steps compare "am", "pm", "t" and month names without
            // regard to the case typed.
            chunks.append({Chunk::Word, text.mid(i, j - i).toLower()});
            i = j;
        } else {
            // Separators stay one chunk each, so "--" gives two marks and does not pass for a
            // single separator in ParseDateChunks.
            chunks.append({Chunk::Mark, QString(c)});
            ++i;
        }
    }
    // Leading and trailing blanks mean nothing.
    while (!chunks.isEmpty() && chunks.front().kind == Chunk::Mark && chunks.front().text == QLatin1String(" "))
        chunks.erase(chunks.begin());
    while (!chunks.isEmpty() && chunks.back().kind == Chunk::Mark && chunks.back().text == QLatin1String(" "))
        chunks.pop_back();
    return true;
}

// Takes the full English name or a beginning of it with three letters or more: "sep", "sept" and
// "september" all give 9. Zero means no month.
int MonthFromWord(const QString& word)
{
    // Three letters are needed to tell months apart: "ju" would fit both june and july, and "ma"
    // both march and may.
    if (word.size() < 3) return 0;
    for (int m = 0; m < 12; ++m) {
        const QString name = QLatin1String(kMonthNames[m]);
        if (name.startsWith(word)) return m + 1;
    }
    return 0;
}

enum class Order { MDY, DMY, YMD };

// Gives the order of day, month and year in which a style's text is read. The styles listed are
// those Format can write, plus -1 for no style; a new style has to be added in both places and in
// IsKnownStyle.
std::optional<Order> OrderOfStyle(int style)
{
    switch (style) {
    case -1: case 0: case 100: case 1: case 101: case 7: case 107: case 9: case 109: case 10: case 110: case 22:
        return Order::MDY;
    case 3: case 103: case 4: case 104: case 5: case 105: case 6: case 106: case 13: case 113:
        return Order::DMY;
    case 2: case 102: case 11: case 111: case 12: case 112: case 20: case 120: case 21: case 121: case 23: case 126:
        return Order::YMD;
    // Format writes these styles as a time alone; when such a text does carry a date, it is read
    // month first.
    case 8: case 108: case 14: case 114:
        return Order::MDY;
    default:
        return std::nullopt;
    }
}

// The time of a date text; the chunks it used are removed. False when a time is malformed.
bool TakeTime(QVarLengthArray<Chunk, 16>& chunks, QTime& time, bool& found)
{
    found = false;
    for (int i = 0; i < chunks.size(); ++i) {
        // Looks for the first number that starts a time, either by a colon and another number
        // after it or by an AM/PM word. Numbers of the date before it fail both tests and are
        // passed over.
        if (chunks[i].kind != Chunk::Number) continue;
        const bool colon = i + 2 < chunks.size() && chunks[i + 1].kind == Chunk::Mark &&
                           chunks[i + 1].text == QLatin1String(":") && chunks[i + 2].kind == Chunk::Number;
        int ampmAt = -1;
        auto isAmPm = [&](int k) {
            return k < chunks.size() && chunks[k].kind == Chunk::Word &&
                   (chunks[k].text == QLatin1String("am") || chunks[k].text == QLatin1String("pm"));
        };
        // end is the index just past the last chunk of the time, and moves on as minutes, seconds,
        // fraction and AM/PM are recognised. The removal below depends on it.
        int end = i + 1;
        int hour = chunks[i].value, minute = 0, second = 0, msec = 0;
        if (colon) {
            minute = chunks[i + 2].value;
            end = i + 3;
            if (end + 1 < chunks.size() && chunks[end].text == QLatin1String(":") && chunks[end + 1].kind == Chunk::Number) {
                second = chunks[end + 1].value;
                end += 2;
                if (end + 1 < chunks.size() && chunks[end + 1].kind == Chunk::Number &&
                    (chunks[end].text == QLatin1String(".") || chunks[end].text == QLatin1String(":"))) {
                    const Chunk& f = chunks[end + 1];
                    // The mark before the last number changes its meaning: "10:30:15.5" is 500
                    // milliseconds, "10:30:15:5" is 5.
                    if (chunks[end].text == QLatin1String(".")) {
                        // A decimal fraction of a second.
                        const QString digits = f.text.left(3).leftJustified(3, u'0');
                        msec = digits.toInt();
                    } else {
                        if (f.value > 999) return false;
                        msec = f.value;
                    }
                    end += 2;
                }
            }
        } else {
            // "10AM" and "10 AM" name an hour alone.
            int k = end;
            if (k < chunks.size() && chunks[k].text == QLatin1String(" ")) ++k;
            // A plain number with no AM/PM after it, such as a day or a year, is no time; the
            // search goes on with the next chunk.
            if (!isAmPm(k)) continue;
        }
        int k = end;
        if (k < chunks.size() && chunks[k].text == QLatin1String(" ")) ++k;
        if (isAmPm(k)) {
            ampmAt = k;
            end = k + 1;
        }
        if (ampmAt >= 0) {
            // With AM or PM the hour must be on the 12-hour clock, so "13:00 PM" makes the whole
            // text fail.
            if (hour > 12) return false;
            const bool pm = chunks[ampmAt].text == QLatin1String("pm");
            // Twelve counts as zero before the afternoon is added: 12:05 AM gives hour 0, 12:05 PM
            // gives 0 + 12 = 12, and 3 PM gives 15.
            if (hour == 12) hour = 0;
            if (pm) hour += 12;
        }
        // The values come from runs of up to nine digits, so they are checked before QTime is
        // built.
        if (hour > 23 || minute > 59 || second > 59) return false;
        time = QTime(hour, minute, second, msec);
        found = true;
        // Remove the time and the blank before it.
        int from = i;
        // The blank has to go with the time: "1/5/2024 10:30" must leave exactly the five chunks 1
        // / 5 / 2024 that ParseDateChunks counts.
        if (from > 0 && chunks[from - 1].text == QLatin1String(" ")) --from;
        else if (from > 0 && chunks[from - 1].text == QLatin1String("t")) --from;  // ISO "T"
        chunks.erase(chunks.begin() + from, chunks.begin() + end);
        return true;
    }
    return true;
}

// Reads what TakeTime left over. The shapes are tried in turn: one run of digits, three numbers
// with a repeated separator, then a month name. The order matters just for three numbers that do
// not begin with a four-digit year.
std::optional<QDate> ParseDateChunks(const QVarLengthArray<Chunk, 16>& p, Order order)
{
    const int n = static_cast<int>(p.size());
    // Nothing left means an empty text or a time alone, so "10:30" becomes 1900-01-01 10:30.
    if (n == 0) return QDate(1900, 1, 1);
    auto valid = [](int y, int m, int d) -> std::optional<QDate> {
        // QDate also holds years outside 1 to 9999, so the range is tested apart from the calendar
        // check that refuses days such as February 30.
        if (y < 1 || y > 9999) return std::nullopt;
        QDate date(y, m, d);
        if (!date.isValid()) return std::nullopt;
        return date;
    };
    // yyyyMMdd or yyMMdd
    if (n == 1 && p[0].kind == Chunk::Number) {
        const QString& t = p[0].text;
        if (t.size() == 8) return valid(t.left(4).toInt(), t.mid(4, 2).toInt(), t.mid(6, 2).toInt());
        // A two-digit year goes through the same window as elsewhere: "491231" is 2049-12-31 and
        // "500101" is 1950-01-01.
        if (t.size() == 6) return valid(FullYear(t.left(2).toInt(), 2), t.mid(2, 2).toInt(), t.mid(4, 2).toInt());
        // Four digits alone are a year, read as its first day: "2024" gives 2024-01-01.
        if (t.size() == 4) return valid(t.toInt(), 1, 1);
        return std::nullopt;
    }
    // Three numbers with one separator: 1/5/2024, 2024-01-05, 05.01.2024
    if (n == 5 && p[0].kind == Chunk::Number && p[2].kind == Chunk::Number && p[4].kind == Chunk::Number &&
        p[1].kind == Chunk::Mark && p[1].text == p[3].text &&
        (p[1].text == QLatin1String("/") || p[1].text == QLatin1String("-") || p[1].text == QLatin1String("."))) {
        const Chunk &a = p[0], &b = p[2], &c = p[4];
        // A four-digit first number settles the order by itself, so "2024/1/5" is January 5 under
        // any style.
        if (a.text.size() == 4) return valid(a.value, b.value, c.value);  // year first
        // Day and month have at most two digits, and a year at the end has one, two or four.
        if (a.text.size() > 2 || b.text.size() > 2 || c.text.size() > 4 || c.text.size() == 3) return std::nullopt;
        // "1/5/24" shows the difference: MDY gives 2024-01-05, DMY gives 2024-05-01, and YMD gives
        // 2001-05-24.
        switch (order) {
        case Order::MDY: return valid(FullYear(c.value, static_cast<int>(c.text.size())), a.value, b.value);
        case Order::DMY: return valid(FullYear(c.value, static_cast<int>(c.text.size())), b.value, a.value);
        case Order::YMD: return valid(FullYear(a.value, static_cast<int>(a.text.size())), b.value, c.value);
        }
    }
    // Month names: "Jan 5 2024", "Jan 5, 2024", "5 Jan 2024", "January 2024" is not taken.
    QVarLengthArray<const Chunk*, 8> parts;
    // Blanks and commas are dropped, so "Jan 5,2024" and "Jan 5 2024" give the same three parts.
    // Another mark, as in "Jan-5-2024", makes the text no date.
    for (const Chunk& chunk : p) {
        if (chunk.kind == Chunk::Mark) {
            if (chunk.text != QLatin1String(" ") && chunk.text != QLatin1String(",")) return std::nullopt;
            continue;
        }
        parts.append(&chunk);
    }
    if (parts.size() == 3) {
        const Chunk *x = parts[0], *y = parts[1], *z = parts[2];
        if (x->kind == Chunk::Word && y->kind == Chunk::Number && z->kind == Chunk::Number) {
            const int m = MonthFromWord(x->text);
            // The day must have one or two digits, which keeps "Jan 2024 5" from being read with
            // 2024 as the day.
            if (m == 0 || y->text.size() > 2) return std::nullopt;
            return valid(FullYear(z->value, static_cast<int>(z->text.size())), m, y->value);
        }
        if (x->kind == Chunk::Number && y->kind == Chunk::Word && z->kind == Chunk::Number) {
            const int m = MonthFromWord(y->text);
            if (m == 0 || x->text.size() > 2) return std::nullopt;
            return valid(FullYear(z->value, static_cast<int>(z->text.size())), m, x->value);
        }
    }
    return std::nullopt;
}

// Reads the stored form by fixed positions, without building chunks. An empty result just means
// the text has another shape or an impossible value; Parse then tries the general reader.
std::optional<QDateTime> ParseCanonicalFast(const QString& text)
{
    // yyyy-MM-dd[( |T)HH:mm[:ss[.fff]]]
    const int n = static_cast<int>(text.size());
    // The length test comes first because the fixed positions 4 and 7 are read right after it.
    if (n < 10 || text[4] != u'-' || text[7] != u'-') return std::nullopt;
    const int y = Digits(text, 0, 4), m = Digits(text, 5, 2), d = Digits(text, 8, 2);
    if (y < 1 || m < 0 || d < 0) return std::nullopt;
    const QDate date(y, m, d);
    if (!date.isValid()) return std::nullopt;
    if (n == 10) return MakeDateTime(date, QTime(0, 0));
    // Sixteen characters are the shortest text with a time, "yyyy-MM-dd HH:mm"; a shorter tail is
    // refused before positions 10 and 13 are read.
    if (n < 16 || (text[10] != u' ' && text[10] != u'T') || text[13] != u':') return std::nullopt;
    const int hh = Digits(text, 11, 2), mi = Digits(text, 14, 2);
    int ss = 0, ms = 0;
    int pos = 16;
    if (pos < n) {
        if (text[pos] != u':') return std::nullopt;
        // Missing digits give -1 here, which the range check at the end refuses; pos may by then
        // lie past the end, and the next test allows for that.
        ss = Digits(text, pos + 1, 2);
        pos += 3;
        if (pos < n) {
            if (text[pos] != u'.') return std::nullopt;
            int digits = 0;
            ++pos;
            while (pos < n && IsAsciiDigit(text[pos])) {
                // The first three digits make the milliseconds; later ones are read over but
                // dropped, so ".1239" is 123.
                if (digits < 3) ms = ms * 10 + (text[pos].unicode() - u'0');
                ++digits;
                ++pos;
            }
            if (digits == 0 || pos != n) return std::nullopt;
            // Scales a short fraction: ".5" was read as 5 with one digit, and two rounds of the
            // loop make it 500.
            for (int i = digits; i < 3; ++i) ms *= 10;
        }
    }
    if (hh < 0 || hh > 23 || mi < 0 || mi > 59 || ss < 0 || ss > 59) return std::nullopt;
    return MakeDateTime(date, QTime(hh, mi, ss, ms));
}

QString DateDigits(const QDate& d, const char* layout)
{
    // layout letters: Y four-digit year, y two-digit year, M month, D day; others literal.
    QString out;
    for (const char* c = layout; *c; ++c) {
        switch (*c) {
        case 'Y': out += Pad(d.year(), 4); break;
        case 'y': out += Pad(d.year() % 100, 2); break;
        case 'M': out += Pad(d.month(), 2); break;
        case 'D': out += Pad(d.day(), 2); break;
        // N is the English month abbreviation, so "D N Y" gives "05 Jan 2024".
        case 'N': out += QLatin1String(kMonthAbbrev[d.month() - 1]); break;
        default: out += QLatin1Char(*c); break;
        }
    }
    return out;
}

// The separator before the milliseconds differs by style: 09:05:07.120 in style 21, 09:05:07:120
// in style 14. It is ignored when withMs is false.
QString Time24(const QTime& t, bool withMs, char msSeparator)
{
    QString out = Pad(t.hour(), 2) + u':' + Pad(t.minute(), 2) + u':' + Pad(t.second(), 2);
    if (withMs) out += QLatin1Char(msSeparator) + Pad(t.msec(), 3);
    return out;
}

// Writes 12-hour time with AM or PM directly after it. With seconds, the milliseconds follow after
// a colon, as in " 9:05:07:120AM"; blankHour keeps the hour two places wide.
QString Time12(const QTime& t, bool seconds, bool blankHour)
{
    int h = t.hour() % 12;
    // Hours 0 and 12 both leave a remainder of 0, and both are written as 12.
    if (h == 0) h = 12;
    QString out = blankHour ? Pad(h, 2, u' ') : QString::number(h);
    out += u':' + Pad(t.minute(), 2);
    if (seconds) out += u':' + Pad(t.second(), 2) + u':' + Pad(t.msec(), 3);
    out += t.hour() < 12 ? QLatin1String("AM") : QLatin1String("PM");
    return out;
}

}  // namespace

// Padding the year to four places and the other fields to two is what lets stored texts be
// compared as text. A bare date is the beginning of any text with a time on that day, so it sorts
// before them.
QString DateText::Canonical(const QDateTime& value)
{
    const QDate d = value.date();
    const QTime t = value.time();
    QString out = Pad(d.year(), 4) + u'-' + Pad(d.month(), 2) + u'-' + Pad(d.day(), 2);
    if (t.hour() == 0 && t.minute() == 0 && t.second() == 0 && t.msec() == 0) return out;
    return out + u' ' + Time24(t, false, '.');
}

std::optional<QString> DateText::FromProgramForm(const QString& literal)
{
    // M/d/yyyy, optionally followed by a time; nothing else.
    const QString text = literal.trimmed();
    const int n = static_cast<int>(text.size());
    int pos = 0;
    // Reads a number at pos and moves past it. Gives -1 for too few digits and also when another
    // digit follows the allowed ones, so "123/" is no month.
    auto number = [&](int minDigits, int maxDigits) -> int {
        int value = 0, digits = 0;
        while (pos < n && IsAsciiDigit(text[pos]) && digits < maxDigits) {
            value = value * 10 + (text[pos].unicode() - u'0');
            ++pos;
            ++digits;
        }
        if (digits < minDigits || (pos < n && IsAsciiDigit(text[pos]))) return -1;
        return value;
    };
    const int month = number(1, 2);
    if (month < 0 || pos >= n || text[pos] != u'/') return std::nullopt;
    ++pos;
    const int day = number(1, 2);
    if (day < 0 || pos >= n || text[pos] != u'/') return std::nullopt;
    ++pos;
    const int year = number(4, 4);
    // One test refuses both a failed read, -1, and the year 0000.
    if (year < 1) return std::nullopt;
    const QDate date(year, month, day);
    if (!date.isValid()) return std::nullopt;
    if (pos == n) return Canonical(MakeDateTime(date, QTime(0, 0)));
    if (!text[pos].isSpace()) return std::nullopt;
    while (pos < n && text[pos].isSpace()) ++pos;
    int hour = number(1, 2);
    if (hour < 0 || pos >= n || text[pos] != u':') return std::nullopt;
    ++pos;
    const int minute = number(2, 2);
    if (minute < 0) return std::nullopt;
    int second = 0;
    if (pos < n && text[pos] == u':') {
        ++pos;
        second = number(2, 2);
        if (second < 0) return std::nullopt;
    }
    while (pos < n && text[pos] == u' ') ++pos;
    if (pos < n) {
        // What is left must be exactly two characters. The text was trimmed at the start, so
        // trailing blanks cannot upset this count.
        if (pos + 2 != n) return std::nullopt;
        const QString mark = text.mid(pos, 2).toUpper();
        if (mark != QLatin1String("AM") && mark != QLatin1String("PM")) return std::nullopt;
        // The marked hour runs from 1 to 12, while without a mark 0 to 23 is accepted below.
        // "0:30" is therefore taken and "0:30 AM" is not.
        if (hour < 1 || hour > 12) return std::nullopt;
        if (hour == 12) hour = 0;
        if (mark == QLatin1String("PM")) hour += 12;
    }
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return Canonical(MakeDateTime(date, QTime(hour, minute, second)));
}

bool DateText::LooksCanonical(const QString& text)
{
    return ParseCanonicalFast(text).has_value();
}

std::optional<QDateTime> DateText::Parse(const QString& text, int style)
{
    // The stored form is tried before the style is looked at, so year, month and day keep their
    // places whichever style is asked for.
    if (auto fast = ParseCanonicalFast(text)) return fast;
    const auto order = OrderOfStyle(style);
    if (!order) return std::nullopt;
    // A length limit before splitting bounds the number of chunks built for a text that is no
    // date.
    if (text.size() > 100) return std::nullopt;
    QVarLengthArray<Chunk, 16> chunks;
    if (!Split(text, chunks)) return std::nullopt;
    QTime time(0, 0);
    bool hasTime = false;
    if (!TakeTime(chunks, time, hasTime)) return std::nullopt;
    // Blanks left at the ends after the time was taken.
    while (!chunks.isEmpty() && chunks.back().kind == Chunk::Mark && chunks.back().text == QLatin1String(" "))
        chunks.pop_back();
    const auto date = ParseDateChunks(chunks, *order);
    if (!date) return std::nullopt;
    return MakeDateTime(*date, time);
}

QDateTime DateText::FromDayNumber(double days)
{
    // Rounding down, not toward zero, keeps the time part from being negative: -0.25 is day -1
    // plus 0.75, which is 1899-12-31 18:00.
    const double whole = std::floor(days);
    // Rounding can give a full 86400000 for a fraction just below one; addMSecs then carries into
    // the next day.
    const qint64 msecs = std::llround((days - whole) * 86400000.0);
    QDateTime base = MakeDateTime(QDate(1900, 1, 1), QTime(0, 0));
    return base.addDays(static_cast<qint64>(whole)).addMSecs(msecs);
}

// Has to name the same styles as the cases in Format.
bool DateText::IsKnownStyle(int style)
{
    return (style >= 0 && style <= 14) || (style >= 20 && style <= 23) || (style >= 100 && style <= 114) ||
           style == 120 || style == 121 || style == 126;
}

std::optional<QString> DateText::Format(const QDateTime& value, int style)
{
    const QDate d = value.date();
    const QTime t = value.time();
    // Day of month and hour right-aligned in two places, as the server writes them.
    auto monthDayYear = [&](bool fourDigits) {
        return QLatin1String(kMonthAbbrev[d.month() - 1]) + u' ' + Pad(d.day(), 2, u' ') + u' ' +
               (fourDigits ? Pad(d.year(), 4) : Pad(d.year() % 100, 2));
    };
    switch (style) {
    // The month's day and the hour both take two places: "Jan  5 2024  9:05AM".
    case 0: case 100: return monthDayYear(true) + u' ' + Time12(t, false, true);
    case 1: return DateDigits(d, "M/D/y");
    case 101: return DateDigits(d, "M/D/Y");
    case 2: return DateDigits(d, "y.M.D");
    case 102: return DateDigits(d, "Y.M.D");
    case 3: return DateDigits(d, "D/M/y");
    case 103: return DateDigits(d, "D/M/Y");
    case 4: return DateDigits(d, "D.M.y");
    case 104: return DateDigits(d, "D.M.Y");
    case 5: return DateDigits(d, "D-M-y");
    case 105: return DateDigits(d, "D-M-Y");
    case 6: return DateDigits(d, "D N y");
    case 106: return DateDigits(d, "D N Y");
    case 7: return DateDigits(d, "N D, y");
    case 107: return DateDigits(d, "N D, Y");
    case 8: case 108: return Time24(t, false, ':');
    case 9: case 109: return monthDayYear(true) + u' ' + Time12(t, true, true);
    case 10: return DateDigits(d, "M-D-y");
    case 110: return DateDigits(d, "M-D-Y");
    case 11: return DateDigits(d, "y/M/D");
    case 111: return DateDigits(d, "Y/M/D");
    case 12: return DateDigits(d, "yMD");
    case 112: return DateDigits(d, "YMD");
    case 13: case 113: return DateDigits(d, "D N Y") + u' ' + Time24(t, true, ':');
    case 14: case 114: return Time24(t, true, ':');
    case 20: case 120: return DateDigits(d, "Y-M-D") + u' ' + Time24(t, false, '.');
    case 21: case 121: return DateDigits(d, "Y-M-D") + u' ' + Time24(t, true, '.');
    // Differs from the other 12-hour styles by a numeric date and a blank before the mark:
    // "01/05/24  9:05:07 AM".
    case 22: {
        int h = t.hour() % 12;
        if (h == 0) h = 12;
        return DateDigits(d, "M/D/y") + u' ' + Pad(h, 2, u' ') + u':' + Pad(t.minute(), 2) + u':' +
               Pad(t.second(), 2) + (t.hour() < 12 ? QLatin1String(" AM") : QLatin1String(" PM"));
    }
    case 23: return DateDigits(d, "Y-M-D");
    case 126: {
        QString out = DateDigits(d, "Y-M-D") + u'T' + Time24(t, false, '.');
        // Milliseconds appear just when there are some: "2024-01-05T09:05:07", or with ".120"
        // after it.
        if (t.msec() != 0) out += u'.' + Pad(t.msec(), 3);
        return out;
    }
    default: return std::nullopt;
    }
}

// Close names differ in meaning: "y" is the day of the year while "yy" is the year, and "m" and
// "mm" are months while "n" and "mi" are minutes.
std::optional<DateText::Part> DateText::PartFromName(const QString& name)
{
    const QString n = name.toLower();
    if (n == QLatin1String("year") || n == QLatin1String("yy") || n == QLatin1String("yyyy")) return Part::Year;
    if (n == QLatin1String("quarter") || n == QLatin1String("qq") || n == QLatin1String("q")) return Part::Quarter;
    if (n == QLatin1String("month") || n == QLatin1String("mm") || n == QLatin1String("m")) return Part::Month;
    if (n == QLatin1String("dayofyear") || n == QLatin1String("dy") || n == QLatin1String("y")) return Part::DayOfYear;
    if (n == QLatin1String("day") || n == QLatin1String("dd") || n == QLatin1String("d")) return Part::Day;
    if (n == QLatin1String("week") || n == QLatin1String("wk") || n == QLatin1String("ww")) return Part::Week;
    if (n == QLatin1String("weekday") || n == QLatin1String("dw")) return Part::Weekday;
    if (n == QLatin1String("hour") || n == QLatin1String("hh")) return Part::Hour;
    if (n == QLatin1String("minute") || n == QLatin1String("mi") || n == QLatin1String("n")) return Part::Minute;
    if (n == QLatin1String("second") || n == QLatin1String("ss") || n == QLatin1String("s")) return Part::Second;
    if (n == QLatin1String("millisecond") || n == QLatin1String("ms")) return Part::Millisecond;
    return std::nullopt;
}

// Gives the long name, which PartFromName reads back to the same part.
QString DateText::PartName(Part part)
{
    switch (part) {
    case Part::Year: return QStringLiteral("year");
    case Part::Quarter: return QStringLiteral("quarter");
    case Part::Month: return QStringLiteral("month");
    case Part::DayOfYear: return QStringLiteral("dayofyear");
    case Part::Day: return QStringLiteral("day");
    case Part::Week: return QStringLiteral("week");
    case Part::Weekday: return QStringLiteral("weekday");
    case Part::Hour: return QStringLiteral("hour");
    case Part::Minute: return QStringLiteral("minute");
    case Part::Second: return QStringLiteral("second");
    case Part::Millisecond: return QStringLiteral("millisecond");
    }
    return {};
}

namespace {
// Sunday 0 .. Saturday 6
int SundayBased(const QDate& d)
{
    // Qt counts Monday as 1 to Sunday as 7, so the remainder turns Sunday into 0 and leaves the
    // other days alone.
    return d.dayOfWeek() % 7;
}
}  // namespace

qint64 DateText::DatePart(Part part, const QDateTime& value)
{
    const QDate d = value.date();
    const QTime t = value.time();
    switch (part) {
    case Part::Year: return d.year();
    case Part::Quarter: return (d.month() - 1) / 3 + 1;
    case Part::Month: return d.month();
    case Part::DayOfYear: return d.dayOfYear();
    case Part::Day: return d.day();
    case Part::Week: {
        // Week 1 holds the first of January; weeks begin on Sunday.
        const int jan1 = SundayBased(QDate(d.year(), 1, 1));
        // Shifting by the weekday of January 1 lines the count up with Sundays. In 2024 January 1
        // is a Monday, so January 6 gives (5 + 1) / 7 + 1 = 1 and Sunday January 7 gives (6 + 1) /
        // 7 + 1 = 2.
        return (d.dayOfYear() - 1 + jan1) / 7 + 1;
    }
    case Part::Weekday: return SundayBased(d) + 1;
    case Part::Hour: return t.hour();
    case Part::Minute: return t.minute();
    case Part::Second: return t.second();
    case Part::Millisecond: return t.msec();
    }
    return 0;
}

QDateTime DateText::DateAdd(Part part, qint64 amount, const QDateTime& value)
{
    // Amounts that would leave the years 1 to 9999 give an invalid result.
    const qint64 limitDays = 3700000;
    // The amount is checked before it is multiplied or narrowed to int, so neither step can
    // overflow. Each limit spans about 10000 years in its unit, more than any valid result needs.
    auto within = [&](qint64 limit) { return amount <= limit && amount >= -limit; };
    QDateTime result;
    switch (part) {
    case Part::Year:
        if (!within(10000)) return {};
        result = MakeDateTime(value.date().addYears(static_cast<int>(amount)), value.time());
        break;
    case Part::Quarter:
        if (!within(40000)) return {};
        result = MakeDateTime(value.date().addMonths(static_cast<int>(amount * 3)), value.time());
        break;
    case Part::Month:
        if (!within(120000)) return {};
        // When the target month is shorter, Qt takes its last day: January 31, 2024 plus one month
        // is February 29.
        result = MakeDateTime(value.date().addMonths(static_cast<int>(amount)), value.time());
        break;
    case Part::DayOfYear: case Part::Day: case Part::Weekday:
        if (!within(limitDays)) return {};
        result = value.addDays(amount);
        break;
    case Part::Week:
        if (!within(limitDays / 7)) return {};
        result = value.addDays(amount * 7);
        break;
    case Part::Hour:
        if (!within(limitDays * 24)) return {};
        result = value.addSecs(amount * 3600);
        break;
    case Part::Minute:
        if (!within(limitDays * 24 * 60)) return {};
        result = value.addSecs(amount * 60);
        break;
    case Part::Second:
        if (!within(limitDays * 24 * 3600)) return {};
        result = value.addSecs(amount);
        break;
    case Part::Millisecond:
        result = value.addMSecs(amount);
        break;
    }
    // The limits above are wide, so the final year is still checked here.
    if (!result.isValid() || result.date().year() < 1 || result.date().year() > 9999) return {};
    return result;
}

// Each case numbers the units on one running scale and subtracts, ignoring anything smaller than
// the unit. December 31 to January 1 is thus one year, and a start after the end gives a negative
// count.
qint64 DateText::DateDiff(Part part, const QDateTime& start, const QDateTime& end)
{
    const QDate a = start.date(), b = end.date();
    const QTime ta = start.time(), tb = end.time();
    const qint64 days = b.toJulianDay() - a.toJulianDay();
    switch (part) {
    case Part::Year: return b.year() - a.year();
    case Part::Quarter:
        return (qint64(b.year()) * 4 + (b.month() - 1) / 3) - (qint64(a.year()) * 4 + (a.month() - 1) / 3);
    case Part::Month: return (qint64(b.year()) * 12 + b.month()) - (qint64(a.year()) * 12 + a.month());
    case Part::DayOfYear: case Part::Day: case Part::Weekday: return days;
    case Part::Week:
        // Moves both dates back to the Sunday that begins their week, so the difference is a
        // multiple of 7. Saturday to the next day counts as one week, Sunday to the following
        // Saturday as none.
        return ((b.toJulianDay() - SundayBased(b)) - (a.toJulianDay() - SundayBased(a))) / 7;
    // From 23:59 to 00:01 the next day is 1 * 24 + (0 - 23) = 1 hour. The finer units below extend
    // the same sum, and days being 64 bits wide keeps them from overflowing.
    case Part::Hour: return days * 24 + (tb.hour() - ta.hour());
    case Part::Minute: return (days * 24 + (tb.hour() - ta.hour())) * 60 + (tb.minute() - ta.minute());
    case Part::Second:
        return ((days * 24 + (tb.hour() - ta.hour())) * 60 + (tb.minute() - ta.minute())) * 60 +
               (tb.second() - ta.second());
    case Part::Millisecond:
        return (((days * 24 + (tb.hour() - ta.hour())) * 60 + (tb.minute() - ta.minute())) * 60 +
                (tb.second() - ta.second())) * 1000 + (tb.msec() - ta.msec());
    }
    return 0;
}

}  // namespace db::embedded
