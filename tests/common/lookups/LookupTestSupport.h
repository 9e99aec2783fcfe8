#pragma once

// A fresh data folder for the look-up tests, opened as the shared connection, with the
// code-search and patient-search components bound to it. Rows are added with statements of
// the program's dialect through Exec.

#include "platform/db/Connection.h"
#include "support/DemoDatabase.h"

#include <QString>
#include <QTemporaryDir>

#include <functional>

class QDialog;
class QWidget;

namespace lookuptest {

class LookupDatabase {
public:
    // withDemo: the demo hospital's rows too.
    explicit LookupDatabase(bool withDemo = false);
    ~LookupDatabase();

    db::Connection& Db();
    void Exec(const QString& statement);
    // The first column of the first row, as text ("" when no row).
    QString Scalar(const QString& statement);

private:
    support::DemoDatabase demo_;
};

// Typing and keys, as a cashier would, into a widget of an open window.
void Type(QWidget* widget, const QString& text);
void Key(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The child of a window by object name (fails the test when missing).
template <typename T>
T* Child(QDialog& window, const char* name);

}  // namespace lookuptest

#include <QDialog>
#include <gtest/gtest.h>

template <typename T>
T* lookuptest::Child(QDialog& window, const char* name) {
    T* child = window.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << "no " << name << " in " << window.objectName().toStdString();
    return child;
}
