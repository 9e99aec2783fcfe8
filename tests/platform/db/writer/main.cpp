// Writes rows to a data folder from a process of its own, for the tests of several
// processes sharing one folder:
//   platform_db_writer write <folder> <writer> <count>   count transactions of one row each,
//                                                        plus a shared counter, then exits
//   platform_db_writer churn <folder> <writer>           transactions of ten rows each until
//                                                        killed; prints "ready" first
//   platform_db_writer hold <folder> <writer>            commits ten rows, then writes ten more
//                                                        in a transaction, prints "inside" and
//                                                        waits to be killed
//   platform_db_writer counter <folder> <writer> <count> count transactions that each read the
//                                                        shared counter, write it back one
//                                                        higher and add a row, as a series
//                                                        number is advanced
//   platform_db_writer spill <folder> <writer>           commits ten rows, then writes far more
//                                                        than the page cache holds in a
//                                                        transaction, prints "inside" and
//                                                        waits to be killed
//   platform_db_writer pairs <folder> <writer>           transactions of a row in billing and
//                                                        one in inventory (tbTestPairs) with
//                                                        the counter, until killed; prints
//                                                        "ready" first
//   platform_db_writer pair-fault <folder> kill|power <n> one such transaction (sequence n)
//                                                        whose commit meets a kill or a power
//                                                        loss at its n-th write; prints
//                                                        "committed" when it came through,
//                                                        then "writes w", the writes of its
//                                                        commit
//   platform_db_writer pair-sequence <folder> <fault> <lasting> kill|power <n> <base>
//                                                        one such transaction (base + 1) whose
//                                                        commit meets an I/O error lasting that
//                                                        many writes at the emptying of
//                                                        billing.db's journal ("emptying") or at
//                                                        the folder's sync after the commit
//                                                        record's removal ("folder-sync"); prints
//                                                        "first committed|failed|unknown"; then
//                                                        the next (base + 2), which meets a
//                                                        kill or a power loss at its n-th write
//                                                        from its BeginTrans on; prints "second
//                                                        committed|failed|unknown", then
//                                                        "writes w" (from its BeginTrans on)
//   platform_db_writer end-then-power <folder> one-file|two-files <lasting> <seq>
//                                                        one transaction (sequence seq): a row
//                                                        in billing, with one in inventory for
//                                                        two files; its commit meets an I/O
//                                                        error lasting that many writes at the
//                                                        sync of its commit point (billing.db's
//                                                        emptied journal, or the folder after
//                                                        the commit record's removal); prints
//                                                        "commit committed|failed|unknown";
//                                                        then, the fault lasting on, reads the
//                                                        rows back as a window does (on the same
//                                                        connection, once more on it opened
//                                                        again when that fails); prints "first
//                                                        read found|absent|part|unknown|failed"
//                                                        (on the same connection) and "read
//                                                        found|absent|part|unknown"; then the
//                                                        power fails
//   platform_db_writer call-counter <folder> <writer> <count>
//                                                        count calls, outside a transaction, of
//                                                        a procedure that reads the shared
//                                                        counter, then writes it one higher
//                                                        and adds a row
//   platform_db_writer look-up <folder> <writer> <timeout>
//                                                        with that wait for locks: a select and
//                                                        a procedure that only reads; prints
//                                                        the rows each found ("rows n n")
//   platform_db_writer odbc <connection string> <timeout> [default database]
//                                                        opens an ODBC connection with that
//                                                        command timeout (and default
//                                                        database), reads and updates once
// Exits 1 with the error on standard error when any statement fails.
#include "platform/db/Connection.h"
#include "platform/db/ErrorCodes.h"
#include "platform/db/SqlText.h"
#include "platform/db/embedded/EmbeddedDatabase.h"
#include "platform/db/embedded/ProcedureCatalog.h"
#include "support/FaultyDisk.h"
#include "support/LeakCheck.h"

#include <QCoreApplication>
#include <QThread>

#include <sqlite3.h>

