#pragma once

// The hospital's site: its site code (tbHospitalInfo.ClientName) and the thirteen feature
// flags of its hospital row. Plain code is given a Site and asks it the site's questions;
// each rule that depends on a site code is answered here, in one place.

#include <QString>

namespace session {

struct Site {
    QString SiteCode;
    bool isSepORVAT = false;
    bool isQuenbarOR = false;
    bool isLoyaltyCard = false;
    bool isAllowedDefaultProcess = false;
    bool IsAllowMDEntryValidate = false;
    bool isAllowChargeSlip = false;
    bool IsNotAllowORPrintDetailed = false;
    bool IsAllowDebitCard = false;
    bool isAllowMDRPSeniorNoDiscount = false;
    bool IsAllowClinicSystemSetup = false;
    bool isAllowPORefNum = false;
    bool isAllowCashierSuperVisorRights = false;
    bool isAllowLumpsumSeparate = false;

    // True when the site code is `code` (exact, as the hospital row holds it).
    bool Is(const char* code) const { return SiteCode == QLatin1String(code); }
};

}  // namespace session
