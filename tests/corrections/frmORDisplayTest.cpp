// The receipt cancellation window driven as a cashier would: the receipt check's refusals
// with their messages, the supervisor's path for an earlier day, the click's checks in their
// order, the posting of exactly the receipt loaded, and the success message after the commit.

#include "CorrectionsFixture.h"

#include "corrections/frmORDisplay.h"

#include "platform/db/StatementLog.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/AppInfo.h"
#include "platform/ui/MsgBox.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QApplication>
#include <QTest>

#include <memory>

namespace {

// Drives the window by keys and clicks, with the boxes, the access code and the rights scripted.
// SetUp opens it for cashier 1001, and a test that needs another user calls Open again.
class ORDisplayTest : public CorrectionsTest {
protected:
    void SetUp() override {
        CorrectionsTest::SetUp();
        Open();
    }
    void TearDown() override {
        // Destroyed before the base fixture is taken down and while the strings its services read
        // still exist; those are declared after window and would otherwise be destroyed ahead of
        // it.
        window.reset();
        CorrectionsTest::TearDown();
    }
    // Opens the window as the main window does, acting as `user`.
    void Open(const QString& user = QStringLiteral("1001")) {
        window.reset();
        // The identity is set before the window is built, because the Adjust button and the
        // supervisor setting follow the settings row of the current user.
        session::Current().CurrentUser->SetIdentity(user, QStringLiteral("Demo User"), QStringLiteral("A"));
        corrections::CorrectionServices services;
        services.askAccessCode = [this] {
            // Counted so that tests can show the cashier is asked for a code once per cancellation
            // and not again at a later step.
            ++accessCodeAsked;
            return accessCode;
        };
        services.userRights = [this] { return rights; };
        window = std::make_unique<frmORDisplay>(services);
        window->txtORNumber->setText(QStringLiteral("OR"));
        window->show();
        window->activateWindow();
        // A fatal assertion returns from the function it stands in, which is why Open has to
        // return void.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // Types a number into the emptied box and leaves it with Enter.
    void TypeAndEnter(const QString& typed) {
        window->txtORNumber->setFocus();
        // The box opens with "OR" in it, and keyClicks would type behind that. Emptied first, it
        // receives just the typed text, and the window puts the prefix in front where it is left
        // out: "900003A" loads OR900003A.
        window->txtORNumber->clear();
        QTest::keyClicks(window->txtORNumber, typed);
        QTest::keyClick(window->txtORNumber, Qt::Key_Return);
    }

    ui::ScriptedBoxes boxes;
    std::unique_ptr<frmORDisplay> window;
    QString accessCode = QStringLiteral("2001");
    QString rights = QStringLiteral("AS");
    int accessCodeAsked = 0;
};

TEST_F(ORDisplayTest, OpensEmptyWithTheAdjustButtonOnlyForTheSettingsThatShowIt) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("OR Cancellation"));
    // The cursor stands behind the two letters "OR", so the cashier can go on with the digits at
    // once.
    EXPECT_EQ(window->txtORNumber->cursorPosition(), 2);
    EXPECT_FALSE(window->cmdCancel[0]->isEnabled());
    EXPECT_FALSE(window->cmdCancel[1]->isVisible());  // the demo cashier's row does not show it
    EXPECT_FALSE(window->SupervisorSetting());
    EXPECT_EQ(window->grdDetails->columnCount(), 13);
    // Columns count from 0, so of the 13 the last one, 12, is hidden as well as 6. Code that reads
    // cells by number must keep counting the hidden ones.
    EXPECT_TRUE(window->grdDetails->isColumnHidden(6));
    EXPECT_TRUE(window->grdDetails->isColumnHidden(12));
    Open(QStringLiteral("2001"));
    EXPECT_TRUE(window->cmdCancel[1]->isVisible());
    EXPECT_TRUE(window->SupervisorSetting());
    // A user without a settings row is treated like one whose row turns both settings off.
    Open(QStringLiteral("9999"));  // no settings row
    EXPECT_FALSE(window->cmdCancel[1]->isVisible());
    EXPECT_FALSE(window->SupervisorSetting());
}

