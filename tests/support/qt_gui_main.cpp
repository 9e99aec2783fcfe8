/*
 * Runs tests under QApplication, offscreen by default.
 */
#include "TestMain.h"

#include <QApplication>

int main(int argc, char** argv) {
    // QApplication reads this once, when constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return support::RunTestProcess<QApplication>(argc, argv);
}
