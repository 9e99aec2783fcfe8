/*
 * Converts one stored value between text, number, truth value and date-time. The conversions look
 * at type() and leave the harder readings to helpers: LeadingNumber and ParseDateTime for texts,
 * DateToNumber and IsoText for date-times, ShortestNumber and NumberToDate for numbers. type() is
 * a cast of the std::variant's index, so the enumerators and the alternatives have to keep the
 * same order. The date parsers share a cursor, pos, that moves past what has been read, and
 * ParseDateAndTime accepts a text only when the cursor has reached its end.
 */
#include "platform/db/Variant.h"

#include <cmath>

namespace db {

namespace {

// Days between the desktop runtime's day zero (1899-12-30) and a date: its number form.
const QDate kDayZero(1899, 12, 30);

// Takes ASCII digits alone, because ReadNumber gets a digit's value by subtracting '0' and
// LeadingNumber narrows it to a char.
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Reads [min, max] digits at pos; -1 when there are fewer than min.
int ReadNumber(QStringView s, qsizetype& pos, int minDigits, int maxDigits) {
    // Reading stops at maxDigits even when more digits follow, and the next step then fails on
    // them: in "123/1/2026" the month reads as 12 and the separator check meets the 3. Nine
    // digits, the largest count asked for, still fit an int.
    int value = 0;
    int count = 0;
    while (pos < s.size() && count < maxDigits && IsDigit(s[pos])) {
        value = value * 10 + (s[pos].unicode() - u'0');
        ++pos;
        ++count;
    }
    return count >= minDigits ? value : -1;
}

// Leaves pos alone on a mismatch, so that optional parts such as the seconds can be tried and
// skipped.
bool Accept(QStringView s, qsizetype& pos, QChar c) {
    if (pos < s.size() && s[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

void SkipSpaces(QStringView s, qsizetype& pos) {
    while (pos < s.size() && s[pos].isSpace()) ++pos;
}

// "hh:mm[:ss[.fff]]" at pos; with allowAmPm an optional "AM"/"PM" (after optional spaces).
bool ReadTime(QStringView s, qsizetype& pos, bool allowAmPm, QTime& time) {
    int hour = ReadNumber(s, pos, 1, 2);
    if (hour < 0 || !Accept(s, pos, u':')) return false;
    int minute = ReadNumber(s, pos, 2, 2);
    if (minute < 0) return false;
    int second = 0;
    int msec = 0;
    if (Accept(s, pos, u':')) {
        second = ReadNumber(s, pos, 2, 2);
        if (second < 0) return false;
        if (Accept(s, pos, u'.')) {
            qsizetype start = pos;
            int fraction = ReadNumber(s, pos, 1, 9);
            if (fraction < 0) return false;
            int digits = int(pos - start);
            // Scales the fraction to milliseconds by its digit count: ".5" gives 500, and
            // ".1234567" is cut, not rounded, to 123.
            while (digits < 3) { fraction *= 10; ++digits; }
            while (digits > 3) { fraction /= 10; --digits; }
            msec = fraction;
        }
    }
    if (allowAmPm) {
        qsizetype save = pos;
        SkipSpaces(s, pos);
        if (pos + 1 < s.size() && (s[pos + 1] == u'M' || s[pos + 1] == u'm')) {
            QChar c = s[pos].toUpper();
            if (c == u'A' || c == u'P') {
                if (hour < 1 || hour > 12) return false;
                // 12:30 AM becomes 00:30 and 12:30 PM stays 12:30; the other PM hours move up by
                // 12, so 1:05 PM is 13:05.
                if (c == u'A' && hour == 12) hour = 0;
                if (c == u'P' && hour != 12) hour += 12;
                pos += 2;
            } else {
                pos = save;
            }
        } else {
            // With no marker the skipped spaces are given back, and the caller judges what is left
            // of the text.
            pos = save;
        }
    }
    time = QTime(hour, minute, second, msec);
    return time.isValid();
}

QString ShortestNumber(double v) {
    if (v == 0) return QStringLiteral("0");
    // Fifteen significant digits hide the binary rounding, so that 0.1 + 0.2 prints as 0.3.
    QString text = QString::number(v, 'g', 15);
    if (text.contains(u'e') && std::fabs(v) < 1e15) text = QString::number(v, 'f', 0);
    return text;
}

// Leading number of a text, as the runtime's Val reads it: spaces skipped, sign, digits,
// one point, exponent. "12abc" is 12, "abc" is 0.
double LeadingNumber(const QString& text) {
    QByteArray buf;
    buf.reserve(text.size());
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i].isSpace()) ++i;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) buf.append(char(text[i++].unicode()));
    bool digits = false;
    while (i < n && IsDigit(text[i])) { buf.append(char(text[i++].unicode())); digits = true; }
    if (i < n && text[i] == u'.') {
        buf.append('.');
        ++i;
        while (i < n && IsDigit(text[i])) { buf.append(char(text[i++].unicode())); digits = true; }
    }
    if (!digits) return 0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        // The exponent is collected apart and kept only when it has digits: "5e" and "5e+" read as
        // 5, "5e2x" as 500.
        qsizetype j = i + 1;
        QByteArray exp("e");
        if (j < n && (text[j] == u'-' || text[j] == u'+')) exp.append(char(text[j++].unicode()));
        bool expDigits = false;
        while (j < n && IsDigit(text[j])) { exp.append(char(text[j++].unicode())); expDigits = true; }
        if (expDigits) buf.append(exp);
    }
    bool ok = false;
    double v = buf.toDouble(&ok);
    // A number too large for a double, such as "1e400", reads as 0.
    return ok && std::isfinite(v) ? v : 0;
}

double DateToNumber(const QDateTime& dt) {
    if (!dt.isValid()) return 0;
    // 1899-12-31 06:00 gives 1.25; 1899-12-29 06:00 is day -1 with fraction 0.25 and gives -1.25.
    double days = double(kDayZero.daysTo(dt.date()));
    double fraction = dt.time().msecsSinceStartOfDay() / 86400000.0;
    // Before day zero the fraction counts away from zero, as the runtime stores it.
    return days >= 0 ? days + fraction : days - fraction;
}

QDateTime NumberToDate(double v) {
    if (!std::isfinite(v) || v < -657434 || v > 2958465) return {};
    double days = std::trunc(v);
    // The sign belongs to the day alone: -1.25 splits into day -1 and 0.25, which is 06:00 on
    // 1899-12-29, the reverse of DateToNumber.
    double fraction = std::fabs(v - days);
    qint64 ms = qint64(std::llround(fraction * 86400000.0));
    // A fraction just below 1 can round up to a full day, which QTime cannot hold; it becomes the
    // day's last millisecond.
    if (ms >= 86400000) ms = 86399999;
    return QDateTime(kDayZero.addDays(qint64(days)), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

}  // namespace

QDateTime Variant::ParseDateTime(QStringView text) {
    QDate date;
    QTime time;
    if (!ParseDateAndTime(text, date, time)) return {};
    return QDateTime(date, time);
}

bool Variant::ParseDateAndTime(QStringView text, QDate& date, QTime& time) {
    QStringView s = text.trimmed();
    if (s.isEmpty()) return false;
    qsizetype pos = 0;
    // A text with a date alone keeps the midnight set here. After a false return both outputs may
    // hold partial results, so they are usable only after true.
    date = QDate();
    time = QTime(0, 0);
    if (s.size() >= 5 && IsDigit(s[0]) && IsDigit(s[1]) && IsDigit(s[2]) && IsDigit(s[3])
        && s[4] == u'-') {
        // ISO 8601
        int year = ReadNumber(s, pos, 4, 4);
        if (!Accept(s, pos, u'-')) return false;
        int month = ReadNumber(s, pos, 1, 2);
        if (month < 0 || !Accept(s, pos, u'-')) return false;
        int day = ReadNumber(s, pos, 1, 2);
        if (day < 0) return false;
        date = QDate(year, month, day);
        if (pos < s.size()) {
            if (s[pos] != u' ' && s[pos] != u'T') return false;
            ++pos;
            SkipSpaces(s, pos);
            if (!ReadTime(s, pos, false, time)) return false;
            Accept(s, pos, u'Z');
        }
    } else {
        // MM/dd/yyyy [hh:mm[:ss] [AM|PM]]
        int month = ReadNumber(s, pos, 1, 2);
        if (month < 0 || !Accept(s, pos, u'/')) return false;
        int day = ReadNumber(s, pos, 1, 2);
        if (day < 0 || !Accept(s, pos, u'/')) return false;
        int year = ReadNumber(s, pos, 4, 4);
        if (year < 0) return false;
        date = QDate(year, month, day);
        if (pos < s.size()) {
            SkipSpaces(s, pos);
            if (!ReadTime(s, pos, true, time)) return false;
        }
    }
    // Refuses trailing characters and impossible dates: 02/30/2026 is read to its end but makes an
    // invalid QDate.
    return pos == s.size() && date.isValid() && time.isValid();
}

QString Variant::IsoText(const QDateTime& value) {
    if (!value.isValid()) return {};
    return IsoText(value.date(), value.time());
}

QString Variant::IsoText(const QDate& d, const QTime& t) {
    // Written by hand: the locale-aware formatter costs more than a whole insert.
    int year = 0, month = 0, day = 0;
    d.getDate(&year, &month, &day);  // one calendar conversion for the three
    // The buffer has four places for the year, so other years go to Qt's formatter.
    if (year < 0 || year > 9999) return QDateTime(d, t).toString(Qt::ISODateWithMs);
    char16_t buf[23];
    auto put = [&buf](int at, int number, int digits) {
        // Fills the places from the last digit backwards, leading zeros included: put(5, 3, 2)
        // writes '3' at 6, then '0' at 5.
        for (int i = digits - 1; i >= 0; --i) {
            buf[at + i] = char16_t(u'0' + number % 10);
            number /= 10;
        }
    };
    put(0, year, 4);
    buf[4] = u'-';
    put(5, month, 2);
    buf[7] = u'-';
    put(8, day, 2);
    buf[10] = u' ';
    put(11, t.hour(), 2);
    buf[13] = u':';
    put(14, t.minute(), 2);
    buf[16] = u':';
    put(17, t.second(), 2);
    if (t.msec() == 0) return QString(reinterpret_cast<const QChar*>(buf), 19);
    buf[19] = u'.';
    put(20, t.msec(), 3);
    return QString(reinterpret_cast<const QChar*>(buf), 23);
}

QString Variant::toText() const {
    switch (type()) {
    case Type::Null: return QString();
    case Type::Integer: return QString::number(std::get<qint64>(value_));
    case Type::Double: return ShortestNumber(std::get<double>(value_));
    case Type::Text: return std::get<QString>(value_);
    case Type::DateTime: {
        const QDateTime& dt = std::get<QDateTime>(value_);
        if (!dt.isValid()) return QString();
        if (dt.time() == QTime(0, 0)) return IsoText(dt).left(10);
        return IsoText(dt);
    }
    }
    return QString();
}

double Variant::toNumber() const {
    switch (type()) {
    case Type::Null: return 0;
    case Type::Integer: return double(std::get<qint64>(value_));
    case Type::Double: return std::get<double>(value_);
    case Type::Text: return LeadingNumber(std::get<QString>(value_));
    case Type::DateTime: return DateToNumber(std::get<QDateTime>(value_));
    }
    return 0;
}

qint64 Variant::toInteger() const {
    // Whole numbers bypass the double, which holds every integer exactly only up to 2^53.
    if (type() == Type::Integer) return std::get<qint64>(value_);
    double v = toNumber();
    // The limit lies just under the largest qint64, about 9.223e18, because llround gives no
    // defined result beyond it.
    if (!std::isfinite(v) || std::fabs(v) > 9.2e18) return 0;
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    return std::llround(v);
}

bool Variant::toBool() const {
    switch (type()) {
    case Type::Null: return false;
    case Type::Integer: return std::get<qint64>(value_) != 0;
    case Type::Double: return std::get<double>(value_) != 0;
    case Type::DateTime: return std::get<QDateTime>(value_).isValid();
    case Type::Text: {
        const QString t = std::get<QString>(value_).trimmed();
        if (t.compare(u"true", Qt::CaseInsensitive) == 0 || t.compare(u"yes", Qt::CaseInsensitive) == 0)
            return true;
        // QString::toDouble goes through the locale machinery and costs several times more;
        // for a trimmed text the Latin-1 reading accepts exactly the same numbers.
        bool ok = false;
        double v = t.toLatin1().toDouble(&ok);
        // The whole text must be a number here, so "12abc" is false although toNumber() reads it
        // as 12.
        return ok && v != 0;
    }
    }
    return false;
}

QDateTime Variant::toDateTime() const {
    switch (type()) {
    case Type::Null: return {};
    case Type::Integer:
    // A number counts days from day zero: 2.5 is 1900-01-01 12:00. A text of digits alone is not
    // read this way; the parser refuses it.
    case Type::Double: return NumberToDate(toNumber());
    case Type::Text: return ParseDateTime(std::get<QString>(value_));
    case Type::DateTime: return std::get<QDateTime>(value_);
    }
    return {};
}

}  // namespace db
