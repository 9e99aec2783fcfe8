#include "entry/dialogs/frmPatientsAccount.h"

#include "common/ctlGrid.h"
#include "entry/dialogs/AccountGrid.h"
#include "entry/dialogs/DialogServices.h"
#include "entry/dialogs/SideDialogStatements.h"
#include "platform/db/DbError.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/ModalDialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const std::vector<AccountGrid::Column>& AccountColumns() {
    static const std::vector<AccountGrid::Column> columns = {
        {QString(), 500, QString()},
        {QStringLiteral("Account #"), 2000, QStringLiteral("AccountNum")},
        {QStringLiteral("Account Name"), 5500, QStringLiteral("Company")},
    };
    return columns;
}

}  // namespace

frmPatientsAccount::frmPatientsAccount(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPatientsAccount"));
    setWindowTitle(QStringLiteral("Patient's Company Account"));

    grdCompanyAccount = new ctlGrid(this);
    grdCompanyAccount->setObjectName(QStringLiteral("grdCompanyAccount"));
    AccountGrid::SetUp(*grdCompanyAccount, AccountColumns());
    grdCompanyAccount->setMinimumSize(560, 220);

    cmdSelect = new QPushButton(QStringLiteral("SELECT"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdSelect->setAutoDefault(false);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cmdSelect);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grdCompanyAccount, 1);
    layout->addLayout(bottom);

    connect(cmdSelect, &QPushButton::clicked, this, &frmPatientsAccount::cmdSelect_Click);
}

frmPatientsAccount& frmPatientsAccount::Instance() {
    static frmPatientsAccount* instance = new frmPatientsAccount;
    return *instance;
}

void frmPatientsAccount::Show() {
    AccountNum.clear();
    try {
        db::Recordset rs = entrydialogs::Run(entrydialogs::UserConnection(),
                                             SideDialogStatements::LoadPatientMultipleAccount(AdmissionNum));
        AccountGrid::Fill(*grdCompanyAccount, AccountColumns(), rs);
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);  // no list to choose from: no account
        return;
    }
    cmdSelect->setFocus();
    ui::ExecModal(*this);
}

QString frmPatientsAccount::PickFor(const QString& admission) {
    frmPatientsAccount& dialog = Instance();
    dialog.AdmissionNum = admission.trimmed();
    dialog.Show();
    return dialog.AccountNum;
}

void frmPatientsAccount::cmdSelect_Click() {
    AccountNum = grdCompanyAccount->GetText(grdCompanyAccount->Row(), 1);
    accept();
}
