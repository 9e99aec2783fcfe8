#pragma once

// The message boxes a window shows, on the screen and counted by their text, each answered as
// the cashier answers one: Enter on its default button. Other dialogs go to the driver's
// handlers. On a desktop with a window manager the window is activated again as each box
// closes: a window that answers its activation with the same box again shows it again and
// again, which a box answered at once without showing it (ui::ScriptedBoxes) never reveals.

#include "session/Session.h"
#include "support/Desktop.h"
#include "support/ModalDriver.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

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

// A window's series at its end: the session's counter and letter of the series, its last
// number (put on file), and the series Update Cashier Settings sets next (counter 1, `nextLetter`)
// with its first number as the number box shows it.
struct SeriesEnd {
    qint64 session::Session::*counter;
    QString session::Session::*letter;
    const char* last;
    const char* nextLetter;
    const char* nextShown;
};

// The series at its end (its last number on file, the counter on it), every message box on the
// screen and answered by Enter: the window `open` opens says once that no number is left,
// however often the desktop activates it again (each activation said it again, without end).
// Save, pressed by Space, is refused with the same message, once. The series set anew as Update
// Cashier Settings sets it and the window activated again: the number box takes the new
// series' first number, without a word.
template <class Open>
void ExpectSeriesEndSaidOnceThenTheNext(const SeriesEnd& series, Open open) {
    session::Session& s = session::Current();
    const QString last = QString::fromLatin1(series.last);
    s.Db.Execute(QStringLiteral("insert into billing..tbCashORMaster (RefNum, UserID, Amount) values ('%1', '1001', 1)").arg(last));
    s.*series.counter = 99999999;
    s.*series.letter = last.right(1);
    const QString none = QStringLiteral("No number is left in the series: %1 was its last. Please set the next series in "
                                        "Update Cashier Settings.")
                             .arg(last);
    CountedBoxes windows;
    auto w = open();
    ASSERT_TRUE(support::BackTo(*w));
    ASSERT_TRUE(ActivateAgain(*w));
    ASSERT_TRUE(support::BackTo(*w));
    EXPECT_EQ(windows.Boxes(), QStringList{none});
    EXPECT_EQ(w->txtRefNum->text(), "");

    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->cmdSave->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->cmdSave, Qt::Key_Space);
    EXPECT_TRUE(support::WaitUntil([&windows] { return windows.Boxes().size() >= 2; }));
    ASSERT_TRUE(support::BackTo(*w));
    EXPECT_EQ(windows.Boxes(), (QStringList{none, none}));
    EXPECT_EQ(s.*series.counter, 99999999);

    s.*series.counter = 1;
    s.*series.letter = QString::fromLatin1(series.nextLetter);
    ASSERT_TRUE(ActivateAgain(*w));
    EXPECT_TRUE(support::WaitUntil([&w] { return !w->txtRefNum->text().isEmpty(); }));
    ASSERT_TRUE(support::BackTo(*w));
    EXPECT_EQ(w->txtRefNum->text(), series.nextShown);
    EXPECT_EQ(windows.Boxes(), (QStringList{none, none}));
}

}  // namespace entrytest
