#include "entry/manual/frmManualOREntry.h"

#include "entry/common/view/ReceiptScreenState.h"
#include "entry/common/discounts/Discounts.h"
#include "entry/amounts/EntryAmounts.h"
#include "entry/common/lines/LineTotals.h"
#include "entry/common/payors/PayorEntry.h"
#include "entry/common/payors/PayorLookups.h"
#include "entry/common/save/ReceiptSeries.h"
#include "entry/common/tender/Tender.h"
#include "entry/common/lines/TypedLines.h"
#include "entry/common/screen/FieldHooks.h"
#include "entry/common/screen/EntryScreenSteps.h"
#include "common/clsAssess.h"
#include "common/clsRevenue.h"
#include "entry/common/screen/EntryLookups.h"
#include "entry/common/screen/EntryState.h"
#include "entry/common/screen/ScreenParts.h"
#include "entry/common/screen/SlipField.h"
#include "entry/common/screen/TemporaryReceiptFrame.h"
#include "platform/db/DbError.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FocusColour.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/SelectOnEntry.h"
#include "platform/ui/WaitCursor.h"
#include "session/Session.h"

#include <QScopedValueRollback>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QSignalBlocker>
#include <QTimer>

using entry::PaymentField;
namespace state = entry::shared;

frmManualOREntry::frmManualOREntry(QWidget* parent)
    // The cash amount proposed is what the check and card leave of the charges, each time.
    : ReceiptWindowBase(parent, entry::ManualScreenProfile(), QStringLiteral("frmManualOREntry"), CardList::EveryCard,
                        entry::TenderRules{true, true}) {
    BindFields();
    BindSlipFields();
    BindFigures();
    Load();
}

frmManualOREntry::~frmManualOREntry() = default;

// ---------------------------------------------------------------------------------------
// Load, activate, unload.

void frmManualOREntry::Load() {
    {
        const QScopedValueRollback held(PaymentCodeHeld, true);
        LoadSharedLists();
        const state::ShiftHeader shift = state::ReadShiftHeader();
        txtCollector->setText(shift.CashierName);
        txtCollectionDate->setText(shift.CollectionDate.toString(QStringLiteral("MM/dd/yyyy")));
        txtShift->setText(shift.ShiftName);
        if (state::BatchNo() != QLatin1String("1")) state::SetBatchNo(QStringLiteral("2"));
        InitTable();
    }
    // The list shows "CASH TRANS": its fields are set up to match.
    ApplyCashTransSetup();
    SetTenderDates();
    txtCreditLimit->setText(QStringLiteral("OPEN"));
    SettleKeptSave();
    if (txtRefNum->text().trimmed().isEmpty()) txtRefNum->setText(NextFreeReceiptNumber());
    // The manual number is shown, not typed: the entry begins at the payment code.
    cboPaymentCode->setFocus(Qt::OtherFocusReason);
}

void frmManualOREntry::Activate() {
    // The dates are the cashier's once the window is open: only the load and the reset set them.
    if (txtRefNum->text().trimmed().isEmpty()) txtRefNum->setText(NextFreeReceiptNumber());
}

void frmManualOREntry::SetTenderDates() { entry::screen::SetTenderDates(*this); }

void frmManualOREntry::InitTable() {
    entry::screen::LayOutLineGrids(*this, *paymentLines_, *itemLines_, state::DiscountOption());
    CurrentRow = 0;
}

// ---------------------------------------------------------------------------------------
// The manual number.

QString frmManualOREntry::NextFreeReceiptNumber() {
    session::ReceiptCounter counter = state::ReadNextManualORNumber();
    const QString number =
        entry::screen::NextFreeNumberShown(entry::ManualSeries(state::ManualORSuffix()), counter, seriesEnd_);
    state::WriteNextManualORNumber(counter);
    return number;
}

void frmManualOREntry::txtRefNum_GotFocus() {
    if (txtRefNum->text().trimmed().isEmpty())
        txtRefNum->setText(
            entry::SeriesNumberText(state::ReadNextManualORNumber(), entry::ManualSeries(state::ManualORSuffix())));
}

bool frmManualOREntry::txtRefNum_Validate() {
    session::ReceiptCounter counter = state::ReadNextManualORNumber();
    db::Connection db = state::SharedConnection();
    entry::SeriesNumberCheck check;
    try {
        ui::WaitCursor wait;
        check = entry::CheckSeriesNumberField(
            txtRefNum->text(), entry::ManualSeries(state::ManualORSuffix()), counter,
            [&db](const QString& n) { return state::RetrieveUsedReceipt(db, n); },
            [&wait](const QString& message) {
                wait.release();
                ui::MsgBox(message, ui::vbInformation);
            });
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return false;
    }
    state::WriteNextManualORNumber(counter);
    txtRefNum->setText(check.text);
    // A number on file was refused; the next free one now stands in the field.
    return !check.refused;
}

