// A transaction that writes to two database files of a folder commits in both or in neither:
// whatever write of its commit fails (a full disk, an I/O error), and wherever the process is
// killed or the power fails; a copy taken while such transactions commit holds them whole; a
// folder of an earlier version, kept with write-ahead logs, opens with every row. A commit of
// one file or several, and a read-back after it, are told done only once the commit's end is
// durable (CommitEndTest). The runs of a writer process killed, or losing power, at each write
// of a commit in turn are suites of their own (KillAtCommitTest, FaultThenKillTest): each
// starts a writer process for each write, tens of them, and runs alone, so that a loaded machine's slower starts
// do not add up in one test run to its time limit. They visit every third write, from one drawn
// from a seed they print (DROVANEL_FAULT_SEED=<seed> runs the same writes again), so that runs
// in turn visit each; DROVANEL_LONG_FAULTS=1 runs them over every write (and FaultThenKillTest
// over more sequences).
#include "DbTestSupport.h"
#include "support/FaultyDisk.h"

#include "platform/db/Connection.h"
#include "platform/db/ErrorCodes.h"
#include "platform/db/embedded/DataFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using dbtest::Fault;
using dbtest::FaultyDisk;
using dbtest::TestFolder;
using db::embedded::DatabaseFile;

// A raw handle on billing.db with inventory.db attached (outside the engine).
class Raw {
public:
    explicit Raw(const QString& folder) {
        sqlite3_open_v2(DatabaseFile(folder, QStringLiteral("billing")).toUtf8().constData(), &db_,
                        SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(db_, 30000);
        const QString attach = QStringLiteral("attach database '%1' as inventory")
                                   .arg(DatabaseFile(folder, QStringLiteral("inventory")).replace(u'\'', QStringLiteral("''")));
        Exec(attach);
    }
    ~Raw() { sqlite3_close(db_); }
    Raw(const Raw&) = delete;
    Raw& operator=(const Raw&) = delete;

    void Exec(const QString& sql) {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK)
            << (error ? error : "") << " in " << sql.toStdString();
        sqlite3_free(error);
    }
    qint64 Number(const QString& sql) {
        sqlite3_stmt* stmt = nullptr;
        qint64 value = -1;
        if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &stmt, nullptr) == SQLITE_OK
            && sqlite3_step(stmt) == SQLITE_ROW)
            value = sqlite3_column_int64(stmt, 0);
        else
            ADD_FAILURE() << sqlite3_errmsg(db_) << " in " << sql.toStdString();
        sqlite3_finalize(stmt);
        return value;
    }
    // The transaction's two rows: how many of them are on file.
    qint64 Halves(int seq) {
        return Number(QStringLiteral("select (select count(*) from main.tbTestRows where Seq = %1 and Note = 'pair') + "
                                     "(select count(*) from inventory.tbTestPairs where Seq = %1)").arg(seq));
    }

private:
    sqlite3* db_ = nullptr;
};

// A test folder with a table of the tests' own in inventory as well. The folder keeps no mark
// of the program's schema, so no opening compares the folder with the schema the program
// carries: each writer process read and hashed every schema and demo file for it, a third of
// its run, and the tables these tests write are their own.
void AddPairsTable(const TestFolder& folder) {
    Raw raw(folder.Path());
    raw.Exec(QStringLiteral("create table inventory.tbTestPairs (ID integer primary key, Writer varchar(20), Seq int)"));
    ASSERT_TRUE(QFile::remove(QDir(folder.Path()).filePath(QStringLiteral("schema.id"))));
}

// One transaction over billing and inventory.
void WritePair(db::Connection& conn, int seq) {
    conn.BeginTrans();
    conn.Execute(QStringLiteral("insert into billing..tbTestRows (Writer, Seq, Note) values ('t', %1, 'pair')").arg(seq));
    conn.Execute(QStringLiteral("insert into inventory..tbTestPairs (Writer, Seq) values ('t', %1)").arg(seq));
    conn.Execute(QStringLiteral("update billing..tbTestCounter set Total = %1").arg(seq));
}

TEST(AtomicCommitTest, AFailureAtAnyWriteOfTheCommitLeavesBothFilesWithoutItAndSaysSo) {
    FaultyDisk disk;
    // Each fault at one write, and lasting two (the rollback's first write fails as well).
    for (const auto& [fault, lasting] : {std::pair{Fault::Full, 1}, std::pair{Fault::IoError, 1}, std::pair{Fault::IoError, 2}}) {
        SCOPED_TRACE(std::string(fault == Fault::Full ? "disk full" : "I/O error") + " for " + std::to_string(lasting));
        TestFolder folder;
        AddPairsTable(folder);
        db::Connection conn = folder.Open();
        int failed = 0;
        std::vector<int> failedSeqs;
        int n = 1;
        for (;; ++n) {
            SCOPED_TRACE(n);
            ASSERT_LT(n, 200) << "the commit never ended";
            WritePair(conn, n);
            disk.Arm(fault, n, lasting);
            bool committed = true;
            try {
                conn.CommitTrans();
            } catch (const db::DbError&) {
                committed = false;
                EXPECT_NO_THROW(conn.RollbackTrans());
            }
            const bool fired = disk.Fired();
            disk.Disarm();
            EXPECT_EQ(conn.TransactionLevel(), 0);
            // Said committed: both rows on file; said failed: neither.
            Raw raw(folder.Path());
            EXPECT_EQ(raw.Halves(n), committed ? 2 : 0);
            if (!committed) {
                ++failed;
                failedSeqs.push_back(n);
            }
            if (!fired) break;  // the n-th write was past the commit's last
        }
        // The commit writes the journals, the commit record and both files, each synced: a
        // fault at most of them fails it.
        EXPECT_GE(n, 8);
        EXPECT_GE(failed, 4);
        // The folder takes the next one.
        WritePair(conn, 1000);
        conn.CommitTrans();
        EXPECT_EQ(Raw(folder.Path()).Halves(1000), 2);
        // None of the failed ones came on file with a later commit (the pages of a failed
        // commit are not written by the next).
        for (const int seq : failedSeqs) EXPECT_EQ(Raw(folder.Path()).Halves(seq), 0) << "failed " << seq;
        EXPECT_EQ(folder.IntegrityCheck(), QStringLiteral("ok"));
    }
}

