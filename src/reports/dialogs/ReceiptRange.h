#pragma once

// A range of official-receipt numbers as the report windows take it: each bound is "OR", the
// receipt's number in digits of any width, and optionally the series suffix (OR1, OR000001,
// OR000001A are the same receipt of series A). The range counts the receipts of one series
// whose numbers lie between the bounds' numbers; a range typed without suffix is of the
// series the caller names (the cashier's own). The documents compare numbers, not texts, so
// OR000003A is inside OR000001 to OR000003 and OR1 to OR3 finds OR000001A.

#include <QString>

#include <optional>

namespace reportdialogs {

struct ReceiptBound {
    qint64 Number = 0;
    QString Suffix;  // in capitals; empty when none was typed
};

// Reads a bound: two prefix letters, digits, optional letters; blanks around are ignored.
// No value when the text is not of that form or the number is too large to compare.
std::optional<ReceiptBound> ReadReceiptBound(const QString& text);

struct ReceiptRange {
    QString Series;  // the suffix every receipt of the range carries ("" for none)
    qint64 First = 0;
    qint64 Last = 0;
    // The receipt numbers the range runs from and to, as the series writes them: "OR", the
    // number with at least six digits, the suffix (what a report heading names).
    QString FirstText() const;
    QString LastText() const;
};

// The range of two bounds: the series is the suffix typed on either bound (both must agree),
// else defaultSeries. No value when a bound cannot be read or the suffixes differ.
std::optional<ReceiptRange> ReadReceiptRange(const QString& first, const QString& last, const QString& defaultSeries);

// "OR", the number with at least six digits, the suffix: the form the receipt save gives.
QString ReceiptNumberText(qint64 number, const QString& suffix);

}  // namespace reportdialogs
