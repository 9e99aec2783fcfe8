// The whole start-up and shut-down of the main window, offscreen, on a fresh demo database of
// its own: log-in, hospital settings, shift-start dialog, cash options, banner, caption and
// the first child window; cancelling the shift or failing the log-in ends the program; the
// exit question; the series numbers kept from one run to the next.

#include "shell/frmMainCashier.h"

#include "support/ModalDriver.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/ReceiptNumber.h"
#include "platform/db/embedded/DemoDatabase.h"
#include "platform/suite/PatientSearch.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/suite/frmLogin.h"
#include "platform/ui/AppInfo.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Settings.h"
#include "shell/dialogs/frmOptions.h"
#include "session/Session.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Each test runs the real start-up against session::Current(), which outlives the window and the
// test. SetUp gives the test its own data folder and no stored settings; TearDown drops the
// session's connection and lookups. Other session fields keep their values, so tests that depend
// on an empty or changed field set it themselves.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A demo data folder of this test's own: the per-user data location follows the
        // application name.
        savedName_ = QCoreApplication::applicationName();
        // The process id keeps test processes running at the same time in separate folders. The
        // name must be set before the next line, which asks for the folder that follows from it.
        QCoreApplication::setApplicationName(
            QStringLiteral("DrovanelStartupTest-%1").arg(QCoreApplication::applicationPid()));
        QDir(db::embedded::DefaultDemoFolder()).removeRecursively();
        // Without stored settings the start-up falls back to its print defaults, which the first
        // test checks.
        ui::DeleteSetting(ui::AppTitle(), QStringLiteral("Settings"));
        ui::DeleteSetting(ui::AppTitle(), QStringLiteral("Database"));
    }
    void TearDown() override {
        // Lets go of a connection that a test stopped by an ASSERT may have left open, before the
        // database folder under it is deleted.
        session::Current().Db = db::Connection();
        session::Current().CurrentUser.reset();
        session::Current().CodeLookup.reset();
        session::Current().PatientLookup.reset();
        // Done while the test's application name is still set; after the name is restored, the
        // same call would give another folder.
        QDir(db::embedded::DefaultDemoFolder()).removeRecursively();
        QCoreApplication::setApplicationName(savedName_);
        ui::DeleteSetting(ui::AppTitle(), QStringLiteral("Settings"));
    }

    // The demo database made ahead of the start-up, for tests that change it first.
    static db::Connection OpenDemo() {
        // Also used after a run, to read what the program stored. Callers that change rows keep
        // the connection in a block of its own, so it is gone before the start-up opens the
        // database.
        db::Connection c;
        c.Open(db::embedded::EnsureDemoDatabase());
        return c;
    }

    // Registers the handler for one log-in dialog. It must be called before Start(), which blocks
    // in the dialog; the driver's timer then runs the handler from the dialog's event loop. The
    // strings are captured by value because the handler runs after this function has returned.
    static void LogIn(ModalDriver& driver, const QString& id, const QString& password) {
        driver.On(QStringLiteral("frmLogin"), [id, password](QWidget* w) {
            auto* login = static_cast<suite::frmLogin*>(w);
            login->txtUserID->setText(id);
            login->txtPassword->setText(password);
            login->cmdOK->click();
        });
    }
    // Proceed in the shift dialog (the two questions are answered by the script).
    static void Proceed(ModalDriver& driver, std::function<void(frmOptions*)> before = {}) {
        // `before` sees the dialog as the start-up filled it, so a test can read the fields or
        // type over them before the button is pressed. cmdOR[1] proceeds and cmdOR[0] cancels.
        driver.On(QStringLiteral("frmOptions"), [before](QWidget* w) {
            auto* options = static_cast<frmOptions*>(w);
            if (before) before(options);
            options->cmdOR[1]->click();
        });
    }

    // The demo cashier (1001) logs in and proceeds in the shift dialog (`before` done to it
    // first), the shift's and the series' questions answered Yes.
    static void LogInAsCashier(ui::ScriptedBoxes& boxes, ModalDriver& driver,
                               std::function<void(frmOptions*)> before = {}) {
        // Answers are used in the order the questions appear: first the shift, then the series.
        boxes.answer(ui::vbYes);  // "Please Double Check your Shifting Schedule..."
        boxes.answer(ui::vbYes);  // "Are you sure this is the Correct Series ORNUMBER?"
        LogIn(driver, QStringLiteral("1001"), QStringLiteral("cashier"));
        Proceed(driver, std::move(before));
    }

    // Closes the main window answering OK to the exit question.
    static void Exit(frmMainCashier& window) {
        // A script of its own holds the single answer, so the caller's script needs none for the
        // exit question. Call it only after a successful Start(): a close during the start-up asks
        // nothing.
        ui::ScriptedBoxes boxes;
        boxes.answer(ui::vbOK);
        window.close();
    }

    // The application name before SetUp, put back by TearDown for the tests that follow in this
    // process.
    QString savedName_;
};