// The last step of a commit can fail after the data is on file: the removal of the commit
// record is made and its folder's sync reports an error, or the journal is emptied and its
// sync reports one. The commit reads the outcome back and says committed; a failure at any
// other write after the write is made still says what is on file.
TEST(AtomicCommitTest, ACommitWhoseLastStepFailsAfterTheDataIsOnFileSaysCommitted) {
    FaultyDisk disk;
    TestFolder folder;
    AddPairsTable(folder);
    db::Connection conn = folder.Open();
    struct Case {
        const char* name;
        bool twoFiles;
        std::function<bool(const dbtest::DiskWrite&)> last;
    };
    const Case cases[] = {
        {"two files: the commit record removed, its folder's sync failed", true,
         [](const dbtest::DiskWrite& w) { return QByteArray(w.op) == "remove" && dbtest::IsCommitRecord(w.path); }},
        {"one file: the journal emptied, its sync failed", false,
         [](const dbtest::DiskWrite& w) {
             return QByteArray(w.op) == "sync" && QString::fromStdString(w.path).endsWith(QLatin1String("billing.db-journal")) &&
                    w.size == 0;
         }},
    };
    int seq = 2000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++seq;
        conn.BeginTrans();
        conn.Execute(QStringLiteral("insert into billing..tbTestRows (Writer, Seq, Note) values ('t', %1, 'pair')").arg(seq));
        if (c.twoFiles)
            conn.Execute(QStringLiteral("insert into inventory..tbTestPairs (Writer, Seq) values ('t', %1)").arg(seq));
        disk.ArmAt(Fault::DoneThenIoError, c.last);
        EXPECT_NO_THROW(conn.CommitTrans());
        EXPECT_TRUE(disk.Fired());
        disk.Disarm();
        EXPECT_EQ(conn.TransactionLevel(), 0);
        EXPECT_EQ(Raw(folder.Path()).Halves(seq), c.twoFiles ? 2 : 1);
        // The connection goes on: the next transaction commits as any other.
        ++seq;
        WritePair(conn, seq);
        conn.CommitTrans();
        EXPECT_EQ(Raw(folder.Path()).Halves(seq), 2);
    }

    // At every write of a two-file commit in turn, made and then reported failed: said
    // committed, both rows on file; said failed, neither.
    int saidCommittedThoughFailed = 0;
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        ASSERT_LT(n, 200) << "the commit never ended";
        ++seq;
        WritePair(conn, seq);
        disk.Arm(Fault::DoneThenIoError, n);
        bool committed = true;
        try {
            conn.CommitTrans();
        } catch (const db::DbError&) {
            committed = false;
            EXPECT_NO_THROW(conn.RollbackTrans());
        }
        const bool fired = disk.Fired();
        disk.Disarm();
        EXPECT_EQ(conn.TransactionLevel(), 0);
        EXPECT_EQ(Raw(folder.Path()).Halves(seq), committed ? 2 : 0);
        if (fired && committed) ++saidCommittedThoughFailed;
        if (!fired) break;
    }
    // From the removal of the commit record on: the removal, then each journal's emptying and
    // its sync.
    EXPECT_GE(saidCommittedThoughFailed, 3);
    EXPECT_EQ(folder.IntegrityCheck(), QStringLiteral("ok"));
}

bool RemovesTheCommitRecord(const dbtest::DiskWrite& w) {
    return QByteArray(w.op) == "remove" && dbtest::IsCommitRecord(w.path);
}

// Whether the transaction's rows are on file as the next reader sees them: the journals a
// failing disk left are finished first (undone, or emptied after a commit).
qint64 HalvesOnFile(const TestFolder& folder, int seq) { return Raw(folder.Path()).Halves(seq); }

bool SyncsTheFolderOfTheCommitRecord(const dbtest::DiskWrite& w) {
    return QByteArray(w.op) == "sync" && QString::fromStdString(w.path).endsWith(QLatin1String("/data"));
}

