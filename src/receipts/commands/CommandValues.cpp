#include "receipts/commands/CommandValues.h"

#include "platform/db/SqlText.h"
#include "platform/runtime/PlainNumber.h"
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

QString Number(double value) { return rt::PlainNumberText(value); }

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
