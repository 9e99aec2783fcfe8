// or_save_stress <scratch folder> [--short] [--workers=N] [--receipts=N] [--fail-every=N] [--kills=N]
//                [--race-seconds=N] [--kinds=lab,stock] [--stride=N] [--inject-stride=N]
//                [--phases=1,2,...] [--seed=N]
// The reliability of the OR save over one data folder. Two kinds of receipt are saved: "lab"
// pays an assessment of laboratory tests (billing alone), "stock" one of stocked items (billing
// and inventory's stock cards, one commit across two database files).
//  1. N processes save receipts at once as one cashier (1001) from one series (suffix "S"), each
//     paying assessments of its own, the kinds by turns; every fail-every-th receipt is first
//     saved so that the database refuses it part-way (an item that is not on file) and then
//     saved again. A save that loses the race for a number takes the next free one.
//  2. One process saving receipts without pause is killed (SIGKILL) at a random moment of its
//     saves, again and again.
//  3. For each kind, one save killed before its n-th write (n = 1, 1 + stride, ... until a save
//     meets no fault), each in a process of its own.
//  4. The same with a power loss before the n-th write: every write not yet synced is lost.
//  5. For each kind, the disk full and an I/O error at the n-th write of a save (n = 1, 2, ...):
//     the save must say it failed and leave nothing, or say it saved and be on file; a failed
//     one is saved again at once.
//  6. Two processes race on the cashier's series for race-seconds: each takes the number the
//     cashier's counter gives, so that they collide; a collision must be refused, write
//     nothing, and neither process may end.
//  7. Corrections of a saved stocked receipt, in a folder of their own: its cancellation, and a
//     credit memo returning one of its items as a refund voucher. Each with the disk full, an
//     I/O error, and an I/O error reported after the write was made (the last step of a commit
//     failing once the data is on file) at its n-th write (n = 1, 1 + stride, ..., and each of
//     its last eight writes), and killed and cut off by a power loss before its n-th write
//     (n = 1, 1 + stride, ...): a correction said done
//     is on file whole, once; one said failed (or cut off) left nothing, or is whole; one that
//     failed is made again and is then on file once.
//  8. (Only when named in --phases.) For every kind of save and correction that moves money
//     ("--sweep-kinds=stock,company,pr,manual,cancel,memo,petty": a stocked receipt, a commit
//     across billing and inventory; a company's payment cut into three receipts, a temporary
//     receipt and a manual receipt, each a commit of billing alone; a cancellation and a credit
//     memo of a stocked receipt; a petty-cash voucher, whose window reads nothing back), in a
//     folder of its own: an I/O error lasting 1 to max-lasting writes
//     (--max-lasting=8) from write n of it (each n, or its last --first-last=N writes, by
//     --first-stride; --at-commit: each write of its commit, counted from the commit's first
//     sync, then each counted from its commit point, until a fault there is no longer met), then a kill or a power loss at write m of the next stocked save on the
//     same connections (each m, by --next-stride; --next-last=N: m up to N only), each run in a
//     process of its own. A save whose commit failed is read back as its window reads it back
//     (a receipt on the window's connection while the disk still fails, a correction on a
//     connection opened for it), and the answer judged is the one the cashier is then given.
//     After each run: every file passes its integrity check; a save or correction told saved
//     is whole on file, one told failed is not on file at all, one not known is one or the
//     other, never in part, and a second read-back once the disk is back settles it truly;
//     once the folder is opened again no commit record is left. A fault that met fewer writes
//     than it lasts is not run again lasting longer. Prints a table: per kind, for kills and
//     for power losses, the runs and the count of each.
//     Then (8r, run by --short in a light form; 8R alone in full) the restarts: for each kind
//     (--restart-kinds=deposit,company,dvbatch,refunds,memo: an advance deposit, a company's payment on
//     an official receipt, a DV batch of a doctor's refund voucher, a doctor's fee numbered on
//     a refund voucher, a credit memo's refund voucher), saved as its window saves it, its
//     pending record written before its commit, an I/O error lasting 1 to 20 writes
//     (--restart-lasting=1,3,20) from write n (by --restart-stride) counting the pending
//     store's steps with the data folder's, then a kill or a power loss at every write after
//     the fault (by --end-stride) and once the answer is known before it is told; the program
//     started again, its window reading back its pending records as it opens and the cashier
//     keying again what was not told saved. Prints, per kind, for kills and power losses: the
//     runs, those ended before any answer, answers not known, money on file twice, told saved
//     and not on file, told not saved and on file, pending records left after the restart.
// After every phase and after every kill the folder is checked: every database file passes
// SQLite's integrity check; the receipts' invariants hold (entry::CheckReceiptInvariants: master
// = lines = tender, change, card master, reversals, one number a series); no number is on file
// twice; the series has no gap; every receipt
// has its master, its lines and its payment rows, the master's amount is its lines' net; a
// stocked receipt has its three stock cards, no stock card is without its receipt; no
// assessment is marked paid by a receipt that is not on file; the cashier's counter follows
// the last receipt; every receipt reported saved is on file. Each phase prints its attempts,
// receipts and violations, its wall-clock time and the processor time it took with the processes
// it started (the figure to compare on a loaded machine); the exit status is 0 only when every
// check held. The files of a
// kill or a fault that failed a check are kept under <scratch folder>/kept (see Keeper); the
// seed printed at the start gives the moments of phase 2's kills again (--seed).
// --short: the form `make test` runs (two workers, a few kills, kills and power losses before
// every 14th write of a stocked receipt's save, starting at a write drawn from the seed so that
// runs in turn reach every write, the disk full and I/O errors at every fifth write of it, from
// one drawn from the seed as well, and at each of its last writes, a race of three seconds; the
// corrections' faults at every 42nd write and the last five, their kills and power losses before
// every 70th from one drawn from the seed; the restarts' ends at every tenth write from one drawn from the seed, each kind of
// save with one of the two ends, kinds in turn with the kill and the power loss, the seed
// choosing which). The full sweeps: without --short (as `make bench` runs it), and phase 8 with
// --phases=8 (8R: its restarts alone); --seed=N runs a short form's writes again.
//
//   or_save_stress --worker <data folder> <worker id> <receipts> <fail every>
//   or_save_stress --fault-worker <data folder> <kind> kill|power <n>
//   or_save_stress --inject-worker <data folder> <kind> full|io [<stride> [<first>]]
//   or_save_stress --race-worker <data folder> <worker id> <seconds>
//   or_save_stress --number-worker <connection string> <receipt number>
//   or_save_stress --correction-worker <data folder> cancel|memo full|io|after <stride> <last>
//   or_save_stress --correction-fault-worker <data folder> cancel|memo kill|power <n> <receipt>
//   or_save_stress --sequence-worker <data folder> stock|company|pr|manual|cancel|memo|petty io|full
//                  <n>|journal-sync|folder-sync <lasting> kill|power <m>
//   or_save_stress --intent-worker <data folder> deposit|company|dvbatch|refunds|memo <key> <n> <lasting> kill|power <m>
//   or_save_stress --restart-worker <data folder> deposit|company|dvbatch|refunds|memo <intent> 0|1

#include "OrSaveSupport.h"
#include "RawDatabase.h"
#include "entry/common/save/ReceiptInvariants.h"
#include "entry/common/save/ReceiptKindSave.h"
#include "entry/common/save/ReceiptReadBack.h"
#include "support/ClockDay.h"
#include "support/FaultyDisk.h"
#include "support/LeakCheck.h"

#include "cards/CardCommands.h"
#include "cards/PettyCash.h"
#include "doctors/RefundVouchers.h"
#include "doctors/VoucherBatch.h"
#include "entry/amounts/EntryAmounts.h"
#include "entry/pending/PendingSaves.h"
#include "platform/ui/MsgBox.h"
#include "entry/pending/UnsettledSaves.h"
#include "platform/db/Transaction.h"
#include "corrections/CorrectionRules.h"
#include "corrections/ReceiptCancellation.h"
#include "creditmemo/CreditMemoProcessing.h"
#include "creditmemo/ReturnGrid.h"

#include "platform/db/Connection.h"
#include "platform/db/ErrorCodes.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/embedded/DataFolder.h"
#include "platform/runtime/Clock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QDate>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QThread>

#include <sqlite3.h>

#include <csignal>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <iostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kItems = 3;

