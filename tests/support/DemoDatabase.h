#pragma once

// A fresh demo hospital data folder for a test: every test gets a copy of its own, removed
// with it. The folder is copied from a template built once per build and schema and kept beside
// the build, so a test does not pay for building seven databases and loading the demo rows.

#include "support/ClockDay.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QDate>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace suite {
class clsCurrentUser;
}

namespace support {

class DemoDatabase {
public:
    enum class Rows { Demo, SchemaOnly };

    // rows: the demo hospital's rows, or only the program's schema.
    explicit DemoDatabase(Rows rows = Rows::Demo);
    // Releases what it put in the session (shared connection, user component, search
    // components, current report) before the folder goes.
    ~DemoDatabase();
    DemoDatabase(const DemoDatabase&) = delete;
    DemoDatabase& operator=(const DemoDatabase&) = delete;

    // The data folder and the connection string that opens it.
    const QString& Folder() const { return folder_; }
    QString ConnectionString() const;
    // The test's temporary folder, holding the data folder ("data") and anything else the
    // test writes.
    const QTemporaryDir& Scratch() const { return dir_; }
    // The data folder made afresh from the template of the given kind (no connection may be
    // open on it).
    void Reset(Rows rows);

    // A new connection of its own on the folder.
    db::Connection Open() const;
    // The folder as the session's shared connection, without a user component.
    db::Connection& OpenShared();
    // The folder as the session's user component and shared connection (nobody logged in).
    std::shared_ptr<suite::clsCurrentUser> OpenAsUser(const QString& extraConnectionKeys = QString());
    // The demo cashier (1001) logged in through the log-in's check, its rights and log-in row.
    std::shared_ptr<suite::clsCurrentUser> LogInCashier();
    // The demo cashier's identity set on the user component without a log-in, the shared
    // connection's default database "BILLING".
    std::shared_ptr<suite::clsCurrentUser> ActAsCashier();
    // The code-search and patient-search components bound to the shared connection.
    void BindSearchComponents();

    // The first column of the first row of a statement on the shared connection, as text
    // ("" without a row).
    static QString Scalar(const QString& sql);

    // Admission 24001's doctors' fees owed again, on the shared connection: the demo's receipts
    // that paid them (OR900101A, Dr. Santos's 3,000.00; OR900102A, Dr. O'Brien's 5,000.00)
    // cancelled, for a test that takes the fees at a window (Dr. Santos's 2,000.00 left on the
    // bill and Dr. O'Brien's 5,000.00).
    static void CancelAdmissionFeeReceipts();

    // The demo's day: the day its rows were written for, when the folder's template was built.
    // Its receipts of "today's" shift are of that day, and its fees "of the last week" count
    // back from it. A test takes its collection date from it rather than from the clock, so a
    // run that crosses midnight still finds the demo's rows of "today" on its collection date.
    // Only for a folder with the demo rows.
    QDate Day() const;

private:
    QTemporaryDir dir_;
    QString folder_;
    mutable QDate day_;
};

// Builds the templates of both kinds that every test program of this build folder copies its
// demo data folders from, replacing those an earlier build made (the build runs it once, before
// it links the test programs; a program finds them by its schema's digest and otherwise builds
// its own). Raises db::DbError when a database cannot be built.
void BuildSharedTemplates();

// A test fixture with a fresh demo data folder opened as the session's user component and
// shared connection, acting as the demo cashier.
class DemoDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(demo_.ActAsCashier()); }

    static QString Scalar(const QString& sql) { return DemoDatabase::Scalar(sql); }

    DemoDatabase demo_;
    const QTemporaryDir& dir_ = demo_.Scratch();
    const QString folder_ = demo_.Folder();
};

}  // namespace support
