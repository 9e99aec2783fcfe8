// The OR window's typed lines: the keys and field events bound to the handlers, and what a
// typed payment line pays for (transaction codes, item code and quantity, item amount). Who
// pays is in frmDataEntryPayor, the professional-fee lines and the temporary receipts applied in
// frmDataEntryFees. The rules live in entry/common/TypedLines and FeeLines; these handlers bind
// the fields to them; the items of hospital-number cash mode are entry/common/CashModeItems.

#include "entry/or/frmDataEntry.h"

#include "common/SharedLookups.h"
#include "common/clsAssess.h"
#include "common/clsAccountCode.h"
#include "common/clsDepositType.h"
#include "common/clsHospitalNumber.h"
#include "common/clsMain.h"
#include "common/clsOtherCharges.h"
#include "common/clsRevenue.h"
#include "common/modRevenue.h"
#include "entry/common/view/ReceiptScreenState.h"
#include "entry/common/lines/CashModeItems.h"
#include "entry/common/lines/LineLookups.h"
#include "entry/amounts/EntryAmounts.h"
#include "entry/common/lines/FeeLines.h"
#include "entry/common/lines/TypedLines.h"
#include "entry/dialogs/frmPF.h"
#include "entry/dialogs/frmPatientsAccount.h"
#include "entry/common/screen/FieldHooks.h"
#include "entry/common/screen/EntryScreenSteps.h"
#include "entry/common/screen/EntryState.h"
#include "entry/common/screen/SlipField.h"
#include "entry/common/screen/TemporaryReceiptFrame.h"
#include "entry/common/screen/TypedLineLookups.h"
#include "platform/db/DbError.h"
#include "platform/suite/CodeSearch.h"
#include "platform/suite/PatientSearch.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FocusColour.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/WaitCursor.h"
#include "session/Session.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>

using entry::PaymentField;
namespace state = entry::shared;

namespace {

suite::PatientSearch* Patients() { return session::Current().PatientLookup.get(); }

}  // namespace

void frmDataEntry::BindTypedLineKeys() {
    // The PR total's Enter goes to the cash amount, not to the next field.
    ui::EnterMovesFocus::install(this)->exclude(txtTRAmount);
    // Each field's own filter reads only the field until a key is pressed: a window being
    // destroyed still sends its fields focus events.
    entry::screen::OnKey(txtTRAmount, Qt::Key_Enter, [this] {
        if (txtCashAmount->isVisible()) txtCashAmount->setFocus(Qt::OtherFocusReason);
    });
    // The quantity is typed over: its whole text is selected when the box is entered.
    QLineEdit* qty = txtQty;
    entry::screen::OnFocusIn(qty, [qty] { qty->setSelection(0, static_cast<int>(qty->text().size())); });
    entry::screen::HookEvents(txtPatientName, [this](QObject*, QEvent* e) {
        if (e->type() != QEvent::KeyPress) return false;
        const bool f1 = static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1;
        if (f1) txtPatientName_F1();
        slips_->SelectSeriesForSlip();
        return f1;
    });
}

QString frmDataEntry::PaymentCodeText() const { return cboPaymentCode->currentText(); }
QString frmDataEntry::PaymentCode2() const { return cboPaymentCode->currentText().left(2); }

