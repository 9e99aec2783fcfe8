#pragma once

// The checks the save button runs on an entry before it hands the entry to the save, in
// their fixed order, stopping at the first that fails, with their exact messages. The three
// receipt windows share them (a profile tells them apart). Before the numbered checks (after
// the temporary receipt's fees-only rule), every line entered must have an amount: a line
// whose amount box was left empty, at zero or not a number (going back from the box checks
// nothing) stops the save with the box's own message. Check 5 also refuses a cash amount
// below zero, and cash tendered missing for a cash amount (where the box is offered), not a
// number, or below the cash amount, whichever way the save was reached. A plain
// function of the entry's texts and lines; the look-ups and the boxes it needs are given.

#include "session/Site.h"
#include "entry/common/lines/ItemLine.h"
#include "entry/common/lines/PaymentLine.h"
#include "entry/common/save/ReceiptSeries.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace entry {

// The window's boxes and lines as the checks read them.
struct SaveCheckInput {
    QString totalAmount;      // txtTotalAmount
    QString totalPayment;     // txtTotalPayment
    QString payor;            // txtPatientName
    QString cashAmount;       // txtCashAmount
    QString checkAmount;      // txtCheckAmount
    QString cardAmount;       // txtCardAmount
    QString cashTendered;     // txtCashTendered
    // The box is offered (shown and enabled): a cash amount then needs a cash tendered.
    bool cashTenderedOpen = false;
    QString paymentCodeText;  // cboPaymentCode's text
    QString refNum;           // txtRefNum, as it stands
    QString idNum;            // txtIDNum
    std::vector<PaymentLine> paymentLines;  // the grid's data rows
    std::vector<ItemLine> itemLines;
};

// What the checks look up and ask. Message and input boxes take the box's prompt, style
// (the message-box style numbers) and title ("" for the application title).
struct SaveCheckServices {
    std::function<bool(const QString&)> IsReceiptUsedByBilling;
    std::function<bool(const QString&)> HasOverDepositRefundLine;
    std::function<bool(const QString&)> FindReceipt;
    std::function<bool(const QString&)> FindReceiptByPORef;
    std::function<std::optional<UsedReceipt>(const QString&)> RetrieveReceipt;
    std::function<int(const QString& prompt, int style, const QString& title)> MsgBox;
    std::function<QString(const QString& prompt)> InputBox;
};

// The message-box styles and answers the checks use.
namespace box {
inline constexpr int YesNo = 4;
inline constexpr int Critical = 16;
inline constexpr int Question = 32;
inline constexpr int Exclamation = 48;
inline constexpr int Information = 64;
inline constexpr int DefaultButton2 = 256;
inline constexpr int Yes = 6;
}  // namespace box

// LineAmount: the amount box of the first line without an amount (LineWithoutAmount); CashAmount:
// the first box of the tender, where a payment that does not meet the charges is typed.
enum class SaveFocus { None, PatientName, ChargeSlip, CashTendered, LineAmount, CashAmount };

// The first line entered (not blank, its slip mark aside) with no amount: its amount empty,
// zero or not a number (each is zero in the line); -1 when every line has one. The save never
// posts such a line.
int LineWithoutAmount(const std::vector<PaymentLine>& lines);
// The amount box's own message for such a line.
QString LineWithoutAmountMessage();

struct SaveCheckResult {
    bool passed = false;
    // 1 to 9: the check that stopped the save; 10: a line without an amount (run before the
    // numbered checks); 0 when passed.
    int failedCheck = 0;
    // The stop goes through the end step (the change and the slip number are emptied): the
    // payor, mode-of-payment, slip and used-receipt checks.
    bool throughEnd = false;
    SaveFocus focus = SaveFocus::None;
    bool totalAmountDisabled = false;  // the checks got as far as the payor check
    // The over-deposit refund receipt typed at check 3 (emptied by every run that has the
    // flag on); nullopt when the check did not run.
    std::optional<QString> overDepositPFReceipt;
    // Check 9 under a profile that offers the next number: the number was found used and the
    // cashier chose to go on under the next free one (the caller takes it).
    bool takeNextNumber = false;
};

// What tells the receipt kinds' checks apart. The checks keep their order and numbers; a
// profile leaves some out and words others its own way.
struct SaveCheckProfile {
    // Check 2 with fees only allowed: the OR refuses a doctors' fee item ("MD"); the temporary
    // receipt, which takes only doctors' fees then, refuses any item of another department and
    // runs this check before every other.
    bool feesOnlyEntry = false;
    bool overDepositRefund = true;   // check 3
    bool billingUsedNumber = true;   // check 8
    // Check 9: a number on file stops the save (the OR), or asks whether to take the next free
    // number and go on (the temporary receipt).
    bool offerNextNumber = false;
    // Check 2 where doctors' fees are kept to the temporary receipt (the OR's).
    bool doctorsFeeItems = true;
    // Check 7: "OT" payment codes need no slip (the manual receipt exempts only "P" and "D").
    bool slipExemptsOT = true;
    // The charges total is disabled before any check runs (the manual receipt's).
    bool disableTotalFirst = false;
};
// The computerized OR's checks.
SaveCheckProfile OfficialReceiptChecks();
// The temporary receipt's: the fees-only rule first, no over-deposit or billing-number check,
// the next number offered.
SaveCheckProfile TemporaryReceiptChecks();
// The manual receipt's: the zero total, the payor, the totals, a mode of payment, the slip
// (only "P" and "D" exempt), the number on file with the next number offered; the charges
// total disabled first.
SaveCheckProfile ManualReceiptChecks();

SaveCheckResult RunSaveChecks(const SaveCheckInput& in, const session::Site& site,
                              const SaveCheckServices& services,
                              const SaveCheckProfile& profile = OfficialReceiptChecks());

// The series named on the printer prompt before a save in the dual-series mode.
QString PrinterPromptSeries(bool quenbar, bool vat, bool nonVat);

}  // namespace entry
