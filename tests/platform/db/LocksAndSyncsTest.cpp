// What the engine asks of the disk and of the other programs on the folder: a look-up (a
// select, a procedure that only reads, the receipt look-ups of the program) writes and syncs
// nothing and takes no write lock; a transaction syncs what its commit needs, the files it
// wrote and no others; a call that writes after reading is run again under the writers' lock,
// so two programs advancing one counter by calls lose no step; another program's look-up does
// not wait for a transaction open here.
#include "DbTestSupport.h"
#include "support/FaultyDisk.h"

#include "platform/db/Connection.h"
#include "platform/db/embedded/EmbeddedDatabase.h"
#include "platform/db/embedded/ProcedureCatalog.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using dbtest::DiskCounts;
using dbtest::FaultyDisk;
using dbtest::TestFolder;
using db::embedded::EmbeddedDatabase;
using db::embedded::ProcedureCatalog;
using db::embedded::ProcedureContext;

// Each procedure's runs, and whether the writers' lock was held at each.
struct Runs {
    int count = 0;
    int underLock = 0;
};
Runs g_readRuns;
Runs g_writeRuns;
QString g_folder;

void NoteRun(Runs& runs) {
    ++runs.count;
    if (EmbeddedDatabase::Open(g_folder)->HoldsWritersLock()) ++runs.underLock;
}

class LocksAndSyncsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.RawExec(QStringLiteral("insert into tbTestRows (Writer, Seq, Note, Amount) values "
                                       "('a', 1, 'x', 10), ('a', 2, 'y', 20), ('b', 3, 'z', 30)"));
        g_folder = folder_.Path();
        g_readRuns = {};
        g_writeRuns = {};
        ProcedureCatalog::Instance().Add(QStringLiteral("billing..spTest_ReadWriter"), [](ProcedureContext& ctx) {
            NoteRun(g_readRuns);
            db::embedded::Rows rows = ctx.Query(
                QStringLiteral("select Seq, Amount from billing.tbTestRows where Writer = ? order by Seq"), {ctx.Arg(0)});
            ctx.Query(QStringLiteral("select Total from billing.tbTestCounter"));
            ctx.SetOutput(QStringLiteral("@Count"), qint64(rows.size()));
            ctx.SetResult(std::move(rows));
        });
        ProcedureCatalog::Instance().Add(QStringLiteral("billing..spTest_CountAndAdd"), [](ProcedureContext& ctx) {
            NoteRun(g_writeRuns);
            const qint64 total = ctx.Query(QStringLiteral("select Total from billing.tbTestCounter"))
                                     .at(0, QStringLiteral("Total"))
                                     .toInteger();
            ctx.Exec(QStringLiteral("update billing.tbTestCounter set Total = ?"), {total + 1});
            ctx.Exec(QStringLiteral("insert into billing.tbTestRows (Writer, Seq, Note) values (?, ?, 'added')"),
                     {ctx.Arg(0), total + 1});
        });
    }
    void TearDown() override {
        ProcedureCatalog::Instance().Remove(QStringLiteral("billing..spTest_ReadWriter"));
        ProcedureCatalog::Instance().Remove(QStringLiteral("billing..spTest_CountAndAdd"));
    }

    FaultyDisk disk_;  // before the folder's handle is opened: every file of it goes through it
    TestFolder folder_;
};

