#pragma once

// The rules of a typed payment line in the OR window: the payor and account look-ups' texts,
// the transaction codes of company payments, the amount forms, the receipt series of a
// revenue, the item rate and quantity, and the temporary receipts applied. Plain code: the
// window gives every input as an argument.

#include "entry/common/lines/PaymentLine.h"
#include "platform/runtime/Currency.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace entry {

// ---- Payor and account -------------------------------------------------------------------

// The search text of a patient named in a company line's slip field: a leading "I"
// (admitted, kind "I") or "O" (out-patient, any other kind) is the slip's prefix and is
// dropped; letters inside a name stay.
QString PatientSearchText(const QString& slipText, const QString& kind);

// "LAST, FIRST".
QString PatientDisplayName(const QString& lastName, const QString& firstName);
// The particulars of a company line's patient: "LAST, FIRST (admitted" then " - discharged)"
// or ")".
QString PatientStayParticulars(const QString& lastName, const QString& firstName, const QString& admDate,
                               const QString& dcrDate);

// The deposit settings of a deposit, partial or other-charges payment.
struct DepositSettings {
    QString transCode;
    QString particulars;
};
DepositSettings DepositSettingsFor(const QString& paymentCode, const QString& otherChargeName);

// The credit limit box: "OPEN" for 0, else the limit in "0.00" form.
QString CreditLimitText(double limit);

// A personal payment accepts the account "INDIVIDUAL" or the patient's own hospital number.
bool IsPersonalAccount(const QString& account, const QString& hospnum);

// The account code found for a line written into it: the code, its revenue code and "Y" or "N"
// for its sub-codes.
void WriteAccountCode(PaymentLine& line, const QString& code, const QString& revenueId, bool withSubCode);

// ---- Transaction codes of company payments -------------------------------------------------

enum class CompanyCodeKind { HospitalBill, ProfessionalFees, DoctorsSearch, EndOfLines, WithholdingTax,
                             CompanyDiscount, Refused };
struct CompanyCode {
    CompanyCodeKind kind = CompanyCodeKind::Refused;
    QString storedCode;     // what the box shows
    QString particulars;    // "" when not written
    QString drCr;           // "C" for the credit kinds
    QString message;        // the refusal
};
// The company codes a window takes: the OR's (hospital bill "HB"/"CP"/"PB", fees "FP", the
// doctors' search "MD"; on a lump sum the end of lines, "WT" and "CD"), or the temporary
// receipt's ("HB" or "CP" stored as "CP", and "MD"), or the manual receipt's ("HB" stored as
// "CP", the "CP" or "PB" the window itself wrote kept as it stands, and "MD").
enum class CompanyCodeList { OfficialReceipt, TemporaryReceipt, ManualReceipt };
// `paymentCode` is "CO" or "LU".
CompanyCode ClassifyCompanyCode(const QString& typedCode, const QString& paymentCode,
                                CompanyCodeList list = CompanyCodeList::OfficialReceipt);

// ---- Revenue codes of typed lines ----------------------------------------------------------

// The revenue chosen from the revenue listing for a typed line.
struct RevenueChoice {
    QString revenueID;
    QString revenue;
    QString accountCode;  // the debit/credit code; "" for a debit
    QString groupCode;
};
// Writes the revenue into the typed line: code and source the revenue ID, the description,
// debit/credit ("D" without an account code), the group, and the amount from the item amount
// typed (negated for a credit revenue on a cash transaction, "CA"). Gives the particulars the
// line then shows: description, a blank, reference (whatever the account code).
QString ApplyRevenueToTypedLine(PaymentLine& line, const RevenueChoice& revenue, const QString& paymentCodeText,
                                const QString& itemAmountText);

// What an item code typed on a typed line is checked against: an exam of the revenue (room
// class "A") for a revenue with items on a cash transaction, or an exam revenue ("XR", "LB",
// ...), where an exam revenue with items takes the exam's name as the particulars too; any other
// revenue keeps no item code.
enum class TypedItemCode { ExamWithParticulars, Exam, Erased };
TypedItemCode TypedItemCodeRule(const QString& revenueWithItems, bool examRevenue);

// The item code of an OR's or a temporary receipt's typed line is looked up by the line's
// revenue: a doctor's code for a professional-fee revenue (account code "P"), an exam's for a
// revenue with items ("Y") or an exam revenue; any other revenue keeps no item code.
enum class TypedItemLookup { Doctor, WithItems, Exam, None };
TypedItemLookup TypedItemLookupOf(const QString& revenueAccountCode, const QString& revenueWithItems,
                                  bool examRevenue);

// The item amount of a manual receipt's line, checked when it is left: on a partial payment,
// lump sum or deposit ("P", "L", "D") it is the whole payment; on any other code a line of
// charges, which at site NEDUL a hospital-bill line ("HB") may not take above the patient's
// total hospital bill. `critical`, `exclamation` and `title` give the box of a refusal (neither
// icon: a plain box).
struct ItemAmountCheck {
    bool ok = false;
    bool wholePayment = false;
    QString message;
    bool critical = false;
    bool exclamation = false;
    QString title;
};
ItemAmountCheck CheckManualItemAmount(const QString& paymentCodeText, const QString& amountText,
                                      const QString& siteCode, const QString& slipText, const QString& hospitalBillText);
// The item amount of a temporary receipt's line, checked when it is left: on a lump sum or
// deposit ("L", "D") the whole payment, on any other code a line of charges; a number above
// zero either way.
ItemAmountCheck CheckTemporaryItemAmount(const QString& paymentCodeText, const QString& amountText);

// ---- Amounts --------------------------------------------------------------------------------

// The amount of a line: on a credit line ("C") minus the amount as plain number text
// ("150.50" gives "-150.5"), otherwise the text unchanged.
QString SignedAmountText(const QString& amountText, const QString& drCr);
// The item amount a line's amount was typed as: a credit line whose amount the entry negated
// (a cash payment's credit line; a lump sum's withholding tax or company discount) gives the
// amount as typed, positive; any other line its amount as it stands.
QString TypedAmountText(const PaymentLine& line, const QString& paymentCodeText);
// Plain number text: no grouping, no trailing zeros.
QString PlainAmount(rt::Currency value);

// The loyalty bases a typed line (one not loaded from a slip) takes from its item amount: the
// patient base when the line earns the patient's points (`ShareFlag` "Y"), the doctor base
// when it earns the doctors' (`DoctorLoyaltyFlag` "Y"); each is emptied otherwise. A slip's
// line keeps the bases its items give.
void SetTypedLineLoyaltyBases(PaymentLine& line, const QString& amountText);

// The first letters of the revenue code are one of the VAT revenue codes (joined by commas).
bool IsVatRevenueCode(const QString& revenueCode, const QString& vatRevenueCodes);

// ---- Items and quantity ---------------------------------------------------------------------

// The leading number of a quantity text ("3 PCS" is 3; "PCS" is 0).
double LeadingQuantity(const QString& text);

// ---- Temporary receipts applied -------------------------------------------------------------

// The PR number typed: its blanks taken out, in capitals, "PR" put in front when it does not
// begin with it.
QString CompletePRNumber(const QString& typed);

enum class PRStatus { Open, Cancelled, Posted, NotOnFile };
PRStatus ClassifyPR(bool found, const QString& status);
// The refusal of a PR that cannot be applied; nothing for an open one.
std::optional<QString> PRRefusal(PRStatus status, const QString& number);

// The PR total after one more PR: plain number text of the total (0 when it is not a number)
// plus the PR's amount.
QString AddPRAmount(const QString& totalText, const QString& amountText);

}  // namespace entry
