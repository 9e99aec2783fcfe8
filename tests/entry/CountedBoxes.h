#pragma once

// The message boxes a window shows, on the screen and counted by their text, each answered as
// the cashier answers one: Enter on its default button. Other dialogs go to the driver's
// handlers. On a desktop with a window manager the window is activated again as each box
// closes: a window that answers its activation with the same box again shows it again and
// again, which a box answered at once without showing it (ui::ScriptedBoxes) never reveals.

#include "support/ModalDriver.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTest>

namespace entrytest {

class CountedBoxes : public ModalDriver {
public:
    // How many boxes said `text`.
    int Saying(const QString& text) const { return static_cast<int>(texts_.count(text)); }
    // Every box's text, in order.
    const QStringList& Boxes() const { return texts_; }

protected:
    void Shown(QDialog& dialog) override {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        if (!box) {
            ModalDriver::Shown(dialog);
            return;
        }
        texts_ << box->text();
        // Answered once the desktop has given it the focus, as the cashier sees it: the window
        // under it has lost the focus, and gets it back as the box closes.
        (void)QTest::qWaitForWindowActive(box, 2000);
        QTest::keyClick(box, Qt::Key_Return);
    }

private:
    QStringList texts_;
};

// The window activated again, as after another window of the desktop had the focus (a
// settings dialog closed): another window is activated first, then this one.
inline bool ActivateAgain(QWidget& window) {
    QWidget other;
    other.resize(200, 100);
    other.show();
    QApplication::setActiveWindow(&other);
    if (!QTest::qWaitForWindowActive(&other)) return false;
    other.hide();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

}  // namespace entrytest
