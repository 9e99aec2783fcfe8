// The main window's menus and toolbar on a demo database: the rights a cashier's row gives,
// the site rules and rights at start-up, what each toolbar key and drop-down entry opens, the
// cancellation and individual-adjustment sequences, the clearance time and the doctors'
// refund check.

#include "common/ReceiptEntryWindow.h"
#include "shell/frmMainCashier.h"

#include "../DemoDatabaseFixture.h"
#include "support/ModalDriver.h"

#include "entry/dialogs/frmDiscount.h"
#include "entry/manual/frmManualOREntry.h"
#include "entry/pr/frmTemporaryReceipt.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/suite/frmLogin.h"
#include "platform/ui/AppInfo.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Settings.h"
#include "receipts/printing/frmReceiptEntry.h"
#include "shell/BankInstructionReport.h"
#include "shell/MenuRules.h"
#include "shell/dialogs/frmOptions.h"
#include "shell/dialogs/frmPassword.h"
#include "shell/dialogs/frmStandBy.h"
#include "shell/dialogs/frmUserSettings.h"
#include "shell/frmShow.h"
#include "session/Session.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

#include <functional>
#include <set>

namespace {

// A std::set hands out its names in sorted order, so two equal sets give the same text and a
// failed comparison prints two readable lists. {"mnuReports", "button 2"} becomes "button 2,
// mnuReports"; an empty set becomes "".
std::string Names(const std::set<QString>& names) {
    QStringList list(names.begin(), names.end());
    return list.join(QStringLiteral(", ")).toStdString();
}

// Closes the next modal window of that name, remembering its caption.
void CloseWhenShown(ModalDriver& driver, const QString& name, QString* caption = nullptr,
                    std::function<void(QWidget*)> look = {}) {
    // The handler runs later, while the modal window is up, and by then this function has
    // returned. It therefore holds its own copy of `look`, but just the address in `caption`: the
    // string behind it must live until the window has been closed.
    driver.On(name, [caption, look](QWidget* w) {
        if (caption) *caption = w->windowTitle();
        // `look` comes before the close so that it can read what holds only while the window is
        // shown, such as whether a check box is visible.
        if (look) look(w);
        w->close();
    });
}

// Turns the state of the guarded commands into one set of names, so that a test can compare a
// whole rights row at once: a command enabled too many fails the comparison just as one too few
// does.
class MainWindowMenusTest : public DemoDatabaseTest {
protected:
    // The guarded commands the window has enabled: menu items by name, buttons by number.
    static std::set<QString> EnabledGuarded(const frmMainCashier& window) {
        // Walks the rules' own table of rights, so a right added to that table is looked at here
        // without a change to this function. One right can guard up to three things: a menu item,
        // a second item and a toolbar button. Names that two rights share would be entered once.
        std::set<QString> enabled;
        for (const MenuRules::RightColumn& right : MenuRules::RightColumns()) {
            if (window.Item(QLatin1String(right.menuItem))->isEnabled()) enabled.insert(QLatin1String(right.menuItem));
            // The second item may be null, and the test for it has to come first: a null name must
            // not reach the look-up.
            if (right.alsoItem && window.Item(QLatin1String(right.alsoItem))->isEnabled())
                enabled.insert(QLatin1String(right.alsoItem));
            // The number 0 stands for a right without a button. Buttons go in as "button 9" and
            // the like, which keeps them apart from the menu names in the same set.
            if (right.button && window.Button(right.button)->isEnabled())
                enabled.insert(QStringLiteral("button %1").arg(right.button));
        }
        return enabled;
    }
};

// ---------------------------------------------------------------------------------------------
// Rights

struct RightsCase {
    const char* label;
    // User ID and form type together pick the rights row; the same user has other rights under
    // another form type, as the case with form type 2 shows.
    QString userId;
    QString formType;
    QString setUp;  // statement run first ("" for none)
    // The complete expectation: a guarded command that is not named here must be disabled.
    std::set<QString> enabled;
};

// Each case puts the cashier's row into a known state, runs its own statement over it, applies the
// rights to a new window and compares the enabled commands with the expected set. The expectations
// are mostly written as what is missing from `all`, the 16 names a full row enables.
TEST_F(MainWindowMenusTest, AUserSeesExactlyTheCommandsHisRightsRowEnables) {
    const std::set<QString> all = {"mnuReports",   "mnuHeadCashier", "mnuClearanceSlip", "button 9",
                                   "mnuCancel",    "button 6",       "mnuOverDepositRefund", "mnuDataEntry",
                                   "button 1",     "mnuManualEntry", "button 4",         "mnuTemporaryReceipt",
                                   "button 2",     "mnuMainCM",      "mnuAdjust",        "mnuIndividualAdjustment"};
    // Builds a new set and leaves `all` as it is for the next case. The demo cashier's case takes
    // 2 of the 16 names away and expects 14.
    auto without = [&all](std::set<QString> remove) {
        std::set<QString> s;
        for (const QString& x : all)
            if (!remove.count(x)) s.insert(x);
        return s;
    };
    // The expectations count from the reset row in the loop, not from the row the case before
    // left. The third case shows both directions: it sets BuildFile and UpdateReceipt to 1, which
    // brings in mnuHeadCashier and mnuAdjust, and withholds three rights that guard five names, so
    // 16 - 5 = 11 remain. The null case leaves those two columns at 0, so their items are missing
    // there as well.
    const std::vector<RightsCase> cases = {
        // The demo cashier: everything but the head cashier and the receipt info update.
        {"demo cashier", "1001", "1", "", without({"mnuHeadCashier", "mnuAdjust"})},
        {"demo supervisor", "2001", "1", "", all},
        {"reports, manual OR and clearance slips withheld", "1001", "1",
         "update billing..tbFinancialUserSettings set Reports = 0, ManualOR = 0, ClearanceSlip = 0, BuildFile = 1, "
         "UpdateReceipt = 1 where UserID = '1001' and FormType = '1'",
         without({"mnuReports", "mnuManualEntry", "button 4", "mnuClearanceSlip", "button 9"})},
        {"a null column grants nothing", "1001", "1",
         "update billing..tbFinancialUserSettings set CreditMemo = null, ORCancellation = null "
         "where UserID = '1001' and FormType = '1'",
         without({"mnuHeadCashier", "mnuAdjust", "mnuMainCM", "mnuCancel", "button 6", "mnuIndividualAdjustment"})},
        {"the row of another form type", "1001", "2",
         "insert into billing..tbFinancialUserSettings (UserID, FormType, Reports, TemporaryOR) "
         "values ('1001', '2', 1, 1)",
         {"mnuReports", "mnuTemporaryReceipt", "button 2"}},
        {"no row", "9999", "1", "", {}},
        {"an apostrophe in the user ID", "O'Brien", "1",
         "insert into billing..tbFinancialUserSettings (UserID, FormType, Refund) values ('O''Brien', '1', 1)",
         {"mnuOverDepositRefund"}},
    };
    for (const RightsCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts from the demo cashier's row.
        session::Current().Db.Execute("update billing..tbFinancialUserSettings set ORCancellation = 1, ClearanceSlip = 1, "
                            "Refund = 1, BuildFile = 0, ComputerizedOR = 1, ManualOR = 1, TemporaryOR = 1, "
                            "Reports = 1, CreditMemo = 1, UpdateReceipt = 0 where UserID = '1001' and FormType = '1'");
        // Must follow the reset, which would otherwise overwrite what the case sets, and precede
        // ApplyMenuRights, which reads the row.
        if (!c.setUp.isEmpty()) session::Current().Db.Execute(c.setUp);
        // A window for each case, so that a command enabled by the case before cannot pass for one
        // enabled by this row.
        frmMainCashier window;
        window.ApplyMenuRights(c.userId, c.formType);
        // Compared as text rather than as sets, so that a failure names the commands on both
        // sides.
        EXPECT_EQ(Names(EnabledGuarded(window)), Names(c.enabled));
        // Nothing else is touched: the Reports menu's items and the unguarded commands.
        EXPECT_TRUE(window.Item("mnuDailyCashReport")->isEnabled());
        EXPECT_TRUE(window.Item("mnuReceiptInquiry")->isEnabled());
        EXPECT_TRUE(window.Button(8)->isEnabled());
        EXPECT_TRUE(window.Button(13)->isEnabled());
    }
}

// The same window takes the rights twice. The second time one item has to become enabled and
// another disabled, so applying a row must set both states and not merely take commands away.
TEST_F(MainWindowMenusTest, RightsAppliedAgainFollowTheNewRow) {
    frmMainCashier window;
    window.ApplyMenuRights("1001", "1");
    EXPECT_FALSE(window.Item("mnuAdjust")->isEnabled());
    session::Current().Db.Execute("update billing..tbFinancialUserSettings set UpdateReceipt = 1, Reports = 0 "
                        "where UserID = '1001' and FormType = '1'");
    window.ApplyMenuRights("1001", "1");
    EXPECT_TRUE(window.Item("mnuAdjust")->isEnabled());
    EXPECT_FALSE(window.Item("mnuReports")->isEnabled());
}

// ---------------------------------------------------------------------------------------------
// Start-up

TEST_F(MainWindowMenusTest, TheStartUpAppliesTheSiteRulesAndTheCashiersRights) {
    // Runs the whole start-up with its dialogs and questions answered by script. The answers and
    // handlers have to be in place before Start() is called, because the dialogs run inside that
    // call and the test gets control back only when it returns.
    const QString savedName = QCoreApplication::applicationName();
    // The process ID in the name keeps two test runs at the same time from sharing one application
    // name. The old name is kept above and put back at the end.
    QCoreApplication::setApplicationName(
        QStringLiteral("DrovanelMenuTest-%1").arg(QCoreApplication::applicationPid()));
    ui::SaveSetting(ui::AppTitle(), "Database", "ConnectionString", session::Current().Db.ConnectionString());
    // Written before Start(), which applies the site rules; the visible and hidden items expected
    // below belong to these values.
    session::Current().Db.Execute("update patient_data..tbHospitalInfo set ClientName = 'NEDUL', isLoyaltyCard = 1, "
                        "isSepORVAT = 1, IsAllowDebitCard = 0");
    {
        ui::ScriptedBoxes boxes;
        boxes.answer(ui::vbYes);  // the shift question
        boxes.answer(ui::vbYes);  // the series question
        ModalDriver driver;
        // The cast is unchecked: it relies on a window of this name being that class. The handler
        // fills in the fields and presses the button as a user would, so the dialog's own code
        // checks the password.
        driver.On("frmLogin", [](QWidget* w) {
            auto* login = static_cast<suite::frmLogin*>(w);
            login->txtUserID->setText("1001");
            login->txtPassword->setText("cashier");
            login->cmdOK->click();
        });
        driver.On("frmOptions", [](QWidget* w) { static_cast<frmOptions*>(w)->cmdOR[1]->click(); });

        frmMainCashier window;
        ASSERT_TRUE(window.Start());
        // Site and flags.
        EXPECT_TRUE(window.Item("mnuPettyCashEntry")->isVisible());
        EXPECT_TRUE(window.Item("mnuDailyCollectionVat")->isVisible());
        EXPECT_TRUE(window.Item("mnuRefundtoDoctors")->isVisible());
        EXPECT_FALSE(window.Item("mnuDailyORRange")->isVisible());
        EXPECT_FALSE(window.Item("mnuDebitCardInquiry")->isVisible());
        EXPECT_FALSE(window.Item("mnuAdvanceDeposit")->isVisible());
        EXPECT_FALSE(window.Item("mnuCollector")->isVisible());
        EXPECT_FALSE(window.Item("mnuHeadCashier")->isVisible());
        // Collecting the visible buttons first and comparing once also catches a button that
        // should have been hidden, and a failure shows the whole set.
        std::set<int> visible;
        for (int b = 1; b <= 13; ++b)
            if (window.Button(b)->isVisible()) visible.insert(b);
        EXPECT_EQ(visible, (std::set<int>{1, 2, 4, 6, 8, 9, 13}));
        EXPECT_TRUE(window.DropDownEntry(6, 2)->isVisible());
        EXPECT_TRUE(window.Item("mnuIndividualAdjustment")->isVisible());
        EXPECT_TRUE(window.Item("mnuIndividualAdjustment")->isEnabled());
        // The demo cashier's rights.
        EXPECT_FALSE(window.Item("mnuAdjust")->isEnabled());
        EXPECT_TRUE(window.Item("mnuDataEntry")->isEnabled());
        EXPECT_TRUE(window.Button(1)->isEnabled());
        // The toolbar's drop-downs.
        auto* cancel = qobject_cast<QToolButton*>(window.tlbCashier->widgetForAction(window.Button(6)));
        // The tool bar gives null for an action it does not hold, and the cast gives null for a
        // widget of another class. Either would crash the next check, so the test ends here
        // instead.
        ASSERT_NE(cancel, nullptr);
        // With this mode the button itself still runs its own command and only the arrow beside it
        // opens the menu. That is why the window has two handlers, one for button keys and one for
        // the keys of the entries.
        EXPECT_EQ(cancel->popupMode(), QToolButton::MenuButtonPopup);
        // The entry's data is the key that tlbCashier_ButtonMenuClick takes; the cancellation test
        // passes this same text.
        EXPECT_EQ(window.DropDownEntry(6, 1)->data().toString(), QStringLiteral("CancelOR"));
        EXPECT_EQ(window.DropDownEntry(9, 1)->data().toString(), QStringLiteral("OPDCLEARANCE"));

        // Answers the box that closing the window brings up. It has to be queued first, since the
        // box is shown while close() is still running.
        boxes.answer(ui::vbOK);
        window.close();
    }
    // Removed after the inner block has destroyed the window, and before the old application name
    // returns, so the sections are deleted under the name they were written under.
    ui::DeleteSetting(ui::AppTitle(), "Database");
    ui::DeleteSetting(ui::AppTitle(), "Settings");
    QCoreApplication::setApplicationName(savedName);
}

// ---------------------------------------------------------------------------------------------
// Toolbar

TEST_F(MainWindowMenusTest, ButtonKeysRunInAnyCaseAndUnknownKeysDoNothing) {
    // The known key must open the entry window in each spelling. Then keys that neither handler
    // knows must leave no trace: no modal window, no message box and no new child window.
    frmMainCashier window;
    window.show();
    ModalDriver driver;
    ui::ScriptedBoxes boxes;
    for (const char* key : {"entry", "Entry", "ENTRY"}) {
        SCOPED_TRACE(key);
        // The window from the spelling before has to be gone, or the next key would seem to work
        // without doing anything. Settle() lets the close take effect, and the assertion after it
        // makes sure of that.
        if (window.DataEntryWindow()) window.DataEntryWindow()->close();
        Settle();
        ASSERT_EQ(window.DataEntryWindow(), nullptr);
        window.tlbCashier_ButtonClick(QLatin1String(key));
        ASSERT_NE(window.DataEntryWindow(), nullptr);
        EXPECT_FALSE(window.DataEntryWindow()->isHidden());
    }
    // Counted with the entry window of the last spelling still open, so the comparison at the end
    // also notices if an unknown key closed it.
    const auto before = window.mdiArea->subWindowList().size();
    for (const char* key : {"prin", "PRIN", "Quenbar", "QUENBAR", "nothing"}) window.tlbCashier_ButtonClick(QLatin1String(key));
    // "cancel" is a key of the button, not of its drop-down: here it must do nothing, while
    // "CancelOR" given to the same handler starts the cancellation.
    for (const char* key : {"cancel", "nothing"}) window.tlbCashier_ButtonMenuClick(QLatin1String(key));
    Settle();
    EXPECT_TRUE(driver.Seen().isEmpty());
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(window.mdiArea->subWindowList().size(), before);
}

TEST_F(MainWindowMenusTest, TheDiscountKeyShowsThePharmacyDiscountBesideTheOtherWindows) {
    frmMainCashier window;
    window.show();
    ModalDriver driver;
    ui::ScriptedBoxes boxes;
    // The discount window is one shared object. Taking the reference before the click shows that
    // the command displays this very instance and not a window of its own.
    frmDiscount& discount = frmDiscount::Instance();
    window.tlbCashier_ButtonClick(QStringLiteral("Discount"));
    Settle();
    EXPECT_TRUE(discount.isVisible());
    EXPECT_FALSE(discount.isModal());
    EXPECT_EQ(discount.windowTitle(), QStringLiteral("Cash and Card Discount"));
    EXPECT_EQ(discount.txtIDNum->text(), QString());  // no patient set before
    EXPECT_TRUE(driver.Seen().isEmpty());
    EXPECT_TRUE(boxes.shown().empty());
    // The shared instance outlives this test, so it is put away here and not left on the screen
    // for the next one.
    discount.reject();
    EXPECT_FALSE(discount.isVisible());
}

struct OpensCase {
    const char* label;
    // Takes the main window as an argument, so the table can be built before the window exists and
    // one window serves every case.
    std::function<void(frmMainCashier&)> run;
    const char* window;  // the modal window it opens
    const char* caption;
};

// Each command opens a modal window, whose handler notes what it sees and closes it. The command
// returns only after that, so the captured values are complete when the checks run.
TEST_F(MainWindowMenusTest, EachCommandOpensItsWindow) {
    const std::vector<OpensCase> cases = {
        {"key INQUIRY", [](frmMainCashier& w) { w.tlbCashier_ButtonClick("Inquiry"); }, "frmReceiptInquiry",
         "Receipt Inquiry"},
        {"key CARD", [](frmMainCashier& w) { w.tlbCashier_ButtonClick("Card"); }, "frmLoyaltyCardInquiry",
         "Loyalty Card"},
        {"entry OPDCLEARANCE", [](frmMainCashier& w) { w.tlbCashier_ButtonMenuClick("OPDCLEARANCE"); },
         "frmOPDClearance", ""},
        {"Receipt Info Update", [](frmMainCashier& w) { w.Item("mnuAdjust")->trigger(); }, "frmReceiptUpdate",
         "Receipt Maintenance"},
        {"Credit Memo", [](frmMainCashier& w) { w.Item("mnuCreditMemo")->trigger(); }, "frmCreditMemo",
         "Credit Memo"},
        {"Receipt Cancellation", [](frmMainCashier& w) { w.Item("mnuCancel")->trigger(); }, "frmORDisplay",
         "OR Cancellation"},
        {"Card Transaction Maintenance", [](frmMainCashier& w) { w.Item("mnuCardTrans")->trigger(); }, "frmCardCancel",
         "Card Transaction Maintenance"},
        {"a report command", [](frmMainCashier& w) { w.Item("mnuDailyCashReport")->trigger(); },
         "frmReportDateShift", "Report Date and Shift"},
    };
    // No rights are applied to this window: mnuAdjust, which the demo cashier's row would disable,
    // opens its window here all the same.
    frmMainCashier window;
    window.show();
    for (const OpensCase& c : cases) {
        SCOPED_TRACE(c.label);
        // A new driver for each case, so that Seen() lists just the windows of this one command. A
        // second window opened along the way would make the list longer and fail the comparison.
        ModalDriver driver;
        QString caption;
        // Read by name through Qt's property system, which gives an invalid value for a property a
        // window does not have. Reading them from each window is therefore harmless, and they are
        // checked just for the two windows that are told who called them.
        QVariant cancelMode, caller;
        CloseWhenShown(driver, c.window, &caption, [&](QWidget* w) {
            cancelMode = w->property("CancelMode");
            caller = w->property("Caller");
        });
        c.run(window);
        EXPECT_EQ(driver.Seen(), QStringList{QLatin1String(c.window)});
        EXPECT_EQ(caption, QLatin1String(c.caption));
        if (QLatin1String(c.window) == QLatin1String("frmCreditMemo")
            || QLatin1String(c.window) == QLatin1String("frmORDisplay")) {
            EXPECT_TRUE(cancelMode.toBool());
            EXPECT_EQ(caller.toString(), QStringLiteral("frmMainCashier"));
        }
    }
}

TEST_F(MainWindowMenusTest, ReprintShowsTheReprintWindowWithItsLogoBox) {
    frmMainCashier window;
    window.show();
    ModalDriver driver;
    // Starts as false, so the test also fails if the handler never ran. The box counts as visible
    // only while its window is shown, which is why it is read in the handler and not after the
    // command.
    bool logoShown = false;
    CloseWhenShown(driver, "frmReceiptEntry", nullptr,
                   [&logoShown](QWidget* w) { logoShown = static_cast<frmReceiptEntry*>(w)->chkLogo->isVisible(); });
    window.tlbCashier_ButtonClick("REPRINT");
    EXPECT_EQ(driver.Seen(), QStringList{"frmReceiptEntry"});
    EXPECT_TRUE(logoShown);
}

TEST_F(MainWindowMenusTest, TheStandByButtonLocksUntilALogIn) {
    frmMainCashier window;
    window.show();
    ModalDriver driver;
    ui::ScriptedBoxes boxes;
    // The log-in that the unlock opens is driven from inside the stand-by window's turn.
    driver.On("frmStandBy", [](QWidget* w) { static_cast<frmStandBy*>(w)->cmdOK->click(); });
    // Registered before the click because the log-in opens while the stand-by window's handler is
    // still running: the single click below leads through both windows before it returns.
    driver.On("frmLogin", [](QWidget* w) {
        auto* login = static_cast<suite::frmLogin*>(w);
        login->txtUserID->setText("2001");
        login->txtPassword->setText("supervisor");
        login->cmdOK->click();
    });
    window.Command1->click();
    EXPECT_EQ(driver.Seen(), (QStringList{"frmStandBy", "frmLogin"}));
    // Whoever unlocks the window becomes the current user; the session does not go back to the one
    // who locked it.
    EXPECT_EQ(session::Current().CurrentUser->EmployeeCode(), QStringLiteral("2001"));
}

// Goes through the command twice, first refused and then allowed, and then uses the callback the
// settings window was given: a changed row must reach the main window's menus without the test
// calling the main window itself.
TEST_F(MainWindowMenusTest, UserSettingsOpenOnlyForAUserWhoMayEditThemAndReapplyTheMenus) {
    frmMainCashier window;
    window.show();
    {  // The demo cashier may not.
        ui::ScriptedBoxes boxes;
        window.Item("mnuUserSettings")->trigger();
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].prompt, QStringLiteral("You are not authorized to edit USER SETTINGS."));
        EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Message"));
        EXPECT_EQ(boxes.shown()[0].style, ui::vbInformation);
        // The settings window is created as a child of the main window, so finding none proves
        // that the refusal came before it was made.
        EXPECT_EQ(window.findChild<frmUserSettings*>(), nullptr);
    }
    // The supervisor may: the cashier page, without waiting.
    ASSERT_TRUE(session::Current().CurrentUser->LogIn("2001", "supervisor"));
    window.ApplyMenuRights("2001", "1");
    window.Item("mnuUserSettings")->trigger();
    // The command returns with the window still open because it is not modal. No driver is needed,
    // and the window can be looked up afterwards.
    auto* settings = window.findChild<frmUserSettings*>();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->isVisible());
    EXPECT_FALSE(settings->isModal());
    EXPECT_EQ(settings->FormType, QStringLiteral("CASHIER"));
    // Its re-application of the rights reaches this window's menus.
    ASSERT_TRUE(settings->ApplyMenuRights);
    EXPECT_TRUE(window.Item("mnuMainCM")->isEnabled());
    // The item is enabled just before this, so the change seen after the callback can come only
    // from reading the row again.
    session::Current().Db.Execute("update billing..tbFinancialUserSettings set CreditMemo = 0 where UserID = '2001' and FormType = '1'");
    settings->ApplyMenuRights("2001", "1");
    EXPECT_FALSE(window.Item("mnuMainCM")->isEnabled());
    settings->close();
    Settle();
}

