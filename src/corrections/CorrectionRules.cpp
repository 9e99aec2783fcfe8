/*
 * Normalises typed numbers, builds the statements that corrections share, runs a correction as one
 * transaction and finds out later whether one whose commit failed reached the database. A window
 * calls Arm before RunCorrection, gives the outcome to After and, while Pending, asks ReadBack.
 * RunCorrection has the pending record written just before the commit; After and ReadBack settle
 * it once the answer is known, and Restore rebuilds the same state from it in a later window.
 * UnsettledCorrection is a smaller guard that remembers a single receipt in memory.
 */
#include "corrections/CorrectionRules.h"

#include "corrections/CardCancellation.h"
#include "corrections/ReceiptCancellation.h"

#include "platform/runtime/ReceiptNumber.h"
#include "platform/db/ErrorCodes.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"
#include "platform/runtime/Runtime.h"

#include <QJsonObject>

#include <exception>
#include <optional>

namespace corrections {

// Capitals come before the prefix test because that test is case-sensitive: "pr 15" becomes
// "PR15", and "1234a" becomes "OR1234A".
QString NormalizedReceiptNumber(const QString& typed) {
    QString text = rt::CompactReceiptText(typed).toUpper();
    if (!text.startsWith(QLatin1String("PR")) && !text.startsWith(QLatin1String("OR"))) text.prepend(QStringLiteral("OR"));
    return text;
}

QString NormalizedCardNumber(const QString& typed) {
    QString text = typed.trimmed();
    if (!text.startsWith(QLatin1String("CC"))) text.prepend(QStringLiteral("CC"));
    const QString rest = text.mid(2);
    // A bare "CC" has no digits after it and must not be formatted as a number. "CC12A" also stays
    // as it is, and "CC1234567" keeps its seven digits because the six zeros are only a minimum
    // width.
    bool allDigits = !rest.isEmpty();
    for (QChar c : rest) allDigits = allDigits && c.isDigit();
    if (allDigits) text = QStringLiteral("CC") + rt::Format(rt::ToDouble(rest), QStringLiteral("000000"));
    return text;
}

QString PlainNumber(double value) { return rt::NumberText(value); }

// The leading comma is part of the result, so a caller can append it straight after the previous
// argument whether or not there is a day.
QString CollectionDayArgument(const QDate& collectionDate) {
    if (!collectionDate.isValid()) return QString();
    return QStringLiteral(",'") + collectionDate.toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char('\'');
}

// The result is an SQL expression and has to go into a statement unquoted. If the server's clock
// says 6 March 2024 09:15 and the collection day is 5 March, DATEDIFF gives -1 and DATEADD gives 5
// March 09:15.
QString CollectionMoment(const QDate& collectionDate) {
    if (!collectionDate.isValid()) return QStringLiteral("GETDATE()");
    return QStringLiteral("DATEADD(day, DATEDIFF(day, GETDATE(), '") + collectionDate.toString(QStringLiteral("MM/dd/yyyy")) +
           QStringLiteral("'), GETDATE())");
}

// Midnight is taken to mean that the value has no time of day: 5 March 2024 at 14:07 gives
// "03/05/2024 2:07:00 PM", at 00:00 just "03/05/2024".
QString GeneralDateText(const QDateTime& value) {
    if (!value.isValid()) return QString();
    QString text = value.date().toString(QStringLiteral("MM/dd/yyyy"));
    if (value.time() != QTime(0, 0)) text += QLatin1Char(' ') + value.time().toString(QStringLiteral("h:mm:ss AP"));
    return text;
}

QString UserSettingsCommand(const QString& employeeCode) {
    return QStringLiteral("Select * From Billing..tbFinancialUserSettings Where UserID = ") + db::Quote(employeeCode) +
           QStringLiteral(" and FormType = '1'");
}

UserSettings ReadUserSettings(db::Connection connection, const QString& employeeCode) {
    UserSettings s;
    db::Recordset rs = connection.Execute(UserSettingsCommand(employeeCode));
    if (!rs.Eof()) {
        s.found = true;
        // A null flag counts as a right not granted, the same result as having no settings row.
        s.adjustReceipt = !rs.IsNull(QStringLiteral("AdjustReceipt")) && rs.Bool(QStringLiteral("AdjustReceipt"));
        s.supervisorRights = !rs.IsNull(QStringLiteral("SupervisorRights")) && rs.Bool(QStringLiteral("SupervisorRights"));
    }
    rs.Close();
    return s;
}

QString CancelledRowCommand(const QString& refNum, const QString& employeeCode, const QString& reason,
                            const QString& supervisorID, const QDate& collectionDate) {
    return QStringLiteral(" insert into BILLING..tbCashCancelledOR (Refnum,EmployeeID,CancelDate,Reason,SupervisorID)") +
           QStringLiteral(" Values (") + db::Quote(refNum) + QLatin1Char(',') + db::Quote(employeeCode) +
           QLatin1Char(',') + CollectionMoment(collectionDate) + QLatin1Char(',') + db::Quote(reason) + QLatin1Char(',') +
           db::Quote(supervisorID) +
           QLatin1Char(')');
}

void AppendLogRemark(db::Connection connection, const QString& collectorID, const QString& remark) {
    // Declared outside the block so that the recordset is gone before the next Execute on the same
    // connection.
    QString text;
    {
        db::Recordset rs = connection.Execute(
            QStringLiteral("Select Remarks From Billing..tbBilling_UserLogin Where EmployeeID = ") +
            db::Quote(collectorID) + QStringLiteral(" and LogOutDate is null;"));
        if (rs.Eof()) return;  // nobody logged in under that code: no row to remark on
        // The remark is joined directly to the old text, so any separator has to come with the
        // remark.
        text = rs.Text(QStringLiteral("Remarks")) + remark;
    }
    connection.Execute(QStringLiteral("Billing..sp_Billing_UpdateLogRemarks ") + db::Quote(collectorID) +
                       QStringLiteral(", ") + db::Quote(text) + QStringLiteral(",'CASHIER'"));
}

// Only an unknown outcome marks the receipt. A settled result clears the mark when it concerns the
// same receipt, ignoring case and outer blanks; a settled result for another receipt leaves it
// standing.
void UnsettledCorrection::After(const QString& receipt, bool committed, const db::ErrorInfo& error) {
    if (!committed && error.Number == db::errc::kOutcomeUnknown)
        receipt_ = receipt.trimmed();
    else if (receipt.trimmed().compare(receipt_, Qt::CaseInsensitive) == 0)
        receipt_.clear();
}

QString UnsettledCorrection::Refusal(const QString& receipt) const {
    // The empty test comes first because a blank `receipt` would otherwise equal the empty mark
    // and be refused.
    if (receipt_.isEmpty() || receipt.trimmed().compare(receipt_, Qt::CaseInsensitive) != 0) return {};
    return QStringLiteral("Not known whether the last correction of %1 was saved: look the receipt up before saving "
                          "again. Nothing was posted.")
        .arg(receipt_);
}

namespace {

// These names are stored in pending records and looked up again by Restore, so renaming one makes
// the records already written under it unreadable. A new CorrectionCheck needs an entry here as
// well as a case in CorrectionOnFile.
constexpr struct {
    CorrectionCheck check;
    const char* name;
} kChecks[] = {{CorrectionCheck::ReceiptClosed, "receipt-closed"},   {CorrectionCheck::CardCancelled, "card-cancelled"},
               {CorrectionCheck::ReversalsAbove, "reversals-above"}, {CorrectionCheck::ReceiptOfCashier, "receipt-of-cashier"},
               {CorrectionCheck::ReceiptPosted, "receipt-posted"},   {CorrectionCheck::DocumentOnFile, "document-on-file"}};

QString CheckName(CorrectionCheck check) {
    for (const auto& c : kChecks)
        if (c.check == check) return QString::fromLatin1(c.name);
    return {};
}

std::optional<CorrectionCheck> CheckNamed(const QString& name) {
    for (const auto& c : kChecks)
        if (name == QLatin1String(c.name)) return c.check;
    return std::nullopt;
}

}  // namespace

// A number that does not start with "RV" is looked up as a credit memo, whatever its prefix. The
// count query returns a row even when nothing matches, so no Eof test is needed.
bool DocumentOnFile(db::Connection connection, const QString& document) {
    const bool voucher = document.startsWith(QLatin1String("RV"), Qt::CaseInsensitive);
    db::Recordset rs = connection.Execute(
        (voucher ? QStringLiteral("select count(*) as N from Billing..tbCashRefundVoucher where RVNumber = ")
                 : QStringLiteral("select count(*) as N from Billing..tbCashCreditMemo where CMNumber = ")) +
        db::Quote(document));
    return rs.Integer(QStringLiteral("N")) > 0;
}

// Each case looks for the trace its kind of correction leaves. A card that is not on file has an
// empty status and so reads as not cancelled. For ReversalsAbove the comparison is strict: with 3
// rows before the post, 3 now means nothing was added, and 5 means the correction is on file.
bool CorrectionOnFile(db::Connection& c, const CorrectionKey& key) {
    switch (key.check) {
    case CorrectionCheck::ReceiptClosed: return ReceiptCancellation::IsClosed(c, key.number);
    case CorrectionCheck::CardCancelled:
        return CardCancellation::LoadHeader(c, key.number).status.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0;
    case CorrectionCheck::ReversalsAbove: return ReversalRows(c, key.number) > key.count;
    case CorrectionCheck::ReceiptOfCashier: {
        db::Recordset rs = c.Execute(QStringLiteral("Select UserID from Billing..tbCashORMaster where RefNum = ") +
                                     db::Quote(key.number));
        return !rs.Eof() && rs.Text(QStringLiteral("UserID")).trimmed().compare(key.user.trimmed(), Qt::CaseInsensitive) == 0;
    }
    case CorrectionCheck::ReceiptPosted:
        return ReceiptCancellation::Lookup(c, key.number).status.compare(QLatin1String("P"), Qt::CaseInsensitive) == 0;
    case CorrectionCheck::DocumentOnFile: return DocumentOnFile(c, key.number);
    }
    return false;
}

entry::pending::PendingScope CorrectionReadBack::Arm(const CorrectionKey& key, const QString& what, const QString& user,
                                                     const QString& connectionString) {
    // Kept so that After and ReadBack can find the same record again. RunCorrection reaches the
    // returned scope through static calls, not a parameter, so the caller has to hold it until the
    // post is over.
    user_ = user;
    connectionString_ = connectionString;
    // Without a slot nothing is kept beyond the window: the scope writes under no name.
    return entry::pending::PendingScope(slot_.isEmpty() ? QStringLiteral("Correction") : slot_, user, connectionString,
                                        QJsonObject{{QStringLiteral("reads"), CheckName(key.check)},
                                                    {QStringLiteral("what"), what},
                                                    {QStringLiteral("number"), key.number},
                                                    {QStringLiteral("count"), key.count},
                                                    {QStringLiteral("cashier"), key.user}});
}

void CorrectionReadBack::After(const CorrectionOutcome& outcome, const QString& what, const CorrectionKey& key) {
    // An error before the commit leaves failedAtCommit false, so it is not kept: the rollback has
    // already answered the question.
    pending_ = !outcome.committed && outcome.failedAtCommit;
    what_ = pending_ ? what : QString();
    key_ = key;
    // A document numbered during the post has no number in its key; the outcome provides it, and
    // ReadBack needs it to find the document.
    if (key_.number.isEmpty()) key_.number = outcome.newNumber;
    outcome_ = outcome;
    // While the outcome is open the record stays, so a later window can restore it. Without a
    // slot, or if Arm was not called, there is no record to remove.
    if (!pending_ && !slot_.isEmpty() && !connectionString_.isEmpty()) {
        // On file: its record stays until the cashier is told so.
        if (outcome.committed) entry::pending::RemoveOnceTold(slot_, user_, connectionString_);
        else entry::pending::Remove(slot_, user_, connectionString_);
    }
}

bool CorrectionReadBack::Restore(const QString& user, const QString& connectionString, QStringList& toTell) {
    user_ = user;
    connectionString_ = connectionString;
    // A correction already held in memory takes precedence and the store is not consulted.
    if (pending_) return true;
    entry::pending::Told();
    if (slot_.isEmpty()) return false;
    // A record can be used only if its check name is known and it holds at least one of the two
    // numbers, since CorrectionOnFile could read nothing without them.
    const std::optional<QJsonObject> record =
        entry::pending::Take(slot_, user, connectionString, [](const QJsonObject& o) {
            return CheckNamed(o.value(QStringLiteral("reads")).toString()).has_value() &&
                   !(o.value(QStringLiteral("number")).toString().isEmpty() &&
                     o.value(QStringLiteral("newNumber")).toString().isEmpty());
        }, toTell);
    if (!record) return false;
    const std::optional<CorrectionCheck> check = CheckNamed(record->value(QStringLiteral("reads")).toString());
    if (!check) return false;
    key_ = {*check, record->value(QStringLiteral("number")).toString(), record->value(QStringLiteral("count")).toInt(),
            record->value(QStringLiteral("cashier")).toString()};
    if (key_.number.isEmpty()) key_.number = record->value(QStringLiteral("newNumber")).toString();
    what_ = record->value(QStringLiteral("what")).toString();
    // A document numbered by the post is told by its number too ("Refund voucher RV1523").
    if (record->value(QStringLiteral("number")).toString().isEmpty()) what_ += u' ' + key_.number;
    if (record->value(QStringLiteral("elsewhere")).toBool()) what_ += QStringLiteral(", keyed in another copy of the program, since closed,");
    // Rebuilt as After would have kept it: not committed, failed at the commit, with the number
    // the post assigned. The original error is not restored.
    outcome_ = CorrectionOutcome{};
    outcome_.newNumber = record->value(QStringLiteral("newNumber")).toString();
    outcome_.failedAtCommit = true;
    pending_ = !key_.number.isEmpty();
    return pending_;
}

entry::SaveAnswer CorrectionReadBack::ReadBack(db::Connection& connection, CorrectionOutcome* committed,
                                               db::ErrorInfo* error) {
    // With nothing pending this answers NotSaved without reading, so it then says nothing about
    // the database.
    if (!pending_) return entry::SaveAnswer::NotSaved;
    bool onFile = false;
    // Either exception returns with pending_ still set and the record untouched, so a later call
    // can try again. Failures that are not database errors are reported with number 0.
    try {
        entry::ReadReopening(connection, [&](db::Connection& c) { onFile = CorrectionOnFile(c, key_); });
    } catch (const db::DbError& e) {
        if (error) *error = e.Info();
        return entry::SaveAnswer::NotKnown;
    } catch (const std::exception& e) {
        if (error) *error = {0, QStringLiteral("Read-back"), QString::fromLocal8Bit(e.what())};
        return entry::SaveAnswer::NotKnown;
    }
    // `committed` may be null and is written only when the correction is found; the kept outcome
    // is then turned into a successful one, with its new number.
    if (onFile && committed) {
        *committed = outcome_;
        committed->committed = true;
        committed->failedAtCommit = false;
        committed->error = {};
    }
    // Reached only after a read that succeeded, so both remaining answers are final.
    pending_ = false;
    if (!slot_.isEmpty() && !connectionString_.isEmpty()) {
        // On file: its record stays until the cashier is told so.
        if (onFile) entry::pending::RemoveOnceTold(slot_, user_, connectionString_);
        else entry::pending::Remove(slot_, user_, connectionString_);
    }
    return onFile ? entry::SaveAnswer::Saved : entry::SaveAnswer::NotSaved;
}

int ReversalRows(db::Connection connection, const QString& receipt) {
    db::Recordset rs = connection.Execute(QStringLiteral("select count(*) as N from Billing..tbCashReversal where RefNum = ") +
                                          db::Quote(receipt.trimmed()));
    return int(rs.Integer(QStringLiteral("N")));
}

QString CorrectionSavedText(const QString& what) {
    return QStringLiteral("%1 was saved: it is on file, though the answer of its commit was lost. Do not post it again.")
        .arg(what);
}

QString CorrectionNotSavedText(const QString& what) {
    return QStringLiteral("%1 was not saved: nothing of it is on file, the receipt is as it was. It may be posted again.")
        .arg(what);
}

QString CorrectionNotKnownText(const QString& what) {
    QString lower = what;
    // The text lands in mid-sentence, so only its first letter is lowered: "The cancellation of
    // OR000001A" keeps its receipt number intact. An empty text has no first letter to index.
    if (!lower.isEmpty()) lower[0] = lower[0].toLower();
    return QStringLiteral("Not known whether %1 was saved: it cannot be read back now. Look the receipt up before "
                          "posting again; the button reads it back first and posts nothing until it can.")
        .arg(lower);
}

CorrectionOutcome RunCorrection(db::Connection own, const std::function<void(db::Connection&, CorrectionOutcome&)>& body) {
    CorrectionOutcome outcome;
    try {
        db::Transaction transaction(own);
        // The body has to set newNumber, if there is one, before it returns, because the pending
        // record takes it on the next step.
        body(own, outcome);
        // Its pending record first, for the window's post: nothing commits without it.
        entry::pending::PendingScope::BeforeCommit(QJsonObject{{QStringLiteral("newNumber"), outcome.newNumber}});
        // The commit has a handler of its own because its failure means something different: the
        // body's writes were done and may be on file. This path keeps newNumber and sets
        // failedAtCommit, where the outer handlers start from an empty outcome.
        try {
            transaction.Commit();
            entry::pending::PendingScope::Committed();
        } catch (const db::DbError& e) {
            // What the commit would have given stays with the failure, for its read-back.
            outcome.error = e.Info();
            outcome.failedAtCommit = true;
            return outcome;
        }
        outcome.committed = true;
    } catch (const db::DbError& e) {
        // Whatever the body had put in the outcome is dropped, so a number from work that was
        // rolled back is not reported.
        outcome = CorrectionOutcome{};
        outcome.error = e.Info();
    } catch (const std::exception& e) {
        outcome = CorrectionOutcome{};
        outcome.error = {0, QStringLiteral("Correction"), QString::fromLocal8Bit(e.what())};
    }
    return outcome;
}

}  // namespace corrections
