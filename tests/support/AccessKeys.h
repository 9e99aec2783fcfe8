#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QTest>

namespace support {

// After a key that may press a button: a push button's access key (Alt+letter) holds the
// button down and clicks it when its 100 ms animation timer fires. Events are processed for
// 150 ms, then on until no button of any window is held down, for at most ten seconds: on a
// loaded machine the timer can fire late, and the click must not fall into the test's next step.
inline void LetAccessKeyClicksFinish() {
    QTest::qWait(150);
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
