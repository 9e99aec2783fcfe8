#pragma once

// The single reads the OR window's typed lines make on the connection given: the patient's
// account details and billing dates, the company-account count and the temporary receipt to
// apply; the item code of the OR's and the temporary receipt's typed lines (the look-ups the three receipt windows share are entry/common/LineLookups). Typed and looked-up texts reach the statements only quoted.

#include "entry/common/payors/PayorLookups.h"
#include "entry/common/lines/TypedLines.h"
#include "platform/db/Connection.h"

#include <QString>

#include <optional>

class clsRevenue;

namespace entry::shared {

// The typed item code looked up in `revenue` as `lookup` says (not None): the doctor of the
// code, or the exam of the transaction code in class "A". A database fault is shown in its box
// and counts as not found.
bool FindTypedItem(clsRevenue& revenue, TypedItemLookup lookup, const QString& transCode, const QString& itemCode);

// The account details of an admission or visit (entry/common/PayorLookups).
using entry::GetPatientOtherInfo;
using entry::PatientOtherInfo;

// A discharge date or a billing date is on file for the admission.
bool GetPatientBillingDates(db::Connection& db, const QString& idNum);
// The patient has more than one company account.
bool CountPatientCompanies(db::Connection& db, const QString& idNum);

// The temporary receipt to apply (entry/common/PayorLookups).
using entry::LoadTemporaryReceipt;
using entry::TemporaryReceipt;

// The statement of the doctors'-payment search of a company line.
QString ProfessionalChargesSearch(const QString& slip, const QString& idNum);

}  // namespace entry::shared
