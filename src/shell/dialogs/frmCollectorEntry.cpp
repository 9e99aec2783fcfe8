#include "shell/dialogs/frmCollectorEntry.h"

#include "shell/dialogs/frmOptions.h"
#include "shell/state/Module1.h"

frmCollectorEntry::frmCollectorEntry(QWidget* parent)
    : CollectorCodeDialog(QStringLiteral("Collector Entry"), QStringLiteral("Log In as different collector"),
                          QStringLiteral("User ID"), QStringLiteral("Encoder"),
                          QStringLiteral("Collector not found on file."), parent) {
    setObjectName(QStringLiteral("frmCollectorEntry"));
}

void frmCollectorEntry::Proceed(const QString& code) {
    Module1::CollectorID = code;
    accept();
    // The shift is confirmed again; the dialog's answer changes nothing here.
    EditTerminalSettings(parentWidget());
}