// Takes one window through three stages: Start() fills the window and the session, a close
// answered Cancel leaves everything in place, and an exit answered OK closes the connection and
// writes the print settings.
TEST_F(StartupTest, RunsTheWholeStartUpOnAFreshDemoDatabase) {
    ui::ScriptedBoxes boxes;
    ModalDriver driver;
    LogInAsCashier(boxes, driver);

    frmMainCashier window;
    ASSERT_TRUE(window.Start());
    // The whole list is compared, so an extra modal dialog, a repeated one or a changed order
    // fails the test.
    EXPECT_EQ(driver.Seen(), (QStringList{QStringLiteral("frmLogin"), QStringLiteral("frmOptions")}));
    EXPECT_EQ(window.windowTitle(),
              QStringLiteral("Drovanel: Drovanel General Hospital ver.") + ui::AppVersionText());
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.IsLoading());
    // ASSERT rather than EXPECT, as the next lines go through the pointer.
    ASSERT_NE(window.DataEntryWindow(), nullptr);
    EXPECT_TRUE(window.DataEntryWindow()->isVisible());
    EXPECT_EQ(window.DataEntryWindow()->widget()->objectName(), QStringLiteral("frmDataEntry"));
    ASSERT_NE(window.Banner(), nullptr);
    EXPECT_TRUE(window.Banner()->isVisible());
    // The splash window must be gone by the time Start() returns.
    EXPECT_EQ(window.Splash(), nullptr);

    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("SHIFT"));
    EXPECT_EQ(boxes.shown()[1].title, QStringLiteral("ORSERIES"));

    // The shared state the start-up filled.
    EXPECT_TRUE(session::Current().Db.IsOpen());
    EXPECT_EQ(session::Current().Db.DefaultDatabase().toUpper(), QStringLiteral("BILLING"));
    EXPECT_EQ(session::Current().HospitalName, QStringLiteral("Drovanel General Hospital"));
    EXPECT_FALSE(session::Current().HospitalAddress.isEmpty());
    // The site code also ends the report folder's name: DEMO gives Reports_DEMO, and the empty
    // code in a later test gives Reports_.
    EXPECT_EQ(session::Current().site.SiteCode, QStringLiteral("DEMO"));
    EXPECT_TRUE(session::Current().ReportFolder.endsWith(QStringLiteral("/Reports_DEMO")));
    EXPECT_EQ(session::Current().CollectorID, QStringLiteral("1001"));
    EXPECT_EQ(session::Current().PasswordDeptCode, QStringLiteral("47"));
    EXPECT_FALSE(session::Current().ServerDate.isEmpty());
    EXPECT_EQ(session::Current().HeadCashierID, QStringLiteral("2001"));
    // The fresh database starts its counters at 1. They are compared as doubles because the
    // session holds these numbers in floating point.
    EXPECT_DOUBLE_EQ(session::Current().NextTransNum, 1);
    EXPECT_EQ(session::Current().CashierName, QStringLiteral("Maria S. Dela Cruz"));
    EXPECT_EQ(session::Current().PrincipalOR, QStringLiteral("PO0000001"));
    EXPECT_EQ(session::Current().ORSuffix, QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(session::Current().NextORNumber, 1);
    // The shift and the date are checked only for being filled, so the test is tied to no
    // particular shift or day.
    EXPECT_FALSE(session::Current().ShiftNum.isEmpty());
    EXPECT_FALSE(session::Current().ShiftName.isEmpty());
    EXPECT_TRUE(session::Current().CollectionDate.isValid());
    ASSERT_TRUE(session::Current().PatientLookup);
    EXPECT_EQ(session::Current().PatientLookup->Hospital, session::Current().HospitalName);

    // Print settings absent: direct print on, the printer model the text False.
    EXPECT_TRUE(session::Current().DirectPrint);
    EXPECT_EQ(session::Current().PrinterModel, QStringLiteral("False"));
    // The menu's check marks follow the two settings: direct print on means view before printing
    // is off, and a printer model of False checks the other-printer entry.
    EXPECT_TRUE(window.mnuDirectPrint->isChecked());
    EXPECT_FALSE(window.mnuViewBeforePrinting->isChecked());
    EXPECT_TRUE(window.mnuOtherPrinter->isChecked());
    // A cashier without "S", at a site with neither doctors' refunds nor debit cards.
    EXPECT_EQ(window.CurrentUserRights(), QStringLiteral("A"));
    EXPECT_FALSE(window.mnuCollector->isVisible());
    EXPECT_FALSE(window.mnuHeadCashier->isVisible());
    EXPECT_FALSE(window.mnuRefundtoDoctors->isVisible());
    EXPECT_FALSE(window.mnuDebitCardInquiry->isVisible());

    // Closing asks; Cancel keeps the program running with its child windows as they were.
    const bool entryShown = window.DataEntryWindow() && window.DataEntryWindow()->isVisible();
    // Drops the two boxes recorded during the start-up, so that the exit question is the first and
    // only entry below.
    boxes.clear();
    boxes.answer(ui::vbCancel);
    // This stage closes the window itself and the next one uses the File menu's exit command; both
    // ways must ask the same question.
    window.close();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].prompt, QStringLiteral("Exit Cashier System??"));
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Cashier System"));
    EXPECT_EQ(boxes.shown()[0].style, ui::vbOKCancel | ui::vbQuestion);
    EXPECT_TRUE(window.isVisible());
    // Compared with the state taken just before the close, so the check is that Cancel changed
    // nothing.
    EXPECT_EQ(window.DataEntryWindow() && window.DataEntryWindow()->isVisible(), entryShown);
    EXPECT_TRUE(session::Current().Db.IsOpen());

    // OK: the connection closes and the print settings are written back.
    session::Current().DirectPrint = false;
    // Both values now differ from the defaults seen above, so finding them in the settings shows
    // that the exit wrote the session's current state. The switch is stored as the text False.
    session::Current().PrinterModel = QStringLiteral("EpsonLQ580+");
    boxes.answer(ui::vbOK);
    window.mnuFileExit->trigger();
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(session::Current().Db.IsOpen());
    // The exit also releases the patient lookup, not only the database connection.
    EXPECT_FALSE(session::Current().PatientLookup);
    EXPECT_EQ(ui::GetSetting(ui::AppTitle(), QStringLiteral("Settings"), QStringLiteral("Printing")),
              QStringLiteral("False"));
    EXPECT_EQ(ui::GetSetting(ui::AppTitle(), QStringLiteral("Settings"), QStringLiteral("PrinterName")),
              QStringLiteral("EpsonLQ580+"));
}