TEST_F(MainWindowMenusTest, TheCollectorAndHeadCashierItemsOpenTheirDialogs) {
    frmMainCashier window;
    window.show();
    ModalDriver driver;
    ui::ScriptedBoxes boxes;
    CloseWhenShown(driver, "frmCollectorEntry");
    CloseWhenShown(driver, "frmHeadCashier");
    window.Item("mnuCollector")->trigger();
    window.Item("mnuHeadCashier")->trigger();
    // The first trigger returns once its dialog is closed, so the order in the list is the order
    // of the two commands.
    EXPECT_EQ(driver.Seen(), (QStringList{"frmCollectorEntry", "frmHeadCashier"}));
}

// With the connection closed, two different ways into the database have to end in an error box
// instead of an exception that leaves the command: a menu item whose dialog reads as it opens, and
// the settings window's callback.
TEST_F(MainWindowMenusTest, ADatabaseFailureUnderAMenuCommandIsShownAndTheWindowGoesOn) {
    frmMainCashier window;
    window.show();
    ASSERT_TRUE(session::Current().CurrentUser->LogIn("2001", "supervisor"));
    window.ApplyMenuRights("2001", "1");
    // Opened while the connection still works, because its callback is needed after the connection
    // has been closed.
    window.Item("mnuUserSettings")->trigger();
    auto* settings = window.findChild<frmUserSettings*>();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(settings->ApplyMenuRights);
    ASSERT_TRUE(window.Item("mnuMainCM")->isEnabled());

    // The copy has to stand for the same connection the commands use: closing it is what makes
    // both of them fail. With a separate connection behind it, no error box would come up.
    db::Connection shared = session::Current().CurrentUser->SQLConnection();
    shared.Close();
    ModalDriver driver;
    ui::ScriptedBoxes boxes;
    // The dialog is not expected. If it opened after all, this would close it, so the test would
    // fail on Seen() and not wait for a user.
    CloseWhenShown(driver, "frmHeadCashier");
    // The head-cashier dialog reads the current head cashier's name as it opens.
    session::Current().HeadCashierID = QStringLiteral("2001");
    window.Item("mnuHeadCashier")->trigger();
    // The rights re-applied after a save of the settings window.
    settings->ApplyMenuRights("2001", "1");
    // The ID belongs to the session and not to the window, so it is cleared again once both
    // commands have run.
    session::Current().HeadCashierID.clear();

    EXPECT_TRUE(driver.Seen().isEmpty());
    // One box from the head-cashier item and one from the callback. The size is asserted so that
    // the loop below cannot pass on an empty list.
    ASSERT_EQ(boxes.shown().size(), 2u);
    for (const auto& box : boxes.shown()) {
        EXPECT_TRUE(box.prompt.startsWith(QStringLiteral("Error "))) << box.prompt.toStdString();
        EXPECT_EQ(box.style, ui::vbCritical);
    }
    EXPECT_TRUE(window.Item("mnuMainCM")->isEnabled());  // the commands stay as they were
    settings->close();
    Settle();
}

