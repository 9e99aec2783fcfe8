#include "entry/or/frmDataEntry.h"

#include "common/SharedLookups.h"
#include "common/clsMain.h"
#include "common/clsRevenue.h"

#include "common/XPButton.h"
#include "common/frmCalculator.h"
#include "common/frmChange.h"
#include "entry/amounts/EntryAmounts.h"
#include "entry/common/lines/LineTotals.h"
#include "entry/common/lines/OrColumnMaps.h"
#include "entry/common/view/ReceiptScreenState.h"
#include "entry/common/save/SaveChecks.h"
#include "entry/common/tender/Tender.h"
#include "entry/common/screen/EntryLookups.h"
#include "entry/common/screen/EntryScreenSteps.h"
#include "entry/or/IReceiptSaver.h"
#include "entry/common/screen/EntryState.h"
#include "entry/common/screen/ReceiptSaveSteps.h"
#include "entry/common/screen/ScreenParts.h"
#include "entry/common/screen/TemporaryReceiptFrame.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "platform/ui/CenterFormTop.h"
#include "platform/ui/Twips.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FocusColour.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/SelectOnEntry.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

using entry::PaymentField;
namespace state = entry::shared;

frmDataEntry::frmDataEntry(QWidget* parent)
    : ReceiptWindowBase(parent, entry::OrScreenProfile(state::CurrentSite()), QStringLiteral("frmDataEntry"),
                        CardList::ActiveOnly, entry::TenderRules{true, true}),
      site_(state::CurrentSite()) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    BuildKeys();
    BindFields();
    BindFigures();
    Load();
    loading_ = false;
}

frmDataEntry::~frmDataEntry() = default;

entry::SeriesOptions frmDataEntry::SeriesOptions() const {
    return {optVat->isChecked(), optQuenbar->isChecked()};
}

void frmDataEntry::ShowDbError(const db::DbError& e) {
    ui::DbErrorBox(e);
}

void frmDataEntry::SetStatus(const QString& text) { sbarMessage->showMessage(text); }

// ---------------------------------------------------------------------------------------
// Load, activate, unload.

void frmDataEntry::Load() {
    // 1-3, 6, 7. The window's own connection, the cards, then the banks and the VAT revenues
    // of this site, then the discount classes and the payment codes.
    {
        const QScopedValueRollback held(PaymentCodeHeld, true);
        LoadSharedLists([this] { LoadSiteLists(); });
        // 8.
        entry::screen::ShowShiftHeader({txtCollector, txtPrincipalOR, txtCollectionDate, txtShift, txtRemitDate});
        // 9.
        entry::screen::ShowBatchOption(*this);
        // 10, 11.
        InitTable();
    }
    // 12.
    if (site_.Is("GARPU")) {
        entry::ShowState(*this, entry::OneBoxState(entry::EntryField::Qty, true));
        txtQty->setFocusPolicy(Qt::StrongFocus);
    } else {
        txtQty->setVisible(false);
    }
    // 13.
    if (!site_.IsAllowDebitCard) {
        XPButton5[2]->setVisible(false);
        lblF6->setVisible(false);
    }
    // 16, 17. A save whose answer was lost is read back first, as the save is set.
    if (txtRefNum->text().trimmed().isEmpty() && !entry::screen::HasKeptSave(QStringLiteral("OR"), SaveConnection))
        txtRefNum->setText(NextFreeReceiptNumber());
    txtQty->setText(QStringLiteral("1"));
    entry::screen::SetTenderDates(*this);
    SetStatus(QStringLiteral("[Alt + C] Calculator | "));
    HospitalNumberCashMode = false;
    KeepStartingCodeFields();
    // The number is the series' next one: the entry begins at the payment code, so that a slip
    // typed as soon as the window opens never becomes the receipt's number. The number box keeps
    // its place before the payment code (Shift+Tab reaches it).
    cboPaymentCode->setFocus(Qt::OtherFocusReason);
}

