/*
 * Asks for a period, a batch number and a voucher date, then opens the professional-fee voucher
 * report with them. View runs the checks in order, puts the batch number into its standard form
 * and opens the report while the dialog is still up, so a failure leaves the entries in place to
 * correct. The viewer is shown after the dialog has been accepted.
 */
#include "doctors/frmReportProfVoucher.h"
#include "platform/runtime/Clock.h"

#include "doctors/BankUpload.h"
#include "doctors/RefundForms.h"
#include "doctors/DoctorDialogParts.h"
#include "platform/db/DbError.h"
#include "platform/report/ReportError.h"
#include "platform/ui/AppInfo.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/WaitCursor.h"
#include "reports/viewers/ReportHelpers.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The report takes its dates as month-first text, the same form the pickers display.
QString Day(const QDateEdit* picker) { return picker->date().toString(QStringLiteral("MM/dd/yyyy")); }

QDateEdit* Picker(QWidget* parent, const QString& name) {
    auto* p = new QDateEdit(parent);
    p->setObjectName(name);
    p->setCalendarPopup(true);
    p->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    p->setDate(rt::Today());
    return p;
}

}  // namespace

frmReportProfVoucher::frmReportProfVoucher(const ReportInputs& inputs, QWidget* parent)
    : QDialog(parent), inputs_(inputs) {
    setObjectName(QStringLiteral("frmReportProfVoucher"));
    setWindowTitle(QStringLiteral("Doctors Professional Fees Voucher"));
    auto* layout = new QVBoxLayout(this);
    auto* dates = new QHBoxLayout;
    dates->addWidget(new QLabel(QStringLiteral("Report Date:"), this));
    dtpReportDate[0] = Picker(this, QStringLiteral("dtpReportDate_0"));
    dtpReportDate[1] = Picker(this, QStringLiteral("dtpReportDate_1"));
    dates->addWidget(dtpReportDate[0]);
    dates->addWidget(new QLabel(QStringLiteral("to"), this));
    dates->addWidget(dtpReportDate[1]);
    layout->addLayout(dates);
    auto* form = new QFormLayout;
    dtpDVDate = Picker(this, QStringLiteral("dtpDVDate"));
    txtBatchNumber = new QLineEdit(this);
    txtBatchNumber->setObjectName(QStringLiteral("txtBatchNumber"));
    txtBatchNumber->setMaxLength(10);
    form->addRow(QStringLiteral("DV Date "), dtpDVDate);
    form->addRow(QStringLiteral("DV No.(Batch)"), txtBatchNumber);
    layout->addLayout(form);
    std::tie(cmdView, cmdCancel) = doctors::AddViewCancelRow(layout, this, QStringLiteral("&View Report"), false);
    ui::EnterMovesFocus::install(this);
    connect(cmdView, &QPushButton::clicked, this, &frmReportProfVoucher::View);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Reads the widgets at the moment of the call. The order is part of the contract with the report,
// so a value added or moved here needs the same change in the document.
std::vector<db::Variant> frmReportProfVoucher::Values() const {
    return {db::Variant(Day(dtpReportDate[0])), db::Variant(Day(dtpReportDate[1])),
            db::Variant(txtBatchNumber->text().trimmed()), db::Variant(Day(dtpDVDate))};
}

void frmReportProfVoucher::View() {
    if (!doctors::DatesInOrder(dtpReportDate[0], dtpReportDate[1],
                               QStringLiteral("The report's last day is before its first day.")))
        return;
    QString why;
    // An unusable number gives no batch and puts the reason into why, which is shown as it stands.
    const std::optional<doctors::DvBatch> dv = doctors::ParseDvBatchNumber(txtBatchNumber->text(), &why);
    if (!dv) {
        ui::MsgBox(why, ui::vbExclamation, QStringLiteral("MESSAGE"));
        txtBatchNumber->setFocus();
        return;
    }
    // The parsed number goes back into the box because Values reads it from there; without this
    // step the report would get the text as typed.
    txtBatchNumber->setText(dv->Number());
    const QString file = QStringLiteral("ReportDoctorsProfessionalFeeVoucher.rpt");
    const QString path = doctors::DocumentOrSay(inputs_.ReportFolder, file, QLatin1Char('\\'));
    if (path.isEmpty()) return;
    // A report that does not open ends the method before accept(), so the dialog stays.
    if (!doctors::OpenReportOrSay(path, Values())) return;
    // accept() hides the dialog and sets its result, but the method runs on, so the viewer appears
    // with the dialog out of the way.
    accept();
    ShowCurrentReport(false, QStringLiteral("Doctors Professional Fee Voucher"), false, false);
}