// Opens three child windows and then the posting. Two of them must be closed by the time the
// posting window is up, while the manual OR window has to stay open.
TEST_F(MainWindowMenusTest, TRPostingClosesTheEntryWindowsFirst) {
    frmMainCashier window;
    window.show();
    window.ShowDataEntry();
    window.tlbCashier_ButtonClick("Temporary");
    ASSERT_NE(window.ChildWindow("frmTemporaryReceipt"), nullptr);
    window.tlbCashier_ButtonClick("ManualEntry");
    ASSERT_NE(window.ChildWindow("frmManualOREntry"), nullptr);
    ModalDriver driver;
    bool entryWindowsClosed = false;
    CloseWhenShown(driver, "frmTRPosting", nullptr, [&](QWidget*) {
        // Read while the posting window is open, since the main window may bring windows back
        // afterwards. The entry window counts as closed when it is gone or when it still exists
        // but is hidden.
        entryWindowsClosed = (!window.DataEntryWindow() || window.DataEntryWindow()->isHidden())
                             && !window.ChildWindow("frmTemporaryReceipt");
    });
    window.tlbCashier_ButtonClick("TRPosting");
    EXPECT_EQ(driver.Seen(), QStringList{"frmTRPosting"});
    EXPECT_TRUE(entryWindowsClosed);
    // The manual OR window is not touched.
    ASSERT_NE(window.ChildWindow("frmManualOREntry"), nullptr);
    EXPECT_FALSE(window.ChildWindow("frmManualOREntry")->isHidden());
}

