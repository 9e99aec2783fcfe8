#pragma once

#include "Desktop.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QTest>

namespace support {

// After a key that may press a button: a push button's access key (Alt+letter) holds the
// button down and clicks it when its 100 ms animation timer fires. The button is down as soon as
// the key has been sent, so what the key set going runs first (Settle: timers of no delay, the
// window manager's answer; on the desktop the button's click and what it did as well), then
// events are processed until no button of any window is held down, for at most ten seconds: on
// a loaded machine the timer can fire late, and the click must not fall into the test's next
// step. (A fixed 150 ms after every key was most of the keyboard walk's 44 s, now 13 s.)
inline void LetAccessKeyClicksFinish() {
    Settle();
    const auto anyButtonDown = [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            for (const QAbstractButton* button : top->findChildren<QAbstractButton*>())
                if (button->isDown()) return true;
        return false;
    };
    const QDeadlineTimer deadline(10000);
    while (anyButtonDown() && !deadline.hasExpired()) QTest::qWait(10);
}

}  // namespace support