void Say(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

db::Connection OpenOn(const QString& folder) {
    db::Connection c;
    c.Open(db::EmbeddedConnectionString(folder));
    c.SetDefaultDatabase(QStringLiteral("BILLING"));
    c.SetCommandTimeout(120);
    return c;
}

// A fresh assessment of the kind and the receipt paying it as number `counter`.
entry::ReceiptSaveInput Receipt(db::Connection& lookups, const QString& kind, const QString& tag, double counter) {
    const bool stock = kind == QLatin1String("stock");
    const orsave::Assessment a = orsave::AddAssessment(lookups, (stock ? QStringLiteral("STK") : QStringLiteral("LAB")) + tag,
                                                       kItems);
    entry::ReceiptSaveInput in = orsave::ReceiptFor(a, counter);
    if (stock)
        for (entry::ItemLine& item : in.items) item.StockFlag = QStringLiteral("1");
    return in;
}

QString KindOf(int k) { return k % 2 == 1 ? QStringLiteral("stock") : QStringLiteral("lab"); }

int Worker(const QString& folder, int id, int receipts, int failEvery) {
    db::Connection save = OpenOn(folder), lookups = OpenOn(folder);
    double counter = 1;
    int saved = 0, failedOnPurpose = 0, lostRaces = 0;
    for (int k = 0; k < receipts; ++k) {
        const QString tag = QStringLiteral("W%1-%2").arg(id).arg(k, 5, 10, QLatin1Char('0'));
        orsave::NextFreeNumber(lookups, counter);
        entry::ReceiptSaveInput in = Receipt(lookups, KindOf(k), tag, counter);
        bool sabotage = failEvery > 0 && k % failEvery == failEvery - 1;
        for (;;) {
            in.receiptNumber = orsave::NextFreeNumber(lookups, counter);
            in.counters.NextORNumber = counter;
            entry::ReceiptSaveInput attempt = in;
            if (sabotage) attempt.items.back().AssessID = QStringLiteral("999999999");
            const entry::ReceiptSaveResult r = entry::SaveOfficialReceipt(attempt, save, lookups, {});
            if (r.status == entry::ReceiptSaveResult::Saved) {
                counter = r.counters.NextORNumber;
                ++saved;
                Say(QStringLiteral("saved ") + in.receiptNumber);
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
    Say(QStringLiteral("worker %1: %2 saved, %3 failed on purpose, %4 retried").arg(id).arg(saved).arg(failedOnPurpose).arg(lostRaces));
    return 0;
}

// One save of the kind whose n-th write meets a kill or a power loss.
int FaultWorker(const QString& folder, const QString& kind, const QString& fault, int n) {
    dbtest::FaultyDisk disk;
    db::Connection save = OpenOn(folder), lookups = OpenOn(folder);
    double counter = 1;
    orsave::NextFreeNumber(lookups, counter);
    const entry::ReceiptSaveInput in =
        Receipt(lookups, kind, QStringLiteral("F%1-%2").arg(QCoreApplication::applicationPid()).arg(n), counter);
    disk.Arm(fault == QLatin1String("kill") ? dbtest::Fault::Kill : dbtest::Fault::PowerLoss, n);
    const entry::ReceiptSaveResult r = entry::SaveOfficialReceipt(in, save, lookups, {});
    disk.Disarm();
    if (r.status == entry::ReceiptSaveResult::Saved) Say(QStringLiteral("saved ") + in.receiptNumber);
    else Say(QStringLiteral("not saved: ") + r.refusal + r.error.Description);
    return 0;
}

long Count(RawDatabase& raw, const std::string& sql) {
    sqlite3_stmt* s = raw.Prepare(sql);
    long n = -1;
    if (sqlite3_step(s) == SQLITE_ROW) n = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    return n;
}

// What one receipt left on disk: its master, its paid items, its stock cards (read with a
// handle of its own); and the cashier's counter.
struct Left {
    long masters, paid, stockCards, counter;
};
Left LeftOnFile(const QString& folder, const entry::ReceiptSaveInput& in) {
    RawDatabase raw(folder);
    const std::string number = in.receiptNumber.toStdString();
    const std::string slip = in.lines.front().Reference.toStdString();
    return {Count(raw, "select count(*) from billing.tbCashORMaster where RefNum = '" + number + "'"),
            Count(raw, "select count(*) from billing.tbCashAssessment where RefNum = '" + slip + "' and RecordStatus = 'P'"),
            Count(raw, "select count(*) from inventory.tbInvStockCard where RefNum = '" + number + "'"),
            Count(raw, "select cast(ORNumber as integer) from billing.tbCashReceiptTerminal where TerminalID = '1001'")};
}

// Saves of the kind with the disk full or an I/O error at their n-th write, n = first,
// first + stride, ...; once a save ends before its n-th write, the writes passed over since the
// last n that fired are tried one by one, so the save's last writes (its commit) always meet the
// fault.
int InjectWorker(const QString& folder, const QString& kind, const QString& fault, int stride, int first) {
    dbtest::FaultyDisk disk;
    db::Connection save = OpenOn(folder), lookups = OpenOn(folder);
    const bool stock = kind == QLatin1String("stock");
    double counter = 1;
    int attempts = 0, failed = 0, saved = 0, violations = 0;
    auto violation = [&](const QString& what) {
        ++violations;
        std::fprintf(stderr, "VIOLATION: %s\n", qPrintable(what));
    };
    stride = std::max(stride, 1);
    int lastFired = 0;
    bool tail = false;  // trying the writes passed over, one by one
    for (int n = std::max(first, 1); n < 500; n += tail ? 1 : stride) {
        orsave::NextFreeNumber(lookups, counter);
        const entry::ReceiptSaveInput in = Receipt(lookups, kind, QStringLiteral("I%1-%2-%3").arg(fault).arg(n).arg(counter), counter);
        const long counterBefore = LeftOnFile(folder, in).counter;
        disk.Arm(fault == QLatin1String("full") ? dbtest::Fault::Full : dbtest::Fault::IoError, n);
        entry::ReceiptSaveResult r = entry::SaveOfficialReceipt(in, save, lookups, {});
        const bool fired = disk.Fired();
        disk.Disarm();
        ++attempts;
        Left left = LeftOnFile(folder, in);
        if (r.status == entry::ReceiptSaveResult::Saved) {
            ++saved;
            Say(QStringLiteral("saved ") + in.receiptNumber);
            if (left.masters != 1 || left.paid != kItems || left.stockCards != (stock ? kItems : 0))
                violation(QStringLiteral("%1 said saved at write %2 but is not whole on file").arg(in.receiptNumber).arg(n));
        } else {
            ++failed;
            if (r.status != entry::ReceiptSaveResult::Failed)
                violation(QStringLiteral("write %1: the save was refused: %2").arg(n).arg(r.refusal));
            if (left.masters != 0 || left.paid != 0 || left.stockCards != 0 || left.counter != counterBefore) {
                violation(QStringLiteral("%1 said not saved at write %2 but left %3 master, %4 paid items, %5 stock "
                                         "cards, the counter at %6 (was %7)")
                              .arg(in.receiptNumber).arg(n).arg(left.masters).arg(left.paid).arg(left.stockCards)
                              .arg(left.counter).arg(counterBefore));
            }
            // The cashier saves again.
            r = entry::SaveOfficialReceipt(in, save, lookups, {});
            ++attempts;
            left = LeftOnFile(folder, in);
            if (r.status != entry::ReceiptSaveResult::Saved) {
                violation(QStringLiteral("%1 saved again after the failure at write %2: %3%4")
                              .arg(in.receiptNumber).arg(n).arg(r.refusal, r.error.Description));
            } else {
                ++saved;
                Say(QStringLiteral("saved ") + in.receiptNumber);
                if (left.masters != 1 || left.paid != kItems || left.stockCards != (stock ? kItems : 0))
                    violation(QStringLiteral("%1 saved again is not whole on file").arg(in.receiptNumber));
            }
        }
        if (r.status == entry::ReceiptSaveResult::Saved) counter = r.counters.NextORNumber;
        if (fired) lastFired = n;
        if (!fired && !tail && n - lastFired > 1) {
            tail = true;
            n = lastFired;  // the loop goes on at lastFired + 1
            continue;
        }
        if (!fired) {
            Say(QStringLiteral("inject %1 %2: writes %3, attempts %4, failed %5, saved %6, violations %7")
                    .arg(kind, fault).arg(n - 1).arg(attempts).arg(failed).arg(saved).arg(violations));
            return violations == 0 ? 0 : 1;
        }
    }
    violation(QStringLiteral("the save never ended without meeting the fault"));
    return 1;
}

// Saves on the cashier's series for `seconds`, each with the number the cashier's counter
// gives at that moment: another process doing the same collides.
int RaceWorker(const QString& folder, int id, int seconds) {
    db::Connection save = OpenOn(folder), lookups = OpenOn(folder);
    QDeadlineTimer deadline(qint64(seconds) * 1000);
    int attempts = 0, saved = 0, refused = 0, violations = 0;
    QString shown;
    for (int k = 0; !deadline.hasExpired(); ++k) {
        db::Recordset rs = lookups.Execute(QStringLiteral("select ORNumber from billing..tbCashReceiptTerminal where TerminalID = '1001'"));
        const double counter = rs.Number(QStringLiteral("ORNumber"));
        rs.Close();
        const entry::ReceiptSaveInput in =
            Receipt(lookups, KindOf(k), QStringLiteral("R%1-%2").arg(id).arg(k, 6, 10, QLatin1Char('0')), counter);
        const entry::ReceiptSaveResult r = entry::SaveOfficialReceipt(in, save, lookups, {});
        ++attempts;
        if (r.status == entry::ReceiptSaveResult::Saved) {
            ++saved;
            Say(QStringLiteral("saved ") + in.receiptNumber);
            continue;
        }
        ++refused;
        const QString message = r.status == entry::ReceiptSaveResult::Refused ? r.refusal : r.error.Description;
        if (shown.isEmpty()) shown = message;
        // Nothing of the refused save: its assessment unpaid, no line or stock card of it.
        RawDatabase raw(folder);
        const std::string slip = in.lines.front().Reference.toStdString();
        const long paid = Count(raw, "select count(*) from billing.tbCashAssessment where RefNum = '" + slip + "' and RecordStatus = 'P'");
        const long lines = Count(raw, "select count(*) from billing.tbCashChargeSlips where Reference = '" + slip + "'");
        if (paid != 0 || lines != 0) {
            ++violations;
            std::fprintf(stderr, "VIOLATION: the refused save of %s left %ld paid items and %ld lines\n",
                         qPrintable(in.receiptNumber), paid, lines);
        }
    }
    Say(QStringLiteral("race worker %1: attempts %2, saved %3, refused %4, violations %5; a refusal as shown: %6")
            .arg(id).arg(attempts).arg(saved).arg(refused).arg(violations).arg(shown));
    return violations == 0 ? 0 : 1;
}

// Another copy of the program saving one receipt under `number` (as "OR000006A": its counter
// and series letter) on the database of `connection`, for the window tests of two copies
// racing for one number: a fresh laboratory assessment of the demo's patient 000102, 300.00 in
// cash, paid by DELA CRUZ, JOSE. Prints "saved <number>", or what refused or failed it.
int NumberWorker(const QString& connection, const QString& number) {
    db::Connection save, lookups;
    save.Open(connection);
    lookups.Open(connection);
    save.SetDefaultDatabase(QStringLiteral("BILLING"));
    lookups.SetDefaultDatabase(QStringLiteral("BILLING"));
    entry::ReceiptSaveInput in = Receipt(lookups, QStringLiteral("lab"), QStringLiteral("-") + number, number.mid(2, 6).toDouble());
    in.receiptNumber = number;
    in.counters.ORSuffix = number.right(1);
    in.payor = QStringLiteral("DELA CRUZ, JOSE");
    const entry::ReceiptSaveResult r = entry::SaveOfficialReceipt(in, save, lookups, {});
    if (r.status == entry::ReceiptSaveResult::Saved) {
        Say(QStringLiteral("saved ") + number);
        return 0;
    }
    Say(QStringLiteral("not saved ") + number + QStringLiteral(": ") +
        (r.status == entry::ReceiptSaveResult::Refused ? r.refusal : r.error.Description));
    return 1;
}

// 7. Corrections. What the corrections of receipt `r` changed on file, figure by figure.
struct CorrectionState {
    long cancelled, cancelRows, stockCards, paidItems, vouchers, reversals, voucherCards;
    bool operator==(const CorrectionState&) const = default;
    QString Text() const {
        return QStringLiteral("status C %1, cancellation rows %2, stock cards %3, items paid %4, vouchers %5, "
                              "reversals %6, voucher stock cards %7")
            .arg(cancelled).arg(cancelRows).arg(stockCards).arg(paidItems).arg(vouchers).arg(reversals).arg(voucherCards);
    }
};

CorrectionState CorrectionStateOf(const QString& folder, const QString& receipt) {
    RawDatabase raw(folder);
    const std::string r = "'" + receipt.toStdString() + "'";
    return {Count(raw, "select count(*) from billing.tbCashORMaster where RefNum = " + r + " and Status = 'C'"),
            Count(raw, "select count(*) from billing.tbCashCancelledOR where Refnum = " + r),
            Count(raw, "select count(*) from inventory.tbInvStockCard where RefNum = " + r),
            Count(raw, "select count(*) from billing.tbCashAssessment where ORNumber = " + r + " and RecordStatus = 'P'"),
            Count(raw, "select count(*) from billing.tbCashRefundVoucher where RefNum = " + r),
            Count(raw, "select count(*) from billing.tbCashReversal where RefNum = " + r),
            Count(raw, "select count(*) from inventory.tbInvStockCard where RefNum in (select RVNumber from "
                       "billing.tbCashRefundVoucher where RefNum = " + r + ")")};
}

// A stocked receipt saved without a fault, to be corrected; its number.
QString SavedStockReceipt(db::Connection& save, db::Connection& lookups, const QString& tag) {
    double counter = 1;
    orsave::NextFreeNumber(lookups, counter);
    const entry::ReceiptSaveInput in = Receipt(lookups, QStringLiteral("stock"), tag, counter);
    const entry::ReceiptSaveResult r = entry::SaveOfficialReceipt(in, save, lookups, {});
    if (r.status != entry::ReceiptSaveResult::Saved)
        throw std::runtime_error(("the receipt to correct was not saved: " + r.refusal + r.error.Description).toStdString());
    return in.receiptNumber;
}

// The first line of the receipt that a credit memo can still return, as the return grid holds it.
QStringList ReturnableLine(db::Connection& lookups, const QString& receipt) {
    db::Recordset rs = lookups.Execute(QStringLiteral("Billing..spCash_ORDetailCredit ") + db::Quote(receipt) +
                                       QStringLiteral(", ''"));
    if (rs.Eof()) return {};
    QStringList row = creditmemo::ReturnLineOf(rs);
    rs.Close();
    // One of it returned.
    row[creditmemo::colQtyRet] = QStringLiteral("1");
    creditmemo::ShowReturnedAmounts(row, 1);
    return row;
}

// What a correction's post gave: committed, or failed (at its commit, its outcome perhaps
// not known), and how its window reads it back when its commit failed.
struct Correction {
    corrections::CorrectionOutcome outcome;
    corrections::CorrectionKey key;  // what its read-back reads
};

Correction Post(db::Connection& own, db::Connection& lookups, const QString& kind, const QString& receipt);

// Runs the correction of the kind on the receipt, on `own`; true when it said it was done.
bool Correct(db::Connection& own, db::Connection& lookups, const QString& kind, const QString& receipt, QString* error) {
    const Correction c = Post(own, lookups, kind, receipt);
    if (!c.outcome.committed && error) *error = c.outcome.error.Description;
    return c.outcome.committed;
}

Correction Post(db::Connection& own, db::Connection& lookups, const QString& kind, const QString& receipt) {
    Correction result;
    const QDateTime now(QDate::currentDate(), QTime(10, 0));
    if (kind == QLatin1String("cancel")) {
        corrections::ReceiptCancellation::Posting p;
        p.action = corrections::ReceiptCancellation::Cancel;
        p.number = receipt;
        p.reason = QStringLiteral("Wrong payor");
        p.employeeCode = QStringLiteral("1001");
        p.supervisorID = QStringLiteral("2001");
        p.collectorID = QStringLiteral("1001");
        p.serverDate = now;
        result.outcome = corrections::ReceiptCancellation::Post(p, own);
        // As the cancellation window reads it back: the receipt closed.
        result.key = {corrections::CorrectionCheck::ReceiptClosed, receipt};
        return result;
    }
    creditmemo::CreditMemoInput in;
    in.number = receipt;
    in.orMode = true;
    in.refundVoucher = true;
    in.collectorID = QStringLiteral("1001");
    in.collectorName = QStringLiteral("DELA CRUZ, MARIA");
    in.shiftText = QStringLiteral("6:00 AM - 2:00 PM");
    in.shiftNumber = QStringLiteral("1");
    const QStringList line = ReturnableLine(lookups, receipt);
    if (line.isEmpty()) {
        result.outcome.error = {0, QStringLiteral("Correction"), QStringLiteral("no line of %1 to return").arg(receipt)};
        return result;
    }
    in.rows = {line};
    creditmemo::CreditMemoProcessing::Posting p;
    p.input = in;
    p.rows = creditmemo::CreditMemoProcessing::RowsToPost(in, true, 1);
    p.employeeCode = QStringLiteral("1001");
    p.collectionDate = QDate::currentDate();
    p.currentShift = QStringLiteral("1");
    p.serverDate = now;
    // The laboratory's items are stocked at "LAB": the voucher takes them back on stock cards.
    p.revenueLocation = [](const QString& revenue) {
        return revenue == QLatin1String("LB") ? QStringLiteral("LAB") : QString();
    };
    const creditmemo::CreditMemoProcessing::Outcome out = creditmemo::CreditMemoProcessing::Post(p, own);
    result.outcome.committed = out.committed;
    result.outcome.error = out.error;
    result.outcome.failedAtCommit = out.failedAtCommit;
    result.outcome.newNumber = out.document;
    // As the credit memo window reads it back: the document under its number.
    const QString document = out.document;
    result.key = {corrections::CorrectionCheck::DocumentOnFile, document};
    return result;
}

// The corrections of the kind with the disk full, an I/O error, or an I/O error after the
// write is made at their n-th write, each on a receipt saved for it: n = 1, 1 + stride, ...,
// and each of the last `last` writes (where the commit ends).
int CorrectionWorker(const QString& folder, const QString& kind, const QString& fault, int stride, int last) {
    dbtest::FaultyDisk disk;
    db::Connection save = OpenOn(folder), lookups = OpenOn(folder);
    int attempts = 0, failed = 0, done = 0, violations = 0;
    auto violation = [&](const QString& what) {
        ++violations;
        std::fprintf(stderr, "VIOLATION: %s\n", qPrintable(what));
    };
    const dbtest::Fault armed = fault == QLatin1String("full") ? dbtest::Fault::Full
                                : fault == QLatin1String("io")  ? dbtest::Fault::IoError
                                                                : dbtest::Fault::DoneThenIoError;
    // What a correction without a fault leaves: the figures to find after each one said done.
    const QString first = SavedStockReceipt(save, lookups, QStringLiteral("C%1-%2-0").arg(kind, fault));
    const CorrectionState untouched = CorrectionStateOf(folder, first);
    QString error;
    disk.Arm(armed, 1 << 30);  // counts the writes, meets no fault
    if (!Correct(save, lookups, kind, first, &error)) {
        violation(QStringLiteral("the %1 of %2 without a fault failed: %3").arg(kind, first, error));
        return 1;
    }
    const int writes = disk.WritesSinceArmed();
    disk.Disarm();
    const CorrectionState whole = CorrectionStateOf(folder, first);
    if (whole == untouched) violation(QStringLiteral("the %1 of %2 changed nothing").arg(kind, first));
    for (int n = 1; n < 500; n = n + stride <= writes - last ? n + stride : std::max(n + 1, writes - last + 1)) {
        const QString receipt = SavedStockReceipt(save, lookups, QStringLiteral("C%1-%2-%3").arg(kind, fault).arg(n));
        if (CorrectionStateOf(folder, receipt) != untouched) violation(QStringLiteral("%1 saved unlike %2").arg(receipt, first));
        disk.Arm(armed, n);
        error.clear();
        bool said = Correct(save, lookups, kind, receipt, &error);
        const bool fired = disk.Fired();
        disk.Disarm();
        ++attempts;
        CorrectionState left = CorrectionStateOf(folder, receipt);
        if (said) {
            ++done;
        } else {
            ++failed;
            if (left != untouched)
                violation(QStringLiteral("the %1 of %2 said failed at write %3 but left %4").arg(kind, receipt).arg(n).arg(left.Text()));
            // The cashier presses again.
            said = Correct(save, lookups, kind, receipt, &error);
            ++attempts;
            left = CorrectionStateOf(folder, receipt);
            if (!said) violation(QStringLiteral("the %1 of %2 made again after write %3 failed: %4").arg(kind, receipt).arg(n).arg(error));
            else ++done;
        }
        if (said && left != whole)
            violation(QStringLiteral("the %1 of %2 (write %3) left %4, not %5").arg(kind, receipt).arg(n).arg(left.Text(), whole.Text()));
        if (!fired) {
            Say(QStringLiteral("correction %1 %2: writes %3, attempts %4, failed %5, done %6, violations %7")
                    .arg(kind, fault).arg(n - 1).arg(attempts).arg(failed).arg(done).arg(violations));
            return violations == 0 ? 0 : 1;
        }
    }
    violation(QStringLiteral("the correction never ended without meeting the fault"));
    return 1;
}

// One correction of the kind on `receipt` whose n-th write meets a kill or a power loss;
// prints "done" when it came through.
int CorrectionFaultWorker(const QString& folder, const QString& kind, const QString& fault, int n, const QString& receipt) {
    dbtest::FaultyDisk disk;
    db::Connection save = OpenOn(folder), lookups = OpenOn(folder);
    disk.Arm(fault == QLatin1String("kill") ? dbtest::Fault::Kill : dbtest::Fault::PowerLoss, n);
    QString error;
    const bool said = Correct(save, lookups, kind, receipt, &error);
    disk.Disarm();
    Say(said ? QStringLiteral("done") : QStringLiteral("not done: ") + error);
    return 0;
}

// 8. The kinds of save and correction the fault sequences sweep: "stock", a stocked receipt
// (billing and inventory: a commit across two files, through the commit record); "company", a
// company's payment cut into three receipts; "pr", a temporary receipt; "manual", a manual
// receipt (each of billing alone: a commit of one file); "cancel" and "memo", a cancellation
// and a credit memo of a saved stocked receipt; "petty", a petty-cash voucher (billing alone).
constexpr int kCompanyLines = 25;  // three receipts: ten lines, ten and five

bool IsCorrection(const QString& kind) { return kind == QLatin1String("cancel") || kind == QLatin1String("memo"); }

// A petty-cash voucher to an employee (1001) of one line, 200.00 of the laboratory's CBC, under
// `number`.
pettycash::Voucher PettyCashVoucher(const QString& number) {
    pettycash::Voucher v;
    v.payeeType = QStringLiteral("E");
    v.idNum = QStringLiteral("1001");
    v.payeeName = QStringLiteral("DELA CRUZ, MARIA");
    v.number = number;
    v.employee = QStringLiteral("1001");
    v.shift = QStringLiteral("1");
    v.collectionDate = QDate(2026, 12, 12);
    v.lines = {pettycash::Line{QStringLiteral("LB"), QStringLiteral("CBC"), QStringLiteral("200.00"), QStringLiteral("0.00"),
                               true, true}};
    return v;
}

// The disk event a named fault point is: "journal-sync", the sync of a journal emptied at the
// end of a commit of one file (its commit point); "folder-sync", the sync of the folder after a
// commit record's removal (the end of a commit across files).
std::function<bool(const dbtest::DiskWrite&)> NamedPoint(const QString& name) {
    if (name == QLatin1String("journal-sync")) {
        return [](const dbtest::DiskWrite& w) {
            const std::string end = "-journal";
            return std::string(w.op) == "sync" && w.size == 0 && w.path.size() > end.size() &&
                   w.path.compare(w.path.size() - end.size(), end.size(), end) == 0;
        };
    }
    if (name == QLatin1String("folder-sync")) {
        return [](const dbtest::DiskWrite& w) {
            return std::string(w.op) == "sync" && QFileInfo(QString::fromStdString(w.path)).isDir();
        };
    }
    // "commit+J": the J-th write after the first sync of what a commit is about to do (the
    // commit's beginning, dbtest::CommitBegins, is commit+0): every write of the commit, however
    // many pages the save wrote before it.
    if (name.startsWith(QLatin1String("commit+"))) {
        const int j = name.mid(7).toInt();
        return [j, seen = -1](const dbtest::DiskWrite& w) mutable {
            if (seen < 0) {
                if (!dbtest::CommitBegins(w)) return false;
                seen = 0;
            } else {
                ++seen;
            }
            return seen == j;
        };
    }
    // "point+J": the J-th write from the commit point on (point+0 is the removal of the commit
    // record of a commit across files, or the emptying of the journal of a commit of one file):
    // the commit's end, wherever it falls among the save's writes.
    if (name.startsWith(QLatin1String("point+"))) {
        const int j = name.mid(6).toInt();
        return [j, seen = -1](const dbtest::DiskWrite& w) mutable {
            if (seen < 0) {
                const std::string op = w.op, end = "-journal";
                const bool emptied = op == "truncate" && w.size == 0 && w.path.size() > end.size() &&
                                     w.path.compare(w.path.size() - end.size(), end.size(), end) == 0;
                if (!emptied && !(op == "remove" && dbtest::IsCommitRecord(w.path))) return false;
                seen = 0;
            } else {
                ++seen;
            }
            return seen == j;
        };
    }
    throw std::runtime_error("no fault point named " + name.toStdString());
}

const char* AnswerWord(entry::SaveAnswer a) {
    return a == entry::SaveAnswer::Saved ? "saved" : a == entry::SaveAnswer::NotSaved ? "failed" : "unknown";
}

// One save of the kind (or a correction) whose s-th write (or the named point, NamedPoint)
// meets the disk full or an I/O error lasting `lasting` writes; what the cashier is told is
// the answer after the window's own read-back of a save whose commit failed (a receipt's on
// the window's connection, the disk as the fault left it; a correction's on a connection
// opened for it). Then the fault ends; an answer not known is read back once more (as the
// window does before its next save), and the next stocked save on the same connections meets a
// kill or a power loss at its m-th write (from the moment it is pressed). Prints
//   "first engine saved|failed|unknown <numbers>"   the save's own answer
//   "first saved|failed|unknown <numbers>"          the answer the cashier is given
//   "first settled saved|failed|unknown <numbers>"  the second read-back of one not known
//   "faults met <n>"                                the writes that met the fault
//   "second saved|failed|unknown <number>"          the next save, when it ended
// and "writes <first> <second>" when neither fault was met (s and m past both). <numbers> are
// the receipts of the save, joined with ",", or the receipt a correction corrects.
int SequenceWorker(const QString& folder, const QString& kind, const QString& fault, const QString& at, int lasting,
                   const QString& end, int m) {
    dbtest::FaultyDisk disk;
    db::Connection save = OpenOn(folder), lookups = OpenOn(folder);
    // The tag of this run's assessments: process numbers come round again over a long sweep.
    const QString tag = QStringLiteral("Q%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
    auto say = [](const char* which, const char* answer, const QString& what) {
        Say(QStringLiteral("%1 %2 %3").arg(QLatin1String(which), QLatin1String(answer), what));
    };
    auto engineWord = [](bool done, long number) {
        return done ? "saved" : number == db::errc::kOutcomeUnknown ? "unknown" : "failed";
    };
    const dbtest::Fault armed = fault == QLatin1String("full") ? dbtest::Fault::Full : dbtest::Fault::IoError;
    bool numeric = false;
    const int s = at.toInt(&numeric);
    auto arm = [&] {
        if (numeric) disk.Arm(armed, s, lasting);
        else disk.ArmAt(armed, NamedPoint(at), lasting);
    };
    int firstWrites = 0;
    // The next save's entry is made ready before the first save: nothing is written between the
    // first save's end and the next save, so that the power cut meets what the first left.
    entry::ReceiptSaveInput next;
    auto prepareNext = [&](double after) {  // its number after the first's (which may be left off file)
        orsave::NextFreeNumber(lookups, after);
        next = Receipt(lookups, QStringLiteral("stock"), tag + QStringLiteral("b"), after);
    };
    if (kind == QLatin1String("petty")) {
        // The petty-cash window has no read-back: what it is told is the save's own answer.
        const QString number = QStringLiteral("PC-") + tag;
        const pettycash::Voucher v = PettyCashVoucher(number);
        prepareNext(1);
        arm();
        const pettycash::SaveResult r = pettycash::Save(save, lookups, v);
        firstWrites = disk.Fired() ? -1 : disk.WritesSinceArmed();
        const int met = disk.FaultsMet();
        disk.Disarm();
        const char* word = engineWord(r.status == pettycash::SaveResult::Saved, r.error.Number());
        say("first engine", word, number);
        say("first", word, number);
        Say(QStringLiteral("faults met %1").arg(met));
    } else if (!IsCorrection(kind)) {
        const bool temporary = kind == QLatin1String("pr"), manual = kind == QLatin1String("manual");
        QString (*numberOf)(double) = temporary ? &orsave::TemporaryNumber
                                      : manual  ? &orsave::ManualNumber
                                                : &orsave::ReceiptNumber;
        double counter = 1;
        orsave::NextFreeNumberOf(lookups, counter, numberOf);
        entry::ReceiptSaveInput in;
        QStringList numbers{numberOf(counter)};
        if (kind == QLatin1String("stock")) {
            in = Receipt(lookups, kind, tag + QStringLiteral("a"), counter);
            prepareNext(counter + 1);
        } else if (kind == QLatin1String("company")) {
            in = orsave::CompanyPaymentFor(counter, kCompanyLines);
            numbers << orsave::ReceiptNumber(counter + 1) << orsave::ReceiptNumber(counter + 2);
            prepareNext(counter + 3);
        } else {
            const entry::ReceiptSaveInput lab = Receipt(lookups, QStringLiteral("lab"), tag + QStringLiteral("a"), 1);
            in = temporary ? orsave::AsTemporaryReceipt(lab, counter) : orsave::AsManualReceipt(lab, counter);
            prepareNext(1);
        }
        const QString listed = numbers.join(QLatin1Char(','));
        arm();
        const entry::ReceiptSaveResult r =
            temporary || manual
                ? entry::SaveReceiptOfKind(temporary ? entry::TemporarySaveDescription() : entry::ManualSaveDescription(),
                                           in, save, {})
                : entry::SaveOfficialReceipt(in, save, lookups, {});
        firstWrites = disk.Fired() ? -1 : disk.WritesSinceArmed();
        say("first engine", engineWord(r.status == entry::ReceiptSaveResult::Saved, r.error.Number), listed);
        if (r.status == entry::ReceiptSaveResult::Refused) std::fprintf(stderr, "refused: %s\n", qPrintable(r.refusal));
        // The window's read-back, on its own connection, the disk as it is.
        entry::PendingReceiptSlot unsettled;
        unsettled.After(r, in.user, in);
        entry::SaveAnswer told = r.status == entry::ReceiptSaveResult::Saved ? entry::SaveAnswer::Saved
                                                                             : entry::SaveAnswer::NotSaved;
        if (unsettled.Pending()) told = unsettled.ReadBack(save, nullptr, nullptr);
        const int met = disk.FaultsMet();
        disk.Disarm();
        say("first", AnswerWord(told), listed);
        Say(QStringLiteral("faults met %1").arg(met));
        if (told == entry::SaveAnswer::NotKnown) say("first settled", AnswerWord(unsettled.ReadBack(save, nullptr, nullptr)), listed);
    } else {
        const QString receipt = SavedStockReceipt(save, lookups, tag + QStringLiteral("c"));
        Say(QStringLiteral("corrects ") + receipt);
        prepareNext(1);
        arm();
        Correction c;
        try {
            c = Post(save, lookups, kind, receipt);
        } catch (const db::DbError& e) {
            c.outcome.error = e.Info();
        }
        firstWrites = disk.Fired() ? -1 : disk.WritesSinceArmed();
        say("first engine", engineWord(c.outcome.committed, c.outcome.error.Number), receipt);
        // The window's read-back, on a connection opened for it.
        corrections::CorrectionReadBack readBack;
        readBack.After(c.outcome, receipt, c.key);
        auto readAgain = [&] {
            try {
                db::Connection own = OpenOn(folder);
                return readBack.ReadBack(own, nullptr, nullptr);
            } catch (const db::DbError&) {
                return entry::SaveAnswer::NotKnown;
            }
        };
        entry::SaveAnswer told = c.outcome.committed ? entry::SaveAnswer::Saved : entry::SaveAnswer::NotSaved;
        if (readBack.Pending()) told = readAgain();
        const int met = disk.FaultsMet();
        disk.Disarm();
        say("first", AnswerWord(told), receipt);
        Say(QStringLiteral("faults met %1").arg(met));
        if (told == entry::SaveAnswer::NotKnown) say("first settled", AnswerWord(readAgain()), receipt);
    }
    try {
        Say(QStringLiteral("second tries ") + next.receiptNumber);
        disk.Arm(end == QLatin1String("kill") ? dbtest::Fault::Kill : dbtest::Fault::PowerLoss, m);
        const entry::ReceiptSaveResult r = entry::SaveOfficialReceipt(next, save, lookups, {});
        const int secondWrites = disk.WritesSinceArmed();
        disk.Disarm();
        say("second", engineWord(r.status == entry::ReceiptSaveResult::Saved, r.error.Number), next.receiptNumber);
        if (firstWrites >= 0) Say(QStringLiteral("writes %1 %2").arg(firstWrites).arg(secondWrites));
    } catch (const db::DbError& e) {
        disk.Disarm();
        Say(QStringLiteral("second failed before its save: ") + e.Description());
    }
    return 0;
}


// The restart sweep's kinds ("deposit": an advance deposit of patient 24002, read back by its
// request number; "company": a company's payment of one line on an official receipt, read back
// by its number, its amount and its cashier; "dvbatch": a DV batch of one doctor's refund
// voucher, read back by the voucher's number and amount; "refunds": a doctor's fee numbered on
// a refund voucher, read back by the voucher's number; "memo": a credit memo returning one item of a saved stocked receipt as a
// refund voucher, read back by the voucher's number), each saved as its window saves it: its
// pending record written before its commit under the window's slot, the commit's failure read
// back at once. The cashier (1001) is the same in every process, the pending store the one of
// XDG_CONFIG_HOME (the sweep's own).
const QString kRestartUser = QStringLiteral("1001");

// An advance deposit of `cents` as the deposit window saves it; the answer the cashier is given.
entry::SaveAnswer SaveDepositAsItsWindow(db::Connection& save, entry::PendingSlot& unsettled, qint64 cents,
                                         const QString& user = kRestartUser) {
    const rt::Currency amount = rt::Currency::FromCents(cents);
    QString request;
    try {
        const entry::pending::PendingScope keep = unsettled.Arm(user, save);
        db::Transaction t(save);
        {
            db::Recordset rs = save.Execute(cards::SaveAdvanceDepositCommand(QStringLiteral("24002"), QStringLiteral("MENDOZA, CARLOS"),
                                                                             entry::FixedAmount(amount), QString(),
                                                                             QStringLiteral("CASH"), user));
            if (rs.IsOpen() && !rs.Eof()) request = rs.Text(QStringLiteral("RequestNum")).trimmed();
        }
        entry::PendingSave kept;
        kept.kind = QStringLiteral("Advance deposit");
        kept.reads = entry::PendingKind::AdvanceDeposit;
        kept.user = user;
        kept.rows.push_back({request, amount});
        if (!request.isEmpty()) entry::WriteBeforeCommit(kept);
        try {
            t.Commit();
            entry::pending::PendingScope::Committed();
        } catch (const db::DbError&) {
            if (request.isEmpty()) throw;
            unsettled.Keep(kept, save.ConnectionString());
            return unsettled.ReadBack(save, nullptr);
        }
    } catch (const db::DbError&) {
        return entry::SaveAnswer::NotSaved;
    }
    return entry::SaveAnswer::Saved;
}

// A company's payment of one line of `cents` as the OR window saves it, under the cashier's
// next free number; the answer the cashier is given.
entry::SaveAnswer SaveCompanyPaymentAsItsWindow(db::Connection& save, db::Connection& lookups,
                                                entry::PendingReceiptSlot& unsettled, qint64 cents) {
    double counter = 1;
    orsave::NextFreeNumber(lookups, counter);
    entry::ReceiptSaveInput in = orsave::CompanyPaymentFor(counter, 1);
    in.lines.front().Amount = in.lines.front().Net = rt::Currency::FromCents(cents);
    in.totalAmount = in.cashAmount = in.cashTendered = rt::ReadBox(in.lines.front().Net.Text());
    entry::ReceiptSaveResult r;
    try {
        const entry::pending::PendingScope keep = unsettled.Arm(in.user, save.ConnectionString());
        r = entry::SaveOfficialReceipt(in, save, lookups, {});
    } catch (const db::DbError&) {
        return entry::SaveAnswer::NotSaved;
    }
    unsettled.After(r, in.user, in, save.ConnectionString());
    if (!unsettled.Pending())
        return r.status == entry::ReceiptSaveResult::Saved ? entry::SaveAnswer::Saved : entry::SaveAnswer::NotSaved;
    return unsettled.ReadBack(save, nullptr, nullptr);
}

// The voucher of the DV batch of intent `key`: RF9 and the key's seven last digits, a fee of
// its own (one no other voucher names) to D001 for patient 24001, of `key` centavos.
doctors::BatchVoucher BatchVoucherOf(qint64 key) {
    doctors::BatchVoucher v;
    v.voucherNum = QStringLiteral("RF9%1").arg(key % 10000000, 7, 10, QLatin1Char('0'));
    v.doctorID = QStringLiteral("D001");
    v.idNum = QStringLiteral("24001");
    v.refundAmount = rt::Currency::FromCents(key);
    v.dateIssue = QStringLiteral("12/01/2026");
    return v;
}

// The voucher of `key` on file as the doctors' refund window numbers it, for the batch to post.
void AddRefundVoucher(db::Connection& c, qint64 key) {
    c.Execute(QStringLiteral("insert into billing..tbBillRefundVoucher (VoucherNum, FeeID, RefNum, IDNum, DoctorID, PF, "
                             "VoucherDate) values (%1, %2, 'OR000001A', '24001', 'D001', %3, '2026-12-01')")
                  .arg(db::Quote(BatchVoucherOf(key).voucherNum))
                  .arg(900000000 + key)
                  .arg(double(key) / 100.0, 0, 'f', 2));
}

// The DV batch of one voucher, `key`, as the bank upload window posts it; the answer the
// cashier is given (a refusal, "nothing was saved", is "failed").
entry::SaveAnswer SaveDvBatchAsItsWindow(db::Connection& save, entry::PendingSlot& unsettled, qint64 key) {
    const std::vector<doctors::BatchVoucher> vouchers{BatchVoucherOf(key)};
    const QString batch = QStringLiteral("2099%1").arg(key % 1000000, 6, 10, QLatin1Char('0'));
    bool atCommit = false;
    try {
        const entry::pending::PendingScope keep = unsettled.Arm(kRestartUser, save);
        doctors::SaveRefundVoucherBatch(save, vouchers, batch, &atCommit);
    } catch (const db::DbError&) {
        if (!atCommit) return entry::SaveAnswer::NotSaved;
        entry::PendingSave kept = doctors::KeptVoucherBatch(vouchers, batch);
        kept.user = kRestartUser;
        unsettled.Keep(kept, save.ConnectionString());
        return unsettled.ReadBack(save, nullptr);
    }
    return entry::SaveAnswer::Saved;
}

// The fee line of refund-numbering intent `key`: D001's fee for patient 24001 of `key`
// centavos, collected on a day of its own (the key's, counted from 2001-01-01) under receipt
// "RN<key>".
QDate FeeDayOf(qint64 key) { return QDate(2001, 1, 1).addDays(key % 100000); }

void AddFeeLine(db::Connection& c, qint64 key) {
    c.Execute(QStringLiteral("insert into billing..tbCashDoctorFee (RefNum, TransDate, DoctorID, Amount, TaxRate, WithheldTax, "
                             "UserID, IDNum) values ('RN%1', '%2', 'D001', %3, 0, 0, '1001', '24001')")
                  .arg(key)
                  .arg(FeeDayOf(key).toString(QStringLiteral("yyyy-MM-dd")))
                  .arg(double(key) / 100.0, 0, 'f', 2));
}

// The fee line of `key` numbered on a refund voucher as the doctors' refund window numbers it;
// the answer the cashier is given (a refusal, "nothing was saved", is "failed").
entry::SaveAnswer NumberFeeAsItsWindow(db::Connection& save, entry::PendingSlot& unsettled, qint64 key) {
    const std::vector<doctors::TaggedFeeLine> lines{
        {FeeDayOf(key).toString(QStringLiteral("MM/dd/yyyy")), QStringLiteral("24001"), QStringLiteral("D001")}};
    QStringList atCommit;
    try {
        const entry::pending::PendingScope keep = unsettled.Arm(kRestartUser, save);
        doctors::SaveVoucherNumbers(save, lines, QStringLiteral("12/01/2026"), &atCommit);
    } catch (const db::DbError&) {
        if (atCommit.isEmpty()) return entry::SaveAnswer::NotSaved;
        entry::PendingSave kept = doctors::KeptVoucherNumbers(atCommit);
        kept.user = kRestartUser;
        unsettled.Keep(kept, save.ConnectionString());
        return unsettled.ReadBack(save, nullptr);
    } catch (const doctors::VoucherRangeExhausted&) {
        return entry::SaveAnswer::NotSaved;
    }
    return entry::SaveAnswer::Saved;
}

// The credit memo of `receipt` as its window posts it; the answer the cashier is given.
entry::SaveAnswer PostMemoAsItsWindow(const QString& folder, db::Connection& own, db::Connection& lookups,
                                      corrections::CorrectionReadBack& readBack, const QString& receipt) {
    Correction c;
    try {
        const entry::pending::PendingScope keep = readBack.Arm({corrections::CorrectionCheck::DocumentOnFile, QString()},
                                                               QStringLiteral("Refund voucher"), kRestartUser,
                                                               own.ConnectionString());
        c = Post(own, lookups, QStringLiteral("memo"), receipt);
    } catch (const db::DbError& e) {
        c.outcome.error = e.Info();
    }
    readBack.After(c.outcome, QStringLiteral("Refund voucher"), c.key);
    if (c.outcome.committed) return entry::SaveAnswer::Saved;
    if (!readBack.Pending()) return entry::SaveAnswer::NotSaved;
    try {
        db::Connection fresh = OpenOn(folder);
        return readBack.ReadBack(fresh, nullptr, nullptr);
    } catch (const db::DbError&) {
        return entry::SaveAnswer::NotKnown;
    }
}

// One intent of the kind, keyed by `key` (a deposit's amount in cents; "-" for a memo, whose
// receipt is saved first and printed as "intent <receipt>"), saved with an I/O error lasting
// `lasting` writes from write n (the pending store's steps counted with the data folder's),
// then a kill or a power loss at the m-th write after the fault ended (m = 0: once the answer
// is known, before the cashier is told it). Prints "intent <key>", then "told
// saved|failed|unknown <key>" unless it ended first, and "writes <n>" when the fault was not met.
int IntentWorker(const QString& folder, const QString& kind, const QString& key, int n, int lasting, const QString& end,
                 int m) {
    dbtest::FaultyDisk disk;
    db::Connection save = OpenOn(folder), lookups = OpenOn(folder);
    QString intent = key;
    if (kind == QLatin1String("memo")) {
        intent = SavedStockReceipt(save, lookups, QStringLiteral("R%1").arg(QRandomGenerator::system()->generate(), 8, 16,
                                                                             QLatin1Char('0')));
    }
    if (kind == QLatin1String("dvbatch")) AddRefundVoucher(lookups, key.toLongLong());
    if (kind == QLatin1String("refunds")) AddFeeLine(lookups, key.toLongLong());
    Say(QStringLiteral("intent ") + intent);
    const dbtest::Fault ending = end == QLatin1String("power") ? dbtest::Fault::PowerLoss : dbtest::Fault::Kill;
    disk.Arm(dbtest::Fault::IoError, n, lasting);
    if (m > 0) disk.Then(ending, m);
    entry::SaveAnswer told;
    if (kind == QLatin1String("deposit")) {
        entry::PendingSlot unsettled(QStringLiteral("AdvanceDeposit"));
        told = SaveDepositAsItsWindow(save, unsettled, key.toLongLong());
    } else if (kind == QLatin1String("company")) {
        entry::PendingReceiptSlot unsettled(QStringLiteral("OR"));
        told = SaveCompanyPaymentAsItsWindow(save, lookups, unsettled, key.toLongLong());
    } else if (kind == QLatin1String("dvbatch")) {
        entry::PendingSlot unsettled(QStringLiteral("DVBatch"));
        told = SaveDvBatchAsItsWindow(save, unsettled, key.toLongLong());
    } else if (kind == QLatin1String("refunds")) {
        entry::PendingSlot unsettled(QStringLiteral("RefundVouchers"));
        told = NumberFeeAsItsWindow(save, unsettled, key.toLongLong());
    } else {
        corrections::CorrectionReadBack readBack(QStringLiteral("CreditMemo"));
        told = PostMemoAsItsWindow(folder, save, lookups, readBack, intent);
    }
    const bool fired = disk.Fired();
    const int writes = disk.WritesSinceArmed();
    if (m == 0) {
        if (ending == dbtest::Fault::PowerLoss) disk.LosePower();
        ::raise(SIGKILL);
    }
    // Told as the window tells it: by a box, the record of a save on file kept until the box is
    // answered (the fault goes on meanwhile: a kill while the box is up, or at the record's
    // removal once it is answered, is swept too).
    {
        ui::ScriptedBoxes boxes;
        boxes.onShow([&](const ui::ShownBox&) { Say(QStringLiteral("told %1 %2").arg(QLatin1String(AnswerWord(told)), intent)); });
        ui::MsgBox(QString::fromLatin1(AnswerWord(told)));
    }
    disk.Disarm();
    if (!fired) Say(QStringLiteral("writes %1").arg(writes));
    return 0;
}

// Another copy of the program on the same data folder and per-user folder, for the tests of
// whose a pending record is: an advance deposit of `cents` saved by `user` on the database of
// `connection` as its window saves it, then its answer's box up (its record kept) until the
// standard input ends. Prints "store <the pending store's folder>", its answer
// ("saved|failed|unknown") and, once the box is up, "told".
int HoldWorker(const QString& connection, const QString& user, qint64 cents) {
    // The per-user folders of the test programs.
    QStandardPaths::setTestModeEnabled(true);
    db::Connection save;
    save.Open(connection);
    save.SetDefaultDatabase(QStringLiteral("BILLING"));
    entry::PendingSlot unsettled(QStringLiteral("AdvanceDeposit"));
    const entry::SaveAnswer answer = SaveDepositAsItsWindow(save, unsettled, cents, user);
    Say(QStringLiteral("store ") + entry::pending::Folder());
    Say(QString::fromLatin1(AnswerWord(answer)));
    ui::ScriptedBoxes boxes;
    boxes.onShow([](const ui::ShownBox&) {
        Say(QStringLiteral("told"));
        for (std::string line; std::getline(std::cin, line);) {
        }
    });
    ui::MsgBox(QStringLiteral("Data Successfully Saved!"));
    return 0;
}

// The program started again, no fault: the window opens and reads back what its pending store
// keeps ("open saved|failed|unknown"); then, with `again`, the cashier keys the intent again
// unless the window said it was saved ("again saved|failed|unknown").
int RestartWorker(const QString& folder, const QString& kind, const QString& intent, bool again) {
    db::Connection save = OpenOn(folder), lookups = OpenOn(folder);
    entry::SaveAnswer open = entry::SaveAnswer::NotSaved;
    bool kept = false;
    // A damaged record is not among the intents a restart is played with.
    QStringList toTell;
    if (kind == QLatin1String("deposit")) {
        entry::PendingSlot unsettled(QStringLiteral("AdvanceDeposit"));
        if ((kept = unsettled.Restore(kRestartUser, save.ConnectionString(), toTell))) open = unsettled.ReadBack(save, nullptr);
        if (kept) Say(QStringLiteral("open %1 %2").arg(QLatin1String(AnswerWord(open)), intent));
        entry::pending::Told();
        if (again && open != entry::SaveAnswer::Saved)
            Say(QStringLiteral("again %1 %2")
                    .arg(QLatin1String(AnswerWord(SaveDepositAsItsWindow(save, unsettled, intent.toLongLong()))), intent));
        entry::pending::Told();
    } else if (kind == QLatin1String("refunds")) {
        entry::PendingSlot unsettled(QStringLiteral("RefundVouchers"));
        if ((kept = unsettled.Restore(kRestartUser, save.ConnectionString(), toTell))) open = unsettled.ReadBack(save, nullptr);
        if (kept) Say(QStringLiteral("open %1 %2").arg(QLatin1String(AnswerWord(open)), intent));
        entry::pending::Told();
        if (again && open != entry::SaveAnswer::Saved)
            Say(QStringLiteral("again %1 %2")
                    .arg(QLatin1String(AnswerWord(NumberFeeAsItsWindow(save, unsettled, intent.toLongLong()))), intent));
        entry::pending::Told();
    } else if (kind == QLatin1String("dvbatch")) {
        entry::PendingSlot unsettled(QStringLiteral("DVBatch"));
        if ((kept = unsettled.Restore(kRestartUser, save.ConnectionString(), toTell))) open = unsettled.ReadBack(save, nullptr);
        if (kept) Say(QStringLiteral("open %1 %2").arg(QLatin1String(AnswerWord(open)), intent));
        entry::pending::Told();
        if (again && open != entry::SaveAnswer::Saved)
            Say(QStringLiteral("again %1 %2")
                    .arg(QLatin1String(AnswerWord(SaveDvBatchAsItsWindow(save, unsettled, intent.toLongLong()))), intent));
        entry::pending::Told();
    } else if (kind == QLatin1String("company")) {
        entry::PendingReceiptSlot unsettled(QStringLiteral("OR"));
        if ((kept = unsettled.Restore(kRestartUser, save.ConnectionString(), toTell))) open = unsettled.ReadBack(save, nullptr, nullptr);
        if (kept) Say(QStringLiteral("open %1 %2").arg(QLatin1String(AnswerWord(open)), intent));
        entry::pending::Told();
        if (again && open != entry::SaveAnswer::Saved)
            Say(QStringLiteral("again %1 %2")
                    .arg(QLatin1String(AnswerWord(SaveCompanyPaymentAsItsWindow(save, lookups, unsettled, intent.toLongLong()))),
                         intent));
        entry::pending::Told();
    } else {
        corrections::CorrectionReadBack readBack(QStringLiteral("CreditMemo"));
        if ((kept = readBack.Restore(kRestartUser, save.ConnectionString(), toTell))) {
            db::Connection fresh = OpenOn(folder);
            open = readBack.ReadBack(fresh, nullptr, nullptr);
        }
        if (kept) Say(QStringLiteral("open %1 %2").arg(QLatin1String(AnswerWord(open)), intent));
        entry::pending::Told();
        if (again && open != entry::SaveAnswer::Saved)
            Say(QStringLiteral("again %1 %2")
                    .arg(QLatin1String(AnswerWord(PostMemoAsItsWindow(folder, save, lookups, readBack, intent))), intent));
        entry::pending::Told();
    }
    return 0;
}

struct Check {
    int failures = 0;
    std::set<std::string> reported;  // receipts reported saved
    void Fail(const std::string& what) {
        ++failures;
        std::printf("  FAILED: %s\n", what.c_str());
    }
    // The receipts a worker's output says it saved.
    void Reported(const QByteArray& output) {
        for (const QByteArray& line : output.split('\n'))
            if (line.startsWith("saved ")) reported.insert(line.mid(6).trimmed().toStdString());
    }
};

long VerifyOpen(const QString& folder, Check& check);

// Checks the folder; the number of receipts of the series on file. A folder the checker cannot
// open or read (a damaged file) is a failed check, not the end of the run.
long Verify(const QString& folder, Check& check) {
    try {
        const long receipts = VerifyOpen(folder, check);
        // The receipts' own invariants, by the checker the tests use (once the raw reader has
        // closed the folder).
        db::Connection c = OpenOn(folder);
        for (const QString& breach : entry::CheckReceiptInvariants(c, QStringLiteral("OR%S")))
            check.Fail("invariant: " + breach.toStdString());
        c.Close();
        return receipts;
    } catch (const std::exception& e) {
        check.Fail(std::string("the checker could not read the folder: ") + e.what());
        return -1;
    }
}

long VerifyOpen(const QString& folder, Check& check) {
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
    std::set<std::string> onFile;
    {
        sqlite3_stmt* s = raw.Prepare("select RefNum from billing.tbCashORMaster where " + series);
        while (sqlite3_step(s) == SQLITE_ROW) {
            const std::string n = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            onFile.insert(n);
            numbers.push_back(std::stol(n.substr(2, n.size() - 3)));
        }
        sqlite3_finalize(s);
    }
    for (const std::string& number : check.reported)
        if (!onFile.count(number)) check.Fail("reported saved but not on file: " + number);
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
        {"stock cards without their receipt",
         "select count(*) from inventory.tbInvStockCard s where s." + series +
             " and not exists (select 1 from billing.tbCashORMaster m where m.RefNum = s.RefNum)"},
        {"stocked receipts without all their stock cards",
         "select count(*) from billing.tbCashORMaster m where m." + series +
             " and exists (select 1 from billing.tbCashChargeSlips c where c.RefNum = m.RefNum and c.Reference like 'STK%')"
             " and (select count(*) from inventory.tbInvStockCard s where s.RefNum = m.RefNum) <> " + std::to_string(kItems)},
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

// Copies the files of a data folder (databases, journals, commit records) into `to`, replacing
// what was there. Only while no process has the folder open.
void CopyFolder(const QString& from, const QString& to) {
    QDir(to).removeRecursively();
    QDir().mkpath(to);
    for (const QFileInfo& f : QDir(from).entryInfoList(QDir::Files | QDir::Hidden))
        QFile::copy(f.absoluteFilePath(), QDir(to).filePath(f.fileName()));
}

// The files of a fault that failed a check, kept under <scratch>/kept/<label>: "before" (the
// folder before the faulty process ran, when known), "cut" (as the fault left it, before the
// checker opened it and rolled back what it found) and "checked" (after the check), with what
// the faulty process said. The run can then be repeated on "before" with the same fault.
struct Keeper {
    QString scratch;
    quint64 seed = 0;
    QString Before() const { return scratch + QStringLiteral("/last-before"); }
    QString Cut() const { return scratch + QStringLiteral("/last-cut"); }
    void Keep(const QString& label, const QString& folder, bool withBefore, const QByteArray& said) const {
        const QString into = scratch + QStringLiteral("/kept/") + label;
        QDir(into).removeRecursively();
        QDir().mkpath(into);
        if (withBefore) QDir().rename(Before(), into + QStringLiteral("/before"));
        QDir().rename(Cut(), into + QStringLiteral("/cut"));
        CopyFolder(folder, into + QStringLiteral("/checked"));
        QFile about(into + QStringLiteral("/about.txt"));
        if (about.open(QIODevice::WriteOnly)) {
            about.write(QStringLiteral("%1\nseed %2\nthe faulty process said:\n").arg(label).arg(seed).toUtf8() + said);
        }
        std::printf("  the files of this failure are kept in %s\n", qPrintable(into));
        std::fflush(stdout);
    }
};

int Arg(const QStringList& args, const QString& name, int fallback) {
    for (const QString& a : args)
        if (a.startsWith(QStringLiteral("--") + name + QLatin1Char('='))) return a.section(QLatin1Char('='), 1).toInt();
    return fallback;
}

// Runs this program with `args` to its end; its standard output.
QByteArray RunSelf(const QStringList& args, QProcess::ExitStatus* status = nullptr, int* code = nullptr) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), args);
    p.waitForFinished(-1);
    if (status) *status = p.exitStatus();
    if (code) *code = p.exitCode();
    return p.readAllStandardOutput();
}

QElapsedTimer g_phaseClock;

// The processor time this process and the processes it waited for took so far, in seconds.
double ProcessorSeconds() {
    double seconds = 0;
    for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage usage{};
        if (getrusage(who, &usage) != 0) continue;
        seconds += double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    }
    return seconds;
}
double g_phaseProcessor = 0;

void Figures(const char* phase, long attempts, long receipts, int violations) {
    const double processor = ProcessorSeconds();
    std::printf("%s: attempts %ld, receipts %ld, violations %d (%.0f s, %.1f s of processor time)\n", phase, attempts,
                receipts, violations, double(g_phaseClock.restart()) / 1000.0, processor - g_phaseProcessor);
    g_phaseProcessor = processor;
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    support::MapWritablePartsForTheLeakCheck();
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Started by a test on its demo folder: the same day as the test's windows (their clock
    // stands on the demo's day, whatever the calendar says).
    if (const QDate day = QDate::fromString(qEnvironmentVariable(support::kClockDayVariable), Qt::ISODate); day.isValid())
        rt::PlayClockOn(day);
    if (args.size() >= 6 && args[1] == QLatin1String("--worker"))
        return Worker(args[2], args[3].toInt(), args[4].toInt(), args[5].toInt());
    if (args.size() >= 6 && args[1] == QLatin1String("--fault-worker"))
        return FaultWorker(args[2], args[3], args[4], args[5].toInt());
    if (args.size() >= 5 && args[1] == QLatin1String("--inject-worker"))
        return InjectWorker(args[2], args[3], args[4], args.size() >= 6 ? args[5].toInt() : 1,
                            args.size() >= 7 ? args[6].toInt() : 1);
    if (args.size() >= 5 && args[1] == QLatin1String("--race-worker"))
        return RaceWorker(args[2], args[3].toInt(), args[4].toInt());
    try {
        if (args.size() >= 5 && args[1] == QLatin1String("--correction-worker"))
            return CorrectionWorker(args[2], args[3], args[4], args.size() >= 6 ? args[5].toInt() : 1,
                                args.size() >= 7 ? args[6].toInt() : 8);
        if (args.size() >= 9 && args[1] == QLatin1String("--sequence-worker"))
            return SequenceWorker(args[2], args[3], args[4], args[5], args[6].toInt(), args[7], args[8].toInt());
        if (args.size() >= 9 && args[1] == QLatin1String("--intent-worker"))
            return IntentWorker(args[2], args[3], args[4], args[5].toInt(), args[6].toInt(), args[7], args[8].toInt());
        if (args.size() >= 4 && args[1] == QLatin1String("--number-worker")) return NumberWorker(args[2], args[3]);
        if (args.size() >= 5 && args[1] == QLatin1String("--hold-worker"))
            return HoldWorker(args[2], args[3], args[4].toLongLong());
        if (args.size() >= 6 && args[1] == QLatin1String("--restart-worker"))
            return RestartWorker(args[2], args[3], args[4], args[5] == QLatin1String("1"));
        if (args.size() >= 7 && args[1] == QLatin1String("--correction-fault-worker"))
            return CorrectionFaultWorker(args[2], args[3], args[4], args[5].toInt(), args[6]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "VIOLATION: %s\n", e.what());
        return 1;
    }
    if (args.size() < 2 || args[1].startsWith(QLatin1String("--"))) {
        std::fprintf(stderr, "usage: or_save_stress <scratch folder> [--short] [--workers=N] [--receipts=N] "
                             "[--fail-every=N] [--kills=N] [--race-seconds=N] [--kinds=lab,stock] [--stride=N] "
                             "[--inject-stride=N] [--phases=1,2,...] [--seed=N]\n");
        return 2;
    }
    const bool brief = args.contains(QStringLiteral("--short"));
    const int workers = Arg(args, QStringLiteral("workers"), brief ? 2 : 4);
    const int receipts = Arg(args, QStringLiteral("receipts"), brief ? 6 : 25);
    const int failEvery = Arg(args, QStringLiteral("fail-every"), 5);
    const int kills = Arg(args, QStringLiteral("kills"), brief ? 4 : 30);
    const int raceSeconds = Arg(args, QStringLiteral("race-seconds"), brief ? 3 : 60);
    QStringList kinds = brief ? QStringList{QStringLiteral("stock")} : QStringList{QStringLiteral("lab"), QStringLiteral("stock")};
    for (const QString& a : args)
        if (a.startsWith(QLatin1String("--kinds="))) kinds = a.section(QLatin1Char('='), 1).split(QLatin1Char(','));
    // The short form kills and cuts the power before every stride-th write only.
    const int stride = Arg(args, QStringLiteral("stride"), brief ? 14 : 1);
    // The short form puts the disk full and the I/O errors at every fifth write (and the last).
    const int injectStride = Arg(args, QStringLiteral("inject-stride"), brief ? 5 : 1);
    const QString folder = QDir(args[1]).absoluteFilePath(QStringLiteral("data"));
    QDir(folder).removeRecursively();
    QDir(QDir(args[1]).absoluteFilePath(QStringLiteral("kept"))).removeRecursively();
    orsave::DemoFolder(folder);
    Check check;
    // The moments of the kills of phase 2 come from this seed (given, or drawn and printed).
    Keeper keeper;
    keeper.scratch = QDir(args[1]).absolutePath();
    keeper.seed = QRandomGenerator::system()->generate64();
    for (const QString& a : args)
        if (a.startsWith(QLatin1String("--seed="))) keeper.seed = a.section(QLatin1Char('='), 1).toULongLong();
    QRandomGenerator random(keeper.seed);
    std::printf("seed %llu\n", static_cast<unsigned long long>(keeper.seed));
    // --phases=1,2,4: only those phases (the others are skipped).
    QStringList phases = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("7"),
                          QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("8r")};
    for (const QString& a : args)
        if (a.startsWith(QLatin1String("--phases="))) phases = a.section(QLatin1Char('='), 1).split(QLatin1Char(','));
    g_phaseClock.start();

    // 1. Processes saving at once.
    if (phases.contains(QStringLiteral("1"))) {
        const int before = check.failures;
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
            const QByteArray out = p->readAllStandardOutput();
            check.Reported(out);
            for (const QByteArray& l : out.split('\n'))
                if (l.startsWith("worker")) std::printf("%s\n", l.constData());
            if (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0) check.Fail("a worker did not end well");
        }
        const long onFile = Verify(folder, check);
        if (onFile != workers * receipts) check.Fail("receipts on file after phase 1");
        Figures("1. processes saving at once", workers * receipts, onFile, check.failures - before);
    }

    // 2. A saving process killed at random moments.
    if (phases.contains(QStringLiteral("2"))) {
        const int before = check.failures;
        const long start = Verify(folder, check);
        for (int k = 0; k < kills; ++k) {
            QProcess p;
            p.start(app.applicationFilePath(), {QStringLiteral("--worker"), folder, QString::number(1000 + k),
                                                QStringLiteral("100000"), QStringLiteral("0")});
            p.waitForStarted();
            // Once it saves (its start-up may take long on a busy machine), at a random moment
            // of its saves.
            QByteArray out;
            QDeadlineTimer started(120000);
            while (!out.contains("saved OR") && !started.hasExpired() && p.state() == QProcess::Running) {
                p.waitForReadyRead(100);
                out += p.readAllStandardOutput();
            }
            const int wait = random.bounded(0, 400);
            QThread::msleep(static_cast<unsigned long>(wait));
            p.kill();
            p.waitForFinished(-1);
            out += p.readAllStandardOutput();
            check.Reported(out);
            CopyFolder(folder, keeper.Cut());
            const int failuresBefore = check.failures;
            Verify(folder, check);
            if (check.failures > failuresBefore)
                keeper.Keep(QStringLiteral("2-kill-%1-after-%2-ms").arg(k + 1).arg(wait), folder, false, out);
        }
    
    const long total = Verify(folder, check);
        Figures("2. a saving process killed at random", kills, total - start, check.failures - before);
    }

    // 3 and 4. A kill, a power loss, before each write of a save.
    for (const QString& fault : {QStringLiteral("kill"), QStringLiteral("power")}) {
        if (!phases.contains(fault == QLatin1String("kill") ? QStringLiteral("3") : QStringLiteral("4"))) continue;
        for (const QString& kind : kinds) {
            const int before = check.failures;
            const long start = Verify(folder, check);
            // The first write faulted: the first, or with a stride one drawn from the seed, so that
            // the short runs reach every write of the save in turn (the seed printed replays it).
            const int first = 1 + int(keeper.seed % std::uint64_t(stride));
            int n = first, attempts = 0;
            for (;; n += stride) {
                ++attempts;
                QProcess::ExitStatus status;
                int code = 0;
                CopyFolder(folder, keeper.Before());
                const QByteArray out = RunSelf({QStringLiteral("--fault-worker"), folder, kind, fault, QString::number(n)},
                                               &status, &code);
                check.Reported(out);
                CopyFolder(folder, keeper.Cut());
                const int failuresBefore = check.failures;
                Verify(folder, check);
                const bool kept = check.failures > failuresBefore;
                if (kept)
                    keeper.Keep(QStringLiteral("%1-%2-%3-before-write-%4").arg(fault == QLatin1String("kill") ? 3 : 4).arg(fault, kind).arg(n),
                                folder, true, out);
                if (out.contains("saved OR")) break;  // past the save's last write
                const bool ended = fault == QLatin1String("kill") ? status == QProcess::CrashExit
                                                                  : code == dbtest::FaultyDisk::kPowerLossExit;
                if (!ended) {
                    check.Fail("the save neither met its fault nor saved (n = " + std::to_string(n) + ", " +
                               (status == QProcess::CrashExit ? "crashed, signal or code " : "exit status ") +
                               std::to_string(code) + "): " + out.toStdString());
                    if (!kept)
                        keeper.Keep(QStringLiteral("%1-%2-%3-before-write-%4-ended-otherwise")
                                        .arg(fault == QLatin1String("kill") ? 3 : 4).arg(fault, kind).arg(n),
                                    folder, true, out);
                    break;
                }
                if (n > 400) {
                    check.Fail("the save never got past its faults");
                    break;
                }
            }
            const long total = Verify(folder, check);
            const std::string phase = (fault == QLatin1String("kill") ? "3. killed before write n of a "
                                                                      : "4. power lost before write n of a ")
                                      + kind.toStdString() + " save (n = " + std::to_string(first) + ".." + std::to_string(n) + " by " +
                                      std::to_string(stride) + ")";
            Figures(phase.c_str(), attempts, total - start, check.failures - before);
        }
    }

    // 5. The disk full, an I/O error, at each write of a save.
    for (const QString& fault : {QStringLiteral("full"), QStringLiteral("io")}) {
        if (!phases.contains(QStringLiteral("5"))) break;
        for (const QString& kind : kinds) {
            const int before = check.failures;
            const long start = Verify(folder, check);
            QProcess::ExitStatus status;
            int code = 0;
            // The first write faulted drawn from the seed as well (another of its digits).
            const QByteArray out = RunSelf({QStringLiteral("--inject-worker"), folder, kind, fault, QString::number(injectStride),
                                            QString::number(1 + int(keeper.seed / 1000 % std::uint64_t(injectStride)))},
                                           &status, &code);
            check.Reported(out);
            long attempts = 0;
            for (const QByteArray& l : out.split('\n')) {
                if (!l.startsWith("inject")) continue;
                std::printf("%s\n", l.constData());
                const int at = l.indexOf("attempts ");
                if (at >= 0) attempts = l.mid(at + 9).split(',').front().toLong();
            }
            if (status != QProcess::NormalExit || code != 0) check.Fail("the fault injection found violations");
            const long total = Verify(folder, check);
            const std::string phase = std::string("5. ") + (fault == QLatin1String("full") ? "disk full" : "I/O error") +
                                      " at write n of a " + kind.toStdString() + " save";
            Figures(phase.c_str(), attempts, total - start, check.failures - before);
        }
    }

    // 6. Two processes racing for the cashier's numbers.
    if (raceSeconds > 0 && phases.contains(QStringLiteral("6"))) {
        const int before = check.failures;
        const long start = Verify(folder, check);
        std::vector<std::unique_ptr<QProcess>> racers;
        for (int w = 0; w < 2; ++w) {
            auto p = std::make_unique<QProcess>();
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p->start(app.applicationFilePath(),
                     {QStringLiteral("--race-worker"), folder, QString::number(w + 1), QString::number(raceSeconds)});
            racers.push_back(std::move(p));
        }
        long attempts = 0;
        for (auto& p : racers) {
            p->waitForFinished(-1);
            const QByteArray out = p->readAllStandardOutput();
            check.Reported(out);
            for (const QByteArray& l : out.split('\n')) {
                if (!l.startsWith("race worker")) continue;
                std::printf("%s\n", l.constData());
                const int at = l.indexOf("attempts ");
                if (at >= 0) attempts += l.mid(at + 9).split(',').front().toLong();
            }
            if (p->exitStatus() != QProcess::NormalExit) check.Fail("a racing process ended abnormally");
            else if (p->exitCode() != 0) check.Fail("a racing process found violations");
        }
        const long total = Verify(folder, check);
        const std::string phase = "6. two processes racing on one series for " + std::to_string(raceSeconds) + " s";
        Figures(phase.c_str(), attempts, total - start, check.failures - before);
    }

    // 7. Corrections under faults, in a folder of their own (a cancelled receipt is not what
    // the checks of the receipts above expect).
    if (phases.contains(QStringLiteral("7"))) {
        const QString corrections = QDir(args[1]).absoluteFilePath(QStringLiteral("corrections"));
        QDir(corrections).removeRecursively();
        orsave::DemoFolder(corrections);
        for (const QString& kind : {QStringLiteral("cancel"), QStringLiteral("memo")}) {
            const char* what = kind == QLatin1String("cancel") ? "cancellation" : "credit memo";
            for (const QString& fault : {QStringLiteral("full"), QStringLiteral("io"), QStringLiteral("after")}) {
                const int before = check.failures;
                QProcess::ExitStatus status;
                int code = 0;
                const QByteArray out = RunSelf({QStringLiteral("--correction-worker"), corrections, kind, fault,
                                                QString::number(brief ? 42 : stride), QString::number(brief ? 5 : 8)},
                                               &status, &code);
                long attempts = 0;
                for (const QByteArray& l : out.split('\n')) {
                    if (!l.startsWith("correction")) continue;
                    std::printf("%s\n", l.constData());
                    const int at = l.indexOf("attempts ");
                    if (at >= 0) attempts = l.mid(at + 9).split(',').front().toLong();
                }
                if (status != QProcess::NormalExit || code != 0) check.Fail(std::string("the ") + what + " under faults found violations");
                const std::string phase = std::string("7. ") + what + " with " +
                                          (fault == QLatin1String("full") ? "the disk full"
                                           : fault == QLatin1String("io") ? "an I/O error"
                                                                          : "an I/O error after the write") +
                                          " at write n (every " + std::to_string(brief ? 42 : stride) +
                                          ", and the last " + (brief ? "five" : "eight") + ")";
                Figures(phase.c_str(), attempts, 0, check.failures - before);
            }
            // Killed and cut off before write n, each in a process of its own.
            for (const QString& fault : {QStringLiteral("kill"), QStringLiteral("power")}) {
                const int before = check.failures;
                long attempts = 0;
                db::Connection save = OpenOn(corrections), lookups = OpenOn(corrections);
                // The figures of a correction made without a fault.
                const QString first = SavedStockReceipt(save, lookups, QStringLiteral("K%1-%2-0").arg(kind, fault));
                const CorrectionState untouched = CorrectionStateOf(corrections, first);
                QString error;
                if (!Correct(save, lookups, kind, first, &error)) check.Fail(std::string("the ") + what + " failed: " + error.toStdString());
                const CorrectionState whole = CorrectionStateOf(corrections, first);
                // The short form: every 70th write (a process each), from one drawn from the seed.
                const int every = brief ? 70 : stride;
                const int from = 1 + int(keeper.seed / 100000 % std::uint64_t(every));
                for (int n = from; n < 2000; n += every) {
                    const QString receipt = SavedStockReceipt(save, lookups, QStringLiteral("K%1-%2-%3").arg(kind, fault).arg(n));
                    save.Close();
                    lookups.Close();
                    QProcess::ExitStatus status;
                    int code = 0;
                    const QByteArray out = RunSelf({QStringLiteral("--correction-fault-worker"), corrections, kind, fault,
                                                    QString::number(n), receipt},
                                                   &status, &code);
                    ++attempts;
                    save = OpenOn(corrections);
                    lookups = OpenOn(corrections);
                    const CorrectionState left = CorrectionStateOf(corrections, receipt);
                    const bool said = out.contains("done") && !out.contains("not done");
                    if (said ? left != whole : (left != untouched && left != whole))
                        check.Fail(std::string("the ") + what + " of " + receipt.toStdString() + " (" +
                                   fault.toStdString() + " before write " + std::to_string(n) + ", said " +
                                   (said ? "done" : "not done") + ") left " + left.Text().toStdString());
                    if (left == untouched && !Correct(save, lookups, kind, receipt, &error))
                        check.Fail(std::string("the ") + what + " of " + receipt.toStdString() + " made again failed: " +
                                   error.toStdString());
                    else if (CorrectionStateOf(corrections, receipt) != whole)
                        check.Fail(std::string("the ") + what + " of " + receipt.toStdString() + " is not on file once");
                    if (said) break;  // no fault met: past the correction's last write
                }
                const std::string phase = std::string("7. ") + what + (fault == QLatin1String("kill") ? " killed" : " cut by a power loss") +
                                          " before write n (every " + std::to_string(every) + ", from " +
                                          std::to_string(from) + ")";
                Figures(phase.c_str(), attempts, 0, check.failures - before);
            }
        }
        RawDatabase raw(corrections);
        for (const QString& name : db::embedded::DatabaseNames()) {
            sqlite3_stmt* s = raw.Prepare("PRAGMA \"" + name.toStdString() + "\".integrity_check");
            std::string result;
            if (sqlite3_step(s) == SQLITE_ROW) result = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            sqlite3_finalize(s);
            if (result != "ok") check.Fail("corrections folder, " + name.toStdString() + " integrity: " + result);
        }
    }

    // 8. A fault lasting 1 to max-lasting writes from each write of a save or a correction,
    // then a kill or a power loss at each write of the next save, in a folder of its own.
    // Judged by the answer the cashier is given after the window's read-back. Figures, per kind
    // and for kills and power losses apart: runs, saves told saved not on file, told failed on
    // file, on file in part, folders failing their integrity check, commit records left once
    // the folder is opened; answers not known, and those a second read-back did not settle.
    if (phases.contains(QStringLiteral("8"))) {
        const QString sweep = QDir(args[1]).absoluteFilePath(QStringLiteral("sequences"));
        QDir(sweep).removeRecursively();
        orsave::DemoFolder(sweep);
        const int maxLasting = Arg(args, QStringLiteral("max-lasting"), 8);
        const int firstStride = Arg(args, QStringLiteral("first-stride"), 1);
        const int nextStride = Arg(args, QStringLiteral("next-stride"), 1);
        const int firstFrom = Arg(args, QStringLiteral("first-from"), 1);
        // --next-last=N: the next save's first N writes only (m = 1 .. N).
        const int nextLast = Arg(args, QStringLiteral("next-last"), 0);
        QStringList sweepKinds = {QStringLiteral("stock"), QStringLiteral("company"), QStringLiteral("pr"),
                                  QStringLiteral("manual"), QStringLiteral("cancel"), QStringLiteral("memo"),
                                  QStringLiteral("petty")};
        for (const QString& a : args)
            if (a.startsWith(QLatin1String("--sweep-kinds="))) sweepKinds = a.section(QLatin1Char('='), 1).split(QLatin1Char(','));
        struct Tally {
            long runs = 0, savedNotOnFile = 0, failedOnFile = 0, inPart = 0, corrupt = 0, recordsLeft = 0, unknown = 0,
                 unsettled = 0;
        };
        struct Row {
            QString kind;
            int firstWrites = 0, from = 0, pointWrites = 0;
            Tally ends[2];  // kills, power losses
        };
        std::vector<Row> table;
        for (const QString& kind : sweepKinds) {
            Row row;
            row.kind = kind;
            int keptRuns = 0;
            // The writes of each without a fault.
            const QByteArray counted = RunSelf({QStringLiteral("--sequence-worker"), sweep, kind, QStringLiteral("io"),
                                                QString::number(1 << 20), QStringLiteral("1"), QStringLiteral("kill"),
                                                QString::number(1 << 20)});
            int firstWrites = 0, nextWrites = 0;
            for (const QByteArray& l : counted.split('\n')) {
                if (!l.startsWith("writes ")) continue;
                firstWrites = l.split(' ').value(1).toInt();
                nextWrites = l.split(' ').value(2).toInt();
            }
            if (firstWrites <= 0 || nextWrites <= 0) {
                check.Fail("the sequence worker did not count its writes: " + counted.toStdString());
                continue;
            }
            std::printf("8. %s: %d writes, the next save %d\n", qPrintable(kind), firstWrites, nextWrites);
            std::fflush(stdout);
            // --first-last=N: the first save's last N writes only (its commit), each of them.
            // --at-commit: each write of the commit, counted from its beginning (the save's
            // writes before it vary from run to run with what the folder holds), until a fault
            // there is no longer met.
            const int firstLast = Arg(args, QStringLiteral("first-last"), 0);
            const bool atCommit = args.contains(QStringLiteral("--at-commit"));
            const int from = atCommit ? 0 : firstLast > 0 ? std::max(1, firstWrites - firstLast + 1) : firstFrom;
            row.firstWrites = atCommit ? 0 : firstWrites;
            row.from = from;
            const int lastM = nextLast > 0 ? std::min(nextLast, nextWrites + 8) : nextWrites + 8;
            // With --at-commit, the writes from the commit's beginning on, then (as the save's
            // pages make the commit longer as the folder grows) the writes from its commit point on.
            bool pastTheCommit = false, fromThePoint = false;
            for (int first = from; atCommit ? first < 400 : first <= firstWrites; first += firstStride) {
                if (pastTheCommit) {
                    if (fromThePoint) break;
                    fromThePoint = true;
                    pastTheCommit = false;
                    first = 0;
                }
                const QString at = !atCommit ? QString::number(first)
                                   : fromThePoint ? QStringLiteral("point+%1").arg(first)
                                                  : QStringLiteral("commit+%1").arg(first);
                if (first > from) {
                    std::printf("8. %s: runs %ld so far, failures %d\n", qPrintable(kind),
                                row.ends[0].runs + row.ends[1].runs, check.failures);
                    std::fflush(stdout);
                }
                for (int e = 0; e < 2; ++e) {
                    const QString end = e == 0 ? QStringLiteral("kill") : QStringLiteral("power");
                    Tally& tally = row.ends[e];
                    for (int lasting = 1; lasting <= maxLasting; ++lasting) {
                        int met = lasting;
                        for (int m = 1; m <= lastM; m += nextStride) {
                            CopyFolder(sweep, keeper.Before());
                            const QByteArray out = RunSelf({QStringLiteral("--sequence-worker"), sweep, kind, QStringLiteral("io"),
                                                            at, QString::number(lasting), end, QString::number(m)});
                            CopyFolder(sweep, keeper.Cut());
                            ++tally.runs;
                            const QString label = QStringLiteral("8-%1-io-at-%2-for-%3-then-%4-at-%5")
                                                      .arg(kind, at).arg(lasting).arg(end).arg(m);
                            int failures = 0;
                            auto fail = [&](long& count, const std::string& what) {
                                ++count;
                                if (failures++ == 0) std::printf("  the run said:\n%s", out.constData());
                                check.Fail(label.toStdString() + ": " + what);
                            };
                            {
                                RawDatabase raw(sweep);
                                for (const QString& name : db::embedded::DatabaseNames()) {
                                    sqlite3_stmt* st = raw.Prepare("PRAGMA \"" + name.toStdString() + "\".integrity_check");
                                    std::string result;
                                    if (sqlite3_step(st) == SQLITE_ROW) result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                                    sqlite3_finalize(st);
                                    if (result != "ok") fail(tally.corrupt, name.toStdString() + " integrity: " + result);
                                }
                            }
                            for (const QByteArray& line : out.split('\n')) {
                                QList<QByteArray> w = line.trimmed().split(' ');
                                if (w.size() >= 2 && w[0] == "faults" && w[1] == "met") met = w.value(2).toInt();
                                if (w.size() < 3 || (w[0] != "first" && w[0] != "second") || w[1] == "tries" || w[1] == "engine")
                                    continue;
                                const bool settled = w[1] == "settled";
                                if (settled) w.removeAt(1);
                                if (w.size() < 3) continue;
                                const QStringList numbers = QString::fromLatin1(w[2]).split(QLatin1Char(','));
                                const std::string what = (w[0] + (settled ? " settled " : " ") + w[1]).toStdString() + " " +
                                                         w[2].toStdString();
                                bool whole = false, absent = false;
                                RawDatabase raw(sweep);
                                if (w[0] == "first" && kind == QLatin1String("petty")) {
                                    const std::string n = "'" + numbers.front().toStdString() + "'";
                                    const long header = Count(raw, "select count(*) from billing.tbCashPettyCash where PettyCashNumber = " + n);
                                    const long vouchers = Count(raw, "select count(*) from billing.tbCashPettyCashVoucher where PettyCashNumber = " + n);
                                    const long charges = Count(raw, "select count(*) from billing.tbCashPettyCashCharges where PettyCashNumber = " + n);
                                    whole = header == 1 && vouchers >= 1 && charges >= 1;
                                    absent = header == 0 && vouchers == 0 && charges == 0;
                                } else if (w[0] == "first" && IsCorrection(kind)) {
                                    const std::string r = "'" + numbers.front().toStdString() + "'";
                                    const long cancelled = Count(raw, "select count(*) from billing.tbCashORMaster where RefNum = " + r + " and Status = 'C'");
                                    const long vouchers = Count(raw, "select count(*) from billing.tbCashRefundVoucher where RefNum = " + r);
                                    const long rows = Count(raw, kind == QLatin1String("cancel")
                                                                     ? "select count(*) from billing.tbCashCancelledOR where Refnum = " + r
                                                                     : "select count(*) from inventory.tbInvStockCard where RefNum in (select RVNumber from billing.tbCashRefundVoucher where RefNum = " + r + ")");
                                    const long marks = kind == QLatin1String("cancel") ? cancelled : vouchers;
                                    whole = marks == 1 && rows >= 1;
                                    absent = marks == 0 && rows == 0;
                                } else {
                                    // Every receipt of the save with its master and its lines (and a
                                    // stocked one its stock cards), or none with any.
                                    const bool stocked = w[0] == "second" || kind == QLatin1String("stock");
                                    long masters = 0, lines = 0, cards = 0, withLines = 0;
                                    for (const QString& number : numbers) {
                                        const std::string n = "'" + number.toStdString() + "'";
                                        masters += Count(raw, "select count(*) from billing.tbCashORMaster where RefNum = " + n);
                                        const long l = Count(raw, "select count(*) from billing.tbCashChargeSlips where RefNum = " + n);
                                        lines += l;
                                        withLines += l > 0 ? 1 : 0;
                                        cards += Count(raw, "select count(*) from inventory.tbInvStockCard where RefNum = " + n);
                                    }
                                    const long wantedLines = w[0] == "first" && kind == QLatin1String("company") ? kCompanyLines : 0;
                                    whole = masters == numbers.size() && withLines == numbers.size() &&
                                            (wantedLines == 0 || lines == wantedLines) && cards == (stocked ? kItems : 0);
                                    absent = masters == 0 && lines == 0 && cards == 0;
                                }
                                if (!whole && !absent) fail(tally.inPart, what + " is on file in part");
                                else if (w[1] == "saved" && !whole) fail(tally.savedNotOnFile, what + ": not on file");
                                else if (w[1] == "failed" && !absent) fail(tally.failedOnFile, what + ": on file");
                                else if (w[1] == "unknown" && settled) fail(tally.unsettled, what + ": not settled once the disk was back");
                                else if (w[1] == "unknown") ++tally.unknown;
                            }
                            // Opened again (as the next start of the program), then no commit record is left.
                            {
                                db::Connection again = OpenOn(sweep);
                                again.Close();
                            }
                            const int records = int(QDir(sweep).entryList({QStringLiteral("commit.db-mj*")}, QDir::Files | QDir::Hidden).size());
                            if (records > 0) fail(tally.recordsLeft, std::to_string(records) + " commit records left after opening");
                            if (failures > 0 && keptRuns++ < 3) keeper.Keep(label, sweep, true, out);
                            if (out.contains("second saved")) break;  // past the next save's last write
                        }
                        // A fault that met fewer writes than it could have (the save ended first)
                        // runs as it did, however much longer it lasts; one not met at all is
                        // past the commit's end.
                        if (met == 0 && atCommit) pastTheCommit = true;
                        if (met > 0 && atCommit) {
                            int& swept = fromThePoint ? row.pointWrites : row.firstWrites;
                            swept = std::max(swept, first + 1);
                        }
                        if (met < lasting) break;
                    }
                }
            }
            table.push_back(row);
        }
        std::printf("8. An I/O error lasting 1..%d writes from %s, then a kill or a power loss at write m of the next "
                    "save (by %d%s); the answers as the cashier is given them after the read-back:\n",
                    maxLasting,
                    args.contains(QStringLiteral("--at-commit"))
                        ? "each write of the commit of a save or correction ('writes': the commit's writes met from its "
                          "first sync, and from its commit point)"
                        : "write n of a save or correction (from write 'from'; 'writes': the save's)",
                    nextStride, nextLast > 0 ? (", up to " + std::to_string(nextLast)).c_str() : "");
        std::printf("%-8s %7s %5s %-6s %6s %10s %10s %8s %8s %8s %8s %10s\n", "kind", "writes", "from", "end", "runs",
                    "saved-lost", "failed-on", "in-part", "corrupt", "records", "unknown", "unsettled");
        for (const Row& row : table) {
            for (int e = 0; e < 2; ++e) {
                const Tally& t = row.ends[e];
                const QString writes = row.pointWrites > 0 ? QStringLiteral("%1+%2").arg(row.firstWrites).arg(row.pointWrites)
                                                           : QString::number(row.firstWrites);
                std::printf("%-8s %7s %5d %-6s %6ld %10ld %10ld %8ld %8ld %8ld %8ld %10ld\n", qPrintable(row.kind),
                            qPrintable(writes), row.from, e == 0 ? "kill" : "power", t.runs, t.savedNotOnFile, t.failedOnFile, t.inPart,
                            t.corrupt, t.recordsLeft, t.unknown, t.unsettled);
            }
        }
        std::fflush(stdout);
    }

    // 8, with a restart: for each kind of the restart sweep (--restart-kinds=deposit,company,dvbatch,refunds,memo), in a
    // folder of its own, an I/O error lasting 1 to 20 writes from write n of the save (the
    // pending store's steps counted with the data folder's: its folder fails with the data
    // folder), then a kill or a power loss at every write after the fault, and once the answer
    // is known before it is told; then the program started again: the window opens and reads
    // back its pending records, and the cashier keys again the intent not told saved. Judged:
    // on file twice, told saved and not on file, told not saved (the last answer "failed") and
    // on file, pending records left after the restart. The short form: one n, the error
    // lasting one write, the end at every tenth write from one drawn from the seed, each kind
    // with one end: the kinds in turn with a kill and a power loss, the seed choosing which
    // (so each run meets both ends, and runs in turn every kind with each).
    // --phases=8R: this part alone, in full.
    if (phases.contains(QStringLiteral("8")) || phases.contains(QStringLiteral("8r")) || phases.contains(QStringLiteral("8R"))) {
        const bool light = !phases.contains(QStringLiteral("8")) && !phases.contains(QStringLiteral("8R"));
        const QString sweep = QDir(args[1]).absoluteFilePath(QStringLiteral("restarts"));
        const QString config = QDir(args[1]).absoluteFilePath(QStringLiteral("config"));
        QDir(sweep).removeRecursively();
        QDir(config).removeRecursively();
        QDir().mkpath(config);
        orsave::DemoFolder(sweep);
        // The pending store of every process of this sweep: the sweep's own.
        qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
        const QString store = entry::pending::Folder();
        // The short form leaves the company's payment out (its receipts are swept above).
        QStringList restartKinds = {QStringLiteral("deposit"), QStringLiteral("dvbatch"), QStringLiteral("refunds"),
                                    QStringLiteral("memo")};
        if (!light) restartKinds.insert(1, QStringLiteral("company"));
        for (const QString& a : args)
            if (a.startsWith(QLatin1String("--restart-kinds="))) restartKinds = a.section(QLatin1Char('='), 1).split(QLatin1Char(','));
        std::vector<int> lastings = light ? std::vector<int>{1} : std::vector<int>{1, 2, 3, 5, 8, 13, 20};
        // --restart-lasting=1,3,20: those lengths of the fault only; --restart-stride=N: write n
        // by N.
        for (const QString& a : args)
            if (a.startsWith(QLatin1String("--restart-lasting="))) {
                lastings.clear();
                for (const QString& l : a.section(QLatin1Char('='), 1).split(QLatin1Char(','))) lastings.push_back(l.toInt());
            }
        const int restartStride = Arg(args, QStringLiteral("restart-stride"), 1);
        const int endStride = Arg(args, QStringLiteral("end-stride"), light ? 10 : 1);
        // m = 0: the end once the answer is known, before it is told (a save on file keeps its
        // record until then).
        const int firstEnd = 0;
        struct Tally {
            long runs = 0, noAnswer = 0, twice = 0, savedNotOnFile = 0, notSavedOnFile = 0, recordsLeft = 0, unknown = 0;
        };
        struct Row {
            QString kind;
            int writes = 0;
            Tally ends[2];
        };
        std::vector<Row> table;
        long run = 0, attempts = 0;
        int kindIndex = -1;
        for (const QString& kind : restartKinds) {
            ++kindIndex;
            const std::uint64_t drawn = keeper.seed / 10000000 + std::uint64_t(kindIndex);
            // The first end after the answer known: write 1, or in the short form one drawn.
            const int firstM = light ? 1 + int(drawn / 2 % std::uint64_t(endStride)) : 1;
            Row row;
            row.kind = kind;
            auto keyOf = [&] { return kind != QLatin1String("memo") ? QString::number(100000 + ++run) : QStringLiteral("-"); };
            auto copies = [&](const QString& intent) {
                RawDatabase raw(sweep);
                if (kind == QLatin1String("deposit"))
                    return Count(raw, "select count(*) from billing.tbCashAdvanceDeposit where IDNum = '24002' and abs(Amount - " +
                                          std::to_string(intent.toLongLong() / 100.0) + ") < 0.005");
                if (kind == QLatin1String("refunds"))
                    return Count(raw, "select count(*) from billing.tbBillRefundVoucher v join billing.tbCashDoctorFee f on "
                                      "f.FeeID = v.FeeID where f.RefNum = 'RN" + intent.toStdString() +
                                          "' and v.RecallDate is null");
                if (kind == QLatin1String("dvbatch"))
                    return Count(raw, "select count(*) from billing.tbRefundVoucher where VoucherNum = '" +
                                          BatchVoucherOf(intent.toLongLong()).voucherNum.toStdString() + "'");
                if (kind == QLatin1String("company"))
                    return Count(raw, "select count(*) from billing.tbCashORMaster where IDNum = 'C001' and abs(Amount - " +
                                          std::to_string(intent.toLongLong() / 100.0) + ") < 0.005");
                return Count(raw, "select count(*) from billing.tbCashRefundVoucher where RefNum = '" + intent.toStdString() + "'");
            };
            // The save's writes without a fault.
            const QByteArray counted = RunSelf({QStringLiteral("--intent-worker"), sweep, kind, keyOf(), QString::number(1 << 20),
                                                QStringLiteral("1"), QStringLiteral("kill"), QStringLiteral("1")});
            for (const QByteArray& l : counted.split('\n'))
                if (l.startsWith("writes ")) row.writes = l.split(' ').value(1).toInt();
            QDir(store).removeRecursively();
            if (row.writes <= 0) {
                check.Fail("the intent worker did not count its writes: " + counted.toStdString());
                continue;
            }
            // The short form: one n, two thirds into the save (the pending record written, the
            // commit ahead).
            const int firstN = light ? std::max(1, row.writes * 2 / 3) : 1;
            for (int n = firstN; n <= row.writes; n += light ? row.writes : restartStride) {
                for (int e = 0; e < 2; ++e) {
                    if (light && e != int(drawn % 2)) continue;
                    const QString end = e == 0 ? QStringLiteral("kill") : QStringLiteral("power");
                    Tally& tally = row.ends[e];
                    for (const int lasting : lastings) {
                        for (int m = firstEnd; m < 400; m += (m == 0 ? firstM : endStride)) {
                            QProcess::ExitStatus status = QProcess::NormalExit;
                            int code = 0;
                            const QString key = keyOf();
                            const QByteArray out = RunSelf({QStringLiteral("--intent-worker"), sweep, kind, key, QString::number(n),
                                                            QString::number(lasting), end, QString::number(m)},
                                                           &status, &code);
                            ++tally.runs;
                            ++attempts;
                            const QString label = QStringLiteral("8r-%1-io-at-%2-for-%3-then-%4-at-%5").arg(kind).arg(n).arg(lasting).arg(end).arg(m);
                            QString intent, told;
                            for (const QByteArray& l : out.split('\n')) {
                                const QList<QByteArray> w = l.trimmed().split(' ');
                                if (w.size() >= 2 && w[0] == "intent") intent = QString::fromLatin1(w[1]);
                                if (w.size() >= 3 && w[0] == "told") told = QString::fromLatin1(w[1]);
                            }
                            int failures = 0;
                            auto fail = [&](long& count, const std::string& what, const QByteArray& said) {
                                ++count;
                                if (failures++ == 0) std::printf("  the runs said:\n%s", said.constData());
                                check.Fail(label.toStdString() + ": " + what);
                            };
                            if (intent.isEmpty()) {
                                check.Fail(label.toStdString() + ": no intent: " + out.toStdString());
                                continue;
                            }
                            if (told.isEmpty()) ++tally.noAnswer;
                            if (told == QLatin1String("unknown")) ++tally.unknown;
                            const long first = copies(intent);
                            if (told == QLatin1String("saved") && first != 1) fail(tally.savedNotOnFile, "told saved, on file " + std::to_string(first), out);
                            if (told == QLatin1String("failed") && first != 0) fail(tally.notSavedOnFile, "told not saved, on file " + std::to_string(first), out);
                            // Started again: the window opens, the intent not told saved keyed again.
                            const QByteArray again = RunSelf({QStringLiteral("--restart-worker"), sweep, kind, intent,
                                                              told == QLatin1String("saved") ? QStringLiteral("0") : QStringLiteral("1")});
                            QString last = told;
                            bool claimedSaved = told == QLatin1String("saved");
                            for (const QByteArray& l : again.split('\n')) {
                                const QList<QByteArray> w = l.trimmed().split(' ');
                                if (w.size() >= 3 && (w[0] == "open" || w[0] == "again")) {
                                    last = QString::fromLatin1(w[1]);
                                    claimedSaved = claimedSaved || last == QLatin1String("saved");
                                }
                            }
                            const long after = copies(intent);
                            const QByteArray said = out + "restarted:\n" + again;
                            if (after > 1) fail(tally.twice, "on file " + std::to_string(after) + " times", said);
                            else if (claimedSaved && after == 0) fail(tally.savedNotOnFile, "told saved, not on file after the restart", said);
                            else if (last == QLatin1String("failed") && after > 0) fail(tally.notSavedOnFile, "told not saved, on file after the restart", said);
                            else if (after != 1) fail(tally.savedNotOnFile, "not on file once after the restart: " + std::to_string(after), said);
                            const int left = int(QDir(store).entryList(QDir::Files).size());
                            if (left > 0) {
                                fail(tally.recordsLeft, std::to_string(left) + " pending records left after the restart", said);
                                QDir(store).removeRecursively();
                            }
                            // The end was not met: the save ended before it, told.
                            if (status == QProcess::NormalExit && code == 0 && m > 0) break;
                        }
                    }
                }
            }
            std::printf("8r. %s: %d writes, runs %ld (ends from write %d), failures %d\n", qPrintable(kind), row.writes,
                        row.ends[0].runs + row.ends[1].runs, firstM, check.failures);
            std::fflush(stdout);
            table.push_back(row);
        }
        std::printf("8r. An I/O error lasting %s writes from write n of a save or correction (the pending store's steps "
                    "counted with the data folder's), then a kill or a power loss at every %s write after it and before "
                    "the answer is told; the program started again, the window reading back its pending records and the "
                    "intent not told saved keyed again:\n",
                    light ? "1" : "1 to 20", endStride > 1 ? (std::to_string(endStride) + "th").c_str() : "");
        std::printf("%-8s %7s %-6s %6s %9s %8s %10s %14s %8s %8s\n", "kind", "writes", "end", "runs", "no-answer", "unknown",
                    "twice", "saved-missing", "failed-on", "records");
        for (const Row& row : table)
            for (int e = 0; e < 2; ++e) {
                const Tally& t = row.ends[e];
                std::printf("%-8s %7d %-6s %6ld %9ld %8ld %10ld %14ld %8ld %8ld\n", qPrintable(row.kind), row.writes,
                            e == 0 ? "kill" : "power", t.runs, t.noAnswer, t.unknown, t.twice, t.savedNotOnFile, t.notSavedOnFile,
                            t.recordsLeft);
            }
        std::fflush(stdout);
        Figures("8r. restarts", attempts, 0, 0);
    }

    const long total = Verify(folder, check);
    std::printf("%s: %ld receipts on file, %zu reported saved, %d failed checks\n",
                check.failures == 0 ? "OK" : "FAILED", total, check.reported.size(), check.failures);
    return check.failures == 0 ? 0 : 1;
}