// The banks a deposit may name and the VAT revenues, where the site uses them.
void frmDataEntry::LoadSiteLists() {
    // 4.
    if (site_.ChoosesDepositBank()) {
        LoadBanks();
    } else {
        lblBank->setVisible(false);
        cboBank->setVisible(false);
    }
    // 5.
    fraNV->setVisible(site_.isSepORVAT);
    optQuenbar->setVisible(false);
    if (site_.isSepORVAT) {
        // The window opens on the non-VAT series, as after every receipt: the number shown,
        // the printer prompt and the counter the save moves all name the same series.
        optNonVat->setChecked(true);
        try {
            db::Connection db = state::SharedConnection();
            db::Recordset rs = db.Execute(QStringLiteral(
                "SELECT * from build_File..tbcorevenuecode where vat = 1 and cashieractive = 'Y' "));
            QStringList codes;
            for (; !rs.Eof(); rs.MoveNext()) codes << rs.Text(QStringLiteral("RevenueID"));
            VatRevenueCodes = codes.join(QLatin1Char(','));
        } catch (const db::DbError& e) {
            ShowDbError(e);
        }
    }
}

void frmDataEntry::Activate() {
    // The number offered is offered again when another window's save (an over-deposit refund)
    // took it meanwhile; a number the cashier is typing stays.
    if (txtRefNum->text().trimmed().isEmpty() ||
        (!txtRefNum->isModified() &&
         entry::SeriesPassedNumber(txtRefNum->text(), site_, SeriesOptions(), state::ReadSeries())))
        txtRefNum->setText(NextFreeReceiptNumber());
    // The dates are the cashier's once the window is open: only the load and the reset set
    // them, so a check or card date set before another window was used is kept.
    if (!site_.isSepORVAT) {
        if (site_.Is("YUT")) {
            XPButton4->setCaption(QStringLiteral("F11"));
            lblF9->setText(QStringLiteral("Pharmacy Discount"));
        }
        XPButton4->setVisible(true);
        lblF9->setVisible(true);
    }
    if (site_.isQuenbarOR) optQuenbar->setVisible(true);
}

// ---------------------------------------------------------------------------------------
// Grids.

void frmDataEntry::InitSlipGrid() {
    SSTab1->setCurrentIndex(1);
    paymentLines_->clear();
    entry::screen::LayOutColumns(grdSlips, paymentLines_->columns());
    CurrentPaymentRow = 0;
}

void frmDataEntry::InitTable() {
    InitSlipGrid();
    itemLines_->setColumns(Profile().itemColumns(state::DiscountOption()));
    itemLines_->clear();
    entry::screen::LayOutColumns(grdPentry, itemLines_->columns());
    CurrentPaymentRow = 0;
}

void frmDataEntry::CopyToCurrentLine(PaymentField field, const QString& text) {
    if (loading_ || CurrentPaymentRow < 0 || CurrentPaymentRow >= paymentLines_->lineCount()) return;
    entry::PaymentLine line = paymentLines_->line(CurrentPaymentRow);
    if (line.Text(field) == text && !line.IsBlank()) return;
    line.SetText(field, text);
    if (field == PaymentField::Amount || field == PaymentField::DiscAmount) line.Net = entry::LineNet(line);
    paymentLines_->setLine(CurrentPaymentRow, line);
}

// ---------------------------------------------------------------------------------------
// Keys.

void frmDataEntry::BuildKeys() {
    // Every typed or pasted text in capitals, without apostrophes.
    entry::screen::InstallEntryKeyRules(this);

    ui::EnterMovesFocus* enter = ui::EnterMovesFocus::install(this);
    enter->setBeforeMove([this](QWidget* field) {
        if (const std::optional<bool> moved =
                entry::screen::CommonEnterMove(*this, codes_, field, [this] { cboPaymentCode_Click(); }))
            return *moved;
        if (field == cboCard) {
            CardSiteRule();
            return false;
        }
        if (field == txtAccountCode) {
            txtAccountCode_Enter();
            return true;
        }
        if (field == txtPatientName) return PayorEnter();
        return false;
    });

    ui::FocusColour* colour = ui::FocusColour::install(this);
    colour->exclude(txtRefNum);

    auto key = [this](int k, std::function<void()> action) {
        auto* s = new QShortcut(QKeySequence(k), this);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, std::move(action));
        return s;
    };
    key(Qt::Key_F2, [this] { cmdSave_Click(); });
    // The calculator takes nothing from the entry: it opens whatever the field being typed holds.
    QShortcut* calculator = key(Qt::Key_F3, [this] {
        auto* calc = new frmCalculator(this);
        calc->setAttribute(Qt::WA_DeleteOnClose);
        calc->setWindowFlag(Qt::Window);
        calc->show();
        calc->activateWindow();
    });
    ui::FocusGuard::setCausesValidation(calculator, false);
    key(Qt::Key_F4, [this] {
        if (sideDialogs_.priceInquiry) sideDialogs_.priceInquiry(*this);
    });
    key(Qt::Key_F5, [this] {
        if (sideDialogs_.companyViewing) sideDialogs_.companyViewing(*this);
    });
    // F9 leaves the window for the other series (after asking to drop the entry), as Close would.
    ui::FocusGuard::setCausesValidation(key(Qt::Key_F9, [this] { KeyF9(); }), false);
    key(Qt::Key_F11, [this] { KeyF11(); });
}

