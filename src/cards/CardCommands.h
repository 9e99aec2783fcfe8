#pragma once

// The statements of the card, deposit and clearance windows and the checks behind them, as
// plain functions: the windows splice nothing themselves. Every text value goes between
// apostrophes with its apostrophes doubled.

#include "platform/db/Connection.h"
#include "platform/runtime/Currency.h"

#include <QString>

#include <optional>

namespace cards {

// --- Company-account loyalty points ---------------------------------------------------------

// "spCash_Insert_CardTransaction 'hospnum', 'ID', 'employee', 1234.50, 'ID', 'card'".
QString CompanyPointsCommand(const QString& hospnum, const QString& idNum, const QString& employee,
                             rt::Currency points, const QString& cardNo);
// A billing class that is a company's: anything but "R", "PN" and "" (compared trimmed, in
// capitals).
bool IsCompanyBillingClass(const QString& billingClass);
// Whether the admission or registration was already credited with points: by this window, or
// by a receipt that carries it and was not cancelled.
bool AlreadyCredited(db::Connection& db, const QString& idNum);

// --- Debit cards ----------------------------------------------------------------------------

// The six values of "DebitCardReport.rpt": the period ("MM/dd/yyyy"), "DE" or "PY", the
// encoder ("" for all), the hospital's name and address.
struct DebitReportKind {
    const char* revenueID;
    const char* caption;
};
inline constexpr DebitReportKind kDebitDeposits{"DE", "Debit Card Report - Deposit"};
inline constexpr DebitReportKind kDebitPayments{"PY", "Debit Card Report - Payment"};

// --- Credit-card types ----------------------------------------------------------------------

// "Billing..sp_Billing_SaveCard 0, 'VISA','1','0'" for a new type ("NEW" in the ID box);
// a stored type is sent with its ID as stored, between apostrophes ('01').
QString SaveCardCommand(const QString& cardIdBox, const QString& name, bool active, bool exempt);
// The key typed into the card name: a to z in capitals, an apostrophe a backquote.
QChar SQLType(QChar key);
// Why the name cannot be saved ("" when it can): empty, or the name of another listed type
// (`otherNames`: the names of every other type, compared trimmed and in capitals).
QString CardNameProblem(const QString& name, const QStringList& otherNames);

// --- Advance deposits -----------------------------------------------------------------------

// The amount typed, read by the entry windows' strict reader and above zero ("1500.50",
// "1,500.50"); none for "", ".", "1+2", "0", "1.234", an amount beyond the reader's largest
// and the like.
std::optional<rt::Currency> DepositAmount(const QString& text);
// Why the typed amount is refused ("" when it is taken).
QString DepositAmountRefusal(const QString& text);
QString SaveAdvanceDepositCommand(const QString& idNum, const QString& patientName, const QString& amount,
                                  const QString& orNumber, const QString& paymentType, const QString& employee);
QString ORNumberCheckQuery(const QString& orNumber);
QString UpdateORCommand(const QString& orNumber, const QString& idNum, const QString& requestNum);
QString RevokeCommand(const QString& idNum, const QString& requestNum);
QString SearchDepositCommand(const QString& search, bool receipted);
QString DepositReReadQuery(const QString& idNum, const QString& requestNum, bool receipted);

// The stored request, read again before its OR number is recorded or it is revoked.
struct StoredDeposit {
    bool found = false;
    QString orNumber;
    int status = 0;
    QString requestStatus;
};
StoredDeposit ReadStoredDeposit(db::Connection& db, const QString& idNum, const QString& requestNum);
// Why the OR number cannot be recorded on a deposit ("" when it can): already on another
// deposit that is not revoked, or (when `receiptMustExist`) not an official receipt on file
// that stands: a temporary receipt's number, cancelled, or not on file at all.
// `exceptRequest` is the request being updated.
QString ORNumberProblem(db::Connection& db, const QString& orNumber, const QString& exceptRequest,
                        bool receiptMustExist);
// Records the OR number on the request in one transaction on `conn`: the request read again
// (on file, not revoked), the number checked by ORNumberProblem, the update run and its one row
// committed. Why not ("" when recorded); a database failure raises db::DbError. The unique key
// of the deposit's OR number stands behind it where two desks record one receipt at once.
QString RecordDepositOR(db::Connection& conn, const QString& idNum, const QString& requestNum, const QString& orNumber);
// Revokes the request in one transaction on `conn`: only one on file, not revoked, with no OR
// number recorded (the revoke's update says so itself). Why not ("" when revoked).
QString RevokeDeposit(db::Connection& conn, const QString& idNum, const QString& requestNum);

// --- Out-patient clearance ------------------------------------------------------------------

// "Billing..spCash_OPDClearancePatient 'text'" (the text untrimmed).
QString OPDClearanceCommand(const QString& search);

}  // namespace cards
