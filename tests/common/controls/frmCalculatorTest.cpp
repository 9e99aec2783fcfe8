/*
 * Drives a live calculator window with mouse clicks, key presses, menu actions and direct timer
 * calls, then checks the display, the status label, the clipboard, the title and the background
 * picture. Each test gets a fresh window from the fixture, shown and active before the test body
 * runs, because several checks compare the application's focus widget with Command1. Clicks go
 * through one helper that lets pending events run before the result is read. The clipboard is
 * shared by the whole application and outlives a test, so a test that reads it first has a value
 * put there.
 */
#include "common/XPButton.h"
#include "common/frmCalculator.h"
#include "platform/ui/MsgBox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class Calculator : public ::testing::Test {
protected:
    // Focus checks mean nothing until the window is active, so this waits for it. A failed ASSERT
    // in SetUp also keeps the test body from running.
    void SetUp() override {
        calc = std::make_unique<frmCalculator>();
        calc->show();
        calc->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(calc.get()));
    }
    void TearDown() override { calc.reset(); }

    // A mouse click on a key, as the cashier makes it: press, release.
    void click(XPButton* key) {
        // The point is in the key's own coordinates and must lie inside the key. Events still
        // queued after the release are run before the caller checks anything.
        QTest::mouseClick(key, Qt::LeftButton, {}, QPoint(10, 10));
        QApplication::processEvents();
    }
    QString shown() const { return calc->display->text(); }

    std::unique_ptr<frmCalculator> calc;
};

TEST_F(Calculator, KeysClickedWithTheMouseCalculateAndGiveTheKeyboardBack) {
    EXPECT_EQ(QApplication::focusWidget(), calc->Command1);
    // Enters 12 + 3, which gives 15. Each click must hand the focus back to Command1, or the key
    // presses further down would go to the wrong widget.
    click(calc->cmd_digits[1]);
    click(calc->cmd_digits[2]);
    click(calc->cmdplus);
    EXPECT_EQ(calc->lbl_app->text(), "+");
    EXPECT_EQ(calc->lbl_app->toolTip(), "operator been used");
    click(calc->cmd_digits[3]);
    click(calc->cmdequal);
    EXPECT_EQ(shown(), "15");
    EXPECT_EQ(QApplication::focusWidget(), calc->Command1);

    // The keyboard goes on where the mouse left off: digits, keypad operators, Enter.
    QWidget* holder = QApplication::focusWidget();
    QTest::keyClick(holder, Qt::Key_C);  // no meaning
    EXPECT_EQ(shown(), "15");
    // The 15 on the display becomes the left operand: 15 * 2.5 = 37.5, with Return acting as the
    // equals key.
    QTest::keyClick(holder, Qt::Key_Asterisk, Qt::KeypadModifier);
    QTest::keyClick(holder, Qt::Key_2);
    QTest::keyClick(holder, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClick(holder, Qt::Key_5, Qt::KeypadModifier);
    EXPECT_EQ(shown(), "2.5");
    QTest::keyClick(holder, Qt::Key_Return);
    EXPECT_EQ(shown(), "37.5");
    // Backspace removes one character of the text, not a digit of the value, so the point stays
    // behind.
    QTest::keyClick(holder, Qt::Key_Backspace);
    EXPECT_EQ(shown(), "37.");
}

TEST_F(Calculator, ClearKeysActOnTheMouseRelease) {
    click(calc->cmd_digits[4]);
    // Storing to memory fills tmp, sets the M mark and also copies the number to the clipboard.
    click(calc->cmdms);
    EXPECT_EQ(calc->lbl_app->text(), "M");
    EXPECT_EQ(calc->tmp->text(), "4");
    EXPECT_EQ(QApplication::clipboard()->text(), "4");
    // Clear resets the display but not the memory; the M mark stays and the 4 can still be
    // recalled.
    click(calc->cmdClear);
    EXPECT_EQ(shown(), "0");
    EXPECT_EQ(calc->lbl_app->text(), "M");
    click(calc->cmdmr);
    EXPECT_EQ(shown(), "4");
    // A right-button release on MC clears the memory too: the key acts on any release.
    QTest::mouseClick(calc->cmdmc, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_EQ(calc->tmp->text(), "");
    EXPECT_EQ(calc->lbl_app->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), calc->Command1);
}

TEST_F(Calculator, PasteRefusesWhatIsNoNumber) {
    // Refused text leaves the display at its starting 0 instead of emptying it or showing an
    // error.
    QApplication::clipboard()->setText("abc");
    calc->Paste->trigger();
    EXPECT_EQ(shown(), "0");
    QApplication::clipboard()->setText("81");
    calc->Paste->trigger();
    EXPECT_EQ(shown(), "81");
    click(calc->cmdsqrt);
    EXPECT_EQ(shown(), "9");
    EXPECT_EQ(calc->lbl_app->text(), "Sq");
    calc->Copy->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "9");
}

