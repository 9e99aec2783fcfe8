#pragma once

// The save of one computerized OR, as the OR window's save button calls it once the entry has
// passed its checks. The window hands it the entry as plain values (OrSaveRequest, built by
// the window; the save reads no widget), as the temporary and manual windows hand theirs to
// their saves; the save asks the receipt details, saves, posts and prints the receipt on the
// window's own connection, and gives back in the request what the window keeps afterwards.

#include "entry/pending/ReadBackAnswers.h"
#include "entry/common/save/ReceiptSave.h"
#include "platform/db/Connection.h"

#include <QString>

#include <functional>

struct OrSaveRequest {
    // The entry: lines, items, tender, series and the slip state the postings follow.
    entry::ReceiptSaveInput input;
    // The window's own connection, which the save's transaction runs on.
    db::Connection saveConnection;
    // What the receipt-details question starts from: the discount kind of the receipt and the
    // discount-class box's text.
    QString receiptDiscountType;
    QString discountClassText;
    // What the printed receipt carries besides the save's values.
    QString address;           // given back: the address the receipt details gave
    QString company;           // txtAccountName
    QString dischargeDate;
    QString slipNumber;        // the slip or assessment last loaded
    QString paymentTypeLabel;  // "QUENBAR", "V" or "NV": the series chosen
    // Given back to the window.
    QString loyaltyCardNumber;  // the card the receipt's points went to (the loyalty step)
    bool debitDepositMade = false;
    bool hospnumCashMode = false;
    rt::Currency change;  // the change the saved receipt holds, shown in the change box
    // A payment from the patient's debit card, accepted before the receipt is written: the
    // window shows the receipt as it will be saved (the card paying the amount, no cash).
    std::function<void(rt::Currency)> showDebitCardPayment;
};

class IReceiptSaver {
public:
    virtual ~IReceiptSaver() = default;
    // Saved: the save has ended, the window shows the change and resets; Stays: the save
    // refused the entry with its own message (or it was not saved), the entry stays;
    // NumberTaken: not saved, told: another save took the receipt's number meanwhile, the entry
    // stays and the window moves on to its next free number.
    virtual entry::SaveEnd SaveReceipt(OrSaveRequest& request) = 0;
    // Before the Save's checks: an earlier save whose commit's answer was lost is read back
    // and told. Saved: it is on file (printed, its counters kept; `request` receives what the
    // window keeps of it), the window goes on as after a save; SavedElsewhere: one kept since a
    // window closed or an earlier run is on file, the window offers its next number, saving
    // nothing now; Stays: not saved or still not known, the entry stays; Nothing: none waits.
    virtual entry::SaveEnd SettleEarlierSave(OrSaveRequest& /*request*/) { return entry::SaveEnd::Nothing; }
    // When the window opens, before it offers a number: an earlier save whose answer was lost
    // (kept by the save, or in the store since an earlier run) is read back on `save` and told.
    // True when it was read on file: the window offers its next number.
    virtual bool SettleOnOpen(db::Connection& /*save*/) { return false; }
};
