// The user component's log-in on the demo hospital's database: who gets in, with which
// identity and rights; typed IDs that try to change the statement; the log-in dialog's
// bounded tries and its one message for any wrong entry.

#include "platform/suite/clsCurrentUser.h"
#include "platform/suite/frmLogin.h"

#include "platform/db/embedded/DemoDatabase.h"
#include "platform/ui/MsgBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// One demo database serves the whole suite, while each test gets its own user object. Identity and
// rights therefore start empty every time, but rows written to the database stay for the tests
// that follow.
class CurrentUserTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the database is prepared a single time. The
    // folder object is kept on the heap because its destructor removes the folder, which has to
    // last until the final test.
    static void SetUpTestSuite() {
        dir_ = new QTemporaryDir;
        connectionString_ = db::embedded::EnsureDemoDatabaseIn(dir_->filePath(QStringLiteral("demo")));
    }
    // Deleting the object removes the folder with the database in it. By then the user object of
    // the last test is gone.
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    // The department code takes part in the log-in check, so it is set before any LogIn. The flag
    // true marks the connection as the demo one, which IsDemoDatabase and the note in the dialog
    // depend on. A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        user_.PasswordDeptCode = QStringLiteral("47");
        ASSERT_TRUE(user_.OpenConnection(connectionString_, true));
    }

    // Static, because the suite set-up runs without a fixture object.
    static QTemporaryDir* dir_;
    static QString connectionString_;
    suite::clsCurrentUser user_;
};
QTemporaryDir* CurrentUserTest::dir_ = nullptr;
QString CurrentUserTest::connectionString_;

// Opening the connection is not enough: Connected turns true with the log-in and not before.
TEST_F(CurrentUserTest, TheDemoCashierLogsInWithNameAndRights) {
    EXPECT_FALSE(user_.Connected());
    ASSERT_TRUE(user_.LogIn(suite::clsCurrentUser::DemoUserID(), suite::clsCurrentUser::DemoPassword()));
    EXPECT_TRUE(user_.Connected());
    EXPECT_TRUE(user_.SQLConnection().IsOpen());
    EXPECT_EQ(user_.EmployeeCode(), QStringLiteral("1001"));
    EXPECT_EQ(user_.EmployeeName(), QStringLiteral("Maria S. Dela Cruz"));
    EXPECT_EQ(user_.UserRights(), QStringLiteral("A"));
    EXPECT_FALSE(user_.Have_Rights(QStringLiteral("S")));
    EXPECT_FALSE(user_.CheckUserSettings());
    EXPECT_TRUE(user_.IsDemoDatabase());
}

// The corrections append their remarks to the one open log-in row of the cashier.
TEST_F(CurrentUserTest, ALogInOpensOneLogInRowAndTheLogOutClosesIt) {
    // Counts through the user's own connection. A row with no LogOutDate is an open log-in.
    auto openRows = [this] {
        db::Connection c = user_.SQLConnection();
        db::Recordset rs = c.Execute(QStringLiteral(
            "select count(*) as N from Billing..tbBilling_UserLogin where EmployeeID = '1001' "
            "and Module = 'CASHIER' and LogOutDate is null"));
        return rs.Integer(QStringLiteral("N"));
    };
    ASSERT_TRUE(user_.LogIn(suite::clsCurrentUser::DemoUserID(), suite::clsCurrentUser::DemoPassword()));
    EXPECT_EQ(openRows(), 1);
    // Logs in again without a log-out between, which must leave one open row and not two.
    ASSERT_TRUE(user_.LogIn(suite::clsCurrentUser::DemoUserID(), suite::clsCurrentUser::DemoPassword()));
    EXPECT_EQ(openRows(), 1);  // the earlier row was closed
    user_.RecordLogOut();
    EXPECT_EQ(openRows(), 0);
}

