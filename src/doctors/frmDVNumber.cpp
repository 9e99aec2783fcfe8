#include "doctors/frmDVNumber.h"

#include "doctors/BankUpload.h"
#include "doctors/RefundForms.h"
#include "doctors/frmUnionBank.h"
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
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdView = new QPushButton(QStringLiteral("&View Report"), this);
    cmdView->setObjectName(QStringLiteral("cmdView"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton* b : {cmdView, cmdCancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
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
    txtBatch->setText(dv->Number());
    const QString file = DocumentFile();
    const QString path = doctors::ExistingDocument(inputs_.ReportFolder, file);
    if (path.isEmpty()) {
        ui::MsgBox(inputs_.ReportFolder + QLatin1Char('\\') + file + QStringLiteral(" does not exists!"), ui::vbCritical,
                   ui::AppTitle());
        return;
    }
    try {
        ui::WaitCursor wait;
        OpenReport(QStringLiteral("Billing"), path,
                   {db::Variant(inputs_.HospitalName), db::Variant(inputs_.HospitalAddress),
                    db::Variant(inputs_.EmployeeName), db::Variant(dv->Number())});
    } catch (const report::ReportError& e) {
        ui::MsgBox(e.Message(), ui::vbCritical, ui::AppTitle());
        return;
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e, QStringLiteral("The report could not be opened."));
        return;
    }
    accept();
    ShowCurrentReport(false, QStringLiteral("List of Payments - Per Doctor (UPLOADED)"), false, false);
    doctors::OfferReportTextExport(path);
}
