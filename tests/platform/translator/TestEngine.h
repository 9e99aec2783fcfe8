#pragma once

// A SQLite engine as the embedded engine sets it up: the seven databases attached under their
// names (in memory here) with the program's schema (db/*/tables.sql), the dialect functions
// registered with a fixed clock and host name, and rows for the statements under test.

#include "platform/db/Variant.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <ostream>
#include <vector>

struct sqlite3;

// Readable failure messages for Qt's texts.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '{';
    for (qsizetype i = 0; i < list.size(); ++i) *os << (i ? ", \"" : "\"") << list[i].toStdString() << '"';
    *os << '}';
}

namespace translator_test {

struct Rows {
    QStringList columns;
    std::vector<QStringList> rows;  // each value as text; a null reads "NULL"

    // The values of the named columns (any case), joined by "|", one entry per row.
    QStringList Pick(const QStringList& names) const;
};

class TestEngine {
public:
    static const QDateTime kNow;       // 2024-03-15 10:30:00, a Friday
    static const QString kHostName;    // "CASHIER-PC-01"

    TestEngine();
    ~TestEngine();
    TestEngine(const TestEngine&) = delete;
    TestEngine& operator=(const TestEngine&) = delete;

    // Translates the text (which must give statements, not a call) and runs each statement;
    // the rows of the last one. A translation or an engine error is raised as DbError.
    Rows Run(const QString& text);
    // The same, each statement run as the embedded engine runs it: its shape with the
    // compared values bound (Translation::shape and ::literals), its SQL when it has no shape.
    // shaped (when given) counts the statements that had a shape.
    Rows RunShaped(const QString& text, int* shaped = nullptr);
    // Runs SQLite's own SQL, without translation, with values bound to its "?" parameters
    // as the embedded engine binds them.
    Rows Raw(const QString& sql, const std::vector<db::Variant>& values = {});
    // Every row of every table of the seven databases, "table|value|value...", in a fixed order.
    QStringList Contents();

    sqlite3* handle() const { return handle_; }

    // The schema (the program's tables.sql) and test rows of one database, without the
    // database's name before the tables.
    static QString SchemaOf(const QString& database);
    // The test rows alone.
    static QString RowsOf(const QString& database);

private:
    sqlite3* handle_ = nullptr;
};

}  // namespace translator_test
