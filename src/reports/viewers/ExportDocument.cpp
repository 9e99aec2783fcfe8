#include "reports/viewers/ExportDocument.h"

#include "platform/db/DbError.h"
#include "platform/report/ExportOptions.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportError.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/MsgBox.h"

#include <QDir>

bool ExportDocument(report::ReportDocument& doc, const QString& file, int formatType, bool useReportFormats) {
    try {
        report::ExportOptions& options = doc.GetExportOptions();
        options.DestinationType = report::ExportOptions::DestinationDisk;
        options.FormatType = formatType;
        options.DiskFileName = file;
        options.UseReportFormats = useReportFormats;
        doc.Export();
    } catch (const report::ReportError& e) {
        ui::MsgBox(e.Message(), ui::vbCritical);
        return false;
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return false;
    }
    QString shown = file;
    shown.replace(u'\\', u'/');
    ui::MsgBox(QStringLiteral("Report was successfully exported to ") + QDir::toNativeSeparators(shown), ui::vbInformation,
               QStringLiteral("Information"));
    return true;
}
