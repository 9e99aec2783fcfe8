#pragma once

// The desktop runtime's text and number functions that the program relies on, with the
// runtime's own behaviour. Amounts are doubles rounded to the cent; compare them in cents.

#include <QDate>
#include <QDateTime>
#include <QString>

namespace rt {

// Format(value, pattern) as the desktop runtime does it. Number patterns: "0.00",
// "#,##0.00", "#########0.00", "000000000000000.00", "00000#", "0000000", "0", "#,##0", ...
// Date and time patterns: "MM/dd/yyyy", "mm/dd/yyyy" (mm before a day means the month),
// "MMddyyyy", "hh:mm AM/PM", "mm/dd/yyyy hh:mmAM/PM", "yyyy", "MMMM dd, yyyy", ...
QString Format(double value, const QString& pattern);
QString Format(const QDateTime& value, const QString& pattern);
QString Format(const QDate& value, const QString& pattern);
// A text is formatted as a number when it is numeric, as a date when it reads as one, and
// returned as it stands otherwise.
QString Format(const QString& value, const QString& pattern);

// The leading number of a text ("  12.5abc" -> 12.5, "abc" -> 0), as Val does.
double Val(const QString& text);
// True when the whole text reads as a number (blanks around, sign, decimals, grouping commas).
bool IsNumeric(const QString& text);

// Currency rounding to the cent (half away from zero) and the amount in cents.
double RoundCurrency(double amount);
qint64 ToCents(double amount);
double FromCents(qint64 cents);

// "juan DELA cruz" -> "Juan Dela Cruz".
QString ProperCase(const QString& text);

}  // namespace rt
