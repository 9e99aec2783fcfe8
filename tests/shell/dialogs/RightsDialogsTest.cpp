// The collector log-in, the head-cashier update, the stand-by lock and the user-rights
// window, offscreen on a fresh demo database.

#include "shell/dialogs/frmCollectorEntry.h"
#include "shell/dialogs/frmHeadCashier.h"
#include "shell/dialogs/frmOptions.h"
#include "shell/dialogs/frmStandBy.h"
#include "shell/dialogs/frmUserPassword.h"
#include "shell/dialogs/frmUserSettings.h"

#include "../DemoDatabaseFixture.h"
#include "support/AccessKeys.h"
#include "support/ModalDriver.h"

#include "platform/suite/frmLogin.h"
#include "platform/ui/AppInfo.h"
#include "platform/ui/MsgBox.h"
#include "session/Session.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Runs the shell's rights and log-in dialogs offscreen by sending their widgets keys and clicks,
// then checks the message boxes shown, the session fields and the database rows. The fixture first
// puts known collector and head-cashier codes into the session, so a test can tell a changed value
// from an untouched one. ScriptedBoxes collects message boxes and supplies scripted answers, while
// ModalDriver runs a handler for a dialog that opens on top, looked up by object name; both have
// to be set up before the click that needs them. The derived fixture for the user-rights window
// adds helpers that search, read ticks and read saved rights, and it records requests to reapply
// menu rights.
class RightsDialogs : public DemoDatabaseTest {
protected:
    // The base set-up runs first, as it prepares the database and session that these two codes are
    // then written over. The codes differ on purpose: a test that expects 1001 to become 2001, or
    // the reverse, cannot pass on the starting value.
    void SetUp() override {
        DemoDatabaseTest::SetUp();
        session::Current().CollectorID = QStringLiteral("1001");
        session::Current().HeadCashierID = QStringLiteral("2001");
    }

    // Types a code into the dialog's code box and presses Enter, as the cashier does.
    static void TypeCode(CollectorCodeDialog& dialog, const QString& code) {
        // The focus comes first so that the Enter below is handled as coming from the code box.
        // Selecting the old text makes the typed keys replace it; without that, a second code
        // would be added to the first, giving 9'91001 instead of 1001.
        dialog.txtCollectorID->setFocus();
        dialog.txtCollectorID->selectAll();
        QTest::keyClicks(dialog.txtCollectorID, code);
        QTest::keyClick(dialog.txtCollectorID, Qt::Key_Return);
    }
};

// ---------------------------------------------------------------- collector log-in

TEST_F(RightsDialogs, CollectorCodesWithApostrophesOrUnknownAreRefusedInTheBox) {
    ui::ScriptedBoxes boxes;
    frmCollectorEntry dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_FALSE(dialog.cmdProceed->isEnabled());

    struct Case { const char* code; };
    // If an apostrophe ended the SQL text, the first code would be a syntax error and the second a
    // condition true for every row. Expecting the same not-found message as for the plain unknown
    // 9999 pins that the code is compared as ordinary text.
    for (const Case& c : {Case{"20'01"}, Case{"' or '1'='1"}, Case{"9999"}, Case{""}}) {
        SCOPED_TRACE(c.code);
        boxes.clear();
        // A name is planted before each try, because the box would otherwise be empty already and
        // the later check could not show that a refusal clears it.
        dialog.txtCollectorName->setText(QStringLiteral("stale"));
        TypeCode(dialog, QString::fromUtf8(c.code));
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].prompt, QStringLiteral("Collector not found on file."));
        EXPECT_EQ(boxes.shown()[0].title, ui::AppTitle());
        EXPECT_EQ(boxes.shown()[0].style, ui::vbOKOnly);
        EXPECT_TRUE(dialog.txtCollectorID->hasFocus());
        EXPECT_TRUE(dialog.txtCollectorName->text().isEmpty());
        EXPECT_FALSE(dialog.cmdProceed->isEnabled());
    }
    // A refused code must leave the session alone; the collector changes on Proceed, not while a
    // code is being checked.
    EXPECT_EQ(session::Current().CollectorID, QStringLiteral("1001"));

    // Cancel changes nothing.
    dialog.cmdCancel->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(session::Current().CollectorID, QStringLiteral("1001"));
}

