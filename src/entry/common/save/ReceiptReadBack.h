#pragma once

// A receipt save whose commit failed is looked up before anything is saved again. A commit's
// failure is either plain (nothing was committed) or of an outcome not known
// (db::errc::kOutcomeUnknown: a disk that failed at the commit's end, a server connection lost
// during COMMIT); after either, what the save would have written is read back: each receipt's
// master row under its number, written by this cashier for this amount. The answer is
// "saved" (the window goes on as after a save: counters kept, the receipt printed),
// "not saved" (the entry stays, its number still free) or "not known" where it cannot be read;
// until the answer is known the window saves nothing, so a receipt that may be on file is never
// posted again under the next number.
//
// The OR, temporary and manual receipt windows keep an PendingReceiptSlot each; the
// screen's steps (screen/ReceiptSaveSteps.h) tell the answers.

#include "entry/pending/PendingSaves.h"
#include "entry/pending/ReadBackAnswers.h"
#include "entry/common/save/ReceiptSave.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/runtime/Currency.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace entry {

// Whether the receipts of a save are on file as it wrote them, read on `connection`
// (ReadReopening): Saved when each has its master row under its number with `user` as its
// cashier and its net total as its amount; NotSaved when none has; NotKnown when the reading
// fails (`error` receives why) or only some are (the save is one transaction: that is not a
// state a commit leaves, and is for the cashier to look at). The master is read in the
// connection's default database (billing), so that the same text reads on either engine.
SaveAnswer ReadBackReceipts(db::Connection& connection, const std::vector<SavedReceipt>& receipts,
                            const QString& user, db::ErrorInfo* error = nullptr);

struct PendingSave;
// A receipt save as the pending store keeps it: each receipt's master row by its number, with
// the counters the save gives back (those of `r`).
PendingSave KeptReceipts(const ReceiptSaveResult& r, const QString& user);

// A save whose commit failed, kept by its window until the read-back answers. A window that
// names its slot keeps it in the per-user settings store as well (UnsettledSaves.h): the
// receipts' numbers and amounts, the cashier and the counters the save gives back, so that the
// window opened again, or the program started again, reads it back before it offers a number.
class PendingReceiptSlot {
public:
    PendingReceiptSlot() = default;
    // `slot`: the window's kind of receipt in the store ("OR", "PR", "Manual").
    explicit PendingReceiptSlot(QString slot) : slot_(std::move(slot)) {}

    // For the length of a save by `user` on the database of `connectionString`: the save's
    // pending record written before its commit (CommitSave), removed once the commit returned.
    // `payor`: whom the cashier keyed it for, kept with the record to tell it by.
    pending::PendingScope Arm(const QString& user, const QString& connectionString, const QString& payor = {}) const;

    // After a save: kept when it failed at its commit (the result holds the receipts it would
    // have written and what a save gives back, `input` what the window saved, to print the
    // receipt once it is read on file), in the store too under the database of
    // `connectionString` when the window has a slot; nothing kept otherwise.
    void After(const ReceiptSaveResult& result, const QString& user, const ReceiptSaveInput& input = {},
               const QString& connectionString = {});
    // Takes up a save the store keeps for `user` on the database of `connectionString`; true
    // when one is kept, here or there. One taken from the store has no entry to print from. A
    // record that cannot be read adds what the cashier is to be told of it to `toTell`.
    bool Restore(const QString& user, const QString& connectionString, QStringList& toTell);
    bool Pending() const { return pending_.has_value(); }
    // The pending save was taken from the store: the window that saved it is gone.
    bool Restored() const { return restored_; }
    // What the window saved, kept with the last failed save (read once it is settled Saved).
    const ReceiptSaveInput& Input() const { return input_; }
    // The number of the save's (first) receipt; "" when nothing is kept.
    QString Number() const;
    // What the cashier saw of the pending save (its payor, its receipts' amount, when it was keyed).
    const SaveSeen& Seen() const { return seen_; }

    // Reads the pending save back on `connection`. Saved: `saved` receives the result as the save
    // gives it after a commit (status Saved), and nothing is kept any more; NotSaved: nothing
    // is kept; NotKnown: kept, `error` receives why it could not be read.
    SaveAnswer ReadBack(db::Connection& connection, ReceiptSaveResult* saved, db::ErrorInfo* error);

private:
    void Drop();

    QString slot_;
    QString connectionString_;
    bool restored_ = false;
    std::optional<ReceiptSaveResult> pending_;
    QString user_;
    ReceiptSaveInput input_;
    SaveSeen seen_;
};


}  // namespace entry
