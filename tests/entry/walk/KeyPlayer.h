#pragma once

// Keys sent through the X server (support::XSend, as support/XKeys.h sends them) by a thread of their
// own, while the test's thread runs the event loop, modal windows' loops included. Unlike XKeys
// the player decides each next key itself: it reads the windows (on the test's thread, inside
// whatever loop runs there) between keys, so a walk can answer whatever box a step brought up.
// Each key, text or click returns once the desktop caught up with it (support::CatchUp: handled
// by the window, the window manager's answers handled), never after a time; each key of a list,
// or character of a text, goes once the window handled the one before (XKeys::NextKeyReady).

#include "support/Desktop.h"
#include "support/XKeys.h"
#include "support/XSend.h"

#include "platform/ui/TypeAhead.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QMetaObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <thread>

namespace shiftwalk {

class KeyPlayer {
public:
    // Runs `walk` on the player's thread; the test's thread runs the event loop until it ends.
    void Run(const std::function<void(KeyPlayer&)>& walk) {
        QEventLoop loop;
        std::thread player([&] {
            walk(*this);
            // The test's thread leaves its loop (at once, or once a modal window it is held in
            // closes).
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
        loop.exec();
        player.join();
    }

    // `f` run on the test's thread; its answer. Only from the player's thread (the test's
    // thread runs the loop that runs `f`).
    template <class F>
    auto Gui(F f) -> decltype(f()) {
        using R = decltype(f());
        return support::OnGuiThread([f]() -> R {
            // Nothing may be thrown through the event loop: a throw is the walk's failure, said.
            try {
                return f();
            } catch (const std::exception& e) {
                std::fprintf(stderr, "shift walk: thrown on the test's thread: %s\n", e.what());
            } catch (...) {
                std::fprintf(stderr, "shift walk: thrown on the test's thread\n");
            }
            return R{};
        });
    }

    // The desktop caught up with what was sent (support::CatchUp).
    bool CatchUp() { return support::CatchUp(); }

    // Keys (X key names, blank-separated) pressed; what they set going has run when it returns.
    // False when the server could not make them.
    bool Key(const QString& names) {
        return Send(QStringList{QStringLiteral("key")} + names.split(QLatin1Char(' '), Qt::SkipEmptyParts));
    }
    bool Type(const QString& text) { return Send({QStringLiteral("type"), text}); }

    // Keys (as Key), text typed, then keys: where a box is emptied, takes its text and the
    // cashier goes on. Enter after the text is typed with it (a newline is Return to the server).
    bool TypeThen(const QString& before, const QString& text, const QString& after) {
        if (!before.isEmpty() && !Key(before)) return false;
        const QStringList keys = after.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (!keys.isEmpty() && keys == QStringList(keys.size(), QStringLiteral("Return")))
            return Send({QStringLiteral("type"), text + QString(keys.size(), QLatin1Char('\n'))});
        if (!Type(text)) return false;
        return keys.isEmpty() || Key(after);
    }

    // A click of the mouse at a point of the screen (global coordinates), as the cashier's.
    bool ClickAt(QPoint p) {
        return Send({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()), QStringLiteral("click"),
                     QStringLiteral("1")});
    }
    // A click on the middle of a widget found by `find` on the test's thread (false without one).
    bool Click(const std::function<QWidget*()>& find) {
        const QPoint p = Gui([find] {
            QWidget* w = find();
            return w && w->isVisible() ? w->mapToGlobal(w->rect().center()) : QPoint(-1, -1);
        });
        return p.x() >= 0 && ClickAt(p);
    }

    // Waits until `condition` holds on the test's thread, for at most `ms`: looked at once the
    // desktop caught up with the keys (each key returns so), then every few milliseconds (what
    // the walk waits for may come from the window's own work: a save, a file printed).
    bool WaitFor(const std::function<bool()>& condition, int ms = 4000) {
        const QDeadlineTimer deadline(ms);
        while (true) {
            if (Gui(condition)) return true;
            if (deadline.hasExpired()) return false;
            QThread::msleep(5);
        }
    }

    // The message box up, its text ("" without one).
    QString BoxText() {
        return Gui([] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            return box ? box->text() : QString();
        });
    }
    // The object name of the modal window up ("" without one).
    QString ModalName() {
        return Gui([] {
            QWidget* m = QApplication::activeModalWidget();
            return m ? (m->objectName().isEmpty() ? QString::fromLatin1(m->metaObject()->className()) : m->objectName())
                     : QString();
        });
    }
    static QString FocusName() {
        QWidget* f = QApplication::focusWidget();
        if (!f) return QStringLiteral("(none)");
        return f->objectName().isEmpty() ? QString::fromLatin1(f->metaObject()->className()) : f->objectName();
    }
    QString Focus() { return Gui([] { return FocusName(); }); }

private:
    bool Send(const QStringList& args) {
        // A modal window that is up (a box, a list) takes the keys only once the window manager
        // made it active with the focus: sent before, they go to the window under it.
        if (args.value(0) != QLatin1String("mousemove")) (void)support::WaitOnGuiThread(support::XKeys::ReadyForKeys, 10000);
        // A window holding the keys while it checks what was typed (ui::TypeAhead) has not yet
        // shown what it checked: the cashier waits for it, so no key or click of the walk is
        // taken as typed ahead.
        (void)support::WaitOnGuiThread([] { return !ui::TypeAhead::Holding(); }, 10000);
        const std::atomic<bool> never{false};
        const auto pace = [&never] { return support::XKeys::NextKeyReady(never); };
        if (const QString refused = support::XSend::Run(args, pace); !refused.isEmpty()) {
            std::fprintf(stderr, "shift walk: %s\n", qPrintable(refused));
            return false;
        }
        // The keys reach the application through the server: handled, and what they set going,
        // before the next key.
        return CatchUp();
    }
};

}  // namespace shiftwalk
