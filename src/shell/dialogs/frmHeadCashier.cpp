#include "shell/dialogs/frmHeadCashier.h"

#include "platform/db/DbError.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/MsgBox.h"
#include "shell/dialogs/CollectorCodes.h"
#include "shell/helpers/SharedHelpers.h"
#include "shell/state/Module1.h"

#include <QLineEdit>

frmHeadCashier::frmHeadCashier(QWidget* parent)
    : CollectorCodeDialog(QStringLiteral("Update Head Cashier"), QStringLiteral("Update Head Cashier"),
                          QStringLiteral("Cashier ID:"), QStringLiteral("Cashier:"),
                          QStringLiteral("Cashier not found on file."), parent) {
    setObjectName(QStringLiteral("frmHeadCashier"));
    if (!Module1::HeadCashierID.isEmpty())
        SetCheckedCode(Module1::HeadCashierID, GetEmployeeName(Module1::HeadCashierID));
    else
        SetCheckedCode(QString(), QString());
}

void frmHeadCashier::Proceed(const QString& code) {
    try {
        CollectorCodes::UpdateHeadCashier(code);
    } catch (const db::DbError& e) {
        // The shared state keeps the head cashier the database still holds.
        ui::DbErrorBox(e, QStringLiteral("The head cashier could not be updated."));
        return;
    }
    Module1::HeadCashierID = code;
    ui::MsgBox(QStringLiteral("Head cashier has been updated."), ui::vbInformation);
    accept();
}