// The user logged in is Maria and the collector code entered belongs to Jose, so the name in the
// reopened shift dialog tells which of the two was used to look up the shift.
TEST_F(RightsDialogs, CollectorLogInSetsTheCollectorAndReopensTheShiftOfTheLoggedInUser) {
    ui::ScriptedBoxes boxes;
    ModalDriver driver;
    QString shiftCashier;
    // The handler has to be registered before Proceed is clicked, because the shift dialog opens
    // and closes within that click. It copies the cashier's name out, so that the check below does
    // not depend on the dialog still existing.
    driver.On(QStringLiteral("frmOptions"), [&](QWidget* w) {
        auto* options = static_cast<frmOptions*>(w);
        shiftCashier = options->txtCashier->text();
        options->reject();  // the answer is not used
    });

    frmCollectorEntry dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    TypeCode(dialog, QStringLiteral("2001"));
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(dialog.txtCollectorName->text(), QStringLiteral("Jose R. Reyes"));
    ASSERT_TRUE(dialog.cmdProceed->isEnabled());

    dialog.cmdProceed->click();
    EXPECT_EQ(session::Current().CollectorID, QStringLiteral("2001"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(driver.Seen().contains(QStringLiteral("frmOptions")));
    EXPECT_EQ(shiftCashier, QStringLiteral("Maria S. Dela Cruz"));  // the user's row, not the collector's
}

// A passed check enables Proceed, but the text can still change afterwards. Proceed therefore has
// to look the code up again: here 2001 passes, the box then reads 20'01, and the collector must
// stay 1001 with the dialog still open.
TEST_F(RightsDialogs, ProceedChecksACodeChangedAfterTheCheck) {
    ui::ScriptedBoxes boxes;
    frmCollectorEntry dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    TypeCode(dialog, QStringLiteral("2001"));
    ASSERT_TRUE(dialog.cmdProceed->isEnabled());
    dialog.txtCollectorID->setText(QStringLiteral("20'01"));  // changed without leaving the box
    // The handler is called directly, so the second check is exercised whether or not the edit has
    // already disabled the button.
    dialog.cmdProceed_Click();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].prompt, QStringLiteral("Collector not found on file."));
    EXPECT_EQ(session::Current().CollectorID, QStringLiteral("1001"));
    EXPECT_TRUE(dialog.isVisible());
}

// Enter on a focused Proceed or Cancel presses it, in both code dialogs, as a click would.
TEST_F(RightsDialogs, EnterOnAFocusedButtonPressesIt) {
    ui::ScriptedBoxes boxes;
    ModalDriver driver;  // the shift dialog the collector log-in reopens is cancelled
    {
        // Each dialog lives in its own block and is destroyed before the next one opens, so that
        // no earlier window competes for the active window or the focus.
        frmCollectorEntry dialog;
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        TypeCode(dialog, QStringLiteral("2001"));
        dialog.cmdProceed->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), dialog.cmdProceed);
        QTest::keyClick(dialog.cmdProceed, Qt::Key_Return);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(session::Current().CollectorID, QStringLiteral("2001"));
        // Comparing with a one-entry list also proves that Enter pressed the button once. A second
        // press, for example through a default button as well as the focused one, would add
        // another frmOptions.
        EXPECT_EQ(driver.Seen(), QStringList{QStringLiteral("frmOptions")});
    }
    {
        frmHeadCashier dialog;
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        TypeCode(dialog, QStringLiteral("1001"));
        dialog.cmdProceed->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), dialog.cmdProceed);
        // Qt reports the keypad's Enter as a different key from Return, so a dialog that handled
        // Return alone would pass the block above and fail here.
        QTest::keyClick(dialog.cmdProceed, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(session::Current().HeadCashierID, QStringLiteral("1001"));
    }
    {
        frmHeadCashier dialog;
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        dialog.cmdCancel->setFocus();
        QTest::keyClick(dialog.cmdCancel, Qt::Key_Return);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_FALSE(dialog.isVisible());
    }
    // The 1001 was written by the second block; the cancelled dialog in the third block must not
    // have put another value over it.
    EXPECT_EQ(Scalar(QStringLiteral("select HeadCashierID from BILLING..tbCashOptions")), QStringLiteral("1001"));
}

// ---------------------------------------------------------------- head cashier

