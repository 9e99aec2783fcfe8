/*
 * Writes receipt numbers in their stored form and reads typed text back into a prefix, a counter
 * and a suffix. Both readers first compact the blanks, then turn the digit run into a value that
 * is checked against the series' range. One reader knows the series and explains a refusal in
 * words, while the other splits an unknown series by the letters around the digits. A key from the
 * second reader feeds the list of spellings for a look-up. Nothing is kept between calls.
 */
#include "platform/runtime/ReceiptNumber.h"

namespace rt {

namespace {

// Only 0 to 9 count, because QChar's own digit test would also accept the digits of other scripts.
bool IsAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool IsAsciiLetter(QChar c) {
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

// Empty text passes, which IsDecimal needs for ".5"; callers that require a digit must test for
// emptiness themselves.
bool AllAsciiDigits(const QString& text) {
    for (QChar c : text)
        if (!IsAsciiDigit(c)) return false;
    return true;
}

// "12.5", "0.0", ".5": digits around one point.
bool IsDecimal(const QString& text) {
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    // The size test refuses a lone point, which would otherwise pass with two empty halves.
    if (point < 0 || text.size() == 1) return false;
    return AllAsciiDigits(text.left(point)) && AllAsciiDigits(text.mid(point + 1));
}

ReceiptNumberReading Refused(ReceiptNumberFault fault, const QString& message) {
    ReceiptNumberReading r;
    r.fault = fault;
    r.message = message;
    return r;
}

// The value of a run of digits: leading zeros do not count; past eight digits no number fits.
qint64 DigitsValue(const QString& digits) {
    qsizetype lead = 0;
    while (lead < digits.size() - 1 && digits.at(lead) == QLatin1Char('0')) ++lead;
    const QString significant = digits.mid(lead);
    // Eight digits reach 99,999,999 at most. A longer run becomes 100,000,000, which
    // IsReceiptCounter refuses, so no conversion can overflow.
    return significant.size() <= 8 ? significant.toLongLong() : kLastReceiptNumber + 1;
}

}  // namespace

QString ReceiptNumberText(ReceiptCounter number, const ReceiptNumberForm& form) {
    return form.prefix + QString::number(number).rightJustified(form.digits, QLatin1Char('0')) + form.suffix;
}

QString CompactReceiptText(const QString& typed) {
    QString out;
    out.reserve(typed.size());
    bool blank = false;  // blanks stood since the last character kept
    for (QChar c : typed) {
        if (c.isSpace()) {
            blank = true;
            continue;
        }
        // The blank is judged only when the next character arrives, so trailing blanks vanish: "or
        // 9 a " becomes "or9a", but "12 3" keeps one space.
        if (blank && !out.isEmpty() && IsAsciiDigit(out.back()) && IsAsciiDigit(c)) out += QLatin1Char(' ');
        out += c;
        blank = false;
    }
    return out;
}

ReceiptNumberReading ReadReceiptNumber(const QString& text, const ReceiptNumberForm& form, const QString& caption) {
    const QString typed = text.trimmed();
    QString digits = CompactReceiptText(text);
    if (!form.prefix.isEmpty() && digits.startsWith(form.prefix, Qt::CaseInsensitive))
        digits = digits.mid(form.prefix.size());
    if (!form.suffix.isEmpty() && digits.endsWith(form.suffix, Qt::CaseInsensitive)) digits.chop(form.suffix.size());
    // "PRABC cannot be the PR Number: it is not digits only; the series holds whole numbers from
    // 0 to 99,999,999." The range is kFirstReceiptNumber to kLastReceiptNumber.
    const auto refuse = [&](ReceiptNumberFault fault, const char* why) {
        return Refused(fault, QStringLiteral("%1 cannot be the %2: %3; the series holds whole numbers from 0 to "
                                             "99,999,999.")
                                  .arg(typed, caption, QLatin1String(why)));
    };
    // This test comes first because an empty text would pass the digit check below and read as 0.
    if (digits.isEmpty())
        return Refused(ReceiptNumberFault::Empty,
                       QStringLiteral("Please type the %1: its digits, a whole number from 0 to 99,999,999.").arg(caption));
    // The minus is tested before the fraction, so "-12.5" is reported as negative.
    if (digits.size() > 1 && digits.startsWith(QLatin1Char('-')) && (AllAsciiDigits(digits.mid(1)) || IsDecimal(digits.mid(1))))
        return refuse(ReceiptNumberFault::Negative, "it is negative");
    if (IsDecimal(digits)) return refuse(ReceiptNumberFault::Fraction, "it is not a whole number");
    if (!AllAsciiDigits(digits)) return refuse(ReceiptNumberFault::NotDigits, "it is not digits only");

    const qint64 value = DigitsValue(digits);
    if (!IsReceiptCounter(value)) return refuse(ReceiptNumberFault::TooLarge, "it is more than the series holds");
    ReceiptNumberReading r;
    r.number = value;
    return r;
}

ReceiptNumberKey ReadReceiptNumberKey(const QString& typed) {
    ReceiptNumberKey key;
    const QString text = CompactReceiptText(typed).toUpper();
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && IsAsciiLetter(text.at(i))) ++i;
    const qsizetype digitsFrom = i;
    while (i < n && IsAsciiDigit(text.at(i))) ++i;
    const qsizetype lettersFrom = i;
    while (i < n && IsAsciiLetter(text.at(i))) ++i;
    // Characters left over, or no digits between the two letter runs, mean another shape. The key
    // then goes back with `ok` false and its other fields untouched.
    if (i != n || lettersFrom == digitsFrom) return key;
    const qint64 value = DigitsValue(text.mid(digitsFrom, lettersFrom - digitsFrom));
    if (!IsReceiptCounter(value)) return key;
    key.ok = true;
    key.prefix = text.left(digitsFrom);
    key.number = value;
    key.suffix = text.mid(lettersFrom);
    return key;
}

QStringList ReceiptNumberSpellings(const ReceiptNumberKey& key) {
    QStringList spellings;
    if (!key.ok) return spellings;
    for (int digits : {6, 7, 5, 8, 4, 3, 2, 1}) {
        const QString text = ReceiptNumberText(key.number, {key.prefix, key.suffix, digits});
        // Widths below the number's own length repeat a text: 1234567 yields just "1234567" and
        // "01234567".
        if (!spellings.contains(text)) spellings << text;
    }
    return spellings;
}

}  // namespace rt
