// Builds the demo data folders that every test program of this build folder copies its own
// from (see DemoDatabase.h); the build runs it before it links the test programs.

#include "support/DemoDatabase.h"

#include <QCoreApplication>

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        support::BuildSharedTemplates();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "the demo data folders for the tests were not built: %s\n", e.what());
        return 1;
    }
    return 0;
}