bool frmDataEntry::AskToDropEntry() {
    return entry::screen::AskToDropEntry(txtPatientName->text());
}

void frmDataEntry::KeyF9() {
    // An entry on the screen is not dropped without the cashier's word.
    if (!AskToDropEntry()) return;
    if (switchSeries_) {
        switchSeries_();
        return;
    }
    if (!txtPatientName->text().isEmpty()) AgreeToDropEntry();  // the cashier answered above
    close();
}

void frmDataEntry::KeyF11() {
    const QString id = txtIDNum->text().trimmed();
    try {
        db::Connection db = state::UserConnection();
        db::Recordset rs = db.Execute(QStringLiteral("Billing..spCash_CheckPatient ") + db::Quote(id));
        if (rs.Eof()) {
            ui::MsgBox(QStringLiteral("Pharmacy Discount Entry is for In-Patient/Out-Patient only."),
                       ui::vbInformation, QStringLiteral("MESSAGE"));
            return;
        }
        if (rs.Text(QStringLiteral("IDNum")).isEmpty()) return;
    } catch (const db::DbError& e) {
        ShowDbError(e);
        return;
    }
    if (!sideDialogs_.pharmacyDiscount) return;
    sideDialogs_.pharmacyDiscount(*this);
    // The discount changes what the patient owes: the bill is read again into the gross amount.
    try {
        if (site_.Is("TOWL")) {
            HospitalBillOnly = entry::DisplayAmount(entry::ParseAmount(SharedMain().GetPatientHospitalBillOnly(id)));
            txtGrossAmount->setText(HospitalBillOnly);
        } else {
            txtTotalHospbill->setText(
                entry::DisplayAmount(entry::ParseAmount(SharedMain().GetPatientHospitalBill(id, CurrentHospnum))));
            txtGrossAmount->setText(txtTotalHospbill->text());
        }
    } catch (const db::DbError& e) {
        ShowDbError(e);
    }
}

bool frmDataEntry::PayorEnter() {
    // Enter goes from the payor to the line's slip box: the company's name next to it is the
    // look-ups' to fill (a slip number typed there was lost). Tab still reaches it.
    if (!txtChargeSlip->isEnabled() || !txtChargeSlip->isVisible()) return false;
    if (!ui::FocusGuard::install(this)->allowLeave(txtPatientName, txtChargeSlip)) return true;
    // The payor's check may have taken the entry on itself (a payor loaded as a slip).
    if (window()->focusWidget() == txtPatientName) txtChargeSlip->setFocus(Qt::TabFocusReason);
    return true;
}

void frmDataEntry::SendTab() {
    if (QWidget* f = QApplication::focusWidget(); f && isAncestorOf(f)) ui::EnterMovesFocus::moveNext(f);
}

void frmDataEntry::LookupButton(QWidget* field, bool onlyWhenEnabled) {
    if (!onlyWhenEnabled || (field->isEnabled() && field->isVisible())) field->setFocus(Qt::OtherFocusReason);
    SendTab();
}

bool frmDataEntry::eventFilter(QObject* watched, QEvent* e) {
    if (watched == cboPaymentCode) {
        if (e->type() == QEvent::KeyPress) {
            if (entry::screen::ChoosePaymentCodeByKey(*this, *static_cast<QKeyEvent*>(e))) {
                cboPaymentCode_Click();
                return true;
            }
        } else if (e->type() == QEvent::FocusIn) {
            SetStatus(entry::PaymentCodeHint());
            ui::FocusColour::paint(cboPaymentCode, true);
        } else if (e->type() == QEvent::FocusOut) {
            SetStatus(QString());
            ui::FocusColour::paint(cboPaymentCode, false);
        }
    } else if (e->type() == QEvent::FocusIn) {
        if (watched == txtSearch) trBoxClicked_ = static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason;
        if (watched == txtRefNum) txtRefNum_GotFocus();
        else if (watched == txtCashAmount) txtCashAmount_GotFocus();
        else if (watched == txtCashTendered) txtCashTendered_GotFocus();
        else if (watched == grdTR) grdTR_GotFocus();
        else if (watched == txtGrossAmount) amountOnEntry_ = txtGrossAmount->text();
        else if (watched == txtPercent) percentOnEntry_ = txtPercent->text();
    } else if (e->type() == QEvent::FocusOut && watched == cboCard) {
        CardSiteRule();
    }
    return QWidget::eventFilter(watched, e);
}

