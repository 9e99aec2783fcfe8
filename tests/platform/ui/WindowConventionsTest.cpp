/*
 * Drives real windows with simulated keys and clicks to pin down how entry forms behave: Enter
 * steps through fields, the focused field is coloured, a field's check can hold the focus or stop
 * an action, and typed or pasted text is filtered. A typical test takes a fresh window, installs
 * the helpers it needs on it, puts the focus in a field, sends input, then reads the focused
 * widget and its counters. The window has to be active first, since the application reports no
 * focus widget otherwise. Clicks made by access keys finish later than the key press, so the tests
 * wait for them before counting.
 */
#include "platform/ui/AltKeys.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FocusColour.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PlainText.h"

#include "support/AccessKeys.h"
#include "support/ModalDriver.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QShortcut>
#include <QTableWidget>
#include <QToolButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace ui;

// An entry window: three text boxes, a combo box, a Save and a Cancel button.
class EntryWindow : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        // The order of creation is also the tab order that later tests rely on: payor, amount,
        // remarks, bank, Save, Cancel.
        for (auto** box : {&txtPayor, &txtAmount, &txtRemarks}) {
            *box = new QLineEdit(window.get());
            layout->addWidget(*box);
        }
        cboBank = new QComboBox(window.get());
        cboBank->addItems({"BPI", "BDO"});
        layout->addWidget(cboBank);
        cmdSave = new QPushButton("Save", window.get());
        cmdCancel = new QPushButton("Cancel", window.get());
        layout->addWidget(cmdSave);
        layout->addWidget(cmdCancel);
        // The counters are the evidence that a click got through; a new fixture object per test
        // starts them at zero.
        QObject::connect(cmdSave, &QPushButton::clicked, [this] { ++saves; });
        QObject::connect(cmdCancel, &QPushButton::clicked, [this] { ++cancels; });
        window->show();
        window->activateWindow();
        // Without an active window QApplication::focusWidget() stays null and every focus
        // expectation would fail.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // A click as the window system delivers it: to the window, which passes it on to the
    // widget under the pointer. (QTest::mouseClick on a widget hands it to the widget directly.)
    void clickOn(QWidget* w) {
        // The native window expects positions in its own coordinates, so the widget's centre is
        // mapped first. The window handle exists because SetUp has already shown the window.
        const QPoint pos = w->mapTo(window.get(), w->rect().center());
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, pos);
    }

    void focus(QWidget* w) {
        w->setFocus(Qt::OtherFocusReason);
        // Confirms that the focus really arrived. This setFocus counts as the program moving the
        // focus, so it would fail here if a guarded field being left refused to let go.
        ASSERT_EQ(QApplication::focusWidget(), w);
    }

    std::unique_ptr<QWidget> window;
    QLineEdit* txtPayor = nullptr;
    QLineEdit* txtAmount = nullptr;
    QLineEdit* txtRemarks = nullptr;
    QComboBox* cboBank = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    int saves = 0;
    int cancels = 0;
};

// --- Enter moves to the next field ---------------------------------------------------------

TEST_F(EntryWindow, EnterMovesToTheNextFieldInTabOrder) {
    EnterMovesFocus::install(window.get());
    focus(txtPayor);
    QTest::keyClick(txtPayor, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), txtAmount);
    // Return and the keypad's Enter are different key codes in Qt, so both have to be recognised.
    QTest::keyClick(txtAmount, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(QApplication::focusWidget(), txtRemarks);
    QTest::keyClick(txtRemarks, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), cboBank);
    // The combo box counts as a field too, and the walk ends on a button, where Enter presses
    // instead of moving.
    QTest::keyClick(cboBank, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), cmdSave);
}

