// The manual window's slip field and line commands: the slip entry of a payment line through
// the shared slip controller on the manual loader profile (a slip or assessment loaded, "."
// lines, a company payment's patient, a hospital bill, a doctor's fee), the payor name tried as
// a slip, F1 for the pending assessments, and Edit, Remove Line and Remove Line of the items.

#include "entry/manual/frmManualOREntry.h"

#include "entry/common/view/ReceiptScreenState.h"
#include "entry/common/screen/FieldHooks.h"
#include "entry/common/screen/SlipField.h"

#include "common/SharedHelpers.h"
#include "common/SharedLookups.h"
#include "common/clsAssess.h"
#include "common/clsMain.h"
#include "entry/common/discounts/Discounts.h"
#include "entry/common/slips/SlipLoading.h"
#include "entry/amounts/EntryAmounts.h"
#include "entry/common/lines/LineLookups.h"
#include "entry/common/screen/EntryScreenSteps.h"
#include "entry/common/screen/EntryState.h"
#include "platform/db/DbError.h"
#include "platform/suite/PatientSearch.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/MsgBox.h"
#include "session/Session.h"

#include <QComboBox>
#include <QScopedValueRollback>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>

using entry::PaymentField;
namespace state = entry::shared;

namespace {

// A percent as plain text: 20, 12.5, 0.
QString PlainPercent(double percent) { return QString::number(percent, 'g', 15); }

}  // namespace

void frmManualOREntry::BindSlipFields() {
    entry::SlipController::Host host =
        entry::screen::SlipHost(state::CurrentSite(), txtChargeSlip);
    host.enterPatientFees = [this] { return EnterProfessionalFee(); };
    // "VR" or "DL" with loyalty points on: the points redemption.
    host.redeemPoints = [this](const QString& code) { return EnterRedemptionLine(code); };
    host.slipDiscount = [this](int, const entry::LoadedSlipHeader&) { ApplySlipDiscount(slips_->loaded); };
    // A company payment's patient, account and bill.
    host.pickPatient = [](bool admitted, const QString& criterion) -> std::optional<entry::SlipPatient> {
        suite::PatientSearch* p = session::Current().PatientLookup.get();
        const int list = admitted ? suite::PatientSearch::ListInpatients : suite::PatientSearch::ListOutpatients;
        if (!p || !p->PatientListing(criterion, list)) return std::nullopt;
        const suite::PatientRecordType& r = admitted ? p->Inpatient : p->Outpatient;
        return entry::SlipPatient{r.IDNumber, r.LastName, r.FirstName, r.AdmDate, r.DcrDate};
    };
    host.loadPatientOtherInfo = [this](const QString& idNum) { LoadPatientOtherInfo(idNum); };
    host.confirmCompanyAccount = [](const QString& idNum, const QString& company) {
        return ConfirmCompanyAccount(idNum, company);
    };
    host.hospitalBill = [](const QString& idNum, const QString& accountNum) {
        return SharedMain().GetPatientHospitalBill(idNum, accountNum);
    };
    // No bill on file leaves the total as it was.
    host.showHospitalBill = [this](const QString& shown) {
        if (!shown.isEmpty()) txtTotalHospbill->setText(shown);
    };
    slips_ = std::make_unique<entry::SlipController>(*this, *paymentLines_, *itemLines_,
                                                      entry::ManualSlipLoaderProfile(), std::move(host));
    entry::screen::OnFocusIn(txtChargeSlip, [this] { txtChargeSlip_GotFocus(); });
    entry::screen::OnKey(txtChargeSlip, Qt::Key_F1, [this] { txtChargeSlip_F1(); });
    entry::screen::OnKey(txtPatientName, Qt::Key_F1, [this] { txtPatientName_F1(); });
    ui::FocusGuard::install(this)->guard(txtChargeSlip, [this] { return txtChargeSlip_Validate(); });
    connect(cmdChargeSlip, &QPushButton::clicked, this, [this] { cmdChargeSlip_Click(); });
    connect(cmdRemove, &QPushButton::clicked, this, [this] { cmdRemove_Click(); });
    connect(cmdRemoveDetail, &QPushButton::clicked, this, [this] { cmdRemoveDetail_Click(); });
}

// ---------------------------------------------------------------------------------------
// The slip field.

void frmManualOREntry::txtChargeSlip_GotFocus() {
    sbarMessage->showMessage(entry::SlipFieldHint(state::CurrentPaymentCode()));
}

bool frmManualOREntry::EnterSlipLine() {
    return entry::screen::EnterSlipLine(*slips_, CurrentRow, CompanyClass);
}

void frmManualOREntry::cmdChargeSlip_Click() {
    if (txtChargeSlip->isEnabled() && txtChargeSlip->isVisible()) txtChargeSlip->setFocus(Qt::OtherFocusReason);
    ui::EnterMovesFocus::moveNext(txtChargeSlip);
}

void frmManualOREntry::ApplySlipDiscount(const entry::LoadedSlip& loaded) {
    const entry::LoadedSlipHeader& h = loaded.header;
    const QString percent = PlainPercent(h.SlipDiscountRate);
    txtPercent->setText(percent);
    // The class entry of that exact text; none such leaves the selection as it is.
    const int index = cboClass->findText(h.SlipDiscountClass, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0) cboClass->setCurrentIndex(index);
    const int r = CurrentRow;
    if (r >= 0 && r < paymentLines_->lineCount()) {
        entry::PaymentLine line = paymentLines_->line(r);
        line.MSS = h.SlipDiscountClass;
        line.Percent = percent;
        line.DiscCode = entry::DiscountClassCode(h.SlipDiscountClass);
        paymentLines_->setLine(r, line);
        // A pharmacy line's items read their assessment's discount by the line's reference.
        rt::Currency d;
        try {
            d = entry::ComputeLineDiscount(line.DiscCode, r, *paymentLines_, *itemLines_, LineDiscountInputs(), {});
        } catch (const db::DbError& e) {
            ui::DbErrorBox(e);
        }
        line = paymentLines_->line(r);
        line.DiscAmount = d;
        paymentLines_->setLine(r, line);
        txtTotalDiscount->setText(entry::DisplayAmount(d));
    }
    // A package's discount is the package's: its fields are locked until the payment code is
    // chosen again.
    if (loaded.lockDiscountFields) entry::ShowState(*this, entry::DiscountFixedState(true));
}