// ---------------------------------------------------------------------------------------
// Fields.

void frmDataEntry::BindFields() {
    for (QObject* o : {static_cast<QObject*>(cboPaymentCode), static_cast<QObject*>(txtRefNum),
                       static_cast<QObject*>(txtCashAmount), static_cast<QObject*>(txtCashTendered),
                       static_cast<QObject*>(cboCard), static_cast<QObject*>(grdTR), static_cast<QObject*>(txtSearch),
                       static_cast<QObject*>(txtGrossAmount), static_cast<QObject*>(txtPercent)})
        o->installEventFilter(this);
    // The tender boxes are typed over, however they are entered.
    for (QLineEdit* box : {txtCashAmount, txtCashTendered, txtCheckAmount, txtCardAmount, txtTotalAmount})
        ui::SelectAllOnEntry(box);

    connect(cboPaymentCode, &QComboBox::activated, this, [this](int) { cboPaymentCode_Click(); });
    connect(cboPaymentCode, &QComboBox::currentIndexChanged, this, [this](int) {
        if (!PaymentCodeHeld && !loading_) cboPaymentCode_Click();
        else lblAccountNum->setText(QStringLiteral("Acct  No."));
    });

    ui::FocusGuard* guard = ui::FocusGuard::install(this);
    guard->guard(cboPaymentCode, [this] { return !cboPaymentCode->currentText().trimmed().isEmpty(); });
    guard->guard(txtRefNum, [this] { return txtRefNum_Validate(); });
    guard->guard(txtCardAmount, [this] { return AmountBox_Validate(txtCardAmount, true); });
    guard->guard(txtCheckAmount, [this] { return AmountBox_Validate(txtCheckAmount, false); });
    guard->guard(txtCashTendered, [this] { return txtCashTendered_Validate(); });
    guard->guard(txtTotalAmount, [this] { return txtTotalAmount_Validate(); });


    // The line fields write into the payment line being entered as they change.
    const std::pair<QLineEdit*, PaymentField> lineFields[] = {
        {txtChargeSlip, PaymentField::Reference},   {txtTransCode, PaymentField::Code},
        {txtParticulars, PaymentField::Description}, {txtGrossAmount, PaymentField::Amount},
        {txtAccountCode, PaymentField::RefNo},       {txtWTax, PaymentField::WTaxPercent},
    };
    for (const auto& [box, field] : lineFields) {
        const PaymentField f = field;
        connect(box, &QLineEdit::textChanged, this, [this, f](const QString& t) {
            if (HospitalNumberCashMode && f != PaymentField::Reference) return;
            // An item amount the box's check refuses does not reach the line (it counts 0).
            CopyToCurrentLine(f, f == PaymentField::Amount ? GrossAmountForLine() : t);
        });
    }

    for (QRadioButton* o : {optVat, optNonVat, optQuenbar})
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on) SeriesOptionClicked();
        });
    entry::screen::BindBatchOptions(*this, this);

    connect(cmdChargeSlip, &QPushButton::clicked, this, [this] { LookupButton(txtChargeSlip); });
    connect(cmdItemCode, &QPushButton::clicked, this, [this] { LookupButton(txtItemCode); });
    connect(cmdTransactionCode, &QPushButton::clicked, this, [this] { LookupButton(txtTransCode); });
    connect(cmdSearch, &QPushButton::clicked, this, [this] { LookupButton(txtSearch, false); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdReset, &QPushButton::clicked, this, [this] { cmdReset_Click(); });
    connect(grdPentry, &QTableView::clicked, this, [this] {
        if (!site_.IsAllowClinicSystemSetup) return;
        frmPerItemDiscount->setVisible(true);
        txtPerItemDiscount->setFocus();
    });
    BindTypedLines();
    BindSlipFields();
    BindDiscounts();
}

void frmDataEntry::SeriesOptionClicked() {
    if (loading_) return;
    txtRefNum->setText(NextFreeReceiptNumber());
}

