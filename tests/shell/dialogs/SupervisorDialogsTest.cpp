// The supervisor password dialog and the access-code dialog as windows: what they accept,
// their messages, their keys, and IDs that try to change the statement.

#include "shell/dialogs/frmPassword.h"
#include "shell/dialogs/frmTransaction_UserValidation.h"

#include "../DemoDatabaseFixture.h"

#include "platform/ui/AppInfo.h"
#include "platform/ui/MsgBox.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Drives both supervisor dialogs as live windows over the demo database: the tests fill boxes,
// click or send keys, then read what the dialog left behind. The password dialog answers through
// its own OKCharge and VerifyID, while the access-code dialog writes SupervisorID and
// SupervisorName into the shared session, so one block's result is still there when the next
// begins. Messages are captured by ui::ScriptedBoxes, which must exist before the action that
// raises them. Tests that depend on keyboard focus wait for the window to become active first.
class SupervisorDialogs : public DemoDatabaseTest {};

TEST_F(SupervisorDialogs, PasswordDialogAcceptsTheSupervisorAndRetriesOtherwise) {
    ui::ScriptedBoxes boxes;
    frmPassword dialog;
    dialog.show();
    EXPECT_FALSE(dialog.OKCharge);
    // Put unescaped between quotes in a statement, this ID would close the literal and add a
    // condition true for every row. The refusal below shows it is taken as plain text.
    dialog.txtUserID->setText(QStringLiteral("' or '1'='1"));
    dialog.txtPassword->setText(QStringLiteral("supervisor"));
    dialog.cmdEnter->click();
    // ASSERT, not EXPECT: the next lines index the first box, which would be out of range if none
    // was shown.
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].prompt, QStringLiteral("Password not valid!"));
    EXPECT_EQ(boxes.shown()[0].title, ui::AppTitle());
    EXPECT_EQ(boxes.shown()[0].style, ui::vbInformation);
    EXPECT_FALSE(dialog.OKCharge);
    EXPECT_TRUE(dialog.isVisible());

    // The second try uses the same open window. The ID is typed as " 2001 " and must come back in
    // VerifyID as "2001", so callers get it without the spaces.
    dialog.txtUserID->setText(QStringLiteral(" 2001 "));
    dialog.txtPassword->setText(QStringLiteral(" supervisor "));
    dialog.cmdEnter->click();
    EXPECT_TRUE(dialog.OKCharge);
    EXPECT_EQ(dialog.VerifyID, QStringLiteral("2001"));
    EXPECT_FALSE(dialog.isVisible());

    // Shown again, it starts without a result.
    dialog.show();
    EXPECT_FALSE(dialog.OKCharge);
    EXPECT_TRUE(dialog.VerifyID.isEmpty());
}

// The ID typed and Enter: the focus is in the box captioned "Password" (it had no caption);
// the ID box is captioned "ID".
TEST_F(SupervisorDialogs, PasswordDialogCaptionsBothBoxes) {
    frmPassword dialog;
    dialog.show();
    // Qt gives keyboard focus only to a widget in the active window; before that focusWidget() may
    // be null and the keys below would have no target.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // Finds a caption through the label's buddy link, not its position. A hidden label does not
    // count, and "(none)" makes a missing caption readable in the failure output.
    const auto captionOf = [&dialog](const QWidget* box) {
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            if (label->buddy() == box && label->isVisible()) return label->text();
        return QStringLiteral("(none)");
    };
    EXPECT_EQ(captionOf(QApplication::focusWidget()), "ID");
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2001"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Enter in the ID box moves on to the password instead of submitting.
    ASSERT_EQ(QApplication::focusWidget(), dialog.txtPassword);
    EXPECT_EQ(captionOf(dialog.txtPassword), "Password");
}

