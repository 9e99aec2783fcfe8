// The desktop tests' keyboard (support::XSend): what it types arrives in the box as typed, chords
// hold their modifiers only while they are pressed, the caller's pace comes between the keys of
// a list and can stop it, and a list it cannot send is refused whole, nothing of it sent and no
// key left held.

#include "support/Desktop.h"
#include "support/XSend.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace xsendtest {

// Two boxes; Enter in the first passes the focus to the second.
class Boxes : public QWidget {
public:
    Boxes() {
        setWindowTitle(QStringLiteral("Keys"));
        auto* layout = new QVBoxLayout(this);
        first = new QLineEdit(this);
        second = new QLineEdit(this);
        layout->addWidget(first);
        layout->addWidget(second);
        QObject::connect(first, &QLineEdit::returnPressed, second, [this] { second->setFocus(); });
        resize(400, 120);
    }
    QLineEdit* first = nullptr;
    QLineEdit* second = nullptr;
};

// Runs `keys` on a thread of its own while this thread runs the event loop, as the keys'
// helpers do.
void OnKeysThread(const std::function<void()>& keys) {
    QEventLoop loop;
    std::thread player([&] {
        keys();
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    player.join();
}

// Sent, and the desktop caught up with it; what the server refused, "" when nothing.
QString Send(const QStringList& args) {
    const QString refused = support::XSend::Run(args);
    if (refused.isEmpty() && !support::CatchUp()) return QStringLiteral("the desktop did not catch up");
    return refused;
}

QString Type(const QString& text) { return Send({QStringLiteral("type"), text}); }

class XSendTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
        ASSERT_TRUE(support::ShowActive(w));
        w.first->setFocus();
    }
    // The box with the focus ("first", "second" or "other") and its text.
    std::string Focus() {
        return support::OnGuiThread([this] {
            QWidget* f = QApplication::focusWidget();
            return std::string(f == w.first ? "first" : f == w.second ? "second" : "other");
        });
    }
    QString Text(QLineEdit* box) {
        return support::OnGuiThread([box] { return box->text(); });
    }
    // The modifiers the server holds down now (asked of the server, not remembered by Qt).
    Qt::KeyboardModifiers Held() {
        return support::OnGuiThread([] { return QGuiApplication::queryKeyboardModifiers(); });
    }
    Boxes w;
};

// Each text typed in one list into the emptied first box: in it as typed, the characters on the
// keyboard's shifted level included.
TEST_F(XSendTest, TextTypedIsTheTextInTheBox) {
    const char* texts[] = {
        "O'Brien-Cruz, J. 2,538.00",            // apostrophe, hyphen, capitals, comma, period
        "DELA CRUZ, JUAN",                      // spaces among capitals
        "or900008a AS0000012",                  // lower case after upper case
        "(cash) #12 & 50% @ x+y=z \"ok\"? ~!",  // the shifted symbols
        "a:b;c<d>e/f\\g|h[i]j{k}l`m^n*o$p_q",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        w.first->clear();
        QString refused, shown;
        Qt::KeyboardModifiers after;
        OnKeysThread([&] {
            refused = Type(QString::fromLatin1(text));
            shown = Text(w.first);
            after = Held();
        });
        EXPECT_EQ(refused, QString());
        EXPECT_EQ(shown, QString::fromLatin1(text));
        EXPECT_EQ(after, Qt::NoModifier);
    }
}

// A carriage return typed is Enter: what follows it goes where Enter took the focus.
TEST_F(XSendTest, AReturnTypedIsEnter) {
    QString refused, first, second;
    OnKeysThread([&] {
        refused = Type(QStringLiteral("900001A\rPaid twice"));
        first = Text(w.first);
        second = Text(w.second);
    });
    EXPECT_EQ(refused, QString());
    EXPECT_EQ(first, QStringLiteral("900001A"));
    EXPECT_EQ(second, QStringLiteral("Paid twice"));
}

// Chords and several keys in one list: each does what the cashier's would, and once it is sent
// no modifier is held (a letter typed after it is a small letter).
TEST_F(XSendTest, ChordsReleaseTheirModifiers) {
    QString refused;
    std::string afterShiftTab, afterTabs;
    QString selectedAll, afterKeys, afterChords;
    Qt::KeyboardModifiers held;
    OnKeysThread([&] {
        refused += Type(QStringLiteral("CBC"));
        refused += Send({QStringLiteral("key"), QStringLiteral("Tab")});
        refused += Send({QStringLiteral("key"), QStringLiteral("shift+Tab")});
        afterShiftTab = Focus();
        // Ctrl+A selects the whole text: what is typed next replaces it.
        refused += Send({QStringLiteral("key"), QStringLiteral("ctrl+a")});
        refused += Type(QStringLiteral("LB"));
        selectedAll = Text(w.first);
        // Several keys in one list: End, two BackSpaces, then Tab and back.
        refused += Send({QStringLiteral("key"), QStringLiteral("End"),
                         QStringLiteral("BackSpace"), QStringLiteral("BackSpace"), QStringLiteral("Tab"),
                         QStringLiteral("Tab"), QStringLiteral("shift+Tab")});
        afterKeys = Text(w.first);
        afterTabs = Focus();
        // Chords with Shift, Ctrl and Alt, then plain letters.
        refused += Send({QStringLiteral("key"), QStringLiteral("shift+Tab"), QStringLiteral("ctrl+a"),
                         QStringLiteral("alt+n"), QStringLiteral("ctrl+shift+End")});
        refused += Send({QStringLiteral("key"), QStringLiteral("ctrl+a")});
        refused += Type(QStringLiteral("q"));
        refused += Send({QStringLiteral("key"), QStringLiteral("y"), QStringLiteral("space"), QStringLiteral("7")});
        afterChords = Text(w.first);
        held = Held();
    });
    EXPECT_EQ(refused, QString());
    EXPECT_EQ(afterShiftTab, "first");
    EXPECT_EQ(selectedAll, QStringLiteral("LB"));
    EXPECT_EQ(afterKeys, QString());
    // Tab, Tab from the first box: the second, then round to the first; Shift+Tab: the second.
    EXPECT_EQ(afterTabs, "second");
    EXPECT_EQ(afterChords, QStringLiteral("qy 7"));
    EXPECT_EQ(held, Qt::NoModifier);
}

