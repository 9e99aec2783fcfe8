/*
 * Works down from the fee to the net due in one pass, each amount taken from those before it, so
 * the order of the steps matters.
 */
#include "platform/runtime/DoctorRefundRule.h"

#include "platform/runtime/Runtime.h"

namespace rt {

bool IsPrivateDoctorCase(const QString& caseType) {
    return caseType.trimmed().compare(QLatin1String("Private Case"), Qt::CaseInsensitive) == 0;
}

DoctorRefundAmounts ComputeDoctorRefund(const DoctorRefundInputs& row, const QString& caseType) {
    DoctorRefundAmounts a;
    const double phic = row.PHICPF;
    if (row.pf == 0 && !IsNumeric(row.IDNum))
        a.PF = row.PFFee;
    else
        a.PF = row.pf - row.pfdiscount;
    if (IsPrivateDoctorCase(caseType)) {
        a.GrossRefund = a.PF - phic;
    } else {
        // A house fee of 1400 without PHIC: share 280, gross 1120; at vat 0.12 net of VAT 1000;
        // withholding 0.10 takes 100, leaving 1020; capital stock 1 takes 10.20, leaving 1009.80.
        a.HospitalShare = 0.2 * (a.PF - phic);
        a.GrossRefund = a.PF - (phic + a.HospitalShare);
    }
    a.NetOfVat = row.vat == 0 ? a.GrossRefund : a.GrossRefund / (1 + row.vat);
    a.Vat = a.GrossRefund - a.NetOfVat;
    a.WithholdingTax = a.NetOfVat * row.WithHoldingTax;
    a.NetOfTax = a.GrossRefund - a.WithholdingTax;
    a.CapitalStock = a.NetOfTax * (row.capitalstock / 100);
    a.NetAmount = a.NetOfTax - a.CapitalStock;
    a.NetCents = ToCents(a.NetAmount);
    return a;
}

}  // namespace rt
