/*
 * Turns two typed receipt numbers into a numeric range of one series, and numbers back into
 * receipt text. ReadReceiptRange needs both bounds readable by ReadReceiptBound; FirstText and
 * LastText write them through ReceiptNumberText.
 */
#include "reports/dialogs/ReceiptRange.h"

#include <QRegularExpression>

namespace reportdialogs {

std::optional<ReceiptBound> ReadReceiptBound(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^([0-9]+)([A-Za-z]*)$"));
    const QString t = text.trimmed();
    if (t.size() < 3) return std::nullopt;
    // The prefix is two letters ("OR"): a number typed without it ("900003") is no bound, not
    // the number after its first two digits.
    if (!t.at(0).isLetter() || !t.at(1).isLetter()) return std::nullopt;
    const QRegularExpressionMatch m = form.match(t.mid(2).trimmed());
    if (!m.hasMatch()) return std::nullopt;
    // Zeros go before the width test, so only significant digits count, and "000" keeps one zero.
    // "OR000012a" becomes 12 with suffix "A".
    QString digits = m.captured(1);
    while (digits.size() > 1 && digits.front() == u'0') digits.remove(0, 1);
    // Eighteen digits also fit a qint64, so the conversion cannot overflow.
    if (digits.size() > 18) return std::nullopt;  // beyond what the database compares
    return ReceiptBound{digits.toLongLong(), m.captured(2).toUpper()};
}

std::optional<ReceiptRange> ReadReceiptRange(const QString& first, const QString& last, const QString& defaultSeries) {
    const std::optional<ReceiptBound> a = ReadReceiptBound(first);
    const std::optional<ReceiptBound> b = ReadReceiptBound(last);
    if (!a || !b) return std::nullopt;
    // "OR5A" to "OR9" is series A, 5 to 9; "OR5A" to "OR9B" is no range.
    if (!a->Suffix.isEmpty() && !b->Suffix.isEmpty() && a->Suffix != b->Suffix) return std::nullopt;
    ReceiptRange r;
    r.Series = !a->Suffix.isEmpty() ? a->Suffix : !b->Suffix.isEmpty() ? b->Suffix : defaultSeries.trimmed().toUpper();
    r.First = a->Number;
    r.Last = b->Number;
    return r;
}

QString ReceiptNumberText(qint64 number, const QString& suffix) {
    return QStringLiteral("OR") + QStringLiteral("%1").arg(number, 6, 10, QLatin1Char('0')) + suffix;
}

QString ReceiptRange::FirstText() const { return ReceiptNumberText(First, Series); }
QString ReceiptRange::LastText() const { return ReceiptNumberText(Last, Series); }

}  // namespace reportdialogs
