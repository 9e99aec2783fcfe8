/*
 * Posts refund vouchers under a batch number and changes the withholding-tax flag of a single fee
 * line. Both jobs open a transaction first, run their checks inside it, and raise a DbError before
 * the commit when something stands in the way. The batch save goes through its list once for
 * vouchers already posted and once for payment problems, and only then inserts. It also writes a
 * pending record before committing, which the flag change does not do.
 */
#include "doctors/VoucherBatch.h"

#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"
#include "platform/runtime/PlainNumber.h"
#include "platform/runtime/Runtime.h"

namespace doctors {

namespace {

// Carried by the refusals this code raises itself, each with its own message text.
constexpr long kRefused = 50000;

// Quoted and both Plain forms end in a comma, so they suit any value but the last of a list; the
// insert writes its batch number by hand for that reason.
QString Quoted(const QString& value) { return QStringLiteral(" '") + db::Escape(value) + QStringLiteral("', "); }
QString Plain(double value) { return QStringLiteral(" ") + rt::PlainNumberText(value) + QStringLiteral(", "); }
// An amount at the cent, as plain digits.
QString Plain(rt::Currency value) { return QStringLiteral(" ") + value.RoundedAsShown().Text() + QStringLiteral(", "); }

// Tells only whether the statement returns a row; which columns it selects makes no difference.
bool HasRow(const db::Connection& connection, const QString& statement) {
    db::Recordset rs;
    rs.Open(statement, connection);
    const bool found = !rs.Eof();
    rs.Close();
    return found;
}

}  // namespace

QString ProcessedVoucherStatement(const QString& voucherNum) {
    return QStringLiteral("Select * from Billing..tbRefundVoucher where VoucherNum = '") +
           db::Escape(voucherNum.trimmed()) + QStringLiteral("'");
}

// The ten values follow the order of the ten columns, so a column added to one list needs its
// value at the same place in the other. The doctor's name is not stored, and dateIssue and
// batchNumber go in untrimmed, unlike the other texts.
QString RefundVoucherInsertStatement(const BatchVoucher& v, const QString& batchNumber) {
    // Amounts to the centavo, rates as they stand; every text quoted.
    return QStringLiteral("Insert into Billing..tbRefundVoucher ") +
           QStringLiteral(" ( VoucherNum, DoctorID, IDNum, ") + QStringLiteral(" RefundAmount, AccountNum, ") +
           QStringLiteral(" WTaxAmount, WTaxRate, VATRate, DateIssue, BatchNo )") + QStringLiteral("  values('") +
           db::Escape(v.voucherNum.trimmed()) + QStringLiteral("', ") + Quoted(v.doctorID.trimmed()) +
           Quoted(v.idNum.trimmed()) + Plain(v.refundAmount) + Quoted(v.accountNum.trimmed()) +
           Plain(v.wtaxAmount) + Plain(v.wtaxRate) + Plain(v.vatRate) + Quoted(v.dateIssue) +
           QStringLiteral(" '") + db::Escape(batchNumber) + QStringLiteral("')");
}

QString VoucherPaymentProblem(const db::Connection& connection, const QString& voucherNum) {
    const QString number = voucherNum.trimmed();
    db::Recordset rs;
    // The left join keeps a voucher whose fee has no payment row: its p columns are then null and
    // the payment tests below pass over it. No row at all therefore means the voucher itself is
    // missing. The void count goes by v.FeeID, so it works without a payment row too.
    rs.Open(QStringLiteral("select v.RecallDate, p.VoucherNum as PaidAs, p.ReleaseDate, p.BankDate, p.BatchNo, "
                           "p.UploadBatch, (select count(*) from Billing..vwDoctorFeeVoid o where o.FeeID = v.FeeID) "
                           "as Void from Billing..tbBillRefundVoucher v left join Billing..vwDoctorFeePaid p "
                           "on p.FeeID = v.FeeID "
                           "where v.VoucherNum = '") +
                db::Escape(number) + QStringLiteral("' order by p.VoucherNum"),
            connection);
    QString problem;
    // The first test that applies gives the reason, so the order matters: a fee that has both an
    // upload batch and a voucher batch is reported as uploaded. PaidAs names the voucher the fee
    // was batched under, which need not be the one asked about.
    if (rs.Eof())
        problem = QStringLiteral("%1 is not on file").arg(number);
    else if (!rs.IsNull(QStringLiteral("RecallDate")))
        problem = QStringLiteral("%1 was recalled").arg(number);
    else if (!rs.IsNull(QStringLiteral("UploadBatch")))
        problem = QStringLiteral("the fee of %1 is uploaded for the bank in batch %2")
                      .arg(number, rs.Text(QStringLiteral("UploadBatch")));
    else if (!rs.IsNull(QStringLiteral("BatchNo")))
        problem = QStringLiteral("the fee of %1 is in batch %2 as %3")
                      .arg(number, rs.Text(QStringLiteral("BatchNo")), rs.Text(QStringLiteral("PaidAs")));
    else if (!rs.IsNull(QStringLiteral("BankDate")))
        problem = QStringLiteral("%1 is paid through the bank already").arg(number);
    else if (!rs.IsNull(QStringLiteral("ReleaseDate")))
        problem = QStringLiteral("%1 is released already").arg(number);
    else if (rs.Text(QStringLiteral("Void")) != QLatin1String("0"))
        problem = QStringLiteral("the fee of %1 is no longer owed to the doctor (its receipt was cancelled or its line "
                                 "given back)")
                      .arg(number);
    rs.Close();
    return problem;
}

bool IsVoucherProcessed(const db::Connection& connection, const QString& voucherNum) {
    return HasRow(connection, ProcessedVoucherStatement(voucherNum));
}

// The amount is rounded with RoundedAsShown, as in the insert, so that the record holds the same
// figure as the stored row. An unrounded amount could differ from it by a fraction of a cent.
entry::PendingSave KeptVoucherBatch(const std::vector<BatchVoucher>& vouchers, const QString& batchNumber) {
    entry::PendingSave k;
    k.kind = QStringLiteral("Disbursement batch");
    k.reads = entry::PendingKind::DVBatchVoucher;
    for (const BatchVoucher& v : vouchers)
        k.rows.push_back({v.voucherNum.trimmed(), v.refundAmount.RoundedAsShown()});
    k.shown = batchNumber;
    return k;
}

void SaveRefundVoucherBatch(db::Connection& connection, const std::vector<BatchVoucher>& vouchers,
                            const QString& batchNumber, bool* atCommit) {
    // Opened before the checks so that they and the inserts belong to the same transaction.
    db::Transaction save(connection);
    // Numbers are collected instead of stopping at the first, so one message names every voucher
    // already posted: if two of five are, both appear.
    QStringList posted;
    for (const BatchVoucher& v : vouchers)
        if (IsVoucherProcessed(connection, v.voucherNum)) posted << v.voucherNum.trimmed();
    if (!posted.isEmpty())
        throw db::DbError(kRefused, QStringLiteral("Refund Vouchers"),
                          QStringLiteral("Already processed, so nothing was saved: %1.")
                              .arg(posted.join(QStringLiteral(", "))));
    // Reached only when no voucher was posted before. Problems are gathered the same way, and the
    // inserts wait until the entire list has passed.
    QStringList refused;
    for (const BatchVoucher& v : vouchers) {
        const QString problem = VoucherPaymentProblem(connection, v.voucherNum);
        if (!problem.isEmpty()) refused << problem;
    }
    if (!refused.isEmpty())
        throw db::DbError(kRefused, QStringLiteral("Refund Vouchers"),
                          QStringLiteral("Nothing was saved: %1.").arg(refused.join(QStringLiteral("; "))));
    for (const BatchVoucher& v : vouchers) connection.Execute(RefundVoucherInsertStatement(v, batchNumber));
    // Its pending record first, for the window's save: nothing commits without it.
    entry::WriteBeforeCommit(KeptVoucherBatch(vouchers, batchNumber));
    // Raised only now, so a failed check, insert or pending record leaves the flag as the caller
    // set it. If Commit throws, it stays true and the caller has to find out whether the batch is
    // on file.
    if (atCommit) *atCommit = true;
    save.Commit();
    entry::pending::PendingScope::Committed();
    // Lowered only after Committed() has returned, so a failure in that call also leaves the flag
    // true.
    if (atCommit) *atCommit = false;
}

// The patient number picks the table: 12345 is numeric and goes to tbBillDailyBill, while 12345B
// goes to tbBillOpDailyOut. The flag is written as text, and patient, receipt and doctor must all
// match.
QString WithholdingFlagStatement(const FeeLineKey& line, bool withholding) {
    const QString table = rt::IsNumeric(line.idNum.trimmed()) ? QStringLiteral("tbBillDailyBill")
                                                              : QStringLiteral("tbBillOpDailyOut");
    return QStringLiteral("Update Billing..") + table + QStringLiteral(" set WTaxYN = '") +
           (withholding ? QStringLiteral("1") : QStringLiteral("0")) + QStringLiteral("' where IDNum = '") +
           db::Escape(line.idNum.trimmed()) + QStringLiteral("' and Refnum = '") + db::Escape(line.orNumber.trimmed()) +
           QStringLiteral("' and ItemID = '") + db::Escape(line.doctorID.trimmed()) + QStringLiteral("'");
}

void SetWithholdingFlag(db::Connection& connection, const FeeLineKey& line, bool withholding) {
    // Trimmed and escaped once for the two checks; WithholdingFlagStatement does the same again
    // from the untouched key.
    const QString id = db::Escape(line.idNum.trimmed());
    const QString receipt = db::Escape(line.orNumber.trimmed());
    const QString doctor = db::Escape(line.doctorID.trimmed());
    db::Transaction save(connection);
    // A fee already refunded or handed to the bank keeps the tax it was paid with.
    if (HasRow(connection, QStringLiteral("select VoucherNum from Billing..tbBillRefundVoucher where RefNum = '") +
                               receipt + QStringLiteral("' and DoctorID = '") + doctor +
                               QStringLiteral("' and IDNum = '") + id + QStringLiteral("' and RecallDate is null")))
        throw db::DbError(kRefused, QStringLiteral("Withholding Tax"),
                          QStringLiteral("The fee of %1 on %2 is on a refund voucher already; its withholding tax "
                                         "cannot be changed.")
                              .arg(line.doctorID.trimmed(), line.orNumber.trimmed()));
    // The upload table is reached through the fee's FeeID, so receipt and doctor are looked up in
    // tbCashDoctorFee first. The patient number takes no part in this check.
    if (HasRow(connection, QStringLiteral("select Batch from Billing..tbDoctorsReportUB u join Billing..tbCashDoctorFee f"
                                          " on f.FeeID = u.FeeID where f.RefNum = '") +
                               receipt + QStringLiteral("' and f.DoctorID = '") + doctor + QStringLiteral("'")))
        throw db::DbError(kRefused, QStringLiteral("Withholding Tax"),
                          QStringLiteral("The fee of %1 on %2 is uploaded for the bank already; its withholding tax "
                                         "cannot be changed.")
                              .arg(line.doctorID.trimmed(), line.orNumber.trimmed()));
    // Receives the number of rows the update touched, which is the only sign of a missing or
    // ambiguous line, since an update matching nothing is no error in SQL.
    long changed = 0;
    connection.Execute(WithholdingFlagStatement(line, withholding), &changed);
    // The update has already run by now, but throwing before Commit keeps it from being committed.
    // For a count of 2, the two-text arg call fills %1 and %2 first and the last one puts 2 into
    // %3.
    if (changed != 1)
        throw db::DbError(kRefused, QStringLiteral("Withholding Tax"),
                          changed == 0 ? QStringLiteral("The fee line of %1 on %2 is no longer on the patient's bill: "
                                                        "nothing was changed.")
                                             .arg(line.doctorID.trimmed(), line.orNumber.trimmed())
                                       : QStringLiteral("%3 fee lines of %1 on %2 match: nothing was changed.")
                                             .arg(line.doctorID.trimmed(), line.orNumber.trimmed())
                                             .arg(changed));
    // Reached only when exactly one line was changed.
    save.Commit();
}

}  // namespace doctors
