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
    // The OR window offers the payment code "OTHER CHARGES PAYMENT" (WENTAF).
    bool OffersOtherChargesPayment() const { return Is("WENTAF"); }
    // A card payment takes the whole total of charges (YUT).
    bool CardTakesWholeTotal() const { return Is("YUT"); }
    // The cash of a receipt goes to a bank the cashier chooses (KAPO).
    bool ChoosesDepositBank() const { return Is("KAPO"); }

    // Discounts, totals and withholding tax.
    // A line's discount is kept at four decimals, not rounded to the cent (VAP, RAVIN, SUNE,
    // or the default process on).
    bool KeepsLineDiscountUnrounded() const {
        return Is("VAP") || Is("RAVIN") || Is("SUNE") || isAllowedDefaultProcess;
    }
    // Professional-fee ("MD") items take the line's discount like any other item (FOLU).
    bool DiscountsDoctorItems() const { return Is("FOLU"); }
    // The withholding tax of a line counts on transaction codes "CR" and "28" whatever the
    // payment code (FOLU).
    bool WithholdsOnCreditCodes() const { return Is("FOLU"); }
    // Choosing a senior-discount class ("SD") puts 20 % whatever the rate table says (VAP).
    bool FixesSeniorClassAtTwenty() const { return Is("VAP"); }
    // A loaded slip whose number begins `prefix` keeps the discounts it was loaded with.
    bool KeepsLoadedSlipDiscounts(const QString& prefix) const {
        return (prefix == QLatin1String("CS") && Is("SUNE") && isAllowedDefaultProcess)
               || (prefix == QLatin1String("PH") && (Is("SUNE") || isAllowedDefaultProcess));
    }
    // The social-service (MSS) rates apply to pharmacy lines (SUNE, or the default process on).
    bool AppliesMssRates() const { return Is("SUNE") || isAllowedDefaultProcess; }
    // A pharmacy item with a fixed price takes no senior discount while MDRP items take none
    // (TIQ).
    bool FixedPriceExcludesSenior() const { return Is("TIQ"); }
};

}  // namespace session
