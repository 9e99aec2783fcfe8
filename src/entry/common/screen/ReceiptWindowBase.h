#pragma once

// What the three receipt windows (the computerized OR, the temporary receipt and the manual
// receipt) are made of alike: the receipt-entry screen built from the window's profile, the
// payment and item lines it shows, the slip controller, the window's own save connection, and
// the steps every one of them takes the same way (the lists it loads first, the slip box and
// the pending assessments' F1, the line chosen in the grid, Next, Remove Line, an item taken off
// its line, the cash boxes entered, activation and closing). Each window adds its profile, its
// current line (CurrentLineRow) and what only it does.

#include "common/ReceiptEntryWindow.h"
#include "entry/common/view/EntryControllers.h"
#include "entry/common/lines/LineModels.h"
#include "entry/common/lines/ReceiptFigures.h"
#include "entry/common/screen/ReceiptEntryScreen.h"
#include "entry/common/screen/SeriesEnd.h"
#include "entry/common/slips/SlipController.h"
#include "platform/db/Connection.h"
#include "platform/runtime/Currency.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QCloseEvent;
class QEvent;
class clsAssess;
class clsRevenue;

namespace entry::screen {

class ReceiptWindowBase : public QWidget, public ReceiptEntryWindow, public ReceiptEntryScreen {
public:
    ~ReceiptWindowBase() override;
    ReceiptWindowBase(const ReceiptWindowBase&) = delete;
    ReceiptWindowBase& operator=(const ReceiptWindowBase&) = delete;

    // A payor typed or a line that is not blank.
    bool EntryInProgress() const override;
    void AgreeToDropEntry() override { dropAgreed_ = true; }

    // The figures of the receipt shown as worked out from it (WorkOutFigures, FiguresState):
    // each line's net, the Item Amount and Sub Total of the line being entered, the Total Amount
    // Of Charges, a cash amount still holding its proposal proposed again, the Total Payment
    // and the Change. It runs by itself after every change of the lines, the items, the tender
    // boxes and the payment code, and once after every key, click and shortcut the window
    // handles (BindFigures): no handler shows or writes a figure of its own. A receipt set up
    // without events (a test's) is shown by calling it.
    void ShowFigures();

    PaymentLineModel& PaymentLines() { return *paymentLines_; }
    ItemLineModel& ItemLines() { return *itemLines_; }
    // The slip decisions: the shared slip controller on the window's loader profile (the
    // window makes it as it binds its slip box).
    SlipController& Slips() { return *slips_; }

    // The slip box's entry on the current line (EnterSlipLine of the shared slip steps, with the
    // window's company class); false when the slip is refused.
    virtual bool EnterSlipLine() = 0;
    // The slip box left: its slip entered on the current line (a first line left empty
    // backwards is let go), then the keys go on (txtChargeSlip_LostFocus); false keeps the
    // cashier in the box.
    virtual bool txtChargeSlip_Validate();
    // Where the keys go on from the slip box (GoOnFromSlipField): a slip's line on to its code
    // or particulars, a blank slip on to the cash amount.
    virtual void txtChargeSlip_LostFocus();
    // F1 in the slip box: a pending assessment of the payor typed so far picked as the slip.
    virtual void txtChargeSlip_F1();
    // F1 in the payor box: a pending assessment of any payor picked as the slip.
    void txtPatientName_F1();
    // The pending assessments' pick list (and the fee list of a patient), made on first use.
    std::shared_ptr<clsAssess> PendingAssessments;

