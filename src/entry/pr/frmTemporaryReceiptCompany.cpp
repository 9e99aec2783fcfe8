// The temporary receipt's company payments: the paying company from the company list (its class
// decides the hospital bill's code), the account number searched by company name, and the
// patient each line of a company payment is for, found through the shared slip controller
// with the window's patient list, account check and bill look-up.

#include "entry/pr/frmTemporaryReceipt.h"

#include "common/SharedLookups.h"
#include "entry/common/PayorLookups.h"
#include "entry/common/screen/EntryScreenSteps.h"
#include "entry/common/screen/EntryState.h"
#include "entry/common/screen/SlipField.h"

#include <QComboBox>
#include <QLineEdit>

namespace state = entry::shared;

void frmTemporaryReceipt::BindCompanyHost(entry::SlipController::Host& host) {
    entry::screen::SetCompanyPatientLookups(host);
    host.loadPatientOtherInfo = [this](const QString& idNum) { LoadCompanyPatientAccount(idNum); };
    host.showHospitalBill = [this](const QString& shown) { txtTotalHospbill->setText(shown); };
}

bool frmTemporaryReceipt::IsCompanyPayment() const {
    const QString code = cboPaymentCode->currentText();
    return code.startsWith(QLatin1String("CO")) || code.startsWith(QLatin1Char('L'));
}

bool frmTemporaryReceipt::LookUpCompany() { return entry::screen::LookUpCompanyPayor(*this, CompanyClass); }

bool frmTemporaryReceipt::ValidateCompanyPayor() {
    if (!LookUpCompany()) return false;
    txtTransCode->setText(entry::CompanyTransCode(CompanyClass));
    return true;
}

bool frmTemporaryReceipt::SearchCompanyAccount() { return entry::screen::SearchCompanyAccount(*this); }

void frmTemporaryReceipt::LoadCompanyPatientAccount(const QString& idNum) {
    db::Connection db = state::UserConnection();
    // No account on file keeps nothing of the patient before.
    const entry::PayorAccount a = entry::PayorAccountFrom(entry::GetPatientOtherInfo(db, idNum));
    CurrentRoomID = a.roomID;
    CurrentHospnum = a.hospnum;
    CurrentAddress = a.address;
    CurrentDcrDate = a.dischargeDate;
    txtCreditLimit->setText(a.creditLimit);
    txtAccountName->setText(a.company);
    txtAccountNum->setText(a.accountNum);
}
