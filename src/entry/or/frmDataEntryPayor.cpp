// The OR window's payor: the patient and company look-ups, the patient's details and the
// particulars, the ID and account numbers, the account code and the bill shown. The rules live in
// entry/common/PayorEntry and TypedLines; these handlers bind the fields to them.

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
#include "entry/common/lines/LineLookups.h"
#include "entry/amounts/EntryAmounts.h"
#include "entry/common/lines/FeeLines.h"
#include "entry/common/payors/PayorEntry.h"
#include "entry/common/tender/Tender.h"
#include "entry/common/lines/TypedLines.h"
#include "entry/dialogs/frmPF.h"
#include "entry/dialogs/frmPatientsAccount.h"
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

#include <QScopedValueRollback>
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

using entry::ItemField;
using entry::PaymentField;
namespace state = entry::shared;

namespace {

QString Bill(const QString& text) { return entry::DisplayAmount(entry::ParseAmount(text)); }

}  // namespace

// ---------------------------------------------------------------------------------------
// Patient and company look-ups.

void frmDataEntry::ApplyDepositSettings() {
    entry::screen::ApplyDepositSetup(*this, entry::DepositSettingsFor(state::CurrentPaymentCode(), OtherChargeName));
}

bool frmDataEntry::LookUpInpatientForDeposit() {
    if (!entry::screen::ChoosePatientPayor(*this, true)) return false;
    LoadPatientOtherInfo(txtIDNum->text());
    if (!OtherInfoLoaded) return false;
    ApplyDepositSettings();
    return true;
}

bool frmDataEntry::LookUpInpatient() {
    if (!entry::screen::ChoosePatientPayor(*this, true)) return false;
    LoadPatientOtherInfo(txtIDNum->text());
    return OtherInfoLoaded;
}

bool frmDataEntry::LookUpOutpatient() {
    if (!entry::screen::ChoosePatientPayor(*this, false)) return false;
    LoadPatientOtherInfo(txtIDNum->text());
    if (!OtherInfoLoaded) return false;
    const QString code = PaymentCodeText();
    if (code.startsWith(QLatin1Char('P')) || code.startsWith(QLatin1Char('D')) || code.startsWith(QLatin1String("OT")))
        ApplyDepositSettings();
    return true;
}

bool frmDataEntry::SearchPatientForSlip(const QString& kind) { return slips_->SearchPatientForSlip(kind); }

bool frmDataEntry::LookUpCompany() { return entry::screen::LookUpCompanyPayor(*this, CompanyClass); }

bool frmDataEntry::SearchCompanyAccount() { return entry::screen::SearchCompanyAccount(*this); }

bool frmDataEntry::CountPatientCompanies() {
    db::Connection db = state::UserConnection();
    return state::CountPatientCompanies(db, txtIDNum->text());
}

void frmDataEntry::PrepareCashItemEntry() {
    SSTab1->setCurrentIndex(0);
    entry::ShowState(*this, entry::CashItemEntryState());
    txtTransCode->setFocus();
}

// ---------------------------------------------------------------------------------------
// Patient details.

void frmDataEntry::LoadPatientOtherInfo(const QString& idNum) {
    // Only an account read and accepted now is accepted: nothing of the previous patient's.
    OtherInfoLoaded = false;
    // Nothing of the previous patient's account is kept for the save or the print when this
    // one's is not read, whether it is not on file or its reading failed.
    const auto forgetPrevious = [this] {
        for (QString* kept : {&CurrentRoomID, &CurrentHospnum, &CurrentAddress, &CurrentCompany, &CurrentDcrDate})
            kept->clear();
    };
    std::optional<state::PatientOtherInfo> info;
    try {
        db::Connection db = state::UserConnection();
        info = state::GetPatientOtherInfo(db, idNum);
    } catch (const db::DbError& e) {
        forgetPrevious();
        ShowDbError(e);
        return;
    }
    // A personal payment takes "INDIVIDUAL" or the patient's own hospital number (at SOLVIT a
    // bill takes any account).
    entry::PatientAccountRules rules;
    rules.billsTakeAnyAccount = site_.Is("SOLVIT");
    const entry::PatientAccountRead read = entry::TakePatientAccount(
        *this, idNum, PaymentCodeText(), info, [this] { return CountPatientCompanies(); },
        [this] { return frmPatientsAccount::PickFor(txtIDNum->text()); }, rules);
    CurrentRoomID = read.kept.roomID;
    CurrentHospnum = read.kept.hospnum;
    CurrentAddress = read.kept.address;
    CurrentCompany = read.kept.company;
    CurrentDcrDate = read.kept.dischargeDate;
    OtherInfoLoaded = read.outcome == entry::AccountTaken::Taken;
    if (read.outcome == entry::AccountTaken::Refused) BackToPaymentCode();
}

