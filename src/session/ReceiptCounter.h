#pragma once

// A receipt series' counter and the one reader of a receipt number typed or stored as text.
//
// Every series (the official receipts, the VAT and Quenbar series, the temporary receipts,
// the manual receipts, the diagnostic numbers) counts in whole numbers from 0 to 99,999,999,
// the range the shift-start dialog writes to the terminal row. A counter is never a
// floating-point value: one past the last number is a number the series cannot hold, not the
// same number again.

#include <QString>
#include <QtGlobal>

namespace session {

using ReceiptCounter = qint64;

inline constexpr ReceiptCounter kFirstReceiptNumber = 0;
inline constexpr ReceiptCounter kLastReceiptNumber = 99'999'999;

// Whether the series can hold the number.
constexpr bool IsReceiptCounter(qint64 number) {
    return number >= kFirstReceiptNumber && number <= kLastReceiptNumber;
}

// How a series writes its numbers: the prefix in front of the digits ("OR", "PR") and the
// suffix behind them ("A", "V", or none).
struct ReceiptNumberForm {
    QString prefix;
    QString suffix;
};

enum class ReceiptNumberFault {
    None,
    Empty,      // nothing between the prefix and the suffix
    Negative,   // "-5"
    Fraction,   // "12.5"
    NotDigits,  // "abc", "x7", "1e5"
    TooLarge,   // more than the series holds: "100000000", "99999999999999999"
};

struct ReceiptNumberReading {
    ReceiptNumberFault fault = ReceiptNumberFault::None;
    ReceiptCounter number = 0;
    QString message;  // why the text was refused, naming the box by its caption
    bool ok() const { return fault == ReceiptNumberFault::None; }
};

// Reads a receipt number: blanks around, the form's prefix in front (optional), its suffix
// behind (optional, dropped only when the text ends with it), and between them nothing but
// the digits 0-9, of a value from 0 to 99,999,999 (leading zeros do not count). Anything
// else is refused with a message that names the box (`caption`, e.g. "PR Number") and the
// text as typed.
ReceiptNumberReading ReadReceiptNumber(const QString& text, const ReceiptNumberForm& form, const QString& caption);

}  // namespace session
