#include "entry/common/EntryAmounts.h"

#include "platform/runtime/Runtime.h"

namespace entry {

namespace {

// Exact decimal reading of a numeric text (grouping commas dropped), so amounts of many
// digits keep their cents; beyond four decimals the value is rounded half to even by way of
// the runtime's double reading.
bool ExactUnits(const QString& text, qint64* units) {
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    if (t.isEmpty()) return false;
    bool negative = false;
    int i = 0;
    if (t.at(0) == QLatin1Char('-') || t.at(0) == QLatin1Char('+')) {
        negative = t.at(0) == QLatin1Char('-');
        i = 1;
    }
    qint64 whole = 0;
    qint64 frac = 0;
    int fracDigits = 0;
    bool point = false;
    bool digits = false;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c == QLatin1Char('.') && !point) {
            point = true;
        } else if (c.isDigit()) {
            digits = true;
            if (!point) {
                if (whole > 90'000'000'000'000LL) return false;
                whole = whole * 10 + c.digitValue();
            } else if (fracDigits < 4) {
                frac = frac * 10 + c.digitValue();
                ++fracDigits;
            } else {
                return false;  // more than four decimals: the double path rounds them
            }
        } else {
            return false;
        }
    }
    if (!digits) return false;
    while (fracDigits < 4) {
        frac *= 10;
        ++fracDigits;
    }
    const qint64 u = whole * 10000 + frac;
    *units = negative ? -u : u;
    return true;
}

}  // namespace

rt::Currency ParseAmount(const QString& text) {
    if (!rt::IsNumeric(text)) return {};
    qint64 units = 0;
    if (ExactUnits(text, &units)) return rt::Currency::FromUnits(units);
    return rt::Currency::FromDouble(rt::ToDouble(text.trimmed()));
}

bool IsAmountText(const QString& text) { return !text.trimmed().isEmpty() && rt::IsNumeric(text); }

QString DisplayAmount(rt::Currency value) {
    // Group the whole part by hand so large amounts keep every digit.
    const qint64 cents = value.Cents();
    const bool negative = cents < 0;
    const qint64 a = negative ? -cents : cents;
    QString whole = QString::number(a / 100);
    for (int pos = whole.size() - 3; pos > 0; pos -= 3) whole.insert(pos, QLatin1Char(','));
    return QStringLiteral("%1%2.%3")
        .arg(negative ? QStringLiteral("-") : QString(), whole)
        .arg(a % 100, 2, 10, QLatin1Char('0'));
}

QString FixedAmount(rt::Currency value) {
    const qint64 cents = value.Cents();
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

}  // namespace entry