// The commit's last step, the sync of the folder after the commit record's removal, fails (or
// is made and reported failed). Failing once, the engine syncs the folder again and the commit
// is told done. A disk that keeps failing leaves the removal not known to be durable: the commit says its outcome is not known (never "committed", which a power loss
// could take back), no journal of it is emptied meanwhile, and once the disk is back the
// folder holds it whole and the connection goes on.
TEST(AtomicCommitTest, ACommitWhoseFolderSyncKeepsFailingIsNotToldCommitted) {
    FaultyDisk disk;
    TestFolder folder;
    AddPairsTable(folder);
    db::Connection conn = folder.Open();
    struct Case {
        const char* name;
        std::function<bool(const dbtest::DiskWrite&)> at;
        Fault fault;
        int lasting;  // writes that meet the fault, the first included
        bool told;    // told committed
    };
    const Case cases[] = {
        {"the folder's sync fails once", &SyncsTheFolderOfTheCommitRecord, Fault::IoError, 1, true},
        {"removed and synced, reported failed once", &RemovesTheCommitRecord, Fault::DoneThenIoError, 1, true},
        {"the folder's sync fails, 30 more writes", &SyncsTheFolderOfTheCommitRecord, Fault::IoError, 31, false},
        {"removed and synced, reported failed, 30 more writes", &RemovesTheCommitRecord, Fault::DoneThenIoError, 31, false},
        {"removed and synced, disk full, 30 more writes", &RemovesTheCommitRecord, Fault::DoneThenFull, 31, false},
    };
    int seq = 3000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++seq;
        WritePair(conn, seq);
        disk.ArmAt(c.fault, c.at, c.lasting);
        long number = 0;
        try {
            conn.CommitTrans();
        } catch (const db::DbError& e) {
            number = e.Number();
            EXPECT_NO_THROW(conn.RollbackTrans());
        }
        EXPECT_TRUE(disk.Fired());
        EXPECT_EQ(number, c.told ? 0 : db::errc::kOutcomeUnknown);
        if (!c.told) {
            // Neither journal was emptied while the removal was not durable.
            for (const char* journal : {"billing.db-journal", "inventory.db-journal"})
                EXPECT_GT(QFileInfo(QDir(folder.Path()).filePath(QString::fromLatin1(journal))).size(), 0) << journal;
        }
        disk.Disarm();
        EXPECT_EQ(conn.TransactionLevel(), 0);
        // Once the disk is back, the commit is whole on file (its record's removal did reach the
        // disk here), with the counter row of the same transaction.
        EXPECT_EQ(HalvesOnFile(folder, seq), 2);
        EXPECT_EQ(folder.RawCount(QStringLiteral("select Total from tbTestCounter")), seq);
        // And the connection goes on.
        ++seq;
        WritePair(conn, seq);
        conn.CommitTrans();
        EXPECT_EQ(HalvesOnFile(folder, seq), 2);
    }
    EXPECT_EQ(folder.IntegrityCheck(), QStringLiteral("ok"));
    EXPECT_EQ(QDir(folder.Path()).entryList({QStringLiteral("commit.db-*")}, QDir::Files | QDir::Hidden), QStringList());
}

bool EmptiesBillingsJournal(const dbtest::DiskWrite& w) {
    return QByteArray(w.op) == "truncate" && QString::fromStdString(w.path).endsWith(QLatin1String("billing.db-journal"));
}

// The emptying of billing.db's journal fails after the commit point (the record removed and its
// removal synced): the engine reports the commit done, as it is. The journal still names the
// removed record, and a next transaction written over it from its start would, after a kill,
// be taken as committed: so the connection goes on only once the journal is empty. A disk that
// fails once: the journal is finished at once, as at a program's start. One that keeps failing:
// the next transaction is not begun, and says why, until the journal can be finished.
TEST(AtomicCommitTest, ACommitWhoseJournalCannotBeEmptiedBeginsNothingOverThatJournal) {
    FaultyDisk disk;
    TestFolder folder;
    AddPairsTable(folder);
    db::Connection conn = folder.Open();
    const QString journal = QDir(folder.Path()).filePath(QStringLiteral("billing.db-journal"));
    // Once.
    WritePair(conn, 6001);
    disk.ArmAt(Fault::IoError, &EmptiesBillingsJournal, 1);
    EXPECT_NO_THROW(conn.CommitTrans());
    EXPECT_TRUE(disk.Fired());
    disk.Disarm();
    EXPECT_EQ(QFileInfo(journal).size(), 0);
    EXPECT_EQ(HalvesOnFile(folder, 6001), 2);
    // Lasting.
    WritePair(conn, 6002);
    disk.ArmAt(Fault::IoError, &EmptiesBillingsJournal, 1000);
    EXPECT_NO_THROW(conn.CommitTrans());
    EXPECT_GT(QFileInfo(journal).size(), 0);
    try {
        conn.BeginTrans();
        ADD_FAILURE() << "begun over a journal not yet finished";
        conn.RollbackTrans();
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.Description().contains(QLatin1String("cannot be finished yet"))) << e.what();
        EXPECT_TRUE(e.Description().contains(QLatin1String("nothing was begun"))) << e.what();
    }
    EXPECT_EQ(conn.TransactionLevel(), 0);
    disk.Disarm();
    // The disk back: the next transaction begins once the journal is finished.
    WritePair(conn, 6003);
    conn.CommitTrans();
    EXPECT_EQ(QFileInfo(journal).size(), 0);
    EXPECT_EQ(HalvesOnFile(folder, 6002), 2);
    EXPECT_EQ(HalvesOnFile(folder, 6003), 2);
    EXPECT_EQ(folder.IntegrityCheck(), QStringLiteral("ok"));
}

