/*
 * Checks a push button by sending it mouse, key and leave events and comparing the signals it
 * emits, the image it draws and its mask with fixed values. The fixture writes the middle button's
 * signals as text into one log, so a single comparison covers their number and order. Mouse events
 * are delivered straight to the button, while the keyboard tests also need an active window. The
 * last three tests do without the fixture and call a static caption parser or build their own
 * window.
 */
#include "common/XPButton.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A window with three buttons side by side; the middle one's events are recorded.
class ButtonEvents : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<QWidget>();
        auto* layout = new QHBoxLayout(window.get());
        left = new XPButton("Left", window.get());
        button = new XPButton("&Save", window.get());
        right = new XPButton("Right", window.get());
        for (XPButton* b : {left, button, right}) {
            // The tests rely on this size: they read fixed pixels such as (5, 1) and treat x = 200
            // as outside the 75 pixel width.
            b->setFixedSize(75, 23);
            layout->addWidget(b);
        }
        QObject::connect(button, &XPButton::Click, [this] { log << "Click"; });
        // The arguments come by reference and the handler leaves them unchanged. A press at (12,
        // 7) is logged as MouseDown(1,0,12,7), because arg() prints a whole float without
        // decimals.
        QObject::connect(button, &XPButton::MouseDown, [this](int& b, int& s, float& x, float& y) {
            log << QStringLiteral("MouseDown(%1,%2,%3,%4)").arg(b).arg(s).arg(x).arg(y);
        });
        QObject::connect(button, &XPButton::MouseUp,
                         [this](int& b, int&, float&, float&) { log << QStringLiteral("MouseUp(%1)").arg(b); });
        QObject::connect(button, &XPButton::MouseMove,
                         [this](int& b, int&, float&, float&) { log << QStringLiteral("MouseMove(%1)").arg(b); });
        QObject::connect(button, &XPButton::KeyDown,
                         [this](int& k, int&) { log << QStringLiteral("KeyDown(%1)").arg(k); });
        QObject::connect(button, &XPButton::KeyPress,
                         [this](int& k) { log << QStringLiteral("KeyPress(%1)").arg(k); });
        QObject::connect(button, &XPButton::KeyUp, [this](int& k, int&) { log << QStringLiteral("KeyUp(%1)").arg(k); });
        QObject::connect(button, &XPButton::MouseOver, [this] { log << "MouseOver"; });
        QObject::connect(button, &XPButton::MouseOut, [this] { log << "MouseOut"; });
        window->show();
        window->activateWindow();
        // GoogleTest skips the test body after a fatal failure in SetUp, so tests that set the
        // focus or send Alt+S can count on an active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // b is the button that changed and held the set still down afterwards, so a release passes
    // Qt::NoButton for held. sendEvent bypasses the window's search for the widget under the
    // pointer, which lets pos lie outside the button, and it delivers the event before it returns.
    void send(QEvent::Type type, Qt::MouseButton b, Qt::MouseButtons held, QPointF pos = {10, 10}) {
        QMouseEvent e(type, pos, button->mapToGlobal(pos), b, held, Qt::NoModifier);
        QCoreApplication::sendEvent(button, &e);
    }
    void move(QPointF pos = {10, 10}, Qt::MouseButtons held = Qt::NoButton) {
        send(QEvent::MouseMove, Qt::NoButton, held, pos);
    }
    void leave() {
        QEvent e(QEvent::Leave);
        QCoreApplication::sendEvent(button, &e);
    }
    QColor at(int x, int y) const { return button->Face().pixelColor(x, y); }

    std::unique_ptr<QWidget> window;
    XPButton* left = nullptr;
    XPButton* button = nullptr;
    XPButton* right = nullptr;
    QStringList log;
};

TEST_F(ButtonEvents, LeftClickRaisesDownUpThenClick) {
    send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {12, 7});
    EXPECT_EQ(at(5, 1), QColor(209, 204, 192));  // the pressed face
    send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(log, QStringList({"MouseDown(1,0,12,7)", "MouseUp(1)", "Click"}));
    EXPECT_NE(at(5, 1), QColor(209, 204, 192));
}

TEST_F(ButtonEvents, RightButtonGivesNoPressedLookAndNoClick) {
    send(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton);
    EXPECT_NE(at(5, 1), QColor(209, 204, 192));
    send(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(log, QStringList({"MouseDown(2,0,10,10)", "MouseUp(2)"}));
}

TEST_F(ButtonEvents, ReleasingOutsideTheButtonClicksNothing) {
    send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {200, 10});
    EXPECT_FALSE(log.contains("Click"));
}

