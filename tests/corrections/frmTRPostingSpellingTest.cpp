// A receipt number typed the ways a cashier types it (blanks, tabs and no-break spaces between
// its parts, lower case, leading zeros, the series letter left out or doubled) into the number
// boxes of TR Posting and of the correction windows, by keys and by pasting: each is read to
// the series' one form. TR Posting never books a number already on file under another spelling
// and stores what it posts in the one form; the look-ups find the receipt on file.

#include "CorrectionsFixture.h"

#include "corrections/frmORDetailedCancellation.h"
#include "corrections/frmORDisplay.h"
#include "corrections/frmReceiptAdjustment.h"
#include "corrections/frmReceiptUpdate.h"
#include "corrections/frmTRPosting.h"

#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PlainText.h"
#include "reports/viewers/frmReportViewervbModal.h"
#include "support/AccessKeys.h"
#include "support/ModalDriver.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <memory>

namespace {

const QChar kNoBreakSpace(0x00A0);

// The "&Post TR" button pressed by its access key.
void PressPost(QWidget* window) {
    QTest::keyClick(window, Qt::Key_P, Qt::AltModifier);
    support::LetAccessKeyClicksFinish();
}

// A typed spelling: what is typed by keys, then what is pasted after it (a tab, as a space, or a
// no-break space reaches a box only so).
struct Spelling {
    QString keys;
    QString pasted;
};

// Empties the box by keys, types the keys and pastes the rest.
void TypeSpelling(QLineEdit* box, const Spelling& s) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, s.keys);
    if (!s.pasted.isEmpty()) {
        QGuiApplication::clipboard()->setText(s.pasted);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        // Its control characters taken out as it goes in (a tab as a space).
        EXPECT_TRUE(box->text().endsWith(ui::WithoutControls(s.pasted), Qt::CaseInsensitive))
            << "the box keeps what was pasted: " << box->text().toStdString();
    }
}

QString ShownSpelling(const Spelling& s) { return s.keys + s.pasted; }

