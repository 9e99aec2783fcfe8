#pragma once

// How the posting command builders write their values into a command text. Every text that
// stands between apostrophes has its apostrophes doubled, so a payor like O'Brien neither
// breaks nor alters the call; a value without apostrophes is written exactly as it comes.

#include <QDateTime>
#include <QString>

namespace CommandValues {

// 'text', apostrophes inside doubled.
QString Quoted(const QString& text);
// A double as plain number text: no grouping, no trailing zeros, up to 15 significant
// digits (2, 1.5, -3).
QString Number(double value);
// A currency or single value with two decimals, no grouping ("1234.50", "-0.25").
QString Fixed2(double value);
// A flag as "True" or "False".
QString Flag(bool value);
// A date in the workstation's short-date form, followed by the time of day when it is not
// midnight ("12/1/2026", "12/1/2026 8:30:00 PM"); an invalid date gives the empty text.
QString DateText(const QDateTime& value);
// A text that goes into a command without apostrophes: written as it stands when it is a
// plain number ("0", "1", "-2.5"), otherwise quoted, so that no text can reach the command
// outside apostrophes.
QString BareNumberText(const QString& text);

}  // namespace CommandValues
