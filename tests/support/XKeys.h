#pragma once

// Keys sent through the X server, as a keyboard sends them (XSend, through the XTEST
// extension), for the tests on the desktop run. The window manager and Qt's xcb platform then
// deliver them to whatever window and field has the focus, message boxes and modal dialogs
// included, exactly as a cashier's keys would be delivered: nothing is sent to a widget.
//
// The keys are played by a thread of their own while the test's thread runs the event loop
// (a modal dialog's loop included): Play() takes the steps and runs them; each step waits until
// the desktop caught up with the keys before it (support::CatchUp: the keys handled, the window
// manager's answers handled), never for a time; so does each key of a step's keys or text
// before the next (NextKeyReady). A condition (the focus in a field, a window active) is
// checked on the test's thread between keys.

#include "Desktop.h"
#include "XSend.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace support {

class XKeys {
public:
    // A step: keys (X key names, "Return", "alt+c", "shift+Tab"), text typed, or a wait
    // until a condition holds on the test's thread.
    struct Step {
        enum Kind { Keys, Text, TextAhead, Until, KeysUntil, Quiet, Click } kind;
        QString what;
        std::function<bool()> until;
        QString keys = {};
    };

    XKeys& key(const QString& names) { steps_.push_back({Step::Keys, names, {}}); return *this; }
    XKeys& type(const QString& text) { steps_.push_back({Step::Text, text, {}}); return *this; }
    // Text typed ahead, as fast as a keyboard types: every key made by the server at once, none
    // waiting for the window to handle the one before, so that what the window does meanwhile
    // (a box it brings up at an Enter among them) meets the rest of the keys already typed, as
    // it meets a cashier typing on. However loaded the machine, the keys are never further
    // apart than the window's own handling of them.
    XKeys& typeAhead(const QString& text) { steps_.push_back({Step::TextAhead, text, {}}); return *this; }
    // A click of the mouse on the middle of the widget of that object name in the active window,
    // else in another window on the screen (a click past a box that is up, aimed at the window
    // beneath it, as a cashier clicks).
    XKeys& click(const QString& name) { steps_.push_back({Step::Click, name, {}}); return *this; }
    // Waits (up to ten seconds) until `condition` holds; `what` names it in a failure.
    XKeys& until(const QString& what, std::function<bool()> condition) {
        steps_.push_back({Step::Until, what, std::move(condition)});
        return *this;
    }

    // Presses `names` until `condition` holds, at most eight times (a dialog answered by
    // Enter until it closes). Before each press the condition is looked at again once the
    // window that is up has the keys, so that a press is never repeated over what the last one
    // opened.
    XKeys& keyUntil(const QString& names, const QString& what, std::function<bool()> condition) {
        steps_.push_back({Step::KeysUntil, what, std::move(condition), names});
        return *this;
    }

    // Watches until the desktop has caught up and no modal window is up: a modal window that
    // comes up meanwhile (a box said again when the window under it is activated again) is
    // answered by Enter, and Play() reports it.
    XKeys& quiet() {
        steps_.push_back({Step::Quiet, QString(), {}});
        return *this;
    }

