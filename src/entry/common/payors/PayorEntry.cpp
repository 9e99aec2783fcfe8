/*
 * Chooses the look-up for a payment code and writes a looked-up account row into the entry view.
 * TakePatientAccount first turns the row into display values, then lets ChoosePatientAccount
 * decide, but only under the personal rule; otherwise the row's account number is taken as it
 * stands. The returned outcome tells the caller how to go on, and after Refused the caller runs
 * BackToPaymentCode.
 */
#include "entry/common/payors/PayorEntry.h"

namespace entry {

PayorLookup PayorLookupFor(const QString& paymentCode, const QStringList& depositCodes) {
    // Deposit codes are tested first because they can overlap the letters below: with "OT" listed,
    // OT is a deposit; without it the same code reaches Outpatient.
    for (const QString& deposit : depositCodes)
        if (paymentCode.startsWith(deposit)) return PayorLookup::Deposit;
    if (paymentCode.startsWith(QLatin1Char('I'))) return PayorLookup::Inpatient;
    if (paymentCode.startsWith(QLatin1Char('O'))) return PayorLookup::Outpatient;
    // Two letters are compared because cash also begins with C: "CA" has to fall through to None.
    if (paymentCode.startsWith(QLatin1String("CO")) || paymentCode.startsWith(QLatin1Char('L')))
        return PayorLookup::Company;
    return PayorLookup::None;
}

PatientAccountRead TakePatientAccount(EntryView& view, const QString& idNum, const QString& paymentCode,
                                      const std::optional<PatientOtherInfo>& info,
                                      const std::function<bool()>& severalCompanies,
                                      const std::function<QString()>& pickAccount, const PatientAccountRules& rules) {
    PatientAccountRead read;
    // Without a row every value here is empty, so the two writes below also clear what the
    // previous patient left on the screen.
    read.kept = PayorAccountFrom(info);
    view.SetText(EntryField::CreditLimit, read.kept.creditLimit);
    view.SetText(EntryField::AccountName, read.kept.company);
    // The outcome stays at its default, NotOnFile. The rule silences only the message; the account
    // number is emptied either way.
    if (!info) {
        view.SetText(EntryField::AccountNum, QString());
        if (rules.reportsMissingAccount) view.Message(AccountNotFoundMessage(idNum), MessageKind::Alert);
        return read;
    }
    if (!rules.personalOnly) {
        view.SetText(EntryField::AccountNum, info->AccountNum);
        read.outcome = AccountTaken::Taken;
        return read;
    }
    const PatientAccountChoice choice =
        ChoosePatientAccount(paymentCode, *info, severalCompanies, pickAccount, rules.billsTakeAnyAccount);
    if (choice.accepted) {
        view.SetText(EntryField::AccountNum, choice.accountNum);
        read.outcome = AccountTaken::Taken;
        return read;
    }
    view.SetText(EntryField::AccountNum, QString());
    view.Message(kPersonalPaymentOnly, MessageKind::Alert);
    read.outcome = AccountTaken::Refused;
    // The patient is not taken: nothing of theirs is kept for the receipt the cashier begins
    // again from the payment code (their hospital number would have the save ask for their
    // debit card on another payor's receipt).
    read.kept = PayorAccount{};
    return read;
}

void BackToPaymentCode(EntryView& view, const QString& nextNumber) {
    view.SetText(EntryField::Number, nextNumber);
    // Enabled before it is focused: a disabled Qt widget does not take the focus.
    view.SetEnabled(EntryField::PaymentCode, true);
    view.Focus(EntryField::PaymentCode);
    view.SetEnabled(EntryField::GrossAmount, true);
    view.SetText(EntryField::HospitalBill, QString());
}

}  // namespace entry
