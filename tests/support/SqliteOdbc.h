#pragma once

// The ODBC path for real in the tests: unixODBC with the SQLite ODBC driver, registered in an
// odbcinst.ini of the test program's own as "DrovanelSQLite3".

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace dbtest {

// The SQLite ODBC driver where Debian-like systems install it.
inline QString FindSqliteOdbcDriver() {
    QStringList places;
    for (const QString& lib : {QStringLiteral("/usr/lib"), QStringLiteral("/usr/lib64"), QStringLiteral("/usr/local/lib")}) {
        places << lib + QStringLiteral("/odbc") << lib;
        for (const QString& arch : QDir(lib).entryList({QStringLiteral("*-linux-gnu*")}, QDir::Dirs))
            places << lib + u'/' + arch + QStringLiteral("/odbc") << lib + u'/' + arch;
    }
    for (const QString& place : places) {
        const QString file = place + QStringLiteral("/libsqlite3odbc.so");
        if (QFile::exists(file)) return file;
    }
    return QString();
}

// The tests' own odbcinst.ini. unixODBC reads where its driver list lives once, at its first
// use in the process, whichever test that is: the list is in place before the first test runs,
// and stays in its place until the process ends (also through repeated runs).
class OdbcDriverList : public ::testing::Environment {
public:
    void SetUp() override {
        if (config_) return;
        config_ = std::make_unique<QTemporaryDir>();
        driver_ = FindSqliteOdbcDriver();
        if (driver_.isEmpty()) return;
        QFile ini(config_->filePath(QStringLiteral("odbcinst.ini")));
        if (ini.open(QIODevice::WriteOnly)) {
            ini.write(QStringLiteral("[DrovanelSQLite3]\nDescription=SQLite3 for the tests\nDriver=%1\n")
                          .arg(driver_).toUtf8());
        }
        qputenv("ODBCSYSINI", config_->path().toUtf8());
        qputenv("ODBCINSTINI", "odbcinst.ini");
    }

    static const QString& Driver() { return driver_; }

private:
    static inline std::unique_ptr<QTemporaryDir> config_;
    static inline QString driver_;
};

[[maybe_unused]] inline ::testing::Environment* const kOdbcDriverList =
    ::testing::AddGlobalTestEnvironment(new OdbcDriverList);

}  // namespace dbtest