void frmDataEntry::BackToPaymentCode() {
    PayorRefused = true;
    const QScopedValueRollback held(PaymentCodeHeld, true);
    entry::BackToPaymentCode(*this, NextFreeReceiptNumber());
}

bool frmDataEntry::GetPatientBillingDates(const QString& idNum) {
    db::Connection db = state::SharedConnection();
    return state::GetPatientBillingDates(db, idNum);
}

void frmDataEntry::txtParticulars_Change() {
    if (loading_ || !HospitalNumberCashMode) return;  // outside the mode the line field copies it
    if (CurrentPaymentRow == 0 && paymentLines_->lineCount() > 0)
        paymentLines_->setText(0, PaymentField::Description, txtPatientName->text());
    if (CurrentPaymentRow >= 0 && CurrentPaymentRow < itemLines_->lineCount())
        itemLines_->setText(CurrentPaymentRow, ItemField::Description, txtParticulars->text());
}

bool frmDataEntry::txtParticulars_Validate() {
    if (HospitalNumberCashMode && CurrentPaymentRow > 0) return true;
    if (CurrentPaymentRow < 0 || CurrentPaymentRow >= paymentLines_->lineCount()) return true;
    paymentLines_->setText(CurrentPaymentRow, PaymentField::Description, txtParticulars->text());
    paymentLines_->setText(CurrentPaymentRow, PaymentField::RefNo, txtAccountCode->text());
    return true;
}

