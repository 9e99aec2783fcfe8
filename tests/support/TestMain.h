#pragma once

// The main of a test program, shared by the Qt Core and the Qt GUI test programs.

#include "LeakCheck.h"
#include "PoolWorkersEnd.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace support {

// Runs the program's tests under an application object of type Application and returns the
// process's exit status.
template <class Application>
int RunTestProcess(int& argc, char** argv) {
    MapWritablePartsForTheLeakCheck();
    int result = 1;
    {
        // Each test process gets a home of its own, so settings and per-user data written by
        // tests running in parallel never meet.
        QTemporaryDir home;
        if (home.isValid()) {
            qputenv("HOME", home.path().toLocal8Bit());
            qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
            qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
            qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/cache")).toLocal8Bit());
        }
        QStandardPaths::setTestModeEnabled(true);
        Application app(argc, argv);
        QCoreApplication::setOrganizationName(QStringLiteral("DrovanelTests"));
        QCoreApplication::setApplicationName(QStringLiteral("Drovanel"));
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
        // Qt's global thread pool's workers ended, and gone, before the leak check.
        EndPoolWorkers();
    }
    // The test process's leaks, before the libraries' globals are torn down (LeakCheck.h).
    CheckLeaksNow();
    return result;
}

}  // namespace support
