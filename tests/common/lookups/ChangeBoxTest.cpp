// The change box.

#include "common/frmChange.h"
#include "support/ModalDriver.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Each amount goes through rt::CCur first, as the box's own amount does, and is then compared as
// text.
TEST(ChangeBox, TheChangeIsShownWithTwoDecimalsAndNoGrouping) {
    struct Case {
        double amount;
        const char* shown;
    };
    // 12345678901.23 is long enough to expose thousands separators or exponent notation. 0.005
    // lies halfway between two cents and must go up to 0.01; rounding halves to the even digit
    // would give 0.00.
    const Case cases[] = {
        {0, "0.00"}, {1234.5, "1234.50"}, {-5, "-5.00"}, {12345678901.23, "12345678901.23"}, {0.005, "0.01"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frmChange::FormatChange(rt::CCur(c.amount)), QString::fromLatin1(c.shown)) << c.amount;
}

TEST(ChangeBox, EveryShowingLoadsTheCaptionsAfreshAndOkClosesIt) {
    ModalDriver windows;
    frmChange box;
    QStringList seen;
    // Runs while Show is waiting on the open box. It notes both labels as one "caption|amount"
    // string, then presses the focused button so that Show returns.
    auto read = [&](QDialog& w) {
        auto& change = static_cast<frmChange&>(w);
        seen << change.Label1()->text() + QLatin1Char('|') + change.lblChange()->text();
        EXPECT_TRUE(change.cmdOK->hasFocus());
        QTest::keyClick(change.cmdOK, Qt::Key_Return);  // Enter on the button presses it
        EXPECT_FALSE(w.isVisible());
    };
    windows.then(read);
    box.Show();  // never set: 0.00

    box.setCurChange(rt::CCur(1234.5));
    windows.then(read);
    box.Show();

    // The printer prompt: the opener overwrites both captions before showing the box.
    box.Label1()->setText(QStringLiteral("Please set your printer to >>>"));
    box.lblChange()->setText(QStringLiteral("VAT"));
    windows.then(read);
    box.Show();

    // Captions written from outside last for one showing: Show puts CHANGE and 1234.50 back from
    // the stored amount, so an opener must write its own text again before the next Show.
    windows.then(read);
    box.Show();  // the next showing is the change again, the amount last set
    EXPECT_EQ(seen, (QStringList{"CHANGE|0.00", "CHANGE|1234.50", "Please set your printer to >>>|VAT",
                                 "CHANGE|1234.50"}));
    EXPECT_EQ(box.curChange(), rt::CCur(1234.5));
}

TEST(ChangeBox, EnterOnTheWindowItselfMovesTheFocusAndEscDoesNotClose) {
    ModalDriver windows;
    frmChange box;
    windows.then([](QDialog& w) {
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible());
        QTest::keyClick(&w, Qt::Key_Return);
        EXPECT_TRUE(w.isVisible());
        QTest::mouseClick(static_cast<frmChange&>(w).cmdOK, Qt::LeftButton);
    });
    box.Show();
    // An empty queue shows that the step ran; had no window opened, none of its checks would have
    // been made.
    EXPECT_EQ(windows.pending(), 0);
}

}  // namespace
