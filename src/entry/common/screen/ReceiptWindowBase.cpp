#include "entry/common/screen/ReceiptWindowBase.h"

#include "entry/amounts/EntryAmounts.h"
#include "entry/common/view/ReceiptScreenState.h"
#include "entry/common/lines/LineTotals.h"
#include "entry/common/slips/SlipLoading.h"
#include "entry/common/screen/EntryScreenSteps.h"
#include "entry/common/screen/EntryState.h"
#include "entry/common/screen/ScreenParts.h"
#include "entry/common/screen/SlipField.h"
#include "entry/common/screen/TypedLineLookups.h"
#include "entry/common/lines/TypedLines.h"
#include "common/clsRevenue.h"
#include "common/modRevenue.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/MsgBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTableView>
#include <QTimer>

#include <functional>
#include <utility>

namespace {

// Watches an open list's keys for Esc, which closes the list.
class ListEscWatch : public QObject {
public:
    ListEscWatch(QObject* parent, std::function<void()> onEsc) : QObject(parent), onEsc_(std::move(onEsc)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            onEsc_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onEsc_;
};

// Tells of every key, click and shortcut that reaches a widget of `window` (not one of the
// boxes it opens, which are windows of their own).
class AfterEventWatch : public QObject {
public:
    AfterEventWatch(QWidget* window, std::function<void()> handled)
        : QObject(window), window_(window), handled_(std::move(handled)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Shortcut:
            break;
        default:
            return false;
        }
        QObject* o = watched;
        while (o && !o->isWidgetType()) o = o->parent();
        auto* w = static_cast<QWidget*>(o);
        if (w && (w == window_ || window_->isAncestorOf(w))) handled_();
        return false;
    }

private:
    QWidget* window_;
    std::function<void()> handled_;
};

}  // namespace

namespace entry::screen {

namespace state = entry::shared;

ReceiptWindowBase::ReceiptWindowBase(QWidget* parent, EntryScreenProfile profile, const QString& objectName,
                                     CardList cards, TenderRules tenderRules)
    : QWidget(parent),
      ReceiptEntryScreen(std::move(profile)),
      paymentLines_(std::make_unique<PaymentLineModel>(Profile().paymentColumns())),
      itemLines_(std::make_unique<ItemLineModel>(Profile().itemColumns(false))),
      tender_(*this, tenderRules),
      cards_(cards) {
    setObjectName(objectName);
    BuildEntryScreen(this, *paymentLines_, *itemLines_);
    ui::FocusGuard::setCausesValidation(cmdReset, false);
    // Esc and Ctrl+F4 close the window, as they close every other window of the working area.
    // No box of these windows gives Esc a meaning of its own; where Qt's own controls do, they
    // win: a grid cell being edited ends its edit and an open list or calendar closes (each
    // takes the key before the window does), and the next Esc closes the window. Closing
    // checks no box: what is typed is dropped, once the cashier agreed.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_F4)}) {
        auto* key = new QShortcut(keys, this);
        key->setContext(Qt::WidgetWithChildrenShortcut);
        ui::FocusGuard::setCausesValidation(key, false);
        connect(key, &QShortcut::activated, this, &ReceiptWindowBase::CloseByKey);
    }
    // An open list (a box's popup) takes Esc before the window: the list closes. The window's
    // shortcut is offered the same key (the list is a child of the window's box), and leaves it
    // to the list.
    for (QComboBox* box : findChildren<QComboBox*>()) box->view()->installEventFilter(new ListEscWatch(this, [this] {
        escOnList_ = true;
        QTimer::singleShot(0, this, [this] { escOnList_ = false; });
    }));
}

void ReceiptWindowBase::BindFigures() {
    auto show = [this] { ShowFigures(); };
    for (QAbstractItemModel* m : {static_cast<QAbstractItemModel*>(paymentLines_.get()),
                                  static_cast<QAbstractItemModel*>(itemLines_.get())}) {
        connect(m, &QAbstractItemModel::dataChanged, this, show);
        connect(m, &QAbstractItemModel::rowsInserted, this, show);
        connect(m, &QAbstractItemModel::rowsRemoved, this, show);
        connect(m, &QAbstractItemModel::modelReset, this, show);
    }
    // The tender; and the line boxes, which the line being entered reads as they are typed
    // (an item of hospital-number cash mode is in the total as its amount box reads).
    for (QLineEdit* box : {txtCashAmount, txtCashTendered, txtCheckAmount, txtCardAmount, txtTRAmount, txtGrossAmount,
                           txtTotalDiscount, txtWTax, txtTransCode})
        if (box) connect(box, &QLineEdit::textChanged, this, show);
    // The payment code: the withholding a line subtracts depends on it.
    connect(cboPaymentCode, &QComboBox::currentIndexChanged, this, show);
    // And once after every key, click and shortcut the window handles, whatever its handler
    // changed (the line being entered, the payor's mode): no handler shows a figure itself.
    qApp->installEventFilter(new AfterEventWatch(this, [this] { ShowFiguresAfterEvent(); }));
}

