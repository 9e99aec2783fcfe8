#pragma once

// Receipt texts shared by the receipt printing and the principal-OR summary.

#include "platform/runtime/Currency.h"

#include <QString>

namespace ORStyles {

// The amount in the words printed on receipts, in proper case: the pesos, "And", the
// centavos ("One Thousand Two Hundred Thirty-four Pesos And Fifty-six Centavos"). The amount
// is taken to two decimals. 0 gives the empty text.
//
// One blank separates the words: 105 reads "One Hundred Five Pesos" and 1.05 reads "One Peso
// And Five Centavos".
//
// A negative amount is put into words whole: "Minus", a blank, then the words of its absolute
// value (-5.25 gives "Minus Five Pesos And Twenty-five Centavos"); an amount that rounds to
// zero gives the empty text. Amounts beyond the currency range (a thousand trillion and up,
// or not a number) have no words and give the empty text.
QString AmountInWords(double amount);
// The same for a currency value, from its whole cents (halves to the even cent): exact over
// the whole range, so ten trillion pesos keep their centavos.
QString AmountInWords(rt::Currency amount);

}  // namespace ORStyles
