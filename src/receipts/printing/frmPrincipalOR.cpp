#include "receipts/printing/frmPrincipalOR.h"

#include "receipts/printing/RunReporting.h"
#include "receipts/printing/clsReceiptPrinting.h"

#include "shell/helpers/SharedHelpers.h"
#include "shell/state/Module1.h"

#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/runtime/Runtime.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/KeyFilter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

frmPrincipalOR::frmPrincipalOR(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPrincipalOR"));
    setWindowTitle(QStringLiteral("Principal O.R."));
    setModal(true);

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(48, 48));
    Label1 = new QLabel(QStringLiteral("Enter Principal O.R."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont big = Label1->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.2);
    Label1->setFont(big);
    txtPrincipalOR = new QLineEdit(this);
    txtPrincipalOR->setObjectName(QStringLiteral("txtPrincipalOR"));
    txtPrincipalOR->setFont(big);
    txtPrincipalOR->setMaxLength(10);
    cmdView = new QPushButton(QStringLiteral("&View"), this);
    cmdView->setObjectName(QStringLiteral("cmdView"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));

    auto* top = new QHBoxLayout;
    top->addWidget(Picture1);
    auto* entry = new QVBoxLayout;
    entry->addWidget(Label1);
    entry->addWidget(txtPrincipalOR);
    top->addLayout(entry, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdView);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    ui::KeyFilter::apply(txtPrincipalOR, ui::KeyRules::Upper());
    ui::EnterMovesFocus::install(this);
    connect(cmdView, &QPushButton::clicked, this, &frmPrincipalOR::cmdView_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmPrincipalOR::cmdClose_Click);

    txtPrincipalOR->setText(Module1::PrincipalOR);
}

frmPrincipalOR::Dates frmPrincipalOR::ReadDates(const QString& principalOR) {
    Dates dates;
    db::Recordset rs = Module1::Db.Execute(
        QStringLiteral("select * from BILLING..tbCashPrincipalOR where PrincipalOR = ") +
        db::Quote(principalOR));
    if (rs.Eof()) return dates;
    auto format = [&](const QString& column) {
        const QDateTime value = rs.Date(column);
        return value.isValid() ? rt::Format(value, QStringLiteral("MM/dd/yyyy")) : QString();
    };
    dates.RemittanceDate = format(QStringLiteral("RemitDate"));
    dates.CollectionDate = format(QStringLiteral("ReportDate"));
    return dates;
}

void frmPrincipalOR::cmdView_Click() {
    const QString principal = txtPrincipalOR->text();
    RunReporting([&] {
        const Dates dates = ReadDates(principal);
        clsReceiptPrinting job;
        job.Connect(Module1::Db);
        job.SetReceiptNum(principal);
        job.SetHospnum(QString());
        job.SetPayMode(QStringLiteral("CASH"));
        job.SetCheckNo(QString());
        job.SetCheckDate(QString());
        job.SetBank(QString());
        job.SetCashier(GetEmployeeName(Module1::HeadCashierID));
        job.SetUserID(Module1::CurrentUser ? Module1::CurrentUser->EmployeeCode() : QString());
        job.PrintPrincipal(dates.CollectionDate, dates.RemittanceDate);
    });
}

void frmPrincipalOR::cmdClose_Click() { reject(); }