bool frmDataEntry::txtPatientName_Validate() {
    slips_->payorSlipText = txtPatientName->text();
    if (txtPatientName->text().trimmed().isEmpty()) return entry::screen::RemindPayorName(txtPatientName->text());
    const bool cash = PaymentCodeText().startsWith(QLatin1String("CA"));
    const bool walkIn = txtPatientName->text() == QLatin1String("CASH");
    bool loadedAsSlip = false;
    if (cash && !walkIn) {
        entry::ShowState(*this, entry::OneBoxState(entry::EntryField::Qty, false));
        if (PayorSlipLoader) {
            if (!PayorSlipLoader(txtPatientName->text())) return false;
            loadedAsSlip = !slips_->payorSlipText.isEmpty();
            if (loadedAsSlip) txtChargeSlip->setText(slips_->payorSlipText);
        }
    }
    // Leaving the payor (the slip it loaded, if any, is the slip loaded last).
    const entry::PayorLeaving leaving = entry::LeavingPayor(PaymentCodeText(), txtPatientName->text(), SlipNumber, site_);
    if (leaving.retakeTransCode && !HospitalNumberCashMode) CopyToCurrentLine(PaymentField::Code, txtTransCode->text());
    if (leaving.lockPharmacyDiscounts) {
        entry::ShowState(*this, entry::PharmacySlipDiscountState());
        optVat->setChecked(leaving.vatOption);
    }
    if (loadedAsSlip) {
        // The slip field is passed over: what its check does for a slip, the payor's does.
        slips_->SelectSeriesForSlip();
        entry::screen::GoOnFromPayorSlip(*this, this);
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// ID number, account number and account code.

void frmDataEntry::ShowBill(const QString& accountNum) {
    txtTotalHospbill->setText(Bill(SharedMain().GetPatientHospitalBill(txtIDNum->text(), accountNum)));
}

bool frmDataEntry::txtIDNum_Validate() {
    const QString code = PaymentCodeText();
    bool ok = true;
    // The bill shown in Item Amount is the line's amount only for a patient taken: a patient
    // refused (a company's account on a personal payment, a pending assessment declined) or
    // not chosen leaves the receipt's line and charges as they were.
    const auto showInItemAmount = [this](const QString& text, bool taken) {
        const QScopedValueRollback quiet(loading_, loading_ || !taken);
        txtGrossAmount->setText(text);
    };
    try {
        const entry::PayorLookup lookup =
            entry::PayorLookupFor(code, {QStringLiteral("D"), QStringLiteral("P"), QStringLiteral("OT")});
        if (lookup == entry::PayorLookup::Deposit) {
            if (site_.Is("YUT") && code.startsWith(QLatin1Char('D'))) {
                clsDepositType type;
                type.Validate(QString());
                DepositTypeCode = type.Code();
            }
            OtherChargeName.clear();
            if (site_.Is("WENTAF") && code.startsWith(QLatin1String("OT"))) {
                clsOtherCharges other;
                if (other.Validate(QString())) OtherChargeName = other.Revenue();
            }
            if (entry::screen::AskInpatientDeposit()) {
                if (!txtIDNum->text().isEmpty() && GetPatientBillingDates(txtIDNum->text())) {
                    ui::MsgBox(QStringLiteral("The Account is already billed. Please use Payment Code: INPATIENT-BILL"),
                               ui::vbInformation, QStringLiteral("MESSAGE"));
                    cboPaymentCode->setCurrentIndex(0);
                    cboPaymentCode_Click();
                    txtIDNum->clear();
                    txtPatientName->clear();
                    cboPaymentCode->setFocus();
                    return false;
                }
                ok = LookUpInpatientForDeposit();
            } else {
                ok = LookUpOutpatient();
            }
            // The deposit proposed is what the bill still owes: a bill the deposits already
            // cover (admission 24005 holds 8,500.00 more) proposes none, never a negative one.
            // At TOWL the hospital part alone is proposed, and other charges show no bill.
            if (site_.Is("TOWL")) {
                if (!code.startsWith(QLatin1String("OT"))) ShowBill(txtAccountNum->text());
                HospitalBillOnly = Bill(SharedMain().GetPatientHospitalBillOnly(txtIDNum->text()));
                showInItemAmount(entry::DepositProposal(HospitalBillOnly), ok);
            } else {
                ShowBill(txtAccountNum->text());
                showInItemAmount(entry::DepositProposal(txtTotalHospbill->text()), ok);
            }
            return ok;
        }
        const bool inpatient = lookup == entry::PayorLookup::Inpatient;
        const bool opd = lookup == entry::PayorLookup::Outpatient;
        if (inpatient || opd) {
            ok = inpatient ? LookUpInpatient() : LookUpOutpatient();
            if (ok) {
                db::Connection db = state::SharedConnection();
                if (entry::HasPendingAssessment(db, txtIDNum->text().trimmed()) &&
                    ui::MsgBox(QStringLiteral("This patient currently has a pending Cash Assessment. Do you wish to proceed?"),
                               ui::vbYesNo | ui::vbDefaultButton2 | ui::vbQuestion,
                               QStringLiteral("Verification")) != ui::vbYes) {
                    BackToPaymentCode();
                    SlipNumber.clear();
                    ok = false;
                }
            }
            if (site_.Is("TOWL")) {
                HospitalBillOnly = Bill(SharedMain().GetPatientHospitalBillOnly(txtIDNum->text()));
                showInItemAmount(HospitalBillOnly, ok);
            } else {
                ShowBill(txtAccountNum->text());
                if (opd) showInItemAmount(txtTotalHospbill->text(), ok);
            }
            return ok;
        }
        if (lookup == entry::PayorLookup::Company) {
            if (!LookUpCompany()) return false;
            txtTransCode->setText(entry::CompanyTransCode(CompanyClass));
        }
    } catch (const db::DbError& e) {
        ShowDbError(e);
        return false;
    }
    return ok;
}

bool frmDataEntry::txtAccountNum_Validate() {
    const QString code = PaymentCodeText();
    try {
        if (code.startsWith(QLatin1String("CA"))) {
            if (txtAccountNum->text().isEmpty()) return true;
            HospitalNumberCashMode = true;
            clsHospitalNumber hospital;
            hospital.Validate(txtAccountNum->text());
            txtAccountNum->setText(hospital.Code());
            txtPatientName->setText(hospital.PatientName());
            // The patient paying is the one of this hospital number: the save offers the
            // patient's debit card and keeps the receipt under the number.
            CurrentHospnum = hospital.Code();
            if (txtAccountNum->text().isEmpty()) {
                HospitalNumberCashMode = false;
                return false;
            }
            PrepareCashItemEntry();
            return true;
        }
        HospitalNumberCashMode = false;
        const QString text = txtAccountNum->text().trimmed();
        // The personal account that the patient's accounts dialog puts there is no company's
        // name: searching the companies for it trapped the cashier in the company search.
        if (txtAccountNum->text() == QLatin1String("INDIVIDUAL")) return true;
        if (!text.isEmpty() && !entry::IsNumericId(text)) {
            if (!SearchCompanyAccount()) {
                txtAccountName->clear();
                return false;
            }
            return true;
        }
        if (!(text.isEmpty() || text == CurrentHospnum)) return true;
        txtAccountName->clear();
        // A deposit, partial payment or other charges' payment proposes what the bill still
        // owes, never a negative amount (as when the ID is entered: Enter through this box
        // proposed the -8,500.00 of an admission whose deposits cover its bill).
        const bool deposit = code.startsWith(QLatin1String("D")) || code.startsWith(QLatin1String("P"));
        if (code.startsWith(QLatin1String("OT"))) {
            txtTotalHospbill->setText(Bill(SharedMain().GetPatientHospitalBill(txtIDNum->text(), CurrentHospnum)));
            txtGrossAmount->setText(entry::DepositProposal(site_.Is("TOWL") ? HospitalBillOnly : txtTotalHospbill->text()));
        } else if (code.startsWith(QLatin1String("CO")) || code.startsWith(QLatin1String("LU"))) {
            txtTotalHospbill->setText(QStringLiteral("0"));
            txtGrossAmount->setText(txtTotalHospbill->text());
        } else {
            txtTotalHospbill->setText(Bill(SharedMain().GetPatientHospitalBill(txtIDNum->text(), CurrentHospnum)));
            txtGrossAmount->setText(deposit ? entry::DepositProposal(txtTotalHospbill->text()) : txtTotalHospbill->text());
        }
    } catch (const db::DbError& e) {
        ShowDbError(e);
        return false;
    }
    return true;
}

void frmDataEntry::txtAccountCode_Change() {
    if (loading_) return;
    if (HospitalNumberCashMode && CurrentPaymentRow == 0 && paymentLines_->lineCount() > 0)
        paymentLines_->setText(0, PaymentField::RefNo, txtAccountCode->text());
    if (PaymentCodeText().startsWith(QLatin1Char('L'))) {
        txtChargeSlip->setText(txtAccountCode->text());
        txtTransCode->setText(entry::CompanyTransCode(CompanyClass));
    }
}

void frmDataEntry::txtAccountCode_Enter() {
    if (PaymentCodeText().startsWith(QLatin1Char('L')) && txtAccountCode->text().trimmed().isEmpty()) {
        if (txtCashTendered->isEnabled() && txtCashTendered->isVisible())
            txtCashTendered->setFocus(Qt::OtherFocusReason);
        return;
    }
    ui::EnterMovesFocus::moveNext(txtAccountCode);
}

void frmDataEntry::cmdAccountCode_Click() {
    // The pick list of account codes; a code picked goes into the box, which goes on as after
    // Enter.
    clsAccountCode account;
    try {
        if (!account.Validate(QString())) return;
    } catch (const db::DbError& e) {
        ShowDbError(e);
        return;
    }
    txtAccountCode->setText(account.Code());
    if (!txtAccountCode->isEnabled() || !txtAccountCode->isVisible()) return;
    txtAccountCode->setFocus(Qt::OtherFocusReason);
    txtAccountCode_Enter();
}

bool frmDataEntry::txtAccountCode_Validate() {
    // The code a slip brought with it is not looked up among the payment codes: an
    // out-patient's assessment carries its revenue's account (4020), which that look-up refuses,
    // and the cashier could not leave the box. Left empty on the slip's line, the box takes the
    // slip's code back (it used to look the empty code up and refuse it, "Item does not exists.").
    const bool slipLine = CurrentPaymentRow >= 0 && CurrentPaymentRow < paymentLines_->lineCount() &&
                          paymentLines_->line(CurrentPaymentRow).SlipMark == QLatin1String("*");
    if (slipLine && !SlipAccountCode.isEmpty()) {
        if (txtAccountCode->text().trimmed().isEmpty()) txtAccountCode->setText(SlipAccountCode);
        if (txtAccountCode->text() == SlipAccountCode) return true;
    }
    // An empty box is looked up (the look-up offers the whole list) only going forward on a line
    // that has taken a code or an amount: going back the code is asked for again when the entry
    // goes on, and the line after Next (or a company line whose code was not taken) has nothing
    // an account goes with. Looked up on every way out, the list kept the cashier in the box,
    // and a code picked there made a line of no amount.
    if (txtAccountCode->text().trimmed().isEmpty()) {
        if (ui::FocusGuard::leavingBackwards()) return true;
        const bool begun = CurrentPaymentRow >= 0 && CurrentPaymentRow < paymentLines_->lineCount() &&
                           (!paymentLines_->line(CurrentPaymentRow).Code.isEmpty() ||
                            paymentLines_->line(CurrentPaymentRow).Amount != rt::Currency());
        if (!begun) return true;
    }
    return entry::screen::ValidateAccountCode(*this, *paymentLines_, CurrentPaymentRow);
}
