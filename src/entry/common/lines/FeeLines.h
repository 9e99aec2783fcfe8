#pragma once

// Doctors' professional-fee lines: what the fee dialog hands back to the receipt-entry windows
// (FeeLine, FeeLines), the dialog's checks on its grid, and the hospital's share of a fee with
// the withholding tax on the doctor's share. Plain code: every input is an argument.

#include "entry/common/view/EntryView.h"
#include "entry/common/lines/ItemLine.h"
#include "entry/common/lines/PaymentLine.h"
#include "platform/runtime/Currency.h"

#include <QString>

#include <optional>
#include <vector>

namespace entry {

// One accepted professional-fee line.
struct FeeLine {
    QString DeptCode;
    QString ItemCode;      // the doctor's ID for a professional fee
    QString Description;
    rt::Currency Amount;   // collected now
    QString TaxWithheld;   // "Y" when withholding tax applies; any other text means no
    QString TaxRate;       // withholding percent as text
    rt::Currency WithheldTax;

    bool operator==(const FeeLine&) const = default;
};

// The lines of the last accepted fee dialog, in grid order (only delivered lines: an accept
// without a line of positive amount leaves the list empty). Replaced by the next accept.
std::vector<FeeLine>& FeeLines();

// One row of the fee dialog's grid as its cells read.
struct FeeGridRow {
    QString DeptCode;
    QString ItemCode;
    QString Description;
    QString Amount;
    QString TaxWithheld;
    QString TaxRate;
    QString WithheldTax;

    // A row is a fee line when its department code is filled.
    bool IsFeeLine() const { return !DeptCode.isEmpty(); }
};

// The dialog's total: the amounts of the fee-line rows (rows without a department count nothing).
rt::Currency FeeTotal(const std::vector<FeeGridRow>& rows);

// What the Tax Rate cell's editor holds when the cashier leaves the grid: the message that
// refuses it, or nothing.
std::optional<QString> CheckFeeTaxRate(const QString& editorText);

// The withholding-tax box of a line entry when the cashier leaves it: the refusal, or nothing.
// A blank box passes. The tax must read as an amount and not be negative (a negative tax
// would raise the line's net above its amount); on a doctors' slip (the slip box beginning
// "MD") it is at most 100; and it never exceeds the item amount less the line's discount.
struct WithholdingRefusal {
    QString message;
    bool critical = false;  // critical icon; otherwise exclamation
};
std::optional<WithholdingRefusal> CheckWithholdingTax(const QString& taxText, const QString& slipText,
                                                      const QString& grossAmountText, const QString& discountText);

struct FeeAccept {
    bool accepted = false;
    QString message;   // the refusal shown to the cashier
    QString title;
    std::vector<FeeLine> lines;
};

// Accept: refused when the total of the grid is above the fee total the dialog opened with,
// when a fee line carries a negative amount (it would lower the total and let another line
// rise above its own fee), a negative tax rate or withheld tax, or an amount above the fee the
// row was opened with (`openedWith`, row by row; a row beyond it has no fee of its own): one
// doctor is never paid what another doctor's fee was lowered by. Otherwise the fee lines with
// an amount above zero.
FeeAccept AcceptFeeRows(const std::vector<FeeGridRow>& rows, rt::Currency actualFee,
                        const std::vector<rt::Currency>& openedWith = {});

// A fee line written as a payment line: code "FP", account code "8", no discount, the fee's
// amount, item and department. Reached from a slip field's "MD" its reference is the department
// and the item, its withholding mark the dialog's and its reserved mark "N"; reached from a
// company's "MD" search its reference is the patient's ID and both marks "Y". With
// `withholdingColumn` (the OR; the temporary receipt's line has none) the line's withholding
// takes the fee's rate when the patient's fee withholds, the tax the dialog withheld on a
// searched fee (formatted). The doctor's share is written apart (WriteDoctorShare).
enum class FeeLineSource { PatientSlip, CompanySearch };
PaymentLine FeePaymentLine(PaymentLine line, const FeeLine& fee, FeeLineSource source, const QString& patientID,
                           bool withholdingColumn = false);

// The reference a fee line of the source carries: the department and the doctor on a patient's
// slip, the patient's ID on a company's search.
QString FeeLineReference(FeeLineSource source, const QString& deptCode, const QString& doctorID,
                         const QString& patientID);

// A doctor's fee is collected once by a receipt: true when a line of `lines` other than
// `exceptRow` is the fee line ("FP") of the doctor under that reference.
bool FeeOnLines(const std::vector<PaymentLine>& lines, const QString& reference, const QString& doctorID,
                int exceptRow = -1);

// The refusal of a receipt that carries one fee on two lines (two fee lines with an amount, of
// one doctor under one reference): "The fee of doctor <doctor> (<reference>) is entered on two
// lines of this receipt. ..."; "" when none does.
QString FeeOnTwoLinesMessage(const std::vector<PaymentLine>& lines);

// A fee line's values in the line fields through the entry view: the amount and net, the
// particulars, account code "8", the doctor as the item (closed); a patient's fee also its code
// "FP" (closed) and its slip. The amount and the particulars open; the withholding box, where the
// screen has one, open on a searched fee and on a patient's fee that withholds (with its rate),
// closed on any other.
void ShowFeeLine(EntryView& view, const FeeLine& fee, FeeLineSource source);

// The VAT a fee carries: 12/112 of it, worked exactly and rounded to the whole peso, halves
// away from zero as the number format "0" shows it (1,050.00 carries 112.50, so 113.00).
rt::Currency VatInFee(rt::Currency gross);

// The hospital's share of a doctor's fee and the withholding tax on the doctor's share, each
// the percent of its amount at four decimals (PercentRate::Of).
struct DoctorShareInput {
    rt::Currency gross;          // the fee line's amount
    double sharePercent = 0;     // the hospital's percentage of doctors' fees
    bool withDoctorShare = false;
    bool doctorHasCommonCode = false;  // the doctor's fees carry VAT
    double doctorTaxRate = 0;    // withholding percent of the doctor
};
struct DoctorShare {
    rt::Currency hospitalShare;  // 0 without the doctor's share
    rt::Currency vatPart;        // VatInFee of the fee; 0 without a common code
    rt::Currency taxBase;
    rt::Currency doctorShareTax;
};
DoctorShare ComputeDoctorShare(const DoctorShareInput& in);
// The share written on the fee line: the hospital's share only with the doctor's share, the tax
// on the doctor's share, and the mark "Y" or "N".
void WriteDoctorShare(PaymentLine& line, const DoctorShare& share, bool withDoctorShare);

// Where the site keeps professional fees to the temporary receipt (`feesOnTemporaryOnly`), Next
// refuses a receipt holding items of the other window: on the OR window a doctor's item ("MD"),
// on the temporary receipt an item of any other department. The message said, or none.
enum class FeeWindow { Official, Temporary };
std::optional<QString> ItemsOfTheOtherWindow(FeeWindow window, const std::vector<ItemLine>& items,
                                             bool feesOnTemporaryOnly);

}  // namespace entry