TEST_F(StartupTest, CancellingTheShiftDialogEndsTheProgramAndWritesNothing) {
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbNo);   // "Cancel the shift start? The program will close.": No keeps the dialog open
    boxes.answer(ui::vbYes);  // asked again: Yes closes it
    ModalDriver driver;
    LogIn(driver, QStringLiteral("1001"), QStringLiteral("cashier"));
    // One handler presses Cancel twice, because the driver runs a handler only once for a window.
    // The first press is answered No and must leave the dialog open; the second is answered Yes
    // and closes it.
    driver.On(QStringLiteral("frmOptions"), [](QWidget* w) {
        auto* options = static_cast<frmOptions*>(w);
        // A number that differs from the stored one, so that a write on the cancelled path would
        // show in the row read below.
        options->mskORNumber->setText(QStringLiteral("555"));
        options->cmdOR[0]->click();
        EXPECT_TRUE(options->isVisible());
        options->cmdOR[0]->click();
    });

    frmMainCashier window;
    // Start() reports the cancelled shift by returning false, with the main window never shown and
    // the loading state ended.
    EXPECT_FALSE(window.Start());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.Banner(), nullptr);
    EXPECT_FALSE(window.IsLoading());
    ASSERT_EQ(boxes.shown().size(), 2u);  // no exit question either
    EXPECT_EQ(boxes.shown()[0].prompt, QStringLiteral("Cancel the shift start? The program will close."));
    EXPECT_EQ(boxes.shown()[1].title, QStringLiteral("Cashier's Environment Setting"));

    db::Connection c = OpenDemo();
    db::Recordset rs = c.Execute(QStringLiteral("select ORNumber from billing..tbCashReceiptTerminal where TerminalID = '1001'"));
    // Still the demo row's own number, 1, not the 555 typed before the cancel.
    EXPECT_EQ(rs.Text(QStringLiteral("ORNumber")), QStringLiteral("1"));
}

