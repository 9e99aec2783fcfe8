#pragma once

// A fresh demo hospital database in a temporary folder for each test, opened as the user
// component's connection and the shared connection, with the demo cashier logged in.

#include "platform/db/Connection.h"
#include "platform/db/embedded/DemoDatabase.h"
#include "platform/suite/clsCurrentUser.h"
#include "shell/state/Module1.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class DemoDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = dir_.filePath(QStringLiteral("demo"));
        const QString cs = db::embedded::EnsureDemoDatabaseIn(folder_);
        Module1::CurrentUser = std::make_shared<suite::clsCurrentUser>();
        ASSERT_TRUE(Module1::CurrentUser->OpenConnection(cs, true));
        Module1::CurrentUser->SetIdentity(QStringLiteral("1001"), QStringLiteral("Maria S. Dela Cruz"),
                                          QStringLiteral("A"));
        Module1::Db = Module1::CurrentUser->SQLConnection();
        Module1::Db.SetDefaultDatabase(QStringLiteral("BILLING"));
    }
    void TearDown() override {
        Module1::Db = db::Connection();
        Module1::CurrentUser.reset();
    }

    // The first column of the first row of a statement, as text ("" without a row).
    static QString Scalar(const QString& sql) {
        db::Recordset rs = Module1::Db.Execute(sql);
        return rs.Eof() ? QString() : rs.Fields(0).Text();
    }

    QTemporaryDir dir_;
    QString folder_;
};