void frmDataEntry::BindTypedLines() {
    ui::FocusGuard* guard = ui::FocusGuard::install(this);
    guard->guard(txtIDNum, [this] { return txtIDNum_Validate(); });
    guard->guard(txtAccountNum, [this] { return txtAccountNum_Validate(); });
    guard->guard(txtAccountCode, [this] { return txtAccountCode_Validate(); });
    guard->guard(txtTransCode, [this] { return txtTransCode_Validate(); });
    guard->guardForward(
        txtGrossAmount,
        [this] {
            if (!txtGrossAmount_Validate()) return false;
            // Once the focus has left, the lost-focus handling may move it on.
            QTimer::singleShot(0, this, [this] { txtGrossAmount_LostFocus(); });
            return true;
        },
        [this] { LeaveLineAmountBackwards(); });
    guard->guard(txtItemCode, [this] { return txtItemCode_Validate(); });
    guard->guard(txtQty, [this] { return txtQty_Validate(); });
    guard->guard(txtParticulars, [this] { return txtParticulars_Validate(); });
    guard->guard(txtSearch, [this] { return txtSearch_Validate(); });
    guard->guard(txtPatientName, [this] { return txtPatientName_Validate(); });

    // After the line fields' own copies into the line (connected before these).
    connect(txtAccountCode, &QLineEdit::textChanged, this, [this] { txtAccountCode_Change(); });
    connect(txtGrossAmount, &QLineEdit::textChanged, this, [this] { txtGrossAmount_Change(); });
    connect(txtParticulars, &QLineEdit::textChanged, this, [this] { txtParticulars_Change(); });
    connect(txtTRAmount, &QLineEdit::textChanged, this, [this] { txtTRAmount_Change(); });
    connect(cmdAccountCode, &QPushButton::clicked, this, [this] { cmdAccountCode_Click(); });

    // The focus coming in only: a window being closed still sends its fields focus-out events.
    const auto focusIn = [this](QObject* field) {
        const bool cash = state::CurrentPaymentCode() == QLatin1String("CA");
        if (field == txtAccountNum) {
            if (cash) {
                SetStatus(QStringLiteral("Type Hospital # or Last Name then Press ENTER key."));
                lblAccountNum->setText(QStringLiteral("Hosp. No."));
            } else {
                SetStatus(QString());
                lblAccountNum->setText(QStringLiteral("Acct  No."));
                entry::ShowState(*this, entry::OneBoxState(entry::EntryField::Qty, false));
            }
        } else if (field == txtTransCode && state::CurrentPaymentCode() == QLatin1String("CO")) {
            SetStatus(QStringLiteral("HB = HOSPITAL BILL | MD = DOCTORS PAYMENT"));
        }
    };
    for (QLineEdit* f : {txtAccountNum, txtTransCode}) entry::screen::OnFocusIn(f, [focusIn, f] { focusIn(f); });
    entry::screen::WatchTransCodeTyping(txtTransCode);
    BindTypedLineKeys();
}

// ---------------------------------------------------------------------------------------
// Transaction codes.

void frmDataEntry::CloseLineFields(bool byCompanyCode) {
    ui::FocusColour::paint(txtTransCode, false);
    entry::ShowState(*this, entry::LinesEndedState(byCompanyCode));
}

void frmDataEntry::EndLineEntry(bool byCompanyCode) {
    CloseLineFields(byCompanyCode);
    // Cash Amount takes the entry on; a click elsewhere (the "TR #" box) keeps the focus where
    // it went.
    if (!entry::screen::SlipFieldLeftByClick(txtChargeSlip)) txtCashAmount->setFocus();
}

void frmDataEntry::MarkCashItemLine() {
    if (!HospitalNumberCashMode) return;
    entry::MarkCashItemLine(*this, *itemLines_, CurrentPaymentRow);
}

void frmDataEntry::SelectSeriesForRevenue() {
    if (!site_.isSepORVAT || PaymentCode2() != QLatin1String("CA") || txtTransCode->text().left(2).isEmpty()) return;
    const bool vat = entry::IsVatRevenueCode(txtTransCode->text(), VatRevenueCodes);
    optVat->setChecked(vat);
    optNonVat->setChecked(!vat);
    const QString number = NextFreeReceiptNumber();
    if (vat) {
        txtRefNum->setText(number);
    } else {
        // The plain series' current number, whether or not a receipt uses it.
        txtRefNum->setText(entry::CurrentReceiptNumber(site_, entry::SeriesOptions{}, state::ReadSeries()));
    }
}

