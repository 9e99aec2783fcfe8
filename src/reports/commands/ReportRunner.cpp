/*
 * Runs a Reports menu item from the click to the viewer. FamilyOf picks the dialog, the dialog's
 * results go to the builder of that family, and the request it gives, if there is one, goes to
 * RunReport. RunReport opens the document, fills it, shows it and may offer an export. The open
 * document is not handed from step to step but reached through session::Current().CurrentReport,
 * so OpenReport has to run before the stored sums, the subreport values and the viewer.
 */
#include "reports/commands/ReportRunner.h"
#include "platform/runtime/Clock.h"

#include "platform/db/DbError.h"
#include "platform/report/DocumentPath.h"
#include "platform/report/ExportOptions.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportError.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/WaitCursor.h"
#include "reports/commands/ReportCommands.h"
#include "reports/viewers/ExportDocument.h"
#include "reports/viewers/ReportHelpers.h"
#include "reports/sums/DayRevenueSums.h"
#include "platform/suite/clsCurrentUser.h"
#include "session/Session.h"

#include <QRadioButton>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QComboBox>
#include <QDir>

namespace reportcommands {

namespace {

void ShowFailure(const QString& message) { ui::MsgBox(message, ui::vbCritical); }

void OfferExportAfterShowing(const ReportRequest& q, const ReportInputs& in) {
    // The offer needs the document still held by the session, since that object is what gets
    // exported.
    if (q.Export == ReportRequest::ExportAfter::None || !session::Current().CurrentReport) return;
    if (ui::MsgBox(QStringLiteral("Do you wish to export the report?"), ui::vbYesNo,
                   QStringLiteral("Export Report to Disk")) != ui::vbYes)
        return;
    (void)in;
    const QString file = ExportFileName(ExportsFolder(), q.ExportBase, rt::Today(), q.Export);
    const bool text = q.Export == ReportRequest::ExportAfter::CollectionText;
    // Named after the document, in the exports' folder; an earlier export of the day is kept.
    ExportDocument(*session::Current().CurrentReport, file,
                   text ? report::ExportOptions::FormatText : report::ExportOptions::FormatExcel80, true,
                   /*programNamed=*/true);
}

}  // namespace

bool StoreSumsRead(const ReportRequest& q, db::Connection connection) {
    // A QDate left unset is invalid, so a request that names no days ends here without touching
    // the connection.
    if (!q.SumsFirst.isValid() || !q.SumsLast.isValid()) return false;
    // The document reads the days left unstored live, with the same figures: a store that fails
    // (or would wait for another desk's save) only leaves it slower.
    try {
        // Any result other than Stored counts as false, and RunReport then leaves the document on
        // its live figures.
        return reportsums::StoreDayRevenueSums(connection, q.SumsFirst, q.SumsLast) == reportsums::DaysRead::Stored;
    } catch (const db::DbError&) {
        return false;
    }
}

QString ReportPath(const ReportInputs& in, const QString& file) { return in.ReportFolder + QLatin1Char('\\') + file; }

QString ExportFileName(const QString& folder, const QString& baseFile, const QDate& today,
                       ReportRequest::ExportAfter kind) {
    const bool workbook = kind != ReportRequest::ExportAfter::CollectionText;
    // Cuts four characters, whatever they are, so baseFile must end in a dot and three letters.
    // "Daily.rpt" on 5 March 2024 gives "Daily" + "03052024" + ".xlsx".
    return QDir(folder).filePath(baseFile.left(baseFile.size() - 4) + today.toString(QStringLiteral("MMddyyyy")) +
                                 (workbook ? QStringLiteral(".xlsx") : QStringLiteral(".xls")));
}

bool RunReport(const ReportRequest& q, const ReportInputs& in) {
    using FC = ReportRequest::FileCheck;
    const QString path = ReportPath(in, q.File);
    auto missing = [&path](FC check) {
        if (check == FC::Message)
            ui::MsgBox(report::DocumentPath::MissingText(path), ui::vbOKOnly, QStringLiteral("Message"));
        else
            ui::MsgBox(report::DocumentPath::MissingText(path), ui::vbCritical);
    };
    // Tested before the wait cursor exists, so there is no cursor to take back ahead of the
    // message.
    if (q.Check == FC::CriticalBeforeHourglass && !report::DocumentPath::Exists(path)) {
        missing(q.Check);
        return false;
    }
    // Held in an optional declared outside the try block, so each path can end the hourglass
    // before it shows a box, the handlers included. A reset with no cursor set does nothing.
    std::optional<ui::WaitCursor> wait;
    if (q.Hourglass) wait.emplace();
    if ((q.Check == FC::Critical || q.Check == FC::Message) && !report::DocumentPath::Exists(path)) {
        wait.reset();
        missing(q.Check);
        return false;
    }
    try {
        // On the connection the document reads on (UseProgramConnection).
        session::Session& s = session::Current();
        // The session's own connection is used when it is open or nobody is logged on; otherwise
        // the current user's connection serves.
        const bool stored =
            StoreSumsRead(q, s.Db.IsOpen() || !s.CurrentUser ? s.Db : s.CurrentUser->SQLConnection());
        OpenReport(q.Database, path, q.Values);
        // Switches the document to the stored sums only when the whole span is stored. It works on
        // the document OpenReport has just opened, so it cannot move above that call.
        if (stored) reportsums::ReadStoredSums(*s.CurrentReport);
        for (const ReportRequest::Subreport& sub : q.Subreports) SetSubreportParams(sub.Name, sub.Values);
        // A modal viewer would otherwise keep the hourglass up until it is closed, and the export
        // question would appear under it.
        wait.reset();
        ShowCurrentReport(false, q.Title, false, q.Modal);
        // Still inside the try block: a report or database error raised while exporting ends in
        // the handlers below, and the result is false although the report was shown.
        OfferExportAfterShowing(q, in);
    } catch (const report::ReportError& e) {
        wait.reset();
        ShowFailure(e.Message());
        return false;
    } catch (const db::DbError& e) {
        wait.reset();
        ui::DbErrorBox(e);
        return false;
    }
    return true;
}

bool RunReportMenuCommand(const QString& item, const ReportInputs& in, QWidget* parent) {
    // Tested here too because RunMenuCommand returns nothing, so its caller could not tell a
    // foreign item from a cancelled dialog.
    if (FamilyOf(item) == Family::None) return false;
    // A look-up of the command itself (the doctors' summary names its collector) that fails
    // on the database is shown; the command ends and the program goes on.
    try {
        RunMenuCommand(item, in, parent);
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
    }
    return true;
}

void RunMenuCommand(const QString& item, const ReportInputs& in, QWidget* parent) {
    std::optional<ReportRequest> request;
    switch (FamilyOf(item)) {
        case Family::None: return;
        case Family::DateShift: {
            frmReportDateShift dialog(in, parent);
            // The changes for the item must be made before ShowModal, and the results read after
            // it, once View or Cancel has written them.
            PrepareDateShift(item, dialog, in);
            dialog.ShowModal();
            request = DailyCollection(item, frmReportDateShift::Result(), in);
            break;
        }
        case Family::VatSeries: {
            frmReportDateShift dialog(in, parent);
            dialog.ShowModal();
            const QString letter = item == QLatin1String("mnuDailyCollectionVat") ? QStringLiteral("V")
                                   : item == QLatin1String("mnuQuenbar")          ? QStringLiteral("J")
                                                                                  : QString();
            request = DailyCollectionVat(letter, frmReportDateShift::Result(), in);
            break;
        }
        case Family::OrRange: {
            frmReportRangeORShift dialog(in, parent);
            const OrRangeDefaults bounds = OrRangeBounds(in);
            // Start and end get the same number, so each series opens on a range of one receipt.
            dialog.txtStartORVat->setText(bounds.Vat);
            dialog.txtEndORVat->setText(bounds.Vat);
            dialog.txtStartORNonVat->setText(bounds.NonVat);
            dialog.txtEndORNonVat->setText(bounds.NonVat);
            dialog.ShowModal();
            request = DailyCollectionOrRange(frmReportRangeORShift::Result(), in);
            break;
        }
        case Family::ReportDate: {
            frmReportDate dialog(in, parent);
            if (item == QLatin1String("mnuCancelledReceipt")) {
                // This item swaps the shift list and the third option for an end date; the others
                // of the family show the dialog as built.
                dialog.cmbShift->setVisible(false);
                dialog.optReportOption[2]->setVisible(false);
                dialog.Label2->setVisible(true);
                dialog.dtpEndDate->setVisible(true);
            }
            dialog.ShowModal();
            request = ReportDateCommand(item, frmReportDate::Result(), in);
            break;
        }
        case Family::DateRange: {
            frmReportDateRangeShift dialog(in, parent);
            // None of these documents filters by shift: a shift cannot be chosen.
            dialog.optShift[1]->setEnabled(false);
            dialog.ShowModal();
            request = DateRangeCommand(item, frmReportDateRangeShift::Result(), in);
            break;
        }
        case Family::Period: {
            // The same kind must build the picker and read its results, so it is worked out once.
            const frmSelectPeriod::Kind kind = PeriodPickerOf(item);
            frmSelectPeriod dialog(kind, in, parent);
            dialog.ShowModal();
            request = PeriodCommand(item, frmSelectPeriod::Result(kind), in);
            break;
        }
    }
    // An empty request ends the command silently. RunReport's result can be dropped because it has
    // already shown a message for each failure it reports.
    if (request) RunReport(*request, in);
}

}  // namespace reportcommands