TEST_F(ORDisplayTest, TheReceiptCheckRefusesWithItsMessagesAndClearsWhatWasLoaded) {
    TypeAndEnter(QStringLiteral("900003A"));
    ASSERT_EQ(window->Loaded(), QStringLiteral("OR900003A"));
    EXPECT_EQ(window->txtReceivedFrom->text(), QStringLiteral("VILLANUEVA, JOSE R."));
    EXPECT_EQ(window->grdDetails->rowCount(), 1);
    EXPECT_TRUE(window->cmdCancel[0]->isEnabled());

    struct Case {
        const char* typed;
        const char* message;
        const char* title;
        int icon;
    };
    // An empty title stands for the application's title. The typed forms matter too: nothing typed
    // is looked up as the bare "OR", "or900002a" is raised to capitals before it is shown, and
    // "PR0000104" keeps its own prefix.
    const Case cases[] = {
        {"", "Receipt OR is not on file.", "", ui::vbInformation},
        {"or900002a", "OR900002A is already cancelled.", "OR Cancellation", ui::vbExclamation},
        {"PR0000104", "PR0000104 is already posted.", "OR Cancellation", ui::vbExclamation},
        {"OR900001A", "Cannot cancel receipt because it was already posted.", "", ui::vbInformation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A good receipt is loaded again before every refusal; without it the checks for empty
        // fields below would pass on a window that had nothing to clear.
        TypeAndEnter(QStringLiteral("900003A"));
        ASSERT_EQ(window->Loaded(), QStringLiteral("OR900003A"));
        boxes.clear();
        TypeAndEnter(QString::fromLatin1(c.typed));
        // Exactly one box: a refusal must not be followed by a second message from another check.
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].prompt, QString::fromLatin1(c.message));
        EXPECT_EQ(boxes.shown()[0].title, *c.title ? QString::fromLatin1(c.title) : ui::AppTitle());
        // The mask keeps the icon part of a MsgBox style and drops the button part in the low
        // bits. vbExclamation is 0x30 and vbInformation 0x40, so the two icons stay distinct after
        // masking.
        EXPECT_EQ(boxes.shown()[0].style & 0x70, c.icon);
        // The focus stays; nothing of the receipt before stays on the screen.
        EXPECT_TRUE(window->txtORNumber->hasFocus());
        EXPECT_TRUE(window->Loaded().isEmpty());
        EXPECT_TRUE(window->txtReceivedFrom->text().isEmpty());
        EXPECT_EQ(window->grdDetails->rowCount(), 0);
        EXPECT_FALSE(window->cmdCancel[0]->isEnabled());
    }
}

TEST_F(ORDisplayTest, AnEarlierDaysReceiptTakesTheSupervisorSettingAndAnAccessCode) {
    // User 2001 has the supervisor setting. For cashier 1001 the same receipt is refused outright
    // as already posted; here the refusal turns into a question.
    Open(QStringLiteral("2001"));
    boxes.answer(ui::vbNo);
    TypeAndEnter(QStringLiteral("OR900001A"));
    // Answering No ends the look-up quietly, with no second box and nothing loaded.
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("Receipt already posted. Do you want to proceed with supervisor rights?")});
    EXPECT_TRUE(window->Loaded().isEmpty());

    boxes.clear();
    boxes.answer(ui::vbYes);
    // An empty string is how the access-code service reports that no supervisor was given. Yes
    // alone is therefore not enough, and the second box says so.
    accessCode.clear();
    TypeAndEnter(QStringLiteral("OR900001A"));
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[1].prompt, QStringLiteral("You are not allowed to use this option. Please contact MIS Department!"));
    EXPECT_EQ(boxes.shown()[1].title, QStringLiteral("Important!"));
    EXPECT_TRUE(window->Loaded().isEmpty());

    boxes.clear();
    boxes.answer(ui::vbYes);
    accessCode = QStringLiteral("2001");
    TypeAndEnter(QStringLiteral("OR900001A"));
    // With both the Yes and a code, the earlier day's receipt loads like any other, here with its
    // two lines.
    EXPECT_EQ(window->Loaded(), QStringLiteral("OR900001A"));
    EXPECT_EQ(window->grdDetails->rowCount(), 2);
}

