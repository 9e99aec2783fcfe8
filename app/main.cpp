#include "platform/ui/AppInfo.h"
#include "session/Session.h"
#include "shell/frmMainCashier.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(ui::AppTitle());
    // The session outlives the window and ends before the application object: every
    // component and connection is released while the database layer still stands.
    session::Session session;
    frmMainCashier window;
    if (!window.Start()) return 0;
    return app.exec();
}