// The same command ends in two ways, and the dialog's result decides between them: rejected leaves
// the OR entry window closed, accepted shows it again.
TEST_F(MainWindowMenusTest, APostedTRBringsTheOREntryWindowBack) {
    frmMainCashier window;
    window.show();
    window.ShowDataEntry();
    ModalDriver driver;
    // Closed without posting: the OR entry window stays closed.
    CloseWhenShown(driver, "frmTRPosting");
    // The handler merely closes the window, which a QDialog treats as a rejection.
    window.tlbCashier_ButtonClick("TRPosting");
    EXPECT_TRUE(!window.DataEntryWindow() || window.DataEntryWindow()->isHidden());
    // A posting closes the window accepted: the OR entry window is shown again.
    driver.On(QStringLiteral("frmTRPosting"), [](QWidget* w) { static_cast<QDialog*>(w)->accept(); });
    window.tlbCashier_ButtonClick("TRPosting");
    ASSERT_NE(window.DataEntryWindow(), nullptr);
    EXPECT_FALSE(window.DataEntryWindow()->isHidden());
}

// ---------------------------------------------------------------------------------------------
// Child windows and the banner

// Pixels of the banner's own face in that part of the area, as the screen shows it.
int BannerPixelsShowing(frmMainCashier& window, const frmShow& banner) {
    // grab() paints the viewport together with the widgets in it, in their stacking order, so a
    // child window lying over the banner hides its colour. The banner's geometry is used as
    // viewport coordinates, which is right only for a banner whose parent is the viewport.
    const QImage shot = window.mdiArea->viewport()->grab(banner.geometry()).toImage();
    // Counts exact matches of this one colour. Text and blended edges are left out, so the result
    // tells whether the face shows at all and is no measure of its area.
    const QRgb face = QColor(245, 248, 252).rgb();
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixel(x, y) == face) ++count;
    return count;
}

