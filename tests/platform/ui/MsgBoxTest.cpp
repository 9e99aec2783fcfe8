/*
 * Checks the program's message, input and database error boxes in two ways. ScriptedBoxes takes
 * the place of the dialogs: it records what would be shown and returns queued answers, so wording
 * and styles can be compared without a window. ModalDriver lets the real Qt dialogs open and acts
 * on them from inside their modal loop. Either one has to exist, with its answers or steps queued,
 * before the box is called, because the call returns only once the box is answered. The database
 * error tests compare whole texts, so a change of wording there has to be made in their tables
 * too.
 */
#include "platform/ui/MsgBox.h"

#include "platform/db/ErrorCodes.h"
#include "platform/ui/DbErrorBox.h"

#include "support/ModalDriver.h"

#include <QApplication>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace ui;

TEST(ScriptedBoxes, RecordsEveryBoxWithTheApplicationTitleWhenNoneIsGiven) {
    ScriptedBoxes boxes;
    MsgBox("Item does not exists.", vbExclamation);
    MsgBox("Exit Cashier System??", vbOKCancel, "Cashier System");
    InputBox("Enter the new OR number:", "OR Number", "123");

    // Stops the test if a box is missing, since the lines below index the list.
    ASSERT_EQ(boxes.shown().size(), 3u);
    EXPECT_FALSE(boxes.shown()[0].isInput);
    EXPECT_EQ(boxes.shown()[0].title, "Drovanel");
    EXPECT_EQ(boxes.shown()[0].style, vbExclamation);
    EXPECT_EQ(boxes.shown()[1].title, "Cashier System");
    EXPECT_EQ(boxes.shown()[1].style, vbOKCancel);
    EXPECT_TRUE(boxes.shown()[2].isInput);
    EXPECT_EQ(boxes.shown()[2].title, "OR Number");
    EXPECT_EQ(boxes.prompts(), QStringList({"Item does not exists.", "Exit Cashier System??",
                                            "Enter the new OR number:"}));
}

// Buttons and texts are queued apart, and order counts only within each kind. Both buttons are
// queued before the texts here, yet the second call, an InputBox, gets "OR000123" and the Yes
// waits for the next MsgBox.
TEST(ScriptedBoxes, GivesTheScriptedAnswersInOrder) {
    ScriptedBoxes boxes;
    boxes.answer(vbNo);
    boxes.answer(vbYes);
    boxes.answerText("OR000123");
    boxes.answerText("");
    EXPECT_EQ(MsgBox("First?", vbYesNo), vbNo);
    EXPECT_EQ(InputBox("Number?"), "OR000123");
    EXPECT_EQ(MsgBox("Second?", vbYesNo), vbYes);
    EXPECT_EQ(InputBox("Again?"), "");
}

// Without a scripted answer the style decides: the default-button flag picks by place among the
// buttons shown. Yes, No, Cancel with the second as default gives No, and the added icon does not
// change that.
TEST(ScriptedBoxes, EmptyScriptGivesTheDefaultButton) {
    ScriptedBoxes boxes;
    const struct {
        int style;
        int answer;
    } cases[] = {
        {vbOKOnly, vbOK},
        {vbOKCancel | vbQuestion, vbOK},
        {vbYesNo | vbDefaultButton2, vbNo},
        {vbYesNoCancel | vbDefaultButton3, vbCancel},
        {vbYesNoCancel | vbDefaultButton2 | vbExclamation, vbNo},
        {vbAbortRetryIgnore, vbAbort},
        {vbRetryCancel | vbDefaultButton2, vbCancel},
        {vbYesNo | vbDefaultButton3, vbYes},  // no third button: the first is the default
    };
    for (const auto& c : cases) EXPECT_EQ(MsgBox("?", c.style), c.answer) << c.style;
    // An unscripted input box acts as if cancelled: the offered text is not returned.
    EXPECT_EQ(InputBox("Text?", "", "typed default"), "");
}

// The newest script takes the calls until its scope ends; then the one before it resumes with its
// queue and record untouched.
TEST(ScriptedBoxes, InnerScriptHandsBackToTheOuterOne) {
    ScriptedBoxes outer;
    outer.answer(vbCancel);
    {
        ScriptedBoxes inner;
        inner.answer(vbRetry);
        // Had this box used the outer script's answer, it would have returned Cancel.
        EXPECT_EQ(MsgBox("inner", vbRetryCancel), vbRetry);
        EXPECT_EQ(inner.shown().size(), 1u);
    }
    // The default here would be OK, so Cancel shows that the outer answer was still waiting.
    EXPECT_EQ(MsgBox("outer", vbOKCancel), vbCancel);
    EXPECT_EQ(outer.prompts(), QStringList({"outer"}));
}

