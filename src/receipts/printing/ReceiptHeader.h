#pragma once

// The header of a printed receipt: what the receipt document shows around its lines. The
// print job holds one; the reprint gathers one from an issued receipt and hands it over.
// Texts start empty, amounts at 0 and flags off.

#include "platform/runtime/Currency.h"

#include <QString>

struct ReceiptHeader {
    QString ReceiptNum;
    QString Payor;           // apostrophes kept as backquotes by the print job
    QString ItemID;          // the item code of every print-table row where the site asks
    QString Hospnum;
    QString PayMode;
    QString CheckNo;
    QString CheckDate;
    QString Bank;
    QString Cashier;
    QString UserID;
    bool DirectPrint = false;
    QString CashMode;        // "*" when the receipt has a cash part, else empty
    QString CheckMode;       // likewise for a check part
    QString CreditCardMode;  // likewise for a card part
    QString RoomID;
    QString Address;         // when empty at print time, the account's company address
    rt::Currency TotalAmount;
    QString Company;
    QString DcrDate;
    QString ApprovalNumber;
    QString Card;
    rt::Currency CashAmount;
    rt::Currency CheckAmount;
    rt::Currency CardAmount;
    QString PaymentOf;
    QString Particulars;
    QString PrinterName;     // the cashier's printer model; kept, printing does not use it
    QString CheckerID;
    QString AssessUserID;
    QString AssessNum;
    QString DiscountCode;
    QString RevenueID;
    QString PaymentType;     // "V" VAT series, "NV" non-VAT, "QUENBAR", "CP" company
    bool isPharma = false;
    bool Reprint = false;
    QString TransDate;
    rt::Currency CashTendered;
    rt::Currency ChangeAmount;
    QString ORType;          // "" computerized OR, "MANUAL" manual OR, "TR" temporary receipt
    // The payor's tax number, business style and PWD or senior ID given for this receipt
    // (the receipt details); they print on this receipt only.
    QString TIN;
    QString Business;
    QString PWDID;
};
