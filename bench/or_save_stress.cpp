// or_save_stress <scratch folder> [--workers=N] [--receipts=N] [--fail-every=N] [--kills=N]
// The reliability of the OR save over one data folder:
//  1. N processes save receipts at once as one cashier (1001) from one series (suffix "S"), each
//     paying assessments of its own; every fail-every-th receipt is first saved so that the
//     database refuses it part-way (an item that is not on file) and then saved again. A save
//     that loses the race for a number takes the next free one.
//  2. One process saving receipts without pause is killed (SIGKILL) at a random moment, again
//     and again.
// After phase 1 and after every kill the folder is checked: every database file passes SQLite's
// integrity check; no number is on file twice; the series has no gap; every receipt has its
// master, its lines and its payment rows, the master's amount is its lines' net; no assessment
// is marked paid by a receipt that is not on file; the cashier's counter follows the last
// receipt. The counts are printed; the exit status is 0 only when every check held.
//
//   or_save_stress --worker <data folder> <worker id> <receipts> <fail every>   (one worker)

#include "OrSaveSupport.h"
#include "RawDatabase.h"

#include "platform/db/Connection.h"
#include "platform/db/embedded/DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

int Worker(const QString& folder, int id, int receipts, int failEvery) {
    const QString cs = db::EmbeddedConnectionString(folder);
    db::Connection save, lookups;
    for (db::Connection* c : {&save, &lookups}) {
        c->Open(cs);
        c->SetDefaultDatabase(QStringLiteral("BILLING"));
        c->SetCommandTimeout(120);
    }
    double counter = 1;
    int saved = 0, failedOnPurpose = 0, lostRaces = 0;
    for (int k = 0; k < receipts; ++k) {
        const orsave::Assessment a =
            orsave::AddAssessment(lookups, QStringLiteral("W%1-%2").arg(id).arg(k, 5, 10, QLatin1Char('0')), 3);
        bool sabotage = failEvery > 0 && k % failEvery == failEvery - 1;
        for (;;) {
            orsave::NextFreeNumber(lookups, counter);
            entry::ReceiptSaveInput in = orsave::ReceiptFor(a, counter);
            if (sabotage) in.items.back().AssessID = QStringLiteral("999999999");
            const entry::ReceiptSaveResult r = entry::SaveOfficialReceipt(in, save, lookups, {});
            if (r.status == entry::ReceiptSaveResult::Saved) {
                counter = r.counters.NextORNumber;
                ++saved;
                std::printf("saved %s\n", qPrintable(in.receiptNumber));
                std::fflush(stdout);
                break;
            }
            if (r.status == entry::ReceiptSaveResult::Refused) {
                std::fprintf(stderr, "worker %d: refused: %s\n", id, qPrintable(r.refusal));
                return 2;
            }
            if (sabotage) {
                ++failedOnPurpose;
                sabotage = false;
            } else {
                ++lostRaces;  // the number was taken meanwhile, or the database was busy
            }
        }
    }
    std::printf("worker %d: %d saved, %d failed on purpose, %d retried\n", id, saved, failedOnPurpose, lostRaces);
    return 0;
}

struct Check {
    int failures = 0;
    void Fail(const std::string& what) {
        ++failures;
        std::printf("  FAILED: %s\n", what.c_str());
    }
};

long Count(RawDatabase& raw, const std::string& sql) {
    sqlite3_stmt* s = raw.Prepare(sql);
    long n = -1;
    if (sqlite3_step(s) == SQLITE_ROW) n = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    return n;
}