TEST_F(LocksAndSyncsTest, ALookUpWritesAndSyncsNothingAndTakesNoWriteLock) {
    db::Connection conn = folder_.Open();
    // The receipt look-ups of the program, on a folder with a table of its own in inventory.
    conn.Execute(QStringLiteral("select count(*) from billing..tbCashORMaster"));
    disk_.ResetCounts();
    const char* const lookUps[] = {
        "select Seq, Note from billing..tbTestRows where Seq = 2",
        "select Total from billing..tbTestCounter where CounterID = 1",
        "billing..spTest_ReadWriter 'a'",
        "select count(*) from billing..tbTestRows; select Total from billing..tbTestCounter",
        "billing..sp_Cash_LoadORNumber 'OR000001A'",
        "billing..spCash_ORDetail 'OR000001A', 'O'",
    };
    for (const char* text : lookUps) {
        SCOPED_TRACE(text);
        EXPECT_NO_THROW(conn.Execute(QString::fromLatin1(text)));
        const DiskCounts counts = disk_.Counts();
        EXPECT_EQ(counts.writes, 0);
        EXPECT_EQ(counts.syncs, 0);
    }
    // The procedure's rows as it read them, in one run without the writers' lock.
    db::Recordset rs = conn.Execute(QStringLiteral("billing..spTest_ReadWriter 'a'"));
    EXPECT_EQ(rs.Integer(QStringLiteral("Seq")), 1);
    EXPECT_DOUBLE_EQ(rs.Number(QStringLiteral("Amount")), 10);
    EXPECT_EQ(g_readRuns.count, 2);
    EXPECT_EQ(g_readRuns.underLock, 0);
    EXPECT_EQ(disk_.Counts().writes, 0);
    EXPECT_FALSE(EmbeddedDatabase::Open(folder_.Path())->HoldsWritersLock());

    // Inside a transaction the same look-ups write nothing either, until the transaction does.
    conn.BeginTrans();
    conn.Execute(QStringLiteral("billing..spTest_ReadWriter 'b'"));
    conn.Execute(QStringLiteral("select count(*) from billing..tbTestRows"));
    EXPECT_EQ(disk_.Counts().writes, 0);
    conn.CommitTrans();
    EXPECT_EQ(disk_.Counts().writes, 0);
    EXPECT_EQ(disk_.Counts().syncs, 0);
}

TEST_F(LocksAndSyncsTest, ACommitSyncsOnlyWhatItsFilesNeed) {
    db::Connection conn = folder_.Open();
    folder_.RawExec(QStringLiteral("attach database '") + folder_.Path() +
                    QStringLiteral("/inventory.db' as inventory; create table inventory.tbTestPairs (ID integer primary "
                                   "key, Writer varchar(20), Seq int)"));
    conn.Execute(QStringLiteral("select count(*) from inventory..tbTestPairs"));
    // One file written: its journal synced before and after its header is completed, the file
    // itself, and the journal's emptying (the commit point): 4 syncs, no commit record.
    // Two files: the commit record (1), each file as above without the emptying (3 + 3), the
    // removal of the commit record with its folder (the commit point, 1) and each journal's
    // emptying (2): 10.
    struct Case {
        const char* name;
        bool twoFiles;
        int syncs;
    };
    for (const Case& c : {Case{"one file", false, 4}, Case{"two files", true, 10}}) {
        SCOPED_TRACE(c.name);
        for (int round = 0; round < 2; ++round) {
            disk_.ResetCounts();
            conn.BeginTrans();
            conn.Execute(QStringLiteral("insert into billing..tbTestRows (Writer, Seq, Note) values ('c', %1, 'one')")
                             .arg(round));
            if (c.twoFiles)
                conn.Execute(QStringLiteral("insert into inventory..tbTestPairs (Writer, Seq) values ('c', %1)").arg(round));
            conn.CommitTrans();
            EXPECT_EQ(disk_.Counts().syncs, c.syncs) << "round " << round;
        }
    }
    // A call of its own that writes is one such transaction.
    disk_.ResetCounts();
    conn.Execute(QStringLiteral("billing..spTest_CountAndAdd 'd'"));
    EXPECT_EQ(disk_.Counts().syncs, 4);
}

