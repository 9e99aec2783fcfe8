#pragma once

// What a temporary receipt's paper says of its patient and of what it pays, read from the
// receipt on file, so that the paper printed right after its save and its reprint say the same:
// the room, hospital number, address and discharge date of the receipt's account
// (Billing..spCash_GetOtherInfo of the receipt's ID; a company's payment names no patient's
// account and shows none), and "In payment of": the particulars saved with the receipt (its
// master's list), followed by " of <payor>" when it pays a patient's deposit or bill (its
// payment code begins with "D", "O" or "I": the letter the receipt keeps in PrintType); and its date: the day it was collected under, in the short-date form
// without a time, as the paper printed at the save has always shown it.

#include "platform/db/Connection.h"
#include "receipts/printing/ReceiptHeader.h"

#include <QString>

struct TemporaryReceiptPaper {
    QString RoomID;
    QString Hospnum;
    QString Address;
    QString DcrDate;
    QString PaymentOf;
    QString TransDate;
};

// The paper's values of the receipt `number` on `connection`; all empty when it is not on file.
TemporaryReceiptPaper ReadTemporaryReceiptPaper(db::Connection connection, const QString& number);

// The values into the header of the receipt's print job.
void SetTemporaryReceiptPaper(ReceiptHeader& header, const TemporaryReceiptPaper& paper);