// A list that cannot be sent whole is refused before any of it is sent: the keys before the
// name with no key are not pressed either, and nothing is left held down.
TEST_F(XSendTest, AListThatCannotBeSentIsRefusedWhole) {
    const struct {
        QStringList args;
        const char* named;  // in the refusal
    } cases[] = {
        {{QStringLiteral("key"), QStringLiteral("shift+Tab"), QStringLiteral("ctrl+NoSuchKey")}, "NoSuchKey"},
        {{QStringLiteral("key"), QStringLiteral("shift+NoSuchKey")}, "NoSuchKey"},
        {{QStringLiteral("type"), QStringLiteral("ab ") + QChar(0x0436)}, "U+0436"},
        {{QStringLiteral("type"), QStringLiteral("--pace"), QStringLiteral("abc")}, "--pace"},
        // A time between keys is not the sender's to wait: the caller's pace says when.
        {{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("Tab")}, "--delay"},
        {{QStringLiteral("mousemove"), QStringLiteral("10"), QStringLiteral("click"), QStringLiteral("1")}, "mousemove"},
        {{QStringLiteral("key")}, "key"},
        {{QStringLiteral("wiggle"), QStringLiteral("1")}, "wiggle"},
    };
    w.first->setText(QStringLiteral("kept"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        QString refused;
        std::string focus;
        QString text;
        Qt::KeyboardModifiers held;
        OnKeysThread([&] {
            refused = support::XSend::Run(c.args);
            (void)support::CatchUp();
            focus = Focus();
            text = Text(w.first);
            held = Held();
        });
        EXPECT_TRUE(refused.contains(QLatin1String(c.named))) << refused.toStdString();
        EXPECT_EQ(text, QStringLiteral("kept"));
        EXPECT_EQ(focus, "first");
        EXPECT_EQ(held, Qt::NoModifier);
    }
}

// The caller's pace is called before each key of a list but its first, once the server made the
// keys before it: caught up there, it sees the box with every key before it and none after.
// A pace that says something stops the list there: nothing after it is sent, no key is held,
// and Run returns what it said. A list without keys (a click) has no pace.
TEST_F(XSendTest, ThePaceComesBetweenKeysAndStopsTheListWhenItSaysSo) {
    const struct {
        QStringList args;
        int stopAtCall;            // the pace's call that answers "stopped" (0: none does)
        QStringList seenByPace;    // the box's text at each of the pace's calls
        const char* boxAfter;      // the box's text once Run returned
        const char* runSays;
    } cases[] = {
        {{QStringLiteral("type"), QStringLiteral("abc")}, 0, {QStringLiteral("a"), QStringLiteral("ab")}, "abc", ""},
        // "a" then shift+"B": the pace before the chord sees "a", the chord's Shift is released.
        {{QStringLiteral("key"), QStringLiteral("a"), QStringLiteral("shift+b"), QStringLiteral("c")}, 0,
         {QStringLiteral("a"), QStringLiteral("aB")}, "aBc", ""},
        // Stopped before its third key: "x" and "y" are in the box, "z" never sent.
        {{QStringLiteral("key"), QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")}, 2,
         {QStringLiteral("x"), QStringLiteral("xy")}, "xy", "stopped"},
        {{QStringLiteral("type"), QStringLiteral("q")}, 0, {}, "q", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        w.first->clear();
        QString said, after;
        QStringList seen;
        Qt::KeyboardModifiers held;
        OnKeysThread([&] {
            said = support::XSend::Run(c.args, [&] {
                if (!support::CatchUp()) return QStringLiteral("the desktop did not catch up");
                seen << Text(w.first);
                return seen.size() == c.stopAtCall ? QStringLiteral("stopped") : QString();
            });
            (void)support::CatchUp();
            after = Text(w.first);
            held = Held();
        });
        EXPECT_EQ(said, QString::fromLatin1(c.runSays));
        EXPECT_EQ(seen, c.seenByPace);
        EXPECT_EQ(after, QString::fromLatin1(c.boxAfter));
        EXPECT_EQ(held, Qt::NoModifier);
    }
    // A click alone: no key, no pace.
    int paced = 0;
    QString said;
    OnKeysThread([&] {
        const QPoint at = support::OnGuiThread([this] { return w.second->mapToGlobal(w.second->rect().center()); });
        said = support::XSend::Run({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                                    QStringLiteral("click"), QStringLiteral("1")},
                                   [&paced] {
                                       ++paced;
                                       return QString();
                                   });
        (void)support::CatchUp();
    });
    EXPECT_EQ(said, QString());
    EXPECT_EQ(paced, 0);
    EXPECT_TRUE(w.second->hasFocus());
}

}  // namespace xsendtest
