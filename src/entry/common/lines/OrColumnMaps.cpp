/*
 * Builds the column maps that tell a LineModel which field, heading and width stands at each grid
 * column. The official lists are the full payment and item maps here; the temporary and manual
 * ones are derived from them, by cutting, extending or fixing an option. Position matters as much
 * as content, because the model's column-numbered text and setText find their field by index in
 * the map. Inserting or moving an entry therefore shifts what callers passing column numbers read
 * and write, in the derived maps too.
 */
#include "entry/common/lines/OrColumnMaps.h"

namespace entry {

// Built on the first call and shared afterwards by reference; a LineModel takes its map by value,
// so it works on its own copy. New fields placed among the leading entries also change the
// temporary and manual maps, which start from this list.
const ColumnMap<PaymentField>& OrPaymentColumns() {
    using F = PaymentField;
    constexpr int D = kDefaultWidth;
    static const ColumnMap<PaymentField> map = {
        {F::SlipMark, {}, 250},
        {F::Reference, QStringLiteral("Reference"), 1000},
        {F::Code, QStringLiteral("Code"), 1000},
        {F::Description, QStringLiteral("Description"), 2000},
        {F::Net, QStringLiteral("Net"), 1000},
        {F::Amount, QStringLiteral("Amount"), 1000},
        {F::DiscCode, QStringLiteral("Disc. Code"), 1000},
        {F::Percent, QStringLiteral("%"), 1000},
        {F::DiscAmount, QStringLiteral("Disc. Amt."), 1000},
        {F::RefNo, QStringLiteral("Ref. No."), 1000},
        {F::ItemID, QStringLiteral("*ItemID"), D},
        {F::DrCr, QStringLiteral("*DrCr"), 0},
        {F::Group, QStringLiteral("Group"), 0},
        {F::FromCharge, QStringLiteral("*FromCharge"), D},
        {F::IDNum, QStringLiteral("*IDNum"), D},
        {F::SourceID, QStringLiteral("*SourceID"), D},
        {F::MSS, QStringLiteral("*MSS"), D},
        {F::DefaultCode, QStringLiteral("*DefaultCode"), D},
        {F::WithSubCode, QStringLiteral("*WithSubCode"), D},
        {F::CreditTrans, QStringLiteral("*CreditTrans"), D},
        {F::OriginalSlip, QStringLiteral("*OriginalSlip"), D},
        {F::PackageCode, {}, D},
        {F::WTaxFlag, {}, D},
        {F::ReservedFlag, {}, D},
        {F::WTaxPercent, {}, D},
        {F::Checker, QStringLiteral("*Checker"), 1000},
        {F::CardNum, {}, D},
        {F::CardTypeID, {}, D},
        {F::ReservedText, {}, D},
        {F::ReservedAmount, {}, D},
        {F::VatExempt, QStringLiteral("VAT-EXEMPT"), 1000},
        {F::HospitalShare, {}, D},
        {F::DoctorShareTax, {}, D},
        {F::ShareFlag, {}, D},
        {F::DoctorLoyaltyFlag, {}, D},
        {F::HospnumOverride, {}, D},
        {F::RedeemCardNo, {}, D},
        {F::None, {}, D},
    };
    return map;
}

// Both options change only widths and one heading, never the order, so column 8 (from 0) is
// ItemDiscount in every combination and a model can swap maps through setColumns while its lines
// stay.
ColumnMap<ItemField> OrItemColumns(bool discountOption, bool newAssessmentMode) {
    using F = ItemField;
    constexpr int D = kDefaultWidth;
    // The six columns from Dept. Code to Gross Amt add up to 8900 with the discount option (5 x
    // 1000 + 3900) and 9500 without it (5 x 1250 + 3250).
    const int code = discountOption ? 1000 : 1250;
    const int desc = discountOption ? 3900 : 3250;
    const int num = discountOption ? 1000 : 1250;
    return {
        {F::SlipMark, {}, 300},
        {F::DeptCode, QStringLiteral("Dept. Code"), code},
        {F::ItemCode, QStringLiteral("Item Code"), code},
        {F::Description, QStringLiteral("Description"), desc},
        {F::Quantity, QStringLiteral("Quantity"), num},
        {F::UnitCost, QStringLiteral("Unit Cost"), num},
        {F::GrossAmount, QStringLiteral("Gross Amt"), num},
        {F::LoaderDiscount, {}, D},
        {F::ItemDiscount, newAssessmentMode ? QStringLiteral("Discount") : QString(),
         newAssessmentMode ? 900 : D},
        {F::RefNo, QStringLiteral("Ref. No."), 0},
        {F::LGRP, {}, 0},
        {F::RWith, {}, 0},
        {F::AssessID, {}, 0},
        {F::DepartmentID, {}, 0},
        {F::RequestDocID, {}, 0},
        {F::StockFlag, {}, 0},
        {F::LocationID, {}, 0},
        {F::Communication, {}, 0},
        {F::Hospnum, QStringLiteral("Hosp. No."), 0},
        {F::SlipReference, {}, D},
        {F::AccountCode, {}, 0},
        {F::DRCR, {}, 0},
        {F::IDNum, {}, D},
        {F::AssessUserID, {}, D},
        {F::QFSProc, {}, D},
        {F::CheckerID, {}, D},
        {F::CardNum, {}, D},
        {F::CardTypeID, {}, D},
        {F::CardDiscount, {}, D},
        {F::CashPrice, {}, D},
        {F::VatExempt, {}, D},
        {F::WithLoyaltyPoints, {}, D},
        {F::WithLoyaltyPointsDr, {}, D},
        {F::None, {}, D},
    };
}

ColumnMap<PaymentField> TemporaryPaymentColumns() {
    const ColumnMap<PaymentField>& or_ = OrPaymentColumns();
    // Copies the leading columns, so their numbers match the full map's. kTemporaryPaymentColumns
    // must not exceed that map's 38 entries, or the range would run past its end.
    return ColumnMap<PaymentField>(or_.begin(), or_.begin() + kTemporaryPaymentColumns);
}

ColumnMap<ItemField> TemporaryItemColumns(bool discountOption) { return OrItemColumns(discountOption, false); }

const ColumnMap<PaymentField>& ManualPaymentColumns() {
    using F = PaymentField;
    constexpr int D = kDefaultWidth;
    static const ColumnMap<PaymentField> map = [] {
        ColumnMap<PaymentField> m = TemporaryPaymentColumns();
        // These fields follow in the same order as at the end of the full map. The temporary
        // columns must stop before HospitalShare, or a field would stand in two columns.
        for (F f : {F::HospitalShare, F::DoctorShareTax, F::ShareFlag, F::DoctorLoyaltyFlag, F::HospnumOverride,
                    F::RedeemCardNo, F::None})
            m.push_back({f, {}, D});
        return m;
    }();
    return map;
}

ColumnMap<ItemField> ManualItemColumns(bool discountOption) { return OrItemColumns(discountOption, false); }

}  // namespace entry
