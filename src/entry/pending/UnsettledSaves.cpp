/*
 * Carries a save whose commit gave no clear answer from the window to the store and back, and
 * settles it by looking for its rows by key. In memory it is a PendingSave and in the store a JSON
 * object; PendingRecord and PendingOfRecord convert between the two. PendingSlot holds one save at
 * a time: Keep or Restore fills it, and ReadBack empties it unless the answer is NotKnown. A
 * stored record is found by slot, user and connection string together, so all three must match
 * between writing, reading and removing it.
 */
#include "entry/pending/UnsettledSaves.h"

#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"

#include <QJsonArray>

#include <cmath>
#include <exception>

namespace entry {

namespace {

// Each kind's rows: where they are, their key, the cashier who wrote them ("" where they keep
// none) and the amount each holds ("" where the key alone tells them). Fixed here: a record
// read from the store names only its kind.
struct KindRead {
    PendingKind kind;
    const char* name;
    const char* table;
    const char* keyColumn;
    // Empty, not null, where the rows keep none: ReadBackPending looks at the first character.
    const char* userColumn;
    const char* amountColumn;
};
// The second column is written into stored records as "reads"; a name changed here makes records
// already stored under the old one unreadable to PendingOfRecord.
constexpr KindRead kKinds[] = {
    {PendingKind::Receipts, "receipts", "tbCashORMaster", "RefNum", "UserID", "Amount"},
    {PendingKind::AdvanceDeposit, "advance-deposit", "billing..tbCashAdvanceDeposit", "RequestNum", "UserID", "Amount"},
    {PendingKind::PettyCash, "petty-cash", "billing..tbCashPettyCash", "PettyCashNumber", "UserID", "Net"},
    {PendingKind::DVBatchVoucher, "dv-batch", "Billing..tbRefundVoucher", "VoucherNum", "", "RefundAmount"},
    {PendingKind::RefundVoucher, "refund-vouchers", "Billing..tbBillRefundVoucher", "VoucherNum", "", ""},
};

const KindRead& ReadOf(PendingKind kind) {
    for (const KindRead& k : kKinds)
        if (k.kind == kind) return k;
    // Reached by a kind without an entry in kKinds: a new PendingKind needs its own entry, or its
    // rows would be looked for among the receipts.
    return kKinds[0];
}

}  // namespace

QString PendingKindName(PendingKind kind) { return QString::fromLatin1(ReadOf(kind).name); }

std::optional<PendingKind> PendingKindNamed(const QString& name) {
    for (const KindRead& k : kKinds)
        if (name == QLatin1String(k.name)) return k.kind;
    return std::nullopt;
}

// Puts in neither `at` nor `elsewhere`, which PendingOfRecord takes from the stored object if they
// are there; an object straight from here comes back with an invalid time and `elsewhere` false.
QJsonObject PendingRecord(const PendingSave& s) {
    QJsonArray rows;
    for (const PendingRow& r : s.rows)
        rows.append(QJsonObject{{QStringLiteral("key"), r.key}, {QStringLiteral("amount"), r.amount.ToDouble()}});
    QJsonObject record{{QStringLiteral("kind"), s.kind},
                       {QStringLiteral("reads"), PendingKindName(s.reads)},
                       {QStringLiteral("user"), s.user},
                       {QStringLiteral("rows"), rows},
                       {QStringLiteral("goOn"), s.goOn},
                       {QStringLiteral("shown"), s.shown}};
    // Where the save names none, the window's own (PendingScope's prepared record) stays.
    if (!s.payor.isEmpty()) record.insert(QStringLiteral("payor"), s.payor);
    return record;
}

// The amount is the sum over the rows: vouchers of 500.00 and 1,000.50 are told as 1,500.50.
// `receipt` stays false, so the answer does not mention reprinting.
SaveSeen PendingSave::Seen() const {
    SaveSeen seen;
    seen.payor = payor;
    for (const PendingRow& r : rows) seen.amount += r.amount;
    seen.at = at;
    seen.elsewhere = elsewhere;
    return seen;
}

std::optional<PendingSave> PendingOfRecord(const QJsonObject& o) {
    const std::optional<PendingKind> reads = PendingKindNamed(o.value(QStringLiteral("reads")).toString());
    // Without a known kind there is no table to read, so the record is refused before anything
    // else is taken from it. Other missing fields just come out empty, zero or false.
    if (!reads) return std::nullopt;
    PendingSave s;
    s.kind = o.value(QStringLiteral("kind")).toString();
    s.reads = *reads;
    s.user = o.value(QStringLiteral("user")).toString();
    for (const QJsonValue& v : o.value(QStringLiteral("rows")).toArray()) {
        const QJsonObject r = v.toObject();
        s.rows.push_back({r.value(QStringLiteral("key")).toString(),
                          rt::Currency::FromDouble(r.value(QStringLiteral("amount")).toDouble())});
    }
    s.goOn = o.value(QStringLiteral("goOn")).toObject();
    s.shown = o.value(QStringLiteral("shown")).toString();
    s.payor = o.value(QStringLiteral("payor")).toString();
    s.at = QDateTime::fromString(o.value(QStringLiteral("at")).toString(), Qt::ISODate);
    s.elsewhere = o.value(QStringLiteral("elsewhere")).toBool();
    // ReadBackPending would find none of no rows and answer NotSaved, so a record without rows
    // must not pass as a save.
    if (s.rows.empty()) return std::nullopt;
    return s;
}

SaveAnswer ReadBackPending(db::Connection& connection, const PendingSave& save, db::ErrorInfo* error) {
    const KindRead& k = ReadOf(save.reads);
    const bool byUser = *k.userColumn != 0;
    const bool byAmount = *k.amountColumn != 0;
    // For petty cash this gives "select UserID as KeptUser, Net as KeptAmount from
    // billing..tbCashPettyCash where PettyCashNumber = ", with the quoted key added per row. A
    // kind without a user or amount column selects '' or 0 under the same aliases.
    const QString select = QStringLiteral("select ") +
                           (byUser ? QString::fromLatin1(k.userColumn) : QStringLiteral("''")) +
                           QStringLiteral(" as KeptUser, ") +
                           (byAmount ? QString::fromLatin1(k.amountColumn) : QStringLiteral("0")) +
                           QStringLiteral(" as KeptAmount from ") + QString::fromLatin1(k.table) +
                           QStringLiteral(" where ") + QString::fromLatin1(k.keyColumn) + QStringLiteral(" = ");
    std::size_t onFile = 0;
    try {
        ReadReopening(connection, [&](db::Connection& c) {
            // ReadReopening may run this a second time after a failure. Without the reset, two
            // rows counted before a lost link and three on the second run would make five of
            // three.
            onFile = 0;
            for (const PendingRow& row : save.rows) {
                db::Recordset rs = c.Execute(select + db::Quote(row.key));
                bool ours = false;
                // Several rows may share a key; the loop stops at the first that matches, so a key
                // counts once at most. Amounts match within half a cent: 1,500.50 kept as
                // 1,500.504 is ours, 1,500.51 is not.
                for (; !rs.Eof() && !ours; rs.MoveNext())
                    ours = (!byUser ||
                            rs.Text(QStringLiteral("KeptUser")).trimmed().compare(save.user.trimmed(), Qt::CaseInsensitive) == 0) &&
                           (!byAmount || std::fabs(rs.Number(QStringLiteral("KeptAmount")) - row.amount.ToDouble()) < 0.005);
                if (ours) ++onFile;
            }
        });
    } catch (const db::DbError& e) {
        if (error) *error = e.Info();
        return SaveAnswer::NotKnown;
    } catch (const std::exception& e) {
        if (error) *error = {0, QStringLiteral("Read-back"), QString::fromLocal8Bit(e.what())};
        return SaveAnswer::NotKnown;
    }
    // The check for empty rows keeps zero found of zero expected from counting as Saved.
    if (!save.rows.empty() && onFile == save.rows.size()) return SaveAnswer::Saved;
    if (onFile == 0) return SaveAnswer::NotSaved;
    // Some rows but not all, say 2 of 3: neither answer would be true, so the save stays pending
    // and the counts go out as the error.
    if (error)
        *error = {0, QStringLiteral("Read-back"),
                  QStringLiteral("%1 of the %2 rows of the save are on file.").arg(onFile).arg(save.rows.size())};
    return SaveAnswer::NotKnown;
}

std::optional<PendingSave> TakeUpStored(const QString& slot, const QString& user, const QString& connectionString,
                                   QStringList& toTell) {
    // The check handed over is the same conversion as the one below, so a record it accepts also
    // converts there.
    const std::optional<QJsonObject> record = pending::Take(
        slot, user, connectionString, [](const QJsonObject& o) { return PendingOfRecord(o).has_value(); }, toTell);
    if (!record) return std::nullopt;
    return PendingOfRecord(*record);
}

void DropStored(const QString& slot, const QString& user, const QString& connectionString) {
    pending::Remove(slot, user, connectionString);
}

void WriteBeforeCommit(const PendingSave& save) { pending::PendingScope::BeforeCommit(PendingRecord(save)); }

// The caller has to hold the returned scope until the commit has returned; a result not kept is
// destroyed before the save even runs.
pending::PendingScope PendingSlot::Arm(const QString& user, db::Connection& connection) const {
    return pending::PendingScope(slot_, user, connection.ConnectionString());
}

// The connection string is kept beside the save because ReadBack removes the stored record under
// it, not under the string of the connection it reads on.
void PendingSlot::Keep(const PendingSave& save, const QString& connectionString) {
    save_ = save;
    connectionString_ = connectionString;
    if (!pending::Read(slot_, save.user, connectionString)) {
        QJsonObject record = PendingRecord(save);
        record.insert(QStringLiteral("slot"), slot_);
        pending::Write(slot_, save.user, connectionString, record);
    }
}

bool PendingSlot::Restore(const QString& user, const QString& connectionString, QStringList& toTell) {
    // A save already held by the window wins: the store is not read and `toTell` gets nothing.
    if (save_) return true;
    pending::Told();
    save_ = TakeUpStored(slot_, user, connectionString, toTell);
    if (save_) connectionString_ = connectionString;
    return save_.has_value();
}

SaveAnswer PendingSlot::ReadBack(db::Connection& connection, db::ErrorInfo* error) {
    if (!save_) return SaveAnswer::NotSaved;
    const SaveAnswer answer = ReadBackPending(connection, *save_, error);
    // Both the save and its record are left in place, so the next press of Save reads back again.
    if (answer == SaveAnswer::NotKnown) return answer;
    // On file: its record stays until the cashier is told so.
    if (answer == SaveAnswer::Saved) pending::RemoveOnceTold(slot_, save_->user, connectionString_);
    else DropStored(slot_, save_->user, connectionString_);
    // Comes last, as the removals above still take the user from save_. From here on Save() must
    // not be called until the slot is filled again.
    save_.reset();
    return answer;
}

}  // namespace entry
