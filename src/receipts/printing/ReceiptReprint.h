#pragma once

// What the reprint window (frmReceiptEntry) does without its controls: the check of a typed
// receipt number, the look-ups that gather an issued receipt's header values, the reprint
// log, and the print job that reprints the receipt.
//
// Every value gathered is cleared at the start of each View, so a receipt never prints what
// an earlier receipt left (its room, company, card, particulars, tax ID or business style).
// Every receipt number reaches its statements escaped.

#include "receipts/printing/ReceiptHeader.h"

#include "platform/db/Connection.h"
#include "platform/runtime/Currency.h"

#include <QString>

#include <memory>
#include <vector>

class clsReceiptPrinting;

class ReceiptReprint {
public:
    // The values gathered for printing: the receipt's header (from the receipt check, the
    // receipt's tender and account, the patient's other information and the receipt master)
    // and the account ID the look-ups went by.
    struct Values {
        ReceiptHeader Header;
        QString IDNum;
    };

    // The receipt as it was issued, whatever later corrections did to it (an auditor compares
    // the reprint with the original): its lines as sold and as its save printed them, a line
    // of a loaded slip on an official receipt as that slip's items, each whole (its item,
    // description, quantity and amount; ten items at most, as the save prints them), a line
    // without items (or whose items do not add up to it, or of a temporary receipt, which
    // prints each slip on one line) as it stands; the netting lines of an adjustment or a
    // refund left out, each being a document of its own; and what the corrections' deductions
    // took off its total, cash, check, card and change, so that the issued figures are the
    // figures on file less the deductions.
    struct IssuedLine {
        QString itemCode, reference, description;
        double quantity = 0;  // 0 for a line as it stands (its quantity is not printed)
        rt::Currency amount;
        QString group;  // the line it belongs to: lines of the same item and slip stay apart
    };
    struct Issued {
        std::vector<IssuedLine> lines;
        rt::Currency deductedTotal, deductedCash, deductedCheck, deductedCard, deductedChange;
    };
    static Issued ReadIssued(db::Connection connection, const QString& receipt);

    // The number as the box shows it after its check: its blanks taken out, in capitals, "OR"
    // put in front of a text that begins with neither "OR" nor "PR".
    static QString Normalized(const QString& typed);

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
    // header set, connected to the shared connection, ready for PrintReceipt. The job's header carries the
    // receipt's own TIN and PWD ID (its business style stays empty: the receipt master's is
    // the save's, not the reprint's); nothing of them outlives the job. A temporary receipt
    // ("PR...") prints on the temporary receipt's document. The receipt prints as issued
    // (ReadIssued): its lines go to the cashier's rows of the print table, which every receipt
    // document prints, with its total and tender before later corrections. withLogo: "With LOGO".
    std::unique_ptr<clsReceiptPrinting> PrepareView(const QString& receipt, bool withLogo);

    // PrepareView, then PrintReceipt: the receipt opens in the modal report viewer.
    void View(const QString& receipt, bool withLogo);

    const Values& Kept() const { return values_; }

private:
    void ClearViewValues();

    Values values_;
    QString checked_;
};
