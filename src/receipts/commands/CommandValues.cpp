#include "receipts/commands/CommandValues.h"

#include "platform/db/SqlText.h"
#include "platform/runtime/PlainNumber.h"
#include "platform/runtime/Runtime.h"

#include <QRegularExpression>

#include <cmath>

namespace CommandValues {

QString Quoted(const QString& text) { return db::Quote(text); }

void AppendQuoted(QString& out, const QString& text) {
    if (text.contains(QLatin1Char('\''))) {
        out += Quoted(text);
        return;
    }
    out += QLatin1Char('\'');
    out += text;
    out += QLatin1Char('\'');
}

QString Backquoted(const QString& text) {
    QString out = text;
    out.replace(QLatin1Char('\''), QLatin1Char('`'));
    return out;
}

QString Number(double value) {
    // A whole number of fewer than 16 digits (100, 1, -20) is its digits: the 15 significant
    // digits of the plain text keep it whole and write no point.
    const double a = std::fabs(value);
    if (a < 1e15 && a == std::trunc(a)) {
        auto n = static_cast<unsigned long long>(a);
        char buf[24];
        char* end = buf + sizeof buf;
        char* p = end;
        do {
            *--p = static_cast<char>('0' + n % 10);
            n /= 10;
        } while (n != 0);
        if (value < 0) *--p = '-';
        return QString::fromLatin1(p, end - p);
    }
    return rt::PlainNumberText(value);
}

QString Currency(double value) { return Number(std::nearbyint(value * 10000.0) / 10000.0); }

QString Amount(rt::Currency value) { return value.Text(); }

QString Whole(double value) { return rt::Format(value, QStringLiteral("0")); }

QString Fixed2(double value) {
    // A value that is the double nearest to a decimal of two places (100, 0.25, 1234.5, the
    // amounts and quantities of a save) is written from its hundredths at once: such a decimal
    // of at most 15 digits comes back unchanged from the 15 significant digits the general
    // pattern rounds to, so the pattern would write the same digits. Anything else (more
    // places, 15 digits or more, not finite) goes through the pattern.
    const double a = std::fabs(value);
    const double hundredths = std::nearbyint(a * 100.0);
    if (hundredths < 1e15 && hundredths / 100.0 == a) {
        const auto n = static_cast<unsigned long long>(hundredths);
        char buf[24];
        char* end = buf + sizeof buf;
        char* p = end;
        unsigned long long whole = n / 100;
        const unsigned cents = static_cast<unsigned>(n % 100);
        *--p = static_cast<char>('0' + cents % 10);
        *--p = static_cast<char>('0' + cents / 10);
        *--p = '.';
        do {
            *--p = static_cast<char>('0' + whole % 10);
            whole /= 10;
        } while (whole != 0);
        // A value that rounds to zero shows no sign, as the pattern writes it.
        if (value < 0 && n != 0) *--p = '-';
        return QString::fromLatin1(p, end - p);
    }
    return rt::Format(value, QStringLiteral("0.00"));
}

QString Fixed2(rt::Currency value) { return value.ShownText(); }

QString ShortForm(double value) {
    const QString text = Number(value);
    return text.startsWith(QLatin1Char('-')) ? text : QLatin1Char(' ') + text;
}

QString ShortForm(rt::Currency value) {
    return value < rt::Currency() ? Amount(value) : QLatin1Char(' ') + Amount(value);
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
