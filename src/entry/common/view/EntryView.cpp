/*
 * Translates between the three ways a screen control is spoken of: the EntryField the controllers
 * use, the CodeField in a payment code's steps, and the control's object name. One table serves
 * both name lookups, so FieldName and FieldNamed undo each other for the fields it lists. A
 * payment step reaches its control through FieldOfCode and then FieldName: CodeField::Discounts
 * becomes EntryField::Discounts and then "fraDiscounts".
 */
#include "entry/common/view/EntryView.h"

#include <utility>

namespace entry {

namespace {

// Each field and each name stands here once. Both lookups stop at the first match, so a repeated
// name would hide its later row from FieldNamed.
constexpr std::pair<EntryField, const char*> kNames[] = {
    {EntryField::Number, "txtRefNum"},
    {EntryField::PaymentCode, "cboPaymentCode"},
    {EntryField::IDNum, "txtIDNum"},
    {EntryField::AccountNumLabel, "lblAccountNum"},
    {EntryField::AccountNum, "txtAccountNum"},
    {EntryField::PatientName, "txtPatientName"},
    {EntryField::AccountName, "txtAccountName"},
    {EntryField::ChargeSlip, "txtChargeSlip"},
    {EntryField::TransCode, "txtTransCode"},
    {EntryField::Particulars, "txtParticulars"},
    {EntryField::ItemCode, "txtItemCode"},
    {EntryField::Qty, "txtQty"},
    {EntryField::AccountCode, "txtAccountCode"},
    {EntryField::GrossAmount, "txtGrossAmount"},
    {EntryField::TotalDiscount, "txtTotalDiscount"},
    {EntryField::Discounts, "fraDiscounts"},
    {EntryField::DiscountClass, "cboClass"},
    {EntryField::Percent, "txtPercent"},
    {EntryField::NetAmount, "txtNetAmount"},
    {EntryField::WTax, "txtWTax"},
    {EntryField::AdmissionLabel, "lblAdmission"},
    {EntryField::ChargeSlipLabel, "lblChargeSlip"},
    {EntryField::Next, "cmdNext"},
    {EntryField::TotalAmount, "txtTotalAmount"},
    {EntryField::CheckAmount, "txtCheckAmount"},
    {EntryField::CardAmount, "txtCardAmount"},
    {EntryField::CashAmount, "txtCashAmount"},
    {EntryField::CashTendered, "txtCashTendered"},
    {EntryField::Change, "txtChange"},
    {EntryField::TRAmount, "txtTRAmount"},
    {EntryField::TotalPayment, "txtTotalPayment"},
    {EntryField::CreditLimit, "txtCreditLimit"},
    {EntryField::HospitalBill, "txtTotalHospbill"},
    {EntryField::DraweeBank, "txtDraweeBank"},
    {EntryField::CheckNum, "txtCheckNum"},
    {EntryField::Approval, "txtApproval"},
    {EntryField::TRSearch, "txtSearch"},
    {EntryField::SlipButton, "cmdChargeSlip"},
};

}  // namespace

// A field without a row gives an empty string, not an error; a new enumerator needs its row here.
QString FieldName(EntryField field) {
    for (const auto& [f, name] : kNames)
        if (f == field) return QLatin1String(name);
    return {};
}

// Compares the whole name, case included: "txtQty" gives Qty, while "cmdSave", which the tab
// orders also list, has no row and gives nullopt.
std::optional<EntryField> FieldNamed(const QString& name) {
    for (const auto& [f, n] : kNames)
        if (name == QLatin1String(n)) return f;
    return std::nullopt;
}

// With no default case, a compiler's switch warnings can point out a CodeField added without its
// case.
EntryField FieldOfCode(CodeField field) {
    switch (field) {
    case CodeField::IDNum: return EntryField::IDNum;
    case CodeField::AccountNumLabel: return EntryField::AccountNumLabel;
    case CodeField::AccountNum: return EntryField::AccountNum;
    case CodeField::PatientName: return EntryField::PatientName;
    case CodeField::ChargeSlip: return EntryField::ChargeSlip;
    case CodeField::AccountCode: return EntryField::AccountCode;
    case CodeField::TransCode: return EntryField::TransCode;
    case CodeField::Particulars: return EntryField::Particulars;
    case CodeField::Discounts: return EntryField::Discounts;
    case CodeField::DiscountClass: return EntryField::DiscountClass;
    case CodeField::TotalDiscount: return EntryField::TotalDiscount;
    case CodeField::ItemCode: return EntryField::ItemCode;
    case CodeField::GrossAmount: return EntryField::GrossAmount;
    case CodeField::WTax: return EntryField::WTax;
    case CodeField::Qty: return EntryField::Qty;
    case CodeField::AdmissionLabel: return EntryField::AdmissionLabel;
    case CodeField::ChargeSlipLabel: return EntryField::ChargeSlipLabel;
    case CodeField::Next: return EntryField::Next;
    case CodeField::TotalAmount: return EntryField::TotalAmount;
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return EntryField::IDNum;
}

}  // namespace entry
