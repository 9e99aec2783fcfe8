#pragma once

// Line-posting commands: each builder turns one posted receipt line into the text of one
// stored-procedure call (the request to the performing department, the walk-in cash
// transaction, the department's logbook entry, the payment and discount row). They only
// build text; the caller runs it on its own connection inside its save transaction.
//
// Values are written by kind: text between apostrophes (apostrophes inside doubled),
// currency and single values with two decimals, doubles as plain number text, flags as
// "True" or "False".

#include <QString>

namespace StoredProcs {

// "BILLING..spCash_SaveToCommunication2" with 13 quoted values separated by ", " and one
// blank after the last.
QString BuildSaveToCommunicationCommand(const QString& departmentCode,
                                        const QString& receiptNumber, const QString& payorName,
                                        double grossAmount, float quantity,
                                        const QString& assessUserID, const QString& itemCode,
                                        const QString& sourceDepartment,
                                        const QString& requestDocID, const QString& assessID,
                                        const QString& hospitalNumber,
                                        const QString& discountCode, double netAmount);

// "BILLING..spCash_SaveToCashTrans2" with 17 quoted values; value 3 is the shift's
// collection date (session::Current().CollectionDate) formatted "MM/dd/yyyy".
QString BuildSaveToCashTransCommand(const QString& departmentCode, const QString& receiptNumber,
                                    double amount, float quantity, const QString& userID,
                                    const QString& itemCode, const QString& departmentID,
                                    const QString& requestDocID, const QString& assessID,
                                    const QString& accountCode, const QString& discountCode,
                                    double netAmount, const QString& patientID,
                                    const QString& withholdingPercent,
                                    const QString& numericIDFlag, bool debitDepositMade);

// The department's logbook procedure for a department code (exact, case-sensitive), or the
// empty text for a department that keeps none.
QString DepartmentMasterProcedure(const QString& departmentCode);

// The logbook procedure, a blank and the quoted value (the item's assessment ID); the empty
// text for a department that keeps no logbook, which the caller takes as nothing to send.
QString BuildDepartmentMasterCommand(const QString& departmentCode, const QString& value);

// The 32 values of one payment and discount row, by position. Value 4 and value 19 are
// doubles, value 21 currency, value 32 a flag; the others texts.
struct PaymentDiscountValues {
    QString Value1, Value2, Value3;
    double Value4 = 0;
    QString Value5, Value6, Value7, Value8, Value9, Value10, Value11, Value12, Value13,
        Value14, Value15, Value16, Value17, Value18;
    double Value19 = 0;
    QString Value20;
    double Value21 = 0;
    QString Value22, Value23, Value24, Value25, Value26, Value27, Value28, Value29, Value30,
        Value31;
    bool Value32 = false;
};

// "billing..spCash_SavePayment_Discount" with the 32 values: value 19 and value 21 bare with
// two decimals, the others quoted; ", " between values, ",  " (two blanks) after value 18,
// a comma alone after values 29, 30 and 31.
QString BuildSavePaymentDiscountCommand(const PaymentDiscountValues& v);

}  // namespace StoredProcs