TEST_F(RightsDialogs, HeadCashierUpdateWritesEveryCashOptionsRow) {
    // A second options row is added so that an update limited to one row would be noticed. After
    // the save both counts must be 2: each row carries the new code, and the save changed rows
    // rather than inserting one.
    session::Current().Db.Execute(QStringLiteral("insert into BILLING..tbCashOptions (ID, HeadCashierID) values (2, '2001')"));
    ui::ScriptedBoxes boxes;
    frmHeadCashier dialog;
    // These checks come before show(), so the title, code and name must already be filled in by
    // the constructor from the session's head cashier.
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Update Head Cashier"));
    EXPECT_EQ(dialog.txtCollectorID->text(), QStringLiteral("2001"));
    EXPECT_EQ(dialog.txtCollectorName->text(), QStringLiteral("Jose R. Reyes"));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));

    TypeCode(dialog, QStringLiteral("9'9"));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].prompt, QStringLiteral("Cashier not found on file."));
    EXPECT_FALSE(dialog.cmdProceed->isEnabled());

    // Emptying the record here makes the later count of one cover both steps: the valid code
    // raises no message of its own, and Proceed raises just the confirmation.
    boxes.clear();
    TypeCode(dialog, QStringLiteral("1001"));
    EXPECT_EQ(dialog.txtCollectorName->text(), QStringLiteral("Maria S. Dela Cruz"));
    dialog.cmdProceed->click();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].prompt, QStringLiteral("Head cashier has been updated."));
    EXPECT_EQ(boxes.shown()[0].style, ui::vbInformation);
    EXPECT_EQ(boxes.shown()[0].title, ui::AppTitle());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(session::Current().HeadCashierID, QStringLiteral("1001"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from BILLING..tbCashOptions where HeadCashierID = '1001'")),
              QStringLiteral("2"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from BILLING..tbCashOptions")), QStringLiteral("2"));
}

TEST_F(RightsDialogs, HeadCashierOpensEmptyWithoutOneAndCancelChangesNothing) {
    // The code has to be cleared before the dialog is constructed, as the constructor reads it.
    // The session then holds no head cashier while the table still holds 2001, so the checks at
    // the end can tell a change in either place.
    session::Current().HeadCashierID.clear();
    ui::ScriptedBoxes boxes;
    frmHeadCashier dialog;
    EXPECT_TRUE(dialog.txtCollectorID->text().isEmpty());
    EXPECT_TRUE(dialog.txtCollectorName->text().isEmpty());
    EXPECT_FALSE(dialog.cmdProceed->isEnabled());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // Leaving an unknown code for Cancel runs no check.
    dialog.txtCollectorID->setFocus();
    QTest::keyClicks(dialog.txtCollectorID, QStringLiteral("9999"));
    QTest::mouseClick(dialog.cmdCancel, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(session::Current().HeadCashierID.isEmpty());
    EXPECT_EQ(Scalar(QStringLiteral("select HeadCashierID from BILLING..tbCashOptions")), QStringLiteral("2001"));
    EXPECT_TRUE(boxes.shown().empty());
}

// ---------------------------------------------------------------- stand-by lock

TEST_F(RightsDialogs, StandByStaysLockedInOneWindowUntilALogInSucceeds) {
    ui::ScriptedBoxes boxes;
    ModalDriver driver;
    // Holding the shared pointer keeps the earlier user object alive for the whole test. A new
    // user therefore cannot be given the same address, and the comparisons below really tell
    // whether the object was replaced.
    const std::shared_ptr<suite::clsCurrentUser> before = session::Current().CurrentUser;
    const QString connectionBefore = session::Current().Db.ConnectionString();

    frmStandBy standBy;
    EXPECT_EQ(standBy.vkLabel1->text(), QStringLiteral("STAND BY MODE"));
    standBy.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&standBy));

    // Escape and the close box do not end the lock.
    QTest::keyClick(&standBy, Qt::Key_Escape);
    standBy.close();
    EXPECT_TRUE(standBy.isVisible());

    // A wrong password, then the log-in is cancelled: still locked, same window, same user.
    driver.On(QStringLiteral("frmLogin"), [](QWidget* w) {
        auto* login = static_cast<suite::frmLogin*>(w);
        login->txtUserID->setText(QStringLiteral("2001"));
        login->txtPassword->setText(QStringLiteral("wrong"));
        login->cmdOK->click();
        login->cmdCancel->click();
    });
    standBy.cmdOK->click();
    EXPECT_TRUE(standBy.isVisible());
    EXPECT_FALSE(standBy.Unlocked());
    EXPECT_EQ(session::Current().CurrentUser, before);
    EXPECT_EQ(boxes.shown().size(), 1u);  // the log-in's own wrong-password message

    // A wrong password, then the right one, in the next log-in: unlocked by another user.
    driver.On(QStringLiteral("frmLogin"), [](QWidget* w) {
        auto* login = static_cast<suite::frmLogin*>(w);
        login->txtUserID->setText(QStringLiteral("2001"));
        login->txtPassword->setText(QStringLiteral("Supervisor"));
        login->cmdOK->click();
        login->txtPassword->setText(QStringLiteral("supervisor"));
        login->cmdOK->click();
    });
    standBy.cmdOK->click();
    EXPECT_TRUE(standBy.Unlocked());
    EXPECT_FALSE(standBy.isVisible());
    EXPECT_EQ(standBy.result(), QDialog::Accepted);
    EXPECT_EQ(driver.Seen().count(QStringLiteral("frmLogin")), 2);
    EXPECT_EQ(boxes.shown().size(), 2u);  // the second log-in's wrong try
    // Never more than the one lock window.
    int locks = 0;
    // Qt's list of top-level widgets includes hidden ones, so an extra lock window that was
    // created and then hidden would be counted too. The one expected is standBy itself, which is
    // closed by now but still in scope.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmStandBy")) ++locks;
    EXPECT_EQ(locks, 1);

    // Unlocking replaces the user object rather than editing the old one, so code that kept the
    // earlier pointer would still see the earlier user.
    ASSERT_NE(session::Current().CurrentUser, before);
    EXPECT_TRUE(session::Current().CurrentUser->Connected());
    EXPECT_EQ(session::Current().CurrentUser->EmployeeCode(), QStringLiteral("2001"));
    EXPECT_EQ(session::Current().CurrentUser->PasswordDeptCode, QStringLiteral("47"));
    // The shared connection, the collector and the rest stay as they were.
    EXPECT_TRUE(session::Current().Db.IsOpen());
    EXPECT_EQ(session::Current().Db.ConnectionString(), connectionBefore);
    EXPECT_EQ(session::Current().CurrentUser->SQLConnection().ConnectionString(), connectionBefore);
    EXPECT_EQ(session::Current().CollectorID, QStringLiteral("1001"));
}

// ---------------------------------------------------------------- user rights

class UserSettingsWindow : public RightsDialogs {
protected:
    // Creates a fresh window and sets the module and the callback before show(), because the tests
    // expect the right page to be chosen as soon as this returns. The callback stands in for the
    // main window: it notes user and form as text, such as 1001/1, so a test can check whether
    // menu rights were reapplied and for whom.
    void Open(const QString& formType) {
        window_ = std::make_unique<frmUserSettings>();
        window_->FormType = formType;
        window_->ApplyMenuRights = [this](const QString& user, const QString& form) {
            applied_.push_back(user + QLatin1Char('/') + form);
        };
        window_->show();
    }
    // Setting the text alone does not search; the Enter does. After a hit the box holds the
    // employee's ID instead of the search text, so searching for REY leaves 2001 in it.
    void Search(const QString& text) {
        window_->txtFileValue[0]->setFocus();
        window_->txtFileValue[0]->setText(text);
        QTest::keyClick(window_->txtFileValue[0], Qt::Key_Return);
    }
    bool Ticked(int box) const { return window_->chkCashier[box]->isChecked(); }
    // Reads one right from the row for a user and form type. The cashier page saves under form
    // type 1 and the billing page under 2, so one employee can have a separate row for each. The
    // value comes back as text, which is why the tests compare with the strings 1 and 0.
    QString Right(const QString& user, const QString& formType, const QString& column) {
        return Scalar(QStringLiteral("select %1 from BILLING..tbFinancialUserSettings where UserID = '%2' and FormType = '%3'")
                          .arg(column, user, formType));
    }
    // Boxes 0..7 and 42..46 as a string of 0/1.
    QString CashierTicks() const {
        QString s;
        // The first eight characters are boxes 0 to 7 and the last five are boxes 42 to 46. In
        // 1110111110000 the fourth character is box 3, unticked, and the ninth is box 42, ticked;
        // boxes 43 to 46 are off.
        for (int b : {0, 1, 2, 3, 4, 5, 6, 7, 42, 43, 44, 45, 46}) s += Ticked(b) ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }

    std::unique_ptr<frmUserSettings> window_;
    QStringList applied_;
};

TEST_F(UserSettingsWindow, OpensOnlyTheModulePageAndLoadsTheFirstEmployeeFound) {
    ui::ScriptedBoxes boxes;
    // The module name is given in lower case here and in capitals elsewhere, so the choice of page
    // must ignore case.
    Open(QStringLiteral("cashier"));
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Financial User Settings"));
    EXPECT_EQ(window_->tabSettings->currentIndex(), 0);
    EXPECT_TRUE(window_->tabSettings->isTabEnabled(0));
    EXPECT_FALSE(window_->tabSettings->isTabEnabled(1));
    EXPECT_FALSE(window_->tabSettings->isTabEnabled(2));
    // Until an employee is loaded, the ticks and the page's OK, which is option 2, stay disabled
    // so that nothing can be saved for nobody. Cancel, option 3, has to work at any time.
    EXPECT_FALSE(window_->chkCashier[0]->isEnabled());
    EXPECT_FALSE(window_->optOptions[2]->isEnabled());
    EXPECT_TRUE(window_->optOptions[3]->isEnabled());

    // Blanks count as no entry and get the prompt to type something; they are not searched for,
    // which could otherwise match any name.
    Search(QStringLiteral("   "));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].prompt,
              QStringLiteral("Please enter Employee ID or First Few Letters of Last Name to Search."));
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Information"));

    boxes.clear();
    Search(QStringLiteral("D'"));  // an apostrophe finds no one and breaks nothing
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].prompt, QStringLiteral("Employee(s) not found."));
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Message"));
    EXPECT_EQ(boxes.shown()[0].style, ui::vbCritical);
    EXPECT_TRUE(window_->txtFileValue[0]->text().isEmpty());

    boxes.clear();
    Search(QStringLiteral(" dela "));  // first letters of a last name, blanks around
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(window_->txtFileValue[0]->text(), QStringLiteral("1001"));
    EXPECT_EQ(window_->txtFileValue[1]->text(), QStringLiteral("DELA CRUZ, MARIA SANTOS"));
    EXPECT_EQ(window_->LoadedUserID(), QStringLiteral("1001"));
    EXPECT_TRUE(window_->optOptions[2]->isEnabled());
    EXPECT_EQ(CashierTicks(), QStringLiteral("1110111110000"));  // the demo cashier's row

    // A second user never inherits ticks of the first.
    Search(QStringLiteral("2001"));
    EXPECT_EQ(CashierTicks(), QStringLiteral("1111111111111"));
    // With the row gone the employee is still found but has no saved rights. All thirteen boxes
    // must then be cleared, since ticks left from the previous load would be granted by the next
    // save.
    session::Current().Db.Execute(QStringLiteral("delete from BILLING..tbFinancialUserSettings where UserID = '2001'"));
    Search(QStringLiteral("2001"));
    EXPECT_EQ(CashierTicks(), QStringLiteral("0000000000000"));

    // Emptying the ID box empties the name and disables the page.
    window_->txtFileValue[0]->setText(QStringLiteral("  "));
    EXPECT_TRUE(window_->txtFileValue[1]->text().isEmpty());
    EXPECT_FALSE(window_->optOptions[2]->isEnabled());
    EXPECT_FALSE(window_->chkCashier[7]->isEnabled());
}

