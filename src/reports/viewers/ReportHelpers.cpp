#include "reports/viewers/ReportHelpers.h"
#include "platform/runtime/Clock.h"

#include "platform/report/DatabaseTable.h"
#include "platform/report/ExportOptions.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportError.h"
#include "platform/runtime/Runtime.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/MsgBox.h"
#include "reports/viewers/ExportDocument.h"
#include "reports/viewers/frmReportViewer.h"
#include "reports/viewers/frmReportViewervbModal.h"
#include "session/Session.h"

#include <QDate>
#include <QDir>

#include <memory>

namespace {

// The documents read their rows on the program's shared connection (the user component's
// connection when the shared one is not open).
void UseProgramConnection() {
    report::ReportDocument::SetConnectionProvider([] {
        if (session::Current().Db.IsOpen() || !session::Current().CurrentUser) return session::Current().Db;
        return session::Current().CurrentUser->SQLConnection();
    });
}

// Points a table at the database (the name replaces what stands before the first full stop
// of its location) and logs it on with the user component's credentials, read afresh.
void RelocateAndLogOn(report::DatabaseTable& table, const QString& database) {
    const QString location = table.Location();
    const qsizetype dot = location.indexOf(u'.');
    if (dot < 0)
        throw report::ReportError(table.DocumentName(), QStringLiteral("table \"%1\"").arg(table.Name()),
                                  QStringLiteral("location \"%1\" has no full stop to relocate from").arg(location));
    table.SetLocation(database + location.mid(dot));
    const auto& user = session::Current().CurrentUser;
    table.SetLogOnInfo(user ? user->ServerName() : QString(), database, user ? user->UserID() : QString(),
                       user ? user->ServerPassword() : QString());
}

// Gives the parameter fields, in the document's order, the values from element 0; fields
// beyond the list keep no value, values beyond the fields are ignored.
void FillParameters(report::ReportDocument& doc, const std::vector<db::Variant>& values, bool convertDates) {
    std::vector<report::ParameterField>& fields = doc.ParameterFields();
    for (size_t i = 0; i < fields.size() && i < values.size(); ++i) {
        db::Variant value = values[i];
        if (convertDates && fields[i].IsDateType() && value.type() == db::Variant::Type::Text) {
            const QDateTime date = rt::ToDate(value.toText());
            if (date.isValid()) value = db::Variant(date);  // else the field refuses the text, naming it
        }
        fields[i].AddCurrentValue(value);
    }
}

// The document whose export offer is still to be made: the offer waits until the caller has
// filled the subreports (their tables are logged on only then, and an export before it failed
// with "is not logged on"), and is made before the report is shown or printed.
std::weak_ptr<report::ReportDocument>& ExportOfferDue() {
    static std::weak_ptr<report::ReportDocument> due;
    return due;
}

void OfferExport(report::ReportDocument& doc) {
    if (!session::Current().site.OffersReportExport()) return;
    if (ui::MsgBox(QStringLiteral("Do you wish to export the report?"), ui::vbYesNo,
                   QStringLiteral("Export Report to Disk")) != ui::vbYes)
        return;
    // The file is a workbook, and is named so (a ".xls" name over a workbook makes the
    // spreadsheet program warn before it opens it).
    // In the exports' folder; a second export of the day is numbered beside the first.
    const QString file = QDir(ExportsFolder()).filePath(
        QStringLiteral("Cashier Report ") + rt::Format(rt::Today(), QStringLiteral("MMddyyyy")) + QStringLiteral(".xlsx"));
    QString written;
    if (ExportDocument(doc, file, report::ExportOptions::FormatExcel80, true, /*programNamed=*/true, &written))
        session::Current().ExportFileName = written;
}

void Open(const QString& databaseName, const QString& reportPath, const std::vector<db::Variant>& parameters,
          bool offerExport) {
    UseProgramConnection();
    session::Current().CurrentReport = report::ReportDocument::Open(reportPath);
    report::ReportDocument& doc = *session::Current().CurrentReport;
    doc.SetText(QStringLiteral("HospitalName"), session::Current().HospitalName);
    doc.SetText(QStringLiteral("HospitalAddress"), session::Current().HospitalAddress);
    for (report::DatabaseTable& table : doc.Tables()) RelocateAndLogOn(table, databaseName);
    if (!parameters.empty()) FillParameters(doc, parameters, true);
    ExportOfferDue() = offerExport ? session::Current().CurrentReport : std::shared_ptr<report::ReportDocument>();
}

// The export offer of the current report, when its opening left one to make.
void MakeDueExportOffer() {
    const std::shared_ptr<report::ReportDocument> due = ExportOfferDue().lock();
    ExportOfferDue().reset();
    if (due && due == session::Current().CurrentReport) OfferExport(*due);
}

// The print of one copy without a dialog.
void PrintOnce(report::ReportDocument& doc) {
    doc.SetEnableParameterPrompting(false);
    doc.PrintOut(false);
}

}  // namespace

void OpenReport(const QString& databaseName, const QString& reportPath,
                const std::vector<db::Variant>& parameters) {
    Open(databaseName, reportPath, parameters, true);
}

void OpenReportNoExport(const QString& databaseName, const QString& reportPath,
                        const std::vector<db::Variant>& parameters) {
    Open(databaseName, reportPath, parameters, false);
}

void SetSubreportParams(const QString& subreportName, const std::vector<db::Variant>& parameters) {
    if (!session::Current().CurrentReport)
        throw report::ReportError(QStringLiteral("There is no open report to fill subreport \"%1\" of.").arg(subreportName));
    std::shared_ptr<report::ReportDocument> sub = session::Current().CurrentReport->OpenSubreport(subreportName);
    for (report::DatabaseTable& table : sub->Tables()) RelocateAndLogOn(table, QStringLiteral("Billing"));
    FillParameters(*sub, parameters, false);
}

void ApplyReportTableLogon(report::DatabaseTable& table) {
    UseProgramConnection();
    RelocateAndLogOn(table, QStringLiteral("BILLING"));
}

void ShowCurrentReport(bool showGroupTree, const QString& caption, bool printDirectly, bool modal) {
    MakeDueExportOffer();
    if (printDirectly) {
        if (session::Current().CurrentReport) PrintOnce(*session::Current().CurrentReport);
        session::Current().CurrentReport.reset();
        return;
    }
    if (modal) {
        frmReportViewervbModal viewer;
        viewer.SetShowGroupTree(showGroupTree);
        viewer.setWindowTitle(caption);
        viewer.SetDirectPrint(false);
        viewer.ShowModal();
        return;
    }
    auto* viewer = new frmReportViewer();
    viewer->SetShowGroupTree(showGroupTree);
    viewer->setWindowTitle(caption);
    viewer->SetDirectPrint(false);
    viewer->Show();
}

void PrintCurrentReportCopies(short copies) {
    MakeDueExportOffer();
    if (session::Current().CurrentReport) {
        for (short i = 1; i <= copies; ++i) PrintOnce(*session::Current().CurrentReport);
    }
    session::Current().CurrentReport.reset();
}
