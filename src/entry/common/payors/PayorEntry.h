#pragma once

// The payor block's rules over the entry view, shared by the three receipt-entry windows:
// which look-up leaving the ID number runs for a payment code, what a patient's account row
// fills in and whether the payment takes that account (with the cashier's messages), and the
// way back to the payment code after a refusal. The windows run the pick lists and dialogs and
// keep the values for the save; these functions get what was found as arguments.

#include "entry/common/view/EntryView.h"
#include "entry/common/payors/PayorLookups.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace entry {

// The look-up leaving the ID number runs.
enum class PayorLookup {
    None,        // cash and any other code: nothing is looked up
    Deposit,     // "In Patient Deposit?" decides the in-patients' or the out-patients' list
    Inpatient,   // "I": the in-patients' list
    Outpatient,  // "O": the out-patients' list
    Company,     // "CO" or "L": the company list
};
// By the code's first letters: a code beginning with one of `depositCodes` is a deposit (the
// windows differ there: the temporary receipt "D" only, the manual receipt "D" and "P", the
// OR "D", "P" and "OT"); then "I", "O", "CO" or "L".
PayorLookup PayorLookupFor(const QString& paymentCode, const QStringList& depositCodes);

// How a window takes a patient's account.
struct PatientAccountRules {
    // The personal-payment rule (ChoosePatientAccount): a patient with several companies picks
    // one, a bill payment takes only the patient's own account. Off: the row's account as it
    // stands.
    bool personalOnly = true;
    // A bill payment takes any account (the personal test left out).
    bool billsTakeAnyAccount = false;
    // No account on file is reported to the cashier.
    bool reportsMissingAccount = true;
};

enum class AccountTaken { NotOnFile, Taken, Refused };
struct PatientAccountRead {
    AccountTaken outcome = AccountTaken::NotOnFile;
    // What the window keeps for the save and the print: every value empty when no account is
    // on file, so nothing of the previous patient stays.
    PayorAccount kept;
};

// The account row `info` read for the patient `idNum` on `paymentCode` fills the payor block
// through the view: the credit limit ("OPEN" for none) and the company, emptied when no row is
// on file (with AccountNotFoundMessage, "Message Alert!", when the rules report it); the
// account number the payment takes. A refused account empties the account number, keeps
// nothing of the patient and says kPersonalPaymentOnly ("Message Alert!"); the caller goes
// back to the payment code
// (BackToPaymentCode). `severalCompanies` and `pickAccount` are asked only under the personal
// rule, on codes other than cash.
PatientAccountRead TakePatientAccount(EntryView& view, const QString& idNum, const QString& paymentCode,
                                      const std::optional<PatientOtherInfo>& info,
                                      const std::function<bool()>& severalCompanies,
                                      const std::function<QString()>& pickAccount, const PatientAccountRules& rules);

// After a refused account: the next free number `nextNumber` shown, the payment code open and
// focused, the amount open, the hospital bill emptied.
void BackToPaymentCode(EntryView& view, const QString& nextNumber);

}  // namespace entry
