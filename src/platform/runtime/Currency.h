#pragma once

// The runtime's currency type: a 64-bit fixed-point amount with four decimal places. A double
// taken into it is rounded at the fourth decimal, halves to the even digit; sums and
// differences are exact within the type's range and stop at its ends instead of wrapping
// (a sum that reaches an end is beyond every amount a receipt accepts, see Largest()).

#include <QString>
#include <QtGlobal>

namespace rt {

class Currency {
public:
    constexpr Currency() = default;
    // From a double (rounded at the fourth decimal, halves to even, on the value's
    // 15-significant-digit form).
    static Currency FromDouble(double value);
    static constexpr Currency FromUnits(qint64 tenThousandths) { return Currency(tenThousandths); }
    static constexpr Currency FromCents(qint64 cents) { return Currency(cents * 100); }

    double ToDouble() const { return static_cast<double>(units_) / 10000.0; }
    qint64 Units() const { return units_; }
    // The amount in whole cents, halves to the even cent.
    qint64 Cents() const;
    // Rounded to two decimals, halves to the even cent (1.125 -> 1.12, 1.135 -> 1.14).
    Currency RoundedToCents() const { return FromCents(Cents()); }
    // The amount in whole cents as a two-decimal number format shows it: halves away from
    // zero (1.125 -> 1.13, -1.125 -> -1.13). The one rule of every amount shown or kept
    // from a shown text.
    qint64 ShownCents() const;
    // The amount a two-decimal text of it reads back as (see ShownCents).
    Currency RoundedAsShown() const { return FromCents(ShownCents()); }
    // The ends of the type; a sum that reaches one has overflowed.
    static constexpr Currency Max() { return Currency(kMaxUnits); }
    static constexpr Currency Min() { return Currency(-kMaxUnits); }
    bool IsAtLimit() const { return units_ >= kMaxUnits || units_ <= -kMaxUnits; }
    // The plain text of the amount, as the runtime writes a currency value: up to four
    // decimals, no trailing zeros, no grouping ("150", "112.5", "-0.0001").
    QString Text() const;
    // The amount at two decimals as shown (ShownCents), no grouping: "1234.50", "-0.25",
    // "0.00" (a value shown as zero has no sign).
    QString ShownText() const;

    Currency operator+(Currency o) const { return Currency(Clamped(units_, o.units_)); }
    Currency operator-(Currency o) const { return Currency(Clamped(units_, -o.units_)); }
    Currency operator-() const { return Currency(-units_); }
    Currency& operator+=(Currency o) { return *this = *this + o; }
    Currency& operator-=(Currency o) { return *this = *this - o; }
    // A product or quotient is computed in double precision and taken back to four decimals.
    Currency operator*(double f) const { return FromDouble(ToDouble() * f); }
    Currency operator/(double f) const { return FromDouble(ToDouble() / f); }
    friend auto operator<=>(Currency, Currency) = default;

private:
    // Symmetric ends, so negating never overflows.
    static constexpr qint64 kMaxUnits = 0x7fffffffffffffffLL;
    static constexpr qint64 Clamped(qint64 a, qint64 b) {
        qint64 r = 0;
        if (__builtin_add_overflow(a, b, &r) || r > kMaxUnits || r < -kMaxUnits) return b > 0 ? kMaxUnits : -kMaxUnits;
        return r;
    }
    constexpr explicit Currency(qint64 units) : units_(units) {}
    qint64 units_ = 0;
};

// CCur: a double as a currency value.
inline Currency CCur(double value) { return Currency::FromDouble(value); }

}  // namespace rt