TEST_F(CurrentUserTest, TheSupervisorHoldsTheSupervisorRightInAnyCase) {
    // Blanks around the typed ID are ignored.
    ASSERT_TRUE(user_.LogIn(QStringLiteral("  2001 "), QStringLiteral("supervisor")));
    EXPECT_EQ(user_.UserRights(), QStringLiteral("AS"));
    // Rights are compared without regard to letter case, unlike passwords.
    EXPECT_TRUE(user_.Have_Rights(QStringLiteral("s")));
    EXPECT_TRUE(user_.Have_Rights(QStringLiteral("S")));
    // No right asked for means no right held. A bare substring search would say yes here, because
    // an empty text is found in any other.
    EXPECT_FALSE(user_.Have_Rights(QString()));
    EXPECT_TRUE(user_.CheckUserSettings());
}

TEST_F(CurrentUserTest, WrongOrHostileEntriesAreRefusedAndChangeNothing) {
    const std::pair<const char*, const char*> refused[] = {
        {"1001", "Cashier"},            // passwords are compared exactly
        {"1001", "supervisor"},         // another user's password
        {"9999", "cashier"},            // no such user
        {"", ""},
        {"' or '1'='1", "cashier"},     // a typed ID that tries to change the statement
        {"1001' --", "anything"},
        {"1001", "' or '1'='1"},
    };
    // All rows use the same user object, so each refusal is followed by a check that neither the
    // connected state nor an employee code was left behind.
    for (const auto& [id, password] : refused) {
        EXPECT_FALSE(user_.LogIn(QString::fromUtf8(id), QString::fromUtf8(password))) << id << " / " << password;
        EXPECT_FALSE(user_.Connected());
        EXPECT_TRUE(user_.EmployeeCode().isEmpty());
    }
}

// The same ID and password fail under 12 and pass under 47, so the department is part of the
// check. It is read at each LogIn, since it changes here after the connection was opened.
TEST_F(CurrentUserTest, OnlyTheGivenDepartmentAndDepartment00MayLogIn) {
    user_.PasswordDeptCode = QStringLiteral("12");
    EXPECT_FALSE(user_.LogIn(QStringLiteral("1001"), QStringLiteral("cashier")));
    user_.PasswordDeptCode = QStringLiteral("47");
    EXPECT_TRUE(user_.LogIn(QStringLiteral("1001"), QStringLiteral("cashier")));
}

TEST_F(CurrentUserTest, LogInDialogShowsTheDemoLogInAndAcceptsIt) {
    // Records the message boxes the dialog raises, so the test can count them and read their text.
    ui::ScriptedBoxes boxes;
    suite::frmLogin dialog(user_);
    // Asks isHidden and not isVisible: the dialog is never shown, and a child of a window that is
    // not shown counts as not visible in any case.
    EXPECT_FALSE(dialog.lblDemo->isHidden());
    EXPECT_TRUE(dialog.lblDemo->text().contains(QStringLiteral("1001")));
    EXPECT_TRUE(dialog.lblDemo->text().contains(QStringLiteral("cashier")));
    dialog.txtUserID->setText(QStringLiteral("1001"));
    dialog.txtPassword->setText(QStringLiteral("cashier"));
    // The click runs its handler before it returns, so the result can be read at once without an
    // event loop.
    dialog.cmdOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_TRUE(user_.Connected());
}

