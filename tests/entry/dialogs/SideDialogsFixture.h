#pragma once

// A fresh demo hospital for each side-dialog test: the data folder opened as the user
// component's connection and the shared connection, the demo cashier (1001) logged in, the
// code-search and patient-search components bound to it, the site code DEMO. Boxes and
// modal windows are scripted; every statement sent to the database is recorded.

#include "platform/db/Connection.h"
#include "platform/db/StatementLog.h"
#include "platform/ui/MsgBox.h"
#include "support/DemoDatabase.h"
#include "support/ModalDriver.h"

#include <QTest>

#include <gtest/gtest.h>

class SideDialogsTest : public ::testing::Test {
protected:
    SideDialogsTest();
    ~SideDialogsTest() override;

    // Runs a statement of the program's dialect on the shared connection.
    void Exec(const QString& statement);
    // The first column of the first row, as text ("" when no row).
    QString Scalar(const QString& statement);
    // Closes the shared connection (the user component's too): every statement fails from
    // then on. Scalar reads the data folder through a connection of its own afterwards.
    void BreakConnection();

    static void Type(QWidget* widget, const QString& text) { QTest::keyClicks(widget, text); }
    static void Key(QWidget* widget, Qt::Key key) { QTest::keyClick(widget, key); }

    support::DemoDatabase demo_;
    bool broken_ = false;
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    db::StatementLog sent;
};
