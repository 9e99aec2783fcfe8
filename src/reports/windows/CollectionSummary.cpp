/*
 * Turns one date and collector filter into the document name and value lists of the collection
 * report, without opening or printing anything. The lists carry no parameter names, so each value
 * counts by its place: swapping two would hand the report the wrong values without any error here.
 */
#include "reports/windows/CollectionSummary.h"

#include "platform/db/SqlText.h"
#include "reports/windows/AmountBox.h"

namespace reportwin {

DocumentRequest CollectionSummaryRequest(const session::Site& site, const CollectionSummaryInput& in) {
    using V = db::Variant;
    const V date(in.DateText), who(in.Collector), none{QString()};
    DocumentRequest r;
    if (site.Is("NAVET")) {
        r.File = QStringLiteral("CashierReport.rpt");
        // ARCollections and Expenses have no place in this document, so amounts given for them are
        // not used.
        r.Values = {date, AmountValue(in.Balance), V(in.EmployeeName), V(in.HospitalName), V(in.HospitalAddress)};
        // "ARInpatient" gets the date alone, so the collector filter does not reach it.
        r.Subreports = {{QStringLiteral("CHECKS"), {date, who, none, none}},
                        {QStringLiteral("CREDIT CARD"), {date, who, none, none}},
                        {QStringLiteral("CREDITMEMO"), {date, who, none}},
                        {QStringLiteral("ARInpatient"), {date}},
                        {QStringLiteral("rptUsedReceipt"), {date, who, none}}};
        return r;
    }
    r.File = QStringLiteral("DailyCashCollectionReportSummary.rpt");
    r.Values = {date, who, none, AmountValue(in.Balance), AmountValue(in.ARCollections), AmountValue(in.Expenses), V(in.HospitalName),
                V(in.HospitalAddress), V(in.EmployeeName)};
    r.Subreports = {{QStringLiteral("CHECKS"), {date, who, none, none}},
                    {QStringLiteral("CREDIT CARD"), {date, who, none, none}},
                    {QStringLiteral("DEPOSIT"), {date, who, none}},
                    {QStringLiteral("CREDITMEMO"), {date, who, none}}};
    return r;
}

}  // namespace reportwin
