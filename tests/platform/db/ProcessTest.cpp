// Several processes on one data folder: a writer killed in the middle of a transaction, and
// four writers at once.
#include "DbTestSupport.h"

#include "platform/db/Recordset.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using dbtest::TestFolder;

std::unique_ptr<QProcess> StartWriter(const QStringList& args) {
    auto process = std::make_unique<QProcess>();
    process->setProgram(QStringLiteral(DB_WRITER_EXE));
    process->setArguments(args);
    process->start();
    EXPECT_TRUE(process->waitForStarted(30000)) << process->errorString().toStdString();
    return process;
}

// Waits for a line from the writer (generous bound: the test fails rather than hangs).
bool WaitForLine(QProcess& process, const QByteArray& line) {
    QByteArray seen;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 120000) {
        if (process.state() == QProcess::NotRunning) break;
        process.waitForReadyRead(1000);
        seen += process.readAllStandardOutput();
        if (seen.contains(line)) return true;
    }
    ADD_FAILURE() << "writer did not say " << line.constData() << "; stderr: "
                  << process.readAllStandardError().constData();
    return false;
}

void KillAndWait(QProcess& process) {
    process.kill();  // SIGKILL
    process.waitForFinished(30000);
    EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);
}

TEST(ProcessTest, WriterKilledInsideATransactionLeavesAnIntactDatabaseWithoutItsRows) {
    TestFolder folder;
    auto writer = StartWriter({QStringLiteral("hold"), folder.Path(), QStringLiteral("killed")});
    ASSERT_TRUE(WaitForLine(*writer, "inside"));
    KillAndWait(*writer);

    EXPECT_EQ(folder.IntegrityCheck(), QStringLiteral("ok"));
    EXPECT_EQ(folder.RawCount(QStringLiteral("select count(*) from tbTestRows where Note = 'committed'")), 10);
    EXPECT_EQ(folder.RawCount(QStringLiteral("select count(*) from tbTestRows where Note = 'uncommitted'")), 0);

    // The folder takes writes again at once.
    db::Connection conn = folder.Open();
    conn.BeginTrans();
    conn.Execute(QStringLiteral("insert into billing..tbTestRows (Writer, Seq) values ('after', 1)"));
    conn.CommitTrans();
    EXPECT_EQ(folder.RawCount(QStringLiteral("select count(*) from tbTestRows")), 11);
}

TEST(ProcessTest, WriterKilledWhileCommittingLeavesWholeTransactionsOnly) {
    TestFolder folder;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const qint64 before = folder.RawCount(QStringLiteral("select count(*) from tbTestRows"));
        auto writer = StartWriter({QStringLiteral("churn"), folder.Path(), QStringLiteral("churn%1").arg(round)});
        ASSERT_TRUE(WaitForLine(*writer, "ready"));
        // Let it commit a few transactions, then kill it wherever it is.
        QElapsedTimer timer;
        timer.start();
        while (folder.RawCount(QStringLiteral("select count(*) from tbTestRows")) < before + 30
               && timer.elapsed() < 120000 && writer->state() == QProcess::Running)
            QThread::msleep(5 + round * 7);
        KillAndWait(*writer);
        EXPECT_EQ(folder.IntegrityCheck(), QStringLiteral("ok"));
        const qint64 rows = folder.RawCount(QStringLiteral("select count(*) from tbTestRows"));
        EXPECT_GE(rows, before + 30);
        EXPECT_EQ(rows % 10, 0) << "a transaction was kept in part";
    }
}

TEST(ProcessTest, FourWritersLoseNoRowAndNeverSeeALockedDatabase) {
    TestFolder folder;
    constexpr int kWriters = 4;
    constexpr int kTransactions = 500;
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.push_back(StartWriter({QStringLiteral("write"), folder.Path(), QStringLiteral("w%1").arg(w),
                                       QString::number(kTransactions)}));
    }
    for (auto& writer : writers) {
        ASSERT_TRUE(writer->waitForFinished(600000));
        const QByteArray errors = writer->readAllStandardError();
        EXPECT_EQ(writer->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(writer->exitCode(), 0) << errors.constData();
        EXPECT_FALSE(errors.contains("locked")) << errors.constData();
    }
    EXPECT_EQ(folder.RawCount(QStringLiteral("select count(*) from tbTestRows")), kWriters * kTransactions);
    EXPECT_EQ(folder.RawCount(QStringLiteral("select count(distinct Writer || '/' || Seq) from tbTestRows")),
              kWriters * kTransactions);
    EXPECT_EQ(folder.RawCount(QStringLiteral("select Total from tbTestCounter where CounterID = 1")),
              kWriters * kTransactions);
    EXPECT_EQ(folder.IntegrityCheck(), QStringLiteral("ok"));
}

// A cashier's start-up while another program on the machine saves across two files: the
// folder opens every time (waiting while the other commits), never "unable to open". The
// openings are judged by what the other program did meanwhile, not by the clock: they go on
// until they have seen its committed pairs grow six times (each opening that returned found
// at least as many as the one before, so each waited for a commit under way to end rather
// than failing or reading half of it), and the other program is still committing at the end.
// Only a hang meets the two-minute bound.
TEST(ProcessTest, OpeningTheFolderWhileAnotherProgramCommitsWaitsAndOpens) {
    TestFolder folder;
    folder.RawExec(QStringLiteral("attach database '") + folder.Path() +
                   QStringLiteral("/inventory.db' as inventory; create table inventory.tbTestPairs (ID integer primary "
                                  "key, Writer varchar(20), Seq int)"));
    auto writer = StartWriter({QStringLiteral("pairs"), folder.Path(), QStringLiteral("p")});
    ASSERT_TRUE(WaitForLine(*writer, "ready"));
    constexpr int kGrowthsSeen = 6;
    int opened = 0;
    int growths = 0;
    QStringList failures;
    qint64 last = -1;
    QElapsedTimer hang;
    hang.start();
    while (growths < kGrowthsSeen && failures.isEmpty() && writer->state() == QProcess::Running &&
           hang.elapsed() < 120000) {
        try {
            db::Connection conn = folder.Open();
            db::Recordset rs = conn.Execute(QStringLiteral(
                "select (select count(*) from inventory..tbTestPairs) as Pairs, "
                "(select count(*) from billing..tbTestRows where Note = 'pair') as Rows, "
                "(select Total from billing..tbTestCounter where CounterID = 1) as Total"));
            const qint64 pairs = rs.Integer(QStringLiteral("Pairs"));
            // Both files and the counter as one commit left them: never one half of a pair.
            EXPECT_EQ(rs.Integer(QStringLiteral("Rows")), pairs);
            EXPECT_EQ(rs.Integer(QStringLiteral("Total")), pairs);
            EXPECT_GE(pairs, last);
            if (last >= 0 && pairs > last) ++growths;
            last = pairs;
            rs.Close();
            conn.Close();
            ++opened;
        } catch (const db::DbError& e) {
            failures << e.Description();
        }
    }
    const bool stillCommitting = writer->state() == QProcess::Running;
    KillAndWait(*writer);
    EXPECT_EQ(failures, QStringList());
    EXPECT_TRUE(stillCommitting) << writer->readAllStandardError().constData();
    EXPECT_EQ(growths, kGrowthsSeen) << "opened " << opened << " times in " << hang.elapsed() << " ms";
    std::printf("opened %d times while the other program committed %lld pairs\n", opened, static_cast<long long>(last));
}

}  // namespace
