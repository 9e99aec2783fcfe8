#include "platform/runtime/ProRated.h"

namespace rt {

Currency ProRated(Currency amount, double part, double whole) {
    // In ten-thousandths of the amount times those of the part, over cents times those of the
    // whole: the quotient is in cents.
    const __int128 n = static_cast<__int128>(amount.Units()) * Currency::FromDouble(part).Units();
    const __int128 d = static_cast<__int128>(Currency::FromDouble(whole).Units()) * 100;
    if (d == 0) return Currency();
    const bool negative = (n < 0) != (d < 0);
    const __int128 an = n < 0 ? -n : n;
    const __int128 ad = d < 0 ? -d : d;
    __int128 cents = an / ad;
    if (2 * (an % ad) >= ad) ++cents;
    // Beyond the type's range: its end, as a sum that reaches it.
    const __int128 mostCents = Currency::Max().Units() / 100;
    if (cents > mostCents) return negative ? Currency::Min() : Currency::Max();
    return Currency::FromCents(static_cast<qint64>(negative ? -cents : cents));
}

}  // namespace rt
