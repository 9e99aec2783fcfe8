/*
 * Picks the report file for a receipt through a chain of early returns, where the site flag
 * selects one of two separate rule sets and the order of the tests decides which rule wins.
 */
#include "receipts/printing/ReceiptDocumentChoice.h"

namespace {

bool IsCashDiscount(const QString& code) {
    return code == QLatin1String("MA") || code == QLatin1String("CZ") ||
           code == QLatin1String("DK") || code == QLatin1String("D2");
}

}  // namespace

QString ReceiptDocumentChoice::DocumentName() const {
    if (Site.ChoosesReceiptDocumentByPayment()) {
        if (PaymentType == QLatin1String("CP")) return QStringLiteral("\\ORCompany.rpt");
        if (RevenueID == QLatin1String("PH")) {
            // Pharmacy revenue is settled before the reprint test, so a reprinted PH receipt with
            // code CF still gives \ORSCDiscount.rpt and not \ORReprint.rpt.
            if (DiscountCode == QLatin1String("CF")) return QStringLiteral("\\ORSCDiscount.rpt");
            if (IsCashDiscount(DiscountCode)) return QStringLiteral("\\ORCash.RPT");
            return QStringLiteral("\\ORPharma.rpt");
        }
        if (Reprint) return QStringLiteral("\\ORReprint.rpt");
        if (isPharma) {
            if (DiscountCode == QLatin1String("CF")) return QStringLiteral("\\ORSCDiscount.rpt");
            if (IsCashDiscount(DiscountCode)) return QStringLiteral("\\ORCash.rpt");
            return QStringLiteral("\\ORPharmaReprint.rpt");
        }
        return QStringLiteral("\\OR.rpt");
    }

    if (ORType == QLatin1String("MANUAL")) return QStringLiteral("\\ManualOR.rpt");
    if (ORType == QLatin1String("TR")) return QStringLiteral("\\TR.rpt");
    if (!ORType.isEmpty()) return QStringLiteral("\\OR.rpt");
    // Only an empty ORType gets this far. With isSepORVAT on, V gives \OR_VAT.RPT, while NV
    // matches neither test and ends at \OR.rpt.
    if (Site.isSepORVAT && PaymentType == QLatin1String("QUENBAR")) return QStringLiteral("\\OR_Quenbar.rpt");
    if (Site.isSepORVAT && PaymentType == QLatin1String("V")) return QStringLiteral("\\OR_VAT.RPT");
    return QStringLiteral("\\OR.rpt");
}