void frmDataEntry::cboPaymentCode_Click() {
    lblAccountNum->setText(QStringLiteral("Acct  No."));
    if (PaymentCodeHeld) return;
    // Nothing of a payor refused stays for the code chosen next: its name, numbers and the
    // amount its bill proposed.
    if (std::exchange(PayorRefused, false))
        for (QLineEdit* box : {txtIDNum, txtAccountNum, txtAccountName, txtPatientName, txtGrossAmount}) box->clear();
    state::SetCurrentPaymentCode(codes_.Choose(cboPaymentCode->currentText()).code);
    // The lines entered so far stay: their nets and the total follow the code now chosen
    // (the withholding a line subtracts depends on it).
}

void frmDataEntry::ClearLineEntry() {
    SlipAccountCode.clear();
    // The line boxes as a fresh line has them; its amount is typed only in the hospital-number
    // cash mode (elsewhere its code or slip opens it).
    entry::ShowState(*this, entry::FreshLineState(Profile(), false, HospitalNumberCashMode));
    cboClass->setCurrentIndex(0);
    if (!cboPaymentCode->currentText().startsWith(QLatin1Char('L')) && !HospitalNumberCashMode) {
        txtChargeSlip->setFocus();
        txtChargeSlip->clear();
    } else {
        txtTransCode->setFocus();
    }
    CompanyClass.clear();
}

void frmDataEntry::ClearLineEntryKeepSlip() {
    SlipAccountCode.clear();
    entry::ShowState(*this, entry::FreshLineState(Profile(), true, false));
    cboClass->setCurrentIndex(0);
    if (!cboPaymentCode->currentText().startsWith(QLatin1Char('L'))) txtChargeSlip->setFocus();
    CompanyClass.clear();
}

void frmDataEntry::KeepStartingCodeFields() {
    startingCodeFields_ = {};
    for (int i = 0; i <= static_cast<int>(entry::CodeField::TotalAmount); ++i) {
        const auto field = static_cast<entry::CodeField>(i);
        QWidget* w = FieldOf(field);
        if (!w) continue;
        entry::FieldStep step{field, std::nullopt, !w->testAttribute(Qt::WA_ForceDisabled), std::nullopt};
        if (auto* label = qobject_cast<QLabel*>(w)) step.text = label->text();
        if (auto* box = qobject_cast<QLineEdit*>(w)) step.locked = box->isReadOnly();
        startingCodeFields_.steps.push_back(step);
    }
}

void frmDataEntry::ResetForm() {
    // The fields are being emptied, not left by the cashier.
    const ui::FocusGuard::Paused paused(ui::FocusGuard::install(this));
    const bool wasLoading = loading_;
    loading_ = true;           // nothing copies into the lines while they are cleared
    cboPaymentCode->setCurrentIndex(0);
    // Every box as the window opened it (the slip box's button too, which the hospital-number
    // cash mode closed), the keys at the payment code.
    entry::ShowState(*this, entry::OpeningState(Profile(), startingCodeFields_));
    // The lists and options the boxes' state does not hold, as the window opened them: no
    // discount option or class, no card chosen, no temporary receipt applied.
    optNone->setChecked(true);
    txtPercent->setFocusPolicy(Qt::StrongFocus);
    cboClass->setCurrentIndex(0);
    loading_ = wasLoading;
    if (site_.isSepORVAT) optNonVat->setChecked(true);
    loading_ = true;
    cboCard->clear();
    entry::screen::ClearTemporaryReceipts(
        {txtSearch, grdTR, txtTRAmount, txtCashAmount, txtTotalAmount, txtCheckAmount, txtCardAmount, {}});
    // Everything one receipt's entry set beside the boxes, as a newly opened window has it.
    static_cast<OrReceiptValues&>(*this) = OrReceiptValues();
    if (slips_) slips_->Reset();
    entry::screen::SetTenderDates(*this);
    LoadCards();
    InitSlipGrid();
    InitTable();
    loading_ = wasLoading;
}

QString frmDataEntry::NextFreeReceiptNumber(const QString& toldUsed) {
    entry::SeriesCounters counters = state::ReadSeries();
    // At the series' end the field stays empty: the end is told once, and a save is refused.
    const QString number =
        seriesEnd_.NextNumber(entry::CurrentReceiptNumber(site_, SeriesOptions(), counters), [this, &counters, &toldUsed] {
            ui::WaitCursor wait;
            db::Connection db = state::SharedConnection();
            QString looked;
            try {
                return entry::NextFreeReceiptNumber(
                    site_, SeriesOptions(), counters,
                    [&db, &looked](const QString& n) {
                        looked = n;
                        return state::RetrieveUsedReceipt(db, n);
                    },
                    [&looked, &toldUsed](const QString& message) {
                        if (toldUsed.isEmpty() || looked != toldUsed) ui::MsgBox(message, ui::vbInformation);
                    });
            } catch (const db::DbError& e) {
                wait.release();
                ShowDbError(e);
                return entry::CurrentReceiptNumber(site_, SeriesOptions(), counters);
            }
        });
    state::WriteSeries(counters);
    return number;
}

