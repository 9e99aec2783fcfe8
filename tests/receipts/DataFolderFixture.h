#pragma once

// A fresh embedded data folder per test, built from the program's schema, with an open
// connection on it.

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/embedded/DataFolder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

class DataFolderFixture : public ::testing::Test {
protected:
    // withDemo: load the demo hospital's rows too.
    void OpenDataFolder(bool withDemo) {
        ASSERT_TRUE(dir_.isValid());
        folder_ = dir_.path() + QStringLiteral("/data");
        db::embedded::CreateDatabase(folder_, withDemo);
        conn_.Open(db::EmbeddedConnectionString(folder_));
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

    QTemporaryDir dir_;
    QString folder_;
    db::Connection conn_;
};