void ReceiptWindowBase::ShowFiguresAfterEvent() {
    if (std::exchange(figuresAfterEvent_, true)) return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            figuresAfterEvent_ = false;
            ShowFigures();
        },
        Qt::QueuedConnection);
}

void ReceiptWindowBase::TenderOfScreen(ReceiptModel& receipt) const {
    receipt.cash = ReadBox(txtCashAmount->text());
    receipt.tendered = ReadBox(txtCashTendered->text());
    receipt.check = ReadBox(txtCheckAmount->text());
    receipt.card = ReadBox(txtCardAmount->text());
    receipt.applied = txtTRAmount ? ReadBox(txtTRAmount->text()) : rt::BoxAmount();
    receipt.debit = debitCardPaid_;
}

void ReceiptWindowBase::ShowDebitCardPayment(rt::Currency amount) {
    tenderBeforeDebit_.clear();
    for (QLineEdit* box : {txtCashAmount, txtCashTendered, txtCheckAmount, txtCardAmount}) {
        tenderBeforeDebit_ << box->text();
        const QSignalBlocker quiet(box);
        box->setText(box == txtCashAmount || box == txtCashTendered ? QStringLiteral("0.00") : QString());
    }
    debitCardPaid_ = amount.RoundedAsShown();
    ShowFigures();
}

void ReceiptWindowBase::DebitCardPaymentDone(bool saved) {
    if (!debitCardPaid_) return;
    debitCardPaid_.reset();
    if (!saved && tenderBeforeDebit_.size() == 4) {
        int i = 0;
        for (QLineEdit* box : {txtCashAmount, txtCashTendered, txtCheckAmount, txtCardAmount}) {
            const QSignalBlocker quiet(box);
            box->setText(tenderBeforeDebit_.at(i++));
        }
    }
    tenderBeforeDebit_.clear();
    ShowFigures();
}

ReceiptModel ReceiptWindowBase::LineEntryReceipt(int row, TotalsRule rule, const session::Site& site) const {
    ReceiptModel r;
    r.currentRow = row;
    r.totals.paymentCode = cboPaymentCode->currentText();
    r.totals.transCode = txtTransCode->text();
    r.rule = rule;
    r.site = site;
    r.cashLessCheckAndCard = tender_.Rules().cashLessCheckAndCard;
    return r;
}

void ReceiptWindowBase::ShowFigures() {
    if (showingFigures_ || FiguresHeld()) return;
    showingFigures_ = true;
    const auto done = qScopeGuard([this] { showingFigures_ = false; });
    // A cash amount that paid what the charges left beyond the check, card and temporary
    // receipts applied pays what they leave now; one still holding its proposal follows the
    // proposal; one typed to any other figure stays as typed.
    tender_.TenderedFollowsCash();
    ReceiptModel receipt = Receipt();
    TenderOfScreen(receipt);
    ReceiptFigures figures = WorkOutFigures(*paymentLines_, *itemLines_, receipt);
    if (!txtCashAmount->hasFocus() && tender_.FollowsCharges(figures.cashProposal, figures.cashLeft)) {
        TenderOfScreen(receipt);
        figures = WorkOutFigures(*paymentLines_, *itemLines_, receipt);
    }
    ShowState(*this, FiguresState(figures, receipt, *paymentLines_, txtGrossAmount->text(),
                                  {txtGrossAmount->hasFocus(), txtTotalAmount->hasFocus()}));
}

void ReceiptWindowBase::CloseByKey() {
    // Esc on an open list of a box closed the list: the window stays.
    if (escOnList_) return;
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) frame->close();
    else close();
}

void ReceiptWindowBase::RunUnchecked(const std::function<void()>& step) {
    const ui::FocusGuard::Paused paused(ui::FocusGuard::install(this));
    step();
}

void ReceiptWindowBase::ShowLineAfterRemoval() {
    const int row = CurrentLineRow();
    if (row < 0 || row >= paymentLines_->lineCount()) return;
    if (paymentLines_->line(row).IsLine()) {
        grdSlips->setCurrentIndex(paymentLines_->index(row, 1));
        cmdEdit_Click();
        return;
    }
    RunUnchecked([this] { EmptyLineBoxes(); });
}

