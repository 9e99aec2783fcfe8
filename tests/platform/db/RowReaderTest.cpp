#include "DbTestSupport.h"

#include "platform/db/Connection.h"
#include "platform/db/RowReader.h"

#include <gtest/gtest.h>

#include <malloc.h>
#include <sqlite3.h>

#include <algorithm>

// Under AddressSanitizer the allocator is the sanitizer's, and only it can tell what is
// allocated. The sanitized test build says so (DROVANEL_SANITIZER_RUNTIME: the tests' own code
// is compiled without the instrumentation); GCC also says so with __SANITIZE_ADDRESS__, clang
// through __has_feature.
#if defined(DROVANEL_SANITIZER_RUNTIME) || defined(__SANITIZE_ADDRESS__)
#define DROVANEL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DROVANEL_ASAN 1
#endif
#endif
#if defined(DROVANEL_ASAN)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

using dbtest::TestFolder;

// Bytes the process has allocated and not freed.
std::size_t AllocatedBytes() {
#if defined(DROVANEL_ASAN)
    return __sanitizer_get_current_allocated_bytes();
#else
    // The C library's allocator keeps a large block in a mapping of its own, outside its heap.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

// What the program holds besides the engine's own memory (its page cache grows as a statement
// reads, up to its bound, whoever holds the rows).
std::size_t HeldBytes() {
    const std::size_t all = AllocatedBytes();
    const auto engine = static_cast<std::size_t>(sqlite3_memory_used());
    return all > engine ? all - engine : 0;
}

constexpr int kRows = 100000;

void FillRows(const TestFolder& folder) {
    folder.RawExec(QStringLiteral(
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
        "insert into tbTestRows (Writer, Seq, Note, Amount, Posted) "
        "select 'report', i, printf('%0200d', i), i * 0.25, datetime('2026-12-01', '+' || (i % 30) || ' days') from n;")
                       .arg(kRows));
}

TEST(RowReaderTest, AHundredThousandRowsStreamWithoutBeingHeld) {
    TestFolder folder;
    FillRows(folder);
    db::Connection conn = folder.Open();
    const QString text = QStringLiteral("select Seq, Note, Amount, Posted from billing..tbTestRows order by Seq");

    const std::size_t before = HeldBytes();
    std::size_t peak = 0;
    db::RowReader reader;
    reader.Open(conn, text);
    ASSERT_EQ(reader.Columns(), (std::vector<QString>{QStringLiteral("Seq"), QStringLiteral("Note"),
                                                      QStringLiteral("Amount"), QStringLiteral("Posted")}));
    std::vector<db::Variant> row;
    qint64 count = 0, seqSum = 0;
    double amountSum = 0;
    while (reader.Next(row)) {
        ++count;
        seqSum += row[0].toInteger();
        amountSum += row[2].toNumber();
        if (count == 1) {
            EXPECT_EQ(row[1].toText().size(), 200);
            EXPECT_EQ(row[3].type(), db::Variant::Type::DateTime);
            EXPECT_EQ(row[3].toDateTime(), QDateTime(QDate(2026, 12, 2), QTime(0, 0)));
            // The connection runs other statements while the reader is open.
            EXPECT_EQ(conn.Execute(QStringLiteral("select count(*) as N from billing..tbTestCounter")).Integer(QStringLiteral("N")), 1);
        }
        if (count % 1000 == 0) peak = std::max(peak, HeldBytes() > before ? HeldBytes() - before : 0);
    }
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_EQ(count, kRows);
    EXPECT_EQ(seqSum, qint64(kRows) * (kRows + 1) / 2);
    EXPECT_DOUBLE_EQ(amountSum, 0.25 * double(kRows) * (kRows + 1) / 2);
    EXPECT_LT(peak, std::size_t(4) << 20) << "bytes held while streaming: " << peak;

    // The same rows read into a recordset are held whole: the bound above tells them apart.
    const std::size_t start = HeldBytes();
    db::Recordset all = conn.Execute(text);
    EXPECT_GT(HeldBytes() - start, std::size_t(20) << 20);
}

TEST(RowReaderTest, FailuresAndTextsThatCannotStream) {
    TestFolder folder;
    db::Connection conn = folder.Open();
    db::RowReader reader;
    EXPECT_THROW(reader.Open(conn, QStringLiteral("select NoSuchColumn from billing..tbTestRows")), db::DbError);
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_EQ(conn.Errors().size(), 1u);

    // Several statements in one text: read whole, handed out row by row.
    reader.Open(conn, QStringLiteral("insert into billing..tbTestRows (Writer, Seq) values ('a', 1); "
                                     "select Writer, Seq from billing..tbTestRows"));
    std::vector<db::Variant> row;
    ASSERT_TRUE(reader.Next(row));
    EXPECT_EQ(row[0].toText(), QStringLiteral("a"));
    EXPECT_FALSE(reader.Next(row));

    db::Connection closed;
    EXPECT_THROW(reader.Open(closed, QStringLiteral("select 1")), db::DbError);
}

}  // namespace
