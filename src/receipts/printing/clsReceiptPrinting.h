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

#include "receipts/printing/ReceiptHeader.h"
#include "receipts/printing/ReceiptPrintLine.h"

#include "receipts/commands/CommandBuilders.h"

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
    // The whole header at once (the payor's apostrophes become backquotes, as SetPayor does).
    void SetHeader(const ReceiptHeader& header);
    const ReceiptHeader& Header() const { return header_; }
    void SetReceiptNum(const QString& v) { header_.ReceiptNum = v; }
    const QString& ReceiptNum() const { return header_.ReceiptNum; }
    // Every apostrophe of the payor is kept as a backquote.
    void SetPayor(const QString& v);
    const QString& Payor() const { return header_.Payor; }
    // The item code of every print-table row at site Q4TO.
    void SetItemID(const QString& v) { header_.ItemID = v; }
    const QString& ItemID() const { return header_.ItemID; }
    void SetHospnum(const QString& v) { header_.Hospnum = v; }
    const QString& Hospnum() const { return header_.Hospnum; }
    void SetPayMode(const QString& v) { header_.PayMode = v; }
    const QString& PayMode() const { return header_.PayMode; }
    void SetCheckNo(const QString& v) { header_.CheckNo = v; }
    const QString& CheckNo() const { return header_.CheckNo; }
    void SetCheckDate(const QString& v) { header_.CheckDate = v; }
    const QString& CheckDate() const { return header_.CheckDate; }
    void SetBank(const QString& v) { header_.Bank = v; }
    const QString& Bank() const { return header_.Bank; }
    void SetCashier(const QString& v) { header_.Cashier = v; }
    const QString& Cashier() const { return header_.Cashier; }
    void SetUserID(const QString& v) { header_.UserID = v; }
    const QString& UserID() const { return header_.UserID; }
    void SetDirectPrint(bool v) { header_.DirectPrint = v; }
    bool DirectPrint() const { return header_.DirectPrint; }
    // "*" when the receipt has a cash, check or card part, else empty.
    void SetCashMode(const QString& v) { header_.CashMode = v; }
    const QString& CashMode() const { return header_.CashMode; }
    void SetCheckMode(const QString& v) { header_.CheckMode = v; }
    const QString& CheckMode() const { return header_.CheckMode; }
    void SetCreditCardMode(const QString& v) { header_.CreditCardMode = v; }
    const QString& CreditCardMode() const { return header_.CreditCardMode; }
    void SetRoomID(const QString& v) { header_.RoomID = v; }
    const QString& RoomID() const { return header_.RoomID; }
    // When empty at print time, the company address of the receipt's account is looked up.
    void SetAddress(const QString& v) { header_.Address = v; }
    const QString& Address() const { return header_.Address; }
    void SetTotalAmount(rt::Currency v) { header_.TotalAmount = v; }
    rt::Currency TotalAmount() const { return header_.TotalAmount; }
    void SetCompany(const QString& v) { header_.Company = v; }
    const QString& Company() const { return header_.Company; }
    void SetDcrDate(const QString& v) { header_.DcrDate = v; }
    const QString& DcrDate() const { return header_.DcrDate; }
    void SetApprovalNumber(const QString& v) { header_.ApprovalNumber = v; }
    const QString& ApprovalNumber() const { return header_.ApprovalNumber; }
    void SetCard(const QString& v) { header_.Card = v; }
    const QString& Card() const { return header_.Card; }
    void SetCashAmount(rt::Currency v) { header_.CashAmount = v; }
    rt::Currency CashAmount() const { return header_.CashAmount; }
    void SetCheckAmount(rt::Currency v) { header_.CheckAmount = v; }
    rt::Currency CheckAmount() const { return header_.CheckAmount; }
    void SetCardAmount(rt::Currency v) { header_.CardAmount = v; }
    rt::Currency CardAmount() const { return header_.CardAmount; }
    void SetPaymentOf(const QString& v) { header_.PaymentOf = v; }
    const QString& PaymentOf() const { return header_.PaymentOf; }
    void SetParticulars(const QString& v) { header_.Particulars = v; }
    const QString& Particulars() const { return header_.Particulars; }
    // The cashier's printer model; kept, printing does not use it.
    void SetPrinterName(const QString& v) { header_.PrinterName = v; }
    const QString& PrinterName() const { return header_.PrinterName; }
    void SetCheckerID(const QString& v) { header_.CheckerID = v; }
    const QString& CheckerID() const { return header_.CheckerID; }
    void SetAssessUserID(const QString& v) { header_.AssessUserID = v; }
    const QString& AssessUserID() const { return header_.AssessUserID; }
    void SetAssessNum(const QString& v) { header_.AssessNum = v; }
    const QString& AssessNum() const { return header_.AssessNum; }
    void SetDiscountCode(const QString& v) { header_.DiscountCode = v; }
    const QString& DiscountCode() const { return header_.DiscountCode; }
    void SetRevenueID(const QString& v) { header_.RevenueID = v; }
    const QString& RevenueID() const { return header_.RevenueID; }
    // "V" VAT series, "NV" non-VAT, "QUENBAR" the separate series, "CP" company.
    void SetPaymentType(const QString& v) { header_.PaymentType = v; }
    const QString& PaymentType() const { return header_.PaymentType; }
    void SetisPharma(bool v) { header_.isPharma = v; }
    bool isPharma() const { return header_.isPharma; }
    void SetReprint(bool v) { header_.Reprint = v; }
    bool Reprint() const { return header_.Reprint; }
    void SetTransDate(const QString& v) { header_.TransDate = v; }
    const QString& TransDate() const { return header_.TransDate; }
    void SetCashTendered(rt::Currency v) { header_.CashTendered = v; }
    rt::Currency CashTendered() const { return header_.CashTendered; }
    void SetChangeAmount(rt::Currency v) { header_.ChangeAmount = v; }
    rt::Currency ChangeAmount() const { return header_.ChangeAmount; }
    // "" computerized OR, "MANUAL" manual OR, "TR" temporary receipt.
    void SetORType(const QString& v) { header_.ORType = v; }
    const QString& ORType() const { return header_.ORType; }
    // The receipt's own TIN, business style and PWD ID: every print row and the document carry
    // them; a job without them prints none.
    void SetTIN(const QString& v) { header_.TIN = v; }
    const QString& TIN() const { return header_.TIN; }
    void SetBusiness(const QString& v) { header_.Business = v; }
    const QString& Business() const { return header_.Business; }
    void SetPWDID(const QString& v) { header_.PWDID = v; }
    const QString& PWDID() const { return header_.PWDID; }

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
    // What a patient's debit card paid of the receipt (its payment movement), 0 for none.
    rt::Currency DebitCardPaid(const QString& receiptNumber) const;
    // The temporary receipts applied to a receipt: their numbers, and what each mode of payment
    // of the receipt carries of theirs (taken on them, not with the receipt).
    struct AppliedReceipts {
        QString numbers;
        rt::Currency cash, check, card, total;
    };
    AppliedReceipts TemporaryReceiptsApplied(const QString& receiptNumber) const;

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
    QString writtenPWDID_;
    std::vector<DumpTableArgs> writtenRows_;  // the rows the last SaveBuffer wrote

    ReceiptHeader header_;
};
