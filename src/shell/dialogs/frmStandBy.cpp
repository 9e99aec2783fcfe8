#include "shell/dialogs/frmStandBy.h"

#include "platform/suite/clsCurrentUser.h"
#include "session/Session.h"

#include <QCloseEvent>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

frmStandBy::frmStandBy(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmStandBy"));
    setWindowTitle(QStringLiteral("Stand By"));
    setModal(true);
    // No close box: only a log-in ends the lock.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    vkLabel1 = new QLabel(QStringLiteral("STAND BY MODE"), this);
    vkLabel1->setObjectName(QStringLiteral("vkLabel1"));
    vkLabel1->setAlignment(Qt::AlignCenter);
    QFont font = vkLabel1->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 2.5);
    vkLabel1->setFont(font);

    cmdOK = new QPushButton(QStringLiteral("&Unlock"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 30, 40, 30);
    layout->setSpacing(24);
    layout->addWidget(vkLabel1);
    layout->addWidget(cmdOK, 0, Qt::AlignCenter);
    setMinimumSize(420, 200);

    connect(cmdOK, &QPushButton::clicked, this, &frmStandBy::cmdOK_Click);
}

void frmStandBy::cmdOK_Click() {
    // A new user component logs in on the database the workstation already uses; it becomes
    // the current user only when the log-in succeeds, so a failed try leaves the previous one
    // (and this lock) in place.
    auto user = std::make_shared<suite::clsCurrentUser>();
    user->PasswordDeptCode = QStringLiteral("47");
    user->hwndParentForm = this;
    if (const auto& previous = session::Current().CurrentUser; previous && previous->SQLConnection().IsOpen())
        user->OpenConnection(previous->SQLConnection().ConnectionString(), previous->IsDemoDatabase());
    user->ShowMain();
    if (!user->Connected()) {
        cmdOK->setFocus();
        return;  // still locked: the same window waits for the next try
    }
    session::Current().CurrentUser = std::move(user);
    unlocked_ = true;
    accept();
}

void frmStandBy::showEvent(QShowEvent* event) {
    if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr; owner && owner->isVisible())
        setGeometry(owner->geometry());
    QDialog::showEvent(event);
}

void frmStandBy::reject() {
    if (unlocked_) QDialog::reject();
}

void frmStandBy::closeEvent(QCloseEvent* event) {
    if (unlocked_) {
        QDialog::closeEvent(event);
        return;
    }
    event->ignore();
}
