#pragma once

// The rules every correction of a receipt follows, as plain functions:
// - the correction is one transaction on a connection of the correcting window's own
//   (RunCorrection): any failure rolls all of it back and is handed to the caller, who shows
//   it; success is reported only after the commit;
// - the embedded procedures check inside that transaction that the receipt is still open and
//   its lines not taken back (a second desk or a second click is refused there);
// - what is taken back from each paid line is written to the reversal record, which every
//   list of the lines that can still be reversed reads;
// - the supervisor who authorised it is stored with it (the cancellation row);
// - every value goes into a statement text through db::Quote or db::Escape.
// Windows get the main window's services (the access-code dialog, the user's rights) as a
// CorrectionServices value.

#include "entry/pending/PendingSaves.h"
#include "entry/common/save/ReceiptReadBack.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace corrections {

// What a correction window needs of the main window.
struct CorrectionServices {
    // Shows the supervisor's access-code dialog; the accepted supervisor's ID, "" when refused
    // or cancelled.
    std::function<QString()> askAccessCode;
    // The right letters of the current user ("S" adjusts and cancels official receipts).
    std::function<QString()> userRights;
};

// A receipt number as typed: its blanks taken out (rt::CompactReceiptText), in capitals, "OR"
// put in front unless it starts with "OR" or "PR".
QString NormalizedReceiptNumber(const QString& typed);
// A card-transaction number as typed: trimmed, "CC" put in front when missing, and the rest
// written with at least six digits when it is a number ("123" -> "CC000123").
QString NormalizedCardNumber(const QString& typed);

// A number as a plain text: the shortest decimal, no grouping ("-150.5", "-20", "0").
QString PlainNumber(double value);
// The workstation's general date text: "MM/dd/yyyy", followed by " h:mm:ss AP" when the
// value has a time of day.
QString GeneralDateText(const QDateTime& value);
// The collection day a correction is made in, as the last value of its procedure call
// (",'MM/dd/yyyy'"); "" for no day, which leaves the procedure to date it now.
QString CollectionDayArgument(const QDate& collectionDate);
// The moment of the collection day a correction writes into a row of its own: the server's time
// of day on the collection day ("GETDATE()" for no day). A correction made on a collection day
// other than the clock's is dated by the day its money belongs to, as its procedures date it.
QString CollectionMoment(const QDate& collectionDate);

// The user's cashier settings row (form type "1").
struct UserSettings {
    bool found = false;
    bool adjustReceipt = false;
    bool supervisorRights = false;
};
// "Select * From Billing..tbFinancialUserSettings Where UserID = '<code>' and FormType = '1'".
QString UserSettingsCommand(const QString& employeeCode);
UserSettings ReadUserSettings(db::Connection connection, const QString& employeeCode);

// The cancellation row of a receipt or card transaction, with the reason as typed and the
// supervisor who authorised it, dated on the collection day (CollectionMoment).
QString CancelledRowCommand(const QString& refNum, const QString& employeeCode, const QString& reason,
                            const QString& supervisorID, const QDate& collectionDate = QDate());

// Appends a remark to the collector's open log-in row, on the given connection (inside the
// correction's transaction).
void AppendLogRemark(db::Connection connection, const QString& collectorID, const QString& remark);

// The result of a correction: committed, or the first error (everything rolled back).
struct CorrectionOutcome {
    bool committed = false;
    db::ErrorInfo error;
    QString newNumber;  // an adjusted receipt's number after the commit
    // Not committed because the commit itself failed, everything before it written: it may be
    // on file (an outcome not known) or not, and is read back (CorrectionReadBack) before
    // anything is posted again. `newNumber` is then what the commit would have given.
    bool failedAtCommit = false;
};

// A correction whose commit failed in a way that leaves its outcome unknown (the disk failed
// at the commit and what it left could not be read back) may be on file. The window that
// posted it keeps the receipt here and refuses to post it again from the lines it has loaded
// until the receipt is looked up afresh (its lines read again show what is on file).
class UnsettledCorrection {
public:
    // After a post of `receipt`: kept when its outcome is not known, forgotten otherwise.
    void After(const QString& receipt, bool committed, const db::ErrorInfo& error);
    // The refusal of another post of `receipt` while its earlier one is unsettled; empty when
    // there is none.
    QString Refusal(const QString& receipt) const;
    // The receipt's lines are read again.
    void LookedUp() { receipt_.clear(); }

private:
    QString receipt_;
};

