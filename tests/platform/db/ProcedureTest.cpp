/*
 * Registers small C++ functions as stored procedures in the embedded catalog and calls them as SQL
 * text or through a Command. A call reaches its function with a ProcedureContext, through which
 * the function reads arguments, runs statements, and hands back outputs, a result or a failure.
 * The tests then compare what the caller received with the rows left in the tables. Much of the
 * weight is on failure: a call that fails at any of several points must leave none of its writes,
 * while a transaction the caller opened goes on. The functions must be in the catalog before the
 * first call, which the fixture sees to once for the whole suite.
 */
#include "DbTestSupport.h"

#include "platform/db/Command.h"
#include "platform/db/Connection.h"
#include "platform/db/embedded/ProcedureCatalog.h"

#include <QThread>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using dbtest::TestFolder;
using db::embedded::ProcedureContext;

// Takes its arguments by position: writer, sequence, amount. The new ID goes back twice, as the
// @NewID output for a Command and as a one-row result for a caller that reads a recordset.
void AddRow(ProcedureContext& ctx) {
    ctx.Exec(QStringLiteral("insert into billing.tbTestRows (Writer, Seq, Amount) values (?, ?, ?)"),
             {ctx.Arg(0), ctx.Arg(1), ctx.Arg(2)});
    // Read straight after the insert, because a later insert on the connection would change it.
    const qint64 id = ctx.LastInsertRowId();
    ctx.SetOutput(QStringLiteral("@NewID"), id);
    db::embedded::Rows rows;
    rows.columns = QStringList{QStringLiteral("NewID"), QStringLiteral("Writer")};
    // The values stand in the order of the column names above: NewID, then Writer.
    rows.rows.push_back({db::Variant(id), ctx.Arg(0)});
    ctx.SetResult(std::move(rows));
}

// Uses the names loosely on purpose: "writer" for @Writer, "Total" without its sign, "n" and
// "TOTAL" for the columns N and Total. SQLite's total() gives 0 where no row matches, while sum()
// would give null.
void Totals(ProcedureContext& ctx) {
    db::embedded::Rows rows = ctx.Query(
        QStringLiteral("select count(*) as N, total(Amount) as Total from billing.tbTestRows where Writer = ?"),
        {ctx.Input(QStringLiteral("writer"))});
    ctx.SetOutput(QStringLiteral("@Count"), rows.at(0, QStringLiteral("n")));
    ctx.SetOutput(QStringLiteral("Total"), rows.at(0, QStringLiteral("TOTAL")));
    ctx.SetOutput(QStringLiteral("@Label"), QStringLiteral("for ") + ctx.Input(QStringLiteral("@Writer")).toText());
}

// Writes to two tables before failing, so that undoing the insert alone or the update alone would
// show in the tests.
void FailPartWay(ProcedureContext& ctx) {
    ctx.Exec(QStringLiteral("insert into billing.tbTestRows (Writer, Seq) values ('half', 1)"));
    ctx.Exec(QStringLiteral("update billing.tbTestCounter set Total = 99"));
    ctx.Fail(50001, QStringLiteral("The receipt is already posted."));
}

// Leaves by an ordinary C++ exception and not through Fail; the caller must still get a DbError,
// and the insert must be undone.
void ThrowPartWay(ProcedureContext& ctx) {
    ctx.Exec(QStringLiteral("insert into billing.tbTestRows (Writer, Seq) values ('half', 1)"));
    throw std::runtime_error("out of range");
}

// Reads first (no savepoint yet), then writes twice and fails.
void ReadsThenFailsPartWay(ProcedureContext& ctx) {
    const db::embedded::Rows before = ctx.Query(QStringLiteral("select count(*) as N from billing.tbTestRows"));
    // The count read above becomes the row's Seq, so the write depends on the read.
    ctx.Exec(QStringLiteral("insert into billing.tbTestRows (Writer, Seq) values ('half', ?)"), {before.at(0, QStringLiteral("N"))});
    ctx.Exec(QStringLiteral("update billing.tbTestCounter set Total = 7"));
    ctx.Fail(50002, QStringLiteral("Refused after reading."));
}

