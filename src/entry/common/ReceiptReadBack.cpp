/*
 * Settles receipt saves whose commit failed without a clear answer, by looking for the receipts in
 * the database. A save's result is held in memory and, where the window has a slot, also in a
 * pending record on disk, from which it can be rebuilt after a restart. A read-back then ends in
 * saved, not saved or not known, and only the first two let go of the held save. The order matters
 * throughout: a record of a saved receipt must outlive the moment its answer is found, until the
 * cashier has been told. The texts at the end word those answers.
 */
#include "entry/common/ReceiptReadBack.h"

#include "entry/common/UnsettledSaves.h"

#include "entry/common/EntryAmounts.h"
#include "platform/runtime/Clock.h"

#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"

#include <cmath>
#include <exception>

namespace entry {

// The callback can run twice, the first time perhaps only part-way, so it must start its results
// afresh on each call. Only a DbError from the first read leads to the second try; an error from
// reopening or from the second read goes to the caller.
void ReadReopening(db::Connection& connection, const std::function<void(db::Connection&)>& read) {
    if (connection.IsOpen()) {
        try {
            read(connection);
            return;
        } catch (const db::DbError&) {
            // Read again on a connection opened afresh: the link may have been lost with the
            // commit's answer.
        }
    }
    // Taken before the connection is closed, since the same text is needed to open it again.
    const QString text = connection.ConnectionString();
    connection.Close();
    connection.Open(text);
    read(connection);
}

SaveAnswer ReadBackReceipts(db::Connection& connection, const std::vector<SavedReceipt>& receipts,
                            const QString& user, db::ErrorInfo* error) {
    // Each receipt's master row by its number, with this cashier and this amount: the read of
    // every kept save.
    KeptSave save;
    save.reads = KeptKind::Receipts;
    save.user = user;
    for (const SavedReceipt& r : receipts) save.rows.push_back({r.number, r.netTotal});
    return ReadBackKept(connection, save, error);
}

// The inverse of ResultOfKept: the receipts become rows of number and net total, and goOn carries
// the counters, suffixes and cash mode that the window goes on with if the save proves to be on
// file.
KeptSave KeptReceipts(const ReceiptSaveResult& r, const QString& user) {
    KeptSave k;
    k.reads = KeptKind::Receipts;
    k.user = user;
    for (const SavedReceipt& receipt : r.receipts) k.rows.push_back({receipt.number, receipt.netTotal});
    // JSON numbers are held here as doubles, which are exact for whole numbers up to 2^53, so
    // counters below that come back unchanged.
    const auto n = [](qint64 v) { return QJsonValue(double(v)); };
    // ResultOfKept looks these keys up by the same spelling. A key changed on one side alone would
    // silently come back as zero, an empty text or false.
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

// Rebuilds the result as a save that failed at its commit, the same state After holds on to, so
// that a restored save and one from this run go through ReadBack alike. Only a receipt's number
// and net total are filled in, as a kept row has no more.
ReceiptSaveResult ResultOfKept(const KeptSave& k) {
    ReceiptSaveResult r;
    r.status = ReceiptSaveResult::Failed;
    r.failedAtCommit = true;
    for (const KeptRow& row : k.rows) {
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

// Takes in the result of each save attempt. Only a failure at the commit that names receipts is
// held for reading back; any other result drops what was held and settles the record on disk.
void UnsettledReceiptSave::After(const ReceiptSaveResult& result, const QString& user,
                                 const ReceiptSaveInput& input, const QString& connectionString) {
    if (result.status == ReceiptSaveResult::Failed && result.failedAtCommit && !result.receipts.empty()) {
        pending_ = result;
        user_ = user;
        input_ = input;
        restored_ = false;
        connectionString_ = connectionString;
        // Told while its entry is on the screen: by its payor and amount (the time is the
        // screen's own).
        seen_ = SaveSeen{input.payor, {}, {}, true};
        // The amount starts at zero and covers all receipts of the save: two of 1,000.00 and
        // 500.50 are told as 1,500.50.
        for (const SavedReceipt& r : result.receipts) seen_.amount += r.netTotal;
        // Its record was written before the commit; written here where no window's save
        // armed one.
        if (!slot_.isEmpty() && !connectionString.isEmpty() && !pending::Read(slot_, user, connectionString)) {
            QJsonObject record = KeptRecord(KeptReceipts(result, user));
            record.insert(QStringLiteral("slot"), slot_);
            pending::Write(slot_, user, connectionString, record);
        }
    } else {
        Drop();
        // Settled by its own answer: committed (its record removed once the cashier is told),
        // or failed before its commit (nothing of it committed).
        if (!slot_.isEmpty() && !connectionString.isEmpty()) {
            if (result.status == ReceiptSaveResult::Saved) pending::RemoveOnceTold(slot_, user, connectionString);
            else pending::Remove(slot_, user, connectionString);
        }
    }
}

// The scope registers its own address as the current one when it is constructed, so it is built
// directly in the caller's variable. The caller must keep that variable alive until the commit is
// over: a discarded return value would end the scope at once and the commit would find no record
// to write. A blank payor is left out of the record altogether.
pending::PendingScope UnsettledReceiptSave::Arm(const QString& user, const QString& connectionString,
                                                const QString& payor) const {
    return pending::PendingScope(slot_, user, connectionString,
                                 payor.trimmed().isEmpty() ? QJsonObject{} : QJsonObject{{QStringLiteral("payor"), payor.trimmed()}});
}

// Returns true when a save is waiting to be read back, whether already held or just found on disk.
// A save held in memory wins, and the disk is then not looked at.
bool UnsettledReceiptSave::Restore(const QString& user, const QString& connectionString) {
    if (pending_) return true;
    // Clears the records whose answers were already told, before the disk is read; otherwise a
    // settled save would be taken for an unsettled one.
    pending::Told();
    if (slot_.isEmpty()) return false;
    const std::optional<KeptSave> kept = StoredKept(slot_, user, connectionString);
    if (!kept) return false;
    pending_ = ResultOfKept(*kept);
    seen_ = kept->Seen();
    seen_.receipt = true;
    user_ = kept->user;
    // The record does not bring back the entry's input, so it is emptied, and restored_ marks that
    // the save came from disk.
    input_ = {};
    restored_ = true;
    connectionString_ = connectionString;
    return true;
}

void UnsettledReceiptSave::Drop() {
    // The stored record goes only while a save is still held. ReadBack relies on this: it empties
    // pending_ first when the record has to stay.
    if (pending_ && !slot_.isEmpty() && !connectionString_.isEmpty()) DropStored(slot_, user_, connectionString_);
    pending_.reset();
    restored_ = false;
}

QString UnsettledReceiptSave::Number() const {
    return pending_ && !pending_->receipts.empty() ? pending_->receipts.front().number : QString();
}

// With nothing held the answer is NotSaved and the database is not touched. NotKnown leaves the
// held save and its record as they are, so the same question can be asked again later.
SaveAnswer UnsettledReceiptSave::ReadBack(db::Connection& connection, ReceiptSaveResult* saved, db::ErrorInfo* error) {
    if (!pending_) return SaveAnswer::NotSaved;
    const SaveAnswer answer = ReadBackReceipts(connection, pending_->receipts, user_, error);
    if (answer == SaveAnswer::NotKnown) return answer;
    if (answer == SaveAnswer::Saved && saved) {
        *saved = *pending_;
        saved->status = ReceiptSaveResult::Saved;
        saved->failedAtCommit = false;
        saved->error = {};
    }
    if (answer == SaveAnswer::Saved && !slot_.isEmpty() && !connectionString_.isEmpty()) {
        // On file: its record stays until the cashier is told so.
        pending::RemoveOnceTold(slot_, user_, connectionString_);
        // Emptied before Drop runs, so that Drop finds nothing held and leaves the record for
        // RemoveOnceTold. For a save that is not on file this step is skipped, and Drop removes
        // the record at once.
        pending_.reset();
        restored_ = false;
    }
    Drop();
    return answer;
}

namespace {

// " of DELA CRUZ, JUAN for 1,500.50, keyed at 10:42 AM," (what is known of it), or "".
QString Described(const SaveSeen& seen) {
    QString text;
    if (!seen.payor.trimmed().isEmpty()) text += QStringLiteral(" of ") + seen.payor.trimmed();
    if (seen.amount > rt::Currency()) text += QStringLiteral(" for ") + DisplayAmount(seen.amount);
    if (seen.at.isValid()) {
        text += QStringLiteral(", keyed at ") + seen.at.toString(QStringLiteral("hh:mm AP"));
        // The date is added only when it is not today's, as for a save read back the next morning.
        if (seen.at.date() != rt::Now().date()) text += QStringLiteral(" on ") + seen.at.toString(QStringLiteral("MM/dd/yyyy"));
    }
    // Keyed by another copy of the program: not by the one telling, whose cashier may not know it.
    if (seen.elsewhere)
        text += (seen.at.isValid() ? QStringLiteral(" in") : QStringLiteral(", keyed in")) +
                QStringLiteral(" another copy of the program, since closed");
    // The closing comma is added only if a "keyed" clause was opened with one; a payor and amount
    // alone run straight on into the sentence.
    return text.isEmpty() ? text : text + (seen.at.isValid() || seen.elsewhere ? QStringLiteral(",") : QString());
}

}  // namespace

QString SavedAfterAllText(const QString& kind, const QString& number, const SaveSeen& seen) {
    return QStringLiteral("%1 %2%3 is already saved. Do not key it again%4.")
        .arg(kind, number, Described(seen),
             seen.receipt ? QStringLiteral("; reprint it from Receipt Reprinting if it was not printed") : QString());
}

// With the entry still on the screen the description is left out, as the cashier can see what is
// meant; otherwise it tells which entry to key again.
QString NotSavedAfterAllText(const QString& kind, const QString& number, bool entryOnScreen, const SaveSeen& seen) {
    return QStringLiteral("%1 %2%3 was not saved: it is not on file, and its number is still free. Nothing of it was "
                          "written; %4")
        .arg(kind, number, entryOnScreen ? QString() : Described(seen),
             entryOnScreen ? QStringLiteral("the entry stays on the screen to be saved again.")
                           : QStringLiteral("key it again if it is still to be saved."));
}

QString SaveNotKnownText(const QString& kind, const QString& number) {
    return QStringLiteral("Not known whether %1 %2 was saved: it cannot be read back now. Look it up before saving "
                          "again; Save reads it back first and saves nothing until it can.")
        .arg(kind.toLower(), number);
}

}  // namespace entry
