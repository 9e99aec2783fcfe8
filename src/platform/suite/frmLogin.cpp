/*
 * Builds the log-in dialog and turns each press of OK into one LogIn call on the user object it
 * was given. A match closes the dialog as accepted, which is the result ShowMain tests; a refusal
 * is counted, and the last allowed one closes it as rejected. The identity and rights stay in the
 * user object, and the dialog itself keeps only the count of failures.
 */
#include "platform/suite/frmLogin.h"

#include "platform/db/DbError.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/AppInfo.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/MsgBox.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace suite {

namespace {
const QString kTitle = QStringLiteral("Log In");
}

frmLogin::frmLogin(clsCurrentUser& user, QWidget* parent) : QDialog(parent), user_(user) {
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(ui::AppTitle() + QStringLiteral(" - ") + kTitle);
    setModal(true);

    auto* heading = new QLabel(QStringLiteral("Please log in to the Cashier System."), this);
    txtUserID = new QLineEdit(this);
    txtUserID->setObjectName(QStringLiteral("txtUserID"));
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);

    lblDemo = new QLabel(this);
    lblDemo->setObjectName(QStringLiteral("lblDemo"));
    lblDemo->setWordWrap(true);
    lblDemo->setStyleSheet(QStringLiteral("QLabel { background: #fff6d5; border: 1px solid #d9b44a; padding: 6px; }"));
    // Read once, while the dialog is built, so the connection must be open by then; ShowMain sees
    // to that order.
    if (user_.IsDemoDatabase()) {
        lblDemo->setText(QStringLiteral("Demo database: no hospital database is configured, so the "
                                        "demo hospital's data is used.\nDemo log-in: user ID %1, "
                                        "password %2.")
                             .arg(clsCurrentUser::DemoUserID(), clsCurrentUser::DemoPassword()));
    } else {
        lblDemo->hide();
    }

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // As the default button, OK is what Enter presses in the password box, which is excluded from
    // the Enter-moves-focus rule.
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("User ID"), txtUserID);
    form->addRow(QStringLiteral("Password"), txtPassword);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(form);
    layout->addWidget(lblDemo);
    layout->addLayout(buttons);
    setMinimumWidth(360);

    // Enter in the user ID moves on to the password; Enter there logs in (default button).
    ui::EnterMovesFocus::install(this)->exclude(txtPassword);
    connect(cmdOK, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    txtUserID->setFocus();
}

// Leaves in one of four ways: a database error or a refusal with tries left keeps the dialog open,
// a match accepts it, and the last refusal rejects it.
void frmLogin::cmdOK_Click() {
    bool accepted = false;
    try {
        accepted = user_.LogIn(txtUserID->text(), txtPassword->text());
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e, QStringLiteral("The log-in could not be checked."), kTitle);
        // A database error says nothing about the password, so it is not counted as a failed try
        // and the typed text stays.
        return;
    }
    if (accepted) {
        accept();
        return;
    }
    ++failed_;
    // Only the password is emptied; the user ID stays for the next try.
    txtPassword->clear();
    // With three tries allowed, the first refusal reports 2 left, the second 1, and the third
    // closes the dialog.
    if (failed_ >= clsCurrentUser::kMaxAttempts) {
        ui::MsgBox(QStringLiteral("The user ID or password is not correct.\n\nToo many failed "
                                  "attempts: the log-in is closed."),
                   ui::vbCritical, kTitle);
        reject();
        return;
    }
    const int left = clsCurrentUser::kMaxAttempts - failed_;
    ui::MsgBox(QStringLiteral("The user ID or password is not correct. Please try again.\n\n"
                              "%1 attempt(s) left.")
                   .arg(left),
               ui::vbExclamation, kTitle);
    txtPassword->setFocus();
}

}  // namespace suite
