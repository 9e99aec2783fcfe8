/*
 * Runs SQL through a connection on a throwaway data folder and checks what the recordsets give
 * back: values by name and by position, edits, refusals and errors. Most tests work on three rows
 * put in by a raw statement that bypasses the connection under test, and where it matters that
 * something was really stored they count it again the same raw way, so a mistake in the recordset
 * cannot hide itself. Reads are often checked against a second path to the same value, such as a
 * field object or a plain search of the column names. The last tests turn to the connection
 * itself: bad connection strings, opening twice, and statement texts that must fail and leave
 * nothing behind.
 */
#include "DbTestSupport.h"

#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"

#include <QDir>

#include <cstring>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

namespace {

using dbtest::TestFolder;

// GoogleTest builds a new fixture for each test, so edits and deletions in one test never reach
// the next. The three rows are chosen for their differences: row 1 has every column filled, row 2
// has nulls in Note, Amount and Posted, and row 3 has an apostrophe in the name and a time of
// midnight. Tests count on these IDs and on there being three, so a fourth row here would break
// their totals.
class RecordsetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The rows go in before conn_ is opened. The raw statement names the table plainly, while
        // statements sent through conn_ write billing.. in front of it.
        folder_.RawExec(QStringLiteral(
            "insert into tbTestRows (ID, Writer, Seq, Note, Amount, Posted) values "
            "(1, 'alice', 1, 'first', 100.5, '2026-12-12 08:30:00'),"
            "(2, 'bob', 2, null, null, null),"
            "(3, 'O''Brien', 3, 'third', 7, '2026-12-13 00:00:00');"));
        conn_ = folder_.Open();
    }
    // Members are destroyed in reverse order, so the connection goes before the folder it was
    // opened on. Keep this order.
    TestFolder folder_;
    db::Connection conn_;
};

TEST_F(RecordsetTest, FieldsByNameIgnoreCaseAndNullsReadEmpty) {
    db::Recordset rs = conn_.Execute(QStringLiteral("select * from billing..tbTestRows order by ID"));
    ASSERT_TRUE(rs.IsOpen());
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_FALSE(rs.Eof());
    // The columns were created as Writer and Amount; asking for WRITER and amount shows that case
    // plays no part in the lookup.
    EXPECT_EQ(rs.Text(QStringLiteral("WRITER")), QStringLiteral("alice"));
    EXPECT_DOUBLE_EQ(rs.Number(QStringLiteral("amount")), 100.5);
    EXPECT_EQ(rs.Date(QStringLiteral("Posted")), QDateTime(QDate(2026, 12, 12), QTime(8, 30)));
    EXPECT_EQ(rs.Fields(QStringLiteral("Posted")).Value().type(), db::Variant::Type::DateTime);
    rs.MoveNext();
    EXPECT_TRUE(rs.IsNull(QStringLiteral("Note")));
    EXPECT_EQ(rs.Text(QStringLiteral("Note")), QString());
    // A null amount reads as 0, just as a stored 0 would, so IsNull is the way to tell them apart.
    // Null text likewise compares equal to an empty string, and a null date is an invalid
    // QDateTime.
    EXPECT_EQ(rs.Number(QStringLiteral("Amount")), 0);
    EXPECT_FALSE(rs.Date(QStringLiteral("Posted")).isValid());
    rs.MoveNext();
    EXPECT_EQ(rs.Text(QStringLiteral("Writer")), QStringLiteral("O'Brien"));
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    // Stepping past the end is an error, but it must not spoil the recordset: MoveFirst afterwards
    // still returns to row 1.
    EXPECT_THROW(rs.MoveNext(), db::DbError);
    rs.MoveFirst();
    EXPECT_EQ(rs.Integer(QStringLiteral("ID")), 1);
}

