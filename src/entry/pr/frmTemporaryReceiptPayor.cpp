// The temporary receipt's payor block: the ID number's patient look-ups by payment code, the
// patient's account (the credit limit, the account number a personal payment may take, the
// accounts dialog of a patient with several companies), the deposit line, the payor name's
// reminder, F1 and slip, the account number's hospital bill, and the doctor list of "MD".

#include "entry/pr/frmTemporaryReceipt.h"

#include "common/clsAssess.h"
#include "entry/amounts/EntryAmounts.h"
#include "entry/common/payors/PayorEntry.h"
#include "entry/common/payors/PayorLookups.h"
#include "entry/common/lines/TypedLines.h"
#include "entry/common/screen/FieldHooks.h"
#include "entry/common/screen/EntryScreenSteps.h"
#include "entry/common/screen/EntryState.h"
#include "entry/common/screen/SlipField.h"
#include "entry/common/screen/TypedLineLookups.h"
#include "entry/dialogs/frmPatientsAccount.h"
#include "platform/db/DbError.h"
#include "platform/runtime/Runtime.h"
#include "platform/suite/CodeSearch.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/FocusGuard.h"
#include "session/Session.h"

#include <QScopedValueRollback>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using entry::PaymentField;
namespace state = entry::shared;

void frmTemporaryReceipt::BindPayorFields() {
    // The payor name's focus (its whole text selected) and F1 key.
    QLineEdit* payor = txtPatientName;
    entry::screen::OnFocusIn(payor, [payor] { QTimer::singleShot(0, payor, [payor] { payor->selectAll(); }); });
    entry::screen::OnKey(payor, Qt::Key_F1, [this] { txtPatientName_F1(); });
    ui::FocusGuard* guard = ui::FocusGuard::install(this);
    guard->guard(txtIDNum, [this] { return txtIDNum_Validate(); });
    guard->guard(txtPatientName, [this] { return txtPatientName_Validate(); });
    guard->guard(txtAccountNum, [this] { return txtAccountNum_Validate(); });
}

// ---------------------------------------------------------------------------------------
// The ID number.

bool frmTemporaryReceipt::txtIDNum_Validate() {
    try {
        switch (entry::PayorLookupFor(cboPaymentCode->currentText(), {QStringLiteral("D")})) {
        case entry::PayorLookup::Deposit:
            return entry::screen::AskInpatientDeposit() ? LookUpInpatientForDeposit() : LookUpOutpatient();
        case entry::PayorLookup::Inpatient:
        case entry::PayorLookup::Outpatient: {
            const bool taken = cboPaymentCode->currentText().startsWith(QLatin1Char('I')) ? LookUpInpatient()
                                                                                         : LookUpOutpatient();
            // The bill is shown either way.
            ShowHospitalBill(txtAccountNum->text());
            return taken;
        }
        case entry::PayorLookup::Company: return ValidateCompanyPayor();
        case entry::PayorLookup::None: break;  // a cash payment looks nothing up
        }
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return false;
    }
    return true;
}

bool frmTemporaryReceipt::LookUpInpatientForDeposit() {
    if (!entry::screen::ChoosePatientPayor(*this, true)) return false;
    // A patient whose account the accounts dialog refused still pays a deposit; one with no
    // account on file does not.
    if (!LoadPatientOtherInfo(txtIDNum->text())) return false;
    ApplyDepositLine();
    return true;
}

bool frmTemporaryReceipt::LookUpInpatient() {
    if (!entry::screen::ChoosePatientPayor(*this, true)) return false;
    LoadPatientOtherInfo(txtIDNum->text());
    return PatientAccepted;
}

bool frmTemporaryReceipt::LookUpOutpatient() {
    if (!entry::screen::ChoosePatientPayor(*this, false)) return false;
    LoadPatientOtherInfo(txtIDNum->text());
    if (!PatientAccepted) return false;
    if (cboPaymentCode->currentText().startsWith(QLatin1Char('D'))) ApplyDepositLine();
    return true;
}

