#include "entry/pr/frmTemporaryReceipt.h"

#include "common/clsAccountCode.h"
#include "common/clsRevenue.h"
#include "entry/common/view/ReceiptScreenState.h"
#include "entry/common/discounts/Discounts.h"
#include "entry/amounts/EntryAmounts.h"
#include "entry/common/lines/LineTotals.h"
#include "entry/common/lines/OrColumnMaps.h"
#include "entry/common/payors/PayorLookups.h"
#include "entry/common/save/ReceiptSeries.h"
#include "entry/common/tender/Tender.h"
#include "entry/common/lines/TypedLines.h"
#include "entry/common/screen/FieldHooks.h"
#include "entry/common/screen/EntryLookups.h"
#include "entry/common/screen/EntryScreenSteps.h"
#include "entry/common/screen/EntryState.h"
#include "entry/common/screen/SlipField.h"
#include "entry/common/screen/ScreenParts.h"
#include "platform/db/DbError.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FocusColour.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/SelectOnEntry.h"
#include "platform/ui/WaitCursor.h"

#include <QShortcut>
#include <QCloseEvent>
#include <QComboBox>
#include <QScopedValueRollback>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

using entry::PaymentField;
namespace state = entry::shared;

frmTemporaryReceipt::frmTemporaryReceipt(QWidget* parent)
    // The whole total is proposed as the cash amount, only into a blank box.
    : ReceiptWindowBase(parent, entry::TemporaryScreenProfile(), QStringLiteral("frmTemporaryReceipt"),
                        CardList::EveryCard, entry::TenderRules{false, false}) {
    BindFields();
    BindSlipFields();
    BindFigures();
    BindPayorFields();
    Load();
}

frmTemporaryReceipt::~frmTemporaryReceipt() = default;

// ---------------------------------------------------------------------------------------
// Load, activate, unload.

void frmTemporaryReceipt::Load() {
    {
        const QScopedValueRollback held(PaymentCodeHeld, true);
        LoadSharedLists();
        entry::screen::ShowShiftHeader({txtCollector, txtPrincipalOR, txtCollectionDate, txtShift, txtRemitDate});
        entry::screen::ShowBatchOption(*this);
        InitTable();
    }
    // The list shows "CASH TRANS": its fields are set up to match.
    ApplyCashTransSetup();
    SettleKeptSave();
    if (txtRefNum->text().trimmed().isEmpty()) txtRefNum->setText(NextFreeReceiptNumber());
    SetTenderDates();
    // The PR number is shown, not typed: the entry begins at the payment code.
    cboPaymentCode->setFocus(Qt::OtherFocusReason);
}

void frmTemporaryReceipt::Activate() {
    if (txtRefNum->text().trimmed().isEmpty()) txtRefNum->setText(NextFreeReceiptNumber());
    // A date the cashier set for a check or card being typed is kept.
    if (txtCheckAmount->text().trimmed().isEmpty() && txtCardAmount->text().trimmed().isEmpty()) SetTenderDates();
}

void frmTemporaryReceipt::SetTenderDates() { entry::screen::SetTenderDates(*this); }

void frmTemporaryReceipt::InitTable() {
    entry::screen::LayOutLineGrids(*this, *paymentLines_, *itemLines_, state::DiscountOption());
    CurrentRow = 0;
}

QString frmTemporaryReceipt::NextFreeReceiptNumber() {
    session::ReceiptCounter counter = state::ReadNextPRNumber();
    const QString number = entry::screen::NextFreeNumberShown(entry::TemporarySeries(state::ReadSeries()), counter, seriesEnd_);
    state::WriteNextPRNumber(counter);
    return number;
}

// ---------------------------------------------------------------------------------------
// Payment codes.

void frmTemporaryReceipt::cboPaymentCode_Click() {
    if (PaymentCodeHeld) return;
    state::SetCurrentPaymentCode(codes_.Choose(cboPaymentCode->currentText()).code);
}

// ---------------------------------------------------------------------------------------
// The line fields write through into the current line.

entry::ReceiptModel frmTemporaryReceipt::Receipt() const {
    // The whole total is proposed as the cash amount: the window's tender rule.
    return LineEntryReceipt(CurrentRow, entry::TotalsRule::NoWithholding, state::CurrentSite());
}

