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

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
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
        // A modal window up: answered by Enter, and remembered.
        const auto answerModal = [&]() -> bool {
            auto text = std::make_shared<QString>();
            const bool up = OnTestThread(left, [text] {
                QWidget* modal = QApplication::activeModalWidget();
                if (!modal) return false;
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