// Text, Number and Date read a value where the row keeps it: each must read what
// Fields(name).Text(), .Number() and .Date() read, for every kind of value and for the date
// texts of a date column in every form (the forms the engine stores are read straight from
// their bytes), and the value being edited in an updatable recordset.
TEST_F(RecordsetTest, TheShorthandsReadWhatTheFieldsRead) {
    // Fifteen texts, stored under IDs 10 to 24. Beside well-formed dates there are an impossible
    // day, hour 24, month 13, missing zero padding, a leading space, a trailing Z and a letter
    // among the digits. No expected date is written down here; what matters is that all ways of
    // reading agree.
    const char* posted[] = {"2026-01-15",          "2026-01-15 08:30:00",     "2026-01-15 08:30:00.250",
                            "2026-01-15T08:30:00", "2026-02-30 00:00:00",     "2026-01-15 24:00:00",
                            "2026-1-5 8:30:00",    "2026-01-15 08:30:00.25",  "01/15/2026",
                            "soon",                "2026-01-15 08:30:0a",     "0000-01-15 08:30:00",
                            "2026-13-15 08:30:00", " 2026-01-15 08:30:00",    "2026-01-15 08:30:00Z"};
    QString insert = QStringLiteral("insert into tbTestRows (ID, Writer, Seq, Note, Amount, Posted) values ");
    int id = 10;
    for (const char* text : posted) {
        // Each arg call fills the lowest place number left, so the comma, the ID and the date go
        // in that order. For ID 11 this gives ,(11, 'w11', 11, '11.5x', '12abc', '2026-01-15
        // 08:30:00'). Note and Amount thus hold text that only begins like a number.
        insert += QStringLiteral("%1(%2, 'w%2', %2, '%2.5x', '12abc', '%3')")
                      .arg(id == 10 ? QString() : QStringLiteral(","))
                      .arg(id)
                      .arg(QString::fromLatin1(text));
        ++id;
    }
    // Row 99 holds the kinds of value the others lack: a null name, a fraction in Seq, an empty
    // but not null note, a negative amount and a bare number in the date column.
    folder_.RawExec(insert + QStringLiteral(", (99, null, 7.25, '', -3, 12.5)"));
    const QString names[] = {QStringLiteral("ID"),   QStringLiteral("Writer"), QStringLiteral("Seq"),
                             QStringLiteral("note"), QStringLiteral("Amount"), QStringLiteral("Posted")};
    // Two invalid dates count as the same. Valid ones must also agree in time specification,
    // because QDateTime's == compares only the moment and would accept a local time and a UTC time
    // that coincide.
    auto same = [](const QDateTime& a, const QDateTime& b) {
        return a.isValid() == b.isValid() && (!a.isValid() || (a == b && a.timeSpec() == b.timeSpec()));
    };
    int rows = 0;
    for (db::Recordset rs = conn_.Execute(QStringLiteral("select * from billing..tbTestRows order by ID")); !rs.Eof();
         rs.MoveNext()) {
        ++rows;
        for (const QString& name : names) {
            SCOPED_TRACE(QStringLiteral("%1 of row %2").arg(name, rs.Text(QStringLiteral("ID"))).toStdString());
            const db::Field field = rs.Fields(name);
            EXPECT_EQ(rs.Text(name), field.Text());
            // QString's == treats a null string and an empty one as equal, so the null state needs
            // its own check.
            EXPECT_EQ(rs.Text(name).isNull(), field.Text().isNull());
            const double number = rs.Number(name);
            const double expected = field.Number();
            // Comparing the bytes is stricter than ==, which calls 0.0 and -0.0 equal and would
            // reject two identical NaNs.
            EXPECT_EQ(std::memcmp(&number, &expected, sizeof number), 0) << number << " vs " << expected;
            EXPECT_TRUE(same(rs.Date(name), field.Date()));
        }
        // A date text of the table reads as the one reader of such texts reads it.
        const qint64 row = rs.Integer(QStringLiteral("ID"));
        // Turns the ID back into an index, so ID 12 is checked against posted[2]. The fixture's
        // rows 1 to 3 and row 99 fall outside the range, having no entry in the list.
        if (row >= 10 && row < 10 + qint64(std::size(posted))) {
            const QString text = QString::fromLatin1(posted[row - 10]);
            EXPECT_TRUE(same(rs.Date(QStringLiteral("Posted")), db::Variant::ParseDateTime(text))) << posted[row - 10];
        }
    }
    // 3 rows of the fixture, 15 dates and row 99 make 19. Without this count the loop would pass
    // on an empty result.
    EXPECT_EQ(rows, 3 + int(std::size(posted)) + 1);

    // The value being edited.
    db::Recordset rs;
    rs.Open(QStringLiteral("select * from billing..tbTestRows where ID = 1"), conn_, db::CursorType::Keyset,
            db::LockType::Optimistic);
    ASSERT_TRUE(rs.IsUpdatable());
    // No Update follows, so the reads below can only come from the pending edit. Number takes the
    // leading 7.5 of the text, and Writer, which was not edited, still reads from the row.
    rs.SetField(QStringLiteral("Note"), QStringLiteral("7.5 edited"));
    rs.SetField(QStringLiteral("Posted"), QStringLiteral("2026-03-04 05:06:07"));
    EXPECT_EQ(rs.Text(QStringLiteral("note")), QStringLiteral("7.5 edited"));
    EXPECT_EQ(rs.Number(QStringLiteral("Note")), 7.5);
    EXPECT_EQ(rs.Date(QStringLiteral("Posted")), QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
    EXPECT_EQ(rs.Text(QStringLiteral("Writer")), QStringLiteral("alice"));
    // Drops the pending values; Note reads as stored again, although the recordset was not
    // reopened.
    rs.CancelUpdate();
    EXPECT_EQ(rs.Text(QStringLiteral("Note")), QStringLiteral("first"));
}

// A name is found by the position it had before in results of the same statement (and row
// after row): statements with the same names in other places, names made afresh each time
// (a text freed and another made, maybe at the same address) and names in another case must
// each still read their own column, as a search of the names finds it.
TEST_F(RecordsetTest, NamesReadTheirOwnColumnInEveryResult) {
    // ID stands first, then second, then names the Writer column, so a position remembered from
    // another statement would read the wrong data. Seq is absent from the first two and Note from
    // the third, which gives the names that must not be found.
    const QString statements[] = {
        QStringLiteral("select ID, Writer, Note from billing..tbTestRows order by ID"),
        QStringLiteral("select Note, ID, Writer from billing..tbTestRows order by ID"),
        QStringLiteral("select Writer as ID, ID as Writer, Note as Seq from billing..tbTestRows order by ID"),
        QStringLiteral("select * from billing..tbTestRows order by ID"),
    };
    const QString literals[] = {QStringLiteral("ID"), QStringLiteral("Writer"), QStringLiteral("Note"),
                                QStringLiteral("Seq")};
    // The four statements take turns, ten times each, so every result follows one with a different
    // layout.
    for (int round = 0; round < 40; ++round) {
        const QString& text = statements[round % std::size(statements)];
        db::Recordset rs = conn_.Execute(text);
        for (; !rs.Eof(); rs.MoveNext()) {
            for (const QString& literal : literals) {
                // The column a search of the names finds.
                int expected = -1;
                // The plain search the lookup is judged by: the first column whose name matches in
                // any case, or -1 if there is none.
                for (int c = 0; c < rs.FieldCount() && expected < 0; ++c)
                    if (rs.FieldName(c).compare(literal, Qt::CaseInsensitive) == 0) expected = c;
                const QString made = QString(literal.left(1)) + literal.mid(1);  // a fresh text each time
                const QString lower = literal.toLower();
                for (const QString* name : {&literal, &made, &lower}) {
                    SCOPED_TRACE((text + QStringLiteral(": ") + *name).toStdString());
                    ASSERT_EQ(rs.HasField(*name), expected >= 0);
                    if (expected < 0) {
                        // A missing name must raise even when an earlier statement had a column of
                        // that name.
                        EXPECT_THROW(rs.Text(*name), db::DbError);
                        continue;
                    }
                    EXPECT_EQ(rs.Text(*name), rs.Fields(expected).Text());
                    EXPECT_EQ(rs.Fields(*name).Name(), rs.FieldName(expected));
                }
            }
        }
    }
}

// Texts read back as they were written, through the shorthand and through the field: plain
// ASCII (read unit by unit) and texts with characters beyond it, at either end or inside, and
// texts of every length (copied into the result by whole words).
TEST_F(RecordsetTest, TextsReadBackAsWritten) {
    // The last entry sits on the border: U+007F is the highest character that takes one byte in
    // UTF-8, and U+0080 the lowest that takes two. The text with the emoji needs a surrogate pair
    // in a QString and four bytes in UTF-8.
    const QString texts[] = {
        QStringLiteral("a"),
        QStringLiteral("plain text of some length, 1234567890 ~!#$%^&*()_+{}|:<>?"),
        QStringLiteral("Pe\u00f1a"),
        QStringLiteral("\u00e9 first"),
        QStringLiteral("last \u00e9"),
        QStringLiteral("\u65e5\u672c\u8a9e"),
        QString::fromUtf8("\xF0\x9F\x98\x80 and more"),
        QStringLiteral("tab\tand newline\n"),
        QStringLiteral("\u007f\u0080"),
    };
    // Every length up to beyond the longest copied word by word (each byte telling where it came from).
    std::vector<QString> all(std::begin(texts), std::end(texts));
    // The characters run from '!' to 'z' in steps of 7, wrapping at 90. For length 3 the offsets
    // are 3, 10 and 17, giving "$+2". As 7 and 90 share no factor, no character repeats within 80
    // places, so a piece copied to the wrong spot shows up. The range includes the apostrophe,
    // which puts Quote to work too.
    for (int length = 0; length <= 80; ++length) {
        QString text;
        for (int i = 0; i < length; ++i) text += QChar(u'!' + (i * 7 + length) % 90);
        all.push_back(text);
    }
    int id = 100;
    for (const QString& text : all) {
        // The text is filled in last, so a percent sign inside it is not taken for a place to
        // fill.
        conn_.Execute(QStringLiteral("insert into billing..tbTestRows (ID, Writer, Seq, Note) values (%1, 'w', %1, %2)")
                          .arg(id++)
                          .arg(db::Quote(text)));
    }
    id = 100;
    for (const QString& text : all) {
        db::Recordset rs = conn_.Execute(QStringLiteral("select * from billing..tbTestRows where ID = %1").arg(id++));
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(rs.Text(QStringLiteral("Note")), text);
        EXPECT_EQ(rs.Fields(QStringLiteral("Note")).Text(), text);
        EXPECT_EQ(rs.Fields(QStringLiteral("Note")).Value(), db::Variant(text));
    }
    // All in one result, several times over: the texts' buffer grows in the middle of rows.
    db::Recordset rs = conn_.Execute(
        QStringLiteral("select a.Note, b.Note as Again, a.ID from billing..tbTestRows a, billing..tbTestRows b "
                       "where a.ID >= 100 and b.ID >= 100 order by a.ID, b.ID"));
    // 9 listed texts and 81 generated ones make 90, so the join gives 8100 rows. They are ordered
    // by a.ID and then b.ID, which makes b's index the row number modulo 90: row 91, counted from
    // 0, pairs ID 101 with ID 101.
    long rows = 0;
    for (; !rs.Eof(); rs.MoveNext(), ++rows) {
        const qint64 a = rs.Integer(QStringLiteral("ID"));
        const qint64 b = 100 + rows % qint64(all.size());
        ASSERT_EQ(rs.Text(QStringLiteral("Note")), all[std::size_t(a - 100)]);
        ASSERT_EQ(rs.Text(QStringLiteral("Again")), all[std::size_t(b - 100)]);
    }
    EXPECT_EQ(rows, long(all.size() * all.size()));
}

// An empty and a null string both become two apostrophes, so a null passed to Quote ends up as
// empty text in the statement, not as SQL null. For ''x' the opening mark and two doubled
// apostrophes give five in a row before the x, and three follow it.
TEST(SqlTextTest, QuoteDoublesEveryApostropheBetweenTwo) {
    const struct {
        QString value;
        QString quoted;
    } cases[] = {
        {QString(), QStringLiteral("''")},
        {QStringLiteral(""), QStringLiteral("''")},
        {QStringLiteral("a"), QStringLiteral("'a'")},
        {QStringLiteral("OR0012345A"), QStringLiteral("'OR0012345A'")},
        {QStringLiteral("O'Brien"), QStringLiteral("'O''Brien'")},
        {QStringLiteral("'"), QStringLiteral("''''")},
        {QStringLiteral("''x'"), QStringLiteral("'''''x'''")},
        {QStringLiteral("日本'x"), QStringLiteral("'日本''x'")},
        {QStringLiteral("a;' drop --"), QStringLiteral("'a;'' drop --'")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(db::Quote(c.value), c.quoted) << c.value.toStdString();
        // A text over characters it does not own reads the same.
        const QString raw = QString::fromRawData(c.value.constData(), c.value.size());
        EXPECT_EQ(db::Quote(raw), c.quoted) << c.value.toStdString();
    }
}

// Two cases easily confused: asking for a column the statement did not select, and asking for an
// existing column when there is no row. Both raise, but HasField can be asked beforehand without
// raising.
TEST_F(RecordsetTest, MissingColumnAndNoCurrentRowAreErrors) {
    db::Recordset rs = conn_.Execute(QStringLiteral("select ID, Writer from billing..tbTestRows where ID = 1"));
    try {
        rs.Text(QStringLiteral("Amount"));
        FAIL() << "a missing column must raise";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.Number(), 3265);
        EXPECT_TRUE(e.Description().contains(QStringLiteral("Amount")));
    }
    EXPECT_FALSE(rs.HasField(QStringLiteral("Amount")));
    EXPECT_TRUE(rs.HasField(QStringLiteral("writer")));

    // A select that finds nothing still gives an open recordset, at its beginning and its end at
    // once.
    db::Recordset none = conn_.Execute(QStringLiteral("select * from billing..tbTestRows where ID = 99"));
    EXPECT_TRUE(none.Eof());
    EXPECT_TRUE(none.Bof());
    EXPECT_EQ(none.RecordCount(), 0);
    EXPECT_THROW(none.Text(QStringLiteral("Writer")), db::DbError);
}

// Unlike an empty select, an update gives a closed recordset, on which even Eof raises; a loop
// over it fails at once instead of looking like an empty result. The count comes through the
// second argument: ID < 3 covers rows 1 and 2, hence 2.
TEST_F(RecordsetTest, StatementWithoutRowsGivesClosedRecordsetAndCount) {
    long affected = 0;
    db::Recordset rs = conn_.Execute(
        QStringLiteral("update billing..tbTestRows set Note = 'x' where ID < 3"), &affected);
    EXPECT_EQ(affected, 2);
    EXPECT_FALSE(rs.IsOpen());
    EXPECT_THROW(rs.Eof(), db::DbError);
}

// If the apostrophes were not doubled, the condition would read Writer = 'x' or '1'='1' and match
// all three rows. Quoted, it is one long name that nobody has.
TEST_F(RecordsetTest, QuotedValueCannotAlterTheStatement) {
    const QString hostile = QStringLiteral("x' or '1'='1");
    db::Recordset rs = conn_.Execute(
        QStringLiteral("select * from billing..tbTestRows where Writer = %1").arg(db::Quote(hostile)));
    EXPECT_TRUE(rs.Eof());
    // The semicolon and the word after it must land in the column as plain text, which the raw
    // count confirms.
    conn_.Execute(QStringLiteral("update billing..tbTestRows set Note = %1 where ID = 1")
                      .arg(db::Quote(QStringLiteral("Ma'am's; drop"))));
    EXPECT_EQ(folder_.RawCount(QStringLiteral("select count(*) from tbTestRows where Note = 'Ma''am''s; drop'")), 1);
}

// A copy is a second handle on the same rows, not a snapshot: moving b moves a. This holds even
// for a copy taken before anything was opened, since d sees the rows that c opens later. Code that
// needs its own position must run the statement again.
TEST_F(RecordsetTest, CopiesShareRowsAndPosition) {
    db::Recordset a = conn_.Execute(QStringLiteral("select * from billing..tbTestRows order by ID"));
    db::Recordset b = a;
    b.MoveNext();
    EXPECT_EQ(a.Integer(QStringLiteral("ID")), 2);
    db::Recordset c;
    db::Recordset d = c;
    c.Open(QStringLiteral("select * from billing..tbTestRows where ID = 3"), conn_);
    EXPECT_EQ(d.Text(QStringLiteral("Writer")), QStringLiteral("O'Brien"));
}

// Edits go through SetField and reach the table at Update; AddNew starts a new row in the same
// way. The raw counts prove that the values were stored, not merely kept in the recordset.
TEST_F(RecordsetTest, UpdatableRecordsetAddsAndChangesRows) {
    db::Recordset rs;
    rs.Open(QStringLiteral("select * from billing..tbTestRows where Writer = 'bob'"), conn_,
            db::CursorType::Keyset, db::LockType::Optimistic);
    ASSERT_TRUE(rs.IsUpdatable());
    ASSERT_FALSE(rs.Eof());
    rs.SetField(QStringLiteral("note"), QStringLiteral("changed"));
    rs.SetField(QStringLiteral("Amount"), 12.75);
    rs.Update();
    EXPECT_EQ(folder_.RawCount(QStringLiteral("select count(*) from tbTestRows where ID = 2 and Note = 'changed' and Amount = 12.75")), 1);

    rs.AddNew();
    rs.SetField(QStringLiteral("Writer"), QStringLiteral("carol"));
    rs.SetField(QStringLiteral("Seq"), 4);
    rs.SetField(QStringLiteral("Posted"), QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    rs.Update();
    // The new row joins the recordset and becomes current, although carol does not match the where
    // clause it was opened with.
    EXPECT_EQ(rs.RecordCount(), 2);
    EXPECT_GT(rs.Integer(QStringLiteral("ID")), 3);  // filled in by the table
    EXPECT_EQ(folder_.RawCount(QStringLiteral("select count(*) from tbTestRows where Writer = 'carol' and Posted = '2026-12-14 09:00:00'")), 1);

    // The other rows were not touched.
    EXPECT_EQ(folder_.RawCount(QStringLiteral("select count(*) from tbTestRows where Note = 'changed'")), 1);
}

// The delete goes around the recordset after it has loaded the row, so the row exists in memory
// but no longer in the table. Update must raise, since a silent success would lose the user's
// edit, and it must not insert the row anew.
TEST_F(RecordsetTest, UpdateOfARowDeletedMeanwhileFailsWithoutChanges) {
    db::Recordset rs;
    rs.Open(QStringLiteral("select * from billing..tbTestRows where ID = 1"), conn_,
            db::CursorType::Keyset, db::LockType::Optimistic);
    folder_.RawExec(QStringLiteral("delete from tbTestRows where ID = 1"));
    rs.SetField(QStringLiteral("Note"), QStringLiteral("gone"));
    EXPECT_THROW(rs.Update(), db::DbError);
    ASSERT_FALSE(conn_.Errors().empty());
    EXPECT_EQ(folder_.RawCount(QStringLiteral("select count(*) from tbTestRows where Note = 'gone'")), 0);
}

// Opened without cursor and lock types, a recordset only reads. Asking for Keyset and Optimistic
// is not enough either: a join is refused, as IsUpdatable shows before any edit is tried.
TEST_F(RecordsetTest, ReadOnlyAndJoinedRecordsetsRefuseChanges) {
    db::Recordset readOnly;
    readOnly.Open(QStringLiteral("select * from billing..tbTestRows"), conn_);
    EXPECT_THROW(readOnly.AddNew(), db::DbError);
    EXPECT_THROW(readOnly.SetField(QStringLiteral("Note"), QStringLiteral("x")), db::DbError);

    db::Recordset joined;
    joined.Open(QStringLiteral("select a.ID, b.Total from billing..tbTestRows a "
                               "inner join billing..tbTestCounter b on b.CounterID = a.ID"),
                conn_, db::CursorType::Keyset, db::LockType::Optimistic);
    EXPECT_FALSE(joined.IsUpdatable());
    EXPECT_THROW(joined.AddNew(), db::DbError);
}

// The exception and the connection's error list must tell the same story, as callers may look at
// either. The list belongs to the latest statement: the next one that succeeds empties it.
TEST_F(RecordsetTest, FailedStatementRaisesAndFillsErrors) {
    try {
        conn_.Execute(QStringLiteral("select NoSuchColumn from billing..tbTestRows"));
        FAIL() << "must raise";
    } catch (const db::DbError& e) {
        EXPECT_NE(e.Number(), 0);
        EXPECT_FALSE(e.Source().isEmpty());
        EXPECT_TRUE(e.Description().contains(QStringLiteral("NoSuchColumn"), Qt::CaseInsensitive));
        ASSERT_EQ(conn_.Errors().size(), 1u);
        EXPECT_EQ(conn_.Errors()[0].Number, e.Number());
        EXPECT_EQ(conn_.Errors()[0].Description, e.Description());
    }
    conn_.Execute(QStringLiteral("select * from billing..tbTestRows"));
    EXPECT_TRUE(conn_.Errors().empty());
}

// One connection object goes through all the failures. It stays closed after each failed Open and
// can still be opened properly later.
TEST(ConnectionTest, BadConnectionStringsAndClosedConnections) {
    db::Connection conn;
    EXPECT_EQ(conn.State(), db::Connection::StateClosed);
    EXPECT_THROW(conn.Execute(QStringLiteral("select 1")), db::DbError);
    EXPECT_THROW(conn.Open(QStringLiteral("Driver=embedded;Data Source=/no/such/folder")), db::DbError);
    EXPECT_EQ(conn.State(), db::Connection::StateClosed);
    EXPECT_FALSE(conn.Errors().empty());

    // A folder without databases is not turned into an empty database.
    QTemporaryDir empty;
    EXPECT_THROW(conn.Open(db::EmbeddedConnectionString(empty.path())), db::DbError);
    EXPECT_TRUE(QDir(empty.path()).isEmpty());

    TestFolder folder;
    conn.Open(folder.ConnectionString());
    EXPECT_TRUE(conn.IsEmbedded());
    EXPECT_EQ(conn.ConnectionString(), folder.ConnectionString());
    // Opening an open connection raises instead of quietly switching folders; Close has to come
    // first.
    EXPECT_THROW(conn.Open(folder.ConnectionString()), db::DbError);
    conn.Close();
    EXPECT_EQ(conn.State(), db::Connection::StateClosed);
}

// Blank texts count as errors too. The fifth text matters most: its first insert is valid and its
// second names a table that does not exist, so the zero row count below shows that the first was
// not kept.
TEST(ConnectionTest, BadStatementTextsRaiseAndChangeNothing) {
    TestFolder folder;
    db::Connection conn = folder.Open();
    const char* texts[] = {
        "",
        "   ",
        "select * from",
        "select 'unterminated from billing..tbTestRows",
        "insert into billing..tbTestRows (Writer) values ('a'); insert into billing..tbNoSuchTable values (1)",
        "update billing..tbTestCounter set Total = 'x' + ; ",
        "\x01\x02\x03",
        "billing..",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_THROW(conn.Execute(QString::fromUtf8(text)), db::DbError);
    }
    EXPECT_EQ(folder.RawCount(QStringLiteral("select count(*) from tbTestRows")), 0);
    EXPECT_EQ(folder.RawCount(QStringLiteral("select Total from tbTestCounter")), 0);
    // The connection still works.
    conn.Execute(QStringLiteral("insert into billing..tbTestRows (Writer) values ('ok')"));
    EXPECT_EQ(folder.RawCount(QStringLiteral("select count(*) from tbTestRows")), 1);
}

}  // namespace
