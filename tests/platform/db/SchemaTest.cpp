// The compiled-in schema as a whole: it builds, and every text column compares without
// regard to case, as the server's do.
#include "platform/db/embedded/DataFolder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using namespace db::embedded;

// Builds the databases in a temporary folder, then walks each database's tables and each table's
// columns. Offending columns are gathered instead of failing at the first, so one run names them
// all as database..table.column.
TEST(SchemaTest, EveryTextColumnIsDeclaredCollateNocase) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("schema"));
    ASSERT_NO_THROW(CreateDatabase(folder, true));
    QStringList offenders;
    int textColumns = 0;
    for (const QString& database : DatabaseNames()) {
        sqlite3* handle = nullptr;
        ASSERT_EQ(sqlite3_open_v2(DatabaseFile(folder, database).toUtf8().constData(), &handle,
                                  SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK);
        sqlite3_stmt* tables = nullptr;
        // SQLite keeps its own tables, such as sqlite_sequence, under names starting with sqlite;
        // their columns are not the schema's to declare.
        sqlite3_prepare_v2(handle, "select name from sqlite_master where type = 'table' and name not like 'sqlite%'",
                           -1, &tables, nullptr);
        while (sqlite3_step(tables) == SQLITE_ROW) {
            const QByteArray table(reinterpret_cast<const char*>(sqlite3_column_text(tables, 0)));
            sqlite3_stmt* columns = nullptr;
            sqlite3_prepare_v2(handle, "select name, type from pragma_table_info(?)", -1, &columns, nullptr);
            sqlite3_bind_text(columns, 1, table.constData(), -1, SQLITE_TRANSIENT);
            while (sqlite3_step(columns) == SQLITE_ROW) {
                const QByteArray column(reinterpret_cast<const char*>(sqlite3_column_text(columns, 0)));
                // Declared types come back as written and contains() minds case, so varchar(10)
                // must become VARCHAR(10) to match CHAR.
                const QString type = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(columns, 1))).toUpper();
                // SQLite's rules for text affinity
                if (!(type.contains(u"CHAR") || type.contains(u"CLOB") || type.contains(u"TEXT"))) continue;
                ++textColumns;
                const char* collation = nullptr;
                // table_info does not report collations. A column declared without one gives
                // BINARY here, and a failed look-up leaves the null, so both count as offenders.
                sqlite3_table_column_metadata(handle, "main", table.constData(), column.constData(), nullptr,
                                              &collation, nullptr, nullptr, nullptr);
                if (!collation || qstricmp(collation, "NOCASE") != 0)
                    offenders << QStringLiteral("%1..%2.%3").arg(database, QString::fromUtf8(table), QString::fromUtf8(column));
            }
            sqlite3_finalize(columns);
        }
        // Both statements must be finalized before sqlite3_close, which otherwise returns
        // SQLITE_BUSY and leaves the handle open.
        sqlite3_finalize(tables);
        sqlite3_close(handle);
    }
    // Without this, a walk that found no text column would pass with an empty list.
    EXPECT_GT(textColumns, 0);
    EXPECT_TRUE(offenders.isEmpty()) << "text columns without COLLATE NOCASE: "
                                     << offenders.join(QStringLiteral(", ")).toStdString();
}

}  // namespace
