/*
 * Gives the item grid access to an ItemLine by field, as text or as an amount. Two switches map a
 * field to the member that stores it, and the methods try them in turn; Quantity is in neither and
 * is handled on its own.
 */
#include "entry/common/lines/ItemLine.h"

#include "entry/amounts/EntryAmounts.h"
#include "platform/runtime/Runtime.h"

namespace entry {

namespace {

// Line deduces to const or non-const ItemLine, so one switch serves both reading and writing. The
// cast in the default case gives the null the same pointer type as the other returns, which a
// deduced return type requires.
template <typename Line>
auto* AmountSlot(Line& l, ItemField f) {
    switch (f) {
    case ItemField::UnitCost: return &l.UnitCost;
    case ItemField::GrossAmount: return &l.GrossAmount;
    case ItemField::LoaderDiscount: return &l.LoaderDiscount;
    case ItemField::ItemDiscount: return &l.ItemDiscount;
    case ItemField::CashPrice: return &l.CashPrice;
    case ItemField::VatExempt: return &l.VatExempt;
    default: return static_cast<decltype(&l.UnitCost)>(nullptr);
    }
}

// A text field added to ItemField needs a case here too; without one, Text returns "" for it and
// SetText drops the value silently.
template <typename Line>
auto* TextSlot(Line& l, ItemField f) {
    using P = decltype(&l.DeptCode);
    switch (f) {
    case ItemField::SlipMark: return &l.SlipMark;
    case ItemField::DeptCode: return &l.DeptCode;
    case ItemField::ItemCode: return &l.ItemCode;
    case ItemField::Description: return &l.Description;
    case ItemField::RefNo: return &l.RefNo;
    case ItemField::LGRP: return &l.LGRP;
    case ItemField::RWith: return &l.RWith;
    case ItemField::AssessID: return &l.AssessID;
    case ItemField::DepartmentID: return &l.DepartmentID;
    case ItemField::RequestDocID: return &l.RequestDocID;
    case ItemField::StockFlag: return &l.StockFlag;
    case ItemField::LocationID: return &l.LocationID;
    case ItemField::Communication: return &l.Communication;
    case ItemField::Hospnum: return &l.Hospnum;
    case ItemField::SlipReference: return &l.SlipReference;
    case ItemField::AccountCode: return &l.AccountCode;
    case ItemField::DRCR: return &l.DRCR;
    case ItemField::IDNum: return &l.IDNum;
    case ItemField::AssessUserID: return &l.AssessUserID;
    case ItemField::QFSProc: return &l.QFSProc;
    case ItemField::CheckerID: return &l.CheckerID;
    case ItemField::CardNum: return &l.CardNum;
    case ItemField::CardTypeID: return &l.CardTypeID;
    case ItemField::CardDiscount: return &l.CardDiscount;
    case ItemField::WithLoyaltyPoints: return &l.WithLoyaltyPoints;
    case ItemField::WithLoyaltyPointsDr: return &l.WithLoyaltyPointsDr;
    default: return static_cast<P>(nullptr);
    }
}

}  // namespace

bool ItemLine::IsAmount(ItemField field) {
    // The slot depends on the field alone, so an empty line is enough to ask.
    ItemLine probe;
    return AmountSlot(probe, field) != nullptr;
}

QString ItemLine::Text(ItemField field) const {
    // Tested first so that an empty row does not show a number for its zero quantity. The
    // comparison covers the whole line, so a line holding only a SlipDescription or the
    // retail-price mark is not blank.
    if (IsBlank()) return {};
    if (field == ItemField::Quantity) return rt::NumberText(Quantity);
    if (const auto* a = AmountSlot(*this, field)) return CellAmount(*a);
    if (const auto* t = TextSlot(*this, field)) return *t;
    return {};
}

void ItemLine::SetText(ItemField field, const QString& text) {
    if (field == ItemField::Quantity) {
        // Text that is not a number, including a cleared cell, is stored as quantity 0 instead of
        // keeping the old one.
        Quantity = rt::IsNumeric(text) ? rt::ToDouble(text.trimmed()) : 0;
    } else if (auto* a = AmountSlot(*this, field)) {
        *a = ParseAmount(text);
    } else if (auto* t = TextSlot(*this, field)) {
        *t = text;
    }
}

// Quantity and the text fields give zero, which cannot be told from a stored amount of zero;
// IsAmount tells them apart.
rt::Currency ItemLine::AmountOf(ItemField field) const {
    if (const auto* a = AmountSlot(*this, field)) return *a;
    return {};
}

}  // namespace entry
