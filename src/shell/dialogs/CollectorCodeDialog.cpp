/*
 * Builds a dialog around one employee code box and hands the code on once it is known to be
 * checked. The constructor ties the code box to txtCollectorID_Validate, which looks the code up,
 * fills the name and remembers the accepted text in checkedCode_ and hasChecked_. cmdProceed_Click
 * compares the box with that memory, repeats the check when they differ, and then calls the
 * subclass's Proceed. A subclass can fill the same memory through SetCheckedCode, which does no
 * lookup.
 */
#include "shell/dialogs/CollectorCodeDialog.h"

#include "platform/db/DbError.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/MsgBox.h"
#include "shell/dialogs/CollectorCodes.h"
#include "common/SharedHelpers.h"

#include <QFormLayout>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CollectorCodeDialog::CollectorCodeDialog(const QString& caption, const QString& heading,
                                         const QString& codeLabel, const QString& nameLabel,
                                         const QString& notFoundMessage, QWidget* parent)
    : QDialog(parent), notFoundMessage_(notFoundMessage) {
    setWindowTitle(caption);
    setModal(true);

    lblHeading = new QLabel(heading, this);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    QFont headingFont = lblHeading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.3);
    lblHeading->setFont(headingFont);

    txtCollectorID = new QLineEdit(this);
    txtCollectorID->setObjectName(QStringLiteral("txtCollectorID"));
    txtCollectorID->setMaxLength(20);
    txtCollectorName = new QLineEdit(this);
    txtCollectorName->setObjectName(QStringLiteral("txtCollectorName"));
    txtCollectorName->setReadOnly(true);
    txtCollectorName->setMinimumWidth(260);

    cmdProceed = new QPushButton(QStringLiteral("&Proceed"), this);
    cmdProceed->setObjectName(QStringLiteral("cmdProceed"));
    // QDialog makes its push buttons auto-default, so Enter in a text box would press one. With
    // that off, Enter is left to EnterMovesFocus.
    cmdProceed->setAutoDefault(false);
    cmdProceed->setEnabled(false);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(codeLabel, txtCollectorID);
    form->addRow(nameLabel, txtCollectorName);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdProceed);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHeading);
    layout->addLayout(form);
    layout->addLayout(buttons);

    setTabOrder(txtCollectorID, txtCollectorName);
    setTabOrder(txtCollectorName, cmdProceed);
    setTabOrder(cmdProceed, cmdCancel);

    ui::EnterMovesFocus::install(this);
    ui::FocusGuard* guard = ui::FocusGuard::install(this);
    guard->guard(txtCollectorID, [this] { return txtCollectorID_Validate(); });
    // Cancel is exempt from the check, so the user can leave the dialog with an unknown code still
    // in the box.
    ui::FocusGuard::setCausesValidation(cmdCancel, false);

    connect(cmdProceed, &QPushButton::clicked, this, &CollectorCodeDialog::cmdProceed_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    txtCollectorID->setFocus();
}

void CollectorCodeDialog::SetCheckedCode(const QString& code, const QString& name) {
    txtCollectorID->setText(code);
    txtCollectorName->setText(name);
    checkedCode_ = code;
    // A code without a name does not count as checked, so cmdProceed stays disabled until the
    // lookup has run and accepted it.
    hasChecked_ = !code.isEmpty() && !name.isEmpty();
    cmdProceed->setEnabled(hasChecked_);
}

bool CollectorCodeDialog::txtCollectorID_Validate() {
    const QString code = txtCollectorID->text();
    bool found = false;
    QString name;
    try {
        found = CollectorCodes::Exists(code);
        // The name is looked up just for a code that was found. Both calls sit in the try, so a
        // database error in either one ends as a failed check.
        if (found) name = GetEmployeeName(code);
    } catch (const db::DbError& e) {
        txtCollectorName->clear();
        cmdProceed->setEnabled(false);
        hasChecked_ = false;
        ui::DbErrorBox(e);
        txtCollectorID->setFocus();
        return false;
    }
    if (!found) {
        txtCollectorName->clear();
        cmdProceed->setEnabled(false);
        hasChecked_ = false;
        ui::MsgBox(notFoundMessage_, ui::vbOKOnly);
        txtCollectorID->setFocus();
        return false;
    }
    txtCollectorName->setText(name);
    // The text is kept exactly as typed, and cmdProceed_Click compares it with case: after "E10"
    // was accepted, "e10" in the box leads to a new lookup.
    checkedCode_ = code;
    hasChecked_ = true;
    cmdProceed->setEnabled(true);
    return true;
}

void CollectorCodeDialog::cmdProceed_Click() {
    // The code in the box must be the one that passed the check (it may have been changed
    // without the focus leaving the box).
    if (!hasChecked_ || txtCollectorID->text() != checkedCode_) {
        // A failed check has already shown its message and put the focus back in the code box, so
        // nothing more is needed here.
        if (!txtCollectorID_Validate()) return;
    }
    Proceed(txtCollectorID->text());
}
