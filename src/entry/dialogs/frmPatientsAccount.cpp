/*
 * Shows a modal list of the company accounts found for an admission and hands back the number of
 * the one chosen. PickFor stores the admission, runs Show and returns AccountNum, which Show
 * empties and cmdSelect_Click fills, so an empty result covers both a closed dialog and a failed
 * load. Key presses in the grid or its entry box go through eventFilter to ListKey, which moves
 * the row or ends the dialog.
 */
#include "entry/dialogs/frmPatientsAccount.h"

#include "common/ctlGrid.h"
#include "entry/dialogs/AccountGrid.h"
#include "entry/dialogs/DialogServices.h"
#include "entry/dialogs/SideDialogStatements.h"
#include "platform/db/DbError.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/ModalDialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// One table serves both SetUp and Fill, which keeps headings and data in step. cmdSelect_Click
// reads the account number by position 1, so reordering the columns means changing it too.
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
    cmdSelect->setDefault(true);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cmdSelect);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grdCompanyAccount, 1);
    layout->addLayout(bottom);

    connect(cmdSelect, &QPushButton::clicked, this, &frmPatientsAccount::cmdSelect_Click);
    // The grid opens a read-only entry box on its current cell: the list's keys are taken in
    // both, so they move the row rather than the cell.
    grdCompanyAccount->grdGrid()->installEventFilter(this);
    grdCompanyAccount->txtEntry()->installEventFilter(this);
    setTabOrder(grdCompanyAccount->grdGrid(), cmdSelect);
}

bool frmPatientsAccount::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        (watched == grdCompanyAccount->grdGrid() || watched == grdCompanyAccount->txtEntry())) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // True stops the key here; one that ListKey declines goes on to the widget as usual.
        if (ListKey(key->key(), key->modifiers())) return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool frmPatientsAccount::ListKey(int key, Qt::KeyboardModifiers modifiers) {
    // Shift and the keypad flag are let through, so Enter on the numeric keypad still selects.
    if (modifiers & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) return false;
    const int last = grdCompanyAccount->Rows() - 1;  // row 0 holds the headings
    const int row = grdCompanyAccount->Row();
    const int page = 5;
    int to = row;
    switch (key) {
    case Qt::Key_Down: to = row + 1; break;
    case Qt::Key_Up: to = row - 1; break;
    case Qt::Key_PageDown: to = row + page; break;
    case Qt::Key_PageUp: to = row - page; break;
    case Qt::Key_Home: to = 1; break;
    case Qt::Key_End: to = last; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: cmdSelect->click(); return true;
    case Qt::Key_Tab: cmdSelect->setFocus(Qt::TabFocusReason); return true;
    case Qt::Key_Escape: reject(); return true;
    default: return false;
    }
    // With three accounts last is 3: Page Down from row 2 asks for 7 and lands on 3, Page Up asks
    // for -3 and lands on 1. The inner max keeps the upper bound at 1 or more when there are only
    // headings, as std::clamp needs bounds in order.
    grdCompanyAccount->setRow(std::clamp(to, 1, std::max(1, last)));
    return true;
}

frmPatientsAccount& frmPatientsAccount::Instance() {
    // The dialog is reused, so its fields keep their values between showings.
    static frmPatientsAccount* instance = new frmPatientsAccount;
    return *instance;
}

void frmPatientsAccount::Show() {
    // Cleared before the query, or a failed load would return the account picked for an earlier
    // admission.
    AccountNum.clear();
    try {
        db::Recordset rs = entrydialogs::Run(entrydialogs::UserConnection(),
                                             SideDialogStatements::LoadPatientMultipleAccount(AdmissionNum));
        AccountGrid::Fill(*grdCompanyAccount, AccountColumns(), rs);
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);  // no list to choose from: no account
        return;
    }
    grdCompanyAccount->setRow(1);
    grdCompanyAccount->grdGrid()->setFocus(Qt::OtherFocusReason);
    ui::ExecModal(*this);
}

QString frmPatientsAccount::PickFor(const QString& admission) {
    frmPatientsAccount& dialog = Instance();
    dialog.AdmissionNum = admission.trimmed();
    dialog.Show();
    return dialog.AccountNum;
}

void frmPatientsAccount::cmdSelect_Click() {
    // Enter and Space in the list arrive here too, through the button's click.
    AccountNum = grdCompanyAccount->GetText(grdCompanyAccount->Row(), 1);
    accept();
}
