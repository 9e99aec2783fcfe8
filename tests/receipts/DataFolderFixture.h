#pragma once

// A fresh embedded data folder per test (the program's schema only, or with the demo rows),
// with a connection of the test's own on it.

#include "support/DemoDatabase.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/embedded/DataFolder.h"

class DataFolderFixture : public ::testing::Test {
protected:
    // withDemo: load the demo hospital's rows too.
    void OpenDataFolder(bool withDemo) {
        if (conn_.IsOpen()) conn_.Close();
        demo_.Reset(withDemo ? support::DemoDatabase::Rows::Demo : support::DemoDatabase::Rows::SchemaOnly);
        conn_ = demo_.Open();
    }
    void SetUp() override { OpenDataFolder(false); }
    void TearDown() override {
        if (conn_.IsOpen()) conn_.Close();
    }

    // The rows of a statement, read on the test's connection.
    db::Recordset Query(const QString& text) { return conn_.Execute(text); }
    long Count(const QString& table) {
        db::Recordset rs = conn_.Execute(QStringLiteral("select count(*) as N from ") + table);
        return static_cast<long>(rs.Integer(QStringLiteral("N")));
    }

    support::DemoDatabase demo_{support::DemoDatabase::Rows::SchemaOnly};
    const QTemporaryDir& dir_ = demo_.Scratch();
    const QString folder_ = demo_.Folder();
    db::Connection conn_;
};
