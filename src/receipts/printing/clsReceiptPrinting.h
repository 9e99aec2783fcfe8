#pragma once

// The print job of one receipt. The routine that issues a receipt creates one, connects it
// (which clears the cashier's rows of the print table BILLING..tbCashDumpOR), adds each
// printed detail line while it posts the receipt, writes the lines to the print table with
// SaveBuffer, sets the header values and prints the receipt document with PrintReceipt. The
// reprint window and posting a PR to an OR connect, set the header and print, without lines;
// the principal-OR summary connects, sets a few header values and calls PrintPrincipal.
//
// Header values start empty (texts), 0 (numbers) and off (flags); the print job never hands
// them back to its caller (the getters are for the print job's own checks and for tests).
//
// The receipt's lines and the print table are not limited in number: a receipt of any length
// is written and printed whole.

#include "receipts/printing/ReceiptPrintLine.h"

#include "shell/builders/CommandBuilders.h"

#include "platform/db/Connection.h"

#include <QString>

#include <memory>
#include <vector>

class ReceiptShareSource;
namespace report { class ReportDocument; }

// What BILLING..spCash_PrincipalOR returns for a principal OR.
struct PrincipalORFigures {
    QString UserID;
    double CashAmount = 0;
    double CheckAmount = 0;
    QString BatchSeries1;
    QString BatchSeries2;
    double BatchAmount1 = 0;
    double BatchAmount2 = 0;
    double Amount = 0;
    qint64 BatchCount1 = 0;
    qint64 BatchCount2 = 0;
};

class clsReceiptPrinting {
public:
    clsReceiptPrinting();
    ~clsReceiptPrinting();
    clsReceiptPrinting(const clsReceiptPrinting&) = delete;
    clsReceiptPrinting& operator=(const clsReceiptPrinting&) = delete;

