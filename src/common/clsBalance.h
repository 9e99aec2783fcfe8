#pragma once

// An admission's debits, credits and balance, with and without doctors' (medical) fees, and
// its credits split into payments, deposits and other credits, from the transaction lines of
// billing..sp_transactions_with_doctor_related_entries. Each line's amount is taken as money and
// the sums are exact: credits of 0.10 and 0.20 against a charge of 0.30 leave a balance of 0.

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Currency.h"

#include <QString>

class clsBalance {
public:
    // The connection the computation runs on.
    void setSQLConnection(const db::Connection& connection) { SQLConnection_ = connection; }

    // Runs the computation for one admission; true when at least one line was read (the
    // properties then hold its results; otherwise they keep what they held).
    bool ComputeDebitCreditAndBalance(const QString& admissionNumber, bool inpatient);

    rt::Currency CreditWithoutPaymentAndDeposit;
    rt::Currency DebitWithoutPaymentAndDeposit;
    rt::Currency Deposit;
    rt::Currency Payment;
    rt::Currency BalanceWithoutMedicalFees;
    rt::Currency MedicalFeeTotal;
    rt::Currency MedicalFeeCredit;
    rt::Currency MedicalFeeDebit;
    rt::Currency BalanceWithMedicalFees;
    rt::Currency DebitWithoutMedicalFees;
    rt::Currency DebitWithMedicalFees;
    rt::Currency CreditWithoutMedicalFees;
    rt::Currency CreditWithMedicalFees;
    QString IDNum;

private:
    static QString CleanCode(const QString& text);
    static rt::Currency TextToAmount(const QString& text);

    db::Connection SQLConnection_;
    db::Recordset Lines_;  // kept open from one computation to the next
};
