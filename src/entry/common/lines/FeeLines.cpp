/*
 * Carries a doctor's fee from the fee dialog's grid to a receipt line. AcceptFeeRows checks the
 * grid rows and turns them into FeeLine values; such a value can then be shown in the entry fields
 * or written into a payment line, and both paths decide withholding by the same rule. Other checks
 * look for a fee entered twice, an unacceptable tax, or items that belong to the other window. The
 * hospital's share and the doctor's tax are worked out first and put on the line in a separate
 * step.
 */
#include "entry/common/lines/FeeLines.h"

#include "entry/amounts/EntryAmounts.h"
#include "platform/runtime/ProRated.h"


namespace entry {

// One list shared by the whole process, created on the first call and handed out by reference, so
// a change made by one caller is seen by the others. AcceptFeeRows returns its lines in its result
// and does not write them here.
std::vector<FeeLine>& FeeLines() {
    static std::vector<FeeLine> lines;
    return lines;
}

// The line comes in by value and goes back with the fee's fields replaced; what is not assigned
// here, such as the doctor's share, keeps the value it came with.
PaymentLine FeePaymentLine(PaymentLine line, const FeeLine& fee, FeeLineSource source, const QString& patientID,
                           bool withholdingColumn) {
    const bool slip = source == FeeLineSource::PatientSlip;
    line.Reference = FeeLineReference(source, fee.DeptCode, fee.ItemCode, patientID);
    line.Code = QStringLiteral("FP");
    line.Description = fee.Description;
    line.ItemID = fee.ItemCode;
    line.Amount = fee.Amount;
    line.DiscAmount = rt::Currency();
    line.Net = fee.Amount;
    line.RefNo = QStringLiteral("8");
    line.SourceID = fee.DeptCode;
    // The condition groups as (!slip || TaxWithheld is "Y"), so a searched fee is marked "Y"
    // whatever the dialog's mark says. ShowFeeLine opens the withholding box by the same test;
    // keep the two in step.
    line.WTaxFlag = !slip || fee.TaxWithheld == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N");
    line.ReservedFlag = slip ? QStringLiteral("N") : QStringLiteral("Y");
    // WTaxPercent holds an amount for a searched fee but a percent for a patient's fee. A
    // patient's fee that does not withhold leaves the field as it came in.
    if (withholdingColumn && !slip) line.WTaxPercent = DisplayAmount(fee.WithheldTax);
    else if (withholdingColumn && line.WTaxFlag == QLatin1String("Y")) line.WTaxPercent = fee.TaxRate;
    return line;
}

// On a slip, department "MD" and doctor "123" give "MD123"; on a company search the patient's ID
// is used alone, so there only the item code tells two doctors apart.
QString FeeLineReference(FeeLineSource source, const QString& deptCode, const QString& doctorID,
                         const QString& patientID) {
    return source == FeeLineSource::PatientSlip ? deptCode + doctorID : patientID;
}

namespace {

// Blanks around the texts and letter case are ignored, so " fp" with doctor "d12" matches "FP"
// with "D12". Code, reference and doctor must all agree.
bool IsFeeLineOf(const PaymentLine& line, const QString& reference, const QString& doctorID) {
    return line.Code.trimmed().compare(QLatin1String("FP"), Qt::CaseInsensitive) == 0 &&
           line.Reference.trimmed().compare(reference.trimmed(), Qt::CaseInsensitive) == 0 &&
           line.ItemID.trimmed().compare(doctorID.trimmed(), Qt::CaseInsensitive) == 0;
}

// The index of a fee line with an amount that a later line repeats; -1 when none.
int FeeLineRepeated(const std::vector<PaymentLine>& lines) {
    for (size_t i = 0; i < lines.size(); ++i) {
        const PaymentLine& l = lines[i];
        // Comparing the line with its own reference and item leaves only the "FP" code to be
        // tested. Lines without an amount or a doctor cannot count as a repeated fee.
        if (l.Amount == rt::Currency() || l.ItemID.trimmed().isEmpty() || !IsFeeLineOf(l, l.Reference, l.ItemID))
            continue;
        for (size_t j = i + 1; j < lines.size(); ++j)
            if (lines[j].Amount != rt::Currency() && IsFeeLineOf(lines[j], l.Reference, l.ItemID))
                return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

// Unlike the check for repeated fees, this one also counts a fee line whose amount is zero. The
// default exceptRow of -1 matches no index, so then every line is compared.
bool FeeOnLines(const std::vector<PaymentLine>& lines, const QString& reference, const QString& doctorID,
                int exceptRow) {
    for (size_t i = 0; i < lines.size(); ++i)
        if (static_cast<int>(i) != exceptRow && IsFeeLineOf(lines[i], reference, doctorID)) return true;
    return false;
}

QString FeeOnTwoLinesMessage(const std::vector<PaymentLine>& lines) {
    const int repeated = FeeLineRepeated(lines);
    if (repeated < 0) return QString();
    const PaymentLine& l = lines[static_cast<size_t>(repeated)];
    // Both values go into one arg call, which fills %1 and %2 together; with chained calls a "%2"
    // inside the doctor's ID would be taken for a placeholder.
    return QStringLiteral("The fee of doctor %1 (%2) is entered on two lines of this receipt. A fee is collected "
                          "once: remove one of them before saving. Nothing was saved.")
        .arg(l.ItemID.trimmed(), l.Reference.trimmed());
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
    // Some screens have no withholding box, so its presence is tested first. A searched fee opens
    // the box but leaves its text alone; a rate is written only for a patient's fee that
    // withholds.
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
    // FromCents(10000) is 100.00, so a rate of 100 passes and 100.01 is refused.
    if (ParseAmount(editorText) > rt::Currency::FromCents(10000))
        return QStringLiteral("Withholding tax must not be greater than 100!");
    return std::nullopt;
}

std::optional<WithholdingRefusal> CheckWithholdingTax(const QString& taxText, const QString& slipText,
                                                      const QString& grossAmountText, const QString& discountText) {
    const QString text = taxText.trimmed();
    if (text.isEmpty()) return std::nullopt;
    if (!IsAmountText(text) || ParseAmount(text) < rt::Currency())
        return WithholdingRefusal{QStringLiteral("Invalid entry for withholding tax."), false};
    const rt::Currency tax = ParseAmount(text);
    // Only a slip beginning with "MD" has the limit of 100. A tax within it still goes on to the
    // comparison with the line's amount below.
    if (slipText.trimmed().startsWith(QLatin1String("MD")) && tax > rt::Currency::FromCents(10000))
        return WithholdingRefusal{QStringLiteral("Withholding tax must not be greater than 100!"), true};
    // With a gross of 1,000.00 and a discount of 200.00, a tax of 800.00 passes and 800.01 is
    // refused.
    if (ParseAmount(grossAmountText) - ParseAmount(discountText) < tax)
        return WithholdingRefusal{QStringLiteral("Withholding tax must not be greater than Gross Amount!"), true};
    return std::nullopt;
}

// The checks run in a fixed order and the first failure returns its message with accepted still
// false and no lines. Signs are tested before the total, because a negative amount would lower the
// sum and could hide an excess elsewhere.
FeeAccept AcceptFeeRows(const std::vector<FeeGridRow>& rows, rt::Currency actualFee,
                        const std::vector<rt::Currency>& openedWith) {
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
    if (FeeTotal(rows) > actualFee) {
        out.message = QStringLiteral("The total amount is greater than the actual PF.") + QLatin1Char('\n') +
                      QStringLiteral("Please verify your entry before proceeding!");
        out.title = QStringLiteral("Important!");
        return out;
    }
    // A matching total is not enough: rows opened with 500 and 300 and changed to 700 and 100
    // still sum to 800, but the first is refused here. The two lists are matched by index, so
    // openedWith needs an entry for rows without a department too.
    for (std::size_t i = 0; i < rows.size() && i < openedWith.size(); ++i) {
        const FeeGridRow& row = rows[i];
        // Raised above its own fee, a line pays its doctor what another doctor's line gave up.
        if (row.IsFeeLine() && ParseAmount(row.Amount) > openedWith[i]) {
            out.message = QStringLiteral("The amount for %1 must not be greater than the fee of %2.")
                              .arg(row.Description.trimmed(), DisplayAmount(openedWith[i])) +
                          QLatin1Char('\n') + QStringLiteral("Please verify your entry before proceeding!");
            out.title = QStringLiteral("Important!");
            return out;
        }
    }
    for (const FeeGridRow& row : rows) {
        // Fee lines lowered to zero are dropped without a refusal, so an accept can succeed with
        // an empty list.
        if (!row.IsFeeLine() || ParseAmount(row.Amount) <= rt::Currency()) continue;
        out.lines.push_back({row.DeptCode, row.ItemCode, row.Description, ParseAmount(row.Amount),
                             row.TaxWithheld, row.TaxRate, ParseAmount(row.WithheldTax)});
    }
    out.accepted = true;
    return out;
}

rt::Currency VatInFee(rt::Currency gross) {
    // 12/112 of the fee in hundreds of pesos, to the cent, is the VAT to the whole peso.
    const rt::Currency hundreds = rt::ProRated(gross, 12, 112 * 100);
    return rt::Currency::FromUnits(hundreds.Units() * 100);
}

DoctorShare ComputeDoctorShare(const DoctorShareInput& in) {
    DoctorShare out;
    if (in.withDoctorShare) out.hospitalShare = PercentRate::FromPercent(in.sharePercent).Of(in.gross);
    out.taxBase = in.gross - out.hospitalShare;
    if (in.doctorHasCommonCode) {
        out.vatPart = VatInFee(in.gross);
        out.taxBase -= out.vatPart;
    }
    out.doctorShareTax = PercentRate::FromPercent(in.doctorTaxRate).Of(out.taxBase);
    return out;
}

// Without the doctor's share the line's HospitalShare is left as it was, not cleared; the tax and
// the flag are written in both cases.
void WriteDoctorShare(PaymentLine& line, const DoctorShare& share, bool withDoctorShare) {
    if (withDoctorShare) line.HospitalShare = share.hospitalShare;
    line.DoctorShareTax = share.doctorShareTax;
    line.ShareFlag = withDoctorShare ? QStringLiteral("Y") : QStringLiteral("N");
}

std::optional<QString> ItemsOfTheOtherWindow(FeeWindow window, const std::vector<ItemLine>& items,
                                             bool feesOnTemporaryOnly) {
    if (!feesOnTemporaryOnly) return std::nullopt;
    for (const ItemLine& l : items) {
        const bool fee = l.DeptCode == QLatin1String("MD");
        if (window == FeeWindow::Official && fee)
            return QStringLiteral("Cannot Proceed! Please use TR Entry for Professional Fee.");
        // An item with no department yet, such as an empty grid line, passes on both windows.
        if (window == FeeWindow::Temporary && !fee && !l.DeptCode.isEmpty())
            return QStringLiteral("Cannot Proceed! Please use Data Entry for non-Professional Fee.");
    }
    return std::nullopt;
}

}  // namespace entry
