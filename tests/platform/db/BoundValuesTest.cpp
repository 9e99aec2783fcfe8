// Values made ready to bind (BoundValues) are bound as BindValues binds the same values given
// as Variants: the engine reads the same kinds, numbers and bytes back.

#include "platform/db/Variant.h"
#include "platform/db/embedded/SqliteValues.h"

#include <sqlite3.h>

#include <QDateTime>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using db::Variant;

// What the engine reads back for each parameter: its type and its value as bytes.
std::vector<std::string> ReadBack(sqlite3_stmt* stmt) {
    std::vector<std::string> out;
    // A select without a table gives exactly one row, so a single step reads everything.
    EXPECT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
        const int type = sqlite3_column_type(stmt, c);
        // The type number goes first, so null ("5:") and an empty text ("3:") stay apart although
        // both have no bytes after it.
        std::string value = std::to_string(type) + ":";
        if (type == SQLITE_INTEGER) value += std::to_string(sqlite3_column_int64(stmt, c));
        if (type == SQLITE_FLOAT) {
            const double d = sqlite3_column_double(stmt, c);
            // The bytes of the double are kept, not its printed number: -0.0 equals 0.0 as a
            // number, but a lost sign changes the bytes.
            value += std::string(reinterpret_cast<const char*>(&d), sizeof d);
        }
        if (type == SQLITE_TEXT) {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
            // The length is the engine's own, so the text with a NUL inside stays whole; read up
            // to the first NUL it would end after "a".
            value += std::string(text, std::size_t(sqlite3_column_bytes(stmt, c)));
        }
        out.push_back(value);
    }
    // SQLite refuses to bind to a statement that has been stepped and not reset. The reset keeps
    // the bound values, so the next round has to bind each parameter again.
    sqlite3_reset(stmt);
    return out;
}

TEST(BoundValuesTest, BindWhatBindValuesBindsForTheSameValues) {
    const std::vector<Variant> values = {
        Variant(),
        Variant(0),
        Variant(qint64(-5)),
        Variant(qint64(1) << 62),
        Variant(1.5),
        Variant(-0.0),
        Variant(QString()),
        Variant(QStringLiteral("")),
        Variant(QStringLiteral("OR0012345A")),
        Variant(QStringLiteral("O'Brien")),
        Variant(QStringLiteral("Pe\u00f1a \u65e5\u672c")),
        Variant(QString(QStringLiteral("a")) + QChar(0) + QStringLiteral("b")),
        Variant(QDateTime(QDate(2026, 12, 12), QTime(8, 30))),
        Variant(QDateTime(QDate(2026, 12, 12), QTime(8, 30, 1, 250))),
        Variant(QDateTime()),
        Variant(QDate(2024, 2, 29)),
    };
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &handle), SQLITE_OK);
    std::string sql = "select ?";
    // One parameter for each value, the first being in the text already: 16 values give 15 more.
    for (std::size_t i = 1; i < values.size(); ++i) sql += ", ?";
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(handle, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK);

    std::string arena;
    db::embedded::BindValues(stmt, values, arena);
    const std::vector<std::string> expected = ReadBack(stmt);

    db::embedded::BoundValues bound = db::embedded::BoundValues::Of(values);
    bound.Bind(stmt);
    EXPECT_EQ(ReadBack(stmt), expected);
    // Added one by one after others were cleared: the same.
    db::embedded::BoundValues again;
    // Bytes or entries left over from this text would break the equality below or shift the later
    // values.
    again.AddText(QStringLiteral("something longer than the rest, to be cleared"));
    again.Clear();
    for (const Variant& v : values) again.AddValue(v);
    EXPECT_TRUE(again == bound);
    again.Bind(stmt);
    EXPECT_EQ(ReadBack(stmt), expected);

    // The statement goes before its connection, as sqlite3_close refuses while one is still open.
    sqlite3_finalize(stmt);
    sqlite3_close(handle);
}

}  // namespace
