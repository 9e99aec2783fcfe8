#pragma once

// What a doctor is refunded of a professional fee the hospital collected, computed once for
// the refund window, the refund forms, the bank copy and the voucher look-up of the bank
// upload (the embedded engine's procedure too): the fee net of its discount, less the PHIC
// portion and (for a house case) the hospital's 20 % share, gives the gross refund; VAT is
// contained in it, withholding tax is taken on the amount before VAT, capital stock on what
// remains. The amounts are carried at full precision; the net due is rounded to the centavo
// once, at the end (halves away from zero, as rt::ToCents reads the amount).

#include <QString>

#include <QtGlobal>

namespace rt {

// One voucher line as the voucher procedures give it.
struct DoctorRefundInputs {
    QString IDNum;              // the patient; only tested for being numeric (rt::IsNumeric)
    double pf = 0;              // the fee
    double pfdiscount = 0;      // its discount
    double PFFee = 0;           // the fee used when pf is 0 for an ID that is not numeric
    double PHICPF = 0;          // the PHIC portion
    double vat = 0;             // fraction (0.12)
    double WithHoldingTax = 0;  // fraction (0.10)
    double capitalstock = 0;    // percent (1 = 1 %)
};

struct DoctorRefundAmounts {
    double PF = 0;
    double HospitalShare = 0;
    double GrossRefund = 0;
    double Vat = 0;
    double NetOfVat = 0;
    double WithholdingTax = 0;
    double NetOfTax = 0;
    double CapitalStock = 0;
    double NetAmount = 0;
    qint64 NetCents = 0;  // NetAmount to the centavo (halves away from zero)

    // A gross refund or net amount below zero (PHIC above the fee): the voucher pays nothing.
    bool IsNegative() const { return GrossRefund < 0 || NetCents < 0; }
};

// A private case takes no hospital share: "Private Case" compared trimmed, whatever the
// capitals. Any other text is a house case.
bool IsPrivateDoctorCase(const QString& caseType);

DoctorRefundAmounts ComputeDoctorRefund(const DoctorRefundInputs& row, const QString& caseType);

}  // namespace rt
