#pragma once

// The tender part of a printed receipt's header, the same for the OR, temporary and manual
// receipts: the pay mode, the marks of the modes used, the collection date, the drawee bank,
// the check number, the card and its approval, and the amounts as the caller gives them.

#include "entry/common/save/ReceiptSave.h"
#include "entry/common/save/ReceiptSaver.h"
#include "platform/runtime/Currency.h"

#include <QString>

#include <optional>

class clsReceiptPrinting;

namespace entry::shared {

struct PrintedTender {
    rt::Currency total, cash, check, card, tendered, change;
    bool cashMode = false, checkMode = false, cardMode = false;  // each mode marked "*" when used
    // The check and card particulars as saved, where temporary receipts applied carried theirs;
    // otherwise the entry's own are printed.
    std::optional<SavedReceipt::Particulars> carried;
};

void SetTenderHeader(clsReceiptPrinting& job, const ReceiptSaveInput& in, const PrintedTender& tender);

// Who an official or manual receipt is of, as its header prints it: the patient's room (none
// on a company's payment), hospital number, address, account and discharge date, and the payor.
void SetPayorHeader(clsReceiptPrinting& job, const ReceiptSaveInput& in, const ReceiptSaveRequest& request);

class SavedLineShares;

// The printed lines of a saved receipt, each with the row of its payment line; the job reads
// the lines' shares from `shares`, which must outlive it.
void AddPrintLines(clsReceiptPrinting& job, const SavedReceipt& receipt, const SavedLineShares& shares);

// What an official or manual receipt is printed as a payment of: the receipt's particulars,
// with " of " and the payor for a patient's deposit, partial payment or bill (P, D, O, I).
QString PaymentOfText(const QString& particulars, const QString& paymentCodeText, const QString& payor);

// The cashier's name as the receipts print it (none without a user).
QString PrintedCashierName();

}  // namespace entry::shared
