#pragma once

// The payment codes of the computerized OR window and what choosing one sets up: which entry
// fields are open, the texts they are preset to, the captions of three labels, the tab of the
// lines shown; the keys that choose a code and the status-bar hint.

#include "session/Site.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace entry {

// The list's entries in order: "CASH TRANS", "DEPOSIT", "PARTIAL PAYMENT", "INPATIENT-BILL",
// "OPD-BILL", "COMPANY PAYMENT", "LUMP SUM (COMPANY)", and "OTHER CHARGES PAYMENT" where the
// site offers it.
QStringList PaymentCodeEntries(const session::Site& site);

// The code of an entry: its first two characters ("CA", "DE", ...).
QString PaymentCodeOf(const QString& entryText);

// The entry index a key chooses: C 0, D 1, P 2, I 3, O 4, V 5; -1 for any other key.
int PaymentCodeIndexForKey(QChar key);

// The status bar's hint while the list has the focus.
QString PaymentCodeHint();

// The fields whose set-up a payment code decides.
enum class CodeField {
    IDNum,            // txtIDNum
    AccountNumLabel,  // lblAccountNum (caption)
    AccountNum,       // txtAccountNum
    PatientName,      // txtPatientName
    ChargeSlip,       // txtChargeSlip
    AccountCode,      // txtAccountCode
    TransCode,        // txtTransCode
    Particulars,      // txtParticulars
    Discounts,        // fraDiscounts
    DiscountClass,    // cboClass
    TotalDiscount,    // txtTotalDiscount
    ItemCode,         // txtItemCode
    GrossAmount,      // txtGrossAmount
    WTax,             // txtWTax
    Qty,              // txtQty
    AdmissionLabel,   // lblAdmission (caption)
    ChargeSlipLabel,  // lblChargeSlip (caption)
    Next,             // cmdNext
    TotalAmount,      // txtTotalAmount
};

// One step of a set-up, applied in order: a text (a label's caption, a box's text; "" empties
// it), an enabled state, a locked state.
struct FieldStep {
    CodeField field;
    std::optional<QString> text;
    std::optional<bool> enabled;
    std::optional<bool> locked;
};

struct PaymentCodeSetup {
    QString code;                 // the two letters; CurrentPaymentCode takes them
    bool known = false;           // a code of the table; an unknown one sets up nothing
    std::vector<FieldStep> steps; // the settings of every code, then those of this code
    // The tab of the lines chosen: the OR window's 1 "Detail" for "CA", 0 "Charge Slips" for
    // the others; the temporary-receipt window leaves the tab as it is.
    std::optional<int> tab;
};

PaymentCodeSetup SetupForPaymentCode(const QString& entryText, const session::Site& site);

// The temporary-receipt window's list: "CASH TRANS", "DEPOSIT/PARTIAL PAYMENT",
// "INPATIENT-BILL", "OPD-BILL", "COMPANY PAYMENT", "LUMP SUM (COMPANY)".
QStringList TemporaryPaymentCodeEntries();

// The temporary-receipt window's set-up of a code. Unlike the OR window's: CA leaves the
// account number closed and the tab as it is; IN and OP open the account number; OP takes no
// discounts; LU closes the payor, the transaction code and Next; there is no withholding or
// quantity box.
PaymentCodeSetup SetupForTemporaryPaymentCode(const QString& entryText);

// The manual-receipt window's list: the OR window's seven codes ("CASH TRANS" to
// "LUMP SUM (COMPANY)"), with the keys C, D, P, I, O and V; LUMP SUM has none.
QStringList ManualPaymentCodeEntries();
// The status bar's hint while the manual window's list has the focus.
QString ManualPaymentCodeHint();

// The manual-receipt window's set-up of a code. Unlike the OR window's: CA closes the account
// number; IN and OP take no item code; CO leaves the account number as it is; LU closes the
// payor, the slip field, the transaction code and Next; the tab of the lines stays.
PaymentCodeSetup SetupForManualPaymentCode(const QString& entryText);

}  // namespace entry
