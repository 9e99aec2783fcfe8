#pragma once

// One payment line of a receipt being entered: one thing paid for (a charge slip or cash
// assessment, a typed revenue line, a deposit, a bill, a company line, a professional-fee
// line). Every field has a name; amounts are currency values. The windows show the lines
// through a LineModel and a column map that puts each field at the column its window uses.

#include "platform/runtime/Currency.h"

#include <QString>

namespace entry {

// The fields of a payment line. `None` stands for a column that holds nothing.
enum class PaymentField {
    None,
    SlipMark,           // "*" for a line loaded from a slip or assessment
    Reference,          // slip or assessment number; the reference of a fee line
    Code,               // transaction code ("FP" a searched professional-fee line)
    Description,        // particulars
    Net,                // amount less discount (amount)
    Amount,             // gross amount; negative on a credit line of a cash payment (amount)
    DiscCode,           // discount class code
    Percent,            // discount percent, as typed
    DiscAmount,         // discount amount (amount)
    RefNo,              // account (payment) code
    ItemID,
    DrCr,
    Group,
    FromCharge,
    IDNum,
    SourceID,
    MSS,                // discount class name
    DefaultCode,
    WithSubCode,
    CreditTrans,
    OriginalSlip,
    PackageCode,
    WTaxFlag,
    ReservedFlag,
    WTaxPercent,        // the withholding-tax box's text: a percent or an amount
    Checker,
    CardNum,
    CardTypeID,
    ReservedText,
    ReservedAmount,     // always "0"
    VatExempt,          // amount
    HospitalShare,      // amount
    DoctorShareTax,     // amount
    ShareFlag,
    DoctorLoyaltyFlag,
    HospnumOverride,
    RedeemCardNo,
};

struct PaymentLine {
    QString SlipMark;
    QString Reference;
    QString Code;
    QString Description;
    rt::Currency Net;
    rt::Currency Amount;
    QString DiscCode;
    QString Percent;
    rt::Currency DiscAmount;
    QString RefNo;
    QString ItemID;
    QString DrCr;
    QString Group;
    QString FromCharge;
    QString IDNum;
    QString SourceID;
    QString MSS;
    QString DefaultCode;
    QString WithSubCode;
    QString CreditTrans;
    QString OriginalSlip;
    QString PackageCode;
    QString WTaxFlag;
    QString ReservedFlag;
    QString WTaxPercent;
    QString Checker;
    QString CardNum;
    QString CardTypeID;
    QString ReservedText;
    QString ReservedAmount;
    rt::Currency VatExempt;
    rt::Currency HospitalShare;
    rt::Currency DoctorShareTax;
    QString ShareFlag;
    QString DoctorLoyaltyFlag;
    QString HospnumOverride;
    QString RedeemCardNo;

    bool operator==(const PaymentLine&) const = default;

    // A row with nothing in it (the grid's empty data row).
    bool IsBlank() const { return *this == PaymentLine{}; }
    // A row is a line when its reference is filled.
    bool IsLine() const { return !Reference.trimmed().isEmpty(); }

    // Whether the field holds an amount.
    static bool IsAmount(PaymentField field);
    // The field as a grid cell's text: amounts in CellAmount form, "" for every field of a
    // blank row.
    QString Text(PaymentField field) const;
    // The field from a cell's text: amounts through ParseAmount (an empty text is 0).
    void SetText(PaymentField field, const QString& text);
    rt::Currency AmountOf(PaymentField field) const;
};

}  // namespace entry
