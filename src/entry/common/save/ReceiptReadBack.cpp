/*
 * Keeps a receipt save whose commit failed until the database tells whether its receipts are on
 * file. The result of the save is reduced to a pending record of receipt numbers, net totals and
 * counters, held in the slot's memory and, where the slot has a name and a connection string, in
 * the store as well. After a save the slot either keeps the failure or settles it; a window opened
 * later rebuilds it from the store, and the read-back clears it on a definite answer. Writer and
 * reader of the record share its JSON keys, so both must change together.
 */
#include "entry/common/save/ReceiptReadBack.h"

#include "entry/pending/UnsettledSaves.h"


#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"

#include <cmath>
#include <exception>

namespace entry {

// The record built here lives only for this call and leaves the counters out: the caller holds
// them already in its own result.
SaveAnswer ReadBackReceipts(db::Connection& connection, const std::vector<SavedReceipt>& receipts,
                            const QString& user, db::ErrorInfo* error) {
    // Each receipt's master row by its number, with this cashier and this amount: the read of
    // every pending save.
    PendingSave save;
    save.reads = PendingKind::Receipts;
    save.user = user;
    for (const SavedReceipt& r : receipts) save.rows.push_back({r.number, r.netTotal});
    return ReadBackPending(connection, save, error);
}

// Copies the counters as they stand in `r`, so the save must put its advanced counters into the
// result before the record is made; otherwise the old numbers would be stored.
PendingSave KeptReceipts(const ReceiptSaveResult& r, const QString& user) {
    PendingSave k;
    k.reads = PendingKind::Receipts;
    k.user = user;
    for (const SavedReceipt& receipt : r.receipts) k.rows.push_back({receipt.number, receipt.netTotal});
    // A double holds whole numbers exactly up to 2 to the 53rd power, so a counter below that
    // comes back unchanged through the cast in ResultOfKept.
    const auto n = [](qint64 v) { return QJsonValue(double(v)); };
    // ResultOfKept reads each key by the same text. A key it does not find reads as 0, an empty
    // text or false, with no error, so a key renamed on one side would quietly reset a counter.
    k.goOn = QJsonObject{{QStringLiteral("NextORNumber"), n(r.counters.NextORNumber)},
                         {QStringLiteral("ORSuffix"), r.counters.ORSuffix},
                         {QStringLiteral("NextVatORNumber"), n(r.counters.NextVatORNumber)},
                         {QStringLiteral("VatORSuffix"), r.counters.VatORSuffix},
                         {QStringLiteral("NextQuenbarORNumber"), n(r.counters.NextQuenbarORNumber)},
                         {QStringLiteral("QuenbarORSuffix"), r.counters.QuenbarORSuffix},
                         {QStringLiteral("NextPRNumber"), n(r.terminal.NextPRNumber)},
                         {QStringLiteral("NextManualORNumber"), n(r.terminal.NextManualORNumber)},
                         {QStringLiteral("hospnumCashMode"), r.hospnumCashMode}};
    return k;
}

namespace {

// Rebuilds the result in the state a failed commit leaves it, so that ReadBack treats a restored
// save like one that failed in this window. Number and net total are all a receipt gets back; its
// lines, tender and particulars stay at their defaults.
ReceiptSaveResult ResultOfKept(const PendingSave& k) {
    ReceiptSaveResult r;
    r.status = ReceiptSaveResult::Failed;
    r.failedAtCommit = true;
    for (const PendingRow& row : k.rows) {
        SavedReceipt receipt;
        receipt.number = row.key;
        receipt.netTotal = row.amount;
        r.receipts.push_back(receipt);
    }
    const auto n = [&k](const char* key) { return qint64(k.goOn.value(QLatin1String(key)).toDouble()); };
    const auto t = [&k](const char* key) { return k.goOn.value(QLatin1String(key)).toString(); };
    r.counters.NextORNumber = n("NextORNumber");
    r.counters.ORSuffix = t("ORSuffix");
    r.counters.NextVatORNumber = n("NextVatORNumber");
    r.counters.VatORSuffix = t("VatORSuffix");
    r.counters.NextQuenbarORNumber = n("NextQuenbarORNumber");
    r.counters.QuenbarORSuffix = t("QuenbarORSuffix");
    r.terminal.NextPRNumber = n("NextPRNumber");
    r.terminal.NextManualORNumber = n("NextManualORNumber");
    r.hospnumCashMode = k.goOn.value(QStringLiteral("hospnumCashMode")).toBool();
    return r;
}

}  // namespace

void PendingReceiptSlot::After(const ReceiptSaveResult& result, const QString& user,
                                 const ReceiptSaveInput& input, const QString& connectionString) {
    // A failure before the commit put nothing on file, and a result without receipts gives the
    // read-back nothing to look for; neither is kept.
    if (result.status == ReceiptSaveResult::Failed && result.failedAtCommit && !result.receipts.empty()) {
        pending_ = result;
        user_ = user;
        input_ = input;
        restored_ = false;
        connectionString_ = connectionString;
        // Told while its entry is on the screen: by its payor and amount (the time is the
        // screen's own).
        seen_ = SaveSeen{input.payor, {}, {}, true};
        // A payment cut into receipts of 1,000.00 and 250.00 is told as one amount of 1,250.00.
        for (const SavedReceipt& r : result.receipts) seen_.amount += r.netTotal;
        // Its record was written before the commit; written here where no window's save
        // armed one.
        if (!slot_.isEmpty() && !connectionString.isEmpty() && !pending::Read(slot_, user, connectionString)) {
            QJsonObject record = PendingRecord(KeptReceipts(result, user));
            record.insert(QStringLiteral("slot"), slot_);
            pending::Write(slot_, user, connectionString, record);
        }
    } else {
        // Settles a save kept earlier under the user and connection string remembered with it,
        // which may differ from those of this call; the removal below is for the present save's
        // record.
        Drop();
        // Settled by its own answer: committed (its record removed once the cashier is told),
        // or failed before its commit (nothing of it committed).
        if (!slot_.isEmpty() && !connectionString.isEmpty()) {
            if (result.status == ReceiptSaveResult::Saved) pending::RemoveOnceTold(slot_, user, connectionString);
            else pending::Remove(slot_, user, connectionString);
        }
    }
}

pending::PendingScope PendingReceiptSlot::Arm(const QString& user, const QString& connectionString,
                                                const QString& payor) const {
    return pending::PendingScope(slot_, user, connectionString,
                                 payor.trimmed().isEmpty() ? QJsonObject{} : QJsonObject{{QStringLiteral("payor"), payor.trimmed()}});
}

bool PendingReceiptSlot::Restore(const QString& user, const QString& connectionString, QStringList& toTell) {
    // A save held in memory goes before the store: it has the full result and its entry, which a
    // stored record could not replace.
    if (pending_) return true;
    pending::Told();
    if (slot_.isEmpty()) return false;
    const std::optional<PendingSave> kept = TakeUpStored(slot_, user, connectionString, toTell);
    if (!kept) return false;
    pending_ = ResultOfKept(*kept);
    seen_ = kept->Seen();
    seen_.receipt = true;
    user_ = kept->user;
    // Emptied so that the entry of an earlier save is not taken for that of the restored one.
    input_ = {};
    restored_ = true;
    connectionString_ = connectionString;
    return true;
}

// The stored record is dropped only while a save is still held in memory, which ReadBack uses to
// let a record outlive the slot's copy. The entry in input_ stays, because it is read after the
// save is settled.
void PendingReceiptSlot::Drop() {
    if (pending_ && !slot_.isEmpty() && !connectionString_.isEmpty()) DropStored(slot_, user_, connectionString_);
    pending_.reset();
    restored_ = false;
}

QString PendingReceiptSlot::Number() const {
    return pending_ && !pending_->receipts.empty() ? pending_->receipts.front().number : QString();
}

SaveAnswer PendingReceiptSlot::ReadBack(db::Connection& connection, ReceiptSaveResult* saved, db::ErrorInfo* error) {
    if (!pending_) return SaveAnswer::NotSaved;
    const SaveAnswer answer = ReadBackReceipts(connection, pending_->receipts, user_, error);
    // Returns before anything is cleared, so the next attempt reads the same receipts again.
    if (answer == SaveAnswer::NotKnown) return answer;
    if (answer == SaveAnswer::Saved && saved) {
        *saved = *pending_;
        // The copy is taken while pending_ still holds the save; these three fields turn it from a
        // failed result into a committed one, with its receipts and counters unchanged.
        saved->status = ReceiptSaveResult::Saved;
        saved->failedAtCommit = false;
        saved->error = {};
    }
    if (answer == SaveAnswer::Saved && !slot_.isEmpty() && !connectionString_.isEmpty()) {
        // On file: its record stays until the cashier is told so.
        pending::RemoveOnceTold(slot_, user_, connectionString_);
        // Emptied here so that the Drop below finds nothing pending and leaves the stored record
        // in place. For a slot without a store, that Drop does the clearing.
        pending_.reset();
        restored_ = false;
    }
    Drop();
    return answer;
}

}  // namespace entry