TEST_F(UserSettingsWindow, CheckAllTicksItsTenBoxesOnly) {
    Open(QStringLiteral("CASHIER"));
    Search(QStringLiteral("1001"));
    // Box 44 lies outside Check All, so its tick must survive both clicks. The row starts as
    // 1110111110000 and this makes it 1110111110100; checking all fills the first ten places,
    // giving 1111111111100, and the second click clears those ten, leaving 0000000000100.
    window_->chkCashier[44]->setChecked(true);
    window_->chkCashier[8]->click();
    EXPECT_EQ(CashierTicks(), QStringLiteral("1111111111100"));
    window_->chkCashier[8]->click();
    EXPECT_EQ(CashierTicks(), QStringLiteral("0000000000100"));
}

TEST_F(UserSettingsWindow, SaveGoesToTheLoadedUserAndReappliesOwnRightsFromTheCashierRow) {
    ui::ScriptedBoxes boxes;
    Open(QStringLiteral("CASHIER"));
    Search(QStringLiteral("1001"));  // the logged-in user
    window_->chkCashier[3]->setChecked(true);    // Build File
    window_->chkCashier[0]->setChecked(false);   // Edit Official Receipt
    window_->chkCashier[46]->setChecked(true);   // Supervisor Rights
    window_->optOptions[2]->click();

    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].prompt, QStringLiteral("Cashier Settings has been successfully saved."));
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Message"));
    EXPECT_EQ(boxes.shown()[0].style, ui::vbInformation);
    EXPECT_EQ(Right(QStringLiteral("1001"), QStringLiteral("1"), QStringLiteral("BuildFile")), QStringLiteral("1"));
    EXPECT_EQ(Right(QStringLiteral("1001"), QStringLiteral("1"), QStringLiteral("ORCancellation")), QStringLiteral("0"));
    EXPECT_EQ(Right(QStringLiteral("1001"), QStringLiteral("1"), QStringLiteral("SupervisorRights")), QStringLiteral("1"));
    // Reports was not touched on the page, so it must keep its earlier value: the save writes the
    // ticks as they stand, not just the ones that were changed.
    EXPECT_EQ(Right(QStringLiteral("1001"), QStringLiteral("1"), QStringLiteral("Reports")), QStringLiteral("1"));
    // The other employee's row is untouched.
    EXPECT_EQ(Right(QStringLiteral("2001"), QStringLiteral("1"), QStringLiteral("ORCancellation")), QStringLiteral("1"));
    EXPECT_EQ(Right(QStringLiteral("2001"), QStringLiteral("1"), QStringLiteral("BuildFile")), QStringLiteral("1"));
    // The saved user is the one logged in, so the new rights must take effect in the running
    // program at once, and just one time.
    EXPECT_EQ(applied_, QStringList{QStringLiteral("1001/1")});

    // The window is back to no user.
    EXPECT_TRUE(window_->txtFileValue[0]->text().isEmpty());
    EXPECT_TRUE(window_->txtFileValue[1]->text().isEmpty());
    EXPECT_FALSE(window_->chkCashier[8]->isChecked());
    EXPECT_FALSE(window_->optOptions[2]->isEnabled());
    EXPECT_EQ(CashierTicks(), QStringLiteral("0000000000000"));
    EXPECT_TRUE(window_->LoadedUserID().isEmpty());

    // Saving another employee's rights leaves the main window alone.
    applied_.clear();
    Search(QStringLiteral("REY"));
    ASSERT_EQ(window_->LoadedUserID(), QStringLiteral("2001"));
    window_->chkCashier[46]->setChecked(false);
    window_->optOptions[2]->click();
    EXPECT_EQ(Right(QStringLiteral("2001"), QStringLiteral("1"), QStringLiteral("SupervisorRights")), QStringLiteral("0"));
    EXPECT_TRUE(applied_.isEmpty());
}

