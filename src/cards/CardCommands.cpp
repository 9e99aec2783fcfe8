/*
 * Turns the values of the card, deposit and clearance windows into statement text and decides
 * whether a deposit request may change. The text builders touch no database: they pass their text
 * values through one quoting helper and return the string. RecordDepositOR and RevokeDeposit run
 * those strings in a transaction, reading the stored request first and committing only when
 * exactly one row changed. Their refusals come back as message text, an empty string meaning
 * success, while database failures travel as exceptions.
 */
#include "cards/CardCommands.h"

#include "entry/amounts/EntryAmounts.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"


namespace cards {

namespace {

QString Q(const QString& value) { return db::Quote(value); }

}  // namespace

QString CompanyPointsCommand(const QString& hospnum, const QString& idNum, const QString& employee,
                             rt::Currency points, const QString& cardNo) {
    // The points are the one value sent without apostrophes, so they are fixed to two decimals
    // with a point and no grouping: 1234.5 goes as 1234.50. The admission goes in twice, as second
    // and fifth value.
    return QStringLiteral("spCash_Insert_CardTransaction ") + Q(hospnum) + QStringLiteral(", ") + Q(idNum) +
           QStringLiteral(", ") + Q(employee) + QStringLiteral(", ") +
           QString::number(points.RoundedToCents().ToDouble(), 'f', 2) + QStringLiteral(", ") + Q(idNum) +
           QStringLiteral(", ") + Q(cardNo);
}

bool IsCompanyBillingClass(const QString& billingClass) {
    const QString c = billingClass.trimmed().toUpper();
    return !(c.isEmpty() || c == QLatin1String("R") || c == QLatin1String("PN"));
}

// An 'E' row counts only while no 'X' row shares its RefNum. Two earnings under different
// receipts, one of them cancelled, leave N = 1 and the answer true.
bool AlreadyCredited(db::Connection& db, const QString& idNum) {
    // The ledger's own rule: an earning under the admission as receipt or as the receipt's
    // admission, unless its receipt was cancelled.
    db::Recordset rs = db.Execute(
        QStringLiteral("select count(*) as N from BILLING..CardTransaction e where e.Kind = 'E' and (e.RefNum = ") +
        Q(idNum) + QStringLiteral(" or e.IDNum = ") + Q(idNum) +
        QStringLiteral(") and not exists (select 1 from BILLING..CardTransaction x where x.RefNum = e.RefNum "
                       "and x.Kind = 'X')"));
    return !rs.Eof() && rs.Number(QStringLiteral("N")) > 0;
}

QString SaveCardCommand(const QString& cardIdBox, const QString& name, bool active, bool exempt) {
    const QString id = cardIdBox.trimmed();
    // A new type sends a bare 0, for an empty box as well as for "new" in any case. A stored ID
    // stays quoted text, so "01" keeps its leading zero.
    const QString idValue = id.compare(QLatin1String("NEW"), Qt::CaseInsensitive) == 0 || id.isEmpty() ? QStringLiteral("0")
                                                                                                       : Q(id);
    return QStringLiteral("Billing..sp_Billing_SaveCard ") + idValue + QStringLiteral(", ") + Q(name) +
           QStringLiteral(",'") + (active ? QLatin1Char('1') : QLatin1Char('0')) + QStringLiteral("','") +
           (exempt ? QLatin1Char('1') : QLatin1Char('0')) + QLatin1Char('\'');
}

QChar SQLType(QChar key) {
    // Only the plain letters a to z are raised; digits, accented letters and control keys such as
    // backspace pass through unchanged.
    if (key >= QLatin1Char('a') && key <= QLatin1Char('z')) return key.toUpper();
    if (key == QLatin1Char('\'')) return QLatin1Char('`');
    return key;
}

QString CardNameProblem(const QString& name, const QStringList& otherNames) {
    const QString n = name.trimmed().toUpper();
    if (n.isEmpty()) return QStringLiteral("Please enter the card name.");
    // The list must leave out the type being edited, or saving it under its own name would be
    // refused. " visa " and "VISA" count as the same name.
    for (const QString& other : otherNames)
        if (other.trimmed().toUpper() == n)
            return QStringLiteral("Card name '%1' is already on file.").arg(name.trimmed());
    return {};
}

std::optional<rt::Currency> DepositAmount(const QString& text) {
    const entry::AmountReading typed = entry::ReadAmount(text, entry::AmountSign::NotNegative);
    if (!typed.ok || typed.value <= rt::Currency()) return std::nullopt;
    return typed.value;
}

QString DepositAmountRefusal(const QString& text) {
    if (DepositAmount(text)) return {};
    // DepositAmount drops the reader's message, so the text is read again to recover it. Only the
    // too-large message is passed on; "0" and "1+2" both get the general one.
    const entry::AmountReading typed = entry::ReadAmount(text, entry::AmountSign::NotNegative);
    if (typed.message == entry::AmountTooLargeMessage()) return typed.message;
    return QStringLiteral("Please enter an amount above zero.");
}

QString SaveAdvanceDepositCommand(const QString& idNum, const QString& patientName, const QString& amount,
                                  const QString& orNumber, const QString& paymentType, const QString& employee) {
    // The amount is spliced in as the text given and is not checked here, so it has to pass
    // DepositAmount beforehand.
    return QStringLiteral("Billing..spCash_SaveAdvanceDeposit ") + Q(idNum.trimmed()) + QStringLiteral(", ") +
           Q(patientName.trimmed()) + QStringLiteral(", ") + Q(amount) + QStringLiteral(", ") + Q(orNumber) +
           QStringLiteral(",0, ") + Q(paymentType.trimmed()) + QLatin1Char(',') + Q(employee);
}

QString ORNumberCheckQuery(const QString& orNumber) {
    // All columns are selected because ORNumberProblem reads RequestStatus and RequestNum from the
    // rows.
    return QStringLiteral("Select * from billing..tbCashAdvanceDeposit where ORNUmber = ") + Q(orNumber.trimmed());
}

QString UpdateORCommand(const QString& orNumber, const QString& idNum, const QString& requestNum) {
    // The number and Status = 1 are set together. The condition only identifies the request, so
    // RecordDepositOR makes its checks before running this.
    return QStringLiteral("Update Billing..tbCashAdvanceDeposit set ORNumber = ") + Q(orNumber.trimmed()) +
           QStringLiteral(", Status = 1 where IDNum = ") + Q(idNum.trimmed()) + QStringLiteral(" and RequestNum = ") +
           Q(requestNum.trimmed());
}

QString RevokeCommand(const QString& idNum, const QString& requestNum) {
    // The conditions travel with the update, so a request that has gained an OR number changes no
    // row. The isnull calls matter: a null RequestStatus compared with 'R' is not true in SQL, and
    // such a row would never be revoked.
    return QStringLiteral("Update Billing..tbCashAdvanceDeposit set RequestStatus = 'R' where IDNum = ") +
           Q(idNum.trimmed()) + QStringLiteral(" and RequestNum = ") + Q(requestNum.trimmed()) +
           QStringLiteral(" and Status = 0 and isnull(ORNumber, '') = '' and isnull(RequestStatus, '') <> 'R'");
}

QString SearchDepositCommand(const QString& search, bool receipted) {
    return QStringLiteral("Billing..spCash_SearchDepositPatient ") + Q(search.trimmed()) + QStringLiteral(", '") +
           (receipted ? QLatin1Char('1') : QLatin1Char('0')) + QLatin1Char('\'');
}

QString DepositReReadQuery(const QString& idNum, const QString& requestNum, bool receipted) {
    // Status is part of the condition, so a request receipted since it was listed is no longer
    // found with `receipted` false.
    return QStringLiteral("Select IDNum,PatientName, Amount,ORNumber, TransDate,PaymentType,RequestNum from "
                          "Billing..tbCashAdvanceDeposit where IDNum = ") +
           Q(idNum) + QStringLiteral(" and RequestNum = ") + Q(requestNum) + QStringLiteral(" and Status = '") +
           (receipted ? QLatin1Char('1') : QLatin1Char('0')) + QLatin1Char('\'');
}

StoredDeposit ReadStoredDeposit(db::Connection& db, const QString& idNum, const QString& requestNum) {
    db::Recordset rs = db.Execute(QStringLiteral("select ORNumber, Status, RequestStatus from "
                                                 "Billing..tbCashAdvanceDeposit where IDNum = ") +
                                  Q(idNum.trimmed()) + QStringLiteral(" and RequestNum = ") + Q(requestNum.trimmed()));
    StoredDeposit out;
    // A missing request returns status 0, the same as an unreceipted one, so callers must test
    // `found` first.
    if (rs.Eof()) return out;
    out.found = true;
    out.orNumber = rs.Text(QStringLiteral("ORNumber")).trimmed();
    out.status = int(rs.Number(QStringLiteral("Status")));
    // Trimmed and in capitals, so that callers can compare directly with "R".
    out.requestStatus = rs.Text(QStringLiteral("RequestStatus")).trimmed().toUpper();
    return out;
}

QString ORNumberProblem(db::Connection& db, const QString& orNumber, const QString& exceptRequest,
                        bool receiptMustExist) {
    const QString number = orNumber.trimmed();
    db::Recordset used = db.Execute(ORNumberCheckQuery(number));
    // Every row is examined, since a revoked deposit or the request itself may come before another
    // deposit that holds the number.
    for (; !used.Eof(); used.MoveNext()) {
        if (used.Text(QStringLiteral("RequestStatus")).trimmed().compare(QLatin1String("R"), Qt::CaseInsensitive) == 0)
            continue;
        // An empty `exceptRequest` exempts nothing; without that test it would match rows whose
        // RequestNum is blank.
        if (!exceptRequest.isEmpty() && used.Text(QStringLiteral("RequestNum")).trimmed() == exceptRequest.trimmed())
            continue;
        return QStringLiteral("ORNumber is already exists.\nPlease use different ORNumber");
    }
    if (!receiptMustExist) return {};
    // Tested before the look-up, so a temporary number gets its own message rather than "not on
    // file".
    if (number.startsWith(QLatin1String("PR"), Qt::CaseInsensitive))
        return QStringLiteral("%1 is a temporary receipt, not an official receipt.").arg(number);
    db::Recordset receipt =
        db.Execute(QStringLiteral("select Status from billing..tbCashORMaster where RefNum = ") + Q(number));
    if (receipt.Eof()) return QStringLiteral("OR Number %1 is not on file.").arg(number);
    if (receipt.Text(QStringLiteral("Status")).trimmed().compare(QLatin1String("C"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("OR Number %1 is cancelled.").arg(number);
    return {};
}

QString RecordDepositOR(db::Connection& conn, const QString& idNum, const QString& requestNum, const QString& orNumber) {
    // Opened before the first read, so that the checks and the update share one transaction; each
    // refusal below returns before Commit.
    db::Transaction t(conn);
    const StoredDeposit stored = ReadStoredDeposit(conn, idNum, requestNum);
    if (!stored.found) return QStringLiteral("The deposit request is not on file.");
    if (stored.requestStatus == QLatin1String("R")) return QStringLiteral("The deposit request was revoked.");
    const QString problem = ORNumberProblem(conn, orNumber, requestNum, true);
    if (!problem.isEmpty()) return problem;
    long changed = 0;
    conn.Execute(UpdateORCommand(orNumber, idNum, requestNum), &changed);
    // The count starts at 0 and must be exactly 1: no match, or several rows matched, is refused
    // uncommitted.
    if (changed != 1) return QStringLiteral("The deposit request is not on file.");
    t.Commit();
    return {};
}

QString RevokeDeposit(db::Connection& conn, const QString& idNum, const QString& requestNum) {
    db::Transaction t(conn);
    const StoredDeposit stored = ReadStoredDeposit(conn, idNum, requestNum);
    if (!stored.found || stored.requestStatus == QLatin1String("R"))
        return QStringLiteral("There are no data to revoke. Please check your entry before saving!");
    long changed = 0;
    conn.Execute(RevokeCommand(idNum, requestNum), &changed);
    // Absent and revoked requests were answered above, so an update that changes nothing points to
    // RevokeCommand's other conditions: a Status other than 0 or a recorded OR number.
    if (changed != 1) return QStringLiteral("You cannot revoke Deposit with OR Number!");
    t.Commit();
    return {};
}

QString OPDClearanceCommand(const QString& search) {
    // Spaces typed around the text reach the procedure, unlike in SearchDepositCommand, which
    // trims them.
    return QStringLiteral("Billing..spCash_OPDClearancePatient ") + Q(search);
}

}  // namespace cards