// The same lasting fault (six writes) from each write of a two-file commit in turn, as an
// I/O error and as a full disk: said committed, both rows on file; said failed, neither; said
// not known (only when the disk failed the folder's sync after the record's removal), one or
// the other, never half.
TEST(AtomicCommitTest, ALastingFaultFromAnyWriteOfTheCommitIsReportedAsWhatIsOnFile) {
    FaultyDisk disk;
    for (const Fault fault : {Fault::IoError, Fault::Full}) {
        SCOPED_TRACE(fault == Fault::Full ? "disk full" : "I/O error");
        TestFolder folder;
        AddPairsTable(folder);
        db::Connection conn = folder.Open();
        int said = 0, failed = 0, open = 0;
        for (int n = 1;; ++n) {
            SCOPED_TRACE(n);
            ASSERT_LT(n, 200) << "the commit never ended";
            const int seq = 4000 + n;
            WritePair(conn, seq);
            disk.Arm(fault, n, 6);
            bool committed = true, unknown = false;
            try {
                conn.CommitTrans();
            } catch (const db::DbError& e) {
                committed = false;
                unknown = e.Number() == db::errc::kOutcomeUnknown;
                EXPECT_NO_THROW(conn.RollbackTrans());
            }
            const bool fired = disk.Fired();
            disk.Disarm();
            EXPECT_EQ(conn.TransactionLevel(), 0);
            const qint64 halves = HalvesOnFile(folder, seq);
            if (unknown)
                EXPECT_TRUE(halves == 0 || halves == 2) << halves;
            else
                EXPECT_EQ(halves, committed ? 2 : 0);
            if (!fired) break;
            (committed ? said : unknown ? open : failed) += 1;
        }
        // Faults up to the removal of the commit record fail it; from there on it is on file
        // (told so once the folder's sync has been made again; until then not known).
        EXPECT_GE(failed, 4);
        EXPECT_GE(said, 1);
        EXPECT_EQ(folder.IntegrityCheck(), QStringLiteral("ok"));
    }
}

// A disk that cannot even be read while it fails: the outcome cannot be known, and the commit
// says so with its own error, whichever way it went; once the disk is back the folder holds the
// transaction whole or not at all.
TEST(AtomicCommitTest, WhenNothingCanBeReadTheCommitSaysItsOutcomeIsNotKnown) {
    FaultyDisk disk;
    TestFolder folder;
    AddPairsTable(folder);
    db::Connection conn = folder.Open();
    struct Case {
        const char* name;
        std::function<bool(const dbtest::DiskWrite&)> first;
        Fault fault;
        qint64 halves;  // on file once the disk is back
    };
    const Case cases[] = {
        {"from the removal of the commit record (on file)", &RemovesTheCommitRecord, Fault::DoneThenIoError, 2},
        {"from the first write of inventory.db (not on file)",
         [](const dbtest::DiskWrite& w) {
             return QByteArray(w.op) == "write" && QString::fromStdString(w.path).endsWith(QLatin1String("inventory.db"));
         },
         Fault::IoError, 0},
    };
    int seq = 5000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++seq;
        WritePair(conn, seq);
        disk.ArmAt(c.fault, c.first, 6, true);
        try {
            conn.CommitTrans();
            ADD_FAILURE() << "said committed";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.Number(), db::errc::kOutcomeUnknown) << e.Description().toStdString();
            EXPECT_TRUE(e.Description().contains(QLatin1String("whether the transaction is on file could not be read")))
                << e.Description().toStdString();
        }
        EXPECT_TRUE(disk.Fired());
        disk.Disarm();
        EXPECT_NO_THROW(conn.RollbackTrans());
        EXPECT_EQ(conn.TransactionLevel(), 0);
        EXPECT_EQ(HalvesOnFile(folder, seq), c.halves);
    }
    EXPECT_EQ(folder.IntegrityCheck(), QStringLiteral("ok"));
}

// The commit records a kill or a power loss left and no journal to undo names (an empty one,
// one that lists the two journals of a commit that never named it, named only by a journal
// with nothing to undo) are removed when the folder is opened; one that a journal to undo
// still names, while its program holds that file's lock, is kept.
TEST(AtomicCommitTest, OpeningTheFolderRemovesCommitRecordsThatNoJournalNames) {
    TestFolder folder;
    const QDir dir(folder.Path());
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    const QByteArray billingJournal = QFile::encodeName(DatabaseFile(folder.Path(), QStringLiteral("billing"))) + "-journal";
    const QByteArray inventoryJournal = QFile::encodeName(DatabaseFile(folder.Path(), QStringLiteral("inventory"))) + "-journal";
    const QByteArray listing = billingJournal + '\0' + inventoryJournal + '\0';
    write(QStringLiteral("commit.db-mj0A1B2C3D"), QByteArray());
    write(QStringLiteral("commit.db-mj4E5F6071"), listing);
    write(QStringLiteral("commit.db-mj8293A4B5"), listing);
    // billing.db's journal names the last one, as a journal does at its end: the record's path,
    // its length and checksum (big-endian), the eight bytes every journal has.
    const QByteArray kept = QFile::encodeName(dir.filePath(QStringLiteral("commit.db-mj8293A4B5")));
    quint32 sum = 0;
    for (const char ch : kept) sum += quint32(static_cast<unsigned char>(ch));
    auto big = [](quint32 v) {
        const char bytes[4] = {char(v >> 24), char((v >> 16) & 0xff), char((v >> 8) & 0xff), char(v & 0xff)};
        return QByteArray(bytes, 4);
    };
    QByteArray journal(512, '\0');
    journal[0] = char(0xd9);  // a journal to play back starts with a byte that is not zero
    journal += big(0x40000001u) + kept + big(quint32(kept.size())) + big(sum) +
               QByteArray("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
    // inventory.db's journal names the second one, but has nothing to undo (its first byte
    // zero): no reader plays it back, and the record is of no use.
    const QByteArray unused = QFile::encodeName(dir.filePath(QStringLiteral("commit.db-mj4E5F6071")));
    quint32 unusedSum = 0;
    for (const char ch : unused) unusedSum += quint32(static_cast<unsigned char>(ch));
    write(QStringLiteral("inventory.db-journal"), QByteArray(512, '\0') + big(0x40000001u) + unused +
                                                      big(quint32(unused.size())) + big(unusedSum) +
                                                      QByteArray("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8));
    // Another program holds billing.db's write lock while its journal is there: no reader plays
    // the journal back meanwhile.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(DatabaseFile(folder.Path(), QStringLiteral("billing")).toUtf8().constData(), &other,
                              SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "begin immediate", nullptr, nullptr, nullptr), SQLITE_OK);
    write(QStringLiteral("billing.db-journal"), journal);

    {
        db::Connection conn = folder.Open();
        EXPECT_EQ(conn.Execute(QStringLiteral("select count(*) as N from billing..tbTestCounter")).Integer(QStringLiteral("N")), 1);
    }
    EXPECT_EQ(dir.entryList({QStringLiteral("commit.db-mj*")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("commit.db-mj8293A4B5")});

    // The other program ends without its journal (as after its rollback): the next opening
    // removes the record nobody names any more.
    sqlite3_exec(other, "rollback", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("billing.db-journal"))));
    folder.Open().Close();
    EXPECT_EQ(dir.entryList({QStringLiteral("commit.db-mj*")}, QDir::Files | QDir::Hidden), QStringList());
}

