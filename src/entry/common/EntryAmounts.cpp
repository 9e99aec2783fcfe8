#include "entry/common/EntryAmounts.h"

#include "platform/runtime/Runtime.h"


namespace entry {

namespace {

constexpr qint64 kLargestCents = 999'999'999'999'999LL;  // 9,999,999,999,999.99

// The digits of an amount text in the strict form: blanks around, an optional minus sign
// (when `sign` lets it through), plain digits or groups of three behind the first group of
// one to three, one optional point and at most `maxDecimals` decimals. *units gets the value
// in ten-thousandths; *tooLarge tells a well-formed text whose value is above the largest
// amount.
bool StrictUnits(const QString& text, bool allowSign, int maxDecimals, qint64* units, bool* tooLarge) {
    *tooLarge = false;
    const QString t = text.trimmed();
    int i = 0;
    const int n = t.size();
    bool negative = false;
    if (i < n && t.at(i) == QLatin1Char('-')) {
        if (!allowSign) return false;
        negative = true;
        ++i;
    }
    QString whole;
    bool grouped = false;
    int groupLen = 0;  // digits of the current group
    for (; i < n; ++i) {
        const QChar c = t.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            whole += c;
            ++groupLen;
            if (grouped && groupLen > 3) return false;
        } else if (c == QLatin1Char(',')) {
            // A comma closes a group: the first of one to three digits, each later of three.
            if (groupLen == 0 || (grouped ? groupLen != 3 : groupLen > 3)) return false;
            grouped = true;
            groupLen = 0;
        } else {
            break;
        }
    }
    if (grouped && groupLen != 3) return false;
    QString frac;
    if (i < n && t.at(i) == QLatin1Char('.')) {
        for (++i; i < n && t.at(i) >= QLatin1Char('0') && t.at(i) <= QLatin1Char('9'); ++i) frac += t.at(i);
    }
    if (i != n || (whole.isEmpty() && frac.isEmpty()) || frac.size() > maxDecimals) return false;
    // Leading zeros do not count toward the size.
    int lead = 0;
    while (lead < whole.size() - 1 && whole.at(lead) == QLatin1Char('0')) ++lead;
    whole = whole.mid(lead);
    if (whole.size() > 13) {
        *tooLarge = true;
        return false;
    }
    const qint64 w = whole.isEmpty() ? 0 : whole.toLongLong();
    const qint64 f = frac.isEmpty() ? 0 : frac.leftJustified(4, QLatin1Char('0')).toLongLong();
    const qint64 u = w * 10000 + f;
    if (u > kLargestCents * 100) {
        *tooLarge = true;
        return false;
    }
    *units = negative ? -u : u;
    return true;
}

}  // namespace

rt::Currency LargestAmount() { return rt::Currency::FromCents(kLargestCents); }

QString InvalidAmountMessage() {
    return QStringLiteral("Invalid amount. Type digits only, with commas between groups of three and at most "
                          "two decimals.");
}

QString AmountTooLargeMessage() {
    return QStringLiteral("The amount is too large. The largest amount is 9,999,999,999,999.99.");
}

AmountReading ReadAmount(const QString& text, AmountSign sign) {
    AmountReading r;
    qint64 units = 0;
    bool tooLarge = false;
    if (StrictUnits(text, sign == AmountSign::Signed, 2, &units, &tooLarge)) {
        r.ok = true;
        r.value = rt::Currency::FromUnits(units);
        return r;
    }
    if (tooLarge) {
        r.message = AmountTooLargeMessage();
    } else if (sign == AmountSign::NotNegative && text.trimmed().startsWith(QLatin1Char('-'))
               && StrictUnits(text, true, 2, &units, &tooLarge)) {
        r.message = QStringLiteral("The amount must not be negative.");
    } else {
        r.message = InvalidAmountMessage();
    }
    return r;
}

rt::Currency ParseAmount(const QString& text) {
    qint64 units = 0;
    bool tooLarge = false;
    return StrictUnits(text, true, 4, &units, &tooLarge) ? rt::Currency::FromUnits(units) : rt::Currency();
}

bool IsAmountText(const QString& text) { return ReadAmount(text).ok; }

QString AmountWhileTyped(const QString& text) {
    const AmountReading reading = ReadAmount(text);
    return reading.ok && reading.value > rt::Currency() ? text : QStringLiteral("0");
}

bool IsNumericId(const QString& id) { return rt::IsNumeric(id); }

bool IsWithinLargestAmount(rt::Currency value) {
    return value <= LargestAmount() && value >= -LargestAmount();
}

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
    for (int pos = whole.size() - 3; pos > 0; pos -= 3) whole.insert(pos, QLatin1Char(','));
    return QStringLiteral("%1%2.%3")
        .arg(negative ? QStringLiteral("-") : QString(), whole)
        .arg(a % 100, 2, 10, QLatin1Char('0'));
}

QString FixedAmount(rt::Currency value) {
    const qint64 cents = value.ShownCents();
    const bool negative = cents < 0;
    const qint64 a = negative ? -cents : cents;
    return QStringLiteral("%1%2.%3")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(a / 100)
        .arg(a % 100, 2, 10, QLatin1Char('0'));
}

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
    return rt::Currency::FromUnits(
        DividedHalfEven(q * unitCost.Units() * units_, static_cast<__int128>(1000000) * 10000));
}

}  // namespace entry