// The user ID box typed over after a search (no Enter) names another employee than the one whose
// ticks are on the page: OK asks before anything is saved. No saves nothing and leaves the
// cursor in the box; Yes saves the page's ticks for the ID in the box, as the box says, and the
// loaded employee's row stays as it was. All by keys.
TEST_F(UserSettingsWindow, AnIdTypedOverAfterTheSearchIsAskedAboutBeforeItsRowIsSaved) {
    ui::ScriptedBoxes boxes;
    Open(QStringLiteral("CASHIER"));
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    ASSERT_EQ(QApplication::focusWidget(), window_->txtFileValue[0]);
    const auto tabTo = [](QWidget* target) {
        // Tab goes to whichever widget has the focus, as it would from the keyboard. The limit of
        // 80 ends the walk when the target is disabled or not in the tab order, so the test fails
        // instead of looping.
        for (int i = 0; i < 80 && QApplication::focusWidget() != target; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return QApplication::focusWidget() == target;
    };
    QTest::keyClicks(window_->txtFileValue[0], QStringLiteral("1001"));
    QTest::keyClick(window_->txtFileValue[0], Qt::Key_Return);
    ASSERT_EQ(window_->txtFileValue[1]->text(), QStringLiteral("DELA CRUZ, MARIA SANTOS"));
    ASSERT_TRUE(tabTo(window_->chkCashier[44]));  // Update Receipt Date
    QTest::keyClick(window_->chkCashier[44], Qt::Key_Space);
    ASSERT_TRUE(tabTo(window_->chkCashier[8]));  // Check All
    QTest::keyClick(window_->chkCashier[8], Qt::Key_Space);
    EXPECT_EQ(CashierTicks(), QStringLiteral("1111111111100"));
    ASSERT_TRUE(tabTo(window_->txtFileValue[0]));
    // Ctrl+A makes the typed ID replace the old one. The box now reads 2001 while the ticks still
    // come from 1001, which is the mismatch that OK has to notice.
    QTest::keyClick(window_->txtFileValue[0], Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(window_->txtFileValue[0], QStringLiteral("2001"));  // no Enter

    // The demo rows: 1001 without Build File, Doctors Refund Only, Update Receipt Date; 2001 with
    // every right.
    const auto rows = [this] {
        // Gives ten values in a fixed order, five columns for 1001 and then the same five for
        // 2001, so one comparison covers both the row to be written and the one to be left alone.
        QStringList r;
        for (const char* user : {"1001", "2001"})
            for (const char* column : {"BuildFile", "DoctorRefund", "UpdateReceipt", "AdjustReceipt", "SupervisorRights"})
                r << Right(QLatin1String(user), QStringLiteral("1"), QLatin1String(column));
        return r.join(QLatin1Char(','));
    };
    ASSERT_EQ(rows(), QStringLiteral("0,0,0,0,0,1,1,1,1,1"));
    const QString question = QStringLiteral(
        "The rights on the page were loaded for 1001 (DELA CRUZ, MARIA SANTOS), but the User ID box now reads "
        "2001.\n\nSave these rights for 2001?");

    boxes.answer(ui::vbNo);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
    // Qt presses a button reached by its access key with a short animation, and the click follows
    // when that ends. Checking without waiting could find no question asked yet.
    support::LetAccessKeyClicksFinish();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].prompt, question);
    // No is the default button, so an Enter pressed without reading does not save the rights under
    // the other ID.
    EXPECT_EQ(boxes.shown()[0].style, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2);
    EXPECT_EQ(rows(), QStringLiteral("0,0,0,0,0,1,1,1,1,1"));
    EXPECT_EQ(QApplication::focusWidget(), window_->txtFileValue[0]);
    EXPECT_EQ(CashierTicks(), QStringLiteral("1111111111100"));

    // The same keys are sent again with the ticks and the ID unchanged. The question must come up
    // once more, as answering No settles nothing for later tries.
    boxes.clear();
    boxes.answer(ui::vbYes);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
    support::LetAccessKeyClicksFinish();
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].prompt, question);
    EXPECT_EQ(boxes.shown()[1].prompt, QStringLiteral("Cashier Settings has been successfully saved."));
    // 2001 takes the page's ticks: Adjust Receipt and Supervisor Rights were not ticked.
    EXPECT_EQ(rows(), QStringLiteral("0,0,0,0,0,1,1,1,0,0"));
    EXPECT_TRUE(applied_.isEmpty());  // 1001 is logged in
    EXPECT_TRUE(window_->txtFileValue[0]->text().isEmpty());
}

