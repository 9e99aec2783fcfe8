#include "shell/CashierProgram.h"

#include "session/Session.h"
#include "shell/frmMainCashier.h"

#include <QApplication>

int RunCashierProgram() {
    session::Session session;
    frmMainCashier window;
    if (!window.Start()) return 0;
    return QApplication::exec();
}