TEST(ScriptedBoxes, HookRunsForEachBoxAndMayShowAnother) {
    ScriptedBoxes boxes;
    int calls = 0;
    // The hook runs for the box it opens as well, which is why two calls are counted. The test on
    // the prompt keeps it from opening boxes without end.
    boxes.onShow([&](const ShownBox& box) {
        ++calls;
        if (box.prompt == "first") MsgBox("from the hook");
    });
    MsgBox("first");
    EXPECT_EQ(calls, 2);
    // "first" comes before the nested prompt, so a box is recorded before its hook runs.
    EXPECT_EQ(boxes.prompts(), QStringList({"first", "from the hook"}));
}

// Real boxes, driven through the modal helper by the keys a cashier would press.

TEST(MsgBox, RealBoxShowsTitleIconAndDefaultButton) {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    ModalDriver driver;
    // Runs while MsgBox is still waiting, so what the checks below need is copied out before the
    // key closes the box.
    driver.then([&](QDialog& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        // A failed ASSERT leaves only this lambda, not the test.
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = static_cast<int>(box->buttons().size());
        QTest::keyClick(box, Qt::Key_Return);  // the default button
    });
    // Return presses whichever button is the default, so No proves that the second-button flag
    // reached the real box.
    EXPECT_EQ(MsgBox("Save this receipt?", vbYesNo | vbQuestion | vbDefaultButton2, "Message"), vbNo);
    EXPECT_EQ(title, "Message");
    EXPECT_EQ(text, "Save this receipt?");
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_EQ(buttons, 2);
}