TEST_F(StartupTest, AFailedLogInEndsTheProgramAfterThreeTries) {
    ui::ScriptedBoxes boxes;
    ModalDriver driver;
    // All three tries happen in one handler since the dialog stays open after a refusal and the
    // driver does not call again for the same window. The visibility test ends the loop if the
    // dialog closes sooner.
    driver.On(QStringLiteral("frmLogin"), [](QWidget* w) {
        auto* login = static_cast<suite::frmLogin*>(w);
        for (int i = 0; i < 3 && login->isVisible(); ++i) {
            login->txtUserID->setText(QStringLiteral("1001"));
            login->txtPassword->setText(QStringLiteral("guess%1").arg(i));
            login->cmdOK->click();
        }
    });
    frmMainCashier window;
    EXPECT_FALSE(window.Start());
    EXPECT_FALSE(window.isVisible());
    // A single entry: the three tries shared one dialog, and the shift dialog never opened.
    EXPECT_EQ(driver.Seen(), QStringList{QStringLiteral("frmLogin")});
    // One message box for each refused password.
    EXPECT_EQ(boxes.shown().size(), 3u);
    // The user object is there even after a failed log-in; Connected() is what tells the two
    // outcomes apart.
    EXPECT_FALSE(session::Current().CurrentUser->Connected());
}

TEST_F(StartupTest, ASecondRunKeepsTheSeriesNumbersTheFirstStored) {
    {
        ui::ScriptedBoxes boxes;
        ModalDriver driver;
        // Changes each series field from its demo value, so that the second run can show these
        // values only if the first one stored them.
        LogInAsCashier(boxes, driver, [](frmOptions* options) {
            options->mskORNumber->setText(QStringLiteral("1234"));
            options->mskSuffix->setText(QStringLiteral("B"));
            options->mskPRNumber->setText(QStringLiteral("PR0000056"));
            options->mskManualORNumber->setText(QStringLiteral("89"));
            options->mskManualSuffix->setText(QStringLiteral("N"));
            options->cmbShift->setCurrentIndex(2);
        });
        frmMainCashier first;
        ASSERT_TRUE(first.Start());
        // The number is taken out of the typed text: PR0000056 gives 56.
        EXPECT_DOUBLE_EQ(session::Current().NextPRNumber, 56);
        // Ends the first run through the normal exit before its window is destroyed, so the second
        // run starts with the connection closed.
        Exit(first);
    }
    // The session lives on between the two windows. Clearing these fields makes the second run's
    // values come from the database, not from memory.
    session::Current().NextORNumber = 0;
    session::Current().ORSuffix.clear();

    ui::ScriptedBoxes boxes;
    ModalDriver driver;
    QStringList shown;
    // Reads the fields as the dialog offers them, before Proceed is pressed.
    LogInAsCashier(boxes, driver, [&shown](frmOptions* options) {
        shown << options->mskORNumber->text() << options->mskSuffix->text() << options->mskPRNumber->text()
              << options->mskManualORNumber->text() << options->mskManualSuffix->text()
              << options->txtCashier->text();
    });
    frmMainCashier second;
    ASSERT_TRUE(second.Start());
    // The PR number comes back without its letters but with its leading zeros: PR0000056 was typed
    // and 0000056 is shown, while the session holds 56.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("1234"), QStringLiteral("B"), QStringLiteral("0000056"),
                                  QStringLiteral("89"), QStringLiteral("N"), QStringLiteral("Maria S. Dela Cruz")}));
    EXPECT_DOUBLE_EQ(session::Current().NextORNumber, 1234);
    EXPECT_EQ(session::Current().ORSuffix, QStringLiteral("B"));
    EXPECT_DOUBLE_EQ(session::Current().NextManualORNumber, 89);
    EXPECT_DOUBLE_EQ(session::Current().NextPRNumber, 56);
    Exit(second);
}

