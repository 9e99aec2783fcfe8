#pragma once

// Which receipt document prints a receipt: chosen by site, receipt kind, series and codes.
// The name starts with a backslash and is appended to the site's report folder.

#include "session/Site.h"

#include <QString>

struct ReceiptDocumentChoice {
    session::Site Site;        // its isSepORVAT: separate VAT receipt series in use
    QString ORType;            // "" computerized OR, "MANUAL", "TR"
    QString PaymentType;       // "V", "NV", "QUENBAR", "CP"
    QString RevenueID;         // "PH" pharmacy
    QString DiscountCode;
    bool isPharma = false;
    bool Reprint = false;

    // The document name, e.g. "\OR.rpt". Codes are compared exactly (case counts).
    //
    // A site that chooses by payment (YUT; the first rule that holds wins; ORType plays no part): company payment
    // "\ORCompany.rpt"; pharmacy revenue: "\ORSCDiscount.rpt" for discount CF, "\ORCash.RPT"
    // for MA, CZ, DK or D2, else "\ORPharma.rpt"; a reprint "\ORReprint.rpt"; a pharmacy
    // receipt: "\ORSCDiscount.rpt", "\ORCash.rpt" or "\ORPharmaReprint.rpt" by the same
    // codes; otherwise "\OR.rpt".
    //
    // Every other site: "\ManualOR.rpt" for a manual OR, "\TR.rpt" for a temporary receipt,
    // "\OR.rpt" for any other receipt kind; a computerized OR prints on "\OR_Quenbar.rpt" or
    // "\OR_VAT.RPT" in the separate or the VAT series when the separate VAT series are in
    // use, otherwise on "\OR.rpt".
    QString DocumentName() const;
};