    // Plays the steps, the event loop running meanwhile. Returns "" when every step was
    // played, else what failed (a condition that never held, keys the server could not make).
    QString Play(int timeoutMs = 120000) {
        std::atomic<bool> stop{false};  // the time allowed is over: no further step
        std::atomic<bool> left{false};  // the test's thread left Play()
        std::mutex leftMutex;
        std::condition_variable leftSet;
        QString failure;
        QStringList extra;
        QEventLoop loop;
        // A modal window up: answered by Enter, and remembered. Only once the window manager
        // made it the active window with the keyboard's focus: an Enter sent before goes to the
        // window under it, or nowhere. Returns once the box is gone or another window is up.
        const auto answerModal = [&](const std::atomic<bool>& abandon) -> bool {
            auto text = std::make_shared<QString>();
            auto modal = std::make_shared<QPointer<QWidget>>();
            const bool up = OnGuiThread(
                [text, modal] {
                    QWidget* m = QApplication::activeModalWidget();
                    if (!m || !TakesKeys(m)) return false;
                    auto* box = qobject_cast<QMessageBox*>(m);
                    *text = box ? box->text() : m->windowTitle() + m->objectName();
                    *modal = m;
                    return true;
                },
                &abandon);
            if (!up) return false;
            extra << *text;
            (void)Send({QStringLiteral("key"), QStringLiteral("Return")}, abandon);
            (void)Holds(abandon, [modal] {
                QWidget* m = modal->data();
                return !m || !m->isVisible() || QApplication::activeModalWidget() != m;
            });
            return true;
        };
        std::thread player([&] {
            // The window shown last has been given the focus before the first key.
            (void)CatchUp(&stop);
            for (const Step& step : steps_) {
                if (stop) {
                    failure = QStringLiteral("the keys took longer than allowed");
                    break;
                }
                if (step.kind == Step::Quiet) {
                    // Caught up, then whatever modal window is up answered, until none is.
                    while (extra.size() < 20 && !stop) {
                        (void)CatchUp(&stop);
                        if (!OnGuiThread([] { return QApplication::activeModalWidget() != nullptr; }, &stop)) break;
                        WaitReadyForKeys(stop);
                        if (!answerModal(stop)) break;
                    }
                    continue;
                }
                if (step.kind == Step::KeysUntil) {
                    bool held = OnGuiThread(step.until, &stop);
                    for (int i = 0; i < 8 && !held && failure.isEmpty() && !stop; ++i) {
                        // Looked at again once a window that is up has the keys: what the last
                        // press did may be a box or a dialog that the window manager activates
                        // only now (pressed again, the key would answer it).
                        WaitReadyForKeys(stop);
                        held = OnGuiThread(step.until, &stop);
                        if (held || stop) break;
                        failure = Send({QStringLiteral("key"), step.keys}, stop);
                        held = OnGuiThread(step.until, &stop);
                    }
                    if (!held && failure.isEmpty()) failure = QStringLiteral("never: ") + step.what;
                    if (!failure.isEmpty()) break;
                    continue;
                }
                if (step.kind == Step::Until) {
                    if (!Holds(stop, step.until)) {
                        failure = QStringLiteral("never: ") + step.what;
                        break;
                    }
                    continue;
                }
                WaitReadyForKeys(stop);
                QStringList args;
                if (step.kind == Step::Click) {
                    const QString name = step.what;
                    const QPoint at = OnGuiThread(
                        [name] {
                            QWidget* top = QApplication::activeWindow();
                            QWidget* w = top ? top->findChild<QWidget*>(name) : nullptr;
                            for (QWidget* other : QApplication::topLevelWidgets()) {
                                if (w && w->isVisible()) break;
                                if (other != top && other->isVisible()) w = other->findChild<QWidget*>(name);
                            }
                            return w && w->isVisible() ? w->mapToGlobal(w->rect().center()) : QPoint(-1, -1);
                        },
                        &stop);
                    if (at.x() < 0 || stop) {
                        failure = QStringLiteral("nothing to click: ") + name;
                        break;
                    }
                    failure = Send({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                                    QStringLiteral("click"), QStringLiteral("1")},
                                   stop);
                    if (!failure.isEmpty()) break;
                    continue;
                }
                if (step.kind == Step::TextAhead) {
                    // No pace: every key on its way at once.
                    failure = Send({QStringLiteral("type"), step.what}, stop, /*paced=*/false);
                    if (!failure.isEmpty()) break;
                    continue;
                }
                // Each key, or character typed, goes once the window handled the one before
                // (Send's pace).
                if (step.kind == Step::Keys)
                    args << QStringLiteral("key") << step.what.split(QLatin1Char(' '), Qt::SkipEmptyParts);
                else
                    args << QStringLiteral("type") << step.what;
                // Back once the keys have been handled, and what they set going.
                failure = Send(args, stop);
                if (!failure.isEmpty()) break;
            }
            // The test's thread leaves its loop (at once, or once the modal window it is held
            // in closes).
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
            // The test's thread may be held in a modal window nobody asked for: answered, so
            // that the test ends (and fails) instead of waiting for a cashier. After a step
            // failed, the walk's own windows are closed as well (Enter need not close them).
            while (!left) {
                if (!failure.isEmpty())
                    (void)OnGuiThread(
                        [] {
                            QWidget* modal = QApplication::activeModalWidget();
                            if (modal) modal->close();
                            return modal != nullptr;
                        },
                        &left);
                else
                    (void)answerModal(left);
                // Looks again for a modal window until the test's thread leaves Play(), woken at
                // once when it does.
                std::unique_lock<std::mutex> lock(leftMutex);
                leftSet.wait_for(lock, std::chrono::milliseconds(50), [&left] { return left.load(); });
            }
        });
        // Past the time allowed the player stops at its next step (or round trip).
        QTimer::singleShot(timeoutMs, &loop, [&stop] { stop = true; });
        loop.exec();
        {
            const std::lock_guard<std::mutex> lock(leftMutex);
            left = true;
        }
        leftSet.notify_all();
        player.join();
        steps_.clear();
        if (!extra.isEmpty())
            failure += (failure.isEmpty() ? QString() : QStringLiteral("; ")) +
                       QStringLiteral("modal windows nobody asked for, answered by Enter: ") + extra.join(QStringLiteral(" | "));
        return failure;
    }

