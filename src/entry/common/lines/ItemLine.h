#pragma once

// One item line of a receipt being entered: an item of a loaded slip or assessment, or an
// item typed in hospital-number cash mode. Its slip number ties it to the payment line whose
// reference carries the same number.

#include "platform/runtime/Currency.h"

#include <QString>

namespace entry {

enum class ItemField {
    None,
    SlipMark,          // "*" on every loaded item
    DeptCode,          // revenue code of the item
    ItemCode,
    Description,
    Quantity,          // number
    UnitCost,          // amount
    GrossAmount,       // amount
    LoaderDiscount,    // amount: the discount the loader computed
    ItemDiscount,      // amount: the discount given on the item
    RefNo,             // "CASH" on a cash-mode item line
    LGRP,
    RWith,
    AssessID,
    DepartmentID,
    RequestDocID,
    StockFlag,         // "1" when the item has a stock location
    LocationID,
    Communication,
    Hospnum,
    SlipReference,     // the slip number: the Reference of its payment line
    AccountCode,
    DRCR,
    IDNum,
    AssessUserID,
    QFSProc,
    CheckerID,
    CardNum,
    CardTypeID,
    CardDiscount,
    CashPrice,         // amount
    VatExempt,         // amount
    WithLoyaltyPoints,
    WithLoyaltyPointsDr,
};

struct ItemLine {
    QString SlipMark;
    QString DeptCode;
    QString ItemCode;
    QString Description;
    double Quantity = 0;
    rt::Currency UnitCost;
    rt::Currency GrossAmount;
    rt::Currency LoaderDiscount;
    rt::Currency ItemDiscount;
    QString RefNo;
    QString LGRP;
    QString RWith;
    QString AssessID;
    QString DepartmentID;
    QString RequestDocID;
    QString StockFlag;
    QString LocationID;
    QString Communication;
    QString Hospnum;
    QString SlipReference;
    QString AccountCode;
    QString DRCR;
    QString IDNum;
    QString AssessUserID;
    QString QFSProc;
    QString CheckerID;
    QString CardNum;
    QString CardTypeID;
    QString CardDiscount;
    rt::Currency CashPrice;
    rt::Currency VatExempt;
    QString WithLoyaltyPoints;
    QString WithLoyaltyPointsDr;
    // Not a column: the item is sold at the maximum drug retail price, and its Dept. Code cell
    // is shown marked (white, magenta, bold) in the item grid.
    bool MdrpMark = false;
    // Not a column: the assessment's own description of the item, as the slip's line took it
    // into its particulars at the load (the item's name may read otherwise).
    QString SlipDescription;

    bool operator==(const ItemLine&) const = default;
    bool IsBlank() const { return *this == ItemLine{}; }

    static bool IsAmount(ItemField field);
    // As PaymentLine: cell texts, "" for every field of a blank row; the quantity as plain
    // number text ("1", "2.5").
    QString Text(ItemField field) const;
    void SetText(ItemField field, const QString& text);
    rt::Currency AmountOf(ItemField field) const;
    // True for the cell the grid shows with the retail-price mark.
    bool MarkedCell(ItemField field) const { return MdrpMark && field == ItemField::DeptCode; }
};

}  // namespace entry
