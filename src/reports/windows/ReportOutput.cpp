/*
 * Passes documents to the report engine in two ways. OpenDocument, FillSubreport and ShowDocument
 * work in that order on one current report, while ShowByName keeps a document of its own and fills
 * it by field name. Guarded turns database and report errors into a message and false; other
 * exceptions pass through it.
 */
#include "reports/windows/ReportOutput.h"

#include "platform/db/DbError.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/AppInfo.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/MsgBox.h"
#include "reports/commands/ReportRunner.h"
#include "reports/dialogs/ReportInputs.h"
#include "reports/viewers/frmReport.h"
#include "reports/viewers/ReportHelpers.h"

namespace reportwin {

bool Guarded(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
    } catch (const report::ReportError& e) {
        ui::MsgBox(e.Message(), ui::vbCritical, ui::AppTitle());
    }
    return false;
}

bool RunRequest(const ReportRequest& request) {
    return reportcommands::RunReport(request, ReportInputs::FromShared());
}

void OpenDocument(const QString& databaseName, const QString& path, const std::vector<db::Variant>& values) {
    OpenReport(databaseName, path, values);
}

void FillSubreport(const QString& name, const std::vector<db::Variant>& values) { SetSubreportParams(name, values); }

void ShowDocument(const QString& title, bool modal) { ShowCurrentReport(false, title, false, modal); }

void SetParametersByName(report::ReportDocument& doc, const std::map<QString, db::Variant>& values) {
    for (report::ParameterField& field : doc.ParameterFields()) {
        // The field's name is capitalised but the keys are not: a field "CashOnHand" finds the key
        // "CASHONHAND", never a key "CashOnHand".
        const auto it = values.find(field.Name().toUpper());
        if (it != values.end()) field.AddCurrentValue(it->second);
    }
}

void ShowByName(const QString& path, const std::map<QString, db::Variant>& values, const QString& caption) {
    std::shared_ptr<report::ReportDocument> doc = report::ReportDocument::Open(path);
    // Logon and parameters must be in place before ViewReport runs the document. Nothing is caught
    // here, so a failure reaches the caller.
    for (report::DatabaseTable& table : doc->Tables()) ApplyReportTableLogon(table);
    SetParametersByName(*doc, values);
    frmReport window;
    window.crvReport->SetReportSource(doc);
    window.crvReport->ViewReport();
    window.setWindowTitle(caption);
    window.ShowModal();
}

}  // namespace reportwin