TEST_F(ORDisplayTest, TheClickChecksRunInTheirOrderWithTheirMessages) {
    struct Case {
        const char* receipt;
        const char* reason;
        const char* rights;
        int confirm;
        const char* code;
        const char* message;
        const char* title;
    };
    // The rows follow the order of the checks, and each spoils one thing only. A reason of two
    // blanks counts as none. Rows two to four use receipts whose own data stops them, while the
    // last three use OR900003A, which passes those checks, and vary rights, answer and code.
    // Unlike the card window, this one shows a message of its own when no supervisor is given.
    const Case cases[] = {
        {"OR900003A", "  ", "AS", ui::vbYes, "2001", "Please provide Reason for OR cancellation.", ""},
        {"OR900004A", "RETURNED", "AS", ui::vbYes, "2001",
         "Sorry you are not allowed to cancel the receipt. ORNumber had already been Credit Memo.", "Message Alert!"},
        {"OR900005A", "WRONG ACCOUNT", "AS", ui::vbYes, "2001",
         "Sorry you are not allowed to adjust/cancel allocated OR Number. Please refer to Credit and Collection Dept. "
         "for further instructions!",
         "Message Alert"},
        {"OR900006A", "WRONG EXAM", "AS", ui::vbYes, "2001", "Exam Request is already verified!", ""},
        {"OR900003A", "WRONG PAYOR", "A", ui::vbYes, "2001", "Sorry you are not authorized to adjust/cancel Official Receipts!", ""},
        {"OR900003A", "WRONG PAYOR", "AS", ui::vbNo, "2001", "This will CANCEL the receipt. Do you want to proceed?", ""},
        {"OR900003A", "WRONG PAYOR", "AS", ui::vbYes, "",
         "You are not allowed to use this option. Please contact MIS Department!", "Important!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Loaded anew for each row because the receipts differ and the posting works on the
        // receipt loaded.
        TypeAndEnter(QString::fromLatin1(c.receipt));
        ASSERT_EQ(window->Loaded(), QString::fromLatin1(c.receipt));
        window->txtReasonForORCancellation->setText(QString::fromLatin1(c.reason));
        rights = QString::fromLatin1(c.rights);
        accessCode = QString::fromLatin1(c.code);
        boxes.clear();
        boxes.answer(c.confirm);
        QTest::mouseClick(window->cmdCancel[0], Qt::LeftButton);
        ASSERT_FALSE(boxes.shown().empty());
        // Only the last box counts: the row answered No ends on the question itself, and other
        // rows may show that question before their refusal.
        EXPECT_EQ(boxes.shown().back().prompt, QString::fromLatin1(c.message));
        EXPECT_EQ(boxes.shown().back().title, *c.title ? QString::fromLatin1(c.title) : ui::AppTitle());
        EXPECT_TRUE(window->isVisible());
        // isnull folds a missing status and an empty one into the same result, so either passes as
        // "not cancelled". This shows that the refusal also left the database alone.
        EXPECT_EQ(Scalar(QStringLiteral("select isnull(Status, '') from billing..tbCashORMaster where RefNum = '%1'")
                             .arg(QString::fromLatin1(c.receipt))),
                  QString());
    }
}

TEST_F(ORDisplayTest, TheChecksSendTheirStatementsAsWritten) {
    // This receipt passes the credit memo and allocation checks and is stopped only by the
    // verified exam, so a single click sends the statements of all three.
    TypeAndEnter(QStringLiteral("OR900006A"));
    window->txtReasonForORCancellation->setText(QStringLiteral("WRONG EXAM"));
    db::StatementLog log;
    QTest::mouseClick(window->cmdCancel[0], Qt::LeftButton);
    // contains looks for a whole statement and not a part of one, so spacing counts as well, such
    // as the two blanks before "where".
    EXPECT_TRUE(log.Texts().contains(QStringLiteral(
        "Select * from Billing..tbCashCreditAdvise  where Ornumber = 'OR900006A' and isnull(RecordStatus,'') = 'R'")));
    EXPECT_TRUE(log.Texts().contains(QStringLiteral(
        "Select isnull(A.Amount,0) as Amount from Billing..tbCashLumpSum A left join BILLING..tbCashORMaster B on "
        "A.Refnum = B.Refnum where A.Refnum = 'OR900006A' and cast(A.Amount as money) <> cast(B.Amount as money)")));
    // The exam check names the receipt along with the request and the item, so it is asked about a
    // line of the receipt and not about the receipt as a whole.
    EXPECT_TRUE(log.Texts().contains(QStringLiteral("Billing..spOPD_CheckIfWithResult 'AS0000902', 'OR900006A', 'XR', 'CXR-PA'")));
}

TEST_F(ORDisplayTest, TheReceiptLoadedIsCancelledAndTheSuccessComesAfterTheCommit) {
    SaveAssessmentOR();
    // A failed look-up comes first, to show that the number posted is that of the receipt loaded
    // afterwards and not a leftover of this one.
    TypeAndEnter(QStringLiteral("1A"));  // OR1A: not on file
    TypeAndEnter(QStringLiteral("OR000001A"));
    ASSERT_EQ(window->Loaded(), QStringLiteral("OR000001A"));
    window->txtReasonForORCancellation->setText(QStringLiteral("DUPLICATE PAYMENT"));
    boxes.clear();
    boxes.answer(ui::vbYes);
    // The callback runs while a box is up, the only moment at which the order can be seen. Reading
    // the status after the click would also pass if the message came before the commit.
    boxes.onShow([](const ui::ShownBox& b) {
        // The callback is called for the confirmation too, when the receipt still stands, so the
        // check is limited to the success message.
        if (b.prompt == QStringLiteral("OR has been CANCELLED."))
            EXPECT_EQ(Scalar(QStringLiteral("select Status from billing..tbCashORMaster where RefNum = 'OR000001A'")),
                      QStringLiteral("C"));
    });
    QTest::mouseClick(window->cmdCancel[0], Qt::LeftButton);
    EXPECT_EQ(boxes.prompts(), (QStringList{QStringLiteral("This will CANCEL the receipt. Do you want to proceed?"),
                                            QStringLiteral("OR has been CANCELLED.")}));
    EXPECT_EQ(accessCodeAsked, 1);
    EXPECT_EQ(window->result(), QDialog::Accepted);
    // Reason and supervisor are joined into one text so that a single comparison covers both.
    EXPECT_EQ(Column(QStringLiteral("select Reason + '|' + SupervisorID from billing..tbCashCancelledOR where Refnum = 'OR000001A'")),
              QStringLiteral("DUPLICATE PAYMENT|2001"));
}

// After the receipt is loaded, Enter walks from the header to the reason box before any
// button: the reason typed, Enter reaches "Cancel OR". (Enter in Received From went on to the
// lines and the buttons, the reason box coming last.)
TEST_F(ORDisplayTest, EnterReachesTheReasonBeforeTheCancelButton) {
    SaveAssessmentOR();
    TypeAndEnter(QStringLiteral("OR000001A"));
    ASSERT_EQ(window->Loaded(), QStringLiteral("OR000001A"));
    window->txtReceivedFrom->setFocus();
    QStringList walk;
    // The bound keeps the test from hanging if Enter stops moving the focus or goes round in a
    // circle without meeting the reason box.
    for (int i = 0; i < 5 && QApplication::focusWidget() != window->txtReasonForORCancellation; ++i) {
        QWidget* at = QApplication::focusWidget();
        // Checked before the key is sent, so the walk fails here and does not press Enter on the
        // Cancel button. The names gathered so far are printed to show the way it took.
        ASSERT_NE(at, window->cmdCancel[0]) << walk.join(QLatin1Char(' ')).toStdString();
        walk << at->objectName();
        QTest::keyClick(at, Qt::Key_Return);
        // Lets any focus change still waiting in the event queue happen before the loop reads the
        // focus again.
        QApplication::processEvents();
    }
    ASSERT_EQ(QApplication::focusWidget(), window->txtReasonForORCancellation) << walk.join(QLatin1Char(' ')).toStdString();
    QTest::keyClicks(window->txtReasonForORCancellation, QStringLiteral("DUPLICATE PAYMENT"));
    QTest::keyClick(window->txtReasonForORCancellation, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), window->cmdCancel[0]);
    // Walking by Enter must neither repeat a look-up that complains nor start the cancellation,
    // and either would have shown a box.
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(QLatin1Char('|')).toStdString();
}

