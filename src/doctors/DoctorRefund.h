#pragma once

// What a doctor is refunded of a professional fee the hospital collected: the fee net of its
// discount, less the PHIC portion and (for a house case) the hospital's 20 % share, gives the
// gross refund; VAT is contained in it, withholding tax is taken on the amount before VAT,
// capital stock on what remains. The amounts are carried at full precision; the net due is
// rounded to the centavo once, at the end.

#include <QString>

#include <QtGlobal>

namespace doctors {

// One voucher line as the voucher procedure gives it.
struct RefundInputs {
    QString IDNum;            // the patient; only tested for being numeric
    double pf = 0;            // the fee
    double pfdiscount = 0;    // its discount
    double PFFee = 0;         // the fee used when pf is 0 for an ID that is not numeric
    double PHICPF = 0;        // the PHIC portion
    double vat = 0;           // fraction (0.12)
    double WithHoldingTax = 0;  // fraction (0.10)
    double capitalstock = 0;  // percent (1 = 1 %)
};

struct RefundAmounts {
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

// The case type a voucher line is computed with: the row's text, "Private Case" when empty.
QString CaseTypeOf(const QString& rowCaseType);
// A private case takes no hospital share: "Private Case" compared trimmed, whatever the
// capitals. Any other text is a house case.
bool IsPrivateCase(const QString& caseType);
// The form letter of a case type: "P" for a private case, "H" for any other.
QString CaseLetter(const QString& caseType);

RefundAmounts ComputeDoctorRefund(const RefundInputs& row, const QString& caseType);

}  // namespace doctors