// Checks the folder; the number of receipts of the series on file.
long Verify(const QString& folder, Check& check) {
    RawDatabase raw(folder);
    for (const QString& name : db::embedded::DatabaseNames()) {
        sqlite3_stmt* s = raw.Prepare("PRAGMA \"" + name.toStdString() + "\".integrity_check");
        std::string result;
        if (sqlite3_step(s) == SQLITE_ROW) result = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
        if (result != "ok") check.Fail(name.toStdString() + " integrity: " + result);
    }
    const std::string series = "RefNum like 'OR%S'";
    std::vector<long> numbers;
    {
        sqlite3_stmt* s = raw.Prepare("select RefNum from billing.tbCashORMaster where " + series);
        while (sqlite3_step(s) == SQLITE_ROW) {
            const std::string n = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            numbers.push_back(std::stol(n.substr(2, n.size() - 3)));
        }
        sqlite3_finalize(s);
    }
    std::sort(numbers.begin(), numbers.end());
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0 && numbers[i] == numbers[i - 1]) check.Fail("number used twice: " + std::to_string(numbers[i]));
        if (numbers[i] != static_cast<long>(i) + 1) {
            check.Fail("gap in the series before " + std::to_string(numbers[i]));
            break;
        }
    }
    const struct {
        const char* what;
        std::string sql;
    } zero[] = {
        {"receipts without lines",
         "select count(*) from billing.tbCashORMaster m where m." + series +
             " and not exists (select 1 from billing.tbCashChargeSlips c where c.RefNum = m.RefNum)"},
        {"receipts without payment rows",
         "select count(*) from billing.tbCashORMaster m where m." + series +
             " and not exists (select 1 from billing.tbCashPaymentDiscount p where p.RefNum = m.RefNum)"},
        {"lines without their receipt",
         "select count(*) from billing.tbCashChargeSlips c where c." + series +
             " and not exists (select 1 from billing.tbCashORMaster m where m.RefNum = c.RefNum)"},
        {"payment rows without their receipt",
         "select count(*) from billing.tbCashPaymentDiscount p where p." + series +
             " and not exists (select 1 from billing.tbCashORMaster m where m.RefNum = p.RefNum)"},
        {"requests without their receipt",
         "select count(*) from billing.tbCashCommunication p where p." + series +
             " and not exists (select 1 from billing.tbCashORMaster m where m.RefNum = p.RefNum)"},
        {"receipts whose amount is not their lines' net",
         "select count(*) from billing.tbCashORMaster m where m." + series +
             " and abs(m.Amount - (select sum(NetAmount) from billing.tbCashChargeSlips c where c.RefNum = m.RefNum)) "
             "> 0.001"},
        {"receipts whose amount is not their payment rows' net",
         "select count(*) from billing.tbCashORMaster m where m." + series +
             " and abs(m.Amount - (select sum(NetAmount) from billing.tbCashPaymentDiscount p where p.RefNum = "
             "m.RefNum)) > 0.001"},
        {"assessments paid by a receipt not on file",
         "select count(*) from billing.tbCashAssessment a where a.RecordStatus = 'P' and a.ORNumber like 'OR%S' and "
         "not exists (select 1 from billing.tbCashORMaster m where m.RefNum = a.ORNumber)"},
        {"receipts with an assessment item left unpaid",
         "select count(*) from billing.tbCashORMaster m join billing.tbCashChargeSlips c on c.RefNum = m.RefNum "
         "join billing.tbCashAssessment a on a.RefNum = c.Reference where m." + series +
             " and (a.RecordStatus <> 'P' or a.ORNumber <> m.RefNum)"},
    };
    for (const auto& z : zero) {
        const long n = Count(raw, z.sql);
        if (n != 0) check.Fail(std::string(z.what) + ": " + std::to_string(n));
    }
    if (!numbers.empty()) {
        const long counter = Count(raw, "select cast(ORNumber as integer) from billing.tbCashReceiptTerminal where "
                                        "TerminalID = '1001'");
        if (counter != numbers.back() + 1)
            check.Fail("the cashier's counter is " + std::to_string(counter) + ", the last receipt " +
                       std::to_string(numbers.back()));
    }
    return static_cast<long>(numbers.size());
}

int Arg(const QStringList& args, const QString& name, int fallback) {
    for (const QString& a : args)
        if (a.startsWith(QStringLiteral("--") + name + QLatin1Char('='))) return a.section(QLatin1Char('='), 1).toInt();
    return fallback;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 6 && args[1] == QLatin1String("--worker"))
        return Worker(args[2], args[3].toInt(), args[4].toInt(), args[5].toInt());
    if (args.size() < 2 || args[1].startsWith(QLatin1String("--"))) {
        std::fprintf(stderr, "usage: or_save_stress <scratch folder> [--workers=N] [--receipts=N] [--fail-every=N] "
                             "[--kills=N]\n");
        return 2;
    }
    const int workers = Arg(args, QStringLiteral("workers"), 4);
    const int receipts = Arg(args, QStringLiteral("receipts"), 25);
    const int failEvery = Arg(args, QStringLiteral("fail-every"), 5);
    const int kills = Arg(args, QStringLiteral("kills"), 30);
    const QString folder = QDir(args[1]).absoluteFilePath(QStringLiteral("data"));
    QDir(folder).removeRecursively();
    orsave::DemoFolder(folder);
    Check check;

    // 1. Processes saving at once.
    std::vector<std::unique_ptr<QProcess>> running;
    for (int w = 0; w < workers; ++w) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(app.applicationFilePath(), {QStringLiteral("--worker"), folder, QString::number(w + 1),
                                             QString::number(receipts), QString::number(failEvery)});
        running.push_back(std::move(p));
    }
    for (auto& p : running) {
        p->waitForFinished(-1);
        const QList<QByteArray> lines = p->readAllStandardOutput().split('\n');
        for (const QByteArray& l : lines)
            if (l.startsWith("worker")) std::printf("%s\n", l.constData());
        if (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0) check.Fail("a worker did not end well");
    }
    const long afterPhase1 = Verify(folder, check);
    std::printf("phase 1: %d processes, %ld receipts on file (expected %d)\n", workers, afterPhase1,
                workers * receipts);
    if (afterPhase1 != workers * receipts) check.Fail("receipts on file after phase 1");

    // 2. A saving process killed at random moments.
    long savedBeforeKills = afterPhase1;
    long reportedSaved = 0;
    for (int k = 0; k < kills; ++k) {
        QProcess p;
        p.start(app.applicationFilePath(), {QStringLiteral("--worker"), folder, QString::number(1000 + k),
                                            QStringLiteral("100000"), QStringLiteral("0")});
        p.waitForStarted();
        QThread::msleep(static_cast<unsigned long>(QRandomGenerator::global()->bounded(150, 900)));
        p.kill();
        p.waitForFinished(-1);
        reportedSaved += p.readAllStandardOutput().count("saved OR");
        const long now = Verify(folder, check);
        if (now < savedBeforeKills + reportedSaved) check.Fail("a receipt reported saved is missing");
    }
    const long total = Verify(folder, check);
    std::printf("phase 2: %d kills, %ld receipts saved between them (%ld reported before the kill), %ld on file\n",
                kills, total - savedBeforeKills, reportedSaved, total);
    std::printf("%s: %d failed checks\n", check.failures == 0 ? "OK" : "FAILED", check.failures);
    return check.failures == 0 ? 0 : 1;
}
