/*
 * Answers the site questions by exact, case-sensitive comparison with fixed site codes. A code not
 * named in a rule gets false, except that isAllowedDefaultProcess alone is enough for the new
 * assessment mode.
 */
#include "session/Site.h"

namespace session {

bool Site::IsNewAssessmentMode() const {
    return Is("SUNE") || Is("RAVIN") || Is("VAP") || isAllowedDefaultProcess;
}

bool Site::AllowsDoctorRefunds() const { return Is("WENTAF") || Is("GARPU"); }

bool Site::HasOwnHospitalBillProcedure() const { return Is("VAP"); }

bool Site::OffersReportExport() const { return Is("RAVIN") || Is("SUNE"); }

bool Site::EndsReceiptHeaderWithBankCode() const { return Is("KAPO"); }

bool Site::AllowsCutOffChange() const { return Is("LURE") || Is("GARPU") || Is("PUXA"); }

bool Site::PrintsReceiptItemID() const { return Is("Q4TO"); }

bool Site::ChoosesReceiptDocumentByPayment() const { return Is("YUT"); }

}  // namespace session
