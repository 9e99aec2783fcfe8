#pragma once

// The bank copy of the doctors' refunds: for the vouchers of a date range whose fee is not
// paid or on its way to be (Billing..vwDoctorFeePaid: released, paid by a bank copy, or posted
// in a DV batch), one bank row per doctor with the doctor's refunds to the centavo, the
// vouchers it pays marked with it, and the bank's disk copy of the upload date;
// all in one transaction. A doctor without a bank account, or whose refunds come to zero or
// less, is listed and skipped; a voucher whose refund is below zero is left out.

#include "platform/db/Connection.h"
#include "platform/runtime/Currency.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace doctors {

struct BankCopyDoctor {
    QString doctorID;
    QString doctorName;
    QString lastName;
    QString firstName;
    QString bankAccount;
    rt::Currency amount;  // to the centavo
    QStringList vouchers;
    QString skipped;  // why the doctor has no bank row ("" when he has one)
};

struct BankCopyResult {
    std::vector<BankCopyDoctor> doctors;  // in the order first met
    QStringList negativeVouchers;         // left out: their refund is below zero
    int RowsSaved() const;
};

// The total as sent: plain digits and two decimals ("5770.29", "1000.00", "-12.50").
QString BankAmountText(rt::Currency amount);
QString SaveDocRefundToBankText(const QString& uploadDate, const BankCopyDoctor& doctor, const QString& start,
                                const QString& end);
QString BankDiskCopyText(const QString& uploadDate);

// Dates "MM/dd/yyyy". Raises db::DbError (nothing stored).
BankCopyResult SaveBankCopy(db::Connection& connection, const QString& start, const QString& end,
                            const QString& uploadDate);

}  // namespace doctors
