#pragma once

// Keys sent through the X server, as a keyboard sends them (xdotool, which uses the XTEST
// extension), for the tests on the desktop run. The window manager and Qt's xcb platform then
// deliver them to whatever window and field has the focus, message boxes and modal dialogs
// included, exactly as a cashier's keys would be delivered: nothing is sent to a widget.
//
// The keys are played by a thread of their own while the test's thread runs the event loop
// (a modal dialog's loop included): Play() takes the steps and runs them; each step waits for
// the application to have handled what came before. A condition (the focus in a field, a window
// active) is checked on the test's thread between keys.

#include <QAbstractItemView>
#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QProcess>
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
    // A step: keys (xdotool key names, "Return", "alt+c", "shift+Tab"), text typed, or a wait
    // until a condition holds on the test's thread.
    struct Step {
        enum Kind { Keys, Text, Until, KeysUntil, Quiet } kind;
        QString what;
        std::function<bool()> until;
        QString keys = {};
    };

    XKeys& key(const QString& names) { steps_.push_back({Step::Keys, names, {}}); return *this; }
    XKeys& type(const QString& text) { steps_.push_back({Step::Text, text, {}}); return *this; }
    // Waits (up to ten seconds) until `condition` holds; `what` names it in a failure.
    XKeys& until(const QString& what, std::function<bool()> condition) {
        steps_.push_back({Step::Until, what, std::move(condition)});
        return *this;
    }

    // Presses `names` until `condition` holds, at most eight times (a dialog answered by
    // Enter until it closes).
    XKeys& keyUntil(const QString& names, const QString& what, std::function<bool()> condition) {
        steps_.push_back({Step::KeysUntil, what, std::move(condition), names});
        return *this;
    }

    // Watches for `ms` milliseconds: a modal window that comes up meanwhile (a box said again
    // when the window under it is activated again) is answered by Enter, and Play() reports it.
    XKeys& quiet(int ms) {
        steps_.push_back({Step::Quiet, QString::number(ms), {}});
        return *this;
    }

    // Plays the steps, the event loop running meanwhile. Returns "" when every step was
    // played, else what failed (a condition that never held, xdotool refused).
    QString Play(int timeoutMs = 120000) {
        std::atomic<bool> finished{false};
        std::atomic<bool> left{false};
        std::mutex leftMutex;
        std::condition_variable leftSet;
        QString failure;
        QStringList extra;
        // A modal window up: answered by Enter, and remembered. Only once the window manager
        // made it the active window with the keyboard's focus: an Enter sent before goes to the
        // window under it, or nowhere.
        const auto answerModal = [&]() -> bool {
            auto text = std::make_shared<QString>();
            const bool up = OnTestThread(left, [text] {
                QWidget* modal = QApplication::activeModalWidget();
                if (!modal || !TakesKeys(modal)) return false;
                auto* box = qobject_cast<QMessageBox*>(modal);
                *text = box ? box->text() : modal->windowTitle() + modal->objectName();
                return true;
            });
            if (!up) return false;
            extra << *text;
            (void)Send({QStringLiteral("key"), QStringLiteral("Return")});
            QThread::msleep(150);
            return true;
        };
        std::thread player([&] {
            for (const Step& step : steps_) {
                if (step.kind == Step::Quiet) {
                    const QDeadlineTimer deadline(step.what.toInt());
                    while (!deadline.hasExpired() && extra.size() < 20) {
                        if (!answerModal()) QThread::msleep(50);
                    }
                    continue;
                }
                if (step.kind == Step::KeysUntil) {
                    bool held = OnTestThread(left, step.until);
                    for (int i = 0; i < 8 && !held && failure.isEmpty(); ++i) {
                        WaitReadyForKeys(left);
                        failure = Send({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40"), step.keys});
                        QThread::msleep(150);
                        held = OnTestThread(left, step.until);
                    }
                    if (!held && failure.isEmpty()) failure = QStringLiteral("never: ") + step.what;
                    if (!failure.isEmpty()) break;
                    continue;
                }
                if (step.kind == Step::Until) {
                    const QDeadlineTimer deadline(10000);
                    bool held = false;
                    while (!held && !deadline.hasExpired()) {
                        held = OnTestThread(left, step.until);
                        if (!held) QThread::msleep(20);
                    }
                    if (!held) {
                        failure = QStringLiteral("never: ") + step.what;
                        break;
                    }
                    continue;
                }
                WaitReadyForKeys(left);
                QStringList args;
                if (step.kind == Step::Keys)
                    args << QStringLiteral("key") << QStringLiteral("--delay") << QStringLiteral("40")
                         << step.what.split(QLatin1Char(' '), Qt::SkipEmptyParts);
                else
                    args << QStringLiteral("type") << QStringLiteral("--delay") << QStringLiteral("40") << step.what;
                failure = Send(args);
                if (!failure.isEmpty()) break;
                // The keys reach the application through the server: let them arrive, then
                // let the test's thread handle them before the next step.
                QThread::msleep(60);
                OnTestThread(left, [] { return true; });
            }
            finished = true;
            // The test's thread may be held in a modal window nobody asked for: answered, so
            // that the test ends (and fails) instead of waiting for a cashier. After a step
            // failed, the walk's own windows are closed as well (Enter need not close them).
            while (!left) {
                if (!failure.isEmpty())
                    OnTestThread(left, [] {
                        QWidget* modal = QApplication::activeModalWidget();
                        if (modal) modal->close();
                        return modal != nullptr;
                    });
                else
                    answerModal();
                // Looks again for a modal window until the test's thread leaves Play(), woken at
                // once when it does.
                std::unique_lock<std::mutex> lock(leftMutex);
                leftSet.wait_for(lock, std::chrono::milliseconds(50), [&left] { return left.load(); });
            }
        });
        const QDeadlineTimer deadline(timeoutMs);
        while (!finished) {
            if (deadline.hasExpired() && failure.isEmpty()) failure = QStringLiteral("the keys took longer than allowed");
            QEventLoop wait;
            QTimer::singleShot(10, &wait, &QEventLoop::quit);
            wait.exec();
        }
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

    // The name of the field that has the focus, "(none)" without one (for conditions).
    static QString FocusName() {
        QWidget* f = QApplication::focusWidget();
        if (!f) return QStringLiteral("(none)");
        return f->objectName().isEmpty() ? QString::fromLatin1(f->metaObject()->className()) : f->objectName();
    }

private:
    // Runs xdotool; "" when it did what it was asked.
    static QString Send(const QStringList& args) {
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"), args);
        if (!xdotool.waitForFinished(30000) || xdotool.exitStatus() != QProcess::NormalExit || xdotool.exitCode() != 0)
            return QStringLiteral("xdotool %1 failed: %2")
                .arg(args.join(QLatin1Char(' ')), QString::fromLocal8Bit(xdotool.readAllStandardError()));
        return QString();
    }

    // Before keys are sent: a modal window that is up (a box, a pick list, a dialog) takes them
    // only once the window manager made it active and gave it the focus; until then the keys
    // would go to the window under it, or be lost. Waits for that (at most ten seconds; the
    // steps after it then say what went wrong). A popup menu open takes the keys as it is.
    static void WaitReadyForKeys(const std::atomic<bool>& left) {
        const QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired() && !left) {
            const bool ready = OnTestThread(left, [] {
                if (QApplication::activePopupWidget()) return true;
                QWidget* modal = QApplication::activeModalWidget();
                return !modal || TakesKeys(modal);
            });
            if (ready) return;
            QThread::msleep(20);
        }
    }

    // Runs `condition` on the test's thread (in whatever event loop runs there) and returns
    // its answer; false, without waiting, once the test's thread has left Play().
    static bool OnTestThread(const std::atomic<bool>& left, const std::function<bool()>& condition) {
        auto state = std::make_shared<std::pair<std::atomic<bool>, std::atomic<bool>>>(false, false);
        QMetaObject::invokeMethod(
            qApp, [state, condition] {
                state->second = condition();
                state->first = true;
            },
            Qt::QueuedConnection);
        while (!state->first) {
            if (left) return false;
            QThread::msleep(5);
        }
        return state->second;
    }

    std::vector<Step> steps_;
};

}  // namespace support
