#include "shell/dialogs/frmCollectorEntry.h"

#include "platform/db/DbError.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/MsgBox.h"
#include "shell/dialogs/frmOptions.h"
#include "session/Session.h"

frmCollectorEntry::frmCollectorEntry(QWidget* parent)
    : CollectorCodeDialog(QStringLiteral("Collector Entry"), QStringLiteral("Log In as different collector"),
                          QStringLiteral("User ID"), QStringLiteral("Encoder"),
                          QStringLiteral("Collector not found on file."), parent) {
    setObjectName(QStringLiteral("frmCollectorEntry"));
}

void frmCollectorEntry::Proceed(const QString& code) {
    session::Current().CollectorID = code;
    accept();
    // The shift is confirmed again; the dialog's answer changes nothing here. The terminal
    // rows that cannot be read are reported; the collector stays logged in.
    try {
        EditTerminalSettings(parentWidget());
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e, QString(), QStringLiteral("Warning!"));
    }
}
