#include "platform/runtime/Currency.h"

#include "platform/runtime/ScaledDigits.h"

#include <cmath>

namespace rt {

Currency Currency::FromDouble(double value) {
    if (!std::isfinite(value)) return Currency();
    // The ten-thousandths from the value's decimal digits: a double's product by 10,000 would
    // lose the last of them beyond 2^53 (9,999,999,999,999.99 came out .9904).
    if (const std::optional<qint64> units = detail::ScaledHalfEven(value, 4)) return Currency(*units);
    // Beyond the type's range: its end, never a wrapped value.
    return value > 0 ? Max() : Min();
}

qint64 Currency::Cents() const {
    const qint64 whole = units_ / 100;  // truncated toward zero
    const qint64 rest = units_ % 100;   // same sign as units_
    const qint64 absRest = rest < 0 ? -rest : rest;
    qint64 cents = whole;
    if (absRest > 50 || (absRest == 50 && (whole % 2 != 0))) cents += units_ < 0 ? -1 : 1;
    return cents;
}

qint64 Currency::ShownCents() const {
    const qint64 whole = units_ / 100;
    const qint64 rest = units_ % 100;
    if (rest >= 50) return whole + 1;
    if (rest <= -50) return whole - 1;
    return whole;
}

QString Currency::Text() const {
    const bool negative = units_ < 0;
    const qint64 a = negative ? -units_ : units_;
    QString text = QString::number(a / 10000);
    qint64 frac = a % 10000;
    if (frac != 0) {
        QString f = QString::number(frac).rightJustified(4, u'0');
        while (f.endsWith(u'0')) f.chop(1);
        text += u'.' + f;
    }
    return negative ? u'-' + text : text;
}

QString Currency::ShownText() const {
    const qint64 cents = ShownCents();
    const qint64 a = cents < 0 ? -cents : cents;
    return QStringLiteral("%1%2.%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(a / 100)
        .arg(a % 100, 2, 10, QLatin1Char('0'));
}

}  // namespace rt