TEST_F(StartupTest, WithoutAHospitalRowTheStartUpGoesOnWithEmptySettings) {
    {
        // The block closes this connection before the start-up opens its own.
        db::Connection c = OpenDemo();
        c.Execute(QStringLiteral("delete from patient_data..tbHospitalInfo"));
        c.Execute(QStringLiteral("delete from billing..tbCashOptions"));
    }
    ui::ScriptedBoxes boxes;
    ModalDriver driver;
    LogInAsCashier(boxes, driver);
    // An earlier test in this process may have left values here, which would hide what a start-up
    // without rows does to them.
    session::Current().site.SiteCode.clear();
    session::Current().CollectorID.clear();
    frmMainCashier window;
    ASSERT_TRUE(window.Start());
    // The two blanks are where the empty hospital name stands between "Drovanel: " and " ver.".
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Drovanel:  ver.") + ui::AppVersionText());
    EXPECT_TRUE(session::Current().ReportFolder.endsWith(QStringLiteral("/Reports_")));
    // Empty although cashier 1001 logged in. In the next test, where the rows exist with null
    // columns, it is 1001: the rows have to be found for it to be set, whatever they hold.
    EXPECT_TRUE(session::Current().CollectorID.isEmpty());
    EXPECT_FALSE(session::Current().ServerDate.isEmpty());  // the workstation's date
    // Without a cash options row the transaction number starts at 1.
    EXPECT_DOUBLE_EQ(session::Current().NextTransNum, 1);
    EXPECT_TRUE(session::Current().HeadCashierID.isEmpty());
    Exit(window);
}

TEST_F(StartupTest, NullSettingsReadAsEmptyAndOff) {
    {
        db::Connection c = OpenDemo();
        // There is no where clause, so each row in the table gets the nulls and it does not matter
        // which one the start-up reads.
        c.Execute(QStringLiteral(
            "update patient_data..tbHospitalInfo set Company = null, Address1 = null, isSepORVAT = null, "
            "isQuenbarOR = null, isLoyaltyCard = null, isAllowedDefaultProcess = null, share2 = null, "
            "IsAllowDebitCard = null, ClientName = null"));
        c.Execute(QStringLiteral("update billing..tbCashOptions set TransNum = null, HeadCashierID = null"));
    }
    ui::ScriptedBoxes boxes;
    ModalDriver driver;
    LogInAsCashier(boxes, driver);
    // Set to the opposite of what is expected. A start-up that skipped null columns would leave
    // true and 5 here and fail the checks below.
    session::Current().site.isSepORVAT = true;
    session::Current().share2 = 5;
    frmMainCashier window;
    ASSERT_TRUE(window.Start());
    EXPECT_TRUE(session::Current().HospitalName.isEmpty());
    EXPECT_TRUE(session::Current().site.SiteCode.isEmpty());
    EXPECT_FALSE(session::Current().site.isSepORVAT);
    EXPECT_FALSE(session::Current().site.isAllowedDefaultProcess);
    EXPECT_DOUBLE_EQ(session::Current().share2, 0);
    // Other null numbers read as 0, like share2 above, but a null transaction counter starts at 1.
    EXPECT_DOUBLE_EQ(session::Current().NextTransNum, 1);
    EXPECT_EQ(session::Current().CollectorID, QStringLiteral("1001"));
    Exit(window);
}