#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    support::MapWritablePartsForTheLeakCheck();
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: %s write|churn <folder> <writer> [count]\n", argv[0]);
        return 2;
    }
    const QString mode = args[1];
    const QString folder = args[2];
    const QString writer = args[3];
    try {
        if (mode == QLatin1String("odbc")) {
            db::Connection odbc;
            odbc.SetCommandTimeout(args[3].toInt());
            if (args.size() > 4) odbc.SetDefaultDatabase(args[4]);
            odbc.Open(args[2]);
            odbc.Execute(QStringLiteral("select * from tbPatient"));
            odbc.Execute(QStringLiteral("update tbPatient set Note = Note where 1 = 0"));
            std::printf("default database %s\n", odbc.DefaultDatabase().toUtf8().constData());
            return 0;
        }
        std::unique_ptr<dbtest::FaultyDisk> disk;
        if (mode == QLatin1String("pair-fault") || mode == QLatin1String("pair-sequence") ||
            mode == QLatin1String("end-then-power"))
            disk = std::make_unique<dbtest::FaultyDisk>();
        db::Connection conn;
        conn.Open(db::EmbeddedConnectionString(folder));
        auto pair = [&](int seq) {
            conn.BeginTrans();
            conn.Execute(QStringLiteral("insert into billing..tbTestRows (Writer, Seq, Note) values ('t', %1, 'pair')").arg(seq));
            conn.Execute(QStringLiteral("insert into inventory..tbTestPairs (Writer, Seq) values ('t', %1)").arg(seq));
            conn.Execute(QStringLiteral("update billing..tbTestCounter set Total = %1").arg(seq));
        };
        if (mode == QLatin1String("pairs")) {
            std::printf("ready\n");
            std::fflush(stdout);
            for (int seq = 1;; ++seq) {
                pair(seq);
                conn.CommitTrans();
            }
        }
        if (mode == QLatin1String("pair-fault")) {
            const int n = args.value(4).toInt();
            pair(n);
            disk->Arm(writer == QLatin1String("kill") ? dbtest::Fault::Kill : dbtest::Fault::PowerLoss, n);
            conn.CommitTrans();
            const int writes = disk->WritesSinceArmed();
            disk->Disarm();
            std::printf("committed\nwrites %d\n", writes);
            std::fflush(stdout);
            return 0;
        }
        if (mode == QLatin1String("pair-sequence")) {
            const QString first = writer;
            const int lasting = args.value(4).toInt();
            const bool kill = args.value(5) == QLatin1String("kill");
            const int n = args.value(6).toInt();
            const int base = args.value(7).toInt();  // the sequences are base + 1 and base + 2
            auto said = [&](const char* which) {
                try {
                    conn.CommitTrans();
                    std::printf("%s committed\n", which);
                } catch (const db::DbError& e) {
                    std::printf("%s %s\n", which, e.Number() == db::errc::kOutcomeUnknown ? "unknown" : "failed");
                    conn.RollbackTrans();
                }
                std::fflush(stdout);
            };
            pair(base + 1);
            disk->ArmAt(dbtest::Fault::IoError, [first](const dbtest::DiskWrite& w) {
                const QString path = QString::fromStdString(w.path);
                if (first == QLatin1String("emptying"))
                    return QByteArray(w.op) == "truncate" && path.endsWith(QLatin1String("billing.db-journal"));
                return QByteArray(w.op) == "sync" && !path.endsWith(QLatin1String(".db")) &&
                       !path.endsWith(QLatin1String("-journal")) && !path.contains(QLatin1String("commit.db-"));
            }, lasting);
            said("first");
            const bool fired = disk->Fired();
            disk->Disarm();
            if (!fired) {
                std::fprintf(stderr, "the first commit never met its fault\n");
                return 3;
            }
            disk->Arm(kill ? dbtest::Fault::Kill : dbtest::Fault::PowerLoss, n);
            try {
                pair(base + 2);
                said("second");
            } catch (const db::DbError&) {
                std::printf("second failed\n");
                std::fflush(stdout);
            }
            std::printf("writes %d\n", disk->WritesSinceArmed());
            disk->Disarm();
            return 0;
        }
        if (mode == QLatin1String("end-then-power")) {
            const bool twoFiles = writer == QLatin1String("two-files");
            const int lasting = args.value(4).toInt();
            const int seq = args.value(5).toInt();
            conn.BeginTrans();
            conn.Execute(QStringLiteral("insert into billing..tbTestRows (Writer, Seq, Note) values ('t', %1, 'pair')").arg(seq));
            if (twoFiles)
                conn.Execute(QStringLiteral("insert into inventory..tbTestPairs (Writer, Seq) values ('t', %1)").arg(seq));
            disk->ArmAt(dbtest::Fault::IoError, [twoFiles](const dbtest::DiskWrite& w) {
                const QString path = QString::fromStdString(w.path);
                if (QByteArray(w.op) != "sync") return false;
                if (!twoFiles) return path.endsWith(QLatin1String("billing.db-journal")) && w.size == 0;
                return !path.endsWith(QLatin1String(".db")) && !path.endsWith(QLatin1String("-journal")) &&
                       !path.contains(QLatin1String("commit.db-"));
            }, lasting);
            try {
                conn.CommitTrans();
                std::printf("commit committed\n");
            } catch (const db::DbError& e) {
                std::printf("commit %s\n", e.Number() == db::errc::kOutcomeUnknown ? "unknown" : "failed");
                conn.RollbackTrans();
            }
            if (!disk->Fired()) {
                std::fprintf(stderr, "the commit never met its fault\n");
                return 3;
            }
            auto rows = [seq](db::Connection& c) {
                return c.Execute(QStringLiteral("select count(*) as N from billing..tbTestRows where Seq = %1 and Note = 'pair'")
                                     .arg(seq)).Integer(QStringLiteral("N")) +
                       c.Execute(QStringLiteral("select count(*) as N from inventory..tbTestPairs where Seq = %1").arg(seq))
                           .Integer(QStringLiteral("N"));
            };
            const qint64 whole = twoFiles ? 2 : 1;
            auto answer = [whole](qint64 found) {
                return found == 0 ? "absent" : found == whole ? "found" : "part";
            };
            qint64 found = -1;
            try {
                found = rows(conn);
                std::printf("first read %s\n", answer(found));
            } catch (const db::DbError& e) {
                std::printf("first read %s\n", e.Number() == db::errc::kOutcomeUnknown ? "unknown" : "failed");
                const QString text = conn.ConnectionString();
                conn.Close();
                try {
                    conn.Open(text);
                    found = rows(conn);
                } catch (const db::DbError&) {
                }
            }
            std::printf("read %s\n", found < 0 ? "unknown" : answer(found));
            std::fflush(stdout);
            disk->LosePower();
        }
        if (mode == QLatin1String("call-counter")) {
            db::embedded::ProcedureCatalog::Instance().Add(
                QStringLiteral("billing..spTest_NextCount"), [](db::embedded::ProcedureContext& ctx) {
                    const qint64 total = ctx.Query(QStringLiteral("select Total from billing.tbTestCounter where CounterID = 1"))
                                             .at(0, QStringLiteral("Total"))
                                             .toInteger();
                    QThread::usleep(200);  // between the read and the write
                    ctx.Exec(QStringLiteral("update billing.tbTestCounter set Total = ? where CounterID = 1"), {total + 1});
                    ctx.Exec(QStringLiteral("insert into billing.tbTestRows (Writer, Seq, Note) values (?, ?, 'c')"),
                             {ctx.Arg(0), total + 1});
                });
            const int count = args.size() > 4 ? args[4].toInt() : 100;
            for (int i = 0; i < count; ++i)
                conn.Execute(QStringLiteral("billing..spTest_NextCount %1").arg(db::Quote(writer)));
            return 0;
        }
        if (mode == QLatin1String("look-up")) {
            db::embedded::ProcedureCatalog::Instance().Add(
                QStringLiteral("billing..spTest_CountRows"), [](db::embedded::ProcedureContext& ctx) {
                    db::embedded::Rows rows = ctx.Query(QStringLiteral("select count(*) as N from billing.tbTestRows"));
                    ctx.Query(QStringLiteral("select Total from billing.tbTestCounter"));
                    ctx.SetResult(std::move(rows));
                });
            conn.SetCommandTimeout(args.value(4).toInt());
            const qint64 selected =
                conn.Execute(QStringLiteral("select count(*) as N from billing..tbTestRows")).Integer(QStringLiteral("N"));
            const qint64 called = conn.Execute(QStringLiteral("billing..spTest_CountRows")).Integer(QStringLiteral("N"));
            std::printf("rows %lld %lld\n", static_cast<long long>(selected), static_cast<long long>(called));
            std::fflush(stdout);
            return 0;
        }
        if (mode == QLatin1String("write")) {
            const int count = args.size() > 4 ? args[4].toInt() : 500;
            for (int i = 0; i < count; ++i) {
                conn.BeginTrans();
                conn.Execute(QStringLiteral("insert into billing..tbTestRows (Writer, Seq, Note) "
                                            "values (%1, %2, 'w')")
                                 .arg(db::Quote(writer))
                                 .arg(i));
                conn.Execute(QStringLiteral("update billing..tbTestCounter set Total = Total + 1 "
                                            "where CounterID = 1"));
                conn.CommitTrans();
            }
            return 0;
        }
        if (mode == QLatin1String("counter")) {
            const int count = args.size() > 4 ? args[4].toInt() : 200;
            for (int i = 0; i < count; ++i) {
                conn.BeginTrans();
                const qint64 total = conn.Execute(QStringLiteral("select Total from billing..tbTestCounter "
                                                                 "where CounterID = 1")).Integer(QStringLiteral("Total"));
                QThread::usleep(200);  // between the read and the write, as a window's code is
                conn.Execute(QStringLiteral("update billing..tbTestCounter set Total = %1 where CounterID = 1")
                                 .arg(total + 1));
                conn.Execute(QStringLiteral("insert into billing..tbTestRows (Writer, Seq, Note) values (%1, %2, 'n')")
                                 .arg(db::Quote(writer))
                                 .arg(total + 1));
                conn.CommitTrans();
            }
            return 0;
        }
        if (mode == QLatin1String("spill")) {
            conn.BeginTrans();
            for (int i = 0; i < 10; ++i) {
                conn.Execute(QStringLiteral("insert into billing..tbTestRows (Writer, Seq, Note) values (%1, %2, 'committed')")
                                 .arg(db::Quote(writer))
                                 .arg(i));
            }
            conn.CommitTrans();
            // A small page cache, so that the transaction below spills into the database file.
            const auto engine = db::embedded::EmbeddedDatabase::Open(folder);
            sqlite3_exec(engine->Handle(), "PRAGMA billing.cache_size = 20", nullptr, nullptr, nullptr);
            conn.BeginTrans();
            const QString big(2000, u'u');
            for (int i = 0; i < 3000; ++i) {  // some 6 MB: beyond the page cache
                conn.Execute(QStringLiteral("insert into billing..tbTestRows (Writer, Seq, Note) values (%1, %2, '%3')")
                                 .arg(db::Quote(writer))
                                 .arg(100 + i)
                                 .arg(big));
            }
            std::printf("inside\n");
            std::fflush(stdout);
            for (;;) QThread::sleep(1);
        }
        if (mode == QLatin1String("hold")) {
            for (int txn = 0; txn < 2; ++txn) {
                conn.BeginTrans();
                for (int i = 0; i < 10; ++i) {
                    conn.Execute(QStringLiteral("insert into billing..tbTestRows (Writer, Seq, Note) "
                                                "values (%1, %2, '%3')")
                                     .arg(db::Quote(writer))
                                     .arg(txn * 10 + i)
                                     .arg(txn == 0 ? QStringLiteral("committed") : QStringLiteral("uncommitted")));
                }
                if (txn == 0) conn.CommitTrans();
            }
            std::printf("inside\n");
            std::fflush(stdout);
            for (;;) QThread::sleep(1);
        }
        if (mode == QLatin1String("churn")) {
            std::printf("ready\n");
            std::fflush(stdout);
            for (int batch = 0;; ++batch) {
                conn.BeginTrans();
                for (int i = 0; i < 10; ++i) {
                    conn.Execute(QStringLiteral("insert into billing..tbTestRows (Writer, Seq, Note) "
                                                "values (%1, %2, 'batch %3')")
                                     .arg(db::Quote(writer))
                                     .arg(batch * 10 + i)
                                     .arg(batch));
                }
                conn.CommitTrans();
            }
        }
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 2;
}
