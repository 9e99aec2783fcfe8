/*
 * Builds the control rows of the doctors' report dialogs and runs the steps around a report: check
 * the doctor, check the dates, find the document, open it with its values, offer a text copy. The
 * checking and opening steps answer false, or an empty path, when the caller should not go on. The
 * export works on session::Current().CurrentReport, so a report has to be open before it is
 * offered.
 */
#include "doctors/DoctorDialogParts.h"
#include "platform/runtime/Clock.h"

#include "common/clsRevenue.h"
#include "doctors/BankUpload.h"
#include "doctors/RefundForms.h"
#include "platform/db/DbError.h"
#include "platform/report/DocumentPath.h"
#include "platform/report/ExportOptions.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportError.h"
#include "platform/ui/AppInfo.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/WaitCursor.h"
#include "reports/viewers/ExportDocument.h"
#include "reports/viewers/ReportHelpers.h"
#include "session/Session.h"

#include <QDate>
#include <QDateEdit>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace doctors {

// The apostrophe is dropped as it is typed, and the guard runs CheckDoctorBox when the focus
// leaves the box; a false answer holds the focus there. Both boxes are captured as plain pointers,
// so they must live as long as the guard can call back.
void WireDoctorBox(QWidget* host, QLineEdit* id, QLineEdit* name) {
    ui::KeyRules rules = ui::KeyRules::Upper();
    rules.dropped = QStringLiteral("'");
    ui::KeyFilter::apply(id, rules);
    ui::FocusGuard::install(host)->guard(id, [id, name] { return CheckDoctorBox(id, name); });
}

bool CheckDoctorBox(QLineEdit* id, QLineEdit* name) {
    const QString text = id->text().trimmed();
    if (text.isEmpty()) {
        // An old name must not stay beside an emptied code.
        name->clear();
        return true;
    }
    clsRevenue revenue;
    try {
        if (!revenue.ValidateDoctor(text)) return false;
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return false;
    }
    // Both texts come from the same look-up, so the code shown is the one found and not the text
    // as typed.
    id->setText(revenue.Code());
    name->setText(revenue.Exam());
    return true;
}

std::array<QDateEdit*, 2> AddDatePair(QBoxLayout* layout, QWidget* parent, const QString& caption,
                                      const QDate& date) {
    std::array<QDateEdit*, 2> pickers{};
    auto* dates = new QHBoxLayout;
    dates->addWidget(new QLabel(caption, parent));
    for (int i = 0; i < 2; ++i) {
        auto* d = new QDateEdit(date, parent);
        d->setObjectName(QStringLiteral("dtpReportDate_%1").arg(i));
        d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        d->setCalendarPopup(true);
        pickers[static_cast<std::size_t>(i)] = d;
        dates->addWidget(d);
        if (i == 0) dates->addWidget(new QLabel(QStringLiteral("to"), parent));
    }
    layout->addLayout(dates);
    return pickers;
}

std::pair<QPushButton*, QPushButton*> AddViewCancelRow(QBoxLayout* layout, QWidget* parent,
                                                       const QString& viewCaption, bool autoDefault) {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* view = new QPushButton(viewCaption, parent);
    view->setObjectName(QStringLiteral("cmdView"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), parent);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton* b : {view, cancel}) {
        // With autoDefault true there is nothing to set: Qt makes a push button inside a QDialog
        // auto-default by itself.
        if (!autoDefault) b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    return {view, cancel};
}

std::tuple<QPushButton*, QPushButton*, QPushButton*> AddOkCancelHelpRow(QBoxLayout* layout, QWidget* parent,
                                                                       const QString& okCaption) {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(okCaption, parent);
    ok->setObjectName(QStringLiteral("cmdOK"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), parent);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* help = new QPushButton(QStringLiteral("&Help"), parent);
    help->setObjectName(QStringLiteral("cmdhelp"));
    help->setEnabled(false);
    for (QPushButton* b : {ok, cancel, help}) buttons->addWidget(b);
    layout->addLayout(buttons);
    return {ok, cancel, help};
}

bool DatesInOrder(QDateEdit* start, QDateEdit* end, const QString& message) {
    // The same day in both pickers passes: a period of one day is in order.
    if (end->date() >= start->date()) return true;
    ui::MsgBox(message, ui::vbOKOnly, QStringLiteral("Date Error"));
    end->setFocus();
    return false;
}

QString DocumentOrSay(const QString& reportFolder, const QString& file, QChar separator) {
    // The separator goes into the message alone; the path itself comes from ExistingDocument.
    // Folder "R", file "X.rpt" and '/' are named as "R/X.rpt".
    const QString path = ExistingDocument(reportFolder, file);
    if (path.isEmpty())
        ui::MsgBox(report::DocumentPath::MissingText(reportFolder + separator + file), ui::vbCritical,
                   ui::AppTitle());
    return path;
}

bool OpenReportOrSay(const QString& path, const std::vector<db::Variant>& values,
                     const std::vector<db::Variant>& withoutBankAccount,
                     const std::vector<db::Variant>& withBankAccount) {
    try {
        // Declared inside the try, so it is destroyed before a handler runs and the message box
        // appears after the wait has ended.
        ui::WaitCursor wait;
        OpenReport(QStringLiteral("Billing"), path, values);
        // The first list decides for both, so a caller with subreport values must fill the two
        // lists together. They are set after OpenReport, since the subreports belong to the
        // document it opens.
        if (!withoutBankAccount.empty()) {
            SetSubreportParams(QStringLiteral("WithoutBankAccount"), withoutBankAccount);
            SetSubreportParams(QStringLiteral("WithBankAccount"), withBankAccount);
        }
    } catch (const report::ReportError& e) {
        ui::MsgBox(e.Message(), ui::vbCritical, ui::AppTitle());
        return false;
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e, QStringLiteral("The report could not be opened."));
        return false;
    }
    return true;
}

bool OfferReportTextExport(const QString& documentPath) {
    if (!session::Current().CurrentReport) return false;
    if (ui::MsgBox(QStringLiteral("Do you wish to export the report?"), ui::vbYesNo,
                   QStringLiteral("Export Report to Disk")) != ui::vbYes)
        return false;
    const QString file = BankExportPath(documentPath, rt::Today());
    // The existence test uses a copy with Qt's forward slashes, "C:\R\X.txt" as "C:/R/X.txt"; the
    // question and the export keep the path as built.
    QString local = file;
    local.replace(u'\\', u'/');
    // The second button is the default, so Enter alone keeps the old file; an answer other than
    // Yes ends without an export.
    if (QFile::exists(local) &&
        ui::MsgBox(QStringLiteral("The file ") + file +
                       QStringLiteral(" exists already (an export of today). Do you want to replace it?"),
                   ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2, QStringLiteral("Export Report to Disk")) != ui::vbYes)
        return false;
    return ExportDocument(*session::Current().CurrentReport, file, report::ExportOptions::FormatText, true);
}

}  // namespace doctors
