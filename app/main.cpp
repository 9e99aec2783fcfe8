#include "platform/ui/AppInfo.h"
#include "shell/frmMainCashier.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(ui::AppTitle());
    frmMainCashier window;
    if (!window.Start()) return 0;
    return app.exec();
}