TEST_F(CurrentUserTest, LogInDialogGivesUpAfterThreeWrongEntriesWithoutSayingWhichFieldWasWrong) {
    ui::ScriptedBoxes boxes;
    suite::frmLogin dialog(user_);
    const std::pair<const char*, const char*> tries[] = {
        {"9999", "cashier"}, {"1001", "wrong"}, {"' or '1'='1", "x"},
    };
    for (const auto& [id, password] : tries) {
        dialog.txtUserID->setText(QString::fromUtf8(id));
        dialog.txtPassword->setText(QString::fromUtf8(password));
        dialog.cmdOK->click();
        // The password box is emptied after each refused try, so the next one needs a newly typed
        // password.
        EXPECT_TRUE(dialog.txtPassword->text().isEmpty());
    }
    // Stops the test if the number differs, as the lines below index three boxes.
    ASSERT_EQ(boxes.shown().size(), 3u);
    EXPECT_TRUE(boxes.shown()[0].prompt.contains(QStringLiteral("user ID or password is not correct")));
    // Two of the three tries are used up by now, which leaves 3 - 2 = 1.
    EXPECT_TRUE(boxes.shown()[1].prompt.contains(QStringLiteral("1 attempt(s) left")));
    EXPECT_TRUE(boxes.shown()[2].prompt.contains(QStringLiteral("Too many failed attempts")));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(user_.Connected());

    // A wrong ID and a wrong password get the very same message.
    auto firstMessage = [this](const char* id, const char* password) {
        ui::ScriptedBoxes answers;
        // A new dialog starts its count of tries afresh. Both entries are thus a first try, and
        // their messages can be equal even though the text names the tries left.
        suite::frmLogin fresh(user_);
        fresh.txtUserID->setText(QString::fromUtf8(id));
        fresh.txtPassword->setText(QString::fromUtf8(password));
        fresh.cmdOK->click();
        return answers.shown().empty() ? QString() : answers.shown().front().prompt;
    };
    const QString wrongId = firstMessage("9999", "cashier");
    // Without this check two missing messages would compare as equal and the test would pass.
    EXPECT_FALSE(wrongId.isEmpty());
    EXPECT_EQ(wrongId.toStdString(), firstMessage("1001", "wrong").toStdString());
}

TEST_F(CurrentUserTest, ALogInDialogOnAConfiguredDatabaseShowsNoDemoNote) {
    suite::clsCurrentUser configured;
    // The database is the same as in the other tests and only the flag is false, so the note
    // follows the flag and not the content.
    ASSERT_TRUE(configured.OpenConnection(connectionString_, false));
    suite::frmLogin dialog(configured);
    EXPECT_TRUE(dialog.lblDemo->isHidden());
}

TEST(CurrentUserConnection, AFolderThatIsNoDatabaseIsReportedNotOpened) {
    QTemporaryDir empty;
    suite::clsCurrentUser user;
    QString error;
    EXPECT_FALSE(user.OpenConnection(QStringLiteral("Driver=embedded;Data Source=") + empty.path(), false, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(user.Connected());
    // A log-in after a failed opening returns false, so a caller need not test the connection
    // first.
    EXPECT_FALSE(user.LogIn(QStringLiteral("1001"), QStringLiteral("cashier")));
}

// The per-user demo folder exists but one of its files is damaged: the start is refused
// naming that folder as the data folder it is (it was not being created), and the file.
TEST(CurrentUserConnection, AnExistingDemoFolderThatCannotBeOpenedIsNamedAsTheDataFolderItIs) {
    const QString savedName = QCoreApplication::applicationName();
    // The demo folder depends on the application name, so a name of its own keeps this test away
    // from a real user's folder. The process number separates runs that go on at the same time.
    QCoreApplication::setApplicationName(
        QStringLiteral("DrovanelCurrentUserTest-%1").arg(QCoreApplication::applicationPid()));
    const QString folder = db::embedded::DefaultDemoFolder();
    // Clears what an interrupted run may have left, so that the folder is built complete before
    // one file is emptied.
    QDir(folder).removeRecursively();
    db::embedded::EnsureDemoDatabaseIn(folder);
    ASSERT_TRUE(QFile(QDir(folder).filePath(QStringLiteral("billing.db"))).resize(0));

    suite::clsCurrentUser user;
    QString error;
    EXPECT_FALSE(user.OpenConnection(&error));
    // The folder appears twice in the message: first with the platform's separators, then as the
    // path was given. On Windows the two differ.
    EXPECT_TRUE(error.startsWith(QStringLiteral("The data folder \"%1\" could not be opened: The database file "
                                                "billing.db (database \"billing\") of the data folder \"%2\" is "
                                                "empty (0 bytes)")
                                     .arg(QDir::toNativeSeparators(folder), folder)))
        << error.toStdString();
    EXPECT_FALSE(error.contains(QStringLiteral("could not be created"))) << error.toStdString();
    EXPECT_FALSE(user.Connected());

    // This folder is not a temporary one, so the test has to remove it itself.
    QDir(folder).removeRecursively();
    // The application name belongs to the whole process, so later tests must find the old one
    // again.
    QCoreApplication::setApplicationName(savedName);
}

}  // namespace
