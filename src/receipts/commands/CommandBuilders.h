#pragma once

// The command texts of the receipt saves: the receipt header, the cashier's receipt-series
// row, one receipt line and one line of the receipt print buffer. Each builder only returns
// the text of one stored-procedure call (the caller runs it on a connection of its choice);
// the texts are the wire format between the workstation and the database, so their order
// of values, quoting, number formats and escaping are fixed here for every caller.
//
// The builders read nothing but their arguments: the shift's values and the logged-in user's
// employee code come in the argument structs, the site as a Site value.
//
// Free texts marked for it (payor, payment-for text, a line's description, the cashier's
// name, the print buffer's item code, description and receipt number) have every apostrophe
// replaced by a backquote, as the hospital's procedures expect. Every other text keeps its
// place and form but has its apostrophes doubled, so a bank, card or particulars text such as
// "St. Luke's" can neither break nor alter the command.

#include "platform/runtime/Currency.h"
#include "session/Site.h"

#include <QString>

// Arguments of the receipt header, in the order of the procedure's values.
struct ORMasterArgs {
    QString ReceiptNumber;        // 1: the OR number (the PR number for a temporary receipt)
    QString DateText;             // 2: the collection date as "mm/dd/yyyy"
    rt::Currency Amount;          // 3
    rt::Currency CashAmount;      // 4
    QString CheckNumber;          // 5
    QString Bank;                 // 6: drawee bank
    rt::Currency CheckAmount;     // 7
    QString MoneyOrderNumber;     // 8
    rt::Currency MoneyOrderAmount; // 9
    QString UserCode;             // 10: the user's EmployeeCode
    QString IDNum;                // 11: patient or payor ID number
    QString HospNum;              // 12
    QString Payor;                // 13 (apostrophes become backquotes)
    QString PatientKind;          // 14: "I" or "O"
    QString PaymentType;          // 15
    QString PaymentFor;           // 16 (apostrophes become backquotes)
    QString Particulars;          // 17
    QString TransactionCode;      // 18
    QString CheckDate;            // 19
    QString Card;                 // 20: card name
    QString ApprovalNumber;       // 21
    QString CardDate;             // 22
    rt::Currency CardAmount;      // 23
    rt::Currency CashTendered;    // 24
    rt::Currency Change;          // 25
    QString BankCode;             // 26: used only at site "KAPO"
    short ReceiptKind = 0;        // 27: 1 for a manual OR, 0 otherwise
    QString TIN;                  // 28
    QString BusinessStyle;        // 29
    QString PWDID;                // 30: disability or senior-citizen ID

    // The shift's and the log-in's values, written after PaymentFor.
    QString ShiftNum;
    QString PrincipalOR;
    QString BatchNo;
    QString EmployeeCode;         // the logged-in user's
};

// Arguments of the terminal (receipt-series) row update.
struct UpdateTerminalArgs {
    qint64 ORFrom = 0;               // 1
    qint64 ORTo = 0;                 // 2
    qint64 NextORNumber = 0;         // 3
    QString UserCode;                // 4: not used; the builder writes the logged-in user's row
    QString ORSuffix;                // 5
    QString NextPRNumber;            // 6: as text (typed, or with a leading blank from the saves)
    QString NextDiagnosticNumber;    // 7: as text
    qint64 NextManualORNumber = 0;   // 8
    QString ManualORSuffix;          // 9
    qint64 NextVatORNumber = 0;      // 10
    QString VatORSuffix;             // 11
    QString Shift;                   // 12: empty from the save routines

    // The logged-in cashier's row and the shift's values it keeps.
    QString EmployeeCode;            // the logged-in user's (the row written)
    QString PrincipalOR;
    QString BatchNo;
    QString CashierName;             // apostrophes become backquotes
    QString ReceiptType;
};

// Arguments of one receipt line, from the payment line being saved.
struct ChargeSlipArgs {
    QString ReceiptNumber;      // 1
    QString Reference;          // 2: column 1
    QString TransactionCode;    // 3: column 2
    QString ItemID;             // 4: column 10
    rt::Currency Amount;        // 5: column 5 (currency)
    QString DiscountCode;       // 6: column 6
    short DiscountPercent = 0;  // 7: column 7
    rt::Currency DiscountAmount; // 8: column 8 (currency)
    rt::Currency NetAmount;     // 9: column 4 (currency)
    QString AccountCode;        // 10: column 9
    QString PrincipalOR;        // 11
    QString UserCode;           // 12
    QString Description;        // 13: column 3 (apostrophes become backquotes)
    QString DiscountClassName;  // 14: column 16
    QString DebitCredit;        // 15: column 11
    QString Group;              // 16: column 12
    QString FromCharge;         // 17: column 13
    QString IDNum;              // 18: column 14
    QString SourceDepartment;   // 19: column 15
    rt::Currency Currency20;    // 20
    rt::Currency Currency21;    // 21
    rt::Currency Currency22;    // 22
};

// Arguments of one line of the receipt print buffer.
struct DumpTableArgs {
    QString UserID;            // 1
    short LineNumber = 0;      // 2
    QString ItemCode;          // 3 (apostrophes become backquotes)
    QString Description;       // 4 (apostrophes become backquotes)
    QString Quantity;          // 5: already formatted "0.00"
    QString Amount;            // 6: already formatted "0.00"
    QString ReceiptNumber;     // 7 (apostrophes become backquotes)
    QString AmountInWords;     // 8
    QString CashMark;          // 9
    QString CheckMark;         // 10
    QString CardMark;          // 11
    QString Reference;         // 12
    QString Discount;          // 13: already formatted "0.00"
                               // 14: always 0
    rt::Currency ManualDiscount; // 15 (currency)
    rt::Currency CashPrice;    // 16 (currency)
    rt::Currency DiscountRate; // 17 (currency)
    rt::Currency HospitalShare; // 18
    rt::Currency DoctorShareTax; // 19
    QString PWDID;             // 20
};

// billing..spCash_SaveOR_Master: 33 values, or 30 at a site whose header ends with the bank
// code (the last value the bank code).
QString BuildSaveORMasterCommand(const ORMasterArgs& a, const session::Site& site);
// billing..spCash_UpdateReceipt3: the logged-in cashier's terminal row.
QString BuildUpdateTerminalCommand(const UpdateTerminalArgs& a);
// BILLING..spCash_SaveChargeSlips4: one receipt line.
QString BuildSaveChargeSlipsCommand(const ChargeSlipArgs& a);
// billing..spCash_SaveDumpTableWOPA: one line of the receipt print buffer.
QString BuildSaveDumpTableCommand(const DumpTableArgs& a);