// What a correction leaves on file, each read back by a statement of its own: a receipt
// cancelled (closed), a card transaction cancelled, reversal rows of a receipt beyond the count
// read before the post, a receipt on file as this cashier's, a temporary receipt posted, a
// credit memo or refund voucher by its number.
enum class CorrectionCheck { ReceiptClosed, CardCancelled, ReversalsAbove, ReceiptOfCashier, ReceiptPosted, DocumentOnFile };

// A correction's read-back as its pending record keeps it: values only.
struct CorrectionKey {
    CorrectionKey(CorrectionCheck c = CorrectionCheck::ReceiptClosed, QString n = {}, int before = 0, QString cashier = {})
        : check(c), number(std::move(n)), count(before), user(std::move(cashier)) {}
    CorrectionCheck check;
    QString number;  // "" for the document the post numbers (CorrectionOutcome::newNumber)
    int count;       // ReversalsAbove: the rows read before the post
    QString user;    // ReceiptOfCashier: the cashier
};
// Whether the correction of `key` is on file, read on `connection`.
bool CorrectionOnFile(db::Connection& connection, const CorrectionKey& key);
// A credit memo ("CM...") or refund voucher ("RV...") on file by its number.
bool DocumentOnFile(db::Connection connection, const QString& document);

// A correction whose commit failed, kept by its window until the read-back answers: what it
// leaves on file is read (the receipt's state after a cancellation, a voucher by its number),
// on a connection opened afresh when the window's is lost. The answer is the receipt saves':
// saved (the window goes on as after the correction), not saved (nothing of it is on file, it
// may be posted again), or not known (the window posts nothing until it can read).
//
// A window that names its slot writes the correction's pending record before its commit
// (Arm; RunCorrection writes it), so that a window closed meanwhile, a program killed or
// started again, still reads it back before it posts again (Restore).
class CorrectionReadBack {
public:
    // `slot`: the window's kind of correction in the pending store ("ORCancellation").
    explicit CorrectionReadBack(QString slot = {}) : slot_(std::move(slot)) {}

    // For the length of a post of `what`, by `user` on the database of `connectionString`: its
    // pending record, read back by `key`, written before its commit and removed once the
    // commit returned.
    entry::pending::PendingScope Arm(const CorrectionKey& key, const QString& what, const QString& user,
                                     const QString& connectionString);

    // After a post of `what` ("The cancellation of OR000001A"): kept with `key` when it failed
    // at its commit; nothing kept otherwise (a record the post wrote is removed).
    void After(const CorrectionOutcome& outcome, const QString& what, const CorrectionKey& key);
    // Takes up a correction the store keeps for `user` on that database; true when one is
    // kept, here or there.
    bool Restore(const QString& user, const QString& connectionString, QStringList& toTell);
    bool Pending() const { return pending_; }
    const QString& What() const { return what_; }
    // The number its read-back reads (a document's once the post numbered it).
    const QString& Number() const { return key_.number; }
    // Reads it back on `connection` (entry::ReadReopening). Saved: `committed` receives the
    // outcome as committed; Saved and NotSaved keep nothing; NotKnown keeps it, `error` says why.
    entry::SaveAnswer ReadBack(db::Connection& connection, CorrectionOutcome* committed, db::ErrorInfo* error);

private:
    QString slot_;
    QString user_;
    QString connectionString_;
    bool pending_ = false;
    QString what_;
    CorrectionKey key_;
    CorrectionOutcome outcome_;
};

// The reversal rows on file of a receipt: what a correction taking its items back adds to.
// Its read-back holds the count after against the count read before the post.
int ReversalRows(db::Connection connection, const QString& receipt);

// What the cashier is told of each answer about `what`.
QString CorrectionSavedText(const QString& what);
QString CorrectionNotSavedText(const QString& what);
QString CorrectionNotKnownText(const QString& what);

// Runs `body` on `own` inside one db::Transaction and commits it; a DbError (or any other
// failure) rolls it back and is returned.
CorrectionOutcome RunCorrection(db::Connection own, const std::function<void(db::Connection&, CorrectionOutcome&)>& body);

}  // namespace corrections