TEST_F(EntryWindow, EnterOnAButtonPressesIt) {
    EnterMovesFocus::install(window.get());
    focus(cmdSave);
    QTest::keyClick(cmdSave, Qt::Key_Space);  // the keyboard press of a button still works
    EXPECT_EQ(saves, 1);
    QTest::keyClick(cmdSave, Qt::Key_Return);
    EXPECT_EQ(saves, 2);  // also in a window that is no dialog, with no default button
    EXPECT_EQ(QApplication::focusWidget(), cmdSave);
    QTest::keyClick(cmdSave, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(saves, 3);
    cmdSave->setEnabled(false);
    // Disabling the focused button makes Qt pass the focus on by itself, so Cancel is focused
    // explicitly. Enter must then press the button that has the focus and leave Save's count at 3.
    cmdCancel->setFocus();
    QTest::keyClick(cmdCancel, Qt::Key_Return);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(saves, 3);
}

TEST_F(EntryWindow, ExcludedFieldAndWindowHookKeepTheirEnter) {
    EnterMovesFocus* mover = EnterMovesFocus::install(window.get());
    // A repeated install hands back the existing object, so exclusions and the hook stay in one
    // place and one Enter cannot move two fields.
    EXPECT_EQ(EnterMovesFocus::install(window.get()), mover);
    mover->exclude(txtPayor);
    int returns = 0;
    // Shows that the excluded box still receives the key itself, not merely that the focus stays.
    QObject::connect(txtPayor, &QLineEdit::returnPressed, [&] { ++returns; });
    focus(txtPayor);
    QTest::keyClick(txtPayor, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), txtPayor);
    EXPECT_EQ(returns, 1);

    QWidget* handled = nullptr;
    // The hook gets the field that Enter was pressed in. Returning true means the window has dealt
    // with the key, so the focus does not move.
    mover->setBeforeMove([&](QWidget* field) {
        handled = field;
        return field == txtAmount;
    });
    focus(txtAmount);
    QTest::keyClick(txtAmount, Qt::Key_Return);
    EXPECT_EQ(handled, txtAmount);
    EXPECT_EQ(QApplication::focusWidget(), txtAmount);
}