class TRPostingSpellingTest : public CorrectionsTest {
protected:
    void SetUp() override {
        CorrectionsTest::SetUp();
        session::Current().DirectPrint = false;
        session::Current().ReportFolder = QStringLiteral(DROVANEL_SOURCE_DIR "/reports/Reports_DEMO");
        // OR000009A on file, as another desk issued it.
        session::Current().Db.Execute(QStringLiteral(
            "insert into billing..tbCashORMaster (RefNum, CutOffDate, Amount, UserID, Status) "
            "values ('OR000009A', getdate(), 100, '2001', '')"));
        Open();
    }
    void TearDown() override {
        window.reset();
        CorrectionsTest::TearDown();
    }
    void Open() {
        window = std::make_unique<frmTRPosting>();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // PR0000101 typed into the TR number box, Enter.
    void LoadPR() {
        TypeSpelling(window->txtPRNumber, {QStringLiteral("0000101"), QString()});
        QTest::keyClick(window->txtPRNumber, Qt::Key_Return);
        ASSERT_EQ(window->Loaded(), QStringLiteral("PR0000101"));
    }
    // The receipts on file whose number reads as 9 of the OR series with letter A.
    static int ORsNumberedNine() {
        int n = 0;
        db::Recordset rs = session::Current().Db.Execute(
            QStringLiteral("select RefNum from billing..tbCashORMaster where RefNum like 'OR%9A'"));
        for (; !rs.Eof(); rs.MoveNext()) {
            const rt::ReceiptNumberReading r =
                rt::ReadReceiptNumber(rs.Text(QStringLiteral("RefNum")), {QStringLiteral("OR"), QStringLiteral("A")}, {});
            if (r.ok() && r.number == 9) ++n;
        }
        return n;
    }

    ui::ScriptedBoxes boxes;
    std::unique_ptr<frmTRPosting> window;
};

TEST_F(TRPostingSpellingTest, EverySpellingOfANumberOnFileIsRefusedAndNoRowIsAdded) {
    ASSERT_EQ(ORsNumberedNine(), 1);
    const Spelling spellings[] = {
        {QStringLiteral("OR000009A"), QString()},
        {QStringLiteral("OR0000009A"), QString()},
        {QStringLiteral("OR 9A"), QString()},
        {QStringLiteral("OR"), QStringLiteral("\t000009A")},
        {QStringLiteral("OR"), kNoBreakSpace + QStringLiteral("000009A")},
        {QStringLiteral("OR000000000000009A"), QString()},
        {QStringLiteral("or9a"), QString()},                    // lower case by keys
        {QString(), QStringLiteral("or 000009a ")},            // pasted in lower case, a blank behind
        {QStringLiteral("OR9"), QString()},                     // the series letter left out
        {QStringLiteral("9"), QString()},                       // the digits alone
    };
    for (const Spelling& s : spellings) {
        SCOPED_TRACE(ShownSpelling(s).toStdString());
        ASSERT_NO_FATAL_FAILURE(LoadPR());
        TypeSpelling(window->txtORNumber, s);
        boxes.clear();
        boxes.answer(ui::vbYes);
        PressPost(window.get());
        EXPECT_NE(window->result(), QDialog::Accepted);
        // The box shows the one form, and the refusal names it.
        EXPECT_EQ(window->txtORNumber->text(), QStringLiteral("OR000009A"));
        EXPECT_TRUE(boxes.prompts().join(u'|').contains(QStringLiteral("OR000009A is already on file.")))
            << boxes.prompts().join(u'|').toStdString();
        EXPECT_EQ(ORsNumberedNine(), 1);
        EXPECT_EQ(Scalar(QStringLiteral("select isnull(Status, '') from billing..tbCashORMaster where RefNum = 'PR0000101'")),
                  QString());
    }
    // Nothing was stored with a blank inside.
    db::Recordset rs = session::Current().Db.Execute(QStringLiteral("select RefNum from billing..tbCashORMaster"));
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString number = rs.Text(QStringLiteral("RefNum"));
        EXPECT_EQ(rt::CompactReceiptText(number), number);
    }
}

TEST_F(TRPostingSpellingTest, ATextThatIsNoNumberOfTheSeriesIsRefusedBeforeTheQuestion) {
    const struct {
        Spelling typed;
        const char* message;
    } cases[] = {
        {{QStringLiteral("OR9AA"), QString()},
         "OR9AA cannot be the OR Number: it is not digits only; the series holds whole numbers from 0 to 99,999,999."},
        {{QStringLiteral("OR9B"), QString()},
         "OR9B cannot be the OR Number: it is not digits only; the series holds whole numbers from 0 to 99,999,999."},
        {{QStringLiteral("OR1 2A"), QString()},
         "OR1 2A cannot be the OR Number: it is not digits only; the series holds whole numbers from 0 to 99,999,999."},
        {{QStringLiteral("OR100000000A"), QString()},
         "OR100000000A cannot be the OR Number: it is more than the series holds; the series holds whole numbers from "
         "0 to 99,999,999."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ShownSpelling(c.typed).toStdString());
        ASSERT_NO_FATAL_FAILURE(LoadPR());
        TypeSpelling(window->txtORNumber, c.typed);
        boxes.clear();
        PressPost(window.get());
        ASSERT_EQ(boxes.shown().size(), 1u) << boxes.prompts().join(u'|').toStdString();
        EXPECT_EQ(boxes.shown()[0].prompt, QString::fromLatin1(c.message));
        EXPECT_TRUE(window->txtORNumber->hasFocus());
        EXPECT_EQ(ORsNumberedNine(), 1);
    }
}