bool frmDataEntry::txtTransCode_Validate() {
    const QString pay = PaymentCode2();
    const int r = CurrentPaymentRow;
    const bool rowOk = r >= 0 && r < paymentLines_->lineCount();
    // A loaded slip's line keeps the code it took from the slip.
    if (!HospitalNumberCashMode && entry::screen::SlipLineCodeLeftAsItWas(txtTransCode, *paymentLines_, r))
        return true;
    // A company's code box left empty by Shift+Tab (after the fee list was left by Esc, say):
    // the cashier goes back, and the code is asked for when the entry goes on forward (the
    // code's message held the cashier in the box).
    if (pay == QLatin1String("CO") && txtTransCode->text().trimmed().isEmpty() && ui::FocusGuard::leavingBackwards())
        return true;
    bool ok = true;
    auto seriesSwitch = [this] {
        SelectSeriesForRevenue();
        // A manual charge slip's series follows the VAT flag of the line's revenue.
        if (!slips_->manualSlipLine) return;
        bool vat = false;
        try {
            db::Connection db = state::SharedConnection();
            vat = entry::IsVatRevenue(db, txtTransCode->text());
        } catch (const db::DbError& e) {
            ShowDbError(e);
            return;
        }
        optVat->setChecked(vat);
        optNonVat->setChecked(!vat);
    };
    if (pay == QLatin1String("CO") || (pay == QLatin1String("LU") && site_.isAllowLumpsumSeparate)) {
        const entry::CompanyCode c = entry::ClassifyCompanyCode(txtTransCode->text(), pay);
        // Company lines are written into the line being entered.
        switch (c.kind) {
        case entry::CompanyCodeKind::HospitalBill:
            entry::ShowState(*this, entry::CompanyAmountLineState(c.storedCode));
            if (pay == QLatin1String("LU") && rowOk) {
                paymentLines_->setText(r, PaymentField::Reference, txtChargeSlip->text());
                txtParticulars->setText(c.particulars);
            }
            txtGrossAmount->setFocus();
            break;
        case entry::CompanyCodeKind::ProfessionalFees:
            entry::ShowState(*this, entry::CompanyFeeLineState(c.storedCode));
            if (rowOk) paymentLines_->setText(r, PaymentField::Reference, txtChargeSlip->text());
            txtParticulars->setText(c.particulars);
            txtGrossAmount->setFocus();
            ui::FocusColour::paint(txtTransCode, false);
            break;
        case entry::CompanyCodeKind::DoctorsSearch: {
            const QString query =
                state::ProfessionalChargesSearch(txtChargeSlip->text().trimmed(), txtIDNum->text().trimmed());
            const std::optional<entry::screen::FeesFound> found = entry::screen::FindsProfessionalFees(
                query, entry::screen::FeesOnLines(*paymentLines_, CurrentPaymentRow,
                                                  entry::FeeLineSource::CompanySearch, txtChargeSlip->text()));
            if (!found) return false;
            if (*found != entry::screen::FeesFound::Some) {
                ui::MsgBox(entry::screen::NoFeesMessage(*found), ui::vbExclamation);
                entry::ShowState(*this, entry::CodeTypedAgainState(true));
            } else if (AddSearchedFeeLines(txtChargeSlip->text(), txtIDNum->text(), txtPatientName->text(), query)) {
                return false;  // the fee lines are in; the entry stays where they left it
            } else {
                // The fee dialog cancelled: the code is typed again where it was.
                entry::ShowState(*this, entry::CodeTypedAgainState(false));
                txtTransCode->setFocus(Qt::OtherFocusReason);
            }
            ok = false;
            break;
        }
        case entry::CompanyCodeKind::EndOfLines:
            EndLineEntry(true);
            break;
        case entry::CompanyCodeKind::WithholdingTax:
        case entry::CompanyCodeKind::CompanyDiscount:
            entry::ShowState(*this, entry::CompanyAmountLineState(c.storedCode));
            if (rowOk) {
                paymentLines_->setText(r, PaymentField::DrCr, c.drCr);
                paymentLines_->setText(r, PaymentField::Reference, txtChargeSlip->text());
            }
            txtParticulars->setText(c.particulars);
            txtGrossAmount->setFocus();
            break;
        case entry::CompanyCodeKind::Refused:
            ui::MsgBox(c.message, ui::vbCritical);
            ok = false;
            break;
        }
        seriesSwitch();
        return ok;
    }

    // Revenue codes.
    if (HospitalNumberCashMode && txtTransCode->text().isEmpty()) {
        if (r == 0) return false;
        EndLineEntry();
        return true;
    }
    suite::PatientSearch* p = Patients();
    if (!p || !p->SearchListing(suite::PatientSearch::ListRevenues, txtTransCode->text())) {
        seriesSwitch();
        return false;
    }
    if (HospitalNumberCashMode) {
        MarkCashItemLine();
        if (r > 0) return true;
    }
    if (!rowOk) return true;
    entry::screen::TakePickedRevenue(*this, *paymentLines_, r, p->Revenue, RevenueAccountCode);
    if (pay == QLatin1String("CA")) {
        if (!RevenueLookup) RevenueLookup = std::make_unique<clsRevenue>();
        if (RevenueLookup->LoadRevenueInfo(txtTransCode->text())) {
            RevenueWithItems = RevenueLookup->WithItems();
            RevenueLocationID = RevenueLookup->LocationID();
        } else {
            RevenueWithItems.clear();
            RevenueLocationID.clear();
        }
        SSTab1->setCurrentIndex(0);
        CopyToCurrentLine(PaymentField::Amount, entry::SignedAmountText(GrossAmountForLine(),
                                                                        paymentLines_->line(r).DrCr));
    } else {
        CopyToCurrentLine(PaymentField::Amount, GrossAmountForLine());
    }
    seriesSwitch();
    return true;
}

