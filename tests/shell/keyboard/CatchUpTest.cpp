// The desktop caught up with keys and clicks sent through the X server (support::CatchUp): when
// it returns, what they did is what the window shows, with no time waited for; the keys'
// helpers (XKeys, the shift walk's player) rely on it after every key.

#include "support/Desktop.h"
#include "support/XKeys.h"
#include "support/XSend.h"

#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <atomic>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

namespace {

bool Keys(const QStringList& args) {
    const QString refused = support::XSend::Run(args);
    if (!refused.isEmpty()) ADD_FAILURE() << refused.toStdString();
    return refused.isEmpty();
}

// A window with a box whose Enter says a message (its modal box), and a button with an access
// key that counts its clicks.
class Window : public QWidget {
public:
    Window() {
        setWindowTitle(QStringLiteral("Catch-up"));
        auto* layout = new QVBoxLayout(this);
        edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("edit"));
        save = new QPushButton(QStringLiteral("&Save"), this);
        layout->addWidget(edit);
        layout->addWidget(save);
        QObject::connect(edit, &QLineEdit::returnPressed, this,
                         [this] {
                             ++boxes;
                             QMessageBox::information(this, QStringLiteral("Catch-up"), QStringLiteral("Taken: ") + edit->text());
                         });
        QObject::connect(save, &QPushButton::clicked, this, [this] { ++clicks; });
        resize(400, 150);
    }
    QLineEdit* edit = nullptr;
    QPushButton* save = nullptr;
    int clicks = 0;
    int boxes = 0;  // shown by Enter in the box
};

// Runs `keys` on a thread of its own while this thread runs the event loop (modal boxes' loops
// included), as the keys' helpers do.
void OnKeysThread(const std::function<void()>& keys) {
    QEventLoop loop;
    std::thread player([&] {
        keys();
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    player.join();
}

// Each key's effect is looked at once, right after CatchUp returned: never waited for.
TEST(CatchUp, WhatKeysAndClicksDidIsShownWhenItReturns) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    Window w;
    ASSERT_TRUE(support::ShowActive(w));
    w.edit->setFocus();
    const QString typed = QStringLiteral("AS0000012 paid 2,538.00 by SANTOS, ANA L. (cash)");
    QString shown, modal, afterBox;
    bool boxTakesKeys = false, backInEdit = false;
    int clicksByKey = -1, clicksByMouse = -1;
    OnKeysThread([&] {
        // Typed with no pause between keys: all of it in the box.
        ASSERT_TRUE(Keys({QStringLiteral("type"), typed}));
        ASSERT_TRUE(support::CatchUp());
        shown = support::OnGuiThread([&w] { return w.edit->text(); });
        // Enter opens the box from the key's handler: up, and given the keyboard by the manager.
        ASSERT_TRUE(Keys({QStringLiteral("key"), QStringLiteral("Return")}));
        ASSERT_TRUE(support::CatchUp());
        modal = support::OnGuiThread([] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            return box ? box->text() : QString();
        });
        boxTakesKeys = support::OnGuiThread([] {
            QWidget* m = QApplication::activeModalWidget();
            return m && support::XKeys::TakesKeys(m);
        });
        // The box answered: gone, and the window given the keyboard back.
        ASSERT_TRUE(Keys({QStringLiteral("key"), QStringLiteral("Return")}));
        ASSERT_TRUE(support::CatchUp());
        afterBox = support::OnGuiThread([] {
            QWidget* m = QApplication::activeModalWidget();
            return m ? m->windowTitle() : QString();
        });
        backInEdit = support::OnGuiThread([&w] { return support::XKeys::TakesKeys(&w) && QApplication::focusWidget() == w.edit; });
        // The access key holds the button down until its timer clicks it: clicked.
        ASSERT_TRUE(Keys({QStringLiteral("key"), QStringLiteral("alt+s")}));
        ASSERT_TRUE(support::CatchUp());
        clicksByKey = support::OnGuiThread([&w] { return w.clicks; });
        // A click of the mouse, which the window manager holds before passing it on.
        const QPoint centre = support::OnGuiThread([&w] { return w.save->mapToGlobal(w.save->rect().center()); });
        ASSERT_TRUE(Keys({QStringLiteral("mousemove"), QString::number(centre.x()), QString::number(centre.y()),
                          QStringLiteral("click"), QStringLiteral("1")}));
        ASSERT_TRUE(support::CatchUp());
        clicksByMouse = support::OnGuiThread([&w] { return w.clicks; });
    });
    EXPECT_EQ(shown, typed);
    EXPECT_EQ(modal, QStringLiteral("Taken: ") + typed);
    EXPECT_TRUE(boxTakesKeys);
    EXPECT_EQ(afterBox, QString());
    EXPECT_TRUE(backInEdit);
    EXPECT_EQ(clicksByKey, 1);
    EXPECT_EQ(clicksByMouse, 2);
}

// The keys of one step go each once the window handled the one before: the second Enter answers
// the box the first one opened (sent before the box took the keys, it would reach the window
// under it and be lost, the box left for the cleanup to answer), and the letter after it goes
// into the box the focus came back to. Whether the step is keys or text typed.
TEST(CatchUp, EachKeyOfAStepWaitsUntilTheBoxTheKeyBeforeOpenedTakesTheKeys) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    const struct {
        const char* how;
        std::function<void(support::XKeys&)> steps;
    } cases[] = {
        {"keys", [](support::XKeys& k) { k.type(QStringLiteral("900001A")).key(QStringLiteral("Return Return x")); }},
        {"text", [](support::XKeys& k) { k.type(QStringLiteral("900001A\r\rx")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        Window w;
        ASSERT_TRUE(support::ShowActive(w));
        w.edit->setFocus();
        support::XKeys keys;
        c.steps(keys);
        EXPECT_EQ(keys.Play(), QString());
        EXPECT_EQ(w.boxes, 1);
        EXPECT_EQ(w.edit->text(), QStringLiteral("900001Ax"));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

// On the GUI thread itself (as BackTo and Settle use it): the events run while it waits.
TEST(CatchUp, OnTheGuiThreadTheBoxClosedByTheTestGivesTheFocusBack) {
    if (!support::OnDesktop()) GTEST_SKIP() << "the window manager is the desktop run's";
    Window w;
    ASSERT_TRUE(support::ShowActive(w));
    w.edit->setFocus();
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Catch-up"), QStringLiteral("Shown"), QMessageBox::Ok, &w);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    ASSERT_TRUE(support::CatchUp());
    EXPECT_EQ(QApplication::activeWindow(), box);
    box->accept();
    ASSERT_TRUE(support::CatchUp());
    EXPECT_EQ(QApplication::activeWindow(), &w);
    EXPECT_EQ(QApplication::focusWidget(), w.edit);
}

}  // namespace
