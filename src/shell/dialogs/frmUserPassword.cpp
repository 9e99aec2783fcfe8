/*
 * Guards the user-rights window with a password held in the session. Enter in the single box
 * compares the text; a mismatch clears the box and keeps the dialog open, while a match closes it
 * and runs frmUserSettings from the same handler. The opener therefore sets ApplyMenuRights before
 * the password is entered.
 */
#include "shell/dialogs/frmUserPassword.h"

#include "platform/ui/ModalDialog.h"
#include "platform/ui/MsgBox.h"
#include "shell/dialogs/frmUserSettings.h"
#include "session/Session.h"

#include <QFont>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

frmUserPassword::frmUserPassword(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmUserPassword"));
    setWindowTitle(QStringLiteral("User Settings Password"));
    setModal(true);

    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setFont(QFont(QStringLiteral("Symbol")));
    // Typed characters show as bullets (character 183).
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 183; }"));
    // The dialog has no button, so this filter is what turns Enter into a check.
    txtPassword->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtPassword);
    setMinimumWidth(300);
}

void frmUserPassword::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    txtPassword->setFocus();
}

bool frmUserPassword::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtPassword && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            txtPassword_Enter();
            return true;  // swallowed
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool frmUserPassword::PasswordMatches(const QString& typed) {
    // The first test matters when no password is set: an empty box would otherwise equal the empty
    // setting and open the gate.
    return !session::Current().ReceivablePassword.isEmpty() && typed == session::Current().ReceivablePassword;
}

void frmUserPassword::txtPassword_Enter() {
    if (!PasswordMatches(txtPassword->text())) {
        ui::MsgBox(QStringLiteral("Invalid Password!"), ui::vbCritical, QStringLiteral("Warning!"));
        txtPassword->clear();
        txtPassword->setFocus();
        return;
    }
    // The gate closes before the settings window opens, and that window takes the gate's own
    // parent, so it does not hang from a hidden dialog.
    accept();
    frmUserSettings settings(parentWidget());
    settings.FormType = QStringLiteral("CASHIER");
    // The callback must be handed over before ExecModal, as the settings window exists only until
    // this method returns.
    settings.ApplyMenuRights = ApplyMenuRights;
    settings.setModal(true);
    ui::ExecModal(settings);
}
