/*
 * Reads a patient's stored discount into an editable box and writes the typed amount back through
 * a stored procedure. Show() and ShowModeless() set the modality first and then call load(), which
 * fills the boxes, or reports a database error and returns false so that the opening stops. SAVE
 * takes the patient number from the locked box and not from IDNum, so the amount is stored under
 * the patient on screen even if IDNum has been set anew since.
 */
#include "entry/dialogs/frmDiscount.h"

#include "entry/dialogs/DialogServices.h"
#include "entry/dialogs/DiscountAmount.h"
#include "entry/dialogs/SideDialogStatements.h"
#include "platform/db/DbError.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/MsgBox.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("MESSAGE");

QLineEdit* NewLockedBox(const char* name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);  // shown only: Tab passes it by
    box->setStyleSheet(QStringLiteral("QLineEdit { background: rgb(236,236,236); }"));
    return box;
}

}  // namespace

frmDiscount::frmDiscount(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDiscount"));
    setWindowTitle(QStringLiteral("Cash and Card Discount"));

    auto* frame = new QGroupBox(this);
    txtIDNum = NewLockedBox("txtIDNum", frame);
    txtPxName = NewLockedBox("txtPxName", frame);
    txtPxName->setMinimumWidth(320);
    txtAmount = new QLineEdit(frame);
    txtAmount->setObjectName(QStringLiteral("txtAmount"));
    QFont large = txtAmount->font();
    large.setPointSizeF(large.pointSizeF() * 1.8);
    large.setBold(true);
    txtAmount->setFont(large);
    txtAmount->setAlignment(Qt::AlignRight);

    auto* form = new QFormLayout(frame);
    form->addRow(QStringLiteral("Patient No.:"), txtIDNum);
    form->addRow(QStringLiteral("Patient Name:"), txtPxName);
    form->addRow(QStringLiteral("Pharmacy Discount:"), txtAmount);

    cmdSave = new QPushButton(QStringLiteral("&SAVE"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdCancel = new QPushButton(QStringLiteral("&CANCEL"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // With auto-default on, QDialog could take Enter in the amount box as a click on SAVE.
    for (QPushButton* b : {cmdSave, cmdCancel}) b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    setTabOrder(txtAmount, cmdSave);
    setTabOrder(cmdSave, cmdCancel);

    ui::EnterMovesFocus::install(this);  // Enter in the amount box moves on to SAVE
    connect(cmdSave, &QPushButton::clicked, this, &frmDiscount::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

frmDiscount& frmDiscount::Instance() {
    static frmDiscount* instance = new frmDiscount;
    return *instance;
}

// The amount is read into a local first and the boxes change only after the look-up has succeeded,
// so a failure never pairs one patient's name with another's amount. The look-up trims the number
// just as SAVE does: " 123 " is read and stored under 123. An empty IDNum is looked up too; it is
// SAVE that refuses it.
bool frmDiscount::load() {
    QString amount;
    try {
        db::Recordset rs = entrydialogs::Run(entrydialogs::UserConnection(),
                                             SideDialogStatements::GetPharmaDiscount(IDNum.trimmed()));
        // No row, or an amount of 0: the box stays empty.
        if (!rs.Eof() && rs.Number(QStringLiteral("Amount")) != 0)
            amount = rt::NumberText(rs.Number(QStringLiteral("Amount")));
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return false;
    }
    txtAmount->setText(amount);
    txtIDNum->setText(IDNum);
    txtPxName->setText(PxName);
    txtAmount->setFocus();
    return true;
}

void frmDiscount::Show() {
    // Qt applies a changed modality only at the next showing, so a visible window has to be hidden
    // before setModal. If load() then fails, it stays hidden.
    if (isVisible()) hide();  // open beside the other windows: now the opener's modal dialog
    setModal(true);
    if (!load()) return;
    ui::ExecModal(*this);
}

void frmDiscount::ShowModeless() {
    // Returning before load() keeps the amount being typed in the modal dialog from being
    // overwritten.
    if (isVisible() && isModal()) return;  // in use by the OR window
    // Undoes the setModal(true) of an earlier Show(). A window already open modeless is loaded
    // again, which replaces an amount typed but not saved, and comes to the front.
    setModal(false);
    if (!load()) return;
    show();
    raise();
    activateWindow();
}

// Both checks come before the database call, so a missing patient number or an amount that
// CommandText gives no text for sends nothing and leaves the dialog open.
void frmDiscount::cmdSave_Click() {
    const QString id = txtIDNum->text().trimmed();
    if (id.isEmpty()) {
        ui::MsgBox(QStringLiteral("Please Indicate patient's Number."), ui::vbInformation | ui::vbOKOnly, kTitle);
        return;
    }
    const std::optional<QString> amount = DiscountAmount::CommandText(txtAmount->text());
    if (!amount) {
        ui::MsgBox(QStringLiteral("Please check entered amount!"), ui::vbInformation | ui::vbOKOnly, kTitle);
        txtAmount->setFocus();
        return;
    }
    try {
        entrydialogs::Run(entrydialogs::UserConnection(),
                          SideDialogStatements::SaveCashCardDiscount(id, *amount, entrydialogs::EmployeeCode()));
    } catch (const db::DbError& e) {
        // Nothing was stored: the dialog stays open with the amount typed.
        ui::DbErrorBox(e);
        return;
    }
    // Reached only when the statement did not throw. The accept() after it hides the dialog, and
    // so ends a modal Show().
    ui::MsgBox(QStringLiteral("Discount successfully saved."), ui::vbInformation | ui::vbOKOnly, kTitle);
    accept();
}