ReceiptWindowBase::~ReceiptWindowBase() { CloseSaveConnection(SaveConnection, false); }

bool ReceiptWindowBase::EntryInProgress() const {
    // The "CASH" a cash transaction puts in the payor box is the window's, not the cashier's.
    const QString payor = txtPatientName->text().trimmed();
    return HasEntry(payor == QLatin1String("CASH") ? QString() : payor, *paymentLines_);
}

void ReceiptWindowBase::LoadSharedLists(const std::function<void()>& ownLists) {
    // A connection that cannot be opened is reported; the window stays usable and the save
    // reports the closed connection.
    OpenSaveConnection(SaveConnection, state::SharedConnection());
    LoadCards();
    if (ownLists) ownLists();
    LoadDiscountClasses();
    FillPaymentCodeList(*this);
}

void ReceiptWindowBase::cmdReset_Click() {
    if (!AskToDropEntry(txtPatientName->text())) return;
    DropEntryUnchecked([this] { StartNewReceipt(); });
}

void ReceiptWindowBase::StartNewReceipt() {
    {
        const QScopedValueRollback held(PaymentCodeHeld, true);
        ResetForm();
        txtRefNum->setText(NextFreeReceiptNumber());
    }
    FreshReceiptStarted();
}

void ReceiptWindowBase::FreshReceiptStarted() {
    ApplyCashTransSetup();
    ShowState(*this, FreshCashTransState());
}

void ReceiptWindowBase::ApplyCashTransSetup() {
    cboPaymentCode->setCurrentIndex(0);
    cboPaymentCode_Click();
}

void ReceiptWindowBase::WriteLine(PaymentField field, const QString& text) {
    const int r = CurrentLineRow();
    if (showingLine_ || r < 0 || r >= paymentLines_->lineCount()) return;
    paymentLines_->setText(r, field, text);
}

ReceiptWindowBase::TypedItemTaken ReceiptWindowBase::TakeTypedItemCode(clsRevenue& revenue,
                                                                       const QString& revenueAccountCode,
                                                                       const QString& revenueWithItems) {
    const QString trans = txtTransCode->text();
    using Kind = TypedItemLookup;
    const Kind kind = TypedItemLookupOf(revenueAccountCode, revenueWithItems, IsExamRevenue(trans));
    TypedItemTaken taken;
    if (kind == Kind::None) {
        txtItemCode->clear();
        return taken;
    }
    if (!state::FindTypedItem(revenue, kind, trans, txtItemCode->text())) {
        ui::MsgBox(QStringLiteral("Invalid Code"));
        taken.ok = false;
        return taken;
    }
    txtItemCode->setText(revenue.Code());
    if (kind == Kind::Doctor) {
        taken.doctor = true;
        txtParticulars->setText(revenue.Exam());
        const int r = CurrentLineRow();
        if (r >= 0 && r < paymentLines_->lineCount()) {
            paymentLines_->setText(r, PaymentField::WTaxFlag, QStringLiteral("N"));
            paymentLines_->setText(r, PaymentField::ReservedFlag, QStringLiteral("N"));
        }
        return taken;
    }
    taken.rate = rt::Currency::FromDouble(revenue.Rate());
    if (kind == Kind::WithItems) txtParticulars->setText(revenue.Exam());
    return taken;
}

void ReceiptWindowBase::LoadDiscountClasses() { LoadDiscountClassList(cboClass, state::SharedConnection()); }

void ReceiptWindowBase::LoadCards() {
    LoadCardList(cboCard, state::SharedConnection(), cards_ == CardList::ActiveOnly);
}

bool ReceiptWindowBase::txtChargeSlip_Validate() {
    if (FirstEmptySlipLeftBackwards(txtChargeSlip, paymentLines_->lineCount())) return true;
    if (!EnterSlipLine()) return false;
    AfterSlipFieldLeft(this, txtChargeSlip, [this] { txtChargeSlip_LostFocus(); });
    return true;
}

void ReceiptWindowBase::txtChargeSlip_LostFocus() { GoOnFromSlipField(*this, txtCashAmount); }

void ReceiptWindowBase::txtChargeSlip_F1() {
    PickPendingAssessment(*this, PendingAssessments, txtPatientName->text().left(3).trimmed(),
                          [this] { return EnterSlipLine(); });
}

void ReceiptWindowBase::txtPatientName_F1() {
    PickAssessmentForPayor(*this, PendingAssessments, [this] { return EnterSlipLine(); });
}

void ReceiptWindowBase::txtCashAmount_GotFocus() {
    tender_.CashAmountEntered();
    txtCashAmount->selectAll();
}

