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
#include <QMetaObject>
#include <QTest>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace support {

// True when the test runs on an X display (the desktop run), false offscreen.
inline bool OnDesktop() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// Runs `f` on the GUI thread, inside whatever event loop runs there (a modal window's
// included), and returns its answer. For a thread of the test's own (the one that sends keys)
// while the GUI thread runs an event loop: never on the GUI thread itself, which would wait
// for itself. A default answer, without waiting further, once `abandon` turns true (the GUI
// thread left the loop that would run `f`).
template <class F>
auto OnGuiThread(F f, const std::atomic<bool>* abandon = nullptr) -> decltype(f()) {
    using R = decltype(f());
    struct Handoff {
        std::mutex mutex;
        std::condition_variable done;
        bool ran = false;
        R result{};
    };
    auto handoff = std::make_shared<Handoff>();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [handoff, f]() mutable {
            R result = f();
            {
                const std::lock_guard<std::mutex> lock(handoff->mutex);
                handoff->result = std::move(result);
                handoff->ran = true;
            }
            handoff->done.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock<std::mutex> lock(handoff->mutex);
    while (!handoff->ran) {
        if (abandon && *abandon) return R{};
        // Woken at once when `f` ran; the slice only looks at `abandon` again.
        handoff->done.wait_for(lock, std::chrono::milliseconds(20));
    }
    return handoff->result;
}

// Waits until the desktop has caught up with everything sent through the X server before the
// call: every key and click sent (XSend returned) has reached its widget and been handled,
// the window manager has answered what came before (a window shown or closed and the focus
// given on, a click it held), the application has handled those answers, and what all that
// posted (zero timers, queued calls) has run; a push button that an access key holds down has
// clicked, and what the click did is caught up with in turn. The condition a test means to
// see next then holds or does not: no time is waited for. Round trips through the server and
// the window manager (Desktop.cpp tells how), so it takes a few milliseconds.
// On the GUI thread the event loop runs meanwhile; on another thread (the one that sends keys)
// the GUI thread must be running an event loop, and `abandon` turning true ends the wait.
// Offscreen, what is posted runs. False when the server, the manager or the application did not
// answer within a minute, a button held down by its access key did not click within a minute,
// or `abandon` turned true.
bool CatchUp(const std::atomic<bool>* abandon = nullptr);

// From a thread of the test's own (the one that sends keys), while the GUI thread runs an event
// loop: waits until `condition` holds on the GUI thread, looked at there at once, then each time
// the GUI thread has handled the events that came (its loop about to wait for more), never at a
// time. For conditions on what the GUI thread's events change (the active window, the focus, a
// box up). True once it holds; false when `ms` milliseconds passed first or `abandon` turned
// true. Never on the GUI thread itself.
bool WaitOnGuiThread(const std::function<bool()>& condition, int ms, const std::atomic<bool>* abandon = nullptr);

// Whether the display's keyboard focus (the X server's, which the window manager gives) is in
// `window`'s top-level window: the window takes the cashier's keys. Qt may count a box shown as
// the active window before the window manager has given it the keyboard; a box answered then
// closes without the keyboard ever leaving the window beneath, and Qt, missing the keyboard's
// return, counts no window active a moment later. Offscreen: whether it is the active window.
bool HoldsDisplayFocus(QWidget& window);

// After a key or click, or a window closed by the test: the desktop caught up with it (above;
// offscreen, the events queued are processed). A window activated again after a box closed,
// and whatever its activation does, has happened when this returns.
inline void Settle() {
    if (OnDesktop())
        (void)CatchUp();
    else
        QApplication::processEvents();
}

// Lets what the last key or click set going run (timers of no delay, posted events), then waits
// until `condition` holds, for at most `ms` milliseconds. Returns whether it holds.
inline bool WaitUntil(const std::function<bool()>& condition, int ms = 5000) {
    if (OnDesktop())
        (void)CatchUp();
    else
        QApplication::processEvents();
    return QTest::qWaitFor(condition, ms);
}

// Shows a top-level window and waits until the window manager made it the active window,
// as a cashier's click on it would. Returns whether it is active. The waits end as soon as the
// window is shown and active; their bound is wide (half a minute each) because a loaded
// machine's window manager has been seen to take more than five seconds to activate a window.
inline bool ShowActive(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
    if (!QTest::qWaitForWindowExposed(&window, 30000)) return false;
    if (QApplication::activeWindow() != window.window())
        QApplication::setActiveWindow(&window);  // offscreen: no manager to ask
    if (!QTest::qWaitForWindowActive(&window, 30000)) return false;
    // What the manager still does about the window's showing (the focus given) is done.
    if (OnDesktop()) (void)CatchUp();
    return QApplication::activeWindow() == window.window();
}

// Waits until `window` is the active window again (after a box over it closed), for at most
// `ms` milliseconds. Returns whether it is.
inline bool WaitActive(QWidget& window, int ms = 5000) {
    const QDeadlineTimer deadline(ms);
    if (OnDesktop() && QApplication::activeWindow() != window.window()) (void)CatchUp();
    (void)QTest::qWaitFor([&] { return QApplication::activeWindow() == window.window(); }, int(deadline.remainingTime()));
    return QApplication::activeWindow() == window.window();
}

// After a modal window over `window` closed (a pick list, a box answered by the test): lets the
// window manager give the focus back and waits until `window` is the active window with the
// display's focus, the desktop caught up (CatchUp) and the window still so: no activation is
// still on its way to move the focus after the test's next key. Offscreen the window is made
// active at once. Returns whether it is active.
inline bool BackTo(QWidget& window) {
    QWidget* top = window.window();
    if (!OnDesktop()) {
        QApplication::setActiveWindow(top);
        return QTest::qWaitForWindowActive(top);
    }
    const auto active = [top] {
        return QApplication::activeWindow() == top && QGuiApplication::focusWindow() == top->windowHandle();
    };
    top->activateWindow();
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        if (!CatchUp()) break;
        if (active()) return true;
        // Not given back yet (a window over it still closing): asked again, looked at again.
        top->activateWindow();
        QTest::qWait(5);
    }
    qWarning() << "BackTo: active" << QApplication::activeWindow() << "focus window" << QGuiApplication::focusWindow()
               << "wanted" << top;
    return false;
}

}  // namespace support
