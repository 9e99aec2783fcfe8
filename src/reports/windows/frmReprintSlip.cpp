/*
 * Asks for one document number and prints the credit memo or the assessment slip that carries it.
 * The two Show functions set ReportType after construction and before the modal run, because View
 * reads it only when the button is clicked. View builds a request from the typed number and hands
 * it to the report runner, and the window closes only when that succeeds.
 */
#include "reports/windows/frmReprintSlip.h"

#include "platform/ui/ModalDialog.h"
#include "reports/commands/ReportRequest.h"
#include "reports/windows/ReportOutput.h"
#include "reports/windows/ReportSession.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmReprintSlip::frmReprintSlip(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmReprintSlip"));
    setWindowTitle(QStringLiteral("Assessment Slip Reprinting"));
    txtRefNum = new QLineEdit(this);
    txtRefNum->setObjectName(QStringLiteral("txtRefNum"));
    Label3.add(0, new QLabel(QStringLiteral("Assessment #: "), this));
    Label3.add(2, new QLabel(QStringLiteral("Enter Assessment Number  or <ESC>/Cancel to exit"), this));
    cmdView = new QPushButton(QStringLiteral("&View"), this);
    cmdView->setObjectName(QStringLiteral("cmdView"));
    cmdClose = new QPushButton(QStringLiteral("C&lose"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(Label3[0], 0, 0);
    grid->addWidget(txtRefNum, 0, 1);
    grid->addWidget(Label3[2], 1, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdView);
    buttons->addWidget(cmdClose);
    grid->addLayout(buttons, 2, 0, 1, 2);
    connect(cmdView, &QPushButton::clicked, this, &frmReprintSlip::View);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

void frmReprintSlip::View() {
    const reportwin::ReportSession session = reportwin::CurrentSession();
    ReportRequest request;
    if (ReportType == 1) {
        request.File = QStringLiteral("CreditMemo.rpt");
        // The values go by position, so their order has to match the parameters of the report
        // file; the typed number comes first in both branches.
        request.Values = {db::Variant(txtRefNum->text()), db::Variant(qint64(2)), db::Variant(QStringLiteral("REPRINT"))};
        request.Title = QStringLiteral("Credit Memo");
    } else {
        request.File = QStringLiteral("AssessSlip.rpt");
        request.Values = {db::Variant(txtRefNum->text()), db::Variant(session.HospitalAddress),
                          db::Variant(session.EmployeeName)};
        request.Title = QStringLiteral("Assessment Slip");
    }
    // When the request fails the window stays open with the number still in the field, so the user
    // can correct it and try again.
    if (reportwin::RunRequest(request)) accept();
}

void ShowCreditMemoReprint(QWidget* parent) {
    frmReprintSlip window(parent);
    window.ReportType = 1;
    // The constructor has already put the assessment caption at index 0; only this caption changes
    // here, the window title stays the same.
    window.Label3[0]->setText(QStringLiteral("CM Number:"));
    ui::ExecModal(window);
}

void ShowAssessmentSlipReprint(QWidget* parent) {
    frmReprintSlip window(parent);
    window.ReportType = 0;
    ui::ExecModal(window);
}