std::unique_ptr<QProcess> RunWriter(const QStringList& args) {
    auto process = std::make_unique<QProcess>();
    process->start(QStringLiteral(DB_WRITER_EXE), args);
    EXPECT_TRUE(process->waitForStarted(30000)) << process->errorString().toStdString();
    return process;
}

// The writes of a commit's end a sweep visits (every one in the long form, every third from a
// seeded first one otherwise: see dbtest::WriteSweep), and the writes the commit made in all, as
// the run that went through said ("writes w"); -1 when it did not say.
int WritesSaid(const QByteArray& out) {
    for (const QByteArray& line : out.split('\n'))
        if (line.startsWith("writes ")) return line.mid(7).toInt();
    return -1;
}

// A kill or a power loss before write n of a commit across two files, for the writes of a sweep
// (every one with DROVANEL_LONG_FAULTS): whole or absent.
TEST(KillAtCommitTest, AKillOrAPowerLossBeforeAnyWriteOfTheCommitLeavesItWholeOrAbsent) {
    int which = 0;
    for (const QString& fault : {QStringLiteral("kill"), QStringLiteral("power")}) {
        SCOPED_TRACE(fault.toStdString());
        const dbtest::WriteSweep sweep = dbtest::SweepOfWrites(which++);
        SCOPED_TRACE(sweep.Describe());
        TestFolder folder;
        AddPairsTable(folder);
        int n = sweep.first;
        int absent = 0, runs = 0, writes = -1;
        for (;; n += sweep.stride) {
            SCOPED_TRACE(n);
            ASSERT_LT(n, 200) << "the commit never ended";
            auto writer = RunWriter({QStringLiteral("pair-fault"), folder.Path(), fault, QString::number(n)});
            ASSERT_TRUE(writer->waitForFinished(120000));
            ++runs;
            const QByteArray said = writer->readAllStandardOutput();
            const bool committed = said.contains("committed");
            if (committed) {
                EXPECT_EQ(writer->exitCode(), 0) << writer->readAllStandardError().constData();
            } else if (fault == QLatin1String("kill")) {
                EXPECT_EQ(writer->exitStatus(), QProcess::CrashExit);
            } else {
                EXPECT_EQ(writer->exitCode(), FaultyDisk::kPowerLossExit) << writer->readAllStandardError().constData();
            }
            const qint64 halves = Raw(folder.Path()).Halves(n);
            if (committed) EXPECT_EQ(halves, 2);
            else EXPECT_TRUE(halves == 0 || halves == 2) << halves << " of the transaction's two rows on file";
            // Once the folder is opened again, no commit record is left.
            folder.Open().Close();
            EXPECT_EQ(QDir(folder.Path()).entryList({QStringLiteral("commit.db-mj*")}, QDir::Files | QDir::Hidden).size(), 0)
                << "commit records left";
            if (halves == 0) ++absent;
            if (committed) {  // no fault met: past the commit's last write
                writes = WritesSaid(said);
                break;
            }
        }
        // The commit writes the journals, the commit record and both files, each synced: seven
        // writes at least, and the sweep ended within a stride past its last. A kill before any
        // of its first four (the journals' writes and syncs) leaves it absent: of them, the
        // sweep visits four, or at least one in the light form.
        EXPECT_GE(writes, 7);
        EXPECT_GT(n, writes);
        EXPECT_LE(n, writes + sweep.stride);
        EXPECT_GE(absent, sweep.VisitedAmong(4));
        EXPECT_EQ(folder.IntegrityCheck(), QStringLiteral("ok"));
        std::printf("%s before write n: %d runs (%s), %d absent, the commit's writes %d\n", qPrintable(fault), runs,
                    sweep.Describe().c_str(), absent, writes);
    }
}

// What a sequence run said of one of its two commits.
enum class Said { Committed, Failed, Unknown, Nothing };
Said SaidOf(const QByteArray& out, const char* which) {
    for (const QByteArray& line : out.split('\n')) {
        if (!line.startsWith(which)) continue;
        if (line.endsWith("committed")) return Said::Committed;
        if (line.endsWith("unknown")) return Said::Unknown;
        return Said::Failed;
    }
    return Said::Nothing;
}

