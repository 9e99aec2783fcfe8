#include "shell/CashierProgram.h"

#include "platform/ui/AltKeys.h"
#include "session/Session.h"
#include "shell/frmMainCashier.h"

#include <QApplication>

int RunCashierProgram() {
    // Alt and a key that is no access key types nothing, in every window of the program.
    ui::InstallAltTypesNothing();
    session::Session session;
    frmMainCashier window;
    if (!window.Start()) return 0;
    return QApplication::exec();
}