// Alt and a key that no control takes types nothing into a text box or list; the access key
// of a button still presses it; Ctrl+Alt (AltGr on some keyboards) still types.
TEST_F(EntryWindow, AltAndAKeyThatIsNoAccessKeyTypesNothing) {
    InstallAltTypesNothing();
    // The ampersand makes Alt+C the button's access key, the one Alt combination here that a
    // control takes.
    cmdCancel->setText(QStringLiteral("&Cancel"));
    focus(txtAmount);
    QTest::keyClicks(txtAmount, QStringLiteral("12"));
    // Neither Alt+5 nor Alt+X may add to "12". The plain 3 and the Ctrl+Alt 4 that follow do
    // arrive, which gives "1234".
    QTest::keyClick(txtAmount, Qt::Key_5, Qt::AltModifier);
    QTest::keyClick(txtAmount, Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(txtAmount->text(), "12");
    QTest::keyClick(txtAmount, Qt::Key_3);
    QTest::keyClick(txtAmount, Qt::Key_4, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(txtAmount->text(), "1234");
    QTest::keyClick(txtAmount, Qt::Key_C, Qt::AltModifier);
    // An access key presses the button with a short animation and the clicked signal comes when
    // that ends, so the count is read only after this wait.
    support::LetAccessKeyClicksFinish();
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(txtAmount->text(), "1234");

    focus(cboBank);
    // Both bank names start with B, so an unfiltered B would step the list from BPI to BDO, as the
    // plain key does below.
    QTest::keyClick(cboBank, Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(cboBank->currentText(), "BPI");
    QTest::keyClick(cboBank, Qt::Key_B);
    EXPECT_EQ(cboBank->currentText(), "BDO");
}

// Pasted text (Ctrl+V, Shift+Insert) goes into a box without its control characters: a TAB, a
// line break or a carriage return as a space (CR LF as one), C0 and C1 controls and DEL dropped;
// what has none goes in as it is.
TEST_F(EntryWindow, PastedTextGoesInWithoutControlCharacters) {
    InstallAltTypesNothing();
    // In the second case only the ESC character is dropped; the "[0m" after it is printable and
    // stays, giving "ABC[0mDE". Literals are split after a hex escape because a following B or C
    // would be read as another hex digit.
    const struct {
        const char* what;
        QString pasted;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* shown;
    } cases[] = {
        {"tab and line break", QStringLiteral("DELA\tCRUZ,\r\nJUAN"), Qt::Key_V, Qt::ControlModifier, "DELA CRUZ, JUAN"},
        {"SOH, bell, ESC, DEL, C1", QStringLiteral("A\x01" "B\x07" "C\x1b" "[0mD\x7f" "\u0085" "E"), Qt::Key_Insert, Qt::ShiftModifier,
         "ABC[0mDE"},
        {"nothing to take out", QStringLiteral("SANTOS, ANA"), Qt::Key_V, Qt::ControlModifier, "SANTOS, ANA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        focus(txtAmount);
        // Empties the box so that the text compared below comes from this case's paste alone.
        txtAmount->clear();
        QGuiApplication::clipboard()->setText(c.pasted);
        QTest::keyClick(txtAmount, c.key, c.mods);
        EXPECT_EQ(txtAmount->text(), QString::fromLatin1(c.shown));
    }
    // A box of several lines keeps its line breaks.
    EXPECT_EQ(WithoutControls(QStringLiteral("ONE\r\nTWO\tTHREE\x07"), true), QStringLiteral("ONE\nTWO THREE"));
}

// --- The focus colour ---------------------------------------------------------------------------

TEST_F(EntryWindow, FocusedFieldTurnsCyanAndGetsItsColourBack) {
    const QColor own = txtPayor->palette().color(QPalette::Base);
    // If the style's own colour were already the focus colour, the comparisons below would prove
    // nothing.
    ASSERT_NE(own, kFocusColour);
    FocusColour::install(window.get());
    focus(txtPayor);
    // Compared with the literal colour, which pins the value of kFocusColour as well; the later
    // lines use the constant.
    EXPECT_EQ(txtPayor->palette().color(QPalette::Base), QColor(0, 255, 255));
    focus(txtAmount);
    EXPECT_EQ(txtPayor->palette().color(QPalette::Base), own);
    EXPECT_EQ(txtAmount->palette().color(QPalette::Base), kFocusColour);
    focus(cmdSave);
    EXPECT_EQ(txtAmount->palette().color(QPalette::Base), own);
    // A palette left on the box would keep it from following later changes to the window's
    // palette, even with the right colour showing.
    EXPECT_FALSE(txtAmount->testAttribute(Qt::WA_SetPalette));  // inherits the window's again
}

TEST(FocusColourNumber, TheFocusColourAndTheWindowColourAsNumbers) {
    // The number holds blue, green and red from high byte to low: 255 * 65536 + 255 * 256 + 0 =
    // 16776960, which is cyan.
    EXPECT_EQ(FocusColour::Number(1), "16776960");     // &HFFFF00
    // The top bit is set, so the value reads as negative in a signed 32-bit number: 2147483653 -
    // 4294967296 = -2147483643.
    EXPECT_EQ(FocusColour::Number(0), "-2147483643");  // &H80000005
    EXPECT_EQ(FocusColour::Number(7), "-2147483643");
}

TEST_F(EntryWindow, FocusColourKeepsAFieldsOwnColourAndSkipsExcludedFields) {
    QPalette yellow = txtRemarks->palette();
    yellow.setColor(QPalette::Base, Qt::yellow);
    // Set before the install and the first focus, so yellow is the colour that has to be
    // remembered and put back, not the window's default.
    txtRemarks->setPalette(yellow);
    FocusColour* colour = FocusColour::install(window.get());
    colour->exclude(txtAmount);
    focus(txtRemarks);
    EXPECT_EQ(txtRemarks->palette().color(QPalette::Base), kFocusColour);
    focus(txtAmount);
    EXPECT_EQ(txtRemarks->palette().color(QPalette::Base), QColor(Qt::yellow));
    EXPECT_NE(txtAmount->palette().color(QPalette::Base), kFocusColour);
    focus(cboBank);
    // For a combo box the colour is looked up in the Button role, unlike the text boxes, which use
    // Base.
    EXPECT_EQ(cboBank->palette().color(QPalette::Button), kFocusColour);
}

// --- The focus guard ----------------------------------------------------------------------------

TEST_F(EntryWindow, RefusedFieldKeepsTheFocusWhateverWayTheCashierLeaves) {
    FocusGuard* guard = FocusGuard::install(window.get());
    EnterMovesFocus::install(window.get());
    int checks = 0;
    // The callback's result decides: true lets the focus go, false holds it. The counter shows
    // that each attempt to leave asks exactly once.
    guard->guard(txtAmount, [&] {
        ++checks;
        return false;
    });
    focus(txtAmount);

    QTest::keyClick(txtAmount, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), txtAmount);
    EXPECT_EQ(checks, 1);

    QTest::keyClick(txtAmount, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), txtAmount);
    EXPECT_EQ(checks, 2);

    // Here the Enter mover tries to shift the focus and the guard has to stop it, so the two
    // helpers must work together on the same window.
    QTest::keyClick(txtAmount, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), txtAmount);
    EXPECT_EQ(checks, 3);

    // a click on Save neither takes the focus nor saves, whichever way the click arrives
    clickOn(cmdSave);
    EXPECT_EQ(QApplication::focusWidget(), txtAmount);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(checks, 4);
    // This click goes straight to the button without passing through the window, so a guard that
    // watched only the window's events would miss it.
    QTest::mouseClick(cmdSave, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), txtAmount);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(checks, 5);

    // a click into another box
    clickOn(txtRemarks);
    EXPECT_EQ(QApplication::focusWidget(), txtAmount);
    EXPECT_EQ(checks, 6);

    // the program moving the focus: it comes back
    txtPayor->setFocus();
    // Read straight after setFocus with no event processing in between, so the focus has to be put
    // back within that call.
    EXPECT_EQ(QApplication::focusWidget(), txtAmount);
    EXPECT_EQ(checks, 7);
}

