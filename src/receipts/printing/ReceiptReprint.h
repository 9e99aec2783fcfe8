#pragma once

// What the reprint window (frmReceiptEntry) does without its controls: the check of a typed
// receipt number, the look-ups that gather an issued receipt's header values, the reprint
// log, and the print job that reprints the receipt.
//
// Every value gathered is cleared at the start of each View, so a receipt never prints what
// an earlier receipt left (its room, company, card, particulars, tax ID or business style).
// Every receipt number reaches its statements escaped.

#include <QString>

#include <memory>

class clsReceiptPrinting;

class ReceiptReprint {
public:
    // The values gathered for printing.
    struct Values {
        // From the receipt check.
        QString Payor;
        QString CheckNum;
        QString Bank;
        // From LoadOrInfo.
        double CashAmount = 0;
        double CheckAmount = 0;
        double CardAmount = 0;
        QString ApprovalNum;
        QString IDNum;
        QString TransDate;
        QString CardName;
        // From LoadPatientOtherInfo.
        QString RoomID;
        QString Hospnum;
        QString Address;
        QString Company;
        QString DcrDate;
        // From the receipt master.
        QString Particulars;
        double CashTendered = 0;
        double ChangeAmount = 0;
        // The receipt total, the pharmacy test and the discount revenue.
        double TotalAmount = 0;
        bool isPharmacy = false;
        QString DiscountRevenueID;
        QString AssessmentNum;
    };

    // The number as the box shows it after its check: "OR" is put in front of a text that
    // begins with neither "OR" nor "PR".
    static QString Normalized(const QString& text);

    // The check of the receipt box: looks the receipt up (clsOfficialReceipt). Not on file:
    // "Receipt # <number> is not found on file."; cancelled: "Receipt # <number> is already
    // cancelled."; the message is returned and nothing is kept. Found: its payor, check
    // number and bank are kept and "" is returned. `number` is used as given (normalize it
    // first).
    QString CheckReceipt(const QString& number);
    // The number the last successful check accepted ("" before any).
    const QString& CheckedReceipt() const { return checked_; }

    // Billing..spCash_GetORInfo of the receipt: tender, account ID, date and card.
    void LoadOrInfo(const QString& receipt);
    // Billing..spCash_GetOtherInfo of the account: room, hospital number, address, company
    // and discharge date.
    void LoadPatientOtherInfo(const QString& idNum);

    // One View of the receipt: clears the values of an earlier View (not those of the check),
    // gathers the receipt's values, logs the reprint and returns the print job with its
    // header set, connected to the shared connection, ready for PrintReceipt. Sets the shared
    // ReceiptTIN, ReceiptPWDID and ReceiptBusiness (the latter always empty: the receipt
    // master's business style is the save's, not the reprint's). withLogo: "With LOGO".
    std::unique_ptr<clsReceiptPrinting> PrepareView(const QString& receipt, bool withLogo);

    // PrepareView, then PrintReceipt: the receipt opens in the modal report viewer.
    void View(const QString& receipt, bool withLogo);

    const Values& Kept() const { return values_; }

private:
    void ClearViewValues();

    Values values_;
    QString checked_;
};
