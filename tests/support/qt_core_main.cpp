/*
 * Hands the process to the shared test runner under QCoreApplication.
 */
#include "TestMain.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    return support::RunTestProcess<QCoreApplication>(argc, argv);
}
