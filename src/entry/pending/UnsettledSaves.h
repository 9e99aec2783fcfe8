#pragma once

// A save of money whose commit failed at the commit itself (an outcome not known, or a plain
// failure there) may be on file. Until what it wrote is read back, the window that made it
// saves nothing more of that kind: a second press, or the payment keyed again in a window
// opened afresh, would put the same money on file twice.
//
// What the read-back needs is kept twice: in the window (PendingSlot) and in the pending
// store (PendingSaves.h), written durably before the save commits, so that a window closed
// meanwhile, a program killed or started again, or a power cut, still leaves it to be read
// back before the window offers a number or saves. A pending save belongs to one cashier on one
// database: it is stored under its slot (the window's kind of save), the cashier and the
// connection string.
//
// The read-back reads the rows the save writes by their key (a receipt's or voucher's number),
// each written by this cashier for its amount (where the rows keep them), with the statement
// of the save's kind (PendingKind), fixed in code: nothing read from the store names a table or
// a column. All of them on file is "saved", none is "not saved", some, or a reading that
// fails, "not known".

#include "entry/pending/PendingSaves.h"
#include "entry/pending/ReadBackAnswers.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/runtime/Currency.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace entry {

// One row a save writes, as its read-back finds it: its key and the amount it holds.
struct PendingRow {
    QString key;
    rt::Currency amount;
};

// What a pending save's rows are, each read back by its own statement: a receipt's master row,
// an advance deposit, a petty-cash voucher, a doctors' voucher of a DV batch, a refund voucher
// by its number.
enum class PendingKind { Receipts, AdvanceDeposit, PettyCash, DVBatchVoucher, RefundVoucher };
// Its name in the store ("receipts", "advance-deposit", ...); a name not known gives nullopt.
QString PendingKindName(PendingKind kind);
std::optional<PendingKind> PendingKindNamed(const QString& name);

// A save pending until it is read back.
struct PendingSave {
    QString kind;          // what it is to the cashier, before its number: "Petty cash voucher"
    PendingKind reads = PendingKind::Receipts;  // what its rows are
    QString user;
    std::vector<PendingRow> rows;
    // What the window goes on with once the save is read on file (its counters), its own.
    QJsonObject goOn;
    // What the cashier is told it by after its kind, where not its first row's key (a batch's
    // number, a range of vouchers).
    QString shown;
    // What the cashier saw of it: the payor ("" where none is named), and when it was keyed
    // (written with its pending record).
    QString payor;
    QDateTime at;
    // Keyed in a copy of the program gone since (taken over from its record).
    bool elsewhere = false;

    // What the cashier saw of it, to tell it by: the payor, its rows' amount, the time.
    SaveSeen Seen() const;

    // What it is told by: `shown`, else the key of its first row ("" without rows).
    QString Number() const { return !shown.isEmpty() ? shown : rows.empty() ? QString() : rows.front().key; }
};

// Reads the rows of `save` on `connection` (ReadReopening).
SaveAnswer ReadBackPending(db::Connection& connection, const PendingSave& save, db::ErrorInfo* error = nullptr);

// A pending save as its pending record holds it, and back; a record that is not one (a kind not
// known, no rows) gives nullopt.
QJsonObject PendingRecord(const PendingSave& save);
std::optional<PendingSave> PendingOfRecord(const QJsonObject& record);

// The pending store: a pending save under its slot, for its cashier, on the database of
// `connectionString` (pending::Read, pending::Remove).
// A record that cannot be read adds what the cashier is to be told of it to `toTell`.
std::optional<PendingSave> TakeUpStored(const QString& slot, const QString& user, const QString& connectionString,
                                   QStringList& toTell);
void DropStored(const QString& slot, const QString& user, const QString& connectionString);

// Called by a save just before its commit: its pending record written for the window's save
// (pending::PendingScope::BeforeCommit; raises db::DbError when it cannot be).
void WriteBeforeCommit(const PendingSave& save);

// A window's save pending until its read-back answers, in the window and in the store.
class PendingSlot {
public:
    // `slot` names the window's kind of save in the store ("PettyCash").
    explicit PendingSlot(QString slot) : slot_(std::move(slot)) {}

    // For the length of a save by `user` on `connection`: its pending record written before
    // its commit (WriteBeforeCommit), removed once the commit returned.
    pending::PendingScope Arm(const QString& user, db::Connection& connection) const;

    // A save failed at its commit on the database of `connectionString`: kept (its record was
    // written before the commit; written again here where it was not).
    void Keep(const PendingSave& save, const QString& connectionString);
    // Takes up a save the store keeps for `user` on that database (a window opened afresh, a
    // program started again); true when one is kept, here or there. A record that cannot be
    // read adds what the cashier is to be told of it to `toTell`.
    bool Restore(const QString& user, const QString& connectionString, QStringList& toTell);
    bool Pending() const { return save_.has_value(); }
    const PendingSave& Save() const { return *save_; }

    // Reads the pending save back on `connection`. Saved and NotSaved keep nothing any more, here
    // or in the store; NotKnown keeps it, `error` receives why.
    SaveAnswer ReadBack(db::Connection& connection, db::ErrorInfo* error);

private:
    QString slot_;
    QString connectionString_;
    std::optional<PendingSave> save_;
};

}  // namespace entry