    // Edit Line: the line chosen in the grid becomes the current line, shown in the line boxes.
    virtual void cmdEdit_Click() = 0;
    // An item removed from the items' tab is taken off its slip's payment line, its amounts and
    // its description in the line's particulars (ParticularsAfterItemRemoved; an assessment's
    // line names all its items where the loader's profile says so); the line it was taken from
    // becomes the current line and the line boxes show it. No line of that slip: the line being
    // entered stays the current one.
    void DeductItemFromLine(const ItemLine& removed, rt::Currency gross, rt::Currency discount);
    // After Remove Line, or an item taken off another line: the line boxes show the current
    // line as Edit Line shows it (the grid's current index on it), or are emptied
    // (EmptyLineBoxes) with no field's check on the way where that row holds no line, so no box
    // keeps what the line removed held: the slip box never keeps the number of a slip that is
    // no longer the current line's, which leaving it would load into that line.
    virtual void ShowLineAfterRemoval();

    // The window's own connection: the save runs on it.
    db::Connection SaveConnection;

    // A payment from the patient's debit card accepted at the save: the window shows the
    // receipt as it is saved, the card paying `amount` (in the Total Payment) and nothing
    // taken in cash, check or card. Once the save is done, or stopped (the tender as it was
    // given back), DebitCardPaymentDone.
    void ShowDebitCardPayment(rt::Currency amount);
    void DebitCardPaymentDone(bool saved);

    // The cash amount and the cash tendered entered: the tender proposes what they are to hold
    // (TenderController), the box's text selected.
    void txtCashAmount_GotFocus();
    void txtCashTendered_GotFocus();

    // The card list and the discount classes filled again (the load and the reset do it).
    void LoadCards();
    void LoadDiscountClasses();

    // The window sets its boxes itself (its load, a fresh receipt, a payor refused): a change of
    // payment code meanwhile is not the cashier's choice and sets nothing up.
    bool PaymentCodeHeld = false;
    // Every box as the window opened it, nothing of the last receipt kept.
    virtual void ResetForm() = 0;
    // The receipt number the window's series offers next.
    virtual QString NextFreeReceiptNumber() = 0;
    // A payment code chosen: what the code sets up (nothing while PaymentCodeHeld).
    virtual void cboPaymentCode_Click() = 0;
    // The Reset button (Alt+R): asked first where an entry would be lost, then the entry
    // dropped unchecked (DropEntryUnchecked) for a fresh receipt (StartNewReceipt).
    virtual void cmdReset_Click();

protected:
    // Builds the screen of `profile` on this widget, named `objectName`. `cards`: which cards
    // the card list offers (the active ones, or every card on file).
    enum class CardList { ActiveOnly, EveryCard };
    ReceiptWindowBase(QWidget* parent, EntryScreenProfile profile, const QString& objectName, CardList cards,
                      TenderRules tenderRules);

    // The receipt as the window holds it: the line being entered, the inputs and rule of its
    // totals. The tender is the screen's (TenderOfScreen).
    virtual ReceiptModel Receipt() const = 0;
    // The window is filling its fields from a line or emptying them: no figure is shown until
    // it is done (it runs ShowFigures then).
    virtual bool FiguresHeld() const { return false; }
    // The tender boxes' texts into the receipt.
    void TenderOfScreen(ReceiptModel& receipt) const;
    // The receipt whose line being entered is `row`, its nets under `rule` at `site`, the
    // payment code and transaction code as the screen shows them.
    ReceiptModel LineEntryReceipt(int row, TotalsRule rule, const session::Site& site) const;

    // The first steps of every window's load: its own connection opened, the card list
    // filled, then what the window loads of its own (`ownLists`), then the discount classes and
    // the payment codes.
    void LoadSharedLists(const std::function<void()>& ownLists = {});

    // The payment line the line boxes edit (model row; the first line is row 0): the window's
    // own, kept with its receipt's values.
    virtual int& CurrentLineRow() = 0;
    // The line boxes emptied for a fresh line without writing anything into the current line.
    virtual void EmptyLineBoxes() = 0;