TEST_F(ORDisplayTest, AFailedPostingIsShownAndTheWindowKeepsWhatWasTyped) {
    SaveAssessmentOR();
    TypeAndEnter(QStringLiteral("OR000001A"));
    window->txtReasonForORCancellation->setText(QStringLiteral("DUPLICATE PAYMENT"));
    // Another desk cancels it while the cashier reads the confirmation.
    db::Connection other = demo_.Open();
    // Built before the click, so that the callback has nothing left to do but post it over the
    // other connection.
    const auto posting = PostingOf(QStringLiteral("OR000001A"));
    boxes.clear();
    boxes.answer(ui::vbYes);
    // Posting from inside the confirmation puts the other desk's cancellation after this window's
    // checks and before its own posting. The window can then learn of it only from the posting
    // itself.
    boxes.onShow([&](const ui::ShownBox& b) {
        // The prefix also keeps the callback from posting a second time when the failure message
        // is shown.
        if (b.prompt.startsWith(QStringLiteral("This will CANCEL")))
            ASSERT_TRUE(corrections::ReceiptCancellation::Post(posting, other).committed);
    });
    QTest::mouseClick(window->cmdCancel[0], Qt::LeftButton);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_TRUE(boxes.shown()[1].prompt.contains(QStringLiteral("already cancelled"))) << boxes.shown()[1].prompt.toStdString();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->txtReasonForORCancellation->text(), QStringLiteral("DUPLICATE PAYMENT"));
    EXPECT_TRUE(window->cmdCancel[0]->isEnabled());
    // The single row belongs to the other desk. A second one would mean that the failed posting
    // had left part of its work behind.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashCancelledOR where Refnum = 'OR000001A'")),
              QStringLiteral("1"));
}

