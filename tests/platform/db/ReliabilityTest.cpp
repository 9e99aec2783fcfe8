// Failures the data folder must come through with a clear error and nothing lost or
// half-written: several processes advancing one counter, a process killed with a transaction
// that has spilled into its database file, a full disk, a read-only folder, a damaged file.
#include "DbTestSupport.h"
#include "support/FaultyDisk.h"

#include "platform/db/Connection.h"
#include "platform/db/ErrorCodes.h"
#include "platform/db/embedded/DataFolder.h"
#include "platform/db/embedded/EmbeddedDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <vector>

namespace {

using dbtest::TestFolder;

// The caller owns the process. QProcess kills a child that is still running when it is destroyed,
// so a test that stops early leaves no writer behind. The check is EXPECT because ASSERT can only
// be used in functions that return nothing.
std::unique_ptr<QProcess> Start(const QStringList& args) {
    auto process = std::make_unique<QProcess>();
    process->start(QStringLiteral(DB_WRITER_EXE), args);
    EXPECT_TRUE(process->waitForStarted(30000)) << process->errorString().toStdString();
    return process;
}

// The condition is pasted in as it stands, so a caller that wants every row passes 1 = 1.
qint64 Count(const TestFolder& folder, const QString& where) {
    return folder.RawCount(QStringLiteral("select count(*) from tbTestRows where ") + where);
}

TEST(ReliabilityTest, ProcessesAdvancingOneCounterLoseNoUpdateAndAreNeverLockedOut) {
    // Each transaction reads the counter, then writes it back one higher: a transaction that
    // began without the write lock would either lose an update or fail as "locked".
    TestFolder folder;
    // 4 processes with 150 transactions each must bring the counter to 600. If two of them both
    // read 41 and both wrote 42, one step would be lost and the total would end short.
    constexpr int kProcesses = 4;
    constexpr int kEach = 150;
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int p = 0; p < kProcesses; ++p)
        processes.push_back(Start({QStringLiteral("counter"), folder.Path(), QStringLiteral("c%1").arg(p),
                                   QString::number(kEach)}));
    // All are started before the first is waited for, so that they compete. The search for
    // "locked" also catches a writer that reported it and still ended with exit code 0.
    for (auto& process : processes) {
        ASSERT_TRUE(process->waitForFinished(600000));
        const QByteArray errors = process->readAllStandardError();
        EXPECT_EQ(process->exitCode(), 0) << errors.constData();
        EXPECT_FALSE(errors.contains("locked")) << errors.constData();
    }
    EXPECT_EQ(folder.RawCount(QStringLiteral("select Total from tbTestCounter where CounterID = 1")), kProcesses * kEach);
    // Every value of the counter was handed out once.
    EXPECT_EQ(folder.RawCount(QStringLiteral("select count(distinct Seq) from tbTestRows")), kProcesses * kEach);
    // 600 different values with 600 as the highest leave no gap in the counting.
    EXPECT_EQ(folder.RawCount(QStringLiteral("select max(Seq) from tbTestRows")), kProcesses * kEach);
}

TEST(ReliabilityTest, AProcessKilledWithASpilledTransactionLeavesNoneOfIt) {
    TestFolder folder;
    auto writer = Start({QStringLiteral("spill"), folder.Path(), QStringLiteral("spiller")});
    QByteArray seen;
    QElapsedTimer timer;
    timer.start();
    // Output is collected across reads, since the word may arrive in two pieces. The loop also
    // ends when the writer dies or five minutes pass, and the assertion after it then shows what
    // the writer reported.
    while (!seen.contains("inside") && timer.elapsed() < 300000 && writer->state() == QProcess::Running) {
        writer->waitForReadyRead(1000);
        seen += writer->readAllStandardOutput();
    }
    ASSERT_TRUE(seen.contains("inside")) << writer->readAllStandardError().constData();
    // The uncommitted rows went to the database file itself (its journal holding what they
    // replace), not only to memory.
    const QString billing = db::embedded::DatabaseFile(folder.Path(), QStringLiteral("billing"));
    // 3 shifted left by 20 is 3,145,728 bytes, or 3 MiB. Size and journal must be looked at while
    // the writer still holds its transaction open.
    EXPECT_GT(QFileInfo(billing).size(), qint64(3) << 20);
    EXPECT_TRUE(QFileInfo::exists(billing + QStringLiteral("-journal")));
    // A killed process gets no chance to roll back, so undoing the spilled rows falls to whoever
    // opens the database next: SQLite finds the leftover journal and puts the old pages back. The
    // wait makes sure the process and its locks are gone first.
    writer->kill();
    writer->waitForFinished(30000);

    EXPECT_EQ(folder.IntegrityCheck(), QStringLiteral("ok"));
    EXPECT_EQ(Count(folder, QStringLiteral("Note = 'committed'")), 10);
    EXPECT_EQ(Count(folder, QStringLiteral("Seq >= 100")), 0);
    db::Connection conn = folder.Open();
    conn.BeginTrans();
    conn.Execute(QStringLiteral("insert into billing..tbTestRows (Writer, Seq) values ('after', 1)"));
    conn.CommitTrans();
    // The 10 committed rows and the one just added; nothing of the spilled transaction is left.
    EXPECT_EQ(Count(folder, QStringLiteral("1 = 1")), 11);
}