// ---------------------------------------------------------------------------------------
// Payment codes.

void frmManualOREntry::cboPaymentCode_Click() {
    if (PaymentCodeHeld) return;
    // A slip's line is posted as its slip's payment only on a cash transaction: while one is
    // on the screen the code stays (another code would post the slip's money to no account
    // and leave the slip unpaid).
    if (cboPaymentCode->currentIndex() != paymentCodeIndex_ && entry::HasSlipLine(*paymentLines_)) {
        {
            const QSignalBlocker quiet(cboPaymentCode);
            cboPaymentCode->setCurrentIndex(paymentCodeIndex_);
        }
        ui::MsgBox(entry::SlipLinesKeepPaymentCodeMessage(), ui::vbExclamation);
        return;
    }
    paymentCodeIndex_ = cboPaymentCode->currentIndex();
    state::SetCurrentPaymentCode(codes_.Choose(cboPaymentCode->currentText()).code);
    // The lines entered so far stay: their nets and the total follow the code now chosen
    // (only a company payment subtracts a line's withholding).
}

bool frmManualOREntry::eventFilter(QObject* watched, QEvent* e) {
    if (watched == cboPaymentCode) {
        if (e->type() == QEvent::KeyPress) {
            if (entry::screen::ChoosePaymentCodeByKey(*this, *static_cast<QKeyEvent*>(e))) {
                cboPaymentCode_Click();
                return true;
            }
        } else if (e->type() == QEvent::FocusIn) {
            sbarMessage->showMessage(entry::ManualPaymentCodeHint());
        } else if (e->type() == QEvent::FocusOut) {
            sbarMessage->clearMessage();
        }
    } else if (e->type() == QEvent::FocusIn) {
        if (watched == txtGrossAmount) amountOnEntry_ = txtGrossAmount->text();
        else if (watched == txtTotalDiscount) discountOnEntry_ = txtTotalDiscount->text();
        else if (watched == txtPercent) percentOnEntry_ = txtPercent->text();
        else if (watched == txtRefNum) txtRefNum_GotFocus();
        else if (watched == txtCashAmount) txtCashAmount_GotFocus();
        else if (watched == txtCashTendered) txtCashTendered_GotFocus();
        else if (watched == grdTR) entry::screen::FocusWhenFree(this, txtSearch);  // the list never keeps the focus
        else if (watched == txtTransCode && cboPaymentCode->currentText().startsWith(QLatin1String("CO")))
            sbarMessage->showMessage(QStringLiteral("HB = HOSPITAL BILL | MD = DOCTORS PAYMENT"));
        else if (watched == txtParticulars) {
            // The particulars are added to: the caret goes after the text.
            QPointer<QLineEdit> particulars = txtParticulars;
            QTimer::singleShot(0, this, [particulars] {
                if (particulars) particulars->end(false);
            });
        }
    } else if (watched == txtTRAmount && entry::screen::IsEnterPress(e)) {
        if (txtCashAmount->isVisible()) txtCashAmount->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

// ---------------------------------------------------------------------------------------
// Fields.

entry::ReceiptModel frmManualOREntry::Receipt() const {
    return LineEntryReceipt(CurrentRow, entry::TotalsRule::Manual, state::CurrentSite());
}

void frmManualOREntry::BindFields() {
    entry::screen::InstallEntryKeyRules(this);
    ui::FocusColour::install(this)->exclude(txtRefNum);

    ui::EnterMovesFocus* enter = ui::EnterMovesFocus::install(this);
    enter->exclude(txtTRAmount);
    enter->setBeforeMove([this](QWidget* field) {
        if (const std::optional<bool> moved =
                entry::screen::CommonEnterMove(*this, codes_, field, [this] { cboPaymentCode_Click(); }))
            return *moved;
        // Enter in the class box opens the percent and the discount for a class, and closes
        // them for none; the entry goes on to the next box open.
        if (field == cboClass) entry::screen::ClassEnterOpensDiscount(*this);
        return false;
    });
    for (QObject* o : {static_cast<QObject*>(cboPaymentCode), static_cast<QObject*>(txtRefNum),
                       static_cast<QObject*>(txtCashAmount), static_cast<QObject*>(txtCashTendered),
                       static_cast<QObject*>(grdTR), static_cast<QObject*>(txtTRAmount),
                       static_cast<QObject*>(txtParticulars), static_cast<QObject*>(txtTransCode),
                       static_cast<QObject*>(txtGrossAmount), static_cast<QObject*>(txtTotalDiscount),
                       static_cast<QObject*>(txtPercent)})
        o->installEventFilter(this);
    for (QLineEdit* box : {txtAccountNum, txtPatientName, txtCashAmount, txtCashTendered, txtCheckAmount, txtCardAmount})
        ui::SelectAllOnEntry(box);
    // Reached by the mouse, not by Tab.
    cmdSearch->setFocusPolicy(Qt::ClickFocus);
    txtNetAmount->setFocusPolicy(Qt::ClickFocus);
    // The sub total is the line's net as worked out from its amount, discount and withholding:
    // shown, never typed, and nothing of it is written back into the line.
    txtNetAmount->setReadOnly(true);
    connect(cboPaymentCode, qOverload<int>(&QComboBox::activated), this, [this] { cboPaymentCode_Click(); });

    // The line fields write into the payment line being entered as they change.
    const std::pair<QLineEdit*, PaymentField> through[] = {
        {txtChargeSlip, PaymentField::Reference},    {txtTransCode, PaymentField::Code},
        {txtParticulars, PaymentField::Description}, {txtGrossAmount, PaymentField::Amount},
        {txtPercent, PaymentField::Percent},
        {txtTotalDiscount, PaymentField::DiscAmount}, {txtAccountCode, PaymentField::RefNo},
        {txtWTax, PaymentField::WTaxPercent}};
    for (const auto& [box, field] : through)
        connect(box, &QLineEdit::textChanged, this, [this, box = box, f = field](const QString& t) {
            // A discount the cashier types reaches the line only while its check would take it:
            // one above the line's amount (or no amount at all) counts 0 until it is corrected.
            if (f == PaymentField::DiscAmount && box->isModified()) {
                const int r = CurrentRow;
                const rt::Currency amount =
                    r >= 0 && r < paymentLines_->lineCount() ? paymentLines_->line(r).Amount : rt::Currency();
                const entry::DiscountEntry typed = entry::CheckDiscountEntry(t, amount);
                if (typed != entry::DiscountEntry::Accepted && typed != entry::DiscountEntry::Blank) {
                    WriteLine(f, QStringLiteral("0"));
                    return;
                }
            }
            WriteLine(f, t);
        });
    connect(cboClass, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { cboClass_Click(); });
    // Only the cashier's own pick (by the list, a key or the wheel) is refused, not a class a
    // slip or an edited line sets.
    connect(cboClass, &QComboBox::activated, this, [this] {
        if (const std::optional<entry::screen::DiscountAsFound> found = std::exchange(classFound_, std::nullopt))
            entry::screen::DiscountStepStands(*this, *paymentLines_, *itemLines_, *found);
    });

    connect(txtAccountCode, &QLineEdit::textChanged, this, [this] { txtAccountCode_Change(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdReset, &QPushButton::clicked, this, [this] { cmdReset_Click(); });
    connect(cmdSearch, &QPushButton::clicked, this, [this] {
        // The number typed is checked as Enter would check it.
        txtSearch->setFocus(Qt::OtherFocusReason);
        ui::EnterMovesFocus::moveNext(txtSearch);
    });
    connect(txtTRAmount, &QLineEdit::textChanged, this, [this] { txtTRAmount_Change(); });

    ui::FocusGuard* guard = ui::FocusGuard::install(this);
    guard->guard(cboPaymentCode, [this] { return !cboPaymentCode->currentText().trimmed().isEmpty(); });
    guard->guard(txtRefNum, [this] { return txtRefNum_Validate(); });
    guard->guard(txtIDNum, [this] { return txtIDNum_Validate(); });
    guard->guard(txtAccountNum, [this] { return txtAccountNum_Validate(); });
    guard->guard(txtPatientName, [this] { return txtPatientName_Validate(); });
    guard->guard(txtParticulars, [this] {
        WriteLine(PaymentField::Description, txtParticulars->text());
        WriteLine(PaymentField::RefNo, txtAccountCode->text());
        return true;
    });
    guard->guard(txtTransCode, [this] { return txtTransCode_Validate(); });
    entry::screen::WatchTransCodeTyping(txtTransCode);
    guard->guard(txtItemCode, [this] { return txtItemCode_Validate(); });
    // Going back writes nothing of the box's text: the box and its line keep the amount they had
    // when it was entered (the save refuses a line without one).
    guard->guardForward(txtGrossAmount, [this] { return txtGrossAmount_Validate(); }, [this] { PutBackLineAmount(); });
    guard->guard(txtPercent, [this] { return txtPercent_Validate(); });
    guard->guard(txtTotalDiscount, [this] { return TotalDiscountLeft(); });
    guard->guard(txtWTax, [this] { return txtWTax_Validate(); });
    guard->guard(txtTotalAmount, [this] { return txtTotalAmount_Validate(); });
    guard->guard(txtSearch, [this] { return txtSearch_Validate(); });
    guard->guard(txtCashAmount, [this] { return txtCashAmount_Validate(); });
    guard->guard(txtCashTendered, [this] { return txtCashTendered_Validate(); });
    guard->guard(txtCheckAmount, [this] { return txtCheckAmount_Validate(); });
    guard->guard(txtCardAmount, [this] { return txtCardAmount_Validate(); });
}

// ---------------------------------------------------------------------------------------
// Line buttons and reset.

void frmManualOREntry::cmdNext_Click() {
    // The fields are emptied without touching the line now current: it may hold a line
    // entered before, which comes back into the fields below.
    const bool filled = AdvanceLine();
    if (filled) cmdEdit_Click();
}

void frmManualOREntry::cmdEdit_Click() {
    if (!TakeGridLine()) return;
    showingLine_ = true;
    entry::screen::ShowLineInFields(*this, paymentLines_->line(CurrentRow));
    // The withholding tax of a line is a company payment's.
    if (!cboPaymentCode->currentText().startsWith(QLatin1String("CO"))) txtWTax->clear();
    showingLine_ = false;
}

void frmManualOREntry::ClearLineEntry() {
    txtChargeSlip->clear();
    // A redemption locked its own line's amount and discount only.
    entry::ShowState(*this, entry::FreshLineState(Profile(), false, false));
    cboClass->setCurrentIndex(0);
    if (!cboPaymentCode->currentText().startsWith(QLatin1Char('L'))) txtChargeSlip->setFocus();
    CompanyClass.clear();
}

void frmManualOREntry::ResetForm() {
    const ui::FocusGuard::Paused paused(ui::FocusGuard::install(this));
    cboPaymentCode->setCurrentIndex(0);
    // Every box as the window opened it (the tender closed the discount boxes: the next
    // receipt's lines have them open), the keys at the payment code: the fields just emptied
    // are not checked on the way there.
    entry::ShowState(*this, entry::OpeningState(Profile(), {}));
    txtPercent->setFocusPolicy(Qt::StrongFocus);
    entry::screen::ClearTemporaryReceipts(
        {txtSearch, grdTR, txtTRAmount, txtCashAmount, txtTotalAmount, txtCheckAmount, txtCardAmount, {}});
    cboClass->setCurrentIndex(0);
    // Nothing of the last receipt's payor, lines, slips or cards is taken for this one's: each
    // receipt's points go to the card given for it.
    static_cast<ManualReceiptValues&>(*this) = ManualReceiptValues();
    if (slips_) slips_->Reset();
    SetTenderDates();
    LoadCards();
    InitTable();
}

// ---------------------------------------------------------------------------------------
// The payor.

void frmManualOREntry::ShowHospitalBill(const QString& accountNum) { entry::screen::ShowHospitalBill(*this, accountNum); }

void frmManualOREntry::LoadPatientOtherInfo(const QString& idNum) {
    db::Connection db = state::UserConnection();
    // The account as it stands on file, said nothing of when there is none; no account found
    // empties what the previous payor left: nothing of theirs is posted.
    entry::PatientAccountRules rules;
    rules.personalOnly = false;
    rules.reportsMissingAccount = false;
    const entry::PayorAccount a = entry::TakePatientAccount(*this, idNum, cboPaymentCode->currentText(),
                                                            entry::GetPatientOtherInfo(db, idNum), {}, {}, rules)
                                      .kept;
    PatientRoomID = a.roomID;
    PatientHospnum = a.hospnum;
    PatientAddress = a.address;
    PatientDischargeDate = a.dischargeDate;
}

void frmManualOREntry::ApplyDepositSetup() {
    entry::screen::ApplyDepositSetup(*this, entry::DepositSettingsFor(cboPaymentCode->currentText().left(2), QString()));
}

bool frmManualOREntry::LookUpInpatientForDeposit() {
    if (!entry::screen::ChoosePatientPayor(*this, true)) return false;
    LoadPatientOtherInfo(txtIDNum->text());
    ApplyDepositSetup();
    return true;
}

bool frmManualOREntry::LookUpInpatient() {
    if (!entry::screen::ChoosePatientPayor(*this, true)) return false;
    LoadPatientOtherInfo(txtIDNum->text());
    return true;
}

bool frmManualOREntry::LookUpOutpatient() {
    if (!entry::screen::ChoosePatientPayor(*this, false)) return false;
    LoadPatientOtherInfo(txtIDNum->text());
    const QString code = cboPaymentCode->currentText();
    if (code.startsWith(QLatin1Char('P')) || code.startsWith(QLatin1Char('D'))) ApplyDepositSetup();
    return true;
}

bool frmManualOREntry::txtIDNum_Validate() {
    const QString code = cboPaymentCode->currentText();
    bool ok = true;
    try {
        switch (entry::PayorLookupFor(code, {QStringLiteral("P"), QStringLiteral("D")})) {
        case entry::PayorLookup::Deposit:
            ok = entry::screen::AskInpatientDeposit() ? LookUpInpatientForDeposit() : LookUpOutpatient();
            ShowHospitalBill(txtAccountNum->text());
            break;
        case entry::PayorLookup::Inpatient:
        case entry::PayorLookup::Outpatient:
            ok = code.startsWith(QLatin1Char('I')) ? LookUpInpatient() : LookUpOutpatient();
            ShowHospitalBill(txtAccountNum->text());
            break;
        case entry::PayorLookup::Company:
            ok = entry::screen::LookUpCompanyPayor(*this, CompanyClass);
            if (ok) txtTransCode->setText(entry::CompanyTransCode(CompanyClass));
            break;
        case entry::PayorLookup::None: break;
        }
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return false;
    }
    return ok;
}

bool frmManualOREntry::txtAccountNum_Validate() {
    const QString text = txtAccountNum->text().trimmed();
    try {
        if (!text.isEmpty() && !entry::IsNumericId(text)) {
            // A name: the company account of that name.
            if (entry::screen::SearchCompanyAccount(*this)) return true;
            txtAccountName->clear();
            return false;
        }
        if (text.isEmpty() || text == PatientHospnum) {
            ShowHospitalBill(PatientHospnum);
            txtAccountName->clear();
        }
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return false;
    }
    return true;
}

bool frmManualOREntry::txtPatientName_Validate() {
    if (slips_) slips_->payorSlipText = txtPatientName->text();
    if (txtPatientName->text().trimmed().isEmpty()) return entry::screen::RemindPayorName(txtPatientName->text());
    // On a cash transaction the name may be a slip's number.
    if (cboPaymentCode->currentText().startsWith(QLatin1String("CA"))) return LoadPayorAsSlip();
    return true;
}

// ---------------------------------------------------------------------------------------
// Temporary receipts applied.

bool frmManualOREntry::txtSearch_Validate() {
    return entry::screen::LeaveTemporaryReceiptBox(*this, tender_, windowTitle());
}

void frmManualOREntry::txtTRAmount_Change() {
    tender_.AppliedTotalChanged();
}

// ---------------------------------------------------------------------------------------
// The tender.

bool frmManualOREntry::txtCashAmount_Validate() {
    // A negative cash amount would balance check and card above the charges: refused.
    const entry::TenderCheck r = entry::CheckCashAmount(txtCashAmount->text());
    if (!r.ok) {
        Message(r.message, entry::MessageKind::Exclamation);
        return false;
    }
    return true;
}

bool frmManualOREntry::txtTotalAmount_Validate() {
    // The total takes typing only where the payment code opened it (a deposit's); elsewhere
    // it shows the lines' total and is left as it is.
    if (txtTotalAmount->isReadOnly() || !txtTotalAmount->isEnabled()) return true;
    // A partial payment's or a deposit's line is the total itself.
    return entry::screen::LeaveTypedTotal(*this, *paymentLines_, CurrentRow, QStringLiteral("PD"));
}

bool frmManualOREntry::txtCashTendered_Validate() {
    if (entry::screen::CashTenderedLeftBack(*this)) return true;
    return tender_.CashTenderedLeft().has_value();
}

bool frmManualOREntry::txtCheckAmount_Validate() {
    return tender_.AmountLeft(entry::EntryField::CheckAmount) &&
           entry::screen::AppliedStayWithinChargesLeaving(*this, QStringLiteral("The check amount was not taken."));
}

bool frmManualOREntry::txtCardAmount_Validate() { return entry::screen::LeaveCardAmount(*this, tender_, this); }
