#pragma once

// A fresh demo hospital database in a temporary folder for each test, opened as the user
// component's connection and the shared connection, with the demo cashier logged in.

#include "platform/db/Connection.h"
#include "platform/db/embedded/DemoDatabase.h"
#include "platform/suite/clsCurrentUser.h"
#include "session/Session.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class DemoDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = dir_.filePath(QStringLiteral("demo"));
        const QString cs = db::embedded::EnsureDemoDatabaseIn(folder_);
        session::Current().CurrentUser = std::make_shared<suite::clsCurrentUser>();
        ASSERT_TRUE(session::Current().CurrentUser->OpenConnection(cs, true));
        session::Current().CurrentUser->SetIdentity(QStringLiteral("1001"), QStringLiteral("Maria S. Dela Cruz"),
                                          QStringLiteral("A"));
        session::Current().Db = session::Current().CurrentUser->SQLConnection();
        session::Current().Db.SetDefaultDatabase(QStringLiteral("BILLING"));
    }
    void TearDown() override {
        session::Current().Db = db::Connection();
        session::Current().CurrentUser.reset();
    }

    // The first column of the first row of a statement, as text ("" without a row).
    static QString Scalar(const QString& sql) {
        db::Recordset rs = session::Current().Db.Execute(sql);
        return rs.Eof() ? QString() : rs.Fields(0).Text();
    }

    QTemporaryDir dir_;
    QString folder_;
};