// The disk may fill while rows are being written or only when the commit is made, and both must
// end alike: a clear error, a quiet rollback and a folder that works again. Each pass has its own
// folder, so the counts start afresh.
TEST(ReliabilityTest, AFullDiskDuringATransactionOrAtItsCommitLeavesNoneOfIt) {
    dbtest::FaultyDisk disk;
    for (const bool atCommit : {false, true}) {
        SCOPED_TRACE(atCommit ? "at commit" : "during the transaction");
        TestFolder folder;
        {
            // The inner block closes the connection before the last checks, which then see what
            // stayed in the files.
            db::Connection conn = folder.Open();
            conn.Execute(QStringLiteral("insert into billing..tbTestRows (Writer, Seq) values ('before', 1)"));
            const auto engine = db::embedded::EmbeddedDatabase::Open(folder.Path());
            // A small page cache: a large transaction writes to the log before its commit.
            sqlite3_exec(engine->Handle(), "PRAGMA billing.cache_size = 20", nullptr, nullptr, nullptr);

            // Two changes to two tables go in while there is still room, so the checks after the
            // rollback can show that both were undone.
            conn.BeginTrans();
            conn.Execute(QStringLiteral("insert into billing..tbTestRows (Writer, Seq) values ('receipt', 1)"));
            conn.Execute(QStringLiteral("update billing..tbTestCounter set Total = 99"));
            long number = 0;
            QString description;
            disk.SetFull(true);
            try {
                if (atCommit) {
                    conn.CommitTrans();
                } else {
                    const QString big(3000, u'x');
                    // 500 notes of 3000 characters are 1,500,000 bytes. Twenty pages hold at most
                    // 1,310,720 even at SQLite's largest page size of 65,536, so the transaction
                    // cannot stay in the cache and has to write.
                    for (int i = 0; i < 500; ++i)
                        conn.Execute(QStringLiteral("insert into billing..tbTestRows (Writer, Note) values ('receipt', '%1')").arg(big));
                }
                // This records the failure without leaving the test, so the disk still gets its
                // room back and the transaction is still ended.
                ADD_FAILURE() << "the full disk went unnoticed";
            } catch (const db::DbError& e) {
                number = e.Number();
                description = e.Description();
            }
            EXPECT_GT(disk.RefusedWrites(), 0);
            disk.SetFull(false);
            EXPECT_EQ(number & 0xff, SQLITE_FULL) << description.toStdString();
            EXPECT_TRUE(description.contains(QStringLiteral("full"))) << description.toStdString();
            // The caller's rollback ends it, quietly; nothing of it is on disk.
            EXPECT_NO_THROW(conn.RollbackTrans());
            EXPECT_EQ(conn.TransactionLevel(), 0);
            EXPECT_EQ(Count(folder, QStringLiteral("Writer = 'receipt'")), 0);
            EXPECT_EQ(folder.RawCount(QStringLiteral("select Total from tbTestCounter")), 0);
            // With room again, the folder takes the save.
            conn.BeginTrans();
            // Seq 2 sets this row apart from the one rolled back. The single receipt counted after
            // the block is this one.
            conn.Execute(QStringLiteral("insert into billing..tbTestRows (Writer, Seq) values ('receipt', 2)"));
            conn.CommitTrans();
        }
        EXPECT_EQ(Count(folder, QStringLiteral("Writer = 'receipt'")), 1);
        EXPECT_EQ(Count(folder, QStringLiteral("Writer = 'before'")), 1);
        EXPECT_EQ(folder.IntegrityCheck(), QStringLiteral("ok"));
    }
}

