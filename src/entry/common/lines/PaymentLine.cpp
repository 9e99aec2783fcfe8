/*
 * Maps a PaymentField to the member that holds it, so grids and forms can read and write a payment
 * line by field. Two lookups split the fields by storage type, one for currency members and one
 * for text, and each gives null for a field of the other kind. The public methods try the amount
 * lookup first, then the text one, and convert between currency and text on the way.
 */
#include "entry/common/lines/PaymentLine.h"

#include "entry/amounts/EntryAmounts.h"

namespace entry {

namespace {

// Line is deduced as const or not, so the one switch serves both the readers and SetText.
template <typename Line>
auto* AmountSlot(Line& l, PaymentField f) {
    switch (f) {
    case PaymentField::Net: return &l.Net;
    case PaymentField::Amount: return &l.Amount;
    case PaymentField::DiscAmount: return &l.DiscAmount;
    case PaymentField::VatExempt: return &l.VatExempt;
    case PaymentField::HospitalShare: return &l.HospitalShare;
    case PaymentField::DoctorShareTax: return &l.DoctorShareTax;
    // The cast is needed because every return must deduce the same pointer type, which a bare
    // nullptr would not.
    default: return static_cast<decltype(&l.Net)>(nullptr);
    }
}

template <typename Line>
auto* TextSlot(Line& l, PaymentField f) {
    using P = decltype(&l.Reference);
    switch (f) {
    case PaymentField::SlipMark: return &l.SlipMark;
    case PaymentField::Reference: return &l.Reference;
    case PaymentField::Code: return &l.Code;
    case PaymentField::Description: return &l.Description;
    case PaymentField::DiscCode: return &l.DiscCode;
    case PaymentField::Percent: return &l.Percent;
    case PaymentField::RefNo: return &l.RefNo;
    case PaymentField::ItemID: return &l.ItemID;
    case PaymentField::DrCr: return &l.DrCr;
    case PaymentField::Group: return &l.Group;
    case PaymentField::FromCharge: return &l.FromCharge;
    case PaymentField::IDNum: return &l.IDNum;
    case PaymentField::SourceID: return &l.SourceID;
    case PaymentField::MSS: return &l.MSS;
    case PaymentField::DefaultCode: return &l.DefaultCode;
    case PaymentField::WithSubCode: return &l.WithSubCode;
    case PaymentField::CreditTrans: return &l.CreditTrans;
    case PaymentField::OriginalSlip: return &l.OriginalSlip;
    case PaymentField::PackageCode: return &l.PackageCode;
    case PaymentField::WTaxFlag: return &l.WTaxFlag;
    case PaymentField::ReservedFlag: return &l.ReservedFlag;
    case PaymentField::WTaxPercent: return &l.WTaxPercent;
    case PaymentField::Checker: return &l.Checker;
    case PaymentField::CardNum: return &l.CardNum;
    case PaymentField::CardTypeID: return &l.CardTypeID;
    case PaymentField::ReservedText: return &l.ReservedText;
    // Kept as text despite its name, so IsAmount is false for it.
    case PaymentField::ReservedAmount: return &l.ReservedAmount;
    case PaymentField::ShareFlag: return &l.ShareFlag;
    case PaymentField::DoctorLoyaltyFlag: return &l.DoctorLoyaltyFlag;
    case PaymentField::HospnumOverride: return &l.HospnumOverride;
    case PaymentField::RedeemCardNo: return &l.RedeemCardNo;
    default: return static_cast<P>(nullptr);
    }
}

}  // namespace

// Only whether the pointer is null matters, so a default line is enough to ask.
bool PaymentLine::IsAmount(PaymentField field) {
    PaymentLine probe;
    return AmountSlot(probe, field) != nullptr;
}

// The blank test comes first, or the amounts of an empty row would show as zeros.
// PaymentField::None matches neither lookup and gives "".
QString PaymentLine::Text(PaymentField field) const {
    if (IsBlank()) return {};
    if (const auto* a = AmountSlot(*this, field)) return CellAmount(*a);
    if (const auto* t = TextSlot(*this, field)) return *t;
    return {};
}

// A field without a member, such as None, is ignored.
void PaymentLine::SetText(PaymentField field, const QString& text) {
    if (auto* a = AmountSlot(*this, field)) {
        *a = ParseAmount(text);
    } else if (auto* t = TextSlot(*this, field)) {
        *t = text;
    }
}

// An amount field is returned as stored, without a trip through its cell text; a text field such
// as Percent is parsed.
rt::Currency PaymentLine::AmountOf(PaymentField field) const {
    if (const auto* a = AmountSlot(*this, field)) return *a;
    return ParseAmount(Text(field));
}

}  // namespace entry
