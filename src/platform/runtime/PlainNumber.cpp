/*
 * Turns a double into text through Qt's 15-digit form, rewriting it only where that form carries
 * an exponent.
 */
#include "platform/runtime/PlainNumber.h"

#include <cmath>

namespace rt {

QString PlainNumberText(double value) {
    if (value == 0 || !std::isfinite(value)) return QStringLiteral("0");
    QString s = QString::number(value, 'g', 15);
    if (s.contains(QLatin1Char('e'))) {
        // Very large or very small: written out without an exponent.
        s = QString::number(value, 'f', std::fabs(value) >= 1 ? 0 : 15);
        if (s.contains(QLatin1Char('.'))) {
            while (s.endsWith(QLatin1Char('0'))) s.chop(1);
            if (s.endsWith(QLatin1Char('.'))) s.chop(1);
        }
        // A tiny negative such as -1e-20 prints as zeros behind a minus and is trimmed to "-0".
        if (s == QLatin1String("-0")) s = QStringLiteral("0");
    }
    return s;
}

}  // namespace rt
