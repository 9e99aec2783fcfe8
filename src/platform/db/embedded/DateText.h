#pragma once

// Dates as the embedded engine keeps them and as the server's dialect reads and writes them.
// Stored dates are ISO 8601 text: "yyyy-MM-dd HH:mm:ss", or "yyyy-MM-dd" at midnight, so that
// text order is time order.

#include <QDateTime>
#include <QString>

#include <optional>

namespace db::embedded {

class DateText {
public:
    // Parts of a date named by datepart, dateadd and datediff.
    enum class Part { Year, Quarter, Month, DayOfYear, Day, Week, Weekday, Hour, Minute, Second, Millisecond };

    // "yyyy-MM-dd", or "yyyy-MM-dd HH:mm:ss" when the time is not midnight (milliseconds are
    // dropped).
    static QString Canonical(const QDateTime& value);

    // The program's literal forms "MM/dd/yyyy", "MM/dd/yyyy hh:mmAM", with seconds, with a
    // blank before AM/PM, or with a 24-hour time (month and day may have one digit), as the
    // canonical text; nothing for any other text or an impossible date.
    static std::optional<QString> FromProgramForm(const QString& literal);

    // True for a text in the canonical form (also with milliseconds or a "T" separator).
    static bool LooksCanonical(const QString& text);

    // Reads a text as the server converts it to a date-time, month before day unless the
    // style says otherwise (style -1 for none). The empty text is 1900-01-01. Nothing when
    // the text is no date.
    static std::optional<QDateTime> Parse(const QString& text, int style = -1);

    // The server's date days: a number of days since 1900-01-01, fractions being the time.
    static QDateTime FromDayNumber(double days);

    // Text of a date-time in one of the server's conversion styles (0-14, 20-23, 100-114,
    // 120, 121, 126); nothing for a style it does not have.
    static std::optional<QString> Format(const QDateTime& value, int style);
    static bool IsKnownStyle(int style);

    // Part names: year/yy/yyyy, quarter/qq/q, month/mm/m, dayofyear/dy/y, day/dd/d, week/wk/ww,
    // weekday/dw, hour/hh, minute/mi/n, second/ss/s, millisecond/ms (any case).
    static std::optional<Part> PartFromName(const QString& name);
    static QString PartName(Part part);

    static qint64 DatePart(Part part, const QDateTime& value);
    static QDateTime DateAdd(Part part, qint64 amount, const QDateTime& value);
    // Number of part boundaries crossed from start to end, as the server counts them.
    static qint64 DateDiff(Part part, const QDateTime& start, const QDateTime& end);
};

}  // namespace db::embedded
