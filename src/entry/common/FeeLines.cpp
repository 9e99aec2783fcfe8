/*
 * Carries doctors' fees from a grid of typed rows to payment lines. AcceptFeeRows checks the rows
 * and turns them into FeeLine values, FeeLines() is one shared list that can hold such values,
 * ShowFeeLine puts one in the entry boxes and FeePaymentLine writes one into a payment line. In
 * these last two the FeeLineSource decides how the tax and the references are filled. The other
 * functions check a typed withholding tax and work out the hospital's share, the VAT and the tax
 * on a fee.
 */
#include "entry/common/FeeLines.h"

#include "entry/common/EntryAmounts.h"

#include <cmath>

namespace entry {

// Created empty on the first call and kept until the program ends. Callers get a reference to the
// same list, so a change made by one is seen by the others, and lines stay until a caller removes
// them.
std::vector<FeeLine>& FeeLines() {
    static std::vector<FeeLine> lines;
    return lines;
}

PaymentLine FeePaymentLine(PaymentLine line, const FeeLine& fee, FeeLineSource source, const QString& patientID,
                           bool withholdingColumn) {
    const bool slip = source == FeeLineSource::PatientSlip;
    line.Reference = slip ? fee.DeptCode + fee.ItemCode : patientID;
    line.Code = QStringLiteral("FP");
    line.Description = fee.Description;
    line.ItemID = fee.ItemCode;
    line.Amount = fee.Amount;
    line.DiscAmount = rt::Currency();
    line.Net = fee.Amount;
    line.RefNo = QStringLiteral("8");
    line.SourceID = fee.DeptCode;
    line.WTaxFlag = !slip || fee.TaxWithheld == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N");
    line.ReservedFlag = slip ? QStringLiteral("N") : QStringLiteral("Y");
    // Despite its name, WTaxPercent takes the withheld amount for a fee not from a slip; a slip
    // fee gets its rate, and only when tax is withheld.
    if (withholdingColumn && !slip) line.WTaxPercent = DisplayAmount(fee.WithheldTax);
    else if (withholdingColumn && line.WTaxFlag == QLatin1String("Y")) line.WTaxPercent = fee.TaxRate;
    return line;
}

void ShowFeeLine(EntryView& view, const FeeLine& fee, FeeLineSource source) {
    const bool slip = source == FeeLineSource::PatientSlip;
    const QString amount = DisplayAmount(fee.Amount);
    view.SetText(EntryField::GrossAmount, amount);
    view.SetText(EntryField::NetAmount, amount);
    view.SetText(EntryField::Particulars, fee.Description);
    view.SetText(EntryField::AccountCode, QStringLiteral("8"));
    if (slip) view.SetText(EntryField::TransCode, QStringLiteral("FP"));
    view.SetText(EntryField::ItemCode, fee.ItemCode);
    if (slip) view.SetText(EntryField::ChargeSlip, fee.DeptCode + fee.ItemCode);
    // A window may lack the tax box. For a fee not from a slip the box is enabled but its text is
    // left alone.
    if (view.Has(EntryField::WTax)) {
        const bool withholds = !slip || fee.TaxWithheld == QLatin1String("Y");
        view.SetEnabled(EntryField::WTax, withholds);
        if (slip && withholds) view.SetText(EntryField::WTax, fee.TaxRate);
    }
    if (slip) view.SetEnabled(EntryField::TransCode, false);
    view.SetEnabled(EntryField::ItemCode, false);
    view.SetEnabled(EntryField::GrossAmount, true);
    view.SetEnabled(EntryField::Particulars, true);
}

rt::Currency FeeTotal(const std::vector<FeeGridRow>& rows) {
    rt::Currency total;
    for (const FeeGridRow& row : rows)
        if (row.IsFeeLine()) total += ParseAmount(row.Amount);
    return total;
}

std::optional<QString> CheckFeeTaxRate(const QString& editorText) {
    // A negative rate would add to the fee paid instead of withholding from it.
    if (!IsAmountText(editorText) || ParseAmount(editorText) < rt::Currency())
        return QStringLiteral("Invalid entry for withholding tax.");
    if (ParseAmount(editorText) > rt::Currency::FromCents(10000))
        return QStringLiteral("Withholding tax must not be greater than 100!");
    return std::nullopt;
}

std::optional<WithholdingRefusal> CheckWithholdingTax(const QString& taxText, const QString& slipText,
                                                      const QString& grossAmountText, const QString& discountText) {
    const QString text = taxText.trimmed();
    // An empty tax is accepted here. In a refusal the flag is false for an unreadable or negative
    // tax and true for one above a limit.
    if (text.isEmpty()) return std::nullopt;
    if (!IsAmountText(text) || ParseAmount(text) < rt::Currency())
        return WithholdingRefusal{QStringLiteral("Invalid entry for withholding tax."), false};
    const rt::Currency tax = ParseAmount(text);
    if (slipText.trimmed().startsWith(QLatin1String("MD")) && tax > rt::Currency::FromCents(10000))
        return WithholdingRefusal{QStringLiteral("Withholding tax must not be greater than 100!"), true};
    // The limit is what is left after the discount: gross 500.00 less 50.00 lets 450.00 through
    // and refuses 450.01. A slip starting with MD must also meet the limit of 100 above.
    if (ParseAmount(grossAmountText) - ParseAmount(discountText) < tax)
        return WithholdingRefusal{QStringLiteral("Withholding tax must not be greater than Gross Amount!"), true};
    return std::nullopt;
}

FeeAccept AcceptFeeRows(const std::vector<FeeGridRow>& rows, rt::Currency actualFee) {
    FeeAccept out;
    for (const FeeGridRow& row : rows) {
        if (row.IsFeeLine() && ParseAmount(row.Amount) < rt::Currency()) {
            out.message = QStringLiteral("The amount of a professional fee must not be less than zero.") +
                          QLatin1Char('\n') + QStringLiteral("Please verify your entry before proceeding!");
            out.title = QStringLiteral("Important!");
            return out;
        }
        // A negative rate or withheld tax would raise what the doctor is paid above the fee.
        if (row.IsFeeLine() &&
            (ParseAmount(row.TaxRate) < rt::Currency() || ParseAmount(row.WithheldTax) < rt::Currency())) {
            out.message = QStringLiteral("The withholding tax of a professional fee must not be less than zero.") +
                          QLatin1Char('\n') + QStringLiteral("Please verify your entry before proceeding!");
            out.title = QStringLiteral("Important!");
            return out;
        }
    }
    // Runs after the check for negative amounts, because a negative row would offset an excess:
    // 1,500.00 and -500.00 would pass against a fee of 1,000.00.
    if (FeeTotal(rows) > actualFee) {
        out.message = QStringLiteral("The total amount is greater than the actual PF.") + QLatin1Char('\n') +
                      QStringLiteral("Please verify your entry before proceeding!");
        out.title = QStringLiteral("Important!");
        return out;
    }
    for (const FeeGridRow& row : rows) {
        // Rows with a zero or unreadable amount are dropped, so a result can be accepted with no
        // lines. Lines are filled only after the checks, so a refusal adds none.
        if (!row.IsFeeLine() || ParseAmount(row.Amount) <= rt::Currency()) continue;
        out.lines.push_back({row.DeptCode, row.ItemCode, row.Description, ParseAmount(row.Amount),
                             row.TaxWithheld, row.TaxRate, ParseAmount(row.WithheldTax)});
    }
    out.accepted = true;
    return out;
}

DoctorShare ComputeDoctorShare(const DoctorShareInput& in) {
    DoctorShare out;
    if (in.withDoctorShare) out.hospitalShare = in.gross * (in.sharePercent / 100.0);
    out.taxBase = in.gross - out.hospitalShare;
    if (in.doctorHasCommonCode) {
        // The VAT contained in the full gross, before the hospital's share comes off, rounded to a
        // whole currency unit: 1,000.00 / 1.12 x 0.12 is 107.14, kept as 107.00.
        out.vatPart = rt::Currency::FromCents(
            static_cast<qint64>(std::llround(in.gross.ToDouble() / 1.12 * 0.12)) * 100);
        out.taxBase -= out.vatPart;
    }
    out.doctorShareTax = out.taxBase * (in.doctorTaxRate / 100.0);
    return out;
}

void WriteDoctorShare(PaymentLine& line, const DoctorShare& share, bool withDoctorShare) {
    // Without a share, HospitalShare keeps its earlier value; the tax is written either way.
    if (withDoctorShare) line.HospitalShare = share.hospitalShare;
    line.DoctorShareTax = share.doctorShareTax;
    line.ShareFlag = withDoctorShare ? QStringLiteral("Y") : QStringLiteral("N");
}

}  // namespace entry
