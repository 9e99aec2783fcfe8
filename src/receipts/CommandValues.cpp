/*
 * Turns values into the text pieces of a command, leaving the quoting and the number and date
 * layouts to the db and rt helpers.
 */
#include "receipts/CommandValues.h"

#include "platform/db/SqlText.h"
#include "platform/runtime/Runtime.h"

#include <QRegularExpression>

namespace CommandValues {

QString Quoted(const QString& text) { return db::Quote(text); }

QString Number(double value) { return rt::NumberText(value); }

QString Fixed2(double value) { return rt::Format(value, QStringLiteral("0.00")); }

QString Flag(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

QString DateText(const QDateTime& value) {
    if (!value.isValid()) return QString();
    return rt::Format(value, QStringLiteral("General Date"));
}

QString BareNumberText(const QString& text) {
    // "-2.5" passes bare, while "1e5", ".5", "+1" and the empty text do not match and are quoted.
    static const QRegularExpression plainNumber(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    if (plainNumber.match(text).hasMatch()) return text;
    return Quoted(text);
}

}  // namespace CommandValues
