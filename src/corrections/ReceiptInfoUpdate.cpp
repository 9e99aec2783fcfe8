/*
 * Looks up a receipt and the principal OR rows around it, checks a requested change of date,
 * principal OR and batch, and writes that change with its log row. The SQL texts are built by
 * functions of their own, apart from the ones that run them. Save calls neither the look-ups nor
 * Refusal, so a caller has to run Refusal first and go on only when it returns an empty text.
 * Dates pass between these functions mostly as MM/dd/yyyy text, and in the look-up results an
 * empty text stands for no date.
 */
#include "corrections/ReceiptInfoUpdate.h"

#include "platform/runtime/ReceiptNumber.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/runtime/Runtime.h"
#include "receipts/clsOfficialReceipt.h"

namespace corrections {

namespace {

QString DayText(const QDateTime& value) {
    return value.isValid() ? value.date().toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

}  // namespace

// Compacts the text before testing the prefix, so "or 123" and "123" both become "OR123". A blank
// entry comes back as "OR", so the result is never empty and can't be used to detect one.
QString ReceiptInfoUpdate::Normalized(const QString& typed) {
    QString text = rt::CompactReceiptText(typed).toUpper();
    if (!text.startsWith(QLatin1String("OR"))) text.prepend(QStringLiteral("OR"));
    return text;
}

ReceiptInfoUpdate::Receipt ReceiptInfoUpdate::Lookup(db::Connection connection, const QString& number) {
    clsOfficialReceipt record(connection);
    record.RetrieveReceipt(number);
    Receipt r;
    // An empty reference number after RetrieveReceipt counts as not found: found stays false and
    // the texts stay empty.
    if (record.RefNum().isEmpty()) return r;
    r.found = true;
    r.refNum = record.RefNum();
    r.paymentFrom = record.PaymentFrom();
    r.userID = record.UserID();
    r.principalOR = record.PrincipalOR();
    r.batch = record.Batch();
    r.status = record.Status();
    r.amount = record.Amount();
    r.cutOffDate = DayText(rt::ToDate(record.CutOffDate()));
    r.remitDate = record.RemitDate().isEmpty() ? QString() : DayText(rt::ToDate(record.RemitDate()));
    r.shift = record.Shift();
    return r;
}

QString ReceiptInfoUpdate::PrincipalORCommand(const QString& principalOR) {
    return QStringLiteral("select * from BILLING..tbCashPrincipalOR where PrincipalOR = ") + db::Quote(principalOR);
}

ReceiptInfoUpdate::PrincipalOR ReceiptInfoUpdate::LookupPrincipalOR(db::Connection connection, const QString& principalOR) {
    PrincipalOR p;
    db::Recordset rs = connection.Execute(PrincipalORCommand(principalOR));
    // Reads the first row only; without one, found stays false. A NULL date is tested for before
    // it is read and comes back as empty text.
    if (!rs.Eof()) {
        p.found = true;
        p.userID = rs.Text(QStringLiteral("UserID"));
        p.reportDate = rs.IsNull(QStringLiteral("ReportDate")) ? QString() : DayText(rs.Date(QStringLiteral("ReportDate")));
        p.remitDate = rs.IsNull(QStringLiteral("RemitDate")) ? QString() : DayText(rs.Date(QStringLiteral("RemitDate")));
    }
    rs.Close();
    return p;
}

// Style 101 renders ReportDate as mm/dd/yyyy, so rows match by day and one stamped 14:30 is still
// found. The format of the day on this side has to stay the same, leading zeros included.
QString ReceiptInfoUpdate::PrincipalORsOfDayCommand(const QString& userID, const QDate& day) {
    return QStringLiteral("select PrincipalOR from BILLING..tbCashPrincipalOR where UserID = ") + db::Quote(userID) +
           QStringLiteral(" and convert(varchar(10), ReportDate, 101) = ") +
           db::Quote(day.toString(QStringLiteral("MM/dd/yyyy"))) + QStringLiteral(" order by PrincipalOR");
}

QStringList ReceiptInfoUpdate::PrincipalORsOfDay(db::Connection connection, const QString& userID, const QDate& day) {
    QStringList found;
    db::Recordset rs = connection.Execute(PrincipalORsOfDayCommand(userID, day));
    for (; !rs.Eof(); rs.MoveNext()) found << rs.Text(QStringLiteral("PrincipalOR")).trimmed();
    rs.Close();
    return found;
}

QString ReceiptInfoUpdate::CancelledCommand(const QString& number) {
    return QStringLiteral("Select 1 from Billing..tbCashORmaster") + QStringLiteral(" where Refnum = ") + db::Quote(number) +
           QStringLiteral(" and Status = 'C'");
}

bool ReceiptInfoUpdate::IsReceiptCancelled(db::Connection connection, const QString& number) {
    db::Recordset rs = connection.Execute(CancelledCommand(number));
    const bool cancelled = !rs.Eof();
    rs.Close();
    return cancelled;
}

QString ReceiptInfoUpdate::Refusal(const Update& u) {
    if (u.refNum.trimmed().isEmpty()) return QStringLiteral("Please enter the receipt to update.");
    const QDate day = QDate::fromString(u.newDate.trimmed(), QStringLiteral("MM/dd/yyyy"));
    if (!day.isValid()) return QStringLiteral("Please enter the new collection date as MM/DD/YYYY.");
    if (u.batch != QLatin1String("1") && u.batch != QLatin1String("2"))
        return QStringLiteral("Valid values for Batch are 1 and 2 only.");
    // Kept means the same principal OR and the same day as before. With both principal ORs empty
    // and the date unchanged, the next check lets a change of batch through; moving that receipt
    // to another day needs a principal OR. An original date that can't be parsed never equals the
    // valid new day, so it counts as moved.
    const bool kept = u.principalOR.trimmed() == u.origPrincipalOR.trimmed() &&
                      QDate::fromString(u.origDate.trimmed(), QStringLiteral("MM/dd/yyyy")) == day;
    if (u.principalOR.trimmed().isEmpty() && !kept) return QStringLiteral("Please enter the new Principal OR.");
    return QString();
}

QString ReceiptInfoUpdate::UpdateCommand(const Update& u) {
    return QStringLiteral("BILLING..spCash_UpdateORMaster ") + db::Quote(u.refNum.trimmed()) + QLatin1Char(',') +
           db::Quote(u.newDate.trimmed()) + QLatin1Char(',') + db::Quote(u.principalOR.trimmed()) + QLatin1Char(',') +
           db::Quote(u.batch);
}

QString ReceiptInfoUpdate::LogCommand(const Update& u) {
    QString remarks = u.reason;
    // Replaced before quoting, so "patient's" is logged as "patient`s".
    remarks.replace(QLatin1Char('\''), QLatin1Char('`'));
    return QStringLiteral("Insert into Billing..tbCashUpdateORLogs (Refnum,UserID,TransDate,OrigDate,NewDate,Remarks,"
                          "SupervisorID) values (") +
           db::Quote(u.refNum.trimmed()) + QLatin1Char(',') + db::Quote(u.employeeCode) + QStringLiteral(",getdate(),") +
           db::Quote(u.origDate) + QLatin1Char(',') + db::Quote(u.newDate.trimmed()) + QLatin1Char(',') + db::Quote(remarks) +
           QLatin1Char(',') + db::Quote(u.supervisorID) + QLatin1Char(')');
}

QString ReceiptInfoUpdate::OpenPrincipalORCommand(const Update& u) {
    // The date is parsed because the remittance day is computed from it: 12/31 gives 01/01 of the
    // next year. It relies on Refusal having accepted the date, since an invalid one would yield
    // empty texts here.
    const QDate day = QDate::fromString(u.newDate.trimmed(), QStringLiteral("MM/dd/yyyy"));
    return QStringLiteral("Insert into BILLING..tbCashPrincipalOR (PrincipalOR,ReportDate,UserID,RemitDate,Shift) values (") +
           db::Quote(u.principalOR.trimmed()) + QLatin1Char(',') + db::Quote(day.toString(QStringLiteral("MM/dd/yyyy"))) +
           QLatin1Char(',') + db::Quote(u.cashier) + QLatin1Char(',') +
           db::Quote(day.addDays(1).toString(QStringLiteral("MM/dd/yyyy"))) + QLatin1Char(',') + db::Quote(u.shift) +
           QLatin1Char(')');
}

CorrectionOutcome ReceiptInfoUpdate::Save(const Update& u, db::Connection own) {
    return RunCorrection(own, [&u](db::Connection& save, CorrectionOutcome&) {
        // The principal OR row goes in first, so it exists by the time the receipt is pointed at
        // it. Every statement runs on the connection handed to the lambda, which keeps them in the
        // same transaction.
        if (u.openPrincipalOR) save.Execute(OpenPrincipalORCommand(u));
        save.Execute(UpdateCommand(u));
        save.Execute(LogCommand(u));
    });
}

}  // namespace corrections
