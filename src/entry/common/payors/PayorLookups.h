#pragma once

// The payor's reads of the receipt-entry windows, on the connection given, and what the screen
// shows of them: the account details of an admission or visit, the temporary receipt to apply
// and the temporary receipts applied. Typed and looked-up texts reach the statements only
// quoted. An empty result is never an error; a database error goes to the caller.

#include "entry/common/lines/TypedLines.h"
#include "platform/db/Connection.h"
#include "platform/runtime/Currency.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace entry {

// ---- The payor's account -------------------------------------------------------------------

// The account details of an admission or visit (Billing..spCash_GetOtherInfo).
struct PatientOtherInfo {
    QString RoomID, Hospnum, Address, Company, DcrDate, AccountNum;
    double CreditLimit = 0;
};
std::optional<PatientOtherInfo> GetPatientOtherInfo(db::Connection& db, const QString& idNum);

// What the payor block keeps and shows of an account: the room, hospital number, address and
// discharge date kept for the save, the credit limit ("OPEN" for 0), company and account
// number shown. No account found gives every value empty: nothing of the previous payor.
struct PayorAccount {
    QString roomID, hospnum, address, dischargeDate;
    QString creditLimit, company, accountNum;
};
PayorAccount PayorAccountFrom(const std::optional<PatientOtherInfo>& info);

// The account number a patient's payment takes once the account row is read, and whether it
// is taken: a cash payment ("CA") the patient's hospital number; for any other code, when the
// patient has several company accounts (`severalCompanies`, asked only then), the account the
// cashier picks (`pickAccount`), taken only when it is personal; else on an in-patient or OPD
// bill ("I", "O") the row's account, taken only when personal unless `billsTakeAnyAccount`;
// on any other code the row's account. Personal: "INDIVIDUAL" or the patient's own number.
struct PatientAccountChoice {
    QString accountNum;
    bool accepted = false;
};
PatientAccountChoice ChoosePatientAccount(const QString& paymentCode, const PatientOtherInfo& info,
                                          const std::function<bool()>& severalCompanies,
                                          const std::function<QString()>& pickAccount,
                                          bool billsTakeAnyAccount = false);

// The refusal of an account that is not the patient's own on a personal payment.
inline const QString kPersonalPaymentOnly =
    QStringLiteral("Please verify your entry for Patient's Account\r\nThis type of Transaction is for PERSONAL payment only.");
// The patient was chosen but no account details are on file for the ID number.
QString AccountNotFoundMessage(const QString& idNum);

// The transaction code a company's class gives its hospital-bill line: "PB" for class "Q",
// "CP" for any other.
QString CompanyTransCode(const QString& companyClass);

// ---- Temporary receipts applied ------------------------------------------------------------

// A temporary receipt looked up to be applied (billing..sp_Cash_LoadORNumber).
struct TemporaryReceipt {
    QString RefNum;
    rt::Currency Amount;
    QString Status;
};
std::optional<TemporaryReceipt> LoadTemporaryReceipt(db::Connection& db, const QString& number);
using TemporaryReceiptLookup = std::function<std::optional<TemporaryReceipt>(const QString& number)>;

// One number typed into the temporary-receipt field, against the receipts listed already.
struct TemporaryReceiptEntry {
    enum class Outcome {
        Finished,       // the field was empty: the list is done
        Refused,        // not on file, cancelled or posted: `message`, the focus stays
        AlreadyListed,  // "PR # already added": the field is emptied, nothing added
        Added,          // `refNum` and `amountText` are the new row, `totalText` the new total
    };
    Outcome outcome = Outcome::Finished;
    PRStatus status = PRStatus::Open;
    // The field's text: the typed number with "PR" in front, or the number on file of the
    // receipt it found.
    QString number;
    QString message;
    QString refNum;
    QString amountText;  // display form, as every amount of the window reads (1,250.50)
    QString totalText;   // the total of the listed amounts, display form
};
// The number typed (trimmed; "PR" put in front when missing) looked up; `listed` are the
// numbers applied already, `totalText` their total.
TemporaryReceiptEntry EnterTemporaryReceipt(const QString& typed, const QStringList& listed,
                                            const QString& totalText, const TemporaryReceiptLookup& lookup);

// Temporary receipts pay what the receipt's check and card leave of its charges and no more:
// with `number` added they would come to `appliedTotalText` against the Total Amount Of Charges
// `chargesText` less the check and card amounts (0.00 at least). The refusal's message; none
// while within what is left to pay.
std::optional<QString> AppliedAboveChargesMessage(const QString& number, const QString& appliedTotalText,
                                                  const QString& chargesText, const QString& checkText = QString(),
                                                  const QString& cardText = QString());

// The same rule after a step that lowers the charges to `chargesText` (a line removed): the
// refusal's message ends with `outcome`, what stays as it was.
std::optional<QString> AppliedAboveChargesLeftMessage(const QString& appliedTotalText, const QString& chargesText,
                                                      const QString& checkText, const QString& cardText,
                                                      const QString& outcome);

// A step that took a line's discount from `before` to `after` (a class chosen, a percent
// taken), the Total Amount Of Charges then `chargesText`: the refusal, in the words of a Total
// Discount refused, where the receipts applied would be left above what the charges leave after
// check and card. A discount that did not rise is never refused: it is the cashier's way out of
// a receipt already above its charges.
std::optional<QString> DiscountStepRefusal(rt::Currency before, rt::Currency after, const QString& appliedTotalText,
                                           const QString& chargesText, const QString& checkText,
                                           const QString& cardText);
// How a discount refused for the temporary receipts applied ends its message.
inline const QString kDiscountNotTaken = QStringLiteral("The discount was not taken.");

// The question that takes an applied temporary receipt off the list, asked when its number is
// typed again.
QString TakeOffListQuestion(const QString& number);
// The applied total once a receipt of `amountText` is taken off it: empty with none left.
QString AppliedTotalWithout(const QString& totalText, const QString& amountText, int left);

}  // namespace entry
