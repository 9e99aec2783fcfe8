// The temporary receipt's company payments: the paying company from the company list (its class
// decides the hospital bill's code), the account number searched by company name, and the
// patient each line of a company payment is for, found through the shared slip controller
// with the window's patient list, account check and bill look-up.

#include "entry/pr/frmTemporaryReceipt.h"

#include "common/SharedLookups.h"
#include "entry/common/payors/PayorLookups.h"
#include "entry/common/screen/EntryScreenSteps.h"
#include "entry/common/screen/SlipField.h"

#include <QComboBox>
#include <QLineEdit>

void frmTemporaryReceipt::BindCompanyHost(entry::SlipController::Host& host) {
    entry::screen::SetCompanyPatientLookups(host);
    host.loadPatientOtherInfo = [this](const QString& idNum) { LoadPatientOtherInfo(idNum); };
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