TEST_F(UserSettingsWindow, BillingSaveWritesTheBillingRowAndOwnSaveReappliesTheCashierRow) {
    session::Current().Db.Execute(QStringLiteral(
        "insert into PASSWORD..tbPasswordMain (EmployeeID, DepartmentID, FirstName, MiddleName, LastName) "
        "values ('3001', '2', 'ANA', 'LIM', 'SORIANO')"));
    // Makes the new employee the logged-in user, so that the save below counts as a change to the
    // user's own rights.
    session::Current().CurrentUser->SetIdentity(QStringLiteral("3001"), QStringLiteral("Ana L. Soriano"), QStringLiteral("A"));
    ui::ScriptedBoxes boxes;
    Open(QStringLiteral("Billing"));
    EXPECT_EQ(window_->tabSettings->currentIndex(), 1);
    Search(QStringLiteral("SOR"));
    ASSERT_EQ(window_->LoadedUserID(), QStringLiteral("3001"));
    window_->chkCashier[9]->click();          // Check All: boxes 10..25
    // This has to follow Check All, which would tick the box again if the order were reversed.
    window_->chkCashier[20]->setChecked(false);  // Discharge Notice
    window_->optOptions[0]->click();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].prompt, QStringLiteral("Billing Settings has been successfully saved."));
    EXPECT_EQ(Right(QStringLiteral("3001"), QStringLiteral("2"), QStringLiteral("Verify")), QStringLiteral("1"));
    EXPECT_EQ(Right(QStringLiteral("3001"), QStringLiteral("2"), QStringLiteral("AdjustBill")), QStringLiteral("1"));
    EXPECT_EQ(Right(QStringLiteral("3001"), QStringLiteral("2"), QStringLiteral("HPBS")), QStringLiteral("0"));
    EXPECT_EQ(Right(QStringLiteral("3001"), QStringLiteral("2"), QStringLiteral("ComputerizedOR")), QStringLiteral("0"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from BILLING..tbFinancialUserSettings where UserID = '3001'")),
              QStringLiteral("1"));
    // The row just saved has form type 2, yet the rights reapplied are those of form type 1,
    // because the menus here follow the cashier row. That holds even though 3001 has no cashier
    // row, as the count of one above shows.
    EXPECT_EQ(applied_, QStringList{QStringLiteral("3001/1")});
    EXPECT_FALSE(window_->chkCashier[9]->isChecked());
    EXPECT_FALSE(window_->chkCashier[10]->isChecked());
}