// A deposit is always a partial payment here, whatever the list calls it.
void frmTemporaryReceipt::ApplyDepositLine() {
    entry::screen::ApplyDepositSetup(*this, entry::DepositSettingsFor(QStringLiteral("PP"), QString()));
}

void frmTemporaryReceipt::ShowHospitalBill(const QString& accountNum) {
    entry::screen::ShowHospitalBill(*this, accountNum);
}

// ---------------------------------------------------------------------------------------
// The patient's account.

bool frmTemporaryReceipt::CountPatientCompanies() {
    db::Connection db = state::UserConnection();
    return state::CountPatientCompanies(db, txtIDNum->text());
}

bool frmTemporaryReceipt::LoadPatientOtherInfo(const QString& idNum) {
    db::Connection db = state::UserConnection();
    const entry::PatientAccountRead read = entry::TakePatientAccount(
        *this, idNum, cboPaymentCode->currentText(), entry::GetPatientOtherInfo(db, idNum),
        [this] { return CountPatientCompanies(); }, [this] { return frmPatientsAccount::PickFor(txtIDNum->text()); },
        {});
    // No account on file: nothing of the previous patient's stays to be printed, and this
    // patient is not taken.
    CurrentRoomID = read.kept.roomID;
    CurrentHospnum = read.kept.hospnum;
    CurrentAddress = read.kept.address;
    CurrentCompany = read.kept.company;
    CurrentDcrDate = read.kept.dischargeDate;
    switch (read.outcome) {
    case entry::AccountTaken::NotOnFile: PatientAccepted = false; return false;
    case entry::AccountTaken::Taken: PatientAccepted = true; return true;
    case entry::AccountTaken::Refused: RefusePatientAccount(); return true;
    }
    return true;
}

// A refused account sends the cashier back to the payment code with a fresh number.
void frmTemporaryReceipt::RefusePatientAccount() {
    {
        const QScopedValueRollback held(PaymentCodeHeld, true);
        entry::BackToPaymentCode(*this, NextFreeReceiptNumber());
    }
    PatientAccepted = false;
}

// ---------------------------------------------------------------------------------------
// The payor name.

bool frmTemporaryReceipt::txtPatientName_Validate() {
    const QString text = txtPatientName->text();
    slips_->payorSlipText = text;
    if (text.trimmed().isEmpty()) return entry::screen::RemindPayorName(text);
    if (!cboPaymentCode->currentText().startsWith(QLatin1String("CA"))) return true;
    // On a cash payment the payor may be typed as the number of the slip paid. A slip just
    // refused here (paid, revoked, expired) is told once: Shift+Tab goes back from it untold.
    slips_->currentRow = CurrentRow;
    slips_->companyClass = CompanyClass;
    try {
        if (!slips_->LoadPayorSlip(text, ui::FocusGuard::leavingBackwards())) return false;
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return false;
    }
    if (!slips_->payorSlipText.isEmpty()) {
        txtChargeSlip->setText(slips_->payorSlipText);
        entry::screen::GoOnFromPayorSlip(*this, this);
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// The account number.

bool frmTemporaryReceipt::txtAccountNum_Validate() {
    const QString text = txtAccountNum->text();
    // The personal account the patient look-up put there is no company's name.
    if (text == QLatin1String("INDIVIDUAL")) return true;
    try {
        // A name typed: the company account of that name.
        if (!text.trimmed().isEmpty() && !rt::IsNumeric(text)) return SearchCompanyAccount();
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return false;
    }
    if (!text.isEmpty() && text != CurrentHospnum) return true;
    if (IsCompanyPayment()) {
        txtTotalHospbill->setText(QStringLiteral("0"));
        txtGrossAmount->setText(QStringLiteral("0"));
        return true;
    }
    try {
        ShowHospitalBill(CurrentHospnum);
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// "MD" on a cash or deposit payment: the doctor list, when the hospital shares doctors' fees.

bool frmTemporaryReceipt::PickDoctor() {
    if (session::Current().share2 == 0) return false;
    if (entry::screen::EnterPickedDoctor(*this, *paymentLines_, CurrentRow).isEmpty()) return false;
    entry::ShowState(*this, entry::OneBoxState(entry::EntryField::Percent, false));
    return true;
}
