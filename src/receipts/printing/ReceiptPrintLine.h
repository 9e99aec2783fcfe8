#pragma once

// One detail line of the receipt being printed, as the posting routines hand it to the print
// job (clsReceiptPrinting::AddDetail) and as it is written to the print table.

#include "platform/runtime/Currency.h"

#include <QString>

#include <vector>

struct ReceiptPrintLine {
    QString ItemCode;           // code the line is printed under
    QString Reference;          // charge-slip number or another reference of the line
    QString Description;        // line text
    rt::Currency Amount;        // line amount
    QString ReceiptNo;          // number of the receipt the line belongs to
    double Quantity = 0;
    rt::Currency LineDiscount;  // discount amount of the line
    QString GroupKey;           // keeps lines apart in detailed printing (often empty)
    rt::Currency ManuDiscount;  // manual discount
    rt::Currency CashPrice;
    rt::Currency DiscountRate;  // discount percent

    // The payment lines (rows of the printing window's payment-lines grid) this line was
    // made from; their hospital and doctor shares go with it. Several when lines merged.
    std::vector<int> PaymentRows;
};
