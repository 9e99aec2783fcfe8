/*
 * Takes one supervisor sign-in and publishes the result in the shared session rather than in
 * members of the dialog. Constructing the dialog already drops any earlier supervisor. OK, or
 * Enter in the code box, runs Check, which closes the dialog whatever the answer: accepted with
 * SupervisorID set, or rejected with it empty after a refusal or a database error. Cancel and
 * Escape also reject with an empty ID.
 */
#include "shell/dialogs/frmTransaction_UserValidation.h"

#include "platform/db/DbError.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/MsgBox.h"
#include "shell/helpers/SupervisorCheck.h"
#include "session/Session.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmTransaction_UserValidation::frmTransaction_UserValidation(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmTransaction_UserValidation"));
    setWindowTitle(QString());
    setModal(true);
    // This happens at construction, not on showing, so code that still needs the previous
    // supervisor must read it before creating the dialog. Showing the same object again does not
    // repeat it.
    session::Current().SupervisorID.clear();
    session::Current().SupervisorName.clear();

    auto* heading = new QLabel(QStringLiteral("Access Code Entry"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    heading->setFont(bold);
    auto* hint = new QLabel(QStringLiteral("Please sign in to validate user..."), this);

    txtUserID = new QLineEdit(this);
    txtUserID->setObjectName(QStringLiteral("txtUserID"));
    txtAccessCode = new QLineEdit(this);
    txtAccessCode->setObjectName(QStringLiteral("txtAccessCode"));
    txtAccessCode->setEchoMode(QLineEdit::Password);
    txtAccessCode->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // "*"

    // An apostrophe typed (or pasted) into either box is discarded.
    ui::KeyRules noApostrophe;
    noApostrophe.dropped = QStringLiteral("'");
    ui::KeyFilter::apply(txtUserID, noApostrophe);
    ui::KeyFilter::apply(txtAccessCode, noApostrophe);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then click
    // one of them. With that off, Enter is left to the event filter on the two boxes.
    for (QPushButton* b : {cmdOK, cmdCancel}) b->setAutoDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, [this] { Check(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        session::Current().SupervisorID.clear();
        reject();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("User Code / ID"), txtUserID);
    form->addRow(QStringLiteral("User Password"), txtAccessCode);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(hint);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setTabOrder(txtUserID, txtAccessCode);
    setTabOrder(txtAccessCode, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    // Both boxes report their key presses to eventFilter below, which needs txtUserID and
    // txtAccessCode to tell which one sent the key.
    txtUserID->installEventFilter(this);
    txtAccessCode->installEventFilter(this);
    txtUserID->setFocus();
}

// Returning true consumes the key, so neither the box nor the dialog handles it again; without
// that, one Enter or Escape could act twice. Other keys go on to the base class and the box.
bool frmTransaction_UserValidation::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (watched == txtUserID) {
                txtAccessCode->setFocus();
                return true;
            }
            if (watched == txtAccessCode) {
                Check();
                return true;
            }
        }
        if (key->key() == Qt::Key_Escape) {
            session::Current().SupervisorID.clear();
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Catches Escape when the focus is on a button, since the filter handles it only for the two
// boxes. The base class would close the dialog too, but without emptying SupervisorID.
void frmTransaction_UserValidation::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        session::Current().SupervisorID.clear();
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Passes both texts on as typed and stores the name the check hands back. If the check throws, the
// assignment is skipped and the exception goes to Check.
bool frmTransaction_UserValidation::ValidateUserAccess() {
    QString name;
    const bool accepted =
        SupervisorCheck::ValidateUserAccess(txtUserID->text(), txtAccessCode->text(), &name);
    session::Current().SupervisorName = name;
    return accepted;
}

void frmTransaction_UserValidation::Check() {
    bool accepted = false;
    try {
        accepted = ValidateUserAccess();
    } catch (const db::DbError& e) {
        // The name is emptied before the message box opens and the ID after it; both are empty by
        // the time the dialog closes, so a failed check counts as no supervisor.
        session::Current().SupervisorName.clear();
        ui::DbErrorBox(e, QStringLiteral("The access code could not be checked."), QStringLiteral("Important!"));
        session::Current().SupervisorID.clear();
        reject();
        return;
    }
    if (accepted) {
        // The ID is trimmed only here, after acceptance: " 0123 " is recorded as "0123".
        session::Current().SupervisorID = txtUserID->text().trimmed();
        accept();
        return;
    }
    ui::MsgBox(QStringLiteral("You are not allowed to used this option. Please contact MIS Department!"),
               ui::vbCritical, QStringLiteral("Important!"));
    session::Current().SupervisorID.clear();
    // There is no second try in the same showing; the user has to open the dialog again.
    reject();
}
