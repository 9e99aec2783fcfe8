// Look-ups that differ only in the value they compare share one prepared statement in the
// embedded engine, the value bound to it: each must still find its own rows, run after run
// (the statement is kept from its second run on), with any value the program writes.

#include "DbTestSupport.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "platform/db/embedded/Translator.h"

#include <gtest/gtest.h>

namespace {

using dbtest::TestFolder;

class BoundLookUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        conn_ = folder_.Open();
        // Written through the engine, so that dates are kept in its own form.
        struct Row {
            int id;
            QString writer, note, amount, posted;
        };
        const Row rows[] = {
            {1, "alice", "first", "100.5", "'12/12/2026 08:30AM'"},
            {2, "bob", "", "null", "null"},
            {3, "O'Brien", "third", "7", "'12/13/2026'"},
            {4, "Ann's", "fourth", "0.1", "'01/05/2026'"},
            {5, "carol", "it's 'here'", "-2.5", "'02/01/2027 10:00AM'"},
            {6, "12/12/2026", "a date as text", "0", "'12/12/2026'"},
        };
        for (const Row& r : rows) {
            conn_.Execute(QStringLiteral("insert into billing..tbTestRows (ID, Writer, Seq, Note, Amount, Posted) "
                                         "values (%1, %2, %1, %3, %4, %5)")
                              .arg(r.id)
                              .arg(db::Quote(r.writer), r.note.isEmpty() ? QStringLiteral("null") : db::Quote(r.note),
                                   r.amount, r.posted));
        }
    }

    // The IDs of the rows the statement gives, in its order, comma-separated.
    QString Ids(const QString& text) {
        QStringList ids;
        for (db::Recordset rs = conn_.Execute(text); rs.IsOpen() && !rs.Eof(); rs.MoveNext())
            ids << QString::number(rs.Integer(QStringLiteral("ID")));
        return ids.join(u',');
    }

    // The text is one statement the engine runs as a shape with bound values (else the test
    // would not reach the shared statement at all).
    static bool Shaped(const QString& text) {
        const auto translations = db::embedded::Translator::TranslateUncached(text);
        return translations.size() == 1 && !translations.front().shape.isEmpty() &&
               !translations.front().literals.empty();
    }

    TestFolder folder_;
    db::Connection conn_;
};

// Several rounds, the look-ups interleaved: a value left bound from the run before, or the
// first value kept in the shared statement, would show as another look-up's rows.
TEST_F(BoundLookUpTest, LookUpsDifferingOnlyInTheValueFindEachTheirOwnRows) {
    struct LookUp {
        QString where;
        QString ids;
        bool shaped = true;
    };
    const LookUp lookUps[] = {
        {"Writer = " + db::Quote("alice"), "1"},
        {"Writer = " + db::Quote("O'Brien"), "3"},
        {"Writer = " + db::Quote("bob"), "2"},
        {"Writer = " + db::Quote("Ann's"), "4"},
        {"Writer = " + db::Quote("ALICE   "), "1"},  // case and blanks at the end do not count
        {"Writer = " + db::Quote("nobody"), ""},
        {"Writer = " + db::Quote("12/12/2026"), "6"},  // a text column: compared as text
        {"Writer = " + db::Quote(""), ""},
        {"Writer = " + db::Quote("O'Brien'"), ""},
        {"Note = " + db::Quote("it's 'here'"), "5"},
        {"Note = " + db::Quote("first"), "1"},
        {"ID = 3", "3"},
        {"ID = 1", "1"},
        {"ID = 99", ""},
        {"Seq = '002'", "2"},  // a text against a number column is read as the number
        {"Seq = '5'", "5"},
        {"Amount = 100.5", "1"},
        {"Amount = 7", "3"},
        {"Amount = -2.5", "5", false},  // a signed number stays written
        {"Amount = 0.1", "4"},
        {"Amount > 1", "1,3"},
        {"Amount > 50", "1"},
    };
    for (int round = 0; round < 4; ++round) {
        for (const LookUp& l : lookUps) {
            const QString text = "select ID from billing..tbTestRows where " + l.where + " order by ID";
            SCOPED_TRACE(text.toStdString() + " (round " + std::to_string(round + 1) + ")");
            if (round == 0) {
                EXPECT_EQ(Shaped(text), l.shaped);
            }
            EXPECT_EQ(Ids(text), l.ids);
        }
    }
}