TEST_F(UserSettingsWindow, AFailedSaveKeepsTheUserAndTicksOnScreen) {
    ui::ScriptedBoxes boxes;
    Open(QStringLiteral("CASHIER"));
    Search(QStringLiteral("1001"));
    window_->chkCashier[3]->setChecked(true);
    // Closing this handle is meant to close the connection the window saves through, which works
    // because the handles share one underlying connection. It is done after the search, which
    // still needs the database.
    db::Connection shared = session::Current().CurrentUser->SQLConnection();
    shared.Close();
    window_->optOptions[2]->click();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Warning!"));
    EXPECT_EQ(boxes.shown()[0].style, ui::vbCritical);
    // A successful save empties the page, but a failed one must keep the employee, the ticks and
    // an enabled OK, so that the user can try again without entering everything anew.
    EXPECT_EQ(window_->LoadedUserID(), QStringLiteral("1001"));
    EXPECT_EQ(window_->txtFileValue[0]->text(), QStringLiteral("1001"));
    EXPECT_TRUE(window_->chkCashier[3]->isChecked());
    EXPECT_TRUE(window_->optOptions[2]->isEnabled());
    EXPECT_TRUE(applied_.isEmpty());
}

TEST_F(UserSettingsWindow, AnUnknownModuleHasNoPageButStillSearches) {
    ui::ScriptedBoxes boxes;
    Open(QStringLiteral("PAYROLL"));
    for (int page = 0; page < 3; ++page) EXPECT_FALSE(window_->tabSettings->isTabEnabled(page));
    Search(QStringLiteral("1001"));  // department "7": no one
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].prompt, QStringLiteral("Employee(s) not found."));
}