TEST_F(Calculator, ExitClosesOnlyTheCalculator) {
    // A second top-level window stands for the rest of the program; it would vanish too if Exit
    // closed every window.
    QWidget workstation;
    workstation.show();
    calc->Exit->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(calc->isVisible());
    EXPECT_TRUE(workstation.isVisible());
}

TEST_F(Calculator, TitleScrollsOneCharacterPerTick) {
    EXPECT_EQ(calc->Timer1->interval(), 500);
    EXPECT_TRUE(calc->Timer1->isActive());
    // Ticks are driven by hand from here; on a busy machine the real timer may already have
    // fired while the window was being shown, so start from the title as it now stands.
    calc->Timer1->stop();
    const QString title = "Calculator   ";
    const QString start = calc->windowTitle();
    // The doubled title contains each rotation of itself, so the position found is the number of
    // characters already scrolled: "alculator   C" is found at 1. A result of -1 means the title
    // is no rotation at all.
    const int offset = (title + title).indexOf(start);
    ASSERT_GE(offset, 0) << start.toStdString();
    // The remainder keeps the start within the 13 characters: with offset 12 and n = 2 the text
    // starts at 1.
    const auto rotated = [&](int n) { return (title + title).mid((offset + n) % title.size(), title.size()); };
    calc->Timer1_Timer();
    EXPECT_EQ(calc->windowTitle(), rotated(1));
    calc->Timer1_Timer();
    EXPECT_EQ(calc->windowTitle(), rotated(2));
    // Two ticks are done; these eleven complete the 13 that bring the title full circle.
    for (int i = 2; i < 13; ++i) calc->Timer1_Timer();
    EXPECT_EQ(calc->windowTitle(), start);
}

TEST_F(Calculator, KeysShowTheirTooltipsWhenTheMouseComesOver) {
    const struct {
        XPButton* key;
        const char* tooltip;
    } cases[] = {
        {calc->cmdpoint, "\".\" Point(Decimal) "},
        {calc->cmdplusminus, "\"+/-\" Plus Minus"},
        {calc->cmddivide, "\"/\" Division"},
        {calc->cmd_digits[7], "7"},
        {calc->cmdempty, "Clear Empty"},
        {calc->cmdbackspace, "Backspace"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tooltip);
        // The tooltip is empty until the first mouse move reaches the key, so it must be checked
        // before the event is sent.
        EXPECT_EQ(c.key->toolTip(), "");
        QMouseEvent over(QEvent::MouseMove, QPointF(5, 5), c.key->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(c.key, &over);
        EXPECT_EQ(c.key->toolTip(), QString::fromLatin1(c.tooltip));
    }
}

TEST_F(Calculator, MemoryMenuShowsAndHidesTheMemoryBox) {
    EXPECT_TRUE(calc->standard->isChecked());
    EXPECT_FALSE(calc->memshoworhide->isChecked());
    EXPECT_FALSE(calc->tmp->isVisible());
    // One action toggles the box both ways. isVisible can only become true because SetUp has
    // already shown the window around it.
    calc->memshoworhide->trigger();
    EXPECT_TRUE(calc->tmp->isVisible());
    calc->memshoworhide->trigger();
    EXPECT_FALSE(calc->tmp->isVisible());
}

TEST_F(Calculator, LooksAndPictures) {
    // Created before the looks are changed, so the single prompt expected below also proves that
    // changing looks raises no message.
    ui::ScriptedBoxes boxes;
    // Without "backdigital.gif" beside the program the digital look draws a plain background.
    calc->Digital->trigger();
    EXPECT_FALSE(calc->Image1->pixmap().isNull());
    calc->Default->trigger();
    EXPECT_TRUE(calc->Image1->pixmap().isNull());
    EXPECT_EQ(calc->display->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(calc->display->palette().color(QPalette::Text), QColor(Qt::black));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString notPicture = dir.filePath("notes.bmp");
    {
        // The inner block closes the file, which writes out its buffer before InsertPicture reads
        // it.
        QFile f(notPicture);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
    }
    // The extension is that of a picture but the content is plain text, so the refusal has to come
    // from reading the file.
    calc->InsertPicture(notPicture);
    EXPECT_EQ(boxes.prompts(), QStringList({"It's Not a picture"}));
    EXPECT_EQ(boxes.shown()[0].style, ui::vbExclamation);
    EXPECT_TRUE(calc->Image1->pixmap().isNull());

    const QString picture = dir.filePath("sky.png");
    QImage sky(20, 20, QImage::Format_RGB32);
    sky.fill(QColor(120, 160, 220));
    ASSERT_TRUE(sky.save(picture));
    calc->InsertPicture(picture);
    EXPECT_FALSE(calc->Image1->pixmap().isNull());
    // The picture is only 20 by 20, yet the label holding it covers the whole central area.
    EXPECT_EQ(calc->Image1->geometry(), calc->centralWidget()->rect());
    calc->InsertPicture(QString());  // an empty name clears the background
    EXPECT_TRUE(calc->Image1->pixmap().isNull());
}

}  // namespace
