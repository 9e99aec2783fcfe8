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
// Whether a text is a pattern Format understands: a named format ("Short Date", "Fixed", ...),
// a number pattern (a digit placeholder 0 or #) or a date pattern whose letters, outside quoted
// and escaped text and AM/PM, are all date and time letters. "amount" is none of these.
bool IsFormatPattern(const QString& pattern);

// The leading number of a text ("  12.5abc" -> 12.5, "abc" -> 0), as Val does.
double Val(const QString& text);
// True when the whole text reads as a number (blanks around, sign, decimals, grouping commas).
bool IsNumeric(const QString& text);

// Currency rounding to the cent (half away from zero) and the amount in cents (an amount
// beyond the 64-bit range of cents gives the largest count of its sign).
double RoundCurrency(double amount);
qint64 ToCents(double amount);
double FromCents(qint64 cents);

// "juan DELA cruz" -> "Juan Dela Cruz". A word starts after a blank (space, tab, line
// break, form feed or NUL); a hyphen or apostrophe does not start one ("o'brien" -> "O'brien").
QString ProperCase(const QString& text);

// The value of a text that IsNumeric accepts (grouping commas ignored); 0 and *ok false
// otherwise. ToAmount-style conversions build on it.
double ToDouble(const QString& text, bool* ok = nullptr);

// Round(value, digits): halves to the even digit ("banker's rounding"), on the value's
// 15-significant-digit decimal form, so Round(1.125, 2) = 1.12 and Round(1.135, 2) = 1.14.
double Round(double value, int digits = 0);

// The runtime's own text of a number: up to 15 significant digits, a full stop as decimal
// point, no grouping, exponent form for very large or small values ("1500", "1234.5",
// "-20", "0.0001", "1E+20").
QString NumberText(double value);

// The regional number format of the workstation: digit grouping and two decimals
// ("1,234.50", "-0.50"); `decimals` replaces the number of decimals.
QString FormatNumber(double value, int decimals = 2);

// A text read as a date (and time) the way the runtime reads one: "MM/dd/yyyy" month first,
// ISO "yyyy-MM-dd", each with an optional time "hh:mm[:ss][ AM|PM]" or "Thh:mm:ss"; month
// names ("August 31, 2017", "31-Aug-2017"). Invalid when it is no date.
QDateTime ToDate(const QString& text);
bool IsDate(const QString& text);

// The OLE date serial (days since 30 December 1899, time as the fraction) and back.
QDateTime FromDateSerial(double serial);
double ToDateSerial(const QDateTime& value);

}  // namespace rt