TEST_F(RightsDialogs, UserPasswordGateOpensTheCashierSettingsOnTheExactPassword) {
    session::Current().ReceivablePassword = QStringLiteral("Vexa2026");
    ui::ScriptedBoxes boxes;
    ModalDriver driver;
    QString formType;
    bool cashierPage = false;
    // Registered before the gate is shown, because the settings window opens while the Enter on
    // the right password is still being handled. What the checks need is copied out before Cancel
    // closes that window.
    driver.On(QStringLiteral("frmUserSettings"), [&](QWidget* w) {
        auto* settings = static_cast<frmUserSettings*>(w);
        formType = settings->FormType;
        cashierPage = settings->tabSettings->isTabEnabled(0) && !settings->tabSettings->isTabEnabled(1);
        settings->optOptions[3]->click();  // Cancel
    });
    frmUserPassword gate;
    gate.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&gate));
    // This entry differs from the stored password in the case of one letter, so its refusal shows
    // that the comparison is exact. The gate must also empty the box, or the next keys would be
    // added to the refused text.
    QTest::keyClicks(gate.txtPassword, QStringLiteral("vexa2026"));
    QTest::keyClick(gate.txtPassword, Qt::Key_Return);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].prompt, QStringLiteral("Invalid Password!"));
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Warning!"));
    EXPECT_TRUE(gate.txtPassword->text().isEmpty());
    EXPECT_TRUE(gate.isVisible());

    QTest::keyClicks(gate.txtPassword, QStringLiteral("Vexa2026"));
    QTest::keyClick(gate.txtPassword, Qt::Key_Return);
    EXPECT_FALSE(gate.isVisible());
    EXPECT_EQ(formType, QStringLiteral("CASHIER"));
    EXPECT_TRUE(cashierPage);

    // With no password in the hospital settings the gate never opens.
    session::Current().ReceivablePassword.clear();
    // An empty entry equals an empty stored password, so a plain comparison would let it through.
    // The missing password has to be refused as a case of its own.
    EXPECT_FALSE(frmUserPassword::PasswordMatches(QString()));
}

}  // namespace