// ---------------------------------------------------------------------------------------
// Item amount.

QString frmDataEntry::GrossAmountForLine() const {
    const QString text = txtGrossAmount->text();
    return txtGrossAmount->isModified() ? entry::AmountWhileTyped(text) : text;
}

void frmDataEntry::txtGrossAmount_Change() {
    if (loading_) return;
    // Whatever the payment code wrote, a site with loyalty cards keeps the amount as typed
    // and a typed line's loyalty bases follow it.
    const QString typed = GrossAmountForLine();
    const auto loyalty = qScopeGuard([this, typed] {
        if (site_.isLoyaltyCard && (!HospitalNumberCashMode || CurrentPaymentRow == 0)) ItemAmountLoyalty(typed);
    });
    const QString pay = PaymentCode2();
    if (HospitalNumberCashMode) {
        // The receipt's total: the other items once, and this item as it is typed.
        return;
    }
    if (pay == QLatin1String("CA")) {
        const int r = CurrentPaymentRow;
        if (r >= 0 && r < paymentLines_->lineCount())
            CopyToCurrentLine(PaymentField::Amount, entry::SignedAmountText(typed, paymentLines_->line(r).DrCr));
        return;
    }
}

void frmDataEntry::LeaveLineAmountBackwards() {
    // An item of hospital-number cash mode: its amount is taken when the box is left forward;
    // the box shows the amount it had, and the receipt's total follows the box.
    if (HospitalNumberCashMode) {
        if (txtGrossAmount->text() != amountOnEntry_) txtGrossAmount->setText(amountOnEntry_);
        return;
    }
    PutBackLineAmount();
}

void frmDataEntry::GoToLineWithoutAmount() {
    // In hospital-number cash mode the amount box is an item's: the line shown stays.
    if (HospitalNumberCashMode) {
        ReceiptEntryScreen::GoToLineWithoutAmount();
        return;
    }
    TakeLineWithoutAmount();
}

