// Two programs on one data folder, as two cash desks of one machine would be: one saves OR
// receipts back to back (a fresh assessment charged, then its receipt saved; the save is
// timed), the other looks receipts and
// patients up without pause (selects, and the program's read-only procedures). Each runs for
// the same time; each prints how long each of its operations took (its wait): the median, the
// worst, how many took over a second, and its errors.
//
//   two_programs_bench <scratch folder> [--seconds=30]
//
// The folder (made when missing) holds the demo data folder the two programs share; put it on
// the disk the program would use, not in memory, so that the commits' syncs cost what they
// cost. The exit status is 1 when either side met an error.
#include "OrSaveSupport.h"

#include "entry/common/save/ReceiptSave.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

db::Connection OpenOn(const QString& folder) {
    db::Connection c;
    c.Open(db::EmbeddedConnectionString(folder));
    c.SetDefaultDatabase(QStringLiteral("BILLING"));
    return c;  // the program's default wait for a lock (30 s)
}

// The waits of one side, in milliseconds, and its errors.
struct Waits {
    std::vector<double> ms;
    int errors = 0;
    QString firstError;

    void Fail(const QString& what) {
        if (errors++ == 0) firstError = what;
    }
    void Print(const char* side) {
        std::sort(ms.begin(), ms.end());
        const double median = ms.empty() ? 0 : ms[ms.size() / 2];
        const double worst = ms.empty() ? 0 : ms.back();
        const long over = std::count_if(ms.begin(), ms.end(), [](double v) { return v > 1000.0; });
        std::printf("%-8s %6zu operations  median %8.2f ms  worst %8.2f ms  over 1 s: %ld  errors: %d%s%s\n", side,
                    ms.size(), median, worst, over, errors, errors ? "  first: " : "", qPrintable(firstError));
        std::fflush(stdout);
    }
};

int Saver(const QString& folder, int seconds) {
    db::Connection save = OpenOn(folder), lookups = OpenOn(folder);
    double counter = 1;
    Waits waits;
    QDeadlineTimer deadline(qint64(seconds) * 1000);
    for (int k = 0; !deadline.hasExpired(); ++k) {
        try {
            // The assessment the receipt pays, charged in one transaction (not timed).
            orsave::NextFreeNumber(lookups, counter);
            lookups.BeginTrans();
            const orsave::Assessment a = orsave::AddAssessment(
                lookups, QStringLiteral("TWO%1-%2").arg(QCoreApplication::applicationPid()).arg(k, 6, 10, QLatin1Char('0')),
                10);
            lookups.CommitTrans();
            entry::ReceiptSaveInput in = orsave::ReceiptFor(a, counter);
            QElapsedTimer timer;
            timer.start();
            const entry::ReceiptSaveResult r = entry::SaveOfficialReceipt(in, save, lookups, {});
            waits.ms.push_back(double(timer.nsecsElapsed()) / 1e6);
            if (r.status == entry::ReceiptSaveResult::Saved)
                counter = r.counters.NextORNumber;
            else
                waits.Fail(r.status == entry::ReceiptSaveResult::Refused ? r.refusal : r.error.Description);
        } catch (const db::DbError& e) {
            if (lookups.TransactionLevel() > 0) lookups.RollbackTrans();
            waits.Fail(e.Description());
        }
    }
    waits.Print("saves");
    return waits.errors == 0 ? 0 : 1;
}

int Reader(const QString& folder, int seconds) {
    db::Connection conn = OpenOn(folder);
    std::mt19937 random(7);
    Waits waits;
    QStringList receipts;
    const QStringList patients = {QStringLiteral("000102B"), QStringLiteral("24001"), QStringLiteral("24004")};
    QDeadlineTimer deadline(qint64(seconds) * 1000);
    for (int k = 0; !deadline.hasExpired(); ++k) {
        // The receipts on file now and then (the saver adds to them).
        if (k % 200 == 0) {
            try {
                receipts.clear();
                for (db::Recordset rs = conn.Execute(QStringLiteral(
                         "select top 500 RefNum from billing..tbCashORMaster where RefNum like 'OR%' order by TransDate desc"));
                     !rs.Eof(); rs.MoveNext())
                    receipts << rs.Text(QStringLiteral("RefNum"));
            } catch (const db::DbError& e) {
                waits.Fail(e.Description());
            }
        }
        const QString receipt = receipts.isEmpty() ? QStringLiteral("OR000001S") : receipts[int(random() % receipts.size())];
        const QString patient = patients[int(random() % patients.size())];
        QString text;
        switch (k % 5) {
        case 0: text = QStringLiteral("select * from billing..tbCashORMaster where RefNum = ") + db::Quote(receipt); break;
        case 1: text = QStringLiteral("billing..sp_Cash_LoadORNumber ") + db::Quote(receipt); break;
        case 2: text = QStringLiteral("billing..spCash_ORDetail ") + db::Quote(receipt) + QStringLiteral(", 'O'"); break;
        case 3:
            text = QStringLiteral("select p.IDNum, m.LastName, m.FirstName from patient_data..tbPatient p join "
                                  "patient_data..tbMaster m on m.HospNum = p.HospNum where p.IDNum = ") +
                   db::Quote(patient);
            break;
        default:
            text = QStringLiteral("select count(*) as N, sum(Amount) as Total from billing..tbCashChargeSlips where RefNum = ") +
                   db::Quote(receipt);
            break;
        }
        QElapsedTimer timer;
        timer.start();
        try {
            db::Recordset rs = conn.Execute(text);
            for (; !rs.Eof(); rs.MoveNext()) {
            }
        } catch (const db::DbError& e) {
            waits.Fail(e.Description());
        }
        waits.ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    waits.Print("look-ups");
    return waits.errors == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: %s <scratch folder> [--seconds=30]\n", argv[0]);
        return 2;
    }
    int seconds = 30;
    for (const QString& a : args)
        if (a.startsWith(QLatin1String("--seconds="))) seconds = a.mid(10).toInt();
    try {
        if (args[1] == QLatin1String("saver")) return Saver(args[2], seconds);
        if (args[1] == QLatin1String("reader")) return Reader(args[2], seconds);
        const QString folder = QDir(args[1]).filePath(QStringLiteral("folder"));
        QDir().mkpath(args[1]);
        orsave::DemoFolder(folder);
        std::printf("Two programs on one folder for %d s each: one saving ten-item OR receipts back to back, one "
                    "looking up receipts and patients (selects and read-only procedures)\n",
                    seconds);
        std::fflush(stdout);
        std::vector<std::unique_ptr<QProcess>> sides;
        for (const char* side : {"saver", "reader"}) {
            auto p = std::make_unique<QProcess>();
            p->setProcessChannelMode(QProcess::ForwardedChannels);
            p->start(QCoreApplication::applicationFilePath(),
                     {QString::fromLatin1(side), folder, QStringLiteral("--seconds=%1").arg(seconds)});
            if (!p->waitForStarted(30000)) {
                std::fprintf(stderr, "the %s did not start\n", side);
                return 1;
            }
            sides.push_back(std::move(p));
        }
        int status = 0;
        for (auto& p : sides) {
            p->waitForFinished(qint64(seconds) * 1000 + 600000);
            if (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0) status = 1;
        }
        return status;
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