    // The item code of a typed line left (the OR's and the temporary receipt's): looked up in
    // `revenue` under the transaction code as the line's revenue says (TypedItemLookupOf). No
    // look-up: the box emptied. Not on file: "Invalid Code", and `ok` false. A doctor: his code
    // in the box and his name in Particulars, the current line neither withheld nor reserved
    // (the cashier types the fee). An exam or item: its code in the box, its name in
    // Particulars where the revenue has items, and its rate to show in Item Amount.
    struct TypedItemTaken {
        bool ok = true;
        bool doctor = false;
        std::optional<rt::Currency> rate;
    };
    TypedItemTaken TakeTypedItemCode(clsRevenue& revenue, const QString& revenueAccountCode,
                                     const QString& revenueWithItems);

    // A line box's text written into the current line's field, unless the boxes are being
    // filled from a line (showingLine_) or there is no current line.
    void WriteLine(PaymentField field, const QString& text);
    bool showingLine_ = false;  // the boxes are being filled from a line: nothing is written back

    // The line the grid has chosen becomes the current line; false when there is none.
    bool TakeGridLine();
    // Next: the line after the current one becomes current (appended when needed); the line
    // boxes are emptied (EmptyLineBoxes), and the focus it moves to the new line leaves the
    // emptied box unchecked (its line was checked when Next was pressed); true when the line now
    // current holds a line entered before (the window shows it in the fields).
    bool AdvanceLine();
    // Remove Line: the current line and its slip's items taken off (a lone line is emptied;
    // `keepSlipMark`: it keeps its slip mark), the line after it chosen; false when the grid
    // has no line chosen or the removal is refused (nothing is removed, the current line stays).
    bool RemoveLine(bool keepSlipMark);

    // The save stopped at a line without an amount (GoToLineWithoutAmount): that line becomes
    // the current one, shown in the fields (Edit Line) where another line was shown, and the
    // focus goes to its amount box (opened for it) with no field's check on the way.
    void TakeLineWithoutAmount();

    // Reset: the entry is dropped by `reset` with no field's check on the way. The button's
    // press finishes no edit, and the focus the reset moves to Payment Code leaves the field
    // being edited unchecked: the field is emptied with the rest.
    void DropEntryUnchecked(const std::function<void()>& reset) { RunUnchecked(reset); }
    // A fresh receipt: every box as the window opened it (ResetForm) under the next free
    // number, the payment code held meanwhile; then the code it shows set up
    // (FreshReceiptStarted).
    void StartNewReceipt();
    // The list's first code, "CASH TRANS", chosen and set up, its amount open, the keys at the
    // payment code.
    virtual void FreshReceiptStarted();
    // The list's first code chosen and what it sets up done.
    void ApplyCashTransSetup();
    // A step of the program that empties boxes and moves the focus itself: no field's check
    // runs on the way.
    void RunUnchecked(const std::function<void()>& step);

    // Esc or Ctrl+F4: the window closes as its frame's close would, asking first when an
    // entry would be lost. Not for the Esc that closed an open list of a box (escOnList_).
    void CloseByKey();
    bool escOnList_ = false;

    // Runs on activation (and, where the window asks, when it is first shown).
    virtual void Activate() = 0;
    virtual bool ActivatesOnShow() const { return false; }

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    std::unique_ptr<PaymentLineModel> paymentLines_;
    std::unique_ptr<ItemLineModel> itemLines_;
    std::unique_ptr<SlipController> slips_;
    // The window's series told at its end once, not at every activation.
    SeriesEnd seriesEnd_;
    // The tender: the cash amount and cash tendered proposed, the amounts checked.
    TenderController tender_;

    // Every change of the lines, the items, the line boxes and the tender boxes shows the
    // figures: bound once the window has bound its own handling of those boxes (which writes
    // them into the line first).
    void BindFigures();

private:
    void ShowFiguresAfterEvent();
    bool figuresAfterEvent_ = false;
    bool showingFigures_ = false;
    std::optional<rt::Currency> debitCardPaid_;  // what the debit card pays, while its save runs
    QStringList tenderBeforeDebit_;  // cash, tendered, check and card as typed before it
    CardList cards_;
    bool dropAgreed_ = false;
};

}  // namespace entry::screen
