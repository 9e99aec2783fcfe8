// The temporary receipt's slip field: its hint, F1 for the payor's pending assessments, and
// the slip entry of a payment line through the shared slip controller on the temporary
// receipt's loader profile.

#include "entry/pr/frmTemporaryReceipt.h"

#include "entry/common/screen/EntryScreenSteps.h"
#include "entry/common/screen/EntryState.h"
#include "entry/common/screen/SlipField.h"
#include "entry/common/screen/TypedLineLookups.h"
#include "platform/db/DbError.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/MsgBox.h"

#include <QLineEdit>

namespace state = entry::shared;

void frmTemporaryReceipt::BindSlipFields() {
    entry::SlipController::Host host =
        entry::screen::SlipHost(state::CurrentSite(), txtChargeSlip);
    host.pickDoctor = [this] { return PickDoctor(); };
    // "MD" on a bill: the patient's unpaid professional fees into fee lines.
    host.enterPatientFees = [this] {
        return entry::screen::EnterPatientFees(*this, *paymentLines_, CurrentRow, [this](const QString& query) {
            return AddPatientFeeLines(txtIDNum->text(), txtAccountNum->text(), txtPatientName->text(), query);
        });
    };
    BindCompanyHost(host);
    slips_ = std::make_unique<entry::SlipController>(*this, *paymentLines_, *itemLines_,
                                                      entry::TemporarySlipLoaderProfile(), std::move(host));
    entry::screen::InstallSlipFieldKeys(
        txtChargeSlip, [this] { txtChargeSlip_GotFocus(); }, [this] { txtChargeSlip_F1(); }, false);
    ui::FocusGuard::install(this)->guard(txtChargeSlip, [this] { return txtChargeSlip_Validate(); });
}

void frmTemporaryReceipt::txtChargeSlip_GotFocus() { StatusHint(entry::SlipFieldHint(state::CurrentPaymentCode())); }

bool frmTemporaryReceipt::EnterSlipLine() {
    return entry::screen::EnterSlipLine(*slips_, CurrentRow, CompanyClass);
}