TEST(MsgBox, RealBoxEscapeGivesCancel) {
    ModalDriver driver;
    int width = 0;
    driver.then([&](QDialog& box) {
        // Read before the key press, while the box is still open.
        width = box.width();
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    EXPECT_EQ(MsgBox("Exit Cashier System??", vbOKCancel, "Cashier System"), vbCancel);
    // The whole title shows: the box is as wide as its title needs, not only its text.
    EXPECT_GE(width, TitleWidth("Cashier System"));
    // TitleWidth must allow for more than the letters themselves, or the comparison above would
    // prove too little.
    EXPECT_GT(TitleWidth("Cashier System"), QFontMetrics(QApplication::font()).horizontalAdvance("Cashier System"));
}

// No step is queued, so the driver itself has to close each box; otherwise the modal call would
// never return. Its list of opened titles grows over both calls.
TEST(MsgBox, AnyBoxLeftOpenByTheDriverIsCancelled) {
    ModalDriver driver;
    EXPECT_EQ(MsgBox("Exit Cashier System??", vbOKCancel | vbQuestion, "Cashier System"), vbCancel);
    EXPECT_EQ(driver.opened(), std::vector<QString>{QStringLiteral("Cashier System")});
    EXPECT_EQ(InputBox("OR number:", "Posting", "OR000001"), "");
    EXPECT_EQ(driver.opened().size(), 2u);
}

TEST(InputBox, RealBoxReturnsTypedTextOrEmptyWhenCancelled) {
    QString title;
    ModalDriver driver;
    int width = 0;
    driver.then([&](QDialog& dialog) {
        QWidget* w = &dialog;
        title = w->windowTitle();
        width = w->width();
        auto* edit = w->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        // With the offered text selected, typing replaces it instead of adding to it.
        edit->selectAll();
        QTest::keyClicks(edit, "OR000777");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_EQ(InputBox("OR number:", "", "OR000001"), "OR000777");
    // An empty title falls back to the application's title, as for a message box.
    EXPECT_EQ(title, "Drovanel");
    EXPECT_GE(width, TitleWidth("Drovanel"));

    // The first step was used up by the first box, so the second needs its own.
    driver.then([](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    EXPECT_EQ(InputBox("OR number:", "Posting", "OR000001"), "");
}

// A procedure's refusal by one of the hospital's rules (the server's 50000 for a raised
// message) shows its words, after the caller's lead, under the exclamation icon; a fault shows
// its number and source under the critical icon. A server's words come behind the names of
// the driver and the server that passed them on.
TEST(DbErrorBox, ARefusalShowsItsWordsAndAFaultItsNumber) {
    const QString lead = QStringLiteral("No voucher was changed.");
    // Number 50000 alone does not make a refusal: with an empty description, as in the last case,
    // there are no words to show and the box takes the fault's form. The bracketed names before a
    // server's words are cut off in a refusal. A fault under a lead reads lead, advice, then
    // details.
    const struct {
        long number;
        const char* source;
        const char* description;
        QString lead;
        const char* shown;
        int icon;
    } cases[] = {
        {50000, "Embedded database", "Released already, so nothing was recalled: RF00000901.", QString(),
         "Released already, so nothing was recalled: RF00000901.", vbExclamation},
        {50000, "Embedded database", "Released already, so nothing was recalled: RF00000901.", lead,
         "No voucher was changed.\n\nReleased already, so nothing was recalled: RF00000901.", vbExclamation},
        {50000, "ODBC", "[Driver][ODBC Driver][SQL Server]Nothing was cancelled: OR1 is posted.",
         QString(), "Nothing was cancelled: OR1 is posted.", vbExclamation},
        {2812, "Embedded database", "Could not find stored procedure 'billing..spNone'.", QString(),
         "Error 2812 (Embedded database):\nCould not find stored procedure 'billing..spNone'.", vbCritical},
        {db::errc::kProcedureFault, "Embedded database", "billing..spX: bad_alloc", lead,
         "No voucher was changed.\n\nTry again; if it fails again, call the system administrator.\n\nDetails for the "
         "system administrator:\nError 3248 (Embedded database):\nbilling..spX: bad_alloc",
         vbCritical},
        {50000, "ODBC", "", QString(), "Error 50000 (ODBC):\n", vbCritical},
    };
    for (const auto& c : cases) {
        // A new script for each case, so the first recorded box is this case's box.
        ScriptedBoxes boxes;
        DbErrorBox(db::DbError(c.number, QString::fromLatin1(c.source), QString::fromLatin1(c.description)), c.lead);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].prompt, QString::fromLatin1(c.shown));
        // The mask keeps the icon's bits of the style and drops the buttons' bits, so only the
        // icon is compared.
        EXPECT_EQ(boxes.shown()[0].style & 0x70, c.icon) << c.shown;
    }
}

// What follows a save's outcome ("... was not saved." and the like): what the cashier is to do,
// by the kind of failure, then the engine's number, source and description as a detail; no
// failure adds nothing.
TEST(DbErrorBox, APartFollowsAMessageWithWhatToDoThenTheEnginesWordsAsADetail) {
    const QString detail = QStringLiteral("\n\nDetails for the system administrator:\n");
    // Advice depends on source and number together. From the embedded engine, small numbers are
    // SQLite's result codes; 778 is an extended one, 3 * 256 + 10, whose low byte 10 is the I/O
    // error. The same source can also carry a server number, such as 2627 for a duplicate key.
    // Numbers without advice of their own get the general "Try again".
    const struct {
        db::ErrorInfo error;
        const char* advice;
    } cases[] = {
        {{13, QStringLiteral("Embedded database"), QStringLiteral("database or disk is full")},
         "The disk is full. Free space on it (or call the system administrator), then try again."},
        {{1105, QStringLiteral("ODBC"), QStringLiteral("[SQL Server]Could not allocate space")},
         "The disk is full. Free space on it (or call the system administrator), then try again."},
        {{2627, QStringLiteral("Embedded database"), QStringLiteral("Violation of PRIMARY KEY constraint: receipt OR1 is "
                                                                    "already on file.")},
         "Its number was used meanwhile by another save (another copy of the program, or another workstation). Try "
         "again."},
        {{778, QStringLiteral("Embedded database"), QStringLiteral("disk I/O error")},
         "The disk could not be read or written. Call the system administrator before trying again."},
        {{8, QStringLiteral("Embedded database"), QStringLiteral("attempt to write a readonly database")},
         "The data folder cannot be written to. Call the system administrator."},
        {{5, QStringLiteral("Embedded database"), QStringLiteral("database is locked")},
         "Another save was using the data. Wait a moment, then try again."},
        {{11, QStringLiteral("Embedded database"), QStringLiteral("database disk image is malformed")},
         "The data folder is damaged. Save nothing more and call the system administrator."},
        {{0, QStringLiteral("Embedded database"), QStringLiteral("connection lost")},
         "Try again; if it fails again, call the system administrator."},
        // The server's numbers are not the engine's: 13 from ODBC is no full disk.
        {{13, QStringLiteral("ODBC"), QStringLiteral("[SQL Server]Something else")},
         "Try again; if it fails again, call the system administrator."},
    };
    // The description is expected whole, with its bracketed prefix, unlike in a refusal's box.
    // Source and description are filled in by one arg call, so a percent sign in the source could
    // not be taken for a placeholder.
    for (const auto& c : cases)
        EXPECT_EQ(DbErrorPart(c.error), QStringLiteral("\n\n") + QString::fromLatin1(c.advice) + detail +
                                            QStringLiteral("Error %1 (%2):\n%3").arg(c.error.Number).arg(c.error.Source, c.error.Description))
            << c.advice;
    // Number 0 alone does not mean success: the "connection lost" case above has it too and still
    // gets advice. Here the source and description are empty as well.
    EXPECT_EQ(DbErrorPart({}), QString());
}

}  // namespace