TEST_F(MainWindowMenusTest, ChildWindowsOpenInsideTheAreaAndTheBannerShowsWholeOrNotAtAll) {
    // The "S" in the last argument is needed further down: without it the individual adjustment is
    // refused before its password window and the fourth child window would be missing.
    session::Current().CurrentUser->SetIdentity("2001", "Jose R. Reyes", "AS");
    // Three sizes, because the position and size of the children depend on the area. In the
    // smallest one the OR window may not fit.
    for (const QSize size : {QSize(1024, 720), QSize(1600, 1000), QSize(760, 540)}) {
        SCOPED_TRACE(size.width());
        frmMainCashier window;
        window.resize(size);
        window.show();
        // Positions and painting are dependable only once the window is really on the screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The viewport is its parent and deletes it together with the main window. The child
        // windows have the same parent, so lower() puts the banner beneath them.
        auto* banner = new frmShow(window.mdiArea->viewport());
        banner->show();
        banner->lower();
        EXPECT_FALSE(banner->IsCovered());
        EXPECT_GT(BannerPixelsShowing(window, *banner), 0);

        window.ShowDataEntry();
        for (const char* key : {"Temporary", "ManualEntry"}) window.tlbCashier_ButtonClick(key);
        ModalDriver driver;
        // The adjustment asks for a password in a modal window; without this handler the command
        // below would not return.
        driver.On("frmPassword", [](QWidget* w) {
            auto* password = static_cast<frmPassword*>(w);
            password->txtUserID->setText("2001");
            password->txtPassword->setText("supervisor");
            password->cmdEnter->click();
        });
        window.tlbCashier_ButtonMenuClick("IndividualAdjustment");
        ASSERT_NE(window.ChildWindow("frmORDetailedCancellation"), nullptr);

        const QRect area = window.mdiArea->viewport()->rect();
        const auto children = window.mdiArea->subWindowList();
        // The OR window, the temporary receipt, the manual entry and the detailed cancellation.
        EXPECT_EQ(children.size(), 4);
        for (QMdiSubWindow* child : children) {
            if (child == window.DataEntryWindow()) {
                // The OR window fills the area from its corner; on an area smaller than the
                // window's least size it keeps that size and the area scrolls.
                const QSize least = child->minimumSizeHint();
                EXPECT_EQ(child->pos(), area.topLeft());
                // The larger value wins for width and height separately. If the least width were
                // 900, an area 750 wide would give 900 and an area 1580 wide would give 1580.
                EXPECT_EQ(child->size(), QSize(std::max(area.width(), least.width()),
                                               std::max(area.height(), least.height())));
                continue;
            }
            EXPECT_TRUE(area.contains(child->geometry()))
                << child->widget()->objectName().toStdString() << " at " << child->x() << "," << child->y() << " "
                << child->width() << "x" << child->height() << " in " << area.width() << "x" << area.height();
        }
        // Under the child windows the banner shows no strip of itself.
        EXPECT_TRUE(banner->IsCovered());
        // Asked twice on purpose: IsCovered() is what the banner believes, the pixel count is what
        // a user would see.
        EXPECT_EQ(BannerPixelsShowing(window, *banner), 0);

        window.mdiArea->closeAllSubWindows();
        Settle();
        EXPECT_FALSE(banner->IsCovered());
        EXPECT_GT(BannerPixelsShowing(window, *banner), 0);
    }
}

