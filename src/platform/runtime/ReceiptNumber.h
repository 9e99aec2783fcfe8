#pragma once

// A receipt number: its series' counter, the one form every receipt number is written in, and
// the one reader of a receipt number typed or stored as text.
//
// Every series (the official receipts, the VAT and Quenbar series, the temporary receipts,
// the manual receipts, the diagnostic numbers) counts in whole numbers from 0 to 99,999,999,
// the range the shift-start dialog writes to the terminal row. A counter is never a
// floating-point value: one past the last number is a number the series cannot hold, not the
// same number again.
//
// The one form of a number is the series' prefix, the digits (at least the series' count,
// more when the number is longer) and the series' letter: 9 of the OR series with letter A
// is OR000009A. Whatever way a cashier types a number (blanks, tabs or no-break spaces
// around its parts, lower case, leading zeros, the letter left out), it is read back to that
// form before it is looked up, compared or written.

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace rt {

using ReceiptCounter = qint64;

inline constexpr ReceiptCounter kFirstReceiptNumber = 0;
inline constexpr ReceiptCounter kLastReceiptNumber = 99'999'999;

// Whether the series can hold the number.
constexpr bool IsReceiptCounter(qint64 number) {
    return number >= kFirstReceiptNumber && number <= kLastReceiptNumber;
}

// The series' counter once `used` is on file: the next number, but never past the series'
// last one. After the last number the counter stays on it (which is on file), so the next
// free-number search says the series is used up, and the counter is still one the terminal
// row and the shift-start dialog take.
constexpr ReceiptCounter CounterAfter(ReceiptCounter used) {
    return used < kLastReceiptNumber ? used + 1 : kLastReceiptNumber;
}

// How a series writes its numbers: the prefix in front of the digits ("OR", "PR"), the
// suffix behind them ("A", "V", or none) and the least number of digits (0: as many as the
// number has).
struct ReceiptNumberForm {
    QString prefix;
    QString suffix;
    int digits = 0;
};

// The one form: prefix, the number with at least `form.digits` digits (a longer number in
// full), suffix. 9 in {"OR", "A", 6} is OR000009A; 10,000,000 in {"PR", "A", 7} is
// PR10000000A.
QString ReceiptNumberText(ReceiptCounter number, const ReceiptNumberForm& form);

// The text with the blanks between its parts taken out: every space, tab, no-break space or
// other blank character goes, except one standing between two digits ("12 3" stays apart,
// and so is no number).
QString CompactReceiptText(const QString& typed);

enum class ReceiptNumberFault {
    None,
    Empty,      // nothing between the prefix and the suffix
    Negative,   // "-5"
    Fraction,   // "12.5"
    NotDigits,  // "abc", "x7", "1e5", "12 3", "OR9AA" in a series with letter A
    TooLarge,   // more than the series holds: "100000000", "99999999999999999"
};

struct ReceiptNumberReading {
    ReceiptNumberFault fault = ReceiptNumberFault::None;
    ReceiptCounter number = 0;
    QString message;  // why the text was refused, naming the box by its caption
    bool ok() const { return fault == ReceiptNumberFault::None; }
};

// Reads a receipt number: the text compacted (CompactReceiptText), the form's prefix in front
// (optional), its suffix behind (optional, dropped only when the text ends with it), both in
// either case, and between them nothing but the digits 0-9, of a value from 0 to 99,999,999
// (leading zeros do not count). Anything else is refused with a message that names the box
// (`caption`, e.g. "PR Number") and the text as typed.
ReceiptNumberReading ReadReceiptNumber(const QString& text, const ReceiptNumberForm& form, const QString& caption);

// A receipt number typed into a look-up box, whose series the box does not know: the letters
// in front, the number, the letters behind ("or 9a" is OR, 9, A). `ok` is false when the
// text is not of that shape or its number is more than a series holds.
struct ReceiptNumberKey {
    bool ok = false;
    QString prefix;
    ReceiptCounter number = 0;
    QString suffix;
};
ReceiptNumberKey ReadReceiptNumberKey(const QString& typed);

// The texts a receipt of that key is stored under in one of the series' forms: its digits
// written with 1 to 8 places (OR9A, OR09A, ..., OR00000009A), each once; the series' own
// widths first (6 for the official receipts, 7 for the temporary ones, 5 for the manual ones).
QStringList ReceiptNumberSpellings(const ReceiptNumberKey& key);

}  // namespace rt
