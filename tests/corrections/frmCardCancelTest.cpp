// The card-transaction window: the number's form, the look-up's two refusals, and the
// cancellation asked as a receipt's is (reason, "S" right, the cashier's word, an access
// code), recorded with its reason and supervisor; a cancelled transaction leaves the
// credit-card report, and the daily collection counts it once while it stands.

#include "CorrectionsFixture.h"

#include "corrections/CardCancellation.h"
#include "corrections/frmCardCancel.h"

#include "platform/db/StatementLog.h"
#include "platform/ui/AppInfo.h"
#include "platform/ui/MsgBox.h"
#include "reports/windows/CardReport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace {

TEST(CardNumber, TheNumberTakesCCAndSixDigits) {
    // Each pair is the typed text and the form expected. "123" gains the prefix and zeros up to
    // six digits. " CC1234567 " loses its blanks but keeps all seven digits, so six is a minimum
    // width and not a cut. "CCX1" and "X1" are not padded because what follows the prefix is not a
    // number.
    const std::pair<const char*, const char*> cases[] = {
        {"123", "CC000123"}, {"CC45", "CC000045"}, {" CC1234567 ", "CC1234567"}, {"CCX1", "CCX1"}, {"X1", "CCX1"}, {"", "CC"}};
    for (const auto& [typed, expected] : cases)
        EXPECT_EQ(corrections::NormalizedCardNumber(QString::fromLatin1(typed)), QString::fromLatin1(expected)) << typed;
}

// Runs the window against scripted boxes and two fixture strings that stand for the access-code
// box and the user's rights. A test steers a click by changing those strings and queuing answers
// beforehand.
class CardCancelTest : public CorrectionsTest {
protected:
    void SetUp() override {
        CorrectionsTest::SetUp();
        corrections::CorrectionServices services;
        // Both lambdas read the fixture's members when they are called, so a test can change the
        // code or the rights between clicks without building the window again.
        services.askAccessCode = [this] { return accessCode; };
        services.userRights = [this] { return rights; };
        window = std::make_unique<frmCardCancel>(services);
        window->show();
        window->activateWindow();
        // The focus checks need an active window. A fatal failure here, inside SetUp, keeps the
        // test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override {
        // The window goes first because its services point back into this fixture. Left to the
        // destructor, accessCode and rights, declared after window, would be gone before it.
        window.reset();
        CorrectionsTest::TearDown();
    }
    void TypeAndEnter(const QString& typed) {
        window->txtSearch->setFocus();
        // keyClicks adds to whatever the box holds, so the number of the look-up before has to be
        // cleared first.
        window->txtSearch->clear();
        QTest::keyClicks(window->txtSearch, typed);
        QTest::keyClick(window->txtSearch, Qt::Key_Return);
    }
    ui::ScriptedBoxes boxes;
    std::unique_ptr<frmCardCancel> window;
    QString accessCode = QStringLiteral("2001");
    QString rights = QStringLiteral("AS");
};

TEST_F(CardCancelTest, TheLookUpShowsATransactionAndRefusesTheOthers) {
    // Lower case and without zeros on purpose: "cc1" must become CC000001 both in the box and as
    // the transaction loaded.
    TypeAndEnter(QStringLiteral("cc1"));
    EXPECT_EQ(window->txtSearch->text(), QStringLiteral("CC000001"));
    ASSERT_EQ(window->Loaded(), QStringLiteral("CC000001"));
    EXPECT_EQ(window->txtReceivedFrom->text(), QStringLiteral("REYES, MARIO"));
    EXPECT_EQ(window->txtCardType->text(), QStringLiteral("VISA"));
    EXPECT_FALSE(window->txtCutOffDate->text().isEmpty());
    ASSERT_EQ(window->lvwDetails->topLevelItemCount(), 1);
    EXPECT_EQ(window->lvwDetails->topLevelItem(0)->text(2), QStringLiteral("1,200.00"));
    EXPECT_TRUE(window->cmdCancel[0]->isEnabled());

    // The first refusal starts with CC000001 still on the screen, so its checks for empty fields
    // and disabled buttons prove that a failed look-up clears the transaction before it. "CC2" is
    // padded to CC000002, which the demo data holds as cancelled.
    const std::pair<const char*, const char*> refusals[] = {
        {"CC999", "This transaction is not on file."},
        {"OR900003A", "This transaction is not on file."},  // "CCOR900003A"
        {"CC2", "This transaction has already been cancelled."},
    };
    for (const auto& [typed, message] : refusals) {
        SCOPED_TRACE(typed);
        boxes.clear();
        TypeAndEnter(QString::fromLatin1(typed));
        EXPECT_EQ(boxes.prompts(), QStringList{QString::fromLatin1(message)});
        EXPECT_TRUE(window->txtSearch->hasFocus());
        // The refused number is left fully selected, so the cashier's next key replaces it.
        EXPECT_EQ(window->txtSearch->selectedText(), window->txtSearch->text());
        EXPECT_FALSE(window->cmdCancel[0]->isEnabled());
        EXPECT_FALSE(window->cmdCancel[1]->isEnabled());
        EXPECT_TRUE(window->Loaded().isEmpty());
        EXPECT_TRUE(window->txtReceivedFrom->text().isEmpty());
    }
}