TEST_F(ORDisplayTest, TheHospitalsAccessCodeRuleAsksOnceAndSaysWhyARefusalStops) {
    // With this setting on, the code is asked before the confirmation: the refusal below is the
    // only box shown, and no answer had to be queued for it.
    session::Current().site.isAllowCashierSuperVisorRights = true;
    TypeAndEnter(QStringLiteral("OR900003A"));
    window->txtReasonForORCancellation->setText(QStringLiteral("WRONG PAYOR"));
    accessCode.clear();
    boxes.clear();
    QTest::mouseClick(window->cmdCancel[0], Qt::LeftButton);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("You are not allowed to use this option. Please contact MIS Department!")});
    EXPECT_EQ(accessCodeAsked, 1);

    // The refused click left the receipt and the reason in place, so the second click needs only a
    // valid code and a Yes.
    accessCode = QStringLiteral("2001");
    // Set back to zero so that the check below counts the second click alone.
    accessCodeAsked = 0;
    boxes.clear();
    boxes.answer(ui::vbYes);
    QTest::mouseClick(window->cmdCancel[0], Qt::LeftButton);
    // One code serves both the site's rule and the supervisor recorded with the cancellation;
    // asking again for the second purpose would make this 2.
    EXPECT_EQ(accessCodeAsked, 1);
    EXPECT_EQ(boxes.prompts().last(), QStringLiteral("OR has been CANCELLED."));
    EXPECT_EQ(Scalar(QStringLiteral("select SupervisorID from billing..tbCashCancelledOR where Refnum = 'OR900003A'")),
              QStringLiteral("2001"));
}

// OR900003A with one of its lines adjusted: Cancel is refused as an adjusted receipt, by its
// own message (it said the receipt "had already been Credit Memo").
TEST_F(ORDisplayTest, AnAdjustedReceiptIsRefusedAsAdjusted) {
    // The line number is copied from a real line of the receipt, so the reversal of -100 belongs
    // to that line and is not a loose row. Its DocNumber is the receipt's own number.
    session::Current().Db.Execute(QStringLiteral(
        "insert into billing..tbCashReversal (LineID, RefNum, Amount, DocType, DocNumber) select top 1 LineID, RefNum, "
        "-100, 'ITEM ADJUSTMENT', 'OR900003A' from billing..tbCashChargeSlips where RefNum = 'OR900003A'"));
    TypeAndEnter(QStringLiteral("OR900003A"));
    // The adjusted receipt still loads. The refusal belongs to the click and not to the look-up.
    ASSERT_EQ(window->Loaded(), QStringLiteral("OR900003A"));
    window->txtReasonForORCancellation->setFocus();
    QTest::keyClicks(window->txtReasonForORCancellation, QStringLiteral("WRONG PAYOR"));
    boxes.clear();
    // A Yes is ready although the check should stop the click earlier. If the check let the
    // receipt through, the cancellation could go ahead and the status read at the end would show
    // it.
    boxes.answer(ui::vbYes);
    QTest::mouseClick(window->cmdCancel[0], Qt::LeftButton);
    ASSERT_FALSE(boxes.shown().empty());
    EXPECT_EQ(boxes.shown().back().prompt,
              "Sorry you are not allowed to cancel the receipt. Items of OR900003A were already adjusted or refunded.");
    EXPECT_EQ(boxes.shown().back().title, "Message Alert!");
    EXPECT_EQ(Scalar(QStringLiteral("select isnull(Status, '') from billing..tbCashORMaster where RefNum = 'OR900003A'")),
              QString());
}

}  // namespace