    // A pick list is up as the cashier sees it: a modal window that the window manager made the
    // active window, the keyboard's focus in it, and its list showing rows with one of them
    // current (the row Enter picks). A list window that merely exists may not have its rows yet,
    // nor the keys: an Enter then picks nothing, or goes to the window under it.
    static bool ListReady() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !TakesKeys(modal)) return false;
        for (QAbstractItemView* view : modal->findChildren<QAbstractItemView*>()) {
            if (!view->isVisible() || !view->model()) continue;
            if (view->model()->rowCount() > 0 && view->currentIndex().isValid()) return true;
        }
        return false;
    }

    // The window's keys are the cashier's: `window` is the active window, the focus window of the
    // display, and a field of it has the focus.
    static bool TakesKeys(QWidget* window) {
        QWidget* top = window->window();
        QWidget* focus = QApplication::focusWidget();
        return QApplication::activeWindow() == top && QGuiApplication::focusWindow() == top->windowHandle() && focus &&
               focus->window() == top;
    }

    // Between two keys of one list (XSend's pace): the key before has been handled and what it
    // set going caught up with (CatchUp), and a modal window that is up (a box the key opened)
    // takes the keys, so the next key reaches the window the cashier's would. "" then; else what
    // never came (within CatchUp's minute, or the ten seconds a window has to take the keys), and
    // the list stops there.
    static QString NextKeyReady(const std::atomic<bool>& abandon) {
        if (!CatchUp(&abandon))
            return abandon ? QStringLiteral("the keys were stopped")
                           : QStringLiteral("the desktop did not catch up with the key before");
        if (!WaitOnGuiThread(ReadyForKeys, 10000, &abandon))
            return abandon ? QStringLiteral("the keys were stopped")
                           : QStringLiteral("the window up never took the keys (active %1, focus in %2)")
                                 .arg(OnGuiThread([] { return ActiveName(); }, &abandon),
                                      OnGuiThread([] { return FocusName(); }, &abandon));
        return QString();
    }

    // On the test's thread: keys sent now reach the window meant for them: a popup menu open, or
    // no modal window up, or the modal window up takes the keys.
    static bool ReadyForKeys() {
        if (QApplication::activePopupWidget()) return true;
        QWidget* modal = QApplication::activeModalWidget();
        return !modal || TakesKeys(modal);
    }

    // The name of the field that has the focus, "(none)" without one (for conditions).
    static QString FocusName() {
        QWidget* f = QApplication::focusWidget();
        if (!f) return QStringLiteral("(none)");
        return f->objectName().isEmpty() ? QString::fromLatin1(f->metaObject()->className()) : f->objectName();
    }

private:
    // Has the X server make the keys or clicks (XSend) and waits until the desktop caught up
    // with them (CatchUp); "" when it did what it was asked. Paced, each key goes once the
    // window handled the one before; unpaced, all of them at once.
    static QString Send(const QStringList& args, const std::atomic<bool>& abandon, bool paced = true) {
        const std::function<QString()> pace = [&abandon] { return NextKeyReady(abandon); };
        if (const QString refused = XSend::Run(args, paced ? pace : std::function<QString()>()); !refused.isEmpty())
            return QStringLiteral("keys %1 not sent: %2").arg(args.join(QLatin1Char(' ')), refused);
        if (!CatchUp(&abandon) && !abandon)
            return QStringLiteral("after keys %1 the desktop did not catch up").arg(args.join(QLatin1Char(' ')));
        return QString();
    }

    // Whether `condition` holds on the test's thread, looked at until it does (at most ten
    // seconds): at once, then after the desktop caught up, then every few milliseconds (what
    // the test waits for may come from the window's own work, a save, a file printed).
    static bool Holds(const std::atomic<bool>& abandon, const std::function<bool()>& condition) {
        if (OnGuiThread(condition, &abandon)) return true;
        (void)CatchUp(&abandon);
        const QDeadlineTimer deadline(10000);
        while (!abandon) {
            if (OnGuiThread(condition, &abandon)) return true;
            if (deadline.hasExpired()) return false;
            QThread::msleep(5);
        }
        return false;
    }

    // Before keys are sent: a modal window that is up (a box, a pick list, a dialog) takes them
    // only once the window manager made it active and gave it the focus; until then the keys
    // would go to the window under it, or be lost. Waits for that (at most ten seconds; the
    // steps after it then say what went wrong). A popup menu open takes the keys as it is.
    static void WaitReadyForKeys(const std::atomic<bool>& abandon) { (void)WaitOnGuiThread(ReadyForKeys, 10000, &abandon); }

    // The active window's object name (or class), "(none)" without one (for failures).
    static QString ActiveName() {
        QWidget* w = QApplication::activeWindow();
        if (!w) return QStringLiteral("(none)");
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    }

    std::vector<Step> steps_;
};

}  // namespace support
