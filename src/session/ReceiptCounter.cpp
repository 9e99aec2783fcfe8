/*
 * Turns typed text into a receipt number or into a fault with a message for the user. The text is
 * trimmed, stripped of the series' prefix and suffix, and then tested from the most specific fault
 * to the most general, so the order of the tests decides which message appears.
 */
#include "session/ReceiptCounter.h"

namespace session {

namespace {

bool IsAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Empty text passes, so callers that need at least one digit have to check for that themselves.
bool AllAsciiDigits(const QString& text) {
    for (QChar c : text)
        if (!IsAsciiDigit(c)) return false;
    return true;
}

// "12.5", "0.0", ".5": digits around one point.
bool IsDecimal(const QString& text) {
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    // A lone "." is refused here because both of its empty sides would pass as digits; "5." and
    // ".5" do count as decimals.
    if (point < 0 || text.size() == 1) return false;
    return AllAsciiDigits(text.left(point)) && AllAsciiDigits(text.mid(point + 1));
}

ReceiptNumberReading Refused(ReceiptNumberFault fault, const QString& message) {
    ReceiptNumberReading r;
    r.fault = fault;
    r.message = message;
    return r;
}

}  // namespace

ReceiptNumberReading ReadReceiptNumber(const QString& text, const ReceiptNumberForm& form, const QString& caption) {
    const QString typed = text.trimmed();
    QString digits = typed;
    if (!form.prefix.isEmpty() && digits.startsWith(form.prefix)) digits = digits.mid(form.prefix.size());
    if (!form.suffix.isEmpty() && digits.endsWith(form.suffix)) digits.chop(form.suffix.size());
    // "PRABC cannot be the PR Number: it is not digits only; the series holds whole numbers from
    // 0 to 99,999,999." The range is kFirstReceiptNumber to kLastReceiptNumber.
    const auto refuse = [&](ReceiptNumberFault fault, const char* why) {
        // The three texts go into one arg call, so a "%2" typed by the user is not taken for a
        // placeholder.
        return Refused(fault, QStringLiteral("%1 cannot be the %2: %3; the series holds whole numbers from 0 to "
                                             "99,999,999.")
                                  .arg(typed, caption, QLatin1String(why)));
    };
    if (digits.isEmpty())
        return Refused(ReceiptNumberFault::Empty,
                       QStringLiteral("Please type the %1: its digits, a whole number from 0 to 99,999,999.").arg(caption));
    // Comes before the decimal test, so "-12.5" is reported as negative; a lone "-" falls through
    // to "not digits only".
    if (digits.size() > 1 && digits.startsWith(QLatin1Char('-')) && (AllAsciiDigits(digits.mid(1)) || IsDecimal(digits.mid(1))))
        return refuse(ReceiptNumberFault::Negative, "it is negative");
    if (IsDecimal(digits)) return refuse(ReceiptNumberFault::Fraction, "it is not a whole number");
    if (!AllAsciiDigits(digits)) return refuse(ReceiptNumberFault::NotDigits, "it is not digits only");

    // Leading zeros do not count; past eight digits no number fits.
    qsizetype lead = 0;
    while (lead < digits.size() - 1 && digits.at(lead) == QLatin1Char('0')) ++lead;
    // With prefix "PR", "PR00001234" leaves "1234". The last digit is always kept, so "000" reads
    // as 0.
    const QString significant = digits.mid(lead);
    // Longer text is not converted, since it could overflow qint64; one past the last number makes
    // the range check below refuse it.
    const qint64 value = significant.size() <= 8 ? significant.toLongLong() : kLastReceiptNumber + 1;
    if (!IsReceiptCounter(value)) return refuse(ReceiptNumberFault::TooLarge, "it is more than the series holds");
    ReceiptNumberReading r;
    r.number = value;
    return r;
}

}  // namespace session
