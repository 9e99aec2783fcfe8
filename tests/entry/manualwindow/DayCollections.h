#pragma once

// The day's collections as the manual window's tests read them: the demo cashier's detailed
// collection report of the test day as text, and the amounts of one of its lines.

#include "platform/report/ExportOptions.h"
#include "platform/report/ReportDocument.h"
#include "reports/commands/ReportCommands.h"
#include "reports/commands/ReportRunner.h"
#include "reports/viewers/ReportHelpers.h"
#include "session/Session.h"
#include "support/PdfText.h"

#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>

#include <vector>

namespace entrytest {

// The amounts ("1,234.50") of a text line, in order.
inline std::vector<double> Amounts(const QString& line) {
    std::vector<double> out;
    static const QRegularExpression number(QStringLiteral("(?<![\\w.])-?[0-9][0-9,]*\\.[0-9]{2}(?![\\w])"));
    for (auto it = number.globalMatch(line); it.hasNext();) out.push_back(it.next().captured(0).remove(u',').toDouble());
    return out;
}

// The first line of the text that holds `part` (in any case); "" without one.
inline QString LineWith(const QString& text, const QString& part) {
    for (const QString& line : text.split(u'\n'))
        if (line.contains(part, Qt::CaseInsensitive)) return line;
    return QString();
}

// The demo cashier's detailed collection report of 12/12/2026, rendered to the PDF `pdfName`
// of the test's folder and read back as text.
inline QString DayCollections(const QTemporaryDir& dir, const QString& pdfName) {
    ReportInputs in;
    in.site.SiteCode = QStringLiteral("DEMO");
    in.HospitalName = session::Current().HospitalName;
    in.HospitalAddress = session::Current().HospitalAddress;
    in.ReportFolder = QStringLiteral(DROVANEL_SOURCE_DIR "/reports/Reports_DEMO");
    in.CollectorID = QStringLiteral("1001");
    in.Connection = session::Current().Db;
    reportcommands::DateShift choice;
    choice.SelectedDate = QStringLiteral("12/12/2026");
    const auto q = reportcommands::DailyCollection(QStringLiteral("mnuDetailed"), choice, in);
    OpenReport(q->Database, reportcommands::ReportPath(in, q->File), q->Values);
    for (const auto& sub : q->Subreports) SetSubreportParams(sub.Name, sub.Values);
    const QString pdf = dir.filePath(pdfName);
    session::Current().CurrentReport->ExportTo(pdf, report::ExportOptions::FormatPdf);
    return PdfText(pdf);
}

}  // namespace entrytest