// A value in the program's date form compared with a date column compares in time order, also
// when it is bound to a shared statement: as text, "12/12/2026" would sort before every
// "2026-..." date.
TEST_F(BoundLookUpTest, DatesInTheProgramsFormCompareInTimeOrder) {
    struct LookUp {
        QString comparison;
        QString ids;
    };
    const LookUp lookUps[] = {
        {">= '12/12/2026'", "1,3,5,6"},
        {"< '12/12/2026'", "4"},
        {"> '12/12/2026'", "1,3,5"},
        {"= '12/12/2026'", "6"},
        {"= '12/13/2026'", "3"},
        {"> '12/12/2026 08:30AM'", "3,5"},
        {"<= '12/12/2026 08:30AM'", "1,4,6"},
        {"< '01/06/2026'", "4"},
        {">= '1/1/2027'", "5"},
        {"< '1/1/2026'", ""},
        {"<> '12/13/2026'", "1,4,5,6"},
    };
    for (int round = 0; round < 4; ++round) {
        for (const LookUp& l : lookUps) {
            const QString text = "select ID from billing..tbTestRows where Posted " + l.comparison + " order by ID";
            SCOPED_TRACE(text.toStdString() + " (round " + std::to_string(round + 1) + ")");
            if (round == 0) {
                EXPECT_TRUE(Shaped(text));
            }
            EXPECT_EQ(Ids(text), l.ids);
        }
    }
    // The same comparisons in one statement, the dates bound side by side.
    EXPECT_TRUE(Shaped("select ID from billing..tbTestRows where Posted > '01/05/2026' and Posted < '12/13/2026'"));
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(Ids("select ID from billing..tbTestRows where Posted > '01/05/2026' and Posted < '12/13/2026' "
                      "order by ID"),
                  "1,6");
        EXPECT_EQ(Ids("select ID from billing..tbTestRows where Posted > '12/12/2026' and Posted < '02/01/2027' "
                      "order by ID"),
                  "1,3");
    }
}

// Writes of one shape, each with its own value, change each its own row.
TEST_F(BoundLookUpTest, WritesDifferingOnlyInTheValueChangeEachTheirOwnRow) {
    const QString writers[] = {"alice", "O'Brien", "bob", "Ann's", "carol"};
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 5; ++i) {
            long affected = -1;
            conn_.Execute(QStringLiteral("update billing..tbTestRows set Seq = %1 where Writer = %2")
                              .arg((round + 1) * 100 + i)
                              .arg(db::Quote(writers[i])),
                          &affected);
            EXPECT_EQ(affected, 1) << writers[i].toStdString();
        }
    }
    QStringList seqs;
    for (db::Recordset rs = conn_.Execute(QStringLiteral("select Seq from billing..tbTestRows order by ID")); !rs.Eof();
         rs.MoveNext())
        seqs << rs.Text(QStringLiteral("Seq"));
    EXPECT_EQ(seqs, QStringList({"300", "302", "301", "303", "304", "6"}));

    long affected = -1;
    for (const char* date : {"12/13/2026", "01/05/2026"}) {
        conn_.Execute(QStringLiteral("delete from billing..tbTestRows where Posted = '%1'").arg(QLatin1String(date)),
                      &affected);
        EXPECT_EQ(affected, 1) << date;
    }
    EXPECT_EQ(Ids(QStringLiteral("select ID from billing..tbTestRows order by ID")), "1,2,5,6");
}

}  // namespace
