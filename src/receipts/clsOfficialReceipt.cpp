/*
 * Loads one row of the receipt master into the object's fields, then follows its principal OR to a
 * second table for the remittance date. Dates are kept as text and amounts as currency. The same
 * object can be loaded repeatedly, so a retrieval either replaces the loaded fields or, when there
 * is no row, resets them through Clear.
 */
#include "receipts/clsOfficialReceipt.h"

#include "receipts/commands/CommandValues.h"

#include "session/Session.h"

#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"

namespace {

// A date column as the record holds it: the short-date form, with the time of day when it
// is not midnight; empty when null. A value that does not read as a date stays as stored.
QString DateField(const db::Recordset& rs, const QString& column) {
    const db::Field f = rs.Fields(column);
    if (f.IsNull()) return QString();
    const QDateTime value = f.Date();
    return value.isValid() ? CommandValues::DateText(value) : f.Text();
}

}  // namespace

// Resets what RetrieveReceipt fills, and ReceiptSummary_ is deliberately absent. A field newly
// loaded there needs its reset here too, or a number not on file would still show the value of the
// receipt loaded before it.
void clsOfficialReceipt::Clear() {
    RefNum_.clear();
    TransDate_.clear();
    CutOffDate_.clear();
    Amount_ = rt::Currency();
    CashAmount_ = rt::Currency();
    CardAmount_ = rt::Currency();
    CheckNum_.clear();
    Bank_.clear();
    CheckAmount_ = rt::Currency();
    PMO_.clear();
    PMOAmount_ = rt::Currency();
    UserID_.clear();
    IDNum_.clear();
    Hospnum_.clear();
    PaymentFrom_.clear();
    PaymentType_.clear();
    PaymentCode_.clear();
    PaymentFor_.clear();
    Status_.clear();
    CancelDate_.clear();
    Shift_.clear();
    PrincipalOR_.clear();
    Batch_.clear();
    RemitDate_.clear();
    ReceiptFound_ = false;
}

void clsOfficialReceipt::RetrieveReceipt(const QString& number) {
    db::Connection connection = connection_ ? *connection_ : session::Current().Db;

    db::Recordset rs = connection.Execute(
        QStringLiteral("select * from BILLING..tbCashORMaster where RefNum = ") +
        db::Quote(number));
    // Without this early return the reads below would run with no current row.
    if (rs.Eof()) {
        rs.Close();
        Clear();
        return;
    }

    RefNum_ = rs.Text(QStringLiteral("RefNum"));
    TransDate_ = DateField(rs, QStringLiteral("TransDate"));
    CutOffDate_ = DateField(rs, QStringLiteral("CutOffDate"));
    Amount_ = rt::CCur(rs.Number(QStringLiteral("Amount")));
    CashAmount_ = rt::CCur(rs.Number(QStringLiteral("CashAmount")));
    CardAmount_ = rt::CCur(rs.Number(QStringLiteral("CardAmount")));
    CheckNum_ = rs.Text(QStringLiteral("CheckNum"));
    Bank_ = rs.Text(QStringLiteral("Bank"));
    CheckAmount_ = rt::CCur(rs.Number(QStringLiteral("CheckAmount")));
    PMO_ = rs.Text(QStringLiteral("PMO"));
    PMOAmount_ = rt::CCur(rs.Number(QStringLiteral("PMOAmount")));
    UserID_ = rs.Text(QStringLiteral("UserID"));
    IDNum_ = rs.Text(QStringLiteral("IDNum"));
    Hospnum_ = rs.Text(QStringLiteral("Hospnum"));
    PaymentFrom_ = rs.Text(QStringLiteral("PaymentFrom"));
    PaymentType_ = rs.Text(QStringLiteral("PaymentType"));
    PaymentCode_ = rs.Text(QStringLiteral("PrintType"));
    PaymentFor_ = rs.Text(QStringLiteral("PaymentFor"));
    Status_ = rs.Text(QStringLiteral("Status"));
    CancelDate_ = DateField(rs, QStringLiteral("CancelDate"));
    Shift_ = rs.Text(QStringLiteral("Shift"));
    PrincipalOR_ = rs.Text(QStringLiteral("PrincipalOR"));
    Batch_ = rs.Text(QStringLiteral("Batch"));
    // Found means only that the master row exists: Status is not looked at, so a cancelled receipt
    // counts as found too. The principal OR lookup below does not change the flag.
    ReceiptFound_ = true;
    rs.Close();

    // The remittance date of the receipt's principal OR; the table resolves in the
    // connection's default database.
    RemitDate_.clear();
    // The date was emptied just above because the object may still hold the one from an earlier
    // retrieval. It stays empty when the receipt names no principal OR, when that OR has no row,
    // or when its RemitDate is null.
    if (!PrincipalOR_.isEmpty()) {
        db::Recordset principal = connection.Execute(
            QStringLiteral("select * from tbCashPrincipalOR where PrincipalOR = ") +
            db::Quote(PrincipalOR_));
        if (!principal.Eof()) RemitDate_ = DateField(principal, QStringLiteral("RemitDate"));
        principal.Close();
    }
}
