#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <variant>

namespace db {

// One value of a result column or a parameter: null, whole number, double, text or date-time.
// The helpers read null as "" or 0, as the program's code expects of its fields.
class Variant {
public:
    enum class Type { Null, Integer, Double, Text, DateTime };

    Variant() = default;
    Variant(std::nullptr_t) {}
    Variant(int v) : value_(static_cast<qint64>(v)) {}
    Variant(long v) : value_(static_cast<qint64>(v)) {}
    Variant(qint64 v) : value_(v) {}
    Variant(double v) : value_(v) {}
    Variant(bool v) : value_(static_cast<qint64>(v ? 1 : 0)) {}
    Variant(const QString& v) : value_(v) {}
    Variant(const char* v) : value_(QString::fromUtf8(v)) {}
    Variant(const QDateTime& v) : value_(v) {}
    Variant(const QDate& v) : value_(QDateTime(v, QTime(0, 0))) {}

    Type type() const { return static_cast<Type>(value_.index()); }
    bool isNull() const { return type() == Type::Null; }

    // Text of the value; null reads as "". Numbers in their shortest form ("12.5", "3"),
    // date-times as ISO 8601 ("2026-12-12 08:30:00", the time left out at midnight).
    QString toText() const;
    // Numeric value; null reads as 0, a text reads its leading number ("12abc" is 12).
    double toNumber() const;
    qint64 toInteger() const;
    // Truth value: non-zero numbers, "1", "true", "yes" and "-1" are true; null is false.
    bool toBool() const;
    // Date-time value; null or an unreadable text gives an invalid QDateTime. Texts in
    // ISO 8601 and the program's "MM/dd/yyyy" and "MM/dd/yyyy hh:mmAM" forms are read.
    QDateTime toDateTime() const;

    bool operator==(const Variant& other) const { return value_ == other.value_; }

    // Direct access for the data layer (no conversion); valid only for the matching type.
    qint64 integerValue() const { return std::get<qint64>(value_); }
    double doubleValue() const { return std::get<double>(value_); }
    const QString& textValue() const { return std::get<QString>(value_); }
    const QDateTime& dateTimeValue() const { return std::get<QDateTime>(value_); }

    // Reads a date-time text: ISO 8601 ("2026-12-12", "2026-12-12 08:30:00", "...T08:30:00.250"),
    // "MM/dd/yyyy", "MM/dd/yyyy hh:mmAM" and "MM/dd/yyyy hh:mm:ss AM" (one-digit month, day
    // and hour allowed). Anything else, or an impossible date, gives an invalid QDateTime.
    static QDateTime ParseDateTime(QStringView text);
    // The same date and time as parts, without making a local date-time of them (which asks
    // the time zone); false when the text is not one.
    static bool ParseDateAndTime(QStringView text, QDate& date, QTime& time);
    // The ISO 8601 text of a date-time as the engine stores it ("2026-12-12 08:30:00", with
    // ".zzz" when there are milliseconds).
    static QString IsoText(const QDateTime& value);
    static QString IsoText(const QDate& date, const QTime& time);

private:
    std::variant<std::monostate, qint64, double, QString, QDateTime> value_;
};

}  // namespace db
