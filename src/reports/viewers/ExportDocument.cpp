/*
 * Writes a report document to disk and tells the cashier the outcome. ExportDocument settles the
 * file name first, then probes that the file can be written, and lets the document export itself
 * only after that. A failed probe, a report error and a database error each show their own message
 * and return false. The same resolved name is used for the probe, the export, the messages and the
 * caller's `written`.
 */
#include "reports/viewers/ExportDocument.h"

#include "platform/db/DbError.h"
#include "platform/report/ExportOptions.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportError.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/MsgBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The file as the cashier reads it: the platform's path form.
QString Shown(const QString& file) {
    // Backslashes become slashes first, because toNativeSeparators leaves a backslash alone on
    // platforms whose separator is "/".
    QString shown = file;
    shown.replace(u'\\', u'/');
    return QDir::toNativeSeparators(shown);
}

// "" when the file can be written, else what stands in the way and what to do, in the
// cashier's words. With `makeFolder` its folder is made when it is not there.
QString PrepareFile(const QString& file, bool makeFolder) {
    QString path = file;
    path.replace(u'\\', u'/');
    const QFileInfo info(path);
    if (makeFolder && !QDir().mkpath(info.absolutePath()))
        return QStringLiteral("Its folder %1 could not be made: the disk may be full or the folder above it "
                              "read-only. Ask the MIS Department.")
            .arg(QDir::toNativeSeparators(info.absolutePath()));
    // Noted before the probe, since opening for writing creates a missing file and the answer
    // would then always be true.
    const bool existed = QFile::exists(path);
    QFile probe(path);
    // Append keeps an existing file's contents; opening with WriteOnly alone would empty it before
    // the export has even begun.
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Append))
        return QStringLiteral("The file could not be written there: it may be open in another program, or its "
                              "folder may be missing or read-only. Close the file if it is open and export "
                              "again, or ask the MIS Department.");
    probe.close();
    // Removes the empty file the probe made, so a failed export does not leave it behind or take
    // up the name.
    if (!existed) QFile::remove(path);
    return QString();
}

void SayNotExported(const QString& file, const QString& why) {
    ui::MsgBox(QStringLiteral("The report was not exported to %1.\n\n%2").arg(Shown(file), why), ui::vbCritical);
}

}  // namespace

QString ExportsFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return folder.isEmpty() ? QDir::homePath() : folder;
}

QString FreeExportName(const QString& given) {
    QString file = given;
    file.replace(u'\\', u'/');
    if (!QFileInfo::exists(file)) return file;
    const QFileInfo info(file);
    // The suffix is what follows the last full stop, so "Cash.May.xlsx" is numbered "Cash.May
    // (2).xlsx"; a name without one gets the number at its end.
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QString stem = file.left(file.size() - suffix.size());
    for (int n = 2;; ++n) {
        const QString next = stem + QStringLiteral(" (%1)").arg(n) + suffix;
        if (!QFileInfo::exists(next)) return next;
    }
}

bool ExportDocument(report::ReportDocument& doc, const QString& given, int formatType, bool useReportFormats,
                    bool programNamed, QString* written) {
    const QString file = programNamed ? FreeExportName(given) : given;
    // Set before the checks, so it holds a name even when the export fails; the return value tells
    // whether the file was written.
    if (written) *written = file;
    if (const QString why = PrepareFile(file, programNamed); !why.isEmpty()) {
        SayNotExported(file, why);
        return false;
    }
    // Only report and database errors are turned into messages here; any other exception passes to
    // the caller.
    try {
        report::ExportOptions& options = doc.GetExportOptions();
        options.DestinationType = report::ExportOptions::DestinationDisk;
        options.FormatType = formatType;
        options.DiskFileName = file;
        options.UseReportFormats = useReportFormats;
        doc.Export();
    } catch (const report::ReportError& e) {
        // What the document itself could not do is told after what it means to the cashier.
        SayNotExported(file, QStringLiteral("Please tell the MIS Department what went wrong:\n") + e.Message());
        return false;
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e, QStringLiteral("The report was not exported to %1.").arg(Shown(file)));
        return false;
    }
    ui::MsgBox(QStringLiteral("Report was successfully exported to ") + Shown(file), ui::vbInformation,
               QStringLiteral("Information"));
    return true;
}