TEST_F(EntryWindow, AcceptedFieldLetsTheFocusGoAndRunsItsCheckOnce) {
    FocusGuard* guard = FocusGuard::install(window.get());
    int checks = 0;
    guard->guard(txtAmount, [&] {
        ++checks;
        return true;
    });
    focus(txtAmount);
    // One click both moves the focus and presses the button. The single check has to cover both,
    // or the cashier would be asked twice.
    clickOn(cmdSave);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(QApplication::focusWidget(), cmdSave);
    EXPECT_EQ(checks, 1);

    focus(txtAmount);
    EXPECT_EQ(checks, 1);  // coming in runs nothing
    QTest::keyClick(txtAmount, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), txtRemarks);
    EXPECT_EQ(checks, 2);
}

TEST_F(EntryWindow, CheckFollowsTheFieldsText) {
    FocusGuard* guard = FocusGuard::install(window.get());
    // Collects the prompts that MsgBox raises so the test can read them, and is declared before
    // the check that first calls it.
    ScriptedBoxes boxes;
    // "abc" converts to 0, which is not above zero, so the field refuses and one prompt is raised;
    // "150" passes and adds none.
    guard->guard(txtAmount, [&] {
        if (txtAmount->text().toDouble() > 0) return true;
        MsgBox("Amount entered is not a valid number.", vbExclamation);
        return false;
    });
    focus(txtAmount);
    QTest::keyClicks(txtAmount, "abc");
    QTest::keyClick(txtAmount, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), txtAmount);
    EXPECT_EQ(boxes.prompts(), QStringList({"Amount entered is not a valid number."}));

    txtAmount->clear();
    QTest::keyClicks(txtAmount, "150");
    QTest::keyClick(txtAmount, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), txtRemarks);
    EXPECT_EQ(boxes.shown().size(), 1u);
}

TEST_F(EntryWindow, CancelButtonThatCausesNoValidationIsReachable) {
    FocusGuard* guard = FocusGuard::install(window.get());
    int checks = 0;
    guard->guard(txtAmount, [&] {
        ++checks;
        return false;
    });
    // The mark is set on the button, not on the guard or the field, so one button can be exempt
    // while the rest still wait for the check.
    FocusGuard::setCausesValidation(cmdCancel, false);
    focus(txtAmount);
    // The check would refuse if it ran, so a counted cancel together with zero checks shows that
    // it was skipped altogether.
    clickOn(cmdCancel);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(checks, 0);
}

TEST_F(EntryWindow, RefusalBetweenTwoGuardedFieldsDoesNotLoop) {
    FocusGuard* guard = FocusGuard::install(window.get());
    // Two separate counters show which field was asked. If going back also checked the amount, two
    // refusing fields could send the focus to and fro without end.
    int payorChecks = 0, amountChecks = 0;
    guard->guard(txtPayor, [&] {
        ++payorChecks;
        return false;
    });
    guard->guard(txtAmount, [&] {
        ++amountChecks;
        return false;
    });
    focus(txtPayor);
    txtAmount->setFocus();  // moved by the program: the payor refuses, the focus goes back
    EXPECT_EQ(QApplication::focusWidget(), txtPayor);
    EXPECT_EQ(payorChecks, 1);
    EXPECT_EQ(amountChecks, 0);  // going back does not check the field it leaves
}

TEST_F(EntryWindow, CheckThatMovesTheFocusItselfIsNotCheckedAgain) {
    FocusGuard* guard = FocusGuard::install(window.get());
    int checks = 0;
    guard->guard(txtAmount, [&] {
        ++checks;
        // This leaves the guarded field while its own check is still running. Starting the check
        // again from here would call this same function over and over.
        txtPayor->setFocus();  // some checks put the focus elsewhere before refusing
        return false;
    });
    focus(txtAmount);
    QTest::keyClick(txtAmount, Qt::Key_Tab);
    EXPECT_EQ(checks, 1);
}

