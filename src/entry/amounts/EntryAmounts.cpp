/*
 * Turns rt::Currency values and typed texts into the texts the entry windows show or keep, and
 * applies percentage rates to amounts. Amounts and percents are both whole numbers of
 * ten-thousandths, so a double enters only through Currency::FromDouble. Both PercentRate::Of
 * overloads multiply in 128 bits first and call DividedHalfEven once, so a result is rounded a
 * single time.
 */
#include "entry/amounts/EntryAmounts.h"

#include "platform/runtime/Runtime.h"


namespace entry {

QString AmountWhileTyped(const QString& text) {
    const AmountReading reading = ReadAmount(text);
    return reading.ok && reading.value > rt::Currency() ? text : QStringLiteral("0");
}

bool IsNumericId(const QString& id) { return rt::IsNumeric(id); }

QString DisplayFigure(double value) {
    const double largest = LargestAmount().ToDouble();
    if (value > largest || value < -largest) return rt::FormatNumber(value);
    return DisplayAmount(rt::Currency::FromDouble(value));
}

QString DisplayAmount(rt::Currency value) {
    // Group the whole part by hand so large amounts keep every digit.
    const qint64 cents = value.ShownCents();
    const bool negative = cents < 0;
    const qint64 a = negative ? -cents : cents;
    QString whole = QString::number(a / 100);
    // Commas go in from the right, so the positions still to come stay valid: 1250000 gets one at
    // 4, then one at 1, giving 1,250,000.
    for (int pos = whole.size() - 3; pos > 0; pos -= 3) whole.insert(pos, QLatin1Char(','));
    return QStringLiteral("%1%2.%3")
        .arg(negative ? QStringLiteral("-") : QString(), whole)
        .arg(a % 100, 2, 10, QLatin1Char('0'));
}

QString FixedAmount(rt::Currency value) { return value.ShownText(); }

QString CellAmount(rt::Currency value) {
    if (value.Units() % 100 == 0) return FixedAmount(value);
    return value.Text();
}

namespace {

// n / d rounded to the nearest whole number, halves to the even one (d > 0).
qint64 DividedHalfEven(__int128 n, __int128 d) {
    const bool negative = n < 0;
    const __int128 a = negative ? -n : n;
    __int128 q = a / d;
    const __int128 r = a % d;
    // An exact half moves only an odd quotient: 12.5 stays 12, 13.5 becomes 14. The sign is put
    // back afterwards, so -13.5 gives -14.
    if (2 * r > d || (2 * r == d && (q & 1) != 0)) ++q;
    return static_cast<qint64>(negative ? -q : q);
}

}  // namespace

PercentRate PercentRate::FromPercent(double percent) {
    return FromUnits(rt::Currency::FromDouble(percent).Units());
}

PercentRate PercentRate::FromFraction(double fraction) {
    // The fraction's decimal digits, not its binary ones: 0.33 is 33 %, exactly.
    return FromUnits(rt::Currency::FromDouble(fraction * 100.0).Units());
}

PercentRate PercentRate::FromText(const QString& text) {
    bool ok = false;
    const double v = rt::ToDouble(text, &ok);
    return ok ? FromPercent(v) : PercentRate();
}

PercentRate PercentRate::Whole() const { return FromUnits(DividedHalfEven(units_, 10000) * 10000); }

QString PercentRate::Text() const { return rt::Currency::FromUnits(units_).Text(); }

rt::Currency PercentRate::Of(rt::Currency amount) const {
    // units of the amount x units of the percent / (10,000 x 100): the amount's units.
    return rt::Currency::FromUnits(DividedHalfEven(static_cast<__int128>(amount.Units()) * units_, 1000000));
}

rt::Currency PercentRate::Of(double quantity, rt::Currency unitCost) const {
    const __int128 q = rt::Currency::FromDouble(quantity).Units();
    // The three factors each carry 10,000 and the percent another 100, so dividing by 10^10 leaves
    // units: 2 at 50.00 and 10 % is 20000 x 500000 x 100000, giving 100000, or 10.00.
    return rt::Currency::FromUnits(
        DividedHalfEven(q * unitCost.Units() * units_, static_cast<__int128>(1000000) * 10000));
}

}  // namespace entry
