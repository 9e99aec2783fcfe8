#pragma once

// The hospital's site code and the feature flags that the receipt-entry rules read, given to
// the plain rules as one value, with the named questions several rules share.

#include <QString>

namespace entry {

struct EntrySite {
    QString SiteCode;
    bool isSepORVAT = false;
    bool isQuenbarOR = false;
    bool isLoyaltyCard = false;
    bool isAllowedDefaultProcess = false;
    bool IsAllowMDEntryValidate = false;
    bool IsAllowDebitCard = false;
    bool IsAllowClinicSystemSetup = false;
    bool isAllowPORefNum = false;
    bool isAllowLumpsumSeparate = false;

    bool Is(const char* code) const { return SiteCode == QLatin1String(code); }
    // Cash assessments are loaded the new way: sites SUNE, RAVIN and VAP, or the default
    // process flag.
    bool NewAssessmentMode() const {
        return Is("SUNE") || Is("RAVIN") || Is("VAP") || isAllowedDefaultProcess;
    }
    // "OTHER CHARGES PAYMENT" is offered (site WENTAF).
    bool OffersOtherChargesPayment() const { return Is("WENTAF"); }
    // A card payment takes the whole total (site YUT).
    bool CardTakesWholeTotal() const { return Is("YUT"); }
    // The cash may go to a chosen bank (site KAPO).
    bool ChoosesDepositBank() const { return Is("KAPO"); }
};

}  // namespace entry