TEST_F(EntryWindow, RealMessageBoxInsideTheCheckDoesNotRunItAgain) {
    FocusGuard* guard = FocusGuard::install(window.get());
    FocusColour::install(window.get());
    int checks = 0;
    guard->guard(txtAmount, [&] {
        ++checks;
        // a real modal box takes the focus to its own window and gives it back on closing
        ModalDriver driver;
        // The step is registered before MsgBox is called because a modal box blocks until it is
        // closed; the Return key closes it from inside.
        driver.then([](QDialog& box) { QTest::keyClick(&box, Qt::Key_Return); });
        MsgBox("Invalid entry for Cash Tendered.", vbExclamation);
        return false;
    });
    // once with the focus checked before it moves (a click from the window system), once with
    // the focus already moved (the program's own setFocus)
    const std::function<void()> leaves[] = {[&] { clickOn(txtRemarks); }, [&] { txtRemarks->setFocus(); }};
    for (const auto& leave : leaves) {
        checks = 0;
        focus(txtAmount);
        // In either way of leaving, opening the box takes the focus out of the window a second
        // time, and that loss must not count as another attempt.
        leave();
        // the window manager gives the window back its activation when the box closes (the
        // offscreen platform leaves that to us)
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        EXPECT_EQ(checks, 1);
        // Asks the window for its own focus widget, the one that holds the focus whenever the
        // window is active.
        EXPECT_EQ(window->focusWidget(), txtAmount);
        EXPECT_EQ(txtAmount->palette().color(QPalette::Base), kFocusColour);
        // With the program's setFocus the remarks box held the focus for a moment, so its colour
        // has to be taken off again.
        EXPECT_NE(txtRemarks->palette().color(QPalette::Base), kFocusColour);
    }
}

TEST_F(EntryWindow, DisabledGuardAndFocusToAnotherWindowRunNoCheck) {
    FocusGuard* guard = FocusGuard::install(window.get());
    int checks = 0;
    guard->guard(txtAmount, [&] {
        ++checks;
        return false;
    });
    // Switching the guard off keeps the registered check, which applies again once it is switched
    // back on below.
    guard->setEnabled(false);
    focus(txtAmount);
    QTest::keyClick(txtAmount, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), txtRemarks);
    guard->setEnabled(true);

    focus(txtAmount);
    QWidget other;
    auto* box = new QLineEdit(&other);
    other.show();
    other.activateWindow();
    // The other window has to be active before its box can take the focus, otherwise the switch
    // would not really happen.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    box->setFocus();
    // Covers both halves: the Tab with the guard off and the change of window with it on. A single
    // check in either would show here.
    EXPECT_EQ(checks, 0);
}

// --- An action finishes the edit first ------------------------------------------------------------

// Every way of pressing an action that leaves the focus where it is: the check runs once, a
// refusal stops the action and keeps the focus; an accepted field lets it through once.
TEST_F(EntryWindow, ActionsThatDoNotMoveTheFocusRunTheFieldsCheckFirst) {
    cmdSave->setText("&Save");
    auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), window.get());
    QObject::connect(f2, &QShortcut::activated, [this] { ++saves; });
    auto* tool = new QToolButton(window.get());
    // Without a focus policy a click leaves the focus in the amount box, so no focus change
    // announces the action and the guard has to catch the press itself.
    tool->setFocusPolicy(Qt::NoFocus);
    window->layout()->addWidget(tool);
    QObject::connect(tool, &QToolButton::clicked, [this] { ++saves; });

    FocusGuard* guard = FocusGuard::install(window.get());
    bool accept = false;
    int checks = 0;
    // The check reads accept when it runs, so the loop can turn the same field from refusing to
    // accepting between two presses.
    guard->guard(txtAmount, [&] {
        ++checks;
        return accept;
    });
    const struct {
        const char* way;
        std::function<void()> press;
    } ways[] = {
        {"access key", [&] { QTest::keyClick(txtAmount, Qt::Key_S, Qt::AltModifier); }},
        {"function key", [&] { QTest::keyClick(txtAmount, Qt::Key_F2); }},
        {"button out of the tab order", [&] { clickOn(tool); }},
    };
    for (const auto& way : ways) {
        accept = false;
        checks = saves = 0;
        focus(txtAmount);
        way.press();
        // Also needed after a refusal: a click still on its way would otherwise be counted only
        // after the expectation of zero had passed.
        support::LetAccessKeyClicksFinish();
        EXPECT_EQ(saves, 0) << way.way;
        EXPECT_EQ(checks, 1) << way.way;
        EXPECT_EQ(QApplication::focusWidget(), txtAmount) << way.way;

        accept = true;
        checks = 0;
        // Pressed again without focusing the field first, since the refusal must have left the
        // cashier where the action can be repeated.
        way.press();
        support::LetAccessKeyClicksFinish();
        EXPECT_EQ(saves, 1) << way.way;
        EXPECT_EQ(checks, 1) << way.way;
    }
}

