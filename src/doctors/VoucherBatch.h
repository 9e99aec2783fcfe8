#pragma once

// The bank upload window's two other jobs: posting refund vouchers in a batch under a DV
// number (Billing..tbRefundVoucher), and the withholding-tax flag of one doctor's fee line of
// a receipt on the patient's bill.

#include "entry/pending/UnsettledSaves.h"
#include "platform/db/Connection.h"
#include "platform/runtime/Currency.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace doctors {

// One voucher of the batch list, as the voucher look-up gave it.
struct BatchVoucher {
    QString voucherNum;
    QString doctor;  // the name, shown only
    QString doctorID;
    QString idNum;
    QString accountNum;
    rt::Currency refundAmount;
    rt::Currency wtaxAmount;
    double wtaxRate = 0;
    double vatRate = 0;
    QString dateIssue;
};

// The statements, as sent.
QString ProcessedVoucherStatement(const QString& voucherNum);
QString RefundVoucherInsertStatement(const BatchVoucher& voucher, const QString& batchNumber);

// Whether the voucher is posted in a batch already.
bool IsVoucherProcessed(const db::Connection& connection, const QString& voucherNum);

// Why the voucher cannot be paid through a batch ("" when it can): not on file, recalled, or
// its fee paid or on its way to be (released, paid by a bank copy, or in a batch under this
// number or another: Billing..vwDoctorFeePaid).
QString VoucherPaymentProblem(const db::Connection& connection, const QString& voucherNum);

// Posts the vouchers under the batch in one transaction on the connection: checked again
// there, a voucher posted meanwhile, or one that VoucherPaymentProblem refuses, refuses the
// whole batch (DbError naming them); any failure leaves nothing posted.
// A failure of the commit itself finds `atCommit` true (it may be on file: KeptVoucherBatch).
void SaveRefundVoucherBatch(db::Connection& connection, const std::vector<BatchVoucher>& vouchers,
                            const QString& batchNumber, bool* atCommit = nullptr);

// The read-back of a batch: each voucher's row under its number, for its refund amount.
entry::PendingSave KeptVoucherBatch(const std::vector<BatchVoucher>& vouchers, const QString& batchNumber);

// A doctor's fee line of a receipt on a patient's bill.
struct FeeLineKey {
    QString idNum;     // the patient: all digits an in-patient, else an out-patient
    QString orNumber;
    QString doctorID;
};

// "Update Billing..tbBillDailyBill set WTaxYN = ..." (tbBillOpDailyOut for an out-patient);
// withholding true stores "1" (tax is withheld), false "0".
QString WithholdingFlagStatement(const FeeLineKey& line, bool withholding);

// Sets the flag of exactly that line in one transaction on the connection. Refused (DbError,
// nothing changed) when the fee is on a refund voucher not recalled, in a posted voucher
// batch or in an uploaded batch, and when the statement does not change exactly one line.
void SetWithholdingFlag(db::Connection& connection, const FeeLineKey& line, bool withholding);

}  // namespace doctors
