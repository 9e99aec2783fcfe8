#include "platform/ui/AppInfo.h"
#include "shell/CashierProgram.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(ui::AppTitle());
    return RunCashierProgram();
}