// ---------------------------------------------------------------------------------------------
// The cancellation sequence

TEST_F(MainWindowMenusTest, CancelClosesTheORWindowOpensTheCancellationAndBringsAFreshORWindow) {
    // The button and its drop-down entry must run the same sequence, so both go through the same
    // checks, each on its own main window.
    for (auto run : std::vector<std::function<void(frmMainCashier&)>>{
             [](frmMainCashier& w) { w.tlbCashier_ButtonClick("cancel"); },
             [](frmMainCashier& w) { w.tlbCashier_ButtonMenuClick("CancelOR"); }}) {
        frmMainCashier window;
        window.show();
        window.ShowDataEntry();
        // A QPointer becomes null by itself when the window is deleted. The sequence deletes this
        // window, and a plain pointer would then be left pointing at freed memory in the checks
        // below.
        QPointer<QMdiSubWindow> first = window.DataEntryWindow();
        ModalDriver driver;
        bool closedWhileCancelling = false;
        // The old window has to be out of the way while the cancellation is open, and the handler
        // is the one place where that moment can be seen.
        CloseWhenShown(driver, "frmORDisplay", nullptr,
                       [&](QWidget*) { closedWhileCancelling = !first || first->isHidden(); });
        ui::ScriptedBoxes boxes;
        run(window);
        Settle();
        EXPECT_EQ(driver.Seen(), QStringList{"frmORDisplay"});
        EXPECT_TRUE(closedWhileCancelling);
        EXPECT_TRUE(boxes.shown().empty());  // nothing was being entered: no question
        // Null means the old window was really deleted and not just hidden, so the window found
        // next is a new one.
        EXPECT_TRUE(first.isNull());
        ASSERT_NE(window.DataEntryWindow(), nullptr);
        EXPECT_FALSE(window.DataEntryWindow()->isHidden());
    }
}

TEST_F(MainWindowMenusTest, CancelAsksBeforeDroppingAnOREntryInProgress) {
    frmMainCashier window;
    window.show();
    window.ShowDataEntry();
    QPointer<QMdiSubWindow> entry = window.DataEntryWindow();
    // An entry window with a receipt being entered, in the place of the OR window.
    struct EntryBeingTyped : QWidget, ReceiptEntryWindow {
        // The answer that brings up the question. In the test before, where nothing was being
        // entered, the same command asks nothing.
        bool EntryInProgress() const override { return true; }
    };
    auto* typed = new EntryBeingTyped;
    // Takes over the object name of the widget it replaces, so that a look-up by that name still
    // finds it. DataEntryWindow() is checked below to return the same child window.
    typed->setObjectName(entry->widget()->objectName());
    // Has to be taken before setWidget(): after that call widget() gives the new widget, and
    // nothing would own the old one, which setWidget() releases without deleting it.
    const std::unique_ptr<QWidget> placeholder(entry->widget());  // handed back by setWidget
    entry->setWidget(typed);

    {  // No: the entry stays, no cancellation window.
        ModalDriver driver;
        ui::ScriptedBoxes boxes;
        boxes.answer(ui::vbNo);
        window.tlbCashier_ButtonClick("CANCEL");
        Settle();
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("OR Cancellation"));
        EXPECT_EQ(boxes.shown()[0].style, ui::vbYesNo | ui::vbQuestion);
        EXPECT_TRUE(driver.Seen().isEmpty());
        ASSERT_FALSE(entry.isNull());
        // Not merely some entry window but the same one: after a No, what was typed must still be
        // there.
        EXPECT_EQ(window.DataEntryWindow(), entry.data());
        EXPECT_FALSE(entry->isHidden());
    }
    {  // Yes: the sequence goes on.
        ModalDriver driver;
        CloseWhenShown(driver, "frmORDisplay");
        ui::ScriptedBoxes boxes;
        boxes.answer(ui::vbYes);
        window.tlbCashier_ButtonMenuClick("CANCELOR");
        Settle();
        EXPECT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(driver.Seen(), QStringList{"frmORDisplay"});
        // After a Yes the window with the unfinished entry is deleted, and the one checked next is
        // its replacement.
        EXPECT_TRUE(entry.isNull());
        ASSERT_NE(window.DataEntryWindow(), nullptr);
    }
}

// ---------------------------------------------------------------------------------------------
// The individual adjustment