// Every database file and the schema digest, with a digest of its bytes (the engine's
// empty side files left out).
std::vector<std::string> FileDigests(const QString& folder) {
    // Each entry is the name, a space and the hash in hex. As the files come sorted by name,
    // comparing two lists with == shows a changed, added or missing file alike.
    std::vector<std::string> out;
    for (const QString& file : QDir(folder).entryList({QStringLiteral("*.db"), QStringLiteral("schema.id")}, QDir::Files,
                                                       QDir::Name)) {
        QFile f(QDir(folder).filePath(file));
        f.open(QIODevice::ReadOnly);
        out.push_back((file + u' ' + QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex()))
                          .toStdString());
    }
    return out;
}

// The error must come at opening, before a user has typed anything that could not be saved, and
// its text must name the folder. The digests around it show that the attempt changed no byte of
// the databases.
TEST(ReliabilityTest, AReadOnlyFolderIsAClearErrorAtOpen) {
    TestFolder folder;
    folder.RawExec(QStringLiteral("insert into tbTestRows (Writer) values ('kept')"));
    const auto before = FileDigests(folder.Path());
    {
        dbtest::FaultyDisk disk;
        disk.SetReadOnly(true);
        try {
            db::Connection conn = folder.Open();
            FAIL() << "a read-only folder opened for saving";
        } catch (const db::DbError& e) {
            EXPECT_TRUE(e.Description().contains(QStringLiteral("can only be read"))) << e.what();
            EXPECT_TRUE(e.Description().contains(folder.Path())) << e.what();
        }
    }
    EXPECT_EQ(FileDigests(folder.Path()), before);
    EXPECT_EQ(Count(folder, QStringLiteral("Writer = 'kept'")), 1);
}

TEST(ReliabilityTest, ADamagedTableIsAnErrorNamingTheFolderAndNothingIsWritten) {
    TestFolder folder;
    // The format pads each number to 300 digits, so the 200 rows carry 60,000 characters of notes.
    folder.RawExec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 200) "
                                  "insert into tbTestRows (Writer, Note) select 'row', printf('%0300d', i) from n"));
    const qint64 root = folder.RawCount(QStringLiteral("select rootpage from sqlite_master where name = 'tbTestRows'"));
    const qint64 pageSize = folder.RawCount(QStringLiteral("pragma page_size"));
    {
        // The file object goes out of scope, and so is flushed and closed, before the digests are
        // taken and the folder is opened.
        QFile file(db::embedded::DatabaseFile(folder.Path(), QStringLiteral("billing")));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // SQLite numbers its pages from 1, so page 3 at 4096 bytes a page starts at byte 8192. The
        // whole root page is overwritten, and its first byte is then no page type SQLite knows, so
        // the table cannot be read at all.
        file.seek((root - 1) * pageSize);
        file.write(QByteArray(int(pageSize), '\x5a'));
    }
    // Taken after the damage is done: the comparison at the end is about what opening, the failed
    // read and closing do to the files.
    const auto before = FileDigests(folder.Path());
    // Outside the try on purpose: opening has to succeed, and the damage shows only when the table
    // is read.
    db::Connection conn = folder.Open();
    try {
        conn.Execute(QStringLiteral("select count(*) as N, max(Note) as M from billing..tbTestRows"));
        FAIL() << "a damaged table was read";
    } catch (const db::DbError& e) {
        // SQLite's extended codes keep the basic code in the low byte. 779, a corrupt index, is 3
        // * 256 + 11, and the mask leaves 11, which is SQLITE_CORRUPT.
        EXPECT_EQ(e.Number() & 0xff, SQLITE_CORRUPT);
        EXPECT_TRUE(e.Description().contains(folder.Path())) << e.what();
    }
    // The other tables still answer.
    EXPECT_EQ(conn.Execute(QStringLiteral("select Total from billing..tbTestCounter")).Integer(QStringLiteral("Total")), 0);
    // Closed before the digests, so that anything written on closing would be noticed as well.
    conn.Close();
    EXPECT_EQ(FileDigests(folder.Path()), before);
}

}  // namespace