void ReceiptWindowBase::txtCashTendered_GotFocus() {
    tender_.CashTenderedEntered();
    txtCashTendered->selectAll();
}

bool ReceiptWindowBase::TakeGridLine() { return screen::TakeGridLine(*this, *paymentLines_, CurrentLineRow()); }

bool ReceiptWindowBase::AdvanceLine() {
    const bool filled = AdvanceToNextLine(*this, *paymentLines_, CurrentLineRow());
    RunUnchecked([this] { EmptyLineBoxes(); });
    return filled;
}

bool ReceiptWindowBase::RemoveLine(bool keepSlipMark) {
    // The line chosen in the grid becomes the current one only once it goes: a refused removal
    // leaves the boxes writing to the line they stood for.
    int& row = CurrentLineRow();
    int chosen = row;
    if (!screen::TakeGridLine(*this, *paymentLines_, chosen)) return false;
    // The temporary receipts applied pay no more than the charges, after a removal as at their
    // add: a removal that would leave them above what is left is refused.
    if (txtTRAmount && !txtTRAmount->text().trimmed().isEmpty()) {
        const ReceiptModel receipt = Receipt();
        const PaymentLine& line = paymentLines_->line(chosen);
        const rt::Currency off =
            CountsInTotal(line) ? line.Amount - (line.DiscAmount + LineWithholding(line, receipt.totals.paymentCode,
                                                                                    receipt.site, receipt.rule))
                                : rt::Currency();
        if (!AppliedStayWithinCharges(*this, off, QStringLiteral("The line was not removed."))) return false;
    }
    row = chosen;
    RemoveSlipLines(*itemLines_, paymentLines_->line(row).Reference);
    if (keepSlipMark || paymentLines_->lineCount() != 1) RemovePaymentLine(*paymentLines_, row);
    else paymentLines_->setLine(0, PaymentLine{});
    TakeLineAfterRemoval(*this, *paymentLines_, row);
    return true;
}

void ReceiptWindowBase::DeductItemFromLine(const ItemLine& removed, rt::Currency gross, rt::Currency discount) {
    int& row = CurrentLineRow();
    const int deducted = entry::DeductItemFromLine(*paymentLines_, removed.SlipReference, gross, discount);
    if (deducted < 0) return;
    // An assessment's line names all its items (the slip loader's assessment procedure).
    const bool joined = slips_->Profile().siteAssessmentProcedure;
    // What the line's particulars name is what it is saved and printed with: the item goes out
    // of them, and out of the box showing them.
    PaymentLine line = paymentLines_->line(deducted);
    const QString before = line.Description;
    line.Description = ParticularsAfterItemRemoved(before, removed, itemLines_->lines(), joined);
    if (line.Description != before) {
        paymentLines_->setLine(deducted, line);
        if (deducted == row && txtParticulars->text() == before) {
            const ui::FocusGuard::Paused paused(ui::FocusGuard::install(this));
            txtParticulars->setText(line.Description);
        }
    }
    if (deducted == row) return;
    // The line the item was taken from is now current: the boxes show it.
    row = deducted;
    RunUnchecked([this] { ShowLineAfterRemoval(); });
}

void ReceiptWindowBase::TakeLineWithoutAmount() {
    int& row = CurrentLineRow();
    const int line = LineWithoutAmount(paymentLines_->lines());
    const ui::FocusGuard::Paused paused(ui::FocusGuard::install(this));
    if (line >= 0 && line != row) {
        grdSlips->setCurrentIndex(paymentLines_->index(line, 1));
        row = line;
        cmdEdit_Click();
    }
    if (txtGrossAmount->isVisible()) {
        txtGrossAmount->setEnabled(true);
        txtGrossAmount->setFocus(Qt::OtherFocusReason);
    }
}

bool ReceiptWindowBase::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate || (ActivatesOnShow() && e->type() == QEvent::Show)) Activate();
    return QWidget::event(e);
}

void ReceiptWindowBase::closeEvent(QCloseEvent* event) {
    // However the window is closed (Esc, Ctrl+F4, the title bar's close), a receipt being
    // entered is not dropped without the cashier's word; No keeps the window as it was.
    if (!std::exchange(dropAgreed_, false) && EntryInProgress() &&
        ui::MsgBox(QStringLiteral("The receipt being entered has not been saved.\nClose it?"),
                   ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, QStringLiteral("Verification")) != ui::vbYes) {
        event->ignore();
        return;
    }
    CloseSaveConnection(SaveConnection, true);
    event->accept();
}

}  // namespace entry::screen