// The same sequence from the toolbar's drop-down entry (its key in any case) and from the File
// menu's item.
TEST_F(MainWindowMenusTest, IndividualAdjustmentNeedsTheRightSAndTheSupervisorPassword) {
    struct Way {
        const char* label;
        // Receives the key as an argument so that each step can spell it differently. The menu
        // item has no key and ignores it.
        std::function<void(frmMainCashier&, const char* key)> run;
    };
    const std::vector<Way> ways = {
        {"toolbar entry", [](frmMainCashier& w, const char* key) { w.tlbCashier_ButtonMenuClick(QLatin1String(key)); }},
        {"File menu item", [](frmMainCashier& w, const char*) { w.Item("mnuIndividualAdjustment")->trigger(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.label);
        // Put back at the start of each round, because the round before ended with the
        // supervisor's identity. "A" alone lacks the "S" the command asks for.
        session::Current().CurrentUser->SetIdentity("1001", "Maria S. Dela Cruz", "A");
        frmMainCashier window;
        window.show();
        {  // Without "S": refused before any password.
            ModalDriver driver;
            ui::ScriptedBoxes boxes;
            way.run(window, "IndividualAdjustment");
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_EQ(boxes.shown()[0].prompt, QStringLiteral("Sorry you are not authorized to adjust/cancel Official Receipts!"));
            EXPECT_EQ(boxes.shown()[0].style, ui::vbInformation);
            EXPECT_EQ(boxes.shown()[0].title, ui::AppTitle());
            EXPECT_TRUE(driver.Seen().isEmpty());
        }
        // Changed while the main window is open, and the next commands follow it: the right is
        // read when the command runs, not when the window is created.
        session::Current().CurrentUser->SetIdentity("2001", "Jose R. Reyes", "AS");
        // Returns a handler for the password window. ID and password are captured by value because
        // the handler runs after this call has ended, when references to them would be dead.
        auto enter = [](const QString& id, const QString& password) {
            return [id, password](QWidget* w) {
                auto* dialog = static_cast<frmPassword*>(w);
                dialog->txtUserID->setText(id);
                dialog->txtPassword->setText(password);
                dialog->cmdEnter->click();
                // A refused password can leave the window open. As it is modal, the command would
                // then never return, so the handler closes it.
                if (dialog->isVisible()) dialog->close();
            };
        };
        {  // A wrong password: not allowed, no window.
            ModalDriver driver;
            ui::ScriptedBoxes boxes;
            driver.On("frmPassword", enter("2001", "wrong"));
            way.run(window, "INDIVIDUALADJUSTMENT");
            // Requires at least one box rather than exactly one, and looks at the last: a box
            // shown before the final refusal does not matter here.
            ASSERT_FALSE(boxes.shown().empty());
            EXPECT_EQ(boxes.shown().back().prompt, QStringLiteral("You are not allowed to perform Individual OR Adjustment."));
            EXPECT_EQ(boxes.shown().back().title, QStringLiteral("MESSAGE"));
            EXPECT_EQ(window.ChildWindow("frmORDetailedCancellation"), nullptr);
        }
        // Declared outside the blocks because the last one needs it, to recognise the window this
        // one opened.
        QPointer<QMdiSubWindow> first;
        {  // The supervisor's password: the detailed cancellation opens without waiting.
            ModalDriver driver;
            ui::ScriptedBoxes boxes;
            driver.On("frmPassword", enter("2001", "supervisor"));
            way.run(window, "IndividualAdjustment");
            EXPECT_TRUE(boxes.shown().empty());
            first = window.ChildWindow("frmORDetailedCancellation");
            ASSERT_FALSE(first.isNull());
            EXPECT_FALSE(first->isHidden());
        }
        {  // Again: the open one is closed before the password is asked.
            ModalDriver driver;
            bool closedFirst = false;
            driver.On("frmPassword", [&](QWidget* w) {
                // The handler runs while the password is being asked, so this shows that the old
                // window was closed before the question and not after it was answered.
                closedFirst = first.isNull() || first->isHidden();
                enter("2001", "supervisor")(w);
            });
            way.run(window, "IndividualAdjustment");
            Settle();
            EXPECT_TRUE(closedFirst);
            ASSERT_NE(window.ChildWindow("frmORDetailedCancellation"), nullptr);
            // The assertion before it has ruled out null, so this also holds when the first window
            // is already deleted. It would fail if the old window had simply been shown again.
            EXPECT_NE(window.ChildWindow("frmORDetailedCancellation"), first.data());
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Members read by other windows

TEST_F(MainWindowMenusTest, TheClearanceTimeIsTheServersClockAnHourAhead) {
    frmMainCashier window;
    const QString time = window.GetClearanceTime();
    ASSERT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(time).hasMatch()) << time.toStdString();
    // Seconds from this machine's time plus one hour to the returned time. QTime has no date and
    // wraps at midnight, so the difference can come out as nearly a whole day.
    const int ahead = QTime::currentTime().addSecs(3600).secsTo(QTime::fromString(time, "HH:mm:ss"));
    // Takes the shorter way round the clock. If 23:59:58 is expected and 00:00:03 returned, secsTo
    // gives -86395, and 86400 - 86395 = 5 seconds is the real distance.
    const int apart = std::min(std::abs(ahead), 86400 - std::abs(ahead));
    // Allows the clocks of the server and of this machine to differ by just under five minutes.
    EXPECT_LT(apart, 300) << time.toStdString();
    // The same statement past midnight gives the next day's early hour, without the date.
    EXPECT_EQ(Scalar("Select convert(varchar(10), dateadd(hh, 1, cast('12/12/2026 11:30PM' as datetime)),108) as Time"),
              QStringLiteral("00:30:00"));
}

TEST_F(MainWindowMenusTest, DoctorRefundsAreAllowedOnlyAtTwoSitesByTheRightsRow) {
    struct Case {
        const char* site;
        int doctorRefund;  // -1: null
        const char* user;
        bool allowed;
    };
    // A refund needs the site, the column and the row together, and the cases take away one at a
    // time: 0 and null in the column both refuse, another site refuses in spite of a 1, and so
    // does a user without a row. "wentaf" shows that the site code is compared with its case.
    const std::vector<Case> cases = {
        {"WENTAF", 1, "1001", true}, {"GARPU", 1, "1001", true},  {"WENTAF", 0, "1001", false},
        {"WENTAF", -1, "1001", false}, {"DEMO", 1, "1001", false}, {"wentaf", 1, "1001", false},
        {"GARPU", 1, "9999", false},
    };
    // One window for all cases: the answer must follow the session and the row at each call and
    // not be remembered from an earlier one.
    frmMainCashier window;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.site) + " " + std::to_string(c.doctorRefund) + " " + c.user);
        session::Current().site.SiteCode = QLatin1String(c.site);
        // The statement changes the row of 1001 in every case, so user 9999 is refused although a
        // 1 has just been written. A value of -1 goes into the statement as the word null.
        session::Current().Db.Execute(QStringLiteral("update billing..tbFinancialUserSettings set DoctorRefund = %1 "
                                           "where UserID = '1001' and FormType = '1'")
                                .arg(c.doctorRefund < 0 ? QStringLiteral("null") : QString::number(c.doctorRefund)));
        session::Current().CurrentUser->SetIdentity(QLatin1String(c.user), "Someone", "A");
        EXPECT_EQ(window.IsDoctorRefundAllowed(), c.allowed);
    }
}

TEST_F(MainWindowMenusTest, TheBankInstructionReportOpensInsideTheMainWindow) {
    session::Current().ReportFolder = QStringLiteral(DROVANEL_SOURCE_DIR "/reports/Reports_DEMO");
    session::Current().HospitalAddress = QStringLiteral("145 Mabini Street");
    BankInstructionReport::DateChoice choice{"12/12/2026", "1", "6:00 AM - 2:00 PM"};
    const std::vector<db::Variant> parameters = BankInstructionReport::Parameters(choice);
    // The report takes its parameters by position, so their number and order matter. The three
    // values of the choice land in places 1, 3 and 5, the current user's ID and name in 2 and 6,
    // and the address in 4.
    ASSERT_EQ(parameters.size(), 6u);
    QStringList texts;
    for (const db::Variant& v : parameters) texts << v.toText();
    EXPECT_EQ(texts, (QStringList{"12/12/2026", "1001", "1", "145 Mabini Street", "6:00 AM - 2:00 PM",
                                  "Maria S. Dela Cruz"}));

    frmMainCashier window;
    window.show();
    // An empty choice opens nothing and says so with false.
    EXPECT_FALSE(BankInstructionReport::Show({}));
    EXPECT_TRUE(window.mdiArea->subWindowList().isEmpty());
    // Show() is handed no window and still has to put the report into this one's area, so the main
    // window must exist before the call.
    ASSERT_TRUE(BankInstructionReport::Show(choice));
    Settle();
    QStringList captions;
    for (QMdiSubWindow* sub : window.mdiArea->subWindowList()) captions << sub->windowTitle();
    EXPECT_TRUE(captions.contains(QStringLiteral("Bank Instruction"))) << captions.join(", ").toStdString();
    window.mdiArea->closeAllSubWindows();
    Settle();
}

// A report opened from the menu while the cashier has maximised the OR window opens in front
// of it, maximised and active; no message of another window shows over it.
TEST_F(MainWindowMenusTest, AReportOpensInFrontOfTheMaximisedORWindow) {
    session::Current().ReportFolder = QStringLiteral(DROVANEL_SOURCE_DIR "/reports/Reports_DEMO");
    frmMainCashier window;
    window.show();
    ModalDriver driver;
    ui::ScriptedBoxes boxes;
    window.tlbCashier_ButtonClick(QStringLiteral("entry"));
    Settle();
    ASSERT_NE(window.DataEntryWindow(), nullptr);
    QMdiSubWindow* entry = window.DataEntryWindow();
    // Maximised is the hard case: a report opened behind this window would not be seen at all.
    entry->showMaximized();
    Settle();
    // Presses the view button from inside the date window, which leads on to the report.
    driver.On(QStringLiteral("frmReportDate"), [](QWidget* w) {
        if (auto* view = w->findChild<QPushButton*>(QStringLiteral("cmdView"))) view->click();
    });
    window.Item(QStringLiteral("mnuORSequence"))->trigger();
    Settle();
    EXPECT_EQ(driver.Seen(), QStringList{QStringLiteral("frmReportDate")});
    QMdiSubWindow* active = window.mdiArea->activeSubWindow();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->windowTitle(), QStringLiteral("Daily Collection Report"));
    // The report takes over the maximised state of the window it covers, though nothing here asks
    // for that.
    EXPECT_TRUE(active->isMaximized());
    // In stacking order the list runs from the bottom to the top, so its last window is the one in
    // front. This is checked besides the active window because the two are different states.
    EXPECT_EQ(window.mdiArea->subWindowList(QMdiArea::StackingOrder).last(), active);
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(QStringLiteral(" | ")).toStdString();
    window.mdiArea->closeAllSubWindows();
    Settle();
}

}  // namespace

