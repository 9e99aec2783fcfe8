#include "reports/windows/ORRange.h"

#include "platform/runtime/Runtime.h"

#include <QRegularExpression>

namespace reportwin {

namespace {
bool Empty(const QString& text) { return text.isEmpty() || text == QLatin1String("OR"); }
bool Digits(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return digits.match(text).hasMatch();
}
QString WithoutLeadingZeros(const QString& digits) {
    qsizetype i = 0;
    while (i < digits.size() - 1 && digits[i] == u'0') ++i;
    return digits.mid(i);
}
}  // namespace

int CompareRangeNumbers(const QString& first, const QString& last) {
    const QString a = first.mid(2).trimmed();
    const QString b = last.mid(2).trimmed();
    if (Digits(a) && Digits(b)) {
        const QString x = WithoutLeadingZeros(a);
        const QString y = WithoutLeadingZeros(b);
        if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
        return x.compare(y);
    }
    const double x = rt::ToDouble(a);
    const double y = rt::ToDouble(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

RangeRefusal ValidateOrRange(const QString& first, const QString& last) {
    if (Empty(first)) return {QStringLiteral("Starting OR should not be empty."), 1};
    if (Empty(last)) return {QStringLiteral("Ending OR should not be empty."), 2};
    if (!rt::IsNumeric(first.mid(2))) return {QStringLiteral("Please check the OR format."), 1};
    if (!rt::IsNumeric(last.mid(2))) return {QStringLiteral("Please check the OR format."), 2};
    if (CompareRangeNumbers(first, last) > 0)
        return {QStringLiteral("Starting range should not be greater than the ending range."), 1};
    return {};
}

}  // namespace reportwin
