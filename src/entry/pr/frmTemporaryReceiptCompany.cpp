// The temporary receipt's company payments: the paying company from the company list (its class
// decides the hospital bill's code), the account number searched by company name, and the
// patient each line of a company payment is for, found through the shared slip controller
// with the window's patient list, account check and bill look-up.

#include "entry/pr/frmTemporaryReceipt.h"

#include "common/SharedHelpers.h"
#include "common/SharedLookups.h"
#include "common/clsMain.h"
#include "entry/common/PayorLookups.h"
#include "entry/common/screen/EntryScreenSteps.h"
#include "platform/suite/PatientSearch.h"
#include "session/Session.h"

#include <QComboBox>
#include <QLineEdit>

void frmTemporaryReceipt::BindCompanyHost(entry::SlipController::Host& host) {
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