// The two sequences a failing disk can leave for the next commit: the emptying of billing.db's
// journal fails after the commit point (COMMIT itself reports success), or the folder's sync
// after the commit record's removal fails; each fault lasting one write or more. Then the next
// commit on the same connection is killed, or the power fails, before each of its writes in
// turn (every third in the light form). Each run: the folder passes its integrity check; a commit told done is whole on file,
// one told failed is not on file at all, one whose outcome is not known is whole or absent;
// and once the folder has been opened again no commit record is left.
TEST(FaultThenKillTest, AFaultAtACommitsEndThenAKillOrAPowerLossInTheNextLeavesEveryCommitWholeOrAbsent) {
    struct Sequence {
        const char* first;
        int lasting;
        const char* then;
    };
    std::vector<Sequence> sequences = {{"emptying", 2, "kill"}, {"folder-sync", 2, "power"}};
    // The longer form (DROVANEL_LONG_FAULTS set): each fault for one write and for three, and
    // each followed by the other end as well.
    if (qEnvironmentVariableIsSet("DROVANEL_LONG_FAULTS")) {
        sequences.insert(sequences.end(), {{"emptying", 1, "kill"}, {"emptying", 3, "power"}, {"folder-sync", 1, "kill"},
                                           {"folder-sync", 3, "power"}});
    }
    // The second commit's writes: every one in the longer form, every third from a seeded first
    // one otherwise (dbtest::WriteSweep).
    int runs = 0, which = 0;
    for (const Sequence& s : sequences) {
        SCOPED_TRACE(std::string(s.first) + " failing " + std::to_string(s.lasting) + ", then " + s.then);
        const dbtest::WriteSweep sweep = dbtest::SweepOfWrites(which++);
        SCOPED_TRACE(sweep.Describe());
        // One folder for the whole sequence: each run starts from what the last one left.
        TestFolder folder;
        AddPairsTable(folder);
        int n = sweep.first, writes = -1;
        for (;; n += sweep.stride) {
            SCOPED_TRACE(n);
            ASSERT_LT(n, 200) << "the second commit never ended";
            const int base = 10 * n;
            auto writer = RunWriter({QStringLiteral("pair-sequence"), folder.Path(), QString::fromLatin1(s.first),
                                     QString::number(s.lasting), QString::fromLatin1(s.then), QString::number(n),
                                     QString::number(base)});
            ASSERT_TRUE(writer->waitForFinished(120000));
            ++runs;
            const QByteArray out = writer->readAllStandardOutput();
            ASSERT_NE(SaidOf(out, "first"), Said::Nothing) << out.constData() << writer->readAllStandardError().constData();
            EXPECT_EQ(folder.IntegrityCheck(), QStringLiteral("ok"));
            for (const int seq : {base + 1, base + 2}) {
                const Said said = SaidOf(out, seq == base + 1 ? "first" : "second");
                const qint64 halves = HalvesOnFile(folder, seq);
                if (said == Said::Committed) EXPECT_EQ(halves, 2) << "told committed: " << seq;
                else if (said == Said::Failed) EXPECT_EQ(halves, 0) << "told failed: " << seq;
                else EXPECT_TRUE(halves == 0 || halves == 2) << halves << " of the two rows of " << seq;
            }
            folder.Open().Close();
            EXPECT_EQ(QDir(folder.Path()).entryList({QStringLiteral("commit.db-*")}, QDir::Files | QDir::Hidden).size(), 0)
                << "commit records left";
            if (SaidOf(out, "second") == Said::Committed) {  // no fault met: past its last write
                writes = WritesSaid(out);
                break;
            }
        }
        // The second commit, from its BeginTrans on, made seven writes at least; the sweep ended
        // within a stride past its last.
        EXPECT_GE(writes, 7);
        EXPECT_GT(n, writes);
        EXPECT_LE(n, writes + sweep.stride);
    }
    std::printf("fault sequences: %d runs\n", runs);
}

// What a run of the writer's "end-then-power" told of a commit at whose point's sync the disk
// failed, and of its read-back.
struct EndThenPower {
    const char* kind;    // "one-file" (billing.db alone) or "two-files" (with inventory.db)
    int lasting;         // writes that meet the I/O error, the first included
    const char* commit;  // what the commit is told
    const char* read;    // what the read-back answers
};

// Runs it in a folder of its own: the commit, the read-back while the disk still fails (on the
// same connection, once more on it opened again when that fails, as the windows read a save
// back), then the power fails. What was told done or found is on file whole; nothing in part.
void RunEndThenPower(const EndThenPower& c) {
    SCOPED_TRACE(std::string(c.kind) + " failing " + std::to_string(c.lasting));
    TestFolder folder;
    AddPairsTable(folder);
    const int seq = 7000 + c.lasting;
    auto writer = RunWriter({QStringLiteral("end-then-power"), folder.Path(), QString::fromLatin1(c.kind),
                             QString::number(c.lasting), QString::number(seq)});
    ASSERT_TRUE(writer->waitForFinished(120000));
    const QByteArray out = writer->readAllStandardOutput();
    EXPECT_EQ(writer->exitCode(), FaultyDisk::kPowerLossExit) << out.constData() << writer->readAllStandardError().constData();
    EXPECT_TRUE(out.contains(QByteArray("commit ") + c.commit)) << out.constData();
    EXPECT_TRUE(out.contains(QByteArray("\nread ") + c.read)) << out.constData();
    // A read on the same connection while the end is not durable fails as not known.
    if (QByteArray(c.read) == "unknown") EXPECT_TRUE(out.contains("first read unknown")) << out.constData();
    const qint64 whole = QByteArray(c.kind) == "one-file" ? 1 : 2;
    const qint64 halves = HalvesOnFile(folder, seq);
    if (out.contains("commit committed") || out.contains("\nread found")) EXPECT_EQ(halves, whole) << out.constData();
    else EXPECT_TRUE(halves == 0 || halves == whole) << halves;
    EXPECT_EQ(folder.IntegrityCheck(), QStringLiteral("ok"));
}