TEST_F(TRPostingSpellingTest, AFreeNumberTypedAnyWayIsPostedInItsOneForm) {
    ASSERT_NO_FATAL_FAILURE(LoadPR());
    // The number typed with a no-break space and lower case, left with Tab: the box shows the
    // one form at once.
    TypeSpelling(window->txtORNumber, {QStringLiteral("or"), kNoBreakSpace + QStringLiteral("0000012a")});
    QTest::keyClick(window->txtORNumber, Qt::Key_Tab);
    EXPECT_EQ(window->txtORNumber->text(), QStringLiteral("OR000012A"));

    ModalDriver driver;
    driver.On(QStringLiteral("frmReportViewervbModal"), [](QWidget* w) { w->close(); });
    boxes.answer(ui::vbYes);
    PressPost(window.get());
    ASSERT_EQ(window->result(), QDialog::Accepted) << boxes.prompts().join(u'|').toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select ORNumber from billing..tbCashTRPosting where PRNumber = 'PR0000101'")),
              QStringLiteral("OR000012A"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashORMaster where RefNum = 'OR000012A'")),
              QStringLiteral("1"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashChargeSlips where RefNum = 'OR000012A'")),
              QStringLiteral("2"));
    // The counter goes on from the number posted.
    EXPECT_EQ(session::Current().NextORNumber, 13);
    EXPECT_EQ(Scalar(QStringLiteral("select ORNumber from billing..tbCashReceiptTerminal where TerminalID = '1001'")),
              QStringLiteral("13"));
}

TEST_F(TRPostingSpellingTest, ThePRIsFoundHoweverItsNumberIsTyped) {
    const Spelling spellings[] = {
        {QStringLiteral("101"), QString()},
        {QStringLiteral("pr 101"), QString()},
        {QStringLiteral("PR"), QStringLiteral("\t0000101")},
        {QString(), kNoBreakSpace + QStringLiteral("pr0000101 ")},
    };
    for (const Spelling& s : spellings) {
        SCOPED_TRACE(ShownSpelling(s).toStdString());
        TypeSpelling(window->txtPRNumber, {QStringLiteral("0000102"), QString()});
        QTest::keyClick(window->txtPRNumber, Qt::Key_Return);
        ASSERT_EQ(window->Loaded(), QStringLiteral("PR0000102"));
        boxes.clear();
        TypeSpelling(window->txtPRNumber, s);
        QTest::keyClick(window->txtPRNumber, Qt::Key_Return);
        EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'|').toStdString();
        EXPECT_EQ(window->txtPRNumber->text(), QStringLiteral("PR0000101"));
        EXPECT_EQ(window->Loaded(), QStringLiteral("PR0000101"));
        EXPECT_EQ(window->txtReceivedFrom->text(), QStringLiteral("DELA CRUZ, JUAN"));
    }
}

// The correction windows' number boxes: OR Cancellation and Receipt Update find the receipt
// on file however its number is typed; a number of no receipt is refused with its message.
class CorrectionBoxSpellingTest : public CorrectionsTest {
protected:
    void SetUp() override {
        CorrectionsTest::SetUp();
        SaveAssessmentOR();  // OR000001A, 1,250.50
    }

    // Every spelling of OR000001A typed into `box`, Enter: nothing is said, the box shows the
    // one form, and `found` checks what the window shows of the receipt. With `prefixedOnly`
    // the spellings without their "OR" are left out.
    void ExpectEverySpellingFound(QLineEdit* box, const std::function<void()>& found, bool prefixedOnly = false);

    ui::ScriptedBoxes boxes;
};

const Spelling kSpellingsOfOne[] = {
    {QStringLiteral("OR000001A"), QString()},
    {QStringLiteral("OR 1A"), QString()},
    {QStringLiteral("or1a"), QString()},
    {QStringLiteral("OR0000001A"), QString()},
    {QStringLiteral("OR00000000000001A"), QString()},
    {QStringLiteral("OR"), QStringLiteral("\t000001A")},
    {QStringLiteral("OR"), kNoBreakSpace + QStringLiteral("000001a")},
    {QStringLiteral("000001A"), QString()},  // "OR" put in front
};

