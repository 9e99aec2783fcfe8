/*
 * Opens the shared code dialog on the session's head cashier and, on Proceed, writes the new code
 * to the database first and to the session second.
 */
#include "shell/dialogs/frmHeadCashier.h"

#include "platform/db/DbError.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/MsgBox.h"
#include "shell/dialogs/CollectorCodes.h"
#include "common/SharedHelpers.h"
#include "session/Session.h"

#include <QLineEdit>

frmHeadCashier::frmHeadCashier(QWidget* parent)
    : CollectorCodeDialog(QStringLiteral("Update Head Cashier"), QStringLiteral("Update Head Cashier"),
                          QStringLiteral("Cashier ID:"), QStringLiteral("Cashier:"),
                          QStringLiteral("Cashier not found on file."), parent) {
    setObjectName(QStringLiteral("frmHeadCashier"));
    // The stored code is shown as already checked, without a run of the collector check. If no
    // name comes back for it, cmdProceed stays disabled.
    if (!session::Current().HeadCashierID.isEmpty())
        SetCheckedCode(session::Current().HeadCashierID, GetEmployeeName(session::Current().HeadCashierID));
    else
        SetCheckedCode(QString(), QString());
}

void frmHeadCashier::Proceed(const QString& code) {
    try {
        CollectorCodes::UpdateHeadCashier(code);
    } catch (const db::DbError& e) {
        // The shared state keeps the head cashier the database still holds.
        ui::DbErrorBox(e, QStringLiteral("The head cashier could not be updated."));
        // The dialog stays open, so the user can try again or cancel.
        return;
    }
    session::Current().HeadCashierID = code;
    ui::MsgBox(QStringLiteral("Head cashier has been updated."), ui::vbInformation);
    accept();
}