// ---------------------------------------------------------------------------------------
// "MD": the patient's professional fee.

bool frmManualOREntry::EnterProfessionalFee() {
    if (!PendingAssessments) PendingAssessments = std::make_unique<clsAssess>();
    const QString idNum = txtIDNum->text().trimmed();
    const QString account = txtAccountNum->text().trimmed();
    PendingAssessments->PatientName = idNum;
    PendingAssessments->AccountNum = account;
    if (!PendingAssessments->ShowPFForm()) return false;
    std::optional<entry::ProfessionalFee> fee;
    {
        db::Connection db = state::UserConnection();
        fee = entry::LookUpProfessionalFee(db, idNum, PendingAssessments->ResultCode, PendingAssessments->RevenueCode, account);
    }
    if (!fee) return false;
    const QString description = fee->description, itemCode = fee->itemCode, deptCode = fee->deptCode;
    const rt::Currency gross = fee->grossAmount;
    const int r = CurrentRow;
    const bool rowOk = r >= 0 && r < paymentLines_->lineCount();
    if (rowOk) {
        entry::PaymentLine line = paymentLines_->line(r);
        line.Description = description;
        line.ItemID = itemCode;
        line.Amount = gross;
        line.DiscAmount = {};
        line.SourceID = deptCode;
        paymentLines_->setLine(r, line);
    }
    txtGrossAmount->setText(entry::DisplayAmount(gross));
    txtParticulars->setText(description);
    txtAccountCode->setText(QStringLiteral("8"));
    txtTransCode->setText(QStringLiteral("FP"));
    txtItemCode->setText(itemCode);
    txtChargeSlip->setText(deptCode + itemCode);
    if (rowOk) {
        paymentLines_->setText(r, PaymentField::Reference, txtChargeSlip->text());
        paymentLines_->setText(r, PaymentField::Code, QStringLiteral("FP"));
    }
    LineWTaxFlag = ui::MsgBox(QStringLiteral("Tax already withheld??"), ui::vbYesNo | ui::vbQuestion,
                              QStringLiteral("Verification")) == ui::vbYes;
    if (rowOk) {
        paymentLines_->setText(r, PaymentField::WTaxFlag, LineWTaxFlag ? QStringLiteral("Y") : QStringLiteral("N"));
        paymentLines_->setText(r, PaymentField::ReservedFlag, QStringLiteral("N"));
    }
    entry::ShowState(*this, entry::DoctorFeeLineState(LineWTaxFlag));
    txtParticulars->setFocus();
    return true;
}

// ---------------------------------------------------------------------------------------
// The payor name as a slip, F1 for pending assessments.

bool frmManualOREntry::LoadPayorAsSlip() {
    const QString name = txtPatientName->text();
    slips_->payorSlipText = name;
    slips_->currentRow = CurrentRow;
    slips_->companyClass = CompanyClass;
    bool ok = false;
    // A slip just refused here (paid, revoked, expired) is told once: Shift+Tab goes back from
    // it untold.
    try {
        ok = slips_->LoadPayorSlip(name, ui::FocusGuard::leavingBackwards());
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return false;
    }
    if (!ok) return false;
    if (!slips_->payorSlipText.isEmpty()) {
        txtChargeSlip->setText(slips_->payorSlipText);
        entry::screen::GoOnFromPayorSlip(*this, this);
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Removing lines.

void frmManualOREntry::cmdRemove_Click() {
    // The only line is emptied whole, its slip mark too: a line typed there later is not
    // taken for a slip's.
    if (!RemoveLine(false)) return;
    ShowLineAfterRemoval();
    if (txtChargeSlip->isEnabled()) txtChargeSlip->setFocus();
}

void frmManualOREntry::cmdRemoveDetail_Click() {
    const QModelIndex current = grdPentry->currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    if (row < 0 || row >= itemLines_->lineCount()) return;
    const entry::ItemLine item = itemLines_->line(row);
    const rt::Currency gross = item.GrossAmount.RoundedToCents();
    const rt::Currency discount = item.ItemDiscount.RoundedToCents();
    if (!entry::screen::AppliedStayWithinCharges(*this, gross - discount, QStringLiteral("The item was not removed.")))
        return;
    if (itemLines_->lineCount() == 1) itemLines_->setLine(0, entry::ItemLine{});
    else itemLines_->removeLine(row);
    DeductItemFromLine(item, gross, discount);
    // Back to the Slips tab with the focus on Next. The focus leaves the item grid before the
    // tab hides it: otherwise it would pass through the next box in the tab order (the TR
    // number), whose check, left empty, proposes the cash and fills the cash tendered, a tender
    // the cashier never made.
    if (cmdNext->isEnabled()) cmdNext->setFocus();
    RunUnchecked([this] { SSTab1->setCurrentIndex(0); });
    if (cmdNext->isEnabled()) cmdNext->setFocus();
}

void frmManualOREntry::EmptyLineBoxes() {
    const QScopedValueRollback quiet(showingLine_, true);
    ClearLineEntry();
}
