#pragma once

// An admission's debits, credits and balance, with and without doctors' (medical) fees, and
// its credits split into payments, deposits and other credits, from the transaction lines of
// billing..sp_transactions_with_doctor_related_entries.

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QString>

class clsBalance {
public:
    // The connection the computation runs on.
    void setSQLConnection(const db::Connection& connection) { SQLConnection_ = connection; }

    // Runs the computation for one admission; true when at least one line was read (the
    // properties then hold its results; otherwise they keep what they held).
    bool ComputeDebitCreditAndBalance(const QString& admissionNumber, bool inpatient);

    double CreditWithoutPaymentAndDeposit = 0;
    double DebitWithoutPaymentAndDeposit = 0;
    double Deposit = 0;
    double Payment = 0;
    double BalanceWithoutMedicalFees = 0;
    double MedicalFeeTotal = 0;
    double MedicalFeeCredit = 0;
    double MedicalFeeDebit = 0;
    double BalanceWithMedicalFees = 0;
    double DebitWithoutMedicalFees = 0;
    double DebitWithMedicalFees = 0;
    double CreditWithoutMedicalFees = 0;
    double CreditWithMedicalFees = 0;
    QString IDNum;

private:
    static QString CleanCode(const QString& text);
    static double TextToAmount(const QString& text);

    db::Connection SQLConnection_;
    db::Recordset Lines_;  // kept open from one computation to the next
};