// A commit of one file: its point is the emptying of billing.db's journal, made durable by the
// journal's sync. SQLite's sync of it fails (1), is made again at once (2), and once more as
// the outcome is read (3): committed while one of them succeeds, otherwise not known; each read
// of the read-back then syncs it first (4, and 5 on the connection opened again).
TEST(CommitEndTest, ACommitOfOneFileIsToldDoneOnlyOnceItsEmptiedJournalIsSynced) {
    for (const EndThenPower& c : {EndThenPower{"one-file", 1, "committed", "found"},
                                  EndThenPower{"one-file", 2, "committed", "found"},
                                  EndThenPower{"one-file", 3, "unknown", "found"},
                                  EndThenPower{"one-file", 5, "unknown", "unknown"},
                                  EndThenPower{"one-file", 20, "unknown", "unknown"}})
        RunEndThenPower(c);
}

// A commit across two files whose folder sync after its record's removal keeps failing is not
// known; the journals it leaves name a record that is gone, so a read finds the rows while the
// removal may still be taken back by a power loss. The read-back finds them only once it has
// synced the folder itself. The commit and the reading of its outcome spend seven failing
// writes (the folder's sync, its second try, the syncs of the journals and files that reading
// finds to play back, the folder's sync there); a fault lasting longer meets the read-back's
// own syncs (the folder's on the same connection, then those of the connection opened again);
// from ten writes on the read-back cannot make the end durable: not known.
TEST(CommitEndTest, AReadBackAfterACommitNotKnownFindsItOnlyOnceItsEndIsDurable) {
    for (const EndThenPower& c : {EndThenPower{"two-files", 1, "committed", "found"},
                                  EndThenPower{"two-files", 7, "unknown", "found"},
                                  EndThenPower{"two-files", 8, "unknown", "found"},
                                  EndThenPower{"two-files", 10, "unknown", "unknown"},
                                  EndThenPower{"two-files", 20, "unknown", "unknown"}})
        RunEndThenPower(c);
}

// While the end of the last commit is not durable and the disk keeps failing, nothing on the
// folder's handle reads or begins past it: a read (on the connection that committed, or on
// another) fails as not known, a lone write and a transaction are not begun. Once the disk is
// back, the next statement syncs it first and goes on.
TEST(CommitEndTest, NothingReadsOrBeginsPastACommitEndNotYetDurable) {
    FaultyDisk disk;
    TestFolder folder;
    AddPairsTable(folder);
    db::Connection conn = folder.Open();
    db::Connection other = folder.Open();
    const QString count = QStringLiteral("select count(*) as N from billing..tbTestRows where Seq = 8001");
    for (const bool twoFiles : {false, true}) {
        SCOPED_TRACE(twoFiles ? "two files" : "one file");
        const int seq = twoFiles ? 8002 : 8001;
        conn.BeginTrans();
        conn.Execute(QStringLiteral("insert into billing..tbTestRows (Writer, Seq, Note) values ('t', %1, 'pair')").arg(seq));
        if (twoFiles)
            conn.Execute(QStringLiteral("insert into inventory..tbTestPairs (Writer, Seq) values ('t', %1)").arg(seq));
        disk.ArmAt(Fault::IoError,
                   twoFiles ? std::function<bool(const dbtest::DiskWrite&)>(&SyncsTheFolderOfTheCommitRecord)
                            : [](const dbtest::DiskWrite& w) {
                                  return QByteArray(w.op) == "sync" &&
                                         QString::fromStdString(w.path).endsWith(QLatin1String("billing.db-journal")) &&
                                         w.size == 0;
                              },
                   1000);
        try {
            conn.CommitTrans();
            ADD_FAILURE() << "told committed";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.Number(), db::errc::kOutcomeUnknown) << e.what();
            conn.RollbackTrans();
        }
        const QString read = QStringLiteral("select count(*) as N from billing..tbTestRows where Seq = %1").arg(seq);
        for (db::Connection* c : {&conn, &other}) {
            try {
                c->Execute(read);
                ADD_FAILURE() << "read past a commit end not durable";
            } catch (const db::DbError& e) {
                EXPECT_EQ(e.Number(), db::errc::kOutcomeUnknown) << e.what();
                EXPECT_TRUE(e.Description().contains(QLatin1String("the statement was not run"))) << e.what();
            }
        }
        EXPECT_THROW(other.Execute(QStringLiteral("update billing..tbTestCounter set Total = 1")), db::DbError);
        try {
            other.BeginTrans();
            ADD_FAILURE() << "begun past a commit end not durable";
        } catch (const db::DbError& e) {
            EXPECT_NE(e.Number(), db::errc::kOutcomeUnknown) << e.what();
            EXPECT_TRUE(e.Description().contains(QLatin1String("nothing was begun"))) << e.what();
        }
        EXPECT_EQ(other.TransactionLevel(), 0);
        disk.Disarm();
        // The disk back: the read syncs the end first, and finds the rows.
        EXPECT_EQ(other.Execute(read).Integer(QStringLiteral("N")), 1);
        EXPECT_EQ(HalvesOnFile(folder, seq), twoFiles ? 2 : 1);
        other.BeginTrans();
        other.Execute(QStringLiteral("update billing..tbTestCounter set Total = %1").arg(seq));
        other.CommitTrans();
        EXPECT_EQ(folder.RawCount(QStringLiteral("select Total from tbTestCounter")), seq);
    }
    EXPECT_EQ(conn.Execute(count).Integer(QStringLiteral("N")), 1);
    EXPECT_EQ(folder.IntegrityCheck(), QStringLiteral("ok"));
}