// Stamps two rows a moment apart: both carry the call's one time.
void StampsTwice(ProcedureContext& ctx) {
    ctx.Exec(QStringLiteral("insert into billing.tbTestRows (Writer, Seq, Posted) values ('stamp', 1, ?)"),
             {db::Variant(ctx.Now())});
    // The pause makes two readings of the clock differ. Equal stamps in both rows then show that
    // Now() is held for the length of the call.
    QThread::msleep(20);
    ctx.Exec(QStringLiteral("insert into billing.tbTestRows (Writer, Seq, Posted) values ('stamp', 2, ?)"),
             {db::Variant(ctx.Now())});
}

// The call's last statement (run after the procedure returns): two rows, the second taking
// the first one's ID, so the statement fails after writing one row.
const QString kLastFailsPartWay =
    QStringLiteral("insert into billing.tbTestRows (ID, Writer, Seq) values (100, 'last', 1), (100, 'last', 2)");

// Writes nothing itself: the failure comes when the function has already returned normally.
void LastFailsPartWay(ProcedureContext& ctx) { ctx.ExecLast(kLastFailsPartWay, {}); }

// Has a write of its own before the last statement, so there are two things to take back: the
// 'half' row and whatever the failing statement had written.
void WritesThenLastFails(ProcedureContext& ctx) {
    ctx.Exec(QStringLiteral("insert into billing.tbTestRows (Writer, Seq) values ('half', 1)"));
    ctx.ExecLast(kLastFailsPartWay, {});
}

// ExecLast only hands the statement over. As the procedure fails before it returns, the statement
// must not run and no 'last' row may appear.
void LastThenFails(ProcedureContext& ctx) {
    ctx.ExecLast(QStringLiteral("insert into billing.tbTestRows (Writer, Seq) values ('last', 1)"), {});
    ctx.Fail(50003, QStringLiteral("Refused after the last statement was given."));
}

// Once the last statement is given, a further Exec makes the call fail; neither the insert nor the
// update to 5 may remain.
void RunsAfterLast(ProcedureContext& ctx) {
    ctx.ExecLast(QStringLiteral("insert into billing.tbTestRows (Writer, Seq) values ('last', 1)"), {});
    ctx.Exec(QStringLiteral("update billing.tbTestCounter set Total = 5"));
}

// Reads, then writes its one row as its last statement.
void ReadsThenLast(ProcedureContext& ctx) {
    const db::embedded::Rows before = ctx.Query(QStringLiteral("select count(*) as N from billing.tbTestRows"));
    // Seq is the number of rows before this insert, so two calls in a row store values one apart.
    ctx.ExecLast(QStringLiteral("insert into billing.tbTestRows (Writer, Seq) values (?, ?)"),
                 {ctx.Arg(0), before.at(0, QStringLiteral("N"))});
}

// A commit that went through here would end the caller's transaction and make the 'half' row
// permanent. The spaces before the word check that it is caught when it is not at the very start
// of the text.
void EndsTheTransaction(ProcedureContext& ctx) {
    ctx.Exec(QStringLiteral("insert into billing.tbTestRows (Writer, Seq) values ('half', 1)"));
    ctx.Exec(QStringLiteral("  commit"));
}

class ProcedureTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The procedures go into the shared catalog
    // instance and not into a connection, so each test's own connection finds them there.
    static void SetUpTestSuite() {
        auto& catalog = db::embedded::ProcedureCatalog::Instance();
        catalog.Add(QStringLiteral("billing..spTest_AddRow"), &AddRow);
        catalog.Add(QStringLiteral("billing..spTest_Totals"), &Totals);
        catalog.Add(QStringLiteral("billing..spTest_FailPartWay"), &FailPartWay);
        catalog.Add(QStringLiteral("billing..spTest_ThrowPartWay"), &ThrowPartWay);
        catalog.Add(QStringLiteral("billing..spTest_EndsTheTransaction"), &EndsTheTransaction);
        catalog.Add(QStringLiteral("billing..spTest_ReadsThenFailsPartWay"), &ReadsThenFailsPartWay);
        catalog.Add(QStringLiteral("billing..spTest_StampsTwice"), &StampsTwice);
        catalog.Add(QStringLiteral("billing..spTest_LastFailsPartWay"), &LastFailsPartWay);
        catalog.Add(QStringLiteral("billing..spTest_WritesThenLastFails"), &WritesThenLastFails);
        catalog.Add(QStringLiteral("billing..spTest_LastThenFails"), &LastThenFails);
        catalog.Add(QStringLiteral("billing..spTest_RunsAfterLast"), &RunsAfterLast);
        catalog.Add(QStringLiteral("billing..spTest_ReadsThenLast"), &ReadsThenLast);
    }
    qint64 Rows() const { return folder_.RawCount(QStringLiteral("select count(*) from tbTestRows")); }

    // Must stay above conn_, whose initializer calls folder_.Open(). Members are destroyed in
    // reverse order, so the connection also goes before the folder.
    TestFolder folder_;
    db::Connection conn_ = folder_.Open();
};