TEST_F(MainWindowMenusTest, TheTemporaryReceiptCommandOpensThePrWindowWithTheNextFreeNumber) {
    // Both values belong to the session and are set before the command, because the receipt window
    // takes its number from them as it opens.
    session::Current().NextPRNumber = 1;
    session::Current().ORSuffix = QStringLiteral("A");
    frmMainCashier window;
    window.show();
    window.tlbCashier_ButtonClick("Temporary");
    QMdiSubWindow* child = window.ChildWindow("frmTemporaryReceipt");
    ASSERT_NE(child, nullptr);
    auto* pr = qobject_cast<frmTemporaryReceipt*>(child->widget());
    ASSERT_NE(pr, nullptr);
    // The number is filled up with zeros to seven digits between prefix and suffix: 1 with the
    // suffix A gives PR0000001A.
    EXPECT_EQ(pr->txtRefNum->text(), "PR0000001A");
    EXPECT_EQ(pr->cboPaymentCode->currentText(), "CASH TRANS");
}

TEST_F(MainWindowMenusTest, TheManualEntryCommandOpensTheManualWindowWithTheNextFreeNumber) {
    session::Current().NextManualORNumber = 1;
    session::Current().ManualORSuffix = QStringLiteral("M");
    frmMainCashier window;
    window.show();
    // The toolbar key and the menu item run one after the other on the same main window, with
    // nothing closed in between, so the second has to find the window the first one opened.
    for (const auto& open : std::vector<std::function<void()>>{
             [&] { window.tlbCashier_ButtonClick("ManualEntry"); },
             [&] { window.Item(QStringLiteral("mnuManualEntry"))->trigger(); }}) {
        open();
        QMdiSubWindow* child = window.ChildWindow("frmManualOREntry");
        ASSERT_NE(child, nullptr);
        auto* manual = qobject_cast<frmManualOREntry*>(child->widget());
        ASSERT_NE(manual, nullptr);
        EXPECT_EQ(manual->windowTitle(), "Manual OR Data Entry");
        // Manual numbers have five digits where the temporary ones have seven: 1 with the suffix M
        // gives OR00001M. The second round expects the same number, so giving the command again
        // does not use one up.
        EXPECT_EQ(manual->txtRefNum->text(), "OR00001M");
        EXPECT_EQ(manual->cboPaymentCode->currentText(), "CASH TRANS");
        EXPECT_EQ(window.mdiArea->activeSubWindow(), child);
    }
    // One window: the second command brings the first to the front.
    int manualWindows = 0;
    // Counts by class and not by name, so a second manual window would be found whatever it was
    // called. Children of other kinds give null in the cast and are passed over.
    for (QMdiSubWindow* child : window.mdiArea->subWindowList())
        if (qobject_cast<frmManualOREntry*>(child->widget())) ++manualWindows;
    EXPECT_EQ(manualWindows, 1);
}