TEST_F(StartupTest, ASupervisorWithoutATerminalRowSeesTheCollectorCommands) {
    ui::ScriptedBoxes boxes;
    // The shift's and the series' questions, answered here because LogInAsCashier would log in as
    // 1001.
    boxes.answer(ui::vbYes);
    boxes.answer(ui::vbYes);
    ModalDriver driver;
    LogIn(driver, QStringLiteral("2001"), QStringLiteral("supervisor"));
    QStringList shown;
    Proceed(driver, [&shown](frmOptions* options) {
        shown << options->mskORNumber->text() << options->mskPrincipalOR->text()
              << options->cmbReceipt->currentText();
    });
    frmMainCashier window;
    ASSERT_TRUE(window.Start());
    // With no stored row the number fields are empty, while the receipt type already has a choice,
    // which the session holds as the code A.
    EXPECT_EQ(shown, (QStringList{QString(), QString(), QStringLiteral("Crosswise (Booklet)")}));
    EXPECT_EQ(session::Current().ReceiptType, QStringLiteral("A"));
    EXPECT_EQ(session::Current().BatchNo, QStringLiteral("1"));
    // The counterpart of the first test, where the cashier's rights hide these two menus.
    EXPECT_TRUE(window.mnuCollector->isVisible());
    EXPECT_TRUE(window.mnuHeadCashier->isVisible());
    Exit(window);

    // The confirmation made the supervisor's terminal row.
    db::Connection c = OpenDemo();
    // Read after the exit through a new connection, so the values come from the database and not
    // from the session.
    db::Recordset rs = c.Execute(QStringLiteral("select ReceiptType, Batch from billing..tbCashReceiptTerminal where TerminalID = '2001'"));
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Text(QStringLiteral("ReceiptType")), QStringLiteral("A"));
    EXPECT_EQ(rs.Text(QStringLiteral("Batch")), QStringLiteral("1"));
}

TEST_F(StartupTest, ClosingDuringTheStartUpAsksNothing) {
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbYes);  // the shift question on Cancel
    ModalDriver driver;
    LogIn(driver, QStringLiteral("1001"), QStringLiteral("cashier"));
    frmMainCashier window;
    // The handler runs inside Start(), while the window is still loading. It closes the window
    // first, which must raise no question, and then cancels the dialog so that Start() can return.
    driver.On(QStringLiteral("frmOptions"), [&window](QWidget* w) {
        EXPECT_TRUE(window.IsLoading());
        window.close();
        static_cast<frmOptions*>(w)->cmdOR[0]->click();
    });
    EXPECT_FALSE(window.Start());
    for (const ui::ShownBox& box : boxes.shown()) EXPECT_NE(box.prompt, QStringLiteral("Exit Cashier System??"));
    // SetUp deleted this setting and a normal exit writes it, so an empty text shows that the
    // exit's saving step did not run either.
    EXPECT_FALSE(ui::GetSetting(ui::AppTitle(), QStringLiteral("Settings"), QStringLiteral("Printing")).size() > 0);
}