void frmDataEntry::txtGrossAmount_LostFocus() {
    const QString pay = PaymentCode2();
    const bool single = pay == QLatin1String("DE") || pay == QLatin1String("OT") || pay == QLatin1String("PA") ||
                        (pay == QLatin1String("LU") && !site_.isAllowLumpsumSeparate);
    if (!single || !txtCashAmount->isEnabled() || !txtCashAmount->isVisible()) return;
    QWidget* now = window()->focusWidget();
    if (!now || now == txtGrossAmount || now == txtCashAmount || !isAncestorOf(now)) return;
    // The cashier who clicked into the temporary receipts' box to apply a PR stays there.
    if (now == txtSearch && trBoxClicked_) return;
    // The field the focus went to meanwhile is passed over, not left: its check does not run.
    const ui::FocusGuard::Paused paused(ui::FocusGuard::install(this));
    txtCashAmount->setFocus(Qt::OtherFocusReason);
}

bool frmDataEntry::txtGrossAmount_Validate() {
    const QString pay = PaymentCode2();
    const QString text = txtGrossAmount->text();
    const int r = CurrentPaymentRow;
    const bool rowOk = r >= 0 && r < paymentLines_->lineCount();
    const bool single = (pay.startsWith(QLatin1Char('L')) && !site_.isAllowLumpsumSeparate) ||
                        pay == QLatin1String("OT") || pay.startsWith(QLatin1Char('P')) ||
                        pay.startsWith(QLatin1Char('D'));
    // A too-large amount says so; any other text that is no amount gets the box's message.
    const entry::AmountReading reading = entry::ReadAmount(text);
    const bool tooLarge = !reading.ok && reading.message == entry::AmountTooLargeMessage();
    if (single) {
        if (!reading.ok) {
            ui::MsgBox(tooLarge ? reading.message : QStringLiteral("Invalid entry for Total Payment."),
                       ui::vbExclamation);
            return false;
        }
        if (entry::ParseAmount(text) <= rt::Currency()) {
            ui::MsgBox(QStringLiteral("Total Payment must not be Zero or less than Zero."), ui::vbExclamation);
            return false;
        }
        // The amount is the whole payment: the line's amount (a lump sum's follows the box).
        const QString amount = entry::DisplayAmount(entry::ParseAmount(text));
        if (!pay.startsWith(QLatin1Char('L')) && rowOk) {
            paymentLines_->setText(r, PaymentField::Amount, amount);
            if (site_.isLoyaltyCard) {
                entry::PaymentLine line = paymentLines_->line(r);
                entry::SetTypedLineLoyaltyBases(line, amount);
                paymentLines_->setLine(r, line);
            }
        }
        return true;
    }
    if (!reading.ok) {
        ui::MsgBox(tooLarge ? reading.message : QStringLiteral("Amount entered is not a valid number."),
                   ui::vbExclamation);
        return false;
    }
    if (entry::ParseAmount(text) <= rt::Currency()) {
        ui::MsgBox(QStringLiteral("Amount must not be equal or less than zero."));
        return false;
    }
    bool ok = true;
    if (pay == QLatin1String("CA")) {
        // An item of hospital-number cash mode takes the amount typed for it: the receipt's
        // line pays for the items as they stand.
        if (HospitalNumberCashMode) entry::TakeCashItemAmount(*itemLines_, r, text);
        if ((!HospitalNumberCashMode || r == 0) && rowOk)
            CopyToCurrentLine(PaymentField::Amount, entry::SignedAmountText(text, paymentLines_->line(r).DrCr));
    } else if (pay == QLatin1String("IN")) {
        const rt::Currency amount = entry::ParseAmount(text).RoundedToCents();
        const rt::Currency bill = entry::ParseAmount(HospitalBillOnly).RoundedToCents();
        // The whole bill, doctors' fees included, is below the hospital part when more than the
        // fees was paid or credited: an amount above it takes the patient's bill below zero, so
        // it is asked about as well.
        rt::Currency owed = bill;
        if (!txtTotalHospbill->text().trimmed().isEmpty())
            owed = std::min(owed, entry::ParseAmount(txtTotalHospbill->text()).RoundedToCents());
        if (bill == rt::Currency()) {
            ui::MsgBox(QStringLiteral("The Total Hospital Bill is zero. Please validate your entry before proceeding."),
                       ui::vbCritical, QStringLiteral("Important!"));
            ok = false;
        } else if (amount > owed &&
                   ui::MsgBox(QStringLiteral("The amount entered is greater than the total Hospital Bill. Are you "
                                             "sure you want to proceed?"),
                              ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2,
                              QStringLiteral("Verification")) != ui::vbYes) {
            ok = false;
        }
    } else if (rowOk) {
        const QString code = txtTransCode->text().trimmed();
        if (pay == QLatin1String("LU") && (code == QLatin1String("WT") || code == QLatin1String("CD")))
            CopyToCurrentLine(PaymentField::Amount, entry::SignedAmountText(text, paymentLines_->line(r).DrCr));
        else
            CopyToCurrentLine(PaymentField::Amount, text);
    }
    // Also after a refused in-patient amount: the line keeps the amount as a positive
    // formatted amount, and the box shows it.
    if (site_.isLoyaltyCard && (!HospitalNumberCashMode || r == 0) && rowOk) {
        CopyToCurrentLine(PaymentField::Amount, entry::DisplayAmount(entry::ParseAmount(text)));
        txtGrossAmount->setText(paymentLines_->line(r).Text(PaymentField::Amount));
        ItemAmountLoyalty(txtGrossAmount->text());
    }
    if (ok && rowOk && !HospitalNumberCashMode && !LineAmountStands(entry::ParseAmount(text))) {
        PutBackLineAmount();
        return false;
    }
    return ok;
}