    // --- Header values ---
    void SetReceiptNum(const QString& v) { ReceiptNum_ = v; }
    const QString& ReceiptNum() const { return ReceiptNum_; }
    // Every apostrophe of the payor is kept as a backquote.
    void SetPayor(const QString& v);
    const QString& Payor() const { return Payor_; }
    // The item code of every print-table row at site Q4TO.
    void SetItemID(const QString& v) { ItemID_ = v; }
    const QString& ItemID() const { return ItemID_; }
    void SetHospnum(const QString& v) { Hospnum_ = v; }
    const QString& Hospnum() const { return Hospnum_; }
    void SetPayMode(const QString& v) { PayMode_ = v; }
    const QString& PayMode() const { return PayMode_; }
    void SetCheckNo(const QString& v) { CheckNo_ = v; }
    const QString& CheckNo() const { return CheckNo_; }
    void SetCheckDate(const QString& v) { CheckDate_ = v; }
    const QString& CheckDate() const { return CheckDate_; }
    void SetBank(const QString& v) { Bank_ = v; }
    const QString& Bank() const { return Bank_; }
    void SetCashier(const QString& v) { Cashier_ = v; }
    const QString& Cashier() const { return Cashier_; }
    void SetUserID(const QString& v) { UserID_ = v; }
    const QString& UserID() const { return UserID_; }
    void SetDirectPrint(bool v) { DirectPrint_ = v; }
    bool DirectPrint() const { return DirectPrint_; }
    // "*" when the receipt has a cash, check or card part, else empty.
    void SetCashMode(const QString& v) { CashMode_ = v; }
    const QString& CashMode() const { return CashMode_; }
    void SetCheckMode(const QString& v) { CheckMode_ = v; }
    const QString& CheckMode() const { return CheckMode_; }
    void SetCreditCardMode(const QString& v) { CreditCardMode_ = v; }
    const QString& CreditCardMode() const { return CreditCardMode_; }
    void SetRoomID(const QString& v) { RoomID_ = v; }
    const QString& RoomID() const { return RoomID_; }
    // When empty at print time, the company address of the receipt's account is looked up.
    void SetAddress(const QString& v) { Address_ = v; }
    const QString& Address() const { return Address_; }
    void SetTotalAmount(double v) { TotalAmount_ = v; }
    double TotalAmount() const { return TotalAmount_; }
    void SetCompany(const QString& v) { Company_ = v; }
    const QString& Company() const { return Company_; }
    void SetDcrDate(const QString& v) { DcrDate_ = v; }
    const QString& DcrDate() const { return DcrDate_; }
    void SetApprovalNumber(const QString& v) { ApprovalNumber_ = v; }
    const QString& ApprovalNumber() const { return ApprovalNumber_; }
    void SetCard(const QString& v) { Card_ = v; }
    const QString& Card() const { return Card_; }
    void SetCashAmount(double v) { CashAmount_ = v; }
    double CashAmount() const { return CashAmount_; }
    void SetCheckAmount(double v) { CheckAmount_ = v; }
    double CheckAmount() const { return CheckAmount_; }
    void SetCardAmount(double v) { CardAmount_ = v; }
    double CardAmount() const { return CardAmount_; }
    void SetPaymentOf(const QString& v) { PaymentOf_ = v; }
    const QString& PaymentOf() const { return PaymentOf_; }
    void SetParticulars(const QString& v) { Particulars_ = v; }
    const QString& Particulars() const { return Particulars_; }
    // The cashier's printer model; kept, printing does not use it.
    void SetPrinterName(const QString& v) { PrinterName_ = v; }
    const QString& PrinterName() const { return PrinterName_; }
    void SetCheckerID(const QString& v) { CheckerID_ = v; }
    const QString& CheckerID() const { return CheckerID_; }
    void SetAssessUserID(const QString& v) { AssessUserID_ = v; }
    const QString& AssessUserID() const { return AssessUserID_; }
    void SetAssessNum(const QString& v) { AssessNum_ = v; }
    const QString& AssessNum() const { return AssessNum_; }
    void SetDiscountCode(const QString& v) { DiscountCode_ = v; }
    const QString& DiscountCode() const { return DiscountCode_; }
    void SetRevenueID(const QString& v) { RevenueID_ = v; }
    const QString& RevenueID() const { return RevenueID_; }
    // "V" VAT series, "NV" non-VAT, "QUENBAR" the separate series, "CP" company.
    void SetPaymentType(const QString& v) { PaymentType_ = v; }
    const QString& PaymentType() const { return PaymentType_; }
    void SetisPharma(bool v) { isPharma_ = v; }
    bool isPharma() const { return isPharma_; }
    void SetReprint(bool v) { Reprint_ = v; }
    bool Reprint() const { return Reprint_; }
    void SetTransDate(const QString& v) { TransDate_ = v; }
    const QString& TransDate() const { return TransDate_; }
    void SetCashTendered(double v) { CashTendered_ = v; }
    double CashTendered() const { return CashTendered_; }
    void SetChangeAmount(double v) { ChangeAmount_ = v; }
    double ChangeAmount() const { return ChangeAmount_; }
    // "" computerized OR, "MANUAL" manual OR, "TR" temporary receipt.
    void SetORType(const QString& v) { ORType_ = v; }
    const QString& ORType() const { return ORType_; }

    // --- Connection and lines ---

    // Keeps the connection for all later commands of the print job and at once deletes the
    // current user's rows of the print table on it. Database errors reach the caller.
    void Connect(const db::Connection& connection);
    const db::Connection& Connection() const { return connection_; }

    // The window that prints: its payment code and the shares of its payment lines. Without
    // one (the window is closed) every line's shares are 0. The window must outlive the
    // print job or be set back to null.
    void SetShareSource(const ReceiptShareSource* source) { shareSource_ = source; }

    // Adds a line, or merges it into the first line with the same item code and reference
    // (and the same group key unless IsNotAllowORPrintDetailed is on), texts compared
    // exactly: the merged line takes the sum of the amounts and keeps everything else.
    // paymentRow is the payment line (row of the window's payment-lines grid) the line comes
    // from; its shares go with the print line it ends in. Without it the row numbered like
    // that print line is taken.
    static constexpr int kRowOfLine = -1;
    void AddDetail(const QString& ItemCode, const QString& Reference, const QString& Description,
                   rt::Currency Amount, const QString& ReceiptNo, double Quantity,
                   rt::Currency LineDiscount, const QString& GroupKey, rt::Currency ManuDiscount,
                   rt::Currency CashPrice, rt::Currency DiscountRate, int paymentRow = kRowOfLine);