TEST_F(ProcedureTest, CallTextPassesValuesByPositionAndGivesTheResult) {
    // Three spellings of one call: with two dots, with dbo and other case, and with exec in front.
    // The doubled quote must arrive as the single one in O'Brien.
    const char* calls[] = {
        "billing..spTest_AddRow 'O''Brien', 5, 12.5",
        "BILLING.dbo.SPTEST_ADDROW 'O''Brien', 5, 12.5",
        "exec billing..spTest_AddRow 'O''Brien', 5, 12.5",
    };
    qint64 expected = 0;
    for (const char* call : calls) {
        SCOPED_TRACE(call);
        db::Recordset rs = conn_.Execute(QString::fromUtf8(call));
        // Grows by one for each spelling, so a call that ran its procedure twice, or not at all,
        // would show in the row count.
        ++expected;
        ASSERT_TRUE(rs.IsOpen());
        EXPECT_EQ(rs.Text(QStringLiteral("writer")), QStringLiteral("O'Brien"));
        EXPECT_EQ(Rows(), expected);
        // Looks the row up by the ID the call returned, which ties the result to the stored row
        // and checks that 5 and 12.5 arrived in their places.
        EXPECT_EQ(folder_.RawCount(QStringLiteral("select count(*) from tbTestRows where ID = %1 and Seq = 5 and Amount = 12.5")
                                       .arg(rs.Integer(QStringLiteral("NewID")))),
                  1);
    }
}

TEST_F(ProcedureTest, CommandReadsNamedInputsAndGivesOutputs) {
    // Two rows for ann with 10.25 and 5, so the totals must be 2 and 15.25; the row for ben shows
    // that the filter works.
    conn_.Execute(QStringLiteral("billing..spTest_AddRow 'ann', 1, 10.25"));
    conn_.Execute(QStringLiteral("billing..spTest_AddRow 'ann', 2, 5"));
    conn_.Execute(QStringLiteral("billing..spTest_AddRow 'ben', 3, 1"));

    db::Command cmd(conn_);
    cmd.SetCommandText(QStringLiteral("billing..spTest_Totals"));
    cmd.AddParameter(QStringLiteral("@Writer"), db::ParameterDirection::Input, db::Variant::Type::Text, QStringLiteral("ANN"));
    cmd.AddParameter(QStringLiteral("@Count"), db::ParameterDirection::Output, db::Variant::Type::Integer);
    cmd.AddParameter(QStringLiteral("@Total"), db::ParameterDirection::Output, db::Variant::Type::Double);
    // Goes in as "x" and must come back as the text the procedure set. That text keeps the
    // caller's spelling, ANN, although the rows were stored as ann.
    cmd.AddParameter(QStringLiteral("@Label"), db::ParameterDirection::InputOutput, db::Variant::Type::Text, QStringLiteral("x"));
    // The procedure never sets this one. It must read as null afterwards and not keep the "stale"
    // value it was given.
    cmd.AddParameter(QStringLiteral("@Unset"), db::ParameterDirection::Output, db::Variant::Type::Text, QStringLiteral("stale"));
    cmd.Execute();
    EXPECT_EQ(cmd.Parameter(QStringLiteral("Count")).toInteger(), 2);  // text compared without case
    EXPECT_DOUBLE_EQ(cmd.Parameter(QStringLiteral("@TOTAL")).toNumber(), 15.25);
    EXPECT_EQ(cmd.Parameter(QStringLiteral("@Label")).toText(), QStringLiteral("for ANN"));
    EXPECT_TRUE(cmd.Parameter(QStringLiteral("@Unset")).isNull());
    EXPECT_THROW(cmd.Parameter(QStringLiteral("@Missing")), db::DbError);
    // The same name as @Writer apart from the sign and the case, so it is refused as a duplicate
    // when it is added.
    EXPECT_THROW(cmd.AddParameter(QStringLiteral("writer"), db::ParameterDirection::Input, db::Variant::Type::Text), db::DbError);
}