TEST_F(SupervisorDialogs, PasswordDialogReportsADatabaseFailureAndStaysOpen) {
    ui::ScriptedBoxes boxes;
    frmPassword dialog;
    dialog.show();
    dialog.txtUserID->setText(QStringLiteral("O'Brien"));
    dialog.txtPassword->setText(QStringLiteral("supervisor"));
    // The test relies on this copy sharing its connection with the one the dialog uses: closing it
    // here is what makes the check fail on the click.
    db::Connection shared = session::Current().CurrentUser->SQLConnection();
    shared.Close();
    dialog.cmdEnter->click();  // the failure stays inside the click
    ASSERT_EQ(boxes.shown().size(), 1u);
    // Only the beginning is compared, up to "Error "; the details that follow come from the
    // database failure itself and are printed if the match fails.
    EXPECT_TRUE(boxes.shown()[0].prompt.startsWith(QStringLiteral("The password could not be checked.\n\nThe data could not be reached. Try again; if "
                                                             "it fails again, call the system administrator.\n\nDetails for "
                                                             "the system administrator:\nError ")))
        << boxes.shown()[0].prompt.toStdString();
    // A failed check is critical, while a wrong password is only vbInformation, so the two cases
    // can be told apart.
    EXPECT_EQ(boxes.shown()[0].style, ui::vbCritical);
    EXPECT_FALSE(dialog.OKCharge);
    EXPECT_TRUE(dialog.VerifyID.isEmpty());
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(SupervisorDialogs, AccessCodeDialogSetsTheSupervisorOrRefusesAndCloses) {
    {
        // A leftover ID is planted so that the constructor alone, before show(), must clear it.
        // Otherwise a cancelled dialog would leave an earlier supervisor's approval in force.
        session::Current().SupervisorID = QStringLiteral("old");
        frmTransaction_UserValidation dialog;
        EXPECT_TRUE(session::Current().SupervisorID.isEmpty());
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        dialog.txtUserID->setFocus();
        QTest::keyClicks(dialog.txtUserID, QStringLiteral("20'01"));
        EXPECT_EQ(dialog.txtUserID->text(), QStringLiteral("2001"));  // the apostrophe is dropped
        QTest::keyClick(dialog.txtUserID, Qt::Key_Return);
        // The first Return only moves from the ID to the access code; the second one, in the
        // access code, submits.
        EXPECT_TRUE(dialog.txtAccessCode->hasFocus());
        QTest::keyClicks(dialog.txtAccessCode, QStringLiteral("2468"));
        QTest::keyClick(dialog.txtAccessCode, Qt::Key_Return);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(session::Current().SupervisorID, QStringLiteral("2001"));
        EXPECT_EQ(session::Current().SupervisorName, QStringLiteral("REYES, JOSE RAMOS"));
    }
    {
        // The session still holds 2001 and the name from the block above, so the empty fields
        // checked at the end prove that both were cleared.
        ui::ScriptedBoxes boxes;
        frmTransaction_UserValidation dialog;
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        dialog.txtUserID->setText(QStringLiteral("1001"));  // a cashier: no supervisor right
        dialog.txtAccessCode->setFocus();
        QTest::keyClicks(dialog.txtAccessCode, QStringLiteral("2468"));
        QTest::keyClick(dialog.txtAccessCode, Qt::Key_Return);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].prompt,
                  QStringLiteral("You are not allowed to used this option. Please contact MIS Department!"));
        EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Important!"));
        EXPECT_EQ(boxes.shown()[0].style, ui::vbCritical);
        // Unlike the password dialog, which stays open for another try, a refusal here ends the
        // dialog after its one message.
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_TRUE(session::Current().SupervisorID.isEmpty());
        EXPECT_TRUE(session::Current().SupervisorName.isEmpty());
    }
    {
        frmTransaction_UserValidation dialog;
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        dialog.txtUserID->setFocus();
        QTest::keyClicks(dialog.txtUserID, QStringLiteral("2001"));
        // Escape is pressed with a valid supervisor ID typed but no access code: the ID alone must
        // not reach the session.
        QTest::keyClick(dialog.txtUserID, Qt::Key_Escape);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_TRUE(session::Current().SupervisorID.isEmpty());
    }
}

TEST_F(SupervisorDialogs, APastedIDWithApostrophesLosesThemAndFindsNoOne) {
    ui::ScriptedBoxes boxes;
    frmTransaction_UserValidation dialog;
    dialog.txtUserID->setText(QStringLiteral("x"));
    dialog.txtUserID->selectAll();
    // insert() replaces the selected "x" without any key events, so dropping apostrophes on key
    // presses alone would not pass this test.
    dialog.txtUserID->insert(QStringLiteral("' or '1'='1"));  // as a paste arrives
    EXPECT_FALSE(dialog.txtUserID->text().contains(QLatin1Char('\'')));
    dialog.txtAccessCode->setText(QStringLiteral("2468"));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.txtAccessCode->setFocus();
    QTest::keyClick(dialog.txtAccessCode, Qt::Key_Return);
    // Without its apostrophes the pasted text reads " or 1=1", which matches no user, so the
    // correct-looking access code gains nothing and one message appears.
    EXPECT_TRUE(session::Current().SupervisorID.isEmpty());
    EXPECT_EQ(boxes.shown().size(), 1u);
}

}  // namespace