TEST(AtomicCommitTest, ACopyTakenWhileTransactionsCommitHoldsEachOfThemWhole) {
    TestFolder folder;
    AddPairsTable(folder);
    auto writer = RunWriter({QStringLiteral("pairs"), folder.Path(), QStringLiteral("p")});
    QByteArray seen;
    QElapsedTimer timer;
    timer.start();
    while (!seen.contains("ready") && timer.elapsed() < 120000 && writer->state() == QProcess::Running) {
        writer->waitForReadyRead(1000);
        seen += writer->readAllStandardOutput();
    }
    ASSERT_TRUE(seen.contains("ready")) << writer->readAllStandardError().constData();
    QTemporaryDir copies;
    qint64 last = 0;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Some transactions between the copies.
        while (Raw(folder.Path()).Number(QStringLiteral("select count(*) from inventory.tbTestPairs")) < last + 20
               && writer->state() == QProcess::Running)
            QThread::msleep(10);
        const QString copy = copies.filePath(QStringLiteral("copy%1").arg(i));
        db::embedded::BackupDataFolder(folder.Path(), copy);
        ASSERT_TRUE(db::embedded::IsDataFolder(copy));
        Raw raw(copy);
        const qint64 rows = raw.Number(QStringLiteral("select count(*) from main.tbTestRows where Note = 'pair'"));
        EXPECT_GT(rows, last);
        last = rows;
        EXPECT_EQ(raw.Number(QStringLiteral("select count(*) from inventory.tbTestPairs")), rows);
        EXPECT_EQ(raw.Number(QStringLiteral("select count(*) from main.tbTestRows r where Note = 'pair' and not exists "
                                            "(select 1 from inventory.tbTestPairs p where p.Seq = r.Seq)")), 0);
        EXPECT_EQ(raw.Number(QStringLiteral("select Total from main.tbTestCounter")),
                  raw.Number(QStringLiteral("select max(Seq) from main.tbTestRows where Note = 'pair'")));
        // The copy opens as a data folder of its own.
        db::Connection conn;
        conn.Open(db::EmbeddedConnectionString(copy));
        EXPECT_EQ(conn.Execute(QStringLiteral("select count(*) as N from inventory..tbTestPairs")).Integer(QStringLiteral("N")),
                  rows);
    }
    writer->kill();
    writer->waitForFinished(30000);
    // A copy is never written over an existing folder.
    EXPECT_THROW(db::embedded::BackupDataFolder(folder.Path(), copies.filePath(QStringLiteral("copy0"))), db::DbError);
}

TEST(AtomicCommitTest, AFolderKeptWithWriteAheadLogsOpensWithEveryRowAndWithoutThem) {
    // A folder of an earlier version whose last saves are still in the log beside billing.db:
    // copied while the program that wrote them still had the file open.
    TestFolder made;
    QTemporaryDir dir;
    const QString older = dir.filePath(QStringLiteral("older"));
    {
        sqlite3* handle = nullptr;
        ASSERT_EQ(sqlite3_open_v2(DatabaseFile(made.Path(), QStringLiteral("billing")).toUtf8().constData(), &handle,
                                  SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        sqlite3_exec(handle, "pragma journal_mode = wal; pragma wal_autocheckpoint = 0; "
                             "insert into tbTestRows (Writer, Seq, Note) values ('logged', 1, 'in the log');"
                             "update tbTestCounter set Total = 7;", nullptr, nullptr, nullptr);
        ASSERT_GT(QFileInfo(DatabaseFile(made.Path(), QStringLiteral("billing")) + QStringLiteral("-wal")).size(), 0);
        QDir().mkpath(older);
        for (const QString& file : QDir(made.Path()).entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(QDir(made.Path()).filePath(file), QDir(older).filePath(file)));
        sqlite3_close(handle);
    }
    QFile::remove(db::embedded::CommitFile(older));  // earlier versions had none
    ASSERT_TRUE(QFileInfo::exists(DatabaseFile(older, QStringLiteral("billing")) + QStringLiteral("-wal")));

    db::Connection conn;
    conn.Open(db::EmbeddedConnectionString(older));
    EXPECT_EQ(conn.Execute(QStringLiteral("select Note from billing..tbTestRows where Writer = 'logged'")).Text(QStringLiteral("Note")),
              QStringLiteral("in the log"));
    EXPECT_EQ(conn.Execute(QStringLiteral("select Total from billing..tbTestCounter")).Integer(QStringLiteral("Total")), 7);
    // Written into the file itself: the log is gone, every file is there, each with a rollback
    // journal (the file's header says so), and a transaction over two files commits.
    EXPECT_FALSE(QFileInfo::exists(DatabaseFile(older, QStringLiteral("billing")) + QStringLiteral("-wal")));
    EXPECT_TRUE(QFileInfo::exists(db::embedded::CommitFile(older)));
    for (const QString& name : db::embedded::DatabaseNames()) {
        QFile file(DatabaseFile(older, name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_EQ(file.read(20).mid(18, 2), QByteArray("\x01\x01", 2)) << name.toStdString();
    }
    conn.Close();
    Raw raw(older);
    raw.Exec(QStringLiteral("create table inventory.tbTestPairs (ID integer primary key, Writer varchar(20), Seq int)"));
    conn.Open(db::EmbeddedConnectionString(older));
    WritePair(conn, 5);
    conn.CommitTrans();
    EXPECT_EQ(Raw(older).Halves(5), 2);
}

}  // namespace