// ---------------------------------------------------------------------------------------
// Item code and quantity.

void frmDataEntry::ItemAmountLoyalty(const QString& amountText) {
    const int r = CurrentPaymentRow;
    if (r < 0 || r >= paymentLines_->lineCount()) return;
    CopyToCurrentLine(PaymentField::Amount, amountText);
    entry::PaymentLine line = paymentLines_->line(r);
    entry::SetTypedLineLoyaltyBases(line, amountText);
    paymentLines_->setLine(r, line);
}

bool frmDataEntry::txtItemCode_Validate() {
    if (!RevenueLookup) RevenueLookup = std::make_unique<clsRevenue>();
    const TypedItemTaken taken = TakeTypedItemCode(*RevenueLookup, RevenueAccountCode, RevenueWithItems);
    // Only an exam's or item's rate is there for a quantity to multiply: a doctor's fee is typed.
    ItemUnitRate = taken.rate.value_or(rt::Currency());
    if (taken.rate) txtGrossAmount->setText(entry::PlainAmount(*taken.rate));
    if (taken.doctor) {
        CurrentWTaxFlag = false;
        entry::ShowState(*this, entry::DoctorItemState());
    }
    if (HospitalNumberCashMode) {
        entry::TakeCashItemCode(*this, *itemLines_, *paymentLines_, CurrentPaymentRow, ItemUnitRate);
    } else if (CurrentPaymentRow >= 0 && CurrentPaymentRow < paymentLines_->lineCount()) {
        paymentLines_->setText(CurrentPaymentRow, PaymentField::ItemID, txtItemCode->text());
    }
    return taken.ok;
}

bool frmDataEntry::txtQty_Validate() {
    // Going back checks nothing; without an item (a slip's line, a revenue without items) the
    // quantity has nothing to multiply and the line keeps its amount: the box is left as it is
    // (it used to keep the cashier there without a word, Enter, Tab, Shift+Tab and F2 alike).
    if (ui::FocusGuard::leavingBackwards() || txtItemCode->text().trimmed().isEmpty()) return true;
    const double qty = entry::LeadingQuantity(txtQty->text());
    if (qty <= 0) {
        ui::MsgBox(QStringLiteral("Quantity must not be Zero or less than Zero."), ui::vbExclamation);
        return false;
    }
    txtGrossAmount->setText(entry::DisplayAmount(ItemUnitRate * qty));
    // The quantity belongs to a typed item of hospital-number cash mode; a loaded slip's
    // items keep theirs.
    if (HospitalNumberCashMode) entry::TakeCashItemQuantity(*itemLines_, CurrentPaymentRow, qty, txtGrossAmount->text());
    return true;
}