// The start-up after saves near and at the series' end: the terminal row as the OR and PR saves
// leave it (the counter after 9,999,999 and after 10,000,000; the last number, 99,999,999, which
// the counter stays on once it is used; and 100,000,000, which an earlier version wrote after the
// last number). The shift dialog opens on each and shows the counters; at the end of the series
// the cashier types the next series (OR 1 with letter B, PR 1) and the start-up goes on with it.
TEST_F(StartupTest, TheShiftDialogOpensAfterASeriesEndAndTakesTheNextSeries) {
    // One state of the terminal row and what the cashier does with it.
    struct Case {
        const char* orNumber;  // ORNumber and PRNumber as the row holds them
        const char* prNumber;
        bool nextSeries;  // the cashier types the next series
    };
    // The first two rows are accepted as they stand; the last two are at or past the end of the
    // series and get a new one. The PR texts begin with a blank, which is why the comparisons
    // below trim them.
    const Case cases[] = {
        {"10000000", " 10000000", false},
        {"10000001", " 10000001", false},
        {"99999999", " 99999999", true},
        {"100000000", " 100000000", true},
    };
    for (const Case& c : cases) {
        // Names the row in a failure message, as the cases share the same checks.
        SCOPED_TRACE(c.orNumber);
        {
            db::Connection demo = OpenDemo();
            // Sets the row afresh for each case, because the pass before has stored its own
            // values. The suffix goes back to A, since a case that types the next series leaves B.
            demo.Execute(QStringLiteral("update billing..tbCashReceiptTerminal set ORNumber = '%1', PRNumber = '%2', "
                                        "Suffix = 'A' where TerminalID = '1001'")
                             .arg(QString::fromLatin1(c.orNumber), QString::fromLatin1(c.prNumber)));
        }
        ui::ScriptedBoxes boxes;
        boxes.answer(ui::vbYes);  // the shift question
        boxes.answer(ui::vbYes);  // the series question
        ModalDriver driver;
        LogIn(driver, QStringLiteral("1001"), QStringLiteral("cashier"));
        QStringList shown;
        // Capturing by reference is sound here: the handler runs inside Start() below, while the
        // loop's variables still exist.
        driver.On(QStringLiteral("frmOptions"), [&](QWidget* w) {
            auto* options = static_cast<frmOptions*>(w);
            shown << options->mskORNumber->text() << options->mskPRNumber->text().trimmed();
            // Sends key presses instead of calling setText, so the text goes through the box's own
            // key handling and validator as the cashier's typing does. Ctrl+A selects the old
            // number, so the new text replaces it instead of being added.
            auto typeOver = [](QLineEdit* box, const QString& text) {
                box->setFocus();
                QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(box, text);
            };
            if (c.nextSeries) {
                typeOver(options->mskORNumber, QStringLiteral("1"));
                // Typed in lower case; the session and the row must both hold a capital B.
                typeOver(options->mskSuffix, QStringLiteral("b"));
                typeOver(options->mskPRNumber, QStringLiteral("pr 1"));
            }
            // Moving the focus makes the last edited box lose it, as it would for a cashier,
            // before the space bar presses Proceed.
            options->cmdOR[1]->setFocus();
            QTest::keyClick(options->cmdOR[1], Qt::Key_Space);
        });
        frmMainCashier window;
        ASSERT_TRUE(window.Start()) << boxes.prompts().join(u'|').toStdString();
        EXPECT_EQ(driver.Seen(), (QStringList{QStringLiteral("frmLogin"), QStringLiteral("frmOptions")}));
        EXPECT_EQ(shown, (QStringList{QString::fromLatin1(c.orNumber), QString::fromLatin1(c.prNumber).trimmed()}));
        const session::Session& s = session::Current();
        if (c.nextSeries) {
            EXPECT_EQ(s.NextORNumber, 1);
            EXPECT_EQ(s.ORSuffix, QStringLiteral("B"));
            EXPECT_EQ(s.NextPRNumber, 1);
        } else {
            // The expected number comes from the receipt number reader, so the session must agree
            // with how the program reads the stored text.
            EXPECT_EQ(s.NextORNumber, rt::ReadReceiptNumber(QString::fromLatin1(c.orNumber), {}, {}).number);
            EXPECT_EQ(s.ORSuffix, QStringLiteral("A"));
            EXPECT_EQ(s.NextPRNumber, rt::ReadReceiptNumber(QString::fromLatin1(c.prNumber), {}, {}).number);
        }
        {
            db::Connection demo = OpenDemo();
            db::Recordset rs = demo.Execute(QStringLiteral(
                "select ORNumber, Suffix from billing..tbCashReceiptTerminal where TerminalID = '1001'"));
            // Proceeding without typing must leave the text as it was: 10000001 stays 10000001.
            // After a new series the row holds 1 with suffix B.
            EXPECT_EQ(rs.Text(QStringLiteral("ORNumber")), c.nextSeries ? QStringLiteral("1") : QString::fromLatin1(c.orNumber));
            EXPECT_EQ(rs.Text(QStringLiteral("Suffix")), c.nextSeries ? QStringLiteral("B") : QStringLiteral("A"));
        }
        // Closes this pass's window and connection before the next pass changes the row again.
        Exit(window);
    }
    // The next start-up takes the row the last one wrote (the PR number typed "pr 1" is kept as
    // PR1).
    EXPECT_EQ(OpenDemo().Execute(QStringLiteral("select PRNumber from billing..tbCashReceiptTerminal where TerminalID = '1001'"))
                  .Text(QStringLiteral("PRNumber")),
              QStringLiteral("PR1"));
    ui::ScriptedBoxes boxes;
    ModalDriver driver;
    // Nothing is typed this time, so the numbers checked below can come only from the stored row:
    // OR 1 with B, and PR1 read as 1.
    LogInAsCashier(boxes, driver);
    frmMainCashier window;
    ASSERT_TRUE(window.Start()) << boxes.prompts().join(u'|').toStdString();
    EXPECT_EQ(session::Current().NextORNumber, 1);
    EXPECT_EQ(session::Current().NextPRNumber, 1);
    EXPECT_EQ(session::Current().ORSuffix, QStringLiteral("B"));
    Exit(window);
}

}  // namespace
