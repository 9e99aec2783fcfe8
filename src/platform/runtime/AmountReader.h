#pragma once

// The one reader of an amount typed into a box: the receipt windows, the correction windows
// and the report windows read every amount text through it, so a text one of them refuses no
// other takes.

#include "platform/runtime/Currency.h"

#include <QString>

namespace rt {

// The largest amount a receipt takes, typed or summed: 9,999,999,999,999.99, the largest
// two-decimal amount every digit of which survives the statements' number texts.
Currency LargestAmount();

// Whether an amount box takes a minus sign.
enum class AmountSign { Signed, NotNegative };

// An amount text read strictly, as typed: blanks around, an optional minus sign where the
// box takes one, digits either plain or grouped by threes with commas ("1,234,567"), at most
// one point and at most two decimals, and at most LargestAmount(). Anything else is refused
// with the message to show: no exponent ("1e17", "1d3"), no misplaced comma ("12,34.5",
// "100,"), no third decimal ("0.005"), nothing too large to add up safely.
struct AmountReading {
    bool ok = false;
    Currency value;
    QString message;  // why the text was refused
};
AmountReading ReadAmount(const QString& text, AmountSign sign = AmountSign::Signed);
// The messages of a refused amount.
QString InvalidAmountMessage();
QString AmountTooLargeMessage();

// The value of an amount text of the form ReadAmount takes, but with up to four decimals (the
// cells keep four-decimal amounts); any other text, the empty one included, is 0.
Currency ParseAmount(const QString& text);
// True when ReadAmount accepts the text (a sign allowed).
bool IsAmountText(const QString& text);

// An amount box as read: the one reading of a box's text that a window hands on to the plain
// code, which never sees the text. A blank box (nothing but blanks) is 0. A text ReadAmount
// refuses keeps ReadAmount's message, and its value is what ParseAmount makes of it (a text
// of up to four decimals its amount, anything else 0): the refusal is for the check that
// speaks of the box; a sum over the boxes never meets a text.
struct BoxAmount {
    bool blank = true;
    Currency value;
    QString refusal;  // why ReadAmount refuses the text; empty for a blank or readable box
    bool Readable() const { return refusal.isEmpty(); }
};
BoxAmount ReadBox(const QString& text);

// A sum of amounts is within LargestAmount() (either sign).
bool IsWithinLargestAmount(Currency value);

}  // namespace rt