TEST_F(CardCancelTest, TheCancellationIsAskedAsAReceiptsIsAndRecordsWhoAndWhy) {
    TypeAndEnter(QStringLiteral("CC000001"));
    struct Case {
        const char* reason;
        const char* rights;
        int confirm;
        const char* code;
        const char* message;
    };
    // Each row spoils one answer and keeps the others good, so the last box tells where the click
    // stopped. The last two rows end on the same question: one is answered No, the other Yes but
    // without a supervisor, and this window then adds no box of its own.
    const Case refusals[] = {
        {"", "AS", ui::vbYes, "2001", "Please provide Reason for the cancellation."},
        {"DECLINED", "A", ui::vbYes, "2001", "Sorry you are not authorized to adjust/cancel card transactions!"},
        {"DECLINED", "AS", ui::vbNo, "2001", "This will CANCEL the receipt. Do you want to proceed?"},
        // No supervisor from the access-code box (which says its own refusal): nothing more is said.
        {"DECLINED", "AS", ui::vbYes, "", "This will CANCEL the receipt. Do you want to proceed?"},
    };
    for (const Case& c : refusals) {
        SCOPED_TRACE(c.message);
        window->txtReason->setText(QString::fromLatin1(c.reason));
        rights = QString::fromLatin1(c.rights);
        accessCode = QString::fromLatin1(c.code);
        boxes.clear();
        // Queued before the click because the whole dialogue runs inside mouseClick.
        boxes.answer(c.confirm);
        QTest::mouseClick(window->cmdCancel[0], Qt::LeftButton);
        ASSERT_FALSE(boxes.shown().empty());
        EXPECT_EQ(boxes.shown().back().prompt, QString::fromLatin1(c.message));
        EXPECT_TRUE(window->isVisible());
    }

    // Counted once in the day's collection and listed on the credit-card report while it stands.
    const QString cashierBefore = CashierReport();
    EXPECT_FALSE(LineWith(cashierBefore, {QStringLiteral("CC000001"), QStringLiteral("1,200.00")}).isEmpty());
    // The third amount of the totals line is the card column. It is held against the sum taken
    // from the database, so a transaction counted twice would show as a difference.
    EXPECT_DOUBLE_EQ(Amounts(LineWith(cashierBefore, {QStringLiteral("Totals")})).at(2), TodaysSum("CardAmount"));
    const QString cardBefore = CardReport();
    EXPECT_FALSE(LineWith(cardBefore, {QStringLiteral("CC000001")}).isEmpty()) << cardBefore.toStdString();
    // CC000002 was cancelled beforehand, so it is missing from the report even before this test
    // cancels anything.
    EXPECT_TRUE(LineWith(cardBefore, {QStringLiteral("CC000002")}).isEmpty());

    window->txtReason->setText(QStringLiteral("DECLINED"));
    rights = QStringLiteral("AS");
    accessCode = QStringLiteral("2001");
    boxes.clear();
    boxes.answer(ui::vbYes);
    // Opened only now, so that the statements of the refused clicks and of the two reports stay
    // out of the count below.
    db::StatementLog log;
    QTest::mouseClick(window->cmdCancel[0], Qt::LeftButton);
    EXPECT_EQ(boxes.prompts(), (QStringList{QStringLiteral("This will CANCEL the receipt. Do you want to proceed?"),
                                            QStringLiteral("Card transaction has been CANCELLED.")}));
    EXPECT_EQ(window->result(), QDialog::Accepted);
    const QStringList sent = log.Texts().filter(QStringLiteral("CC000001"));
    // One insert for the cancellation row and the four statements of Commands. The filter keeps
    // only texts that name the transaction.
    ASSERT_EQ(sent.size(), 5);
    // The date expression moves the server's present time by the whole days between today and the
    // demo day, so the row carries the demo day with the real time of day. 1001 is the cashier and
    // 2001 the supervisor from the access code.
    EXPECT_EQ(sent[0], QStringLiteral(" insert into BILLING..tbCashCancelledOR (Refnum,EmployeeID,CancelDate,Reason,SupervisorID)"
                                      " Values ('CC000001','1001',DATEADD(day, DATEDIFF(day, GETDATE(), '") +
                           DemoDayText() + QStringLiteral("'), GETDATE()),'DECLINED','2001')"));
    // Compares texts and order together: the posting must send exactly what Commands builds, after
    // the cancellation row.
    EXPECT_EQ(sent.mid(1), corrections::CardCancellation::Commands(QStringLiteral("CC000001"), corrections::CardCancellation::Cancel,
                                                                   DemoDay()));
    EXPECT_EQ(sent[2], QStringLiteral("billing..spCash_CardCancelHeader 'CC000001','0','") + DemoDayText() + QLatin1Char('\''));

    EXPECT_EQ(Scalar(QStringLiteral("select Status from billing..tbCashORMaster where RefNum = 'CC000001'")), QStringLiteral("C"));
    // The reversal carries the amount with its sign turned, 1,200.00 becoming -1200.
    EXPECT_EQ(Scalar(QStringLiteral("select Amount from billing..tbCashReversal where RefNum = 'CC000001'")), QStringLiteral("-1200"));
    EXPECT_EQ(Scalar(QStringLiteral("select Status from billing..tbCashCardMaster where RefNum = 'CC000001'")), QStringLiteral("C"));
    const QString cardAfter = CardReport();
    EXPECT_TRUE(LineWith(cardAfter, {QStringLiteral("CC000001")}).isEmpty()) << cardAfter.toStdString();
    const QString cashierAfter = CashierReport();
    EXPECT_TRUE(LineWith(cashierAfter, {QStringLiteral("CC000001")}).isEmpty());
    // The sum is read again after the cancellation, so report and table must have dropped the same
    // amount.
    EXPECT_DOUBLE_EQ(Amounts(LineWith(cashierAfter, {QStringLiteral("Totals")})).at(2), TodaysSum("CardAmount"));

    // Adjusting sends the flag "1" and is told apart in the cancellation row.
    db::Connection own = demo_.Open();
    db::StatementLog adjustLog;
    // The adjustment is posted directly and not through the window. No day is set on the posting,
    // which is why the header call expected below ends after the flag, while the cancellation's
    // carried a date.
    corrections::CardCancellation::Posting p;
    p.action = corrections::CardCancellation::Adjust;
    p.number = QStringLiteral("CC000003");
    session::Current().Db.Execute(QStringLiteral(
        "insert into billing..tbCashORMaster (RefNum, CutOffDate, Amount, CardAmount, UserID, Status) "
        "values ('CC000003', getdate(), 50, 50, '1001', '')"));
    const auto adjusted = corrections::CardCancellation::Post(p, own);
    ASSERT_TRUE(adjusted.committed) << adjusted.error.Description.toStdString();
    EXPECT_TRUE(adjustLog.Texts().contains(QStringLiteral("billing..spCash_CardCancelHeader 'CC000003','1'")));
    EXPECT_EQ(Scalar(QStringLiteral("select Action from billing..tbCashCancelledOR where Refnum = 'CC000003'")), QStringLiteral("A"));
}

}  // namespace
