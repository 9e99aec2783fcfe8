#pragma once

// A report document of the demo site as its window opens it (the document, its values and its
// subreports' values on the billing database), exported as a PDF into a scratch folder and
// read back as text.

#include "platform/report/ExportOptions.h"
#include "platform/report/ReportDocument.h"
#include "reports/viewers/ReportHelpers.h"
#include "session/Session.h"
#include "support/PdfText.h"

#include <QTemporaryDir>

#include <utility>
#include <vector>

namespace support {

inline QString DemoReportText(const QTemporaryDir& scratch, const QString& file, const std::vector<db::Variant>& values,
                              const std::vector<std::pair<QString, std::vector<db::Variant>>>& subreports = {}) {
    OpenReport(QStringLiteral("BILLING"), QStringLiteral(DROVANEL_SOURCE_DIR "/reports/Reports_DEMO/") + file, values);
    for (const auto& [name, v] : subreports) SetSubreportParams(name, v);
    const QString pdf = scratch.filePath(QStringLiteral("report.pdf"));
    session::Current().CurrentReport->ExportTo(pdf, report::ExportOptions::FormatPdf);
    return PdfText(pdf);
}

}  // namespace support
