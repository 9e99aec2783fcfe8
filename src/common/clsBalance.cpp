/*
 * Adds up an admission's transaction lines in one pass and derives the balances from the sums.
 * Totals gather in local variables and reach the public fields only after the last line, so a run
 * without lines leaves the earlier results whole. setSQLConnection must come before the
 * computation.
 */
#include "common/clsBalance.h"

#include "platform/db/SqlText.h"
#include "platform/runtime/Runtime.h"

QString clsBalance::CleanCode(const QString& text) { return text.trimmed().toUpper(); }

rt::Currency clsBalance::TextToAmount(const QString& text) { return rt::CCur(rt::ToDouble(text.trimmed())); }

bool clsBalance::ComputeDebitCreditAndBalance(const QString& admissionNumber, bool inpatient) {
    // Lines_ outlives the call, so the previous result is closed before the member is reused.
    if (Lines_.IsOpen()) Lines_.Close();
    Lines_ = SQLConnection_.Execute(
        QStringLiteral("billing..sp_transactions_with_doctor_related_entries '") +
        db::Escape(admissionNumber) + QStringLiteral("','") +
        (inpatient ? QStringLiteral("1") : QStringLiteral("2")) + QStringLiteral("'"));

    rt::Currency creditWithout, creditWith, payment, deposit, creditOther;
    rt::Currency debitWithout, debitWith, debitOther, feeDebit, feeCredit;
    bool any = false;
    // An amount that is empty or not a number counts as 0 in every sum.
    while (Lines_.IsOpen() && !Lines_.Eof()) {
        // Set for a line of any kind: one whose DRCR is not C, D or P adds to no sum, yet still
        // lets the results be replaced.
        any = true;
        const QString kind = CleanCode(Lines_.Text(QStringLiteral("DRCR")));
        const QString revenue = CleanCode(Lines_.Text(QStringLiteral("RevenueID")));
        const rt::Currency amount = TextToAmount(Lines_.Text(QStringLiteral("Amount")));
        if (kind == QLatin1String("C")) {
            creditWithout += amount;
            creditWith += amount;
            if (revenue == QLatin1String("PY")) payment += amount;
            else if (revenue == QLatin1String("PP")) deposit += amount;
            else creditOther += amount;
        } else if (kind == QLatin1String("D")) {
            debitWithout += amount;
            debitWith += amount;
            debitOther += amount;
        } else if (kind == QLatin1String("P")) {
            // Fee lines reach only the "with" totals and the fee sums, never the "without" ones.
            // Revenue MD makes the fee a debit, any other code a credit.
            if (revenue == QLatin1String("MD")) {
                feeDebit += amount;
                debitWith += amount;
                debitOther += amount;
            } else {
                feeCredit += amount;
                creditWith += amount;
                creditOther += amount;
            }
        }
        Lines_.MoveNext();
    }
    if (!any) return false;

    CreditWithoutMedicalFees = creditWithout;
    CreditWithMedicalFees = creditWith;
    Payment = payment;
    Deposit = deposit;
    CreditWithoutPaymentAndDeposit = creditOther;
    DebitWithoutMedicalFees = debitWithout;
    DebitWithMedicalFees = debitWith;
    DebitWithoutPaymentAndDeposit = debitOther;
    MedicalFeeDebit = feeDebit;
    MedicalFeeCredit = feeCredit;
    // Example: C/PY 100, D 250, P/MD 80 and P with another code 30 give debits 330 and credits
    // 130, so 200 with fees; 250 - 100 = 150 without; the fee total 80 - 30 = 50 is the
    // difference.
    BalanceWithMedicalFees = debitWith - creditWith;
    BalanceWithoutMedicalFees = debitWithout - creditWithout;
    MedicalFeeTotal = feeDebit - feeCredit;
    return true;
}