// Tries a text call and a Command, each with a name that is not in the catalog. Both must give
// number 2812 and name the procedure in the description.
TEST_F(ProcedureTest, UnknownProcedureIsAnErrorNamingIt) {
    try {
        conn_.Execute(QStringLiteral("billing..spCash_NoSuchThing 'a', 1"));
        FAIL() << "must raise";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.Number(), 2812);
        EXPECT_TRUE(e.Description().contains(QStringLiteral("spCash_NoSuchThing")));
    }
    db::Command cmd(conn_);
    cmd.SetCommandText(QStringLiteral("patient_data..spNowhere"));
    try {
        cmd.Execute();
        FAIL() << "must raise";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.Number(), 2812);
        EXPECT_TRUE(e.Description().contains(QStringLiteral("spNowhere")));
        // The text call above failed on this connection too, so a size of 1 shows that a new error
        // replaces the old one and is not added to it.
        EXPECT_EQ(conn_.Errors().size(), 1u);
    }
}

// Runs four failing procedures inside one open transaction, between a row written before them and
// one written after. Both rows must survive the commit, with nothing from the failed calls.
TEST_F(ProcedureTest, AProcedureThatFailsPartWayChangesNothing) {
    conn_.BeginTrans();
    conn_.Execute(QStringLiteral("billing..spTest_AddRow 'before', 1, 1"));
    try {
        conn_.Execute(QStringLiteral("billing..spTest_FailPartWay"));
        FAIL() << "must raise";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.Number(), 50001);
        EXPECT_EQ(e.Description(), QStringLiteral("The receipt is already posted."));
    }
    try {
        conn_.Execute(QStringLiteral("billing..spTest_ThrowPartWay"));
        FAIL() << "must raise";
    } catch (const db::DbError& e) {
        // The description must name the procedure and carry the exception's own text, so that the
        // cause is not lost when it becomes a DbError.
        EXPECT_TRUE(e.Description().contains(QStringLiteral("spTest_ThrowPartWay")));
        EXPECT_TRUE(e.Description().contains(QStringLiteral("out of range")));
    }
    EXPECT_THROW(conn_.Execute(QStringLiteral("billing..spTest_EndsTheTransaction")), db::DbError);
    try {
        conn_.Execute(QStringLiteral("billing..spTest_ReadsThenFailsPartWay"));
        FAIL() << "must raise";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.Number(), 50002);
    }
    // A call that succeeds after them keeps its writes.
    conn_.Execute(QStringLiteral("billing..spTest_AddRow 'after', 2, 1"));
    // Still 1 after four failed calls: none of them ended the caller's transaction or left a level
    // of its own open.
    EXPECT_EQ(conn_.TransactionLevel(), 1);
    // The caller's transaction goes on with its own work intact.
    conn_.CommitTrans();
    // The two rows are 'before' and 'after'. The counter is still 0, so the updates to 99 and 7
    // were undone as well.
    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(folder_.RawCount(QStringLiteral("select count(*) from tbTestRows where Writer = 'half'")), 0);
    EXPECT_EQ(folder_.RawCount(QStringLiteral("select Total from tbTestCounter")), 0);

    // Outside a transaction too.
    EXPECT_THROW(conn_.Execute(QStringLiteral("billing..spTest_FailPartWay")), db::DbError);
    EXPECT_THROW(conn_.Execute(QStringLiteral("billing..spTest_ReadsThenFailsPartWay")), db::DbError);
    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(folder_.RawCount(QStringLiteral("select Total from tbTestCounter")), 0);
}