    // The lines, from the empty starting line at index 0; a line's index is its line number.
    const std::vector<ReceiptPrintLine>& Lines() const { return lines_; }

    // Writes every line whose amount is not 0 to the print table (billing..spCash_SaveDumpTable
    // WOPA), each with the receipt's total in words; at site Q4TO each row carries ItemID and
    // is followed by the reprint-log command. Running it twice writes the rows twice.
    // Database errors reach the caller; rows already written stay.
    void SaveBuffer();
    // The total and its words as the last SaveBuffer wrote them.
    double BufferTotal() const { return bufferTotal_.ToDouble(); }
    const QString& BufferWords() const { return bufferWords_; }

    // --- Printing ---

    // Chooses the receipt document, fills its thirty parameters and its two subreports and
    // prints it at once (DirectPrint) or shows it in the modal report viewer. When the cash,
    // check or card mark changed after SaveBuffer wrote the rows, the rows are written again
    // first, so the printed marks are the receipt's. Errors of the database and of the report
    // engine reach the caller.
    void PrintReceipt();
    // PrintReceipt without its last step: the document is left open as the current report
    // (session::Current().CurrentReport). Returns the document name chosen.
    QString PrepareReceipt();
    // The document PrintReceipt would choose now.
    QString ChooseDocument() const;

    // The discount type recorded for the receipt (billing..tbcashcommunication), or "".
    QString GetDiscountType(const QString& receiptNumber) const;
    // Street and town of the company, or "" (no company, or no town).
    QString GetCAddress(const QString& accountNumber) const;

    // The principal-OR summary of ReceiptNum on "\OR_SERIES.rpt", always previewed.
    void PrintPrincipal(const QString& collectionDate, const QString& remittanceDate);
    // The figures of BILLING..spCash_PrincipalOR for ReceiptNum, on the print job's
    // connection.
    PrincipalORFigures ReadPrincipalFigures() const;
    // PrintPrincipal without showing: the summary document, opened on its own and filled.
    std::shared_ptr<report::ReportDocument> PreparePrincipal(const QString& collectionDate,
                                                             const QString& remittanceDate);

private:
    void RunRows(const std::vector<DumpTableArgs>& rows, bool withReprintLog);
    void RewriteIfMarksChanged();

    db::Connection connection_;
    const ReceiptShareSource* shareSource_ = nullptr;
    std::vector<ReceiptPrintLine> lines_;

    rt::Currency bufferTotal_;
    QString bufferWords_;
    bool bufferWritten_ = false;
    QString writtenCashMode_;
    QString writtenCheckMode_;
    QString writtenCardMode_;
    std::vector<DumpTableArgs> writtenRows_;  // the rows the last SaveBuffer wrote

    QString ReceiptNum_;
    QString Payor_;
    QString ItemID_;
    QString Hospnum_;
    QString PayMode_;
    QString CheckNo_;
    QString CheckDate_;
    QString Bank_;
    QString Cashier_;
    QString UserID_;
    bool DirectPrint_ = false;
    QString CashMode_;
    QString CheckMode_;
    QString CreditCardMode_;
    QString RoomID_;
    QString Address_;
    double TotalAmount_ = 0;
    QString Company_;
    QString DcrDate_;
    QString ApprovalNumber_;
    QString Card_;
    double CashAmount_ = 0;
    double CheckAmount_ = 0;
    double CardAmount_ = 0;
    QString PaymentOf_;
    QString Particulars_;
    QString PrinterName_;
    QString CheckerID_;
    QString AssessUserID_;
    QString AssessNum_;
    QString DiscountCode_;
    QString RevenueID_;
    QString PaymentType_;
    bool isPharma_ = false;
    bool Reprint_ = false;
    QString TransDate_;
    double CashTendered_ = 0;
    double ChangeAmount_ = 0;
    QString ORType_;
};
