#include "receipts/commands/CommandValues.h"

#include "platform/db/SqlText.h"
#include "platform/runtime/Runtime.h"

#include <QRegularExpression>

#include <cmath>

namespace CommandValues {

QString Quoted(const QString& text) { return db::Quote(text); }

QString Backquoted(const QString& text) {
    QString out = text;
    out.replace(QLatin1Char('\''), QLatin1Char('`'));
    return out;
}

QString Number(double value) {
    if (value == 0 || !std::isfinite(value)) return QStringLiteral("0");
    QString s = QString::number(value, 'g', 15);
    if (s.contains(QLatin1Char('e'))) {
        // Very large or very small: written out without an exponent.
        s = QString::number(value, 'f', std::fabs(value) >= 1 ? 0 : 15);
        if (s.contains(QLatin1Char('.'))) {
            while (s.endsWith(QLatin1Char('0'))) s.chop(1);
            if (s.endsWith(QLatin1Char('.'))) s.chop(1);
        }
        if (s == QLatin1String("-0")) s = QStringLiteral("0");
    }
    return s;
}

QString Currency(double value) { return Number(std::nearbyint(value * 10000.0) / 10000.0); }

QString Whole(double value) { return rt::Format(value, QStringLiteral("0")); }

QString Fixed2(double value) { return rt::Format(value, QStringLiteral("0.00")); }

QString ShortForm(double value) {
    const QString text = Number(value);
    return text.startsWith(QLatin1Char('-')) ? text : QLatin1Char(' ') + text;
}

QString Flag(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

QString DateText(const QDateTime& value) {
    if (!value.isValid()) return QString();
    return rt::Format(value, QStringLiteral("General Date"));
}

QString BareNumberText(const QString& text) {
    static const QRegularExpression plainNumber(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    if (plainNumber.match(text).hasMatch()) return text;
    return Quoted(text);
}

}  // namespace CommandValues