TEST_F(ButtonEvents, DoubleClickPressesAtTheOriginAndClicksOnce) {
    send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    // Qt sends a double click as press, release, double click, release. The third event counts as
    // a second press, reported at (0, 0) although it is sent at (10, 10), and the release after it
    // raises no second Click.
    send(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(log, QStringList({"MouseDown(1,0,10,10)", "MouseUp(1)", "Click", "MouseDown(1,0,0,0)", "MouseUp(1)"}));
}

TEST_F(ButtonEvents, SpaceAndEnterClickOnTheirOwnRelease) {
    button->setFocus();
    QApplication::processEvents();
    QTest::keyPress(button, Qt::Key_Space);
    EXPECT_EQ(at(5, 1), QColor(209, 204, 192));  // held Space shows the pressed face
    QTest::keyRelease(button, Qt::Key_Space);
    // Keys report Click before KeyUp, while the mouse reports it after MouseUp.
    EXPECT_EQ(log, QStringList({"KeyDown(32)", "KeyPress(32)", "Click", "KeyUp(32)"}));

    log.clear();
    QTest::keyPress(button, Qt::Key_Space);
    QTest::keyRelease(button, Qt::Key_Return);  // Space down, Enter up: no click
    // 13 is not Qt's value for Key_Return; the key is translated before the signal is raised.
    EXPECT_EQ(log, QStringList({"KeyDown(32)", "KeyPress(32)", "KeyUp(13)"}));

    log.clear();
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(log, QStringList({"KeyDown(13)", "KeyPress(13)", "Click", "KeyUp(13)"}));
}

TEST_F(ButtonEvents, ArrowsMoveTheFocusAfterTheKeysEvents) {
    const struct {
        Qt::Key key;
        int code;
        // True for the button to the right. Left and Right both go forward, Down and Up both go
        // back, whatever side the arrow points to.
        bool forward;
    } cases[] = {{Qt::Key_Right, 39, true}, {Qt::Key_Left, 37, true}, {Qt::Key_Down, 40, false},
                 {Qt::Key_Up, 38, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        button->setFocus();
        QApplication::processEvents();
        log.clear();
        QTest::keyClick(button, c.key);
        EXPECT_EQ(log.first(), QStringLiteral("KeyDown(%1)").arg(c.code));
        EXPECT_EQ(QApplication::focusWidget(), c.forward ? right : left);
    }
}

TEST_F(ButtonEvents, HoverRaisesOverOnceAndMovesOnlyTwiceUntilTheMouseLeaves) {
    move();
    EXPECT_EQ(at(5, 2), QColor(253, 216, 137));  // the hover ring
    move({11, 10});
    move({12, 10});
    move({13, 10});
    // Four moves leave three entries. A first move gives MouseOver and one MouseMove, as the end
    // of the test shows, so just one of the other three is reported.
    EXPECT_EQ(log, QStringList({"MouseOver", "MouseMove(0)", "MouseMove(0)"}));
    leave();
    EXPECT_EQ(log.last(), "MouseOut");
    EXPECT_NE(at(5, 2), QColor(253, 216, 137));
    log.clear();
    // Leaving resets both the over state and the limit on moves, so the next move is announced
    // like the first.
    move();
    EXPECT_EQ(log, QStringList({"MouseOver", "MouseMove(0)"}));
}

TEST_F(ButtonEvents, AccessKeyClicks) {
    EXPECT_EQ(button->AccessKey(), QChar(u's'));
    // The key goes to the window, not the button, and Click comes alone, without KeyDown or KeyUp.
    QTest::keyClick(window.get(), Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(log, QStringList({"Click"}));
}

TEST(XPButton, AccessKeyOfTheCaption) {
    const struct {
        const char* caption;
        // Null when the caption has none. A doubled && is skipped as a pair, so in "&&x&y" the key
        // is y, and a single & at the very end has no letter to mark.
        QChar key;
    } cases[] = {
        {"&Save", u's'}, {"A&&B", QChar()},  {"&&x&y", u'y'}, {"Sa&ve", u'v'},  {"&", QChar()},
        {"Save&", QChar()}, {"&&&&", QChar()}, {"&&x&&y", QChar()}, {"F1", QChar()}, {"", QChar()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(XPButton::AccessKeyOf(QString::fromLatin1(c.caption)), c.key);
    }
}

// Pixels of each look, at a size of 75 x 23: the frame, the rings, the faces and the cut
// corners.
TEST(XPButton, LooksPaintTheirPixels) {
    enum class Look { Normal, Hover, Focused, Pressed, Disabled, Low };
    const struct {
        Look look;
        int x, y;
        QColor color;
    } cases[] = {
        {Look::Normal, 0, 5, QColor(0, 60, 116)},       {Look::Normal, 1, 1, QColor(37, 87, 131)},
        {Look::Normal, 0, 1, QColor(122, 149, 168)},    {Look::Normal, 5, 3, QColor(255, 255, 253)},
        {Look::Normal, 5, 4, QColor(254, 254, 252)},    {Look::Normal, 5, 21, QColor(214, 208, 197)},
        {Look::Normal, 5, 19, QColor(236, 235, 230)},   {Look::Normal, 73, 22, QColor(122, 149, 168)},
        {Look::Hover, 5, 1, QColor(255, 240, 207)},     {Look::Hover, 1, 2, QColor(254, 223, 154)},
        {Look::Hover, 2, 3, QColor(252, 210, 121)},     {Look::Hover, 5, 21, QColor(229, 151, 0)},
        {Look::Focused, 5, 1, QColor(206, 231, 251)},   {Look::Focused, 5, 2, QColor(188, 212, 246)},
        {Look::Focused, 2, 3, QColor(186, 211, 246)},   {Look::Focused, 2, 21, QColor(77, 125, 193)},
        {Look::Pressed, 5, 1, QColor(209, 204, 192)},   {Look::Pressed, 5, 3, QColor(226, 225, 218)},
        {Look::Pressed, 5, 7, QColor(225, 224, 217)},   {Look::Pressed, 5, 21, QColor(242, 241, 238)},
        {Look::Disabled, 5, 5, QColor(245, 244, 234)},  {Look::Disabled, 0, 5, QColor(201, 199, 186)},
        {Look::Disabled, 1, 1, QColor(216, 213, 199)},  {Look::Disabled, 2, 1, QColor(234, 233, 222)},
        {Look::Low, 5, 1, QColor(236, 235, 230)},       {Look::Low, 5, 3, QColor(214, 208, 197)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.look) << " at " << c.x << "," << c.y);
        QWidget window;
        window.resize(100, 40);
        auto& b = *new XPButton(&window);
        b.setFocusPolicy(Qt::NoFocus);  // no focus look unless the case gives the focus
        // Low is the normal look at 5 pixels high. Its shading follows the bottom edge: rows 1 and
        // 3 lie 4 and 2 short of 5, just as rows 19 and 21 lie 4 and 2 short of 23, and the
        // expected colours are the same.
        b.setGeometry(5, 5, 75, c.look == Look::Low ? 5 : 23);
        window.show();
        QApplication::processEvents();
        QMouseEvent at(QEvent::MouseMove, QPointF(10, 2), QPointF(10, 2), Qt::NoButton, Qt::NoButton,
                       Qt::NoModifier);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 2), QPointF(10, 2), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
        switch (c.look) {
        case Look::Hover: QCoreApplication::sendEvent(&b, &at); break;
        case Look::Focused: QCoreApplication::sendEvent(&b, &focus); break;
        case Look::Pressed: QCoreApplication::sendEvent(&b, &press); break;
        case Look::Disabled: b.setEnabled(false); break;
        default: break;
        }
        EXPECT_EQ(b.Face().pixelColor(c.x, c.y), c.color);
        // The mask cuts off corner pixels: at height 23 the checks hit (0, 0) and (74, 22), while
        // the neighbour at (1, 0) stays in.
        const QRegion region = b.mask();
        EXPECT_FALSE(region.contains(QPoint(0, 0)));
        EXPECT_FALSE(region.contains(QPoint(74, b.height() - 1)));
        EXPECT_TRUE(region.contains(QPoint(1, 0)));
    }
}

TEST(XPButton, ForeHoverShowsAtTheNextRedraw) {
    QWidget window;
    auto& b = *new XPButton("WWWW", &window);
    b.setFocusPolicy(Qt::NoFocus);
    b.setGeometry(5, 5, 75, 23);
    window.show();
    b.setForeColor(QColor(0, 0, 255));
    QMouseEvent over(QEvent::MouseMove, QPointF(10, 2), QPointF(10, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&b, &over);
    // Looks for an exact match, which blended edge pixels of the letters do not give. The area
    // from (10, 4) to (64, 18) stays clear of the frame.
    auto hasColour = [&](const QColor& wanted) {
        const QImage face = b.Face();
        for (int y = 4; y < 19; ++y)
            for (int x = 10; x < 65; ++x)
                if (face.pixelColor(x, y) == wanted) return true;
        return false;
    };
    EXPECT_TRUE(hasColour(QColor(0, 0, 0)));  // the default hover colour
    b.setForeHover(QColor(255, 0, 0));
    EXPECT_FALSE(hasColour(QColor(255, 0, 0)));  // no repaint yet
    // The text is the same as before, yet setting it redraws the face, and that is when the new
    // hover colour is picked up.
    b.setCaption("WWWW");
    EXPECT_TRUE(hasColour(QColor(255, 0, 0)));
}

}  // namespace
