#pragma once

// Stock-card and out-patient slip commands: each builder turns one paid, returned or adjusted
// item into the text of one stored-procedure call, which the caller runs on its own
// connection inside its save transaction. Only GetStockCardRevenueID (and ServerTime) read
// the database.
//
// Values are written by kind: text between apostrophes (apostrophes inside doubled), numbers
// as plain number text, amounts digit for digit (CommandValues::Amount) or at two decimals, dates in the short-date form.
//
// The stock-card date and time is the server's time at posting: the caller reads it with
// ServerTime when it posts and hands it to the builder, so a sale after midnight is carded
// on the day it was made.

#include "platform/db/Connection.h"
#include "platform/runtime/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace StockCard {

// "PH" for the revenues "PH" and "PC", "CS" for any other (exact, case-sensitive).
QString LocationCode(const QString& revenue);

// The server's date and time now ("select getdate()").
QDateTime ServerTime(db::Connection connection);

// The stock-card date and time as the commands carry it: "mm/dd/yyyy hh:mmAM/PM"
// ("12/01/2026 08:05PM").
QString StockCardTime(const QDateTime& serverTime);

// The revenue under which an item's stock card is held, for a line's revenue or department
// code: "Billing..spCash_GetStockCardRevenueID '<code>'" on the given connection (the logged-in
// user's); "PH" when the procedure gives no row. Database errors reach the caller.
QString GetStockCardRevenueID(const QString& code, db::Connection connection);

// "INVENTORY..Drug_AppendStockCard" with 25 quoted values: the posting of a temporary receipt
// to an official receipt. revenue is the stock-card revenue (from GetStockCardRevenueID);
// paymentType is "CASH" from every caller; userID, discountCode and slipNumber are the line texts
// of the stock card's UserID, DiscountCode and SlipNum (values 11, 13 and 20).
QString BuildDrugStockCardCommand(const QString& revenue, const QString& itemCode,
                                  const QString& receiptNumber, double quantity, rt::Currency amount,
                                  const QString& userID, const QString& locationID,
                                  const QString& discountCode, const QString& paymentType,
                                  const QString& slipNumber, const QDateTime& serverTime);

// "BILLING..spCash_SaveToStockCard" with 27 quoted values. revenueCode is the line's revenue or
// department code; its stock-card revenue is looked up once on `connection` for values 1 and
// 6. The cashier of value 11 is always the logged-in user (userEmployeeCode);
// callerEmployeeCode, which the posting routines hand over as well, takes no part.
QString BuildSaveToStockCardCommand(const QString& revenueCode, const QString& itemCode,
                                    const QString& documentNumber, double quantity,
                                    rt::Currency amount, const QString& callerEmployeeCode,
                                    const QString& locationID, const QString& discountCode,
                                    const QString& paymentType, bool discounted,
                                    const QString& slipNumber, rt::Currency itemDiscount,
                                    const QDateTime& serverTime,
                                    const QString& userEmployeeCode,
                                    db::Connection connection);

// "BILLING..spCash_AddPackageToStockcard2" with 21 values separated by ", " (values 13, 15
// and 20 bare): a package item of a patient slip line.
QString BuildAddPackageToStockCardCommand(const QString& itemCode, const QString& receiptNumber,
                                          const QString& patientID, const QString& departmentCode,
                                          const QString& locationID,
                                          const QString& referenceNumber,
                                          const QString& assessUserID, bool flag);

// "billing..spCash_SaveOPDTrans_Slip" with 18 values in argument order and the command's own
// separators (", " except "," after values 11, 12 and 14); values 16 (the line's net) and 17 bare. Value 1 is
// written in capitals; the quantity keeps the caller's sign; the date (value 9) is written
// "MM/dd/yyyy", followed by the time "HH:mm:ss" when it is not midnight.
QString BuildSaveOPDTransSlipCommand(const QString& code, const QString& receiptNumber,
                                     const QString& itemID, double quantity,
                                     const QString& drCr, const QString& payorName,
                                     rt::Currency amount, const QString& userID,
                                     const QDateTime& transDate, const QString& referenceNumber,
                                     short value11, const QString& slipNumber,
                                     const QString& paymentLetter, const QString& value14,
                                     const QString& value15, rt::Currency net,
                                     const QString& value17, bool value18);

}  // namespace StockCard
