#pragma once

// The one value formatter of the command texts: how every builder writes a value into the
// text of a stored-procedure call. Each form has its name; the builders pick the form their
// command takes at each place.
//
// Every text that stands between apostrophes has its apostrophes doubled (Quoted), so a payor
// like O'Brien neither breaks nor alters the call; the free texts of a receipt save have
// them replaced by backquotes instead (Backquoted), as the hospital's procedures expect.

#include "platform/runtime/Currency.h"

#include <QDateTime>
#include <QString>

namespace CommandValues {

// 'text', apostrophes inside doubled.
QString Quoted(const QString& text);
// Quoted(text) appended to `out` (no text of its own made for a value without apostrophes).
void AppendQuoted(QString& out, const QString& text);
// Every apostrophe replaced by a backquote (no apostrophes around it).
QString Backquoted(const QString& text);
// A double as plain number text: the shortest text of at most 15 significant digits, full
// stop as decimal point, no grouping, no trailing zeros and never an exponent
// (1500, 1234.5, 0, -20, 0.00001, 100000000000000000000).
QString Number(double value);
// A currency value (rounded to four decimals, halves to even) as plain number text.
QString Currency(double value);
// An amount as plain number text, digit for digit: its four decimals without the trailing
// zeros, no grouping, no exponent ("1500", "1234.5", "-0.0001", "9999999999999.99"). Every
// amount a command carries is written by it or by Fixed2.
QString Amount(rt::Currency value);
// Rounded to a whole number, no grouping ("1234").
QString Whole(double value);
// Two decimals, no grouping ("1234.50", "-0.25"): currency and single values.
QString Fixed2(double value);
// An amount at two decimals, no grouping, halves away from zero as the amount is shown
// ("1234.50", "0.01" for 0.005, "-0.01" for -0.005, "0.00" for -0.0049).
QString Fixed2(rt::Currency value);
// The short form of a number with its sign place: a leading blank for zero and positive
// values, the minus sign otherwise (" 1234", " 0", "-5").
QString ShortForm(double value);
// An amount's short form: its digits (Amount) after the sign place (" 150.5", " 0", "-20").
QString ShortForm(rt::Currency value);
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
