#pragma once

// The daily cash collection report of one date and collector filter: the document, its main
// values and its subreports by site ("NAVET": "CashierReport.rpt" with five subreports;
// every other site "DailyCashCollectionReportSummary.rpt" with four).

#include "platform/db/Variant.h"
#include "platform/runtime/Currency.h"
#include "session/Site.h"

#include <QString>

#include <utility>
#include <vector>

namespace reportwin {

struct CollectionSummaryInput {
    QString DateText;   // "mm/dd/yyyy"
    QString Collector;  // "" for all collectors
    rt::Currency Balance;
    rt::Currency ARCollections;
    rt::Currency Expenses;
    QString HospitalName;
    QString HospitalAddress;
    QString EmployeeName;
};

struct DocumentRequest {
    QString File;
    std::vector<db::Variant> Values;
    std::vector<std::pair<QString, std::vector<db::Variant>>> Subreports;
};

DocumentRequest CollectionSummaryRequest(const session::Site& site, const CollectionSummaryInput& in);

}  // namespace reportwin
