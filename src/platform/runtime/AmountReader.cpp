#include "platform/runtime/AmountReader.h"

namespace rt {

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

Currency LargestAmount() { return Currency::FromCents(kLargestCents); }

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
        r.value = Currency::FromUnits(units);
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

Currency ParseAmount(const QString& text) {
    qint64 units = 0;
    bool tooLarge = false;
    return StrictUnits(text, true, 4, &units, &tooLarge) ? Currency::FromUnits(units) : Currency();
}

BoxAmount ReadBox(const QString& text) {
    BoxAmount box;
    if (text.trimmed().isEmpty()) return box;
    box.blank = false;
    box.value = ParseAmount(text);
    if (const AmountReading strict = ReadAmount(text); !strict.ok) box.refusal = strict.message;
    return box;
}

bool IsAmountText(const QString& text) { return ReadAmount(text).ok; }

bool IsWithinLargestAmount(Currency value) {
    return value <= LargestAmount() && value >= -LargestAmount();
}

}  // namespace rt
