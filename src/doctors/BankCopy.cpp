/*
 * Turns the processed refund vouchers of a date range into one bank row per doctor. SaveBankCopy
 * first reads every voucher, computes its refund and adds it up by doctor, and only then writes:
 * the doctor's row, the marks on his vouchers, and at the end the disk copy. One transaction spans
 * reading and writing, and an exception on the way leaves it uncommitted. The text builders only
 * compose the SQL, and the result tells the caller which doctors and vouchers were passed over.
 */
#include "doctors/BankCopy.h"

#include "doctors/DoctorRefund.h"
#include "doctors/RefundVouchers.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"

#include <cstdlib>
#include <map>

namespace doctors {

// An empty skip reason stands for a saved row, so the count holds only for a result that
// SaveBankCopy has returned.
int BankCopyResult::RowsSaved() const {
    int n = 0;
    for (const BankCopyDoctor& d : doctors)
        if (d.skipped.isEmpty()) ++n;
    return n;
}

QString BankAmountText(rt::Currency amount) { return amount.ShownText(); }

QString SaveDocRefundToBankText(const QString& uploadDate, const BankCopyDoctor& d, const QString& start,
                                const QString& end) {
    // The procedure receives these by position, so their order is part of the call.
    const QStringList values = {uploadDate, d.doctorID, d.doctorName, d.lastName, d.firstName,
                                d.bankAccount, BankAmountText(d.amount), start, end};
    QStringList escaped;
    // Each value is escaped before the join, because the join adds the quotes that separate the
    // values; escaping the finished text would alter those as well.
    for (const QString& v : values) escaped << db::Escape(v);
    return QStringLiteral("Billing..spCash_SaveDocRefundtoBank '") + escaped.join(QStringLiteral("', '")) +
           QStringLiteral("'");
}

QString BankDiskCopyText(const QString& uploadDate) {
    return QStringLiteral("Billing.. sp_Report_BankDoctorRefunds_Disk '") + db::Escape(uploadDate) +
           QStringLiteral("'");
}

BankCopyResult SaveBankCopy(db::Connection& connection, const QString& start, const QString& end,
                            const QString& uploadDate) {
    BankCopyResult result;
    db::Transaction transaction(connection);
    // Maps a doctor's ID to his index in result.doctors. An index stays valid when push_back moves
    // the vector's elements, which a pointer or reference would not.
    std::map<QString, std::size_t> byDoctor;
    {
        // The inner block ends the recordset's life before the same connection is used for the
        // writes below.
        db::Recordset rs;
        rs.Open(ProcessedLoadText(start, end, QString(), QStringLiteral("D")), connection, db::CursorType::Dynamic,
                db::LockType::Optimistic);
        // A null amount counts as 0 in the computation.
        auto number = [&rs](const char* column) {
            return rs.IsNull(QLatin1String(column)) ? 0.0 : rs.Number(QLatin1String(column));
        };
        for (; !rs.Eof(); rs.MoveNext()) {
            RefundInputs in;
            in.IDNum = rs.Text(QStringLiteral("IDNum"));
            in.pf = number("pf");
            in.pfdiscount = number("pfdiscount");
            in.PFFee = number("PFFee");
            in.PHICPF = number("PHICPF");
            in.vat = number("vat");
            in.WithHoldingTax = number("WithHoldingTax");
            in.capitalstock = number("capitalstock");
            const RefundAmounts a = ComputeDoctorRefund(in, CaseTypeOf(rs.Text(QStringLiteral("CaseType"))));
            const QString voucher = rs.Text(QStringLiteral("VoucherNo"));
            // Tested before the doctor is looked up, so a negative refund does not reduce his
            // total, and a doctor with only such vouchers gets no entry at all.
            if (a.IsNegative()) {
                result.negativeVouchers << voucher;
                continue;
            }
            const QString doctor = rs.Text(QStringLiteral("ItemID"));
            auto it = byDoctor.find(doctor);
            if (it == byDoctor.end()) {
                BankCopyDoctor d;
                d.doctorID = doctor;
                d.doctorName = rs.Text(QStringLiteral("DoctorName"));
                d.lastName = rs.Text(QStringLiteral("LastName"));
                d.firstName = rs.Text(QStringLiteral("FirstName"));
                d.bankAccount = rs.Text(QStringLiteral("BankAccount")).trimmed();
                // The size before push_back is the index the new entry will get: 0 for the first
                // doctor, 1 for the second. The two statements cannot change places.
                it = byDoctor.emplace(doctor, result.doctors.size()).first;
                result.doctors.push_back(d);
            }
            BankCopyDoctor& d = result.doctors[it->second];
            // Sums whole cents, so no rounding builds up across vouchers: 250000 and 327029 cents
            // give 5770.29.
            d.amount += rt::Currency::FromCents(a.NetCents);
            d.vouchers << voucher;
        }
        rs.Close();
    }
    for (BankCopyDoctor& d : result.doctors) {
        // Skipping comes before any write, so these vouchers stay unmarked. A doctor with neither
        // an account nor a positive total is listed under the missing account.
        if (d.bankAccount.isEmpty()) {
            d.skipped = QStringLiteral("no bank account on file");
            continue;
        }
        if (d.amount <= rt::Currency()) {
            d.skipped = QStringLiteral("the refunds come to nothing");
            continue;
        }
        // The row is saved first because its BankRowID is needed to mark the vouchers.
        db::Recordset row = connection.Execute(SaveDocRefundToBankText(uploadDate, d, start, end));
        const qint64 rowID = row.Integer(QStringLiteral("BankRowID"));
        row.Close();
        QStringList quoted;
        for (const QString& v : d.vouchers) quoted << db::Quote(v);
        long changed = 0;
        // The conditions check each voucher again at the moment of writing, so one that was
        // released, recalled, paid or voided since it was read is not marked.
        connection.Execute(QStringLiteral("Update Billing..tbBillRefundVoucher set BankDate = ") + db::Quote(uploadDate) +
                               QStringLiteral(", BankRowID = ") + QString::number(rowID) +
                               QStringLiteral(" where BankDate is null and RecallDate is null and ReleaseDate is null "
                                              "and FeeID not in (select FeeID from Billing..vwDoctorFeePaid) "
                                              "and FeeID not in (select FeeID from Billing..vwDoctorFeeVoid) "
                                              "and VoucherNum in (") +
                               quoted.join(QStringLiteral(", ")) + QLatin1Char(')'),
                           &changed);
        // The amount already sent covers every voucher listed, so the marks must match it: with 3
        // listed and 2 updated, the exception abandons the whole copy, including the doctors
        // handled earlier in the loop.
        if (changed != d.vouchers.size())
            throw db::DbError(50000, QStringLiteral("Bank Copy"),
                              QStringLiteral("The vouchers of %1 changed while the bank copy was made; nothing was "
                                             "stored. Make the bank copy again.")
                                  .arg(d.doctorName));
    }
    // Runs after all the bank rows are in and before the commit, so a failure here also keeps the
    // rows and marks from being committed. It is called even when every doctor was skipped.
    connection.Execute(BankDiskCopyText(uploadDate)).Close();
    transaction.Commit();
    return result;
}

}  // namespace doctors
