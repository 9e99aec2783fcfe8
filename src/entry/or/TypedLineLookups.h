#pragma once

// The single reads the OR window's typed lines make on the connection given: the patient's
// account details and billing dates, the company-account count and the temporary receipt to
// apply (the look-ups the three receipt windows share are entry/common/LineLookups). Typed and looked-up texts reach the statements only quoted.

#include "platform/db/Connection.h"

#include <QString>

#include <optional>

namespace entry::orwindow {

// The account details of an admission or visit (Billing..spCash_GetOtherInfo).
struct PatientOtherInfo {
    QString RoomID, Hospnum, Address, Company, DcrDate, AccountNum;
    double CreditLimit = 0;
};
std::optional<PatientOtherInfo> GetPatientOtherInfo(db::Connection& db, const QString& idNum);

// A discharge date or a billing date is on file for the admission.
bool GetPatientBillingDates(db::Connection& db, const QString& idNum);
// The patient has more than one company account.
bool CountPatientCompanies(db::Connection& db, const QString& idNum);

// A temporary receipt looked up to be applied (billing..sp_Cash_LoadORNumber).
struct TemporaryReceipt {
    QString RefNum;
    double Amount = 0;
    QString Status;
};
std::optional<TemporaryReceipt> LoadTemporaryReceipt(db::Connection& db, const QString& number);

// The statement of the doctors'-payment search of a company line.
QString ProfessionalChargesSearch(const QString& slip, const QString& idNum);

}  // namespace entry::orwindow