void frmTemporaryReceipt::BindFields() {
    entry::screen::InstallEntryKeyRules(this);
    ui::FocusColour::install(this)->exclude(txtRefNum);

    ui::EnterMovesFocus* enter = ui::EnterMovesFocus::install(this);
    enter->setBeforeMove([this](QWidget* field) {
        if (const std::optional<bool> moved =
                entry::screen::CommonEnterMove(*this, codes_, field, [this] { cboPaymentCode_Click(); }))
            return *moved;
        if (field == cboClass) {
            cboClass_Enter();
            return false;
        }
        if (field == txtAccountCode && cboPaymentCode->currentText().startsWith(QLatin1Char('L')) &&
            txtAccountCode->text().trimmed().isEmpty()) {
            txtCashTendered->setFocus(Qt::TabFocusReason);
            return true;
        }
        return false;
    });
    connect(cboPaymentCode, qOverload<int>(&QComboBox::activated), this, [this] { cboPaymentCode_Click(); });

    // The sub total is the line's net as worked out from its amount and discount: shown, never
    // typed, and nothing of it is written back into the line.
    txtNetAmount->setReadOnly(true);
    const std::pair<QLineEdit*, PaymentField> through[] = {
        {txtChargeSlip, PaymentField::Reference}, {txtTransCode, PaymentField::Code},
        {txtParticulars, PaymentField::Description}};
    for (const auto& [box, field] : through)
        connect(box, &QLineEdit::textChanged, this, [this, f = field](const QString& t) { WriteLine(f, t); });
    // The item amount writes its line (a credit line negated), then the totals follow; the
    // percent and the typed discount are taken when they are left.
    BindLines();
    connect(txtAccountCode, &QLineEdit::textChanged, this, [this] { txtAccountCode_Change(); });
    connect(cboClass, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { cboClass_Click(); });
    connect(cboClass, &QComboBox::editTextChanged, this, [this] { cboClass_Change(); });

    entry::screen::BindBatchOptions(*this, this);

    auto lookupButton = [this](QPushButton* button, QWidget* field) {
        connect(button, &QPushButton::clicked, this, [field] {
            if (field->isEnabled() && field->isVisible()) field->setFocus(Qt::OtherFocusReason);
            ui::EnterMovesFocus::moveNext(field);
        });
    };
    lookupButton(cmdChargeSlip, txtChargeSlip);
    lookupButton(cmdItemCode, txtItemCode);
    lookupButton(cmdTransactionCode, txtTransCode);
    connect(cmdAccountCode, &QPushButton::clicked, this, [this] {
        clsAccountCode account;
        try {
            if (!account.Validate(QString())) return;
        } catch (const db::DbError& e) {
            ui::DbErrorBox(e);
            return;
        }
        txtAccountCode->setText(account.Code());
        txtAccountCode->setFocus(Qt::OtherFocusReason);
        ui::EnterMovesFocus::moveNext(txtAccountCode);
    });
    connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdRemove, &QPushButton::clicked, this, [this] { cmdRemove_Click(); });
    connect(cmdReset, &QPushButton::clicked, this, [this] { cmdReset_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    // F2 saves, as in the OR window.
    auto* save = new QShortcut(QKeySequence(Qt::Key_F2), this);
    save->setContext(Qt::WidgetWithChildrenShortcut);
    connect(save, &QShortcut::activated, this, [this] { cmdSave_Click(); });
    entry::screen::OnFocusIn(txtRefNum, [this] { txtRefNum_GotFocus(); });
    entry::screen::OnFocusIn(txtGrossAmount, [this] { amountOnEntry_ = txtGrossAmount->text(); });

    // The tender.
    entry::screen::OnFocusIn(txtCashAmount, [this] { txtCashAmount_GotFocus(); });
    entry::screen::OnFocusIn(txtCashTendered, [this] { txtCashTendered_GotFocus(); });
    // Typed over however they are entered: a click keeps the proposal selected.
    for (QLineEdit* box : {txtCashAmount, txtCashTendered, txtCheckAmount, txtCardAmount}) ui::SelectAllOnEntry(box);
    ui::FocusGuard* guard = ui::FocusGuard::install(this);
    guard->guard(txtAccountCode, [this] { return txtAccountCode_Validate(); });
    guard->guard(txtRefNum, [this] { return txtRefNum_Validate(); });
    guard->guard(txtTransCode, [this] { return txtTransCode_Validate(); });
    entry::screen::WatchTransCodeTyping(txtTransCode);
    guard->guard(txtItemCode, [this] { return txtItemCode_Validate(); });
    // Going back writes nothing of the box's text: the box and its line keep the amount they had
    // when it was entered (the save refuses a line without one).
    guard->guardForward(txtGrossAmount, [this] { return txtGrossAmount_Validate(); }, [this] { PutBackLineAmount(); });
    guard->guard(txtParticulars, [this] { return txtParticulars_Validate(); });
    guard->guard(txtPercent, [this] { return txtPercent_Validate(); });
    guard->guard(txtTotalDiscount, [this] { return ValidateTotalDiscount(); });
    guard->guard(txtTotalAmount, [this] { return txtTotalAmount_Validate(); });
    guard->guard(txtCashTendered, [this] { return txtCashTendered_Validate(); });
    guard->guard(txtCardAmount, [this] { return txtCardAmount_Validate(); });
    guard->guard(txtCheckAmount, [this] { return txtCheckAmount_Validate(); });
}

// ---------------------------------------------------------------------------------------
// Line buttons and reset.

bool frmTemporaryReceipt::cmdNext_Click() {
    if (const std::optional<QString> refused = entry::ItemsOfTheOtherWindow(
            entry::FeeWindow::Temporary, itemLines_->lines(), state::CurrentSite().IsAllowMDEntryValidate)) {
        ui::MsgBox(*refused, ui::vbInformation);
        return false;
    }
    // The fields are emptied without touching the line now current: it may hold a line
    // entered before, which comes back into the fields below.
    const bool filled = AdvanceLine();
    if (filled) cmdEdit_Click();
    return true;
}

void frmTemporaryReceipt::cmdEdit_Click() {
    if (!TakeGridLine()) return;
    const entry::PaymentLine line = paymentLines_->line(CurrentRow);
    showingLine_ = true;
    entry::screen::ShowLineTexts(*this, line);
    entry::screen::ShowLineDiscountOption(*this, line);
    txtPercent->setText(line.Percent);
    txtTotalDiscount->setText(entry::DisplayAmount(line.DiscAmount));
    showingLine_ = false;
    // The line's class is chosen again: its class and discount are written anew.
    SelectClassEntry(line.MSS.isEmpty() ? 0 : cboClass->findText(line.MSS));
}

void frmTemporaryReceipt::cmdRemove_Click() {
    if (!RemoveLine(true)) return;
    ShowLineAfterRemoval();
    // A cash amount already typed pays what the new charges leave beyond the check and card.
    tender_.CashFollowsRemoval();
    if (txtChargeSlip->isEnabled()) txtChargeSlip->setFocus();
}

void frmTemporaryReceipt::EmptyLineBoxes() {
    const QScopedValueRollback quiet(showingLine_, true);
    ClearLineEntry();
}

void frmTemporaryReceipt::ClearLineEntry() {
    txtChargeSlip->clear();
    entry::ShowState(*this, entry::FreshLineState(Profile(), false, false));
    SelectClassEntry(0);
    if (!cboPaymentCode->currentText().startsWith(QLatin1Char('L'))) txtChargeSlip->setFocus();
    CompanyClass.clear();
}

void frmTemporaryReceipt::ResetForm() {
    cboPaymentCode->setCurrentIndex(0);
    optNone->setChecked(true);
    // Every box as the window opened it; the keys go to the payment code once its first entry
    // is set up again (ResetForNextReceipt).
    entry::ScreenState fresh = entry::OpeningState(Profile(), {});
    fresh.focus.reset();
    entry::ShowState(*this, fresh);
    // Percent a stop again, as in a window opened afresh (Enter on the blank class entry closes
    // it for the line it was pressed on only).
    txtPercent->setFocusPolicy(Qt::StrongFocus);
    // Nothing of the last receipt's payor, slips, revenue or withholding is taken for this one's.
    static_cast<PrReceiptValues&>(*this) = PrReceiptValues();
    if (slips_) slips_->Reset();
    SetTenderDates();
    LoadCards();
    InitTable();
    // The blank entry, chosen on the fresh line.
    SelectClassEntry(0);
}

// ---------------------------------------------------------------------------------------
// The account code.

void frmTemporaryReceipt::txtAccountCode_Change() {
    WriteLine(PaymentField::RefNo, txtAccountCode->text());
    const QString code = cboPaymentCode->currentText();
    if (code.startsWith(QLatin1String("CO")) || code.startsWith(QLatin1Char('L'))) {
        txtChargeSlip->setText(txtAccountCode->text());
        txtTransCode->setText(entry::CompanyTransCode(CompanyClass));
    }
}

bool frmTemporaryReceipt::txtAccountCode_Validate() {
    return entry::screen::ValidateAccountCode(*this, *paymentLines_, CurrentRow);
}

// ---------------------------------------------------------------------------------------
// The tender.

bool frmTemporaryReceipt::txtCashTendered_Validate() {
    if (entry::screen::CashTenderedLeftBack(*this)) return true;
    return tender_.CashTenderedLeft().has_value();
}

bool frmTemporaryReceipt::txtCardAmount_Validate() {
    // Enter goes on to the cash amount (the next stop, Edit Line, took the next Enter as a press).
    return entry::screen::LeaveCardAmount(*this, tender_, this);
}

bool frmTemporaryReceipt::txtCheckAmount_Validate() { return tender_.AmountLeft(entry::EntryField::CheckAmount); }