// ---------------------------------------------------------------------------------------
// The receipt-number field.

void frmDataEntry::txtRefNum_GotFocus() {
    if (!txtRefNum->text().trimmed().isEmpty()) return;
    // The same series rule as the next-free number and the save.
    txtRefNum->setText(entry::CurrentReceiptNumber(site_, SeriesOptions(), state::ReadSeries()));
}

bool frmDataEntry::txtRefNum_Validate() {
    entry::SeriesCounters counters = state::ReadSeries();
    const entry::NormalisedNumber n =
        entry::NormaliseReceiptNumber(txtRefNum->text(), site_, SeriesOptions(), counters);
    if (!n.readable) {
        ui::MsgBox(n.message, ui::vbInformation);
        return false;
    }
    state::WriteSeries(counters);
    txtRefNum->setText(n.text);
    bool ok = true;
    try {
        db::Connection db = state::SharedConnection();
        if (const auto used = state::RetrieveUsedReceipt(db, txtRefNum->text())) {
            ui::MsgBox(used->refNum + QStringLiteral(" was already used."), ui::vbInformation);
            ok = false;
        }
    } catch (const db::DbError& e) {
        ShowDbError(e);
    }
    if (!txtRefNum->text().startsWith(QLatin1String("OR"))) {
        ui::MsgBox(txtRefNum->text() + QStringLiteral(" is not a valid receipt. It should start with OR."),
                   ui::vbInformation);
        ok = false;
    }
    return ok;
}

// ---------------------------------------------------------------------------------------
// Tender.

bool frmDataEntry::AmountBox_Validate(QLineEdit* /*box*/, bool cardBox) {
    // Enter in the card amount goes on to the cash amount (the check moves the focus itself, so
    // the Enter's own move is spent); a Tab goes on to the check as the tab order does, and
    // Shift+Tab back to the card's date.
    if (cardBox) return entry::screen::LeaveCardAmount(*this, tender_, this);
    return tender_.AmountLeft(entry::EntryField::CheckAmount) &&
           entry::screen::AppliedStayWithinChargesLeaving(*this, QStringLiteral("The check amount was not taken."));
}

void frmDataEntry::grdTR_GotFocus() {
    // The grid of applied temporary receipts never keeps the focus: the number box takes it.
    entry::screen::FocusWhenFree(this, txtSearch);
}

bool frmDataEntry::txtCashTendered_Validate() {
    if (entry::screen::CashTenderedLeftBack(*this)) return true;
    const std::optional<rt::Currency> change = tender_.CashTenderedLeft();
    if (!change) return false;
    frmChange::Instance().setCurChange(*change);
    return true;
}

bool frmDataEntry::txtTotalAmount_Validate() {
    return entry::screen::LeaveTypedTotal(*this, *paymentLines_, CurrentPaymentRow, QStringLiteral("PD"));
}

void frmDataEntry::CardSiteRule() {
    if (!site_.CardTakesWholeTotal() || cboCard->currentText().isEmpty()) return;
    txtCashAmount->setText(QStringLiteral("0.00"));
    txtCardAmount->setText(txtTotalAmount->text());
}

// ---------------------------------------------------------------------------------------
// After a save, and reset (the Save button's press: frmDataEntrySave.cpp).

void frmDataEntry::GoOnAfterSave(frmChange& change) {
    // The saved entry is not checked again on its way to the next receipt: on a desktop the
    // window is active again by now, its focus back in the field the save was pressed in,
    // whose check would refuse the emptied field and keep the cashier there.
    {
        const ui::FocusGuard::Paused paused(ui::FocusGuard::install(this));
        StartNewReceipt();
    }
    // The fresh receipt first, then the change of the one saved, over it: the box holds no
    // key of the next receipt (Enter or OK closes it; a click on the window closes it and lands
    // where it was aimed).
    change.ShowOver(this);
}

void frmDataEntry::cmdReset_Click() {
    if (!AskToDropEntry()) return;
    DropEntryUnchecked([this] {
        StartNewReceipt();
        LoadDiscountClasses();
    });
}