TEST_F(EntryWindow, ActionsMarkedAsCausingNoValidationRunWithoutTheCheck) {
    cmdCancel->setText("&Cancel");
    auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), window.get());
    int calculators = 0;
    QObject::connect(f3, &QShortcut::activated, [&] { ++calculators; });
    FocusGuard::setCausesValidation(cmdCancel, false);
    // The mark works on a shortcut as well as on a button, so a key can be exempt even when no
    // button belongs to it.
    FocusGuard::setCausesValidation(f3, false);
    int checks = 0;
    FocusGuard::install(window.get())->guard(txtAmount, [&] {
        ++checks;
        return false;
    });
    focus(txtAmount);
    QTest::keyClick(txtAmount, Qt::Key_C, Qt::AltModifier);
    QTest::keyClick(txtAmount, Qt::Key_F3);
    support::LetAccessKeyClicksFinish();
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(calculators, 1);
    // The check always refuses, so had it run for either key, that action would have been stopped
    // as well as counted.
    EXPECT_EQ(checks, 0);
}

// A dialog without Enter-to-next-field: Enter in a field presses the default button.
TEST(DialogWithDefaultButton, EnterRunsTheFieldsCheckBeforeTheDefaultButton) {
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* txtCardNo = new QLineEdit(&dialog);
    auto* cmdAccept = new QPushButton("&Accept", &dialog);
    layout->addWidget(txtCardNo);
    layout->addWidget(cmdAccept);
    cmdAccept->setDefault(true);
    int accepts = 0;
    QObject::connect(cmdAccept, &QPushButton::clicked, [&] { ++accepts; });
    ScriptedBoxes boxes;
    // The number is compared as text, so the leading zeros matter. The first entry "999999" is
    // refused with one prompt; "000101" is accepted and adds none.
    FocusGuard::install(&dialog)->guard(txtCardNo, [&] {
        if (txtCardNo->text() == "000101") return true;
        MsgBox("Card number not found.", vbExclamation);
        return false;
    });
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    txtCardNo->setFocus();
    QTest::keyClicks(txtCardNo, "999999");
    // The dialog itself would turn this key into a click on the default button, so the check has
    // to run before the dialog sees it.
    QTest::keyClick(txtCardNo, Qt::Key_Return);
    EXPECT_EQ(accepts, 0);
    EXPECT_EQ(QApplication::focusWidget(), txtCardNo);
    EXPECT_EQ(boxes.prompts(), QStringList({"Card number not found."}));

    // Changing the text from the program is not an attempt to leave; only the Return that follows
    // runs the check again.
    txtCardNo->setText("000101");
    QTest::keyClick(txtCardNo, Qt::Key_Return);
    EXPECT_EQ(accepts, 1);
    EXPECT_EQ(boxes.prompts().size(), 1);
}

