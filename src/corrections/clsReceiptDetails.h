#pragma once

// One paid item of an official receipt, picked by the cashier from the pick list
// frmReceiptDetails ("Receipt Items"), which is shown whenever the receipt has an item that can
// still be refunded; the item's fields are then held as properties.

#include "platform/runtime/Currency.h"

#include <QString>

class clsReceiptDetails {
public:
    // True when the cashier picked an item and it was loaded. A receipt without items (or not
    // on file) says "Item does not exists."; a cancelled pick list says nothing. A false
    // return leaves the properties as they were. Database errors reach the caller.
    bool Validate(const QString& receiptNumber);

    // "billing..spCash_SearchReceiptDetails '<mode>','<receipt>','<value>'".
    static QString Command(const QString& mode, const QString& receiptNumber, const QString& value);

    QString LocationID;
    QString ReferenceCode;
    QString RequestDocID;
    QString AssessID;
    QString ChargeSlip;
    QString RevenueID;
    QString ItemID;
    QString ExamName;
    rt::Currency Amount;
    QString DiscountType;
    rt::Currency DiscountAmount;
    rt::Currency NetAmount;
    QString IDNum;
    float Quantity = 0;
    QString SourceID;
};