// A call's last statement runs once the procedure has returned, without a savepoint when it is
// the call's one write: whatever fails, the call leaves none of its writes, inside an open
// transaction (which goes on) and outside one.
TEST_F(ProcedureTest, ACallWhoseLastStatementFailsChangesNothing) {
    const char* calls[] = {
        "billing..spTest_LastFailsPartWay",     // the one statement fails after one of its rows
        "billing..spTest_WritesThenLastFails",  // a write before it is taken back too
        "billing..spTest_LastThenFails",        // the procedure fails after giving it: never run
        "billing..spTest_RunsAfterLast",        // a statement after it fails the call
    };
    // Each call is tried inside a transaction and then alone, because the undo works from a
    // different starting point in the two cases.
    for (const bool inTransaction : {true, false}) {
        for (const char* call : calls) {
            SCOPED_TRACE(std::string(call) + (inTransaction ? " in a transaction" : " alone"));
            // Rows pile up over the loop, so each step is measured from its own start. In a
            // transaction a step adds 'before' and 'after', which makes 8 rows after four calls;
            // alone it adds none.
            const qint64 before = Rows();
            if (inTransaction) {
                conn_.BeginTrans();
                conn_.Execute(QStringLiteral("billing..spTest_AddRow 'before', 1, 1"));
            }
            EXPECT_THROW(conn_.Execute(QString::fromUtf8(call)), db::DbError);
            if (inTransaction) {
                // A write after the failure shows that the transaction can still be used and not
                // merely that its level is unchanged.
                conn_.Execute(QStringLiteral("billing..spTest_AddRow 'after', 2, 1"));
                EXPECT_EQ(conn_.TransactionLevel(), 1);
                conn_.CommitTrans();
            }
            EXPECT_EQ(Rows(), before + (inTransaction ? 2 : 0));
            EXPECT_EQ(folder_.RawCount(QStringLiteral("select count(*) from tbTestRows where Writer in ('half', 'last')")), 0);
            EXPECT_EQ(folder_.RawCount(QStringLiteral("select Total from tbTestCounter")), 0);
        }
    }

    // Its last statement written, with what it read before, in a transaction and alone.
    conn_.BeginTrans();
    // Starts at -1 so that a call which leaves it unset cannot pass. The 1 is the row written by
    // the last statement, after the procedure returned.
    long affected = -1;
    conn_.Execute(QStringLiteral("billing..spTest_ReadsThenLast 'kept'"), &affected);
    EXPECT_EQ(affected, 1);
    conn_.CommitTrans();
    conn_.Execute(QStringLiteral("billing..spTest_ReadsThenLast 'kept'"));
    EXPECT_EQ(folder_.RawCount(QStringLiteral("select count(*) from tbTestRows where Writer = 'kept'")), 2);
    // The loop left 8 rows, so the first call stores Seq 8 and the second, which sees the row of
    // the first, stores 9: a difference of 1.
    EXPECT_EQ(folder_.RawCount(QStringLiteral("select max(Seq) - min(Seq) from tbTestRows where Writer = 'kept'")), 1);
}

TEST_F(ProcedureTest, OneCallStampsEveryRowWithOneTime) {
    for (const bool inTransaction : {false, true}) {
        if (inTransaction) conn_.BeginTrans();
        // Removes the rows of the pass before, so the count of 2 below belongs to this pass alone.
        conn_.Execute(QStringLiteral("delete from billing..tbTestRows where Writer = 'stamp'"));
        conn_.Execute(QStringLiteral("billing..spTest_StampsTwice"));
        if (inTransaction) conn_.CommitTrans();
        EXPECT_EQ(folder_.RawCount(QStringLiteral("select count(distinct Posted) from tbTestRows where Writer = 'stamp'")),
                  1);
        // Needed beside the distinct count, which would also be 1 if a single row had been
        // written.
        EXPECT_EQ(folder_.RawCount(QStringLiteral("select count(*) from tbTestRows where Writer = 'stamp'")), 2);
    }
}

}  // namespace
