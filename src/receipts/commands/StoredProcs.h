#pragma once

// Line-posting commands: each builder turns one posted receipt line into the text of one
// stored-procedure call (the request to the performing department, the walk-in cash
// transaction, the department's logbook entry, the payment and discount row). They only
// build text; the caller runs it on its own connection inside its save transaction.
//
// Values are written by kind: text between apostrophes (apostrophes inside doubled),
// currency and single values with two decimals, doubles as plain number text, flags as
// "True" or "False".

#include "platform/runtime/Currency.h"

#include <QDate>
#include <QString>

namespace StoredProcs {

// "BILLING..spCash_SaveToCommunication2" with 13 quoted values separated by ", " and one
// blank after the last.
QString BuildSaveToCommunicationCommand(const QString& departmentCode,
                                        const QString& receiptNumber, const QString& payorName,
                                        rt::Currency grossAmount, float quantity,
                                        const QString& assessUserID, const QString& itemCode,
                                        const QString& sourceDepartment,
                                        const QString& requestDocID, const QString& assessID,
                                        const QString& hospitalNumber,
                                        const QString& discountCode, rt::Currency netAmount);

// "BILLING..spCash_SaveToCashTrans2" with 17 quoted values; value 3 is the shift's
// collection date formatted "MM/dd/yyyy".
QString BuildSaveToCashTransCommand(const QString& departmentCode, const QString& receiptNumber,
                                    const QDate& collectionDate,
                                    rt::Currency amount, float quantity, const QString& userID,
                                    const QString& itemCode, const QString& departmentID,
                                    const QString& requestDocID, const QString& assessID,
                                    const QString& accountCode, const QString& discountCode,
                                    rt::Currency netAmount, const QString& patientID,
                                    const QString& withholdingPercent,
                                    const QString& numericIDFlag, bool debitDepositMade);

// The department's logbook procedure for a department code (exact, case-sensitive), or the
// empty text for a department that keeps none.
QString DepartmentMasterProcedure(const QString& departmentCode);

// The logbook procedure, a blank and the quoted value (the item's assessment ID); the empty
// text for a department that keeps no logbook, which the caller takes as nothing to send.
QString BuildDepartmentMasterCommand(const QString& departmentCode, const QString& value);

// The 32 values of one payment and discount row, in the procedure's order, named after the
// columns of the row they fill (billing..tbCashPaymentDiscount); the posting routines number
// them 1 to 32. Amount and NetAmount are amounts, Quantity a double, DebitDeposit a flag;
// the others texts.
struct PaymentDiscountValues {
    QString PaymentFrom;            // 1
    QString RoomID;                 // 2
    QString Remarks;                // 3
    rt::Currency Amount;            // 4
    QString UserID;                 // 5
    QString DrCr;                   // 6
    QString CheckNum;               // 7
    QString EntryType;              // 8
    QString Hospnum;                // 9
    QString AccountRef;             // 10
    QString TransDate;              // 11
    QString PayorID;                // 12
    QString Code;                   // 13
    QString ItemID;                 // 14
    QString PatientType;            // 15
    QString RefNum;                 // 16
    QString SourceID;               // 17
    QString SlipNum;                // 18
    double Quantity = 0;            // 19
    QString DiscountCode;           // 20
    rt::Currency NetAmount;         // 21
    QString PaymentCode;            // 22
    QString PackageCode;            // 23
    QString IDNum;                  // 24
    QString WTaxFlag;               // 25
    QString PFFlag;                 // 26
    QString WTaxPercent;            // 27
    QString AccountNum;             // 28
    QString Reserved29;             // 29
    QString Reserved30;             // 30
    QString ShareFlag;              // 31
    bool DebitDeposit = false;      // 32
};

// "billing..spCash_SavePayment_Discount" with the 32 values: Quantity (19) and NetAmount (21)
// bare with two decimals, the others quoted; ", " between values, ",  " (two blanks) after
// SlipNum (18), a comma alone after values 29, 30 and 31.
QString BuildSavePaymentDiscountCommand(const PaymentDiscountValues& v);

}  // namespace StoredProcs