// A window's own menu bar: a click on it or one of its commands' keys is a command of the
// form.
TEST_F(EntryWindow, TheFormsOwnMenuWaitsForTheField) {
    auto* bar = new QMenuBar(window.get());
    window->layout()->setMenuBar(bar);
    QMenu* file = bar->addMenu("&File");
    QAction* update = file->addAction("Update Next Voucher Number");
    // The shortcut belongs to an action in the bar, so pressing it neither opens the menu nor
    // moves the focus, and the guard has to notice the key.
    update->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
    int updates = 0;
    QObject::connect(update, &QAction::triggered, [&] { ++updates; });
    int checks = 0;
    FocusGuard::install(window.get())->guard(txtAmount, [&] {
        ++checks;
        return false;
    });
    focus(txtAmount);
    clickOn(bar);
    // A refused click must not open the menu either, as an open menu would already have taken the
    // keyboard from the field.
    EXPECT_FALSE(file->isVisible());
    EXPECT_EQ(checks, 1);
    QTest::keyClick(txtAmount, Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(checks, 2);
    EXPECT_EQ(QApplication::focusWidget(), txtAmount);
}

// An item view's open cell editor is written to its model before the action reads it, after
// the check of the view (which reads the editor) let it through.
TEST_F(EntryWindow, AnOpenCellEditorIsCommittedBeforeTheAction) {
    auto* grid = new QTableWidget(1, 1, window.get());
    window->layout()->addWidget(grid);
    grid->setItem(0, 0, new QTableWidgetItem("5"));
    cmdSave->setText("&Save");
    QString seen;
    // Reads the model from within the click handler, so it records what an action would see at
    // that moment, not what arrives later.
    QObject::connect(cmdSave, &QPushButton::clicked, [&] { seen = grid->item(0, 0)->text(); });
    bool accept = false;
    // The check is registered on the grid, but the focus will sit in the editor inside it, so the
    // guard has to treat the editor as part of the grid.
    FocusGuard::install(window.get())->guard(grid, [&] { return accept; });
    grid->setCurrentCell(0, 0);
    grid->setFocus();
    // Opening the editor moves the focus from the grid into its own child. Although the check
    // refuses at this point, that must not count as leaving.
    grid->editItem(grid->item(0, 0));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    // Changes only the editor's text; the cell keeps "5" until the editor is committed.
    editor->setText("12");
    QTest::keyClick(editor, Qt::Key_S, Qt::AltModifier);
    support::LetAccessKeyClicksFinish();
    // Still empty, so the handler never ran.
    EXPECT_EQ(seen, "");
    EXPECT_EQ(grid->item(0, 0)->text(), "5");  // refused: the model keeps its value
    EXPECT_EQ(QApplication::focusWidget(), editor);

    accept = true;
    QTest::keyClick(editor, Qt::Key_S, Qt::AltModifier);
    support::LetAccessKeyClicksFinish();
    // "12" can only be seen here if the commit came before the click handler read the cell.
    EXPECT_EQ(seen, "12");
}

// An entry form is a child window of the main window: the conventions hold inside the form,
// and going to another child window runs no check.
TEST(ChildForm, ConventionsHoldInsideAFormOfTheMainWindow) {
    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    // Returns the form and hands its controls out through the pointers. The form starts without a
    // parent; addSubWindow wraps it in a subwindow, through which the area takes ownership.
    auto makeForm = [&](QLineEdit** first, QLineEdit** second, QPushButton** button) {
        auto* form = new QWidget;
        auto* layout = new QVBoxLayout(form);
        *first = new QLineEdit(form);
        *second = new QLineEdit(form);
        *button = new QPushButton("OK", form);
        layout->addWidget(*first);
        layout->addWidget(*second);
        layout->addWidget(*button);
        area->addSubWindow(form)->show();
        return form;
    };
    QLineEdit *txtIDNum, *txtPayor, *txtOther, *txtOther2;
    QPushButton *cmdOK, *cmdOther;
    QWidget* frmEntry = makeForm(&txtIDNum, &txtPayor, &cmdOK);
    makeForm(&txtOther, &txtOther2, &cmdOther);
    main.resize(800, 600);
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));

    // The helpers go on the form and not on the main window, which confines them to this one child
    // window.
    EnterMovesFocus::install(frmEntry);
    FocusColour::install(frmEntry);
    bool accept = false;
    int checks = 0;
    FocusGuard::install(frmEntry)->guard(txtIDNum, [&] {
        ++checks;
        return accept;
    });
    int oks = 0;
    QObject::connect(cmdOK, &QPushButton::clicked, [&] { ++oks; });

    // The form's parent is the subwindow that the area wrapped around it. The other form was added
    // last, so this one is activated explicitly before its field takes the focus.
    area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(frmEntry->parentWidget()));
    txtIDNum->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), txtIDNum);
    EXPECT_EQ(txtIDNum->palette().color(QPalette::Base), kFocusColour);

    QTest::keyClick(txtIDNum, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), txtIDNum);
    // A child form has no native window of its own, so the click is sent to the main window and
    // the position is mapped to it.
    const QPoint okPos = cmdOK->mapTo(&main, cmdOK->rect().center());
    QTest::mouseClick(main.windowHandle(), Qt::LeftButton, Qt::NoModifier, okPos);
    EXPECT_EQ(oks, 0);
    EXPECT_EQ(QApplication::focusWidget(), txtIDNum);
    // One check for Return and one for the click; the accepted Return below makes it three.
    EXPECT_EQ(checks, 2);

    accept = true;
    QTest::keyClick(txtIDNum, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), txtPayor);
    EXPECT_EQ(txtPayor->palette().color(QPalette::Base), kFocusColour);
    EXPECT_NE(txtIDNum->palette().color(QPalette::Base), kFocusColour);
    EXPECT_EQ(checks, 3);

    // the main window's own command is not the form's action; the form's access key is
    accept = false;
    int mainCommands = 0;
    auto* mainCommand = new QAction("Inquiry", &main);
    mainCommand->setShortcut(QKeySequence(Qt::Key_F7));
    // The action's shortcut works only once the action is added to a widget, here the main window,
    // which makes it the main window's command.
    main.addAction(mainCommand);
    QObject::connect(mainCommand, &QAction::triggered, [&] { ++mainCommands; });
    cmdOK->setText("&OK");
    txtIDNum->setFocus();
    checks = 0;
    QTest::keyClick(txtIDNum, Qt::Key_F7);
    EXPECT_EQ(mainCommands, 1);
    // The field is set to refuse at this point, yet the command ran, so a main window command
    // neither asks the field nor waits for it.
    EXPECT_EQ(checks, 0);
    QTest::keyClick(txtIDNum, Qt::Key_O, Qt::AltModifier);
    support::LetAccessKeyClicksFinish();
    EXPECT_EQ(oks, 0);
    EXPECT_EQ(checks, 1);
    // Sets a known starting value; what matters below is that going to the other form leaves it
    // unchanged.
    checks = 3;

    // another child window's field is not this form's business
    txtIDNum->setFocus();
    // The check would still refuse, so if it ran the focus would be pulled back and the
    // expectation below would fail.
    txtOther->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), txtOther);
    EXPECT_EQ(checks, 3);
    EXPECT_NE(txtOther->palette().color(QPalette::Base), kFocusColour);
}