TEST_F(LocksAndSyncsTest, ACallThatWritesAfterReadingRunsAgainUnderTheWritersLock) {
    db::Connection conn = folder_.Open();
    // Outside a transaction: first run without the lock, read, stopped at the first write
    // before anything is written; run again from its start under the lock.
    conn.Execute(QStringLiteral("billing..spTest_CountAndAdd 'e'"));
    EXPECT_EQ(g_writeRuns.count, 2);
    EXPECT_EQ(g_writeRuns.underLock, 1);
    EXPECT_EQ(folder_.RawCount(QStringLiteral("select Total from tbTestCounter")), 1);
    EXPECT_EQ(folder_.RawCount(QStringLiteral("select count(*) from tbTestRows where Writer = 'e' and Seq = 1")), 1);
    EXPECT_FALSE(EmbeddedDatabase::Open(folder_.Path())->HoldsWritersLock());
    // Inside a transaction, which holds the lock from its start: one run.
    conn.BeginTrans();
    EXPECT_TRUE(EmbeddedDatabase::Open(folder_.Path())->HoldsWritersLock());
    conn.Execute(QStringLiteral("billing..spTest_CountAndAdd 'e'"));
    conn.CommitTrans();
    EXPECT_EQ(g_writeRuns.count, 3);
    EXPECT_EQ(g_writeRuns.underLock, 2);
    EXPECT_EQ(folder_.RawCount(QStringLiteral("select Total from tbTestCounter")), 2);
    EXPECT_FALSE(EmbeddedDatabase::Open(folder_.Path())->HoldsWritersLock());
    // A text of several statements that writes after reading: the same, once each.
    conn.Execute(QStringLiteral("select Total from billing..tbTestCounter; "
                                "update billing..tbTestCounter set Total = Total + 10"));
    EXPECT_EQ(folder_.RawCount(QStringLiteral("select Total from tbTestCounter")), 12);
    EXPECT_FALSE(EmbeddedDatabase::Open(folder_.Path())->HoldsWritersLock());
}

std::unique_ptr<QProcess> StartProgram(const QStringList& args) {
    auto process = std::make_unique<QProcess>();
    process->setProgram(QStringLiteral(DB_WRITER_EXE));
    process->setArguments(args);
    process->start();
    EXPECT_TRUE(process->waitForStarted(30000)) << process->errorString().toStdString();
    return process;
}

TEST_F(LocksAndSyncsTest, TwoProgramsAdvancingOneCounterByCallsLoseNoStep) {
    const int calls = 150;
    std::vector<std::unique_ptr<QProcess>> programs;
    for (const char* writer : {"p", "q"})
        programs.push_back(StartProgram({QStringLiteral("call-counter"), folder_.Path(), QString::fromLatin1(writer),
                                         QString::number(calls)}));
    for (auto& p : programs) {
        ASSERT_TRUE(p->waitForFinished(300000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().constData();
    }
    EXPECT_EQ(folder_.RawCount(QStringLiteral("select Total from tbTestCounter")), 2 * calls);
    EXPECT_EQ(folder_.RawCount(QStringLiteral("select count(distinct Seq) from tbTestRows where Note = 'c'")), 2 * calls);
    EXPECT_EQ(folder_.RawCount(QStringLiteral("select max(Seq) from tbTestRows where Note = 'c'")), 2 * calls);
}

TEST_F(LocksAndSyncsTest, AnotherProgramsLookUpDoesNotWaitForATransactionOpenHere) {
    db::Connection conn = folder_.Open();
    conn.BeginTrans();
    conn.Execute(QStringLiteral("insert into billing..tbTestRows (Writer, Seq, Note) values ('open', 9, 'not yet')"));
    conn.Execute(QStringLiteral("update billing..tbTestCounter set Total = 99"));
    // Waiting at most a second for any lock, it reads the three committed rows, by a select
    // and by a procedure that reads twice.
    auto lookUp = StartProgram({QStringLiteral("look-up"), folder_.Path(), QStringLiteral("r"), QStringLiteral("1")});
    ASSERT_TRUE(lookUp->waitForFinished(120000));
    EXPECT_EQ(lookUp->exitCode(), 0) << lookUp->readAllStandardError().constData();
    EXPECT_EQ(lookUp->readAllStandardOutput().trimmed(), QByteArray("rows 3 3"));
    conn.CommitTrans();
    EXPECT_EQ(folder_.RawCount(QStringLiteral("select count(*) from tbTestRows")), 4);
}

}  // namespace
