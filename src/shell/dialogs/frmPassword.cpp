/*
 * Asks for a supervisor's ID and password and leaves the outcome in OKCharge and VerifyID for the
 * opener to read after the dialog closes. Showing the dialog resets both; the button, or Enter in
 * the password box, then has SupervisorCheck test the pair. Acceptance fills the results and
 * closes the dialog, while a refusal or a database error keeps it open for another try.
 */
#include "shell/dialogs/frmPassword.h"

#include "platform/db/DbError.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/MsgBox.h"
#include "shell/helpers/SupervisorCheck.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

frmPassword::frmPassword(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPassword"));
    setWindowTitle(QStringLiteral("Password"));
    setModal(true);

    auto* frame = new QGroupBox(this);
    txtUserID = new QLineEdit(frame);
    txtUserID->setObjectName(QStringLiteral("txtUserID"));
    txtPassword = new QLineEdit(frame);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);  // every typed character shows as a bullet
    auto* rows = new QVBoxLayout(frame);
    // Each box beside its caption, the captions in one column.
    auto* boxes = new QGridLayout;
    const std::pair<const char*, QLineEdit*> captioned[] = {{"ID", txtUserID}, {"Password", txtPassword}};
    int row = 0;
    for (const auto& [caption, box] : captioned) {
        auto* label = new QLabel(QString::fromLatin1(caption), frame);
        label->setBuddy(box);
        boxes->addWidget(label, row, 0);
        boxes->addWidget(box, row++, 1);
    }
    rows->addLayout(boxes);

    cmdEnter = new QPushButton(QStringLiteral("&Enter"), this);
    cmdEnter->setObjectName(QStringLiteral("cmdEnter"));
    // Enter in the password box reaches this button because it is the dialog's default and that
    // box is excluded from the focus mover below.
    cmdEnter->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(cmdEnter, 0, Qt::AlignRight);
    setTabOrder(txtUserID, txtPassword);
    setTabOrder(txtPassword, cmdEnter);

    // Enter in the user ID moves to the password; Enter there does what the button does.
    ui::EnterMovesFocus::install(this)->exclude(txtPassword);
    connect(cmdEnter, &QPushButton::clicked, this, &frmPassword::cmdEnter_Click);
}

// A dialog object shown a second time would otherwise still carry its earlier acceptance. The
// texts in the two boxes are not cleared here.
void frmPassword::showEvent(QShowEvent* event) {
    OKCharge = false;
    VerifyID.clear();
    QDialog::showEvent(event);
    txtUserID->setFocus();
}

bool frmPassword::GetPassword(const QString& userId, const QString& password) {
    return SupervisorCheck::GetPassword(userId, password);
}

void frmPassword::cmdEnter_Click() {
    const QString id = txtUserID->text().trimmed();
    bool valid = false;
    try {
        // Blanks around either entry do not count: " 47A " is checked as "47A".
        valid = GetPassword(id, txtPassword->text().trimmed());
    } catch (const db::DbError& e) {
        // The check could not be made: the window stays, without a supervisor.
        ui::DbErrorBox(e, QStringLiteral("The password could not be checked."));
        txtPassword->setFocus();
        return;
    }
    if (valid) {
        OKCharge = true;
        // The ID is stored exactly as it was checked, without outer blanks, and before accept() so
        // that it is in place when the opener resumes.
        VerifyID = id;
        accept();
        return;
    }
    ui::MsgBox(QStringLiteral("Password not valid!"), ui::vbInformation);
    txtPassword->setFocus();
}