// --- The key filter -----------------------------------------------------------------------------

TEST(KeyRules, FilterTheTextAsTheyWouldTheKeys) {
    // In "1,250.50-x+" the comma, minus and letter go while the plus stays, giving "1250.50+". In
    // "1.2.3" only the first point is kept, giving "1.23".
    const struct {
        KeyRules rules;
        const char* in;
        const char* out;
    } cases[] = {
        {KeyRules::Upper(), "dela cruz, juan", "DELA CRUZ, JUAN"},
        {KeyRules::UpperNoApostrophe(), "o'brien", "O`BRIEN"},
        {KeyRules::UnsignedNumber(), "1,250.50-x+", "1250.50+"},
        {KeyRules::UnsignedNumber(), "1.2.3", "1.23"},
        {KeyRules::SignedNumber(), "-12.5a", "-12.5"},
        {KeyRules::Date(), "08/31/2017 x", "08/31/2017 "},  // blanks pass every filter
    };
    for (const auto& c : cases) EXPECT_EQ(c.rules.apply(QString::fromLatin1(c.in)), c.out) << c.in;

    // Starts from default rules and sets only the dropped characters, so the letters keep their
    // case.
    KeyRules dropApostrophe;
    dropApostrophe.dropped = QStringLiteral("'");
    int cursor = 3;  // after "o'b"
    EXPECT_EQ(dropApostrophe.apply("o'brien", &cursor), "obrien");
    // The apostrophe stood before the caret, so dropping it moves the caret from 3 to 2 and it
    // still follows the "b".
    EXPECT_EQ(cursor, 2);
}

TEST_F(EntryWindow, KeyFilterActsOnTypedAndPastedTextButNotOnTheProgramsOwn) {
    // The list names the fields the filter leaves alone, so the remarks box accepts lower case at
    // the end of the test.
    KeyFilter::install(window.get(), KeyRules::UpperNoApostrophe(), {txtRemarks});
    focus(txtPayor);
    QTest::keyClicks(txtPayor, "o'brien");
    EXPECT_EQ(txtPayor->text(), "O`BRIEN");

    QApplication::clipboard()->setText("dela cruz's");
    focus(txtAmount);
    QTest::keyClick(txtAmount, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(txtAmount->text(), "DELA CRUZ`S");
    txtAmount->clear();
    // This paste arrives without a key press, so the filter cannot depend on key events alone.
    txtAmount->paste();  // the context menu's Paste
    EXPECT_EQ(txtAmount->text(), "DELA CRUZ`S");

    // Text set by the program stays exactly as it is, so stored values are not altered merely by
    // being shown.
    txtPayor->setText("o'brien from the database");
    EXPECT_EQ(txtPayor->text(), "o'brien from the database");
    focus(txtPayor);
    // Puts the caret at the end without selecting anything, so the typed "x" is added and does not
    // replace the text.
    txtPayor->end(false);
    QTest::keyClicks(txtPayor, "x");
    EXPECT_EQ(txtPayor->text(), "O`BRIEN FROM THE DATABASEX");  // typing filters the whole box

    focus(txtRemarks);
    QTest::keyClicks(txtRemarks, "free text");
    EXPECT_EQ(txtRemarks->text(), "free text");
}

TEST_F(EntryWindow, NumberFilterDropsWrongKeysWhereverTheCaretIs) {
    // apply sets the rules for a single box, where install covers a whole window.
    KeyFilter::apply(txtAmount, KeyRules::UnsignedNumber());
    focus(txtAmount);
    // The letter, the second point and the minus are dropped as they are typed, which leaves
    // "12.50".
    QTest::keyClicks(txtAmount, "12a.5.0-");
    EXPECT_EQ(txtAmount->text(), "12.50");
    txtAmount->setCursorPosition(2);
    // The caret stands after "12". The dropped "x" must leave it there so that the 3 goes in at
    // that place; a caret thrown to the end would give "12.503".
    QTest::keyClicks(txtAmount, "x3");
    EXPECT_EQ(txtAmount->text(), "123.50");
    EXPECT_EQ(txtAmount->cursorPosition(), 3);
}

}  // namespace
