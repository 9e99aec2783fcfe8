#pragma once

// The one shape of a receipt window's save (the OR, temporary and manual receipt windows): the
// window gathers its entry as plain values (ReceiptSaveRequest) and hands it to its saver; the
// saver asks what its kind asks before the transaction, writes the pending record, runs the
// one db::Transaction on the window's own connection, checks its rows, commits, settles and
// prints, and says how the press ended (SaveEnd); the window then shows the outcome. The
// saver of each kind is built on entry::screen::ReceiptSaverBase (its boxes are the screen's).

#include "entry/common/save/ReceiptSave.h"
#include "entry/pending/ReadBackAnswers.h"
#include "platform/db/Connection.h"
#include "platform/runtime/Currency.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace entry {

struct ReceiptSaveRequest {
    // The entry: lines, items, tender, series and the slip state the postings follow.
    ReceiptSaveInput input;
    // The window's own connection, which the save's transaction runs on.
    db::Connection saveConnection;
    // What the OR's receipt-details question starts from: the discount kind of the receipt and
    // the discount-class box's text.
    QString receiptDiscountType;
    QString discountClassText;
    // What the printed receipt carries besides the save's values.
    QString address;           // the OR's is given back: the address the receipt details gave
    QString company;           // the account's name as the paper prints it
    QString dischargeDate;
    QString slipNumber;        // the slip or assessment last loaded
    QString paymentTypeLabel;  // the OR's "QUENBAR", "V" or "NV": the series chosen
    // Given back to the window.
    QString loyaltyCardNumber;  // the card the receipt's points went to (the loyalty step)
    bool debitDepositMade = false;
    bool hospnumCashMode = false;
    rt::Currency change;   // the change the saved receipt holds, shown in the change box
    QStringList saved;     // the numbers of the receipts saved, in order
    bool printFailed = false;  // saved, but one of them not printed
    // A payment from the patient's debit card, accepted before the receipt is written: the
    // window shows the receipt as it will be saved (the card paying the amount, no cash).
    std::function<void(rt::Currency)> showDebitCardPayment;
};

class IReceiptSaver {
public:
    virtual ~IReceiptSaver() = default;
    // Saved: the save has ended (printed, or its printing told), the window goes on to its next
    // receipt; Stays: refused with its own message, or not saved, the entry stays; NumberTaken:
    // not saved, told: another save took the receipt's number meanwhile, the entry stays and the
    // window may move on to its next free number.
    virtual SaveEnd SaveReceipt(ReceiptSaveRequest& request) = 0;
    // Before the Save's checks: an earlier save whose commit's answer was lost is read back and
    // told. Saved: it is on file (printed, its counters kept; `request` receives what the
    // window keeps of it), the window goes on as after a save; SavedElsewhere: one kept since a
    // window closed or an earlier run is on file, the window offers its next number, saving
    // nothing now; Stays: not saved or still not known, the entry stays; Nothing: none waits.
    virtual SaveEnd SettleEarlierSave(ReceiptSaveRequest& /*request*/) { return SaveEnd::Nothing; }
    // When the window opens, before it offers a number: an earlier save whose answer was lost
    // (kept by the save, or in the store since an earlier run) is read back on `save` and told.
    // True when it was read on file: the window offers its next number.
    virtual bool SettleOnOpen(db::Connection& /*save*/) { return false; }
};

}  // namespace entry
