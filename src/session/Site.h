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

    // True when the site code is `code` (exact, as the hospital row holds it). For the rules
    // that live in one place of their own (the main window's menu rules); every rule that
    // plain code shares is a named question below.
    bool Is(const char* code) const { return SiteCode == QLatin1String(code); }

    // The new assessment mode: sites SUNE, RAVIN and VAP, or any site with the default
    // process switched on (cash assessments load with their discounts, the receipt printing
    // reads the master row, the assessment drop-down of the toolbar is hidden).
    bool IsNewAssessmentMode() const;
    // Refunds to doctors (WENTAF, GARPU): the menu item shows and the user's setting decides.
    bool AllowsDoctorRefunds() const;
    // The hospital bill comes from the site's own procedure (VAP).
    bool HasOwnHospitalBillProcedure() const;
    // Opened reports offer an export to a workbook (RAVIN, SUNE).
    bool OffersReportExport() const;
    // The receipt header ends with the bank code after 29 values (KAPO).
    bool EndsReceiptHeaderWithBankCode() const;
    // The shift dialog's cut-off time can be changed (LURE, GARPU, PUXA).
    bool AllowsCutOffChange() const;
    // Receipt print lines carry the receipt's item ID and every written line is logged as a
    // charge-slip reprint (Q4TO).
    bool PrintsReceiptItemID() const;
    // The receipt document is chosen by payment kind, revenue and discount (YUT).
    bool ChoosesReceiptDocumentByPayment() const;
};

}  // namespace session
