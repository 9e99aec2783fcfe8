#pragma once

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace db::embedded {

// A procedure whose whole work is one row inserted from its values, described rather than
// written: the table, and for each column where its value comes from. Run as any procedure
// (each value converted and checked first, then the insert as the call's last statement), and
// inside a transaction also straight from a call's text: its values bound as they stand in
// the text, with no value made of them (EmbeddedConnection).
struct InsertValue {
    enum class Kind : std::uint8_t {
        Text,    // the call's value as text (null reads as "")
        Number,  // as a number (null and "" as 0); a text that is none fails the call
        Date,    // as the ISO text of a date (null and "" store nothing); one that is none fails
        Flag,    // 1 for "1", "True", "yes" and the like, else 0
        Now,     // the server's time, one for the whole call
        Name,    // the procedure's name as registered
    };
    Kind kind = Kind::Text;
    int arg = -1;  // the call's value (0-based) for Text, Number, Date and Flag
};

namespace insert {
inline InsertValue Text(int arg) { return {InsertValue::Kind::Text, arg}; }
inline InsertValue Number(int arg) { return {InsertValue::Kind::Number, arg}; }
inline InsertValue Date(int arg) { return {InsertValue::Kind::Date, arg}; }
inline InsertValue Flag(int arg) { return {InsertValue::Kind::Flag, arg}; }
inline InsertValue Now() { return {InsertValue::Kind::Now, -1}; }
inline InsertValue Name() { return {InsertValue::Kind::Name, -1}; }
}  // namespace insert

class InsertProcedure {
public:
    // `argCount` values expected of a call; one value per column.
    InsertProcedure(QString table, std::initializer_list<const char*> columns, std::vector<InsertValue> values,
                    int argCount);

    int ArgCount() const { return argCount_; }
    const std::vector<InsertValue>& Values() const { return values_; }
    // "insert into <table> (<columns>) values (?, ...)"
    const QString& Sql() const { return sql_; }

private:
    std::vector<InsertValue> values_;
    int argCount_ = 0;
    QString sql_;
};

}  // namespace db::embedded