void CorrectionBoxSpellingTest::ExpectEverySpellingFound(QLineEdit* box, const std::function<void()>& found,
                                                         bool prefixedOnly) {
    for (const Spelling& s : kSpellingsOfOne) {
        if (prefixedOnly && !ShownSpelling(s).startsWith(QStringLiteral("or"), Qt::CaseInsensitive)) continue;
        SCOPED_TRACE(ShownSpelling(s).toStdString());
        boxes.clear();
        TypeSpelling(box, s);
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'|').toStdString();
        EXPECT_EQ(box->text(), QStringLiteral("OR000001A"));
        found();
    }
}

TEST_F(CorrectionBoxSpellingTest, ORCancellationFindsTheReceiptUnderAnySpelling) {
    session::Current().CurrentUser->SetIdentity(QStringLiteral("1001"), QStringLiteral("Demo User"), QStringLiteral("A"));
    corrections::CorrectionServices services;
    services.userRights = [] { return QStringLiteral("AS"); };
    auto window = std::make_unique<frmORDisplay>(services);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ExpectEverySpellingFound(window->txtORNumber, [&window] {
        EXPECT_EQ(window->Loaded(), QStringLiteral("OR000001A"));
        EXPECT_TRUE(window->cmdCancel[0]->isEnabled());
    });
    // Another series' letter, or a letter too many, names no receipt.
    for (const QString& typed : {QStringLiteral("OR1B"), QStringLiteral("OR1AA")}) {
        SCOPED_TRACE(typed.toStdString());
        boxes.clear();
        TypeSpelling(window->txtORNumber, {typed, QString()});
        QTest::keyClick(window->txtORNumber, Qt::Key_Return);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].prompt, QStringLiteral("Receipt %1 is not on file.").arg(typed));
        EXPECT_TRUE(window->Loaded().isEmpty());
    }
}

TEST_F(CorrectionBoxSpellingTest, ReceiptUpdateFindsTheReceiptUnderAnySpelling) {
    corrections::CorrectionServices services;
    services.askAccessCode = [] { return QStringLiteral("2001"); };
    auto window = std::make_unique<frmReceiptUpdate>(services);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ExpectEverySpellingFound(window->txtRefNum,
                             [&window] { EXPECT_EQ(window->txtAmount->text(), QStringLiteral("1,250.50")); });
}

// The item-level windows take the number as typed (no "OR" put in front): every spelling with
// its prefix finds the receipt.
TEST_F(CorrectionBoxSpellingTest, TheItemWindowsFindTheReceiptUnderAnySpellingWithItsPrefix) {
    struct Window {
        const char* name;
        std::function<std::unique_ptr<QWidget>()> open;
        std::function<QLineEdit*(QWidget*)> box;
        std::function<QString(QWidget*)> loaded;  // what the window shows of the receipt found
        QString expected;
    };
    const QString payor = Scalar(QStringLiteral("select PaymentFrom from billing..tbCashORMaster where RefNum = 'OR000001A'"));
    const Window windows[] = {
        {"OR Detailed Cancellation", [] { return std::make_unique<frmORDetailedCancellation>(QStringLiteral("2001")); },
         [](QWidget* w) { return static_cast<frmORDetailedCancellation*>(w)->txtORNumber; },
         [](QWidget* w) { return static_cast<frmORDetailedCancellation*>(w)->txtReceivedFrom->text(); }, payor},
        {"Receipt Adjustment", [] { return std::make_unique<frmReceiptAdjustment>(); },
         [](QWidget* w) { return static_cast<frmReceiptAdjustment*>(w)->txtRefNum; },
         [](QWidget* w) { return static_cast<frmReceiptAdjustment*>(w)->txtAmount->text(); }, QStringLiteral("1,250.50")},
    };
    for (const Window& win : windows) {
        SCOPED_TRACE(win.name);
        const std::unique_ptr<QWidget> window = win.open();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        ExpectEverySpellingFound(
            win.box(window.get()), [&] { EXPECT_EQ(win.loaded(window.get()), win.expected); }, true);
    }
}

}  // namespace
