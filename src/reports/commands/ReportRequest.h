#pragma once

// One report a report command opens: the document, the database its tables are pointed at,
// the parameter values in the document's order, the subreports with theirs, the viewer's
// title and the variants of the command sequence (file check, hourglass, modal viewer, the
// export offered after showing).

#include "platform/db/Variant.h"

#include <QDate>
#include <QString>

#include <vector>

struct ReportRequest {
    enum class FileCheck {
        None,
        Critical,                 // DocumentPath::MissingText, critical icon, application title
        Message,                  // the same with the OK button alone and the title "Message"
        CriticalBeforeHourglass,  // as Critical, tested before the hourglass is set
    };
    enum class ExportAfter {
        None,
        CollectionText,   // site "FOLU": "<base>MMddyyyy.xls" in the engine's text format
        PaymentsWorkbook, // "<base>MMddyyyy.xlsx", a workbook
    };
    struct Subreport {
        QString Name;
        std::vector<db::Variant> Values;
    };

    QString File;                     // the document's file name in the report folder
    QString Database = QStringLiteral("Billing");
    std::vector<db::Variant> Values;
    std::vector<Subreport> Subreports;
    QString Title;
    bool Modal = false;
    bool Hourglass = true;
    FileCheck Check = FileCheck::None;
    ExportAfter Export = ExportAfter::None;
    QString ExportBase;               // the document whose path names the export file
    // The days whose sums by revenue the document reads (vwCashDayRevenueSums), stored before it
    // runs; none when not valid.
    QDate SumsFirst, SumsLast;
};
