/*
 * Asks for a batch number and shows the report stored under it. View goes step by step: the text
 * is parsed, the report file for ReportVoucherType is found, the report is opened with its
 * parameters, and only then does the dialog close, the viewer appear and the text export get
 * offered. A failure at one of the first three steps returns with the dialog still open, so the
 * user can correct the number and try again.
 */
#include "doctors/frmDVNumber.h"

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

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmDVNumber::frmDVNumber(const ReportInputs& inputs, QWidget* parent) : QDialog(parent), inputs_(inputs) {
    setObjectName(QStringLiteral("frmDVNumber"));
    setWindowTitle(QStringLiteral("Enter Batch Number"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Batch Number:"), this));
    txtBatch = new QLineEdit(this);
    txtBatch->setObjectName(QStringLiteral("txtBatch"));
    txtBatch->setMaxLength(10);
    row->addWidget(txtBatch);
    layout->addLayout(row);
    std::tie(cmdView, cmdCancel) = doctors::AddViewCancelRow(layout, this, QStringLiteral("&View Report"), false);
    ui::EnterMovesFocus::install(this);
    connect(cmdView, &QPushButton::clicked, this, &frmDVNumber::View);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    txtBatch->clear();
}

QString frmDVNumber::DocumentFile() const {
    return ReportVoucherType == 1 ? QStringLiteral("PerDoctorsReportUploaded_UB.rpt")
                                  : QStringLiteral("rptPostedRefundVoucher.rpt");
}

void frmDVNumber::View() {
    QString why;
    const std::optional<doctors::DvBatch> dv = doctors::ParseDvBatchNumber(txtBatch->text(), &why);
    if (!dv) {
        ui::MsgBox(why, ui::vbExclamation, QStringLiteral("MESSAGE"));
        txtBatch->setFocus();
        return;
    }
    // The box is rewritten with the parsed number, so the user sees the form that is sent to the
    // report.
    txtBatch->setText(dv->Number());
    const QString file = DocumentFile();
    const QString path = doctors::DocumentOrSay(inputs_.ReportFolder, file, QLatin1Char('\\'));
    if (path.isEmpty()) return;
    // The four values go in by position: hospital name, address, employee, then the batch number.
    if (!doctors::OpenReportOrSay(path, {db::Variant(inputs_.HospitalName), db::Variant(inputs_.HospitalAddress),
                                         db::Variant(inputs_.EmployeeName), db::Variant(dv->Number())}))
        return;
    // The dialog hides before the viewer comes up; View still runs on to its end.
    accept();
    ShowCurrentReport(false, QStringLiteral("List of Payments - Per Doctor (UPLOADED)"), false, false);
    doctors::OfferReportTextExport(path);
}
