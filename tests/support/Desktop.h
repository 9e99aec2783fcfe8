#pragma once

// Helpers for the tests that run on a desktop (drovanel_test(... DESKTOP ...): a virtual X
// server and a window manager of the test process's own, Qt's xcb platform). There the window
// manager decides which window is active and where the focus goes, and it answers later, by
// events: a window shown is active only once the manager made it so, and a window under a
// closing box is activated again after the box is gone. The same tests also run offscreen
// (a test program built without DESKTOP, or run by hand), where these helpers do what they can.

#include <QApplication>
#include <QDebug>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>

#include <functional>

namespace support {

// True when the test runs on an X display (the desktop run), false offscreen.
inline bool OnDesktop() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// Lets the window manager's answers arrive: events are processed for `ms` milliseconds
// (on the desktop; offscreen, once through the queue). A window activated again after a box
// closed, and whatever its activation does, has happened when this returns.
inline void Settle(int ms = 300) {
    if (OnDesktop())
        QTest::qWait(ms);
    else
        QApplication::processEvents();
}

// Lets what the last key or click set going run (timers of no delay, posted events), then waits
// until `condition` holds, for at most `ms` milliseconds. Returns whether it holds.
inline bool WaitUntil(const std::function<bool()>& condition, int ms = 5000) {
    QApplication::processEvents();
    return QTest::qWaitFor(condition, ms);
}

// Shows a top-level window and waits until the window manager made it the active window,
// as a cashier's click on it would (for at most five seconds). Returns whether it is active.
inline bool ShowActive(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
    if (!QTest::qWaitForWindowExposed(&window, 5000)) return false;
    if (QApplication::activeWindow() != window.window())
        QApplication::setActiveWindow(&window);  // offscreen: no manager to ask
    return QTest::qWaitForWindowActive(&window, 5000);
}

// Waits until `window` is the active window again (after a box over it closed), for at most
// `ms` milliseconds. Returns whether it is.
inline bool WaitActive(QWidget& window, int ms = 5000) {
    const QDeadlineTimer deadline(ms);
    while (QApplication::activeWindow() != window.window() && !deadline.hasExpired()) QTest::qWait(10);
    return QApplication::activeWindow() == window.window();
}

// After a modal window over `window` closed (a pick list, a box answered by the test): lets the
// window manager give the focus back and waits until `window` is the active window and stays
// so for 100 ms, so that no activation still on its way moves the focus after the test's
// next key. Offscreen the window is made active at once. Returns whether it is active.
inline bool BackTo(QWidget& window) {
    QWidget* top = window.window();
    if (!OnDesktop()) {
        QApplication::setActiveWindow(top);
        return QTest::qWaitForWindowActive(top);
    }
    top->activateWindow();
    const QDeadlineTimer deadline(10000);
    int stable = 0;
    while (!deadline.hasExpired()) {
        QTest::qWait(20);
        if (QApplication::activeWindow() == top && QGuiApplication::focusWindow() == top->windowHandle()) {
            if (++stable >= 5) return true;
        } else {
            stable = 0;
            top->activateWindow();
        }
    }
    qWarning() << "BackTo: active" << QApplication::activeWindow() << "focus window" << QGuiApplication::focusWindow()
               << "wanted" << top;
    return false;
}

}  // namespace support
