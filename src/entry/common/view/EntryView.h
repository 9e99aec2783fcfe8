#pragma once

// The receipt-entry screen as its plain controllers see it: fields by name, with their text,
// enabled, locked and visible states, the focus, a message to the cashier and the status hint.
// The widget screen implements it; tests implement it with a table.

#include "entry/common/view/PaymentCodes.h"

#include <QString>

#include <optional>

namespace entry {

enum class EntryField {
    Number,           // txtRefNum
    PaymentCode,      // cboPaymentCode
    IDNum,            // txtIDNum
    AccountNumLabel,  // lblAccountNum (caption)
    AccountNum,       // txtAccountNum
    PatientName,      // txtPatientName
    AccountName,      // txtAccountName
    ChargeSlip,       // txtChargeSlip
    TransCode,        // txtTransCode
    Particulars,      // txtParticulars
    ItemCode,         // txtItemCode
    Qty,              // txtQty
    AccountCode,      // txtAccountCode
    GrossAmount,      // txtGrossAmount
    TotalDiscount,    // txtTotalDiscount
    Discounts,        // fraDiscounts
    DiscountClass,    // cboClass
    Percent,          // txtPercent
    NetAmount,        // txtNetAmount
    WTax,             // txtWTax
    AdmissionLabel,   // lblAdmission (caption)
    ChargeSlipLabel,  // lblChargeSlip (caption)
    Next,             // cmdNext
    TotalAmount,      // txtTotalAmount
    CheckAmount,      // txtCheckAmount
    CardAmount,       // txtCardAmount
    CashAmount,       // txtCashAmount
    CashTendered,     // txtCashTendered
    Change,           // txtChange
    TRAmount,         // txtTRAmount
    TotalPayment,     // txtTotalPayment
    CreditLimit,      // txtCreditLimit
    HospitalBill,     // txtTotalHospbill
    DraweeBank,       // txtDraweeBank
    CheckNum,         // txtCheckNum
    Approval,         // txtApproval
    TRSearch,         // txtSearch
    SlipButton,       // cmdChargeSlip (the slip box's "...")
};

// The field's control name (the name the screen's tab order uses).
QString FieldName(EntryField field);
// The field of a control name; nullopt for a control no controller speaks of.
std::optional<EntryField> FieldNamed(const QString& name);
// The field a payment code's step speaks of.
EntryField FieldOfCode(CodeField field);

// Alert: a warning titled "Message Alert!".
enum class MessageKind { Information, Exclamation, Alert };

class EntryView {
public:
    virtual ~EntryView() = default;
    // The screen has the field (a group its profile leaves out has none of its fields).
    virtual bool Has(EntryField field) const = 0;
    virtual QString Text(EntryField field) const = 0;
    virtual void SetText(EntryField field, const QString& text) = 0;
    // A figure worked out from the receipt into its box, where the box reads otherwise; the
    // box's own change handling does not run (what it would write back is what the figure was
    // worked out from).
    virtual void ShowFigure(EntryField field, const QString& text) {
        if (Text(field) != text) SetText(field, text);
    }
    virtual bool IsEnabled(EntryField field) const = 0;
    virtual void SetEnabled(EntryField field, bool enabled) = 0;
    // A locked box shows its text and takes no typing.
    virtual void SetLocked(EntryField field, bool locked) = 0;
    virtual bool IsVisible(EntryField field) const = 0;
    virtual void SetVisible(EntryField field, bool visible) = 0;
    virtual void Focus(EntryField field) = 0;
    // The tab of the lines (0 "Charge Slips", 1 "Detail").
    virtual void ShowLinesTab(int tab) = 0;
    virtual void Message(const QString& text, MessageKind kind) = 0;
    virtual void StatusHint(const QString& text) = 0;
};

}  // namespace entry
