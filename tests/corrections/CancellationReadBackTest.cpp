// The receipt cancellation window's posting whose commit's answer is lost, on the test disk:
// - on file, and the disk cannot be read while it fails: told not known, and Cancel posts
//   nothing (asks nothing) until it can read the receipt; once the disk is back, Cancel reads
//   the receipt closed, says the cancellation was saved and the window closes as after it;
// - failed before the commit point: told not saved, the receipt open; Cancel posts it.

#include "CorrectionsFixture.h"

#include "corrections/frmCardCancel.h"
#include "corrections/frmORDisplay.h"

#include "entry/pending/PendingSaves.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/MsgBox.h"
#include "support/FaultyDisk.h"
#include "support/RecordsAtBox.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

class CancellationReadBack : protected dbtest::DiskFirst, public CorrectionsTest {
protected:
    void SetUp() override {
        CorrectionsTest::SetUp();
        SaveAssessmentOR();
        session::Current().CurrentUser->SetIdentity(QStringLiteral("1001"), QStringLiteral("Demo User"), QStringLiteral("A"));
        OpenWindow();
        if (!HasFatalFailure()) EnterReceipt();
    }
    // The window opened afresh (the one before it closed).
    void OpenWindow() {
        corrections::CorrectionServices services;
        services.askAccessCode = [] { return QStringLiteral("2001"); };
        services.userRights = [] { return QStringLiteral("AS"); };
        window = std::make_unique<frmORDisplay>(services);
        window->txtORNumber->setText(QStringLiteral("OR"));
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void EnterReceipt() {
        // OR000001A typed and loaded, the reason typed.
        window->txtORNumber->setFocus();
        window->txtORNumber->clear();
        QTest::keyClicks(window->txtORNumber, QStringLiteral("OR000001A"));
        QTest::keyClick(window->txtORNumber, Qt::Key_Return);
        ASSERT_EQ(window->Loaded(), QStringLiteral("OR000001A"));
        window->txtReasonForORCancellation->setFocus();
        QTest::keyClicks(window->txtReasonForORCancellation, QStringLiteral("DUPLICATE PAYMENT"));
    }
    void TearDown() override {
        window.reset();
        CorrectionsTest::TearDown();
    }

    void Cancel() { QTest::mouseClick(window->cmdCancel[0], Qt::LeftButton); }

    // The receipt's status and its cancellation rows.
    static QString OnFile() {
        return Scalar(QStringLiteral("select isnull(Status, '') from billing..tbCashORMaster where RefNum = 'OR000001A'")) +
               u';' + Scalar(QStringLiteral("select count(*) from billing..tbCashCancelledOR where Refnum = 'OR000001A'"));
    }

    ui::ScriptedBoxes boxes;
    std::unique_ptr<frmORDisplay> window;
};

TEST_F(CancellationReadBack, OneOnFileWhoseAnswerIsLostIsToldNotKnownThenSavedOnceRead) {
    disk.ArmAt(dbtest::Fault::DoneThenIoError, &dbtest::CommitPointPassed, 100000, true);
    boxes.answer(ui::vbYes);
    Cancel();
    EXPECT_TRUE(disk.Fired());
    ASSERT_EQ(boxes.prompts().size(), 2) << boxes.prompts().join(u'\n').toStdString();
    EXPECT_EQ(boxes.prompts()[0], QStringLiteral("This will CANCEL the receipt. Do you want to proceed?"));
    EXPECT_TRUE(boxes.prompts()[1].startsWith(QStringLiteral(
        "Not known whether the cancellation of OR000001A was saved: it cannot be read back now.")))
        << boxes.prompts()[1].toStdString();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->cmdCancel[0]->isEnabled());

    // Pressed again while the disk fails: read back first, nothing asked or posted.
    boxes.clear();
    Cancel();
    ASSERT_EQ(boxes.prompts().size(), 1) << boxes.prompts().join(u'\n').toStdString();
    EXPECT_TRUE(boxes.prompts()[0].startsWith(QStringLiteral("Not known whether the cancellation of OR000001A was saved")));
    EXPECT_TRUE(window->isVisible());

    disk.Disarm();
    boxes.clear();
    Cancel();
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("The cancellation of OR000001A was saved: it is on file, though "
                                                          "the answer of its commit was lost. Do not post it again.")});
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(OnFile(), QStringLiteral("C;1"));
}

TEST_F(CancellationReadBack, OneFailedBeforeTheCommitPointIsToldNotSavedAndPostedAgain) {
    disk.ArmAt(dbtest::Fault::IoError, &dbtest::CommitBegins);
    boxes.answer(ui::vbYes);
    Cancel();
    EXPECT_TRUE(disk.Fired());
    disk.Disarm();
    ASSERT_EQ(boxes.prompts().size(), 2) << boxes.prompts().join(u'\n').toStdString();
    EXPECT_TRUE(boxes.prompts()[1].startsWith(QStringLiteral(
        "The cancellation of OR000001A was not saved: nothing of it is on file, the receipt is as it was.")))
        << boxes.prompts()[1].toStdString();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->cmdCancel[0]->isEnabled());
    EXPECT_EQ(OnFile(), QStringLiteral(";0"));

    boxes.clear();
    boxes.answer(ui::vbYes);
    Cancel();
    EXPECT_EQ(boxes.prompts(), (QStringList{QStringLiteral("This will CANCEL the receipt. Do you want to proceed?"),
                                            QStringLiteral("OR has been CANCELLED.")}));
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(OnFile(), QStringLiteral("C;1"));
}

// The window closed while its cancellation is not known, the cancellation's pending record left
// on the disk as a kill after its write leaves it: the window opened afresh with the disk back
// reads it back before anything is keyed, tells the answer and removes the record. Its commit
// failed before the commit point: "not saved", nothing on file; its commit point passed:
// "saved", on file once.
TEST_F(CancellationReadBack, ARecordLeftByAWindowGoneIsReadBackWhenTheNextOneOpens) {
    const struct {
        const char* what;
        dbtest::Fault fault;
        bool (*at)(const dbtest::DiskWrite&);
        const char* told;
        const char* onFile;
    } cases[] = {
        {"never committed", dbtest::Fault::IoError, &dbtest::CommitBegins,
         "The cancellation of OR000001A was not saved: nothing of it is on file, the receipt is as it was. It may be "
         "posted again.",
         ";0"},
        {"on file", dbtest::Fault::DoneThenIoError, &dbtest::CommitPointPassed,
         "The cancellation of OR000001A was saved: it is on file, though the answer of its commit was lost. Do not post "
         "it again.",
         "C;1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // At this post's commit (a journal left by the case before is finished on a sound disk).
        disk.ArmAt(
            c.fault,
            [at = c.at, begun = false](const dbtest::DiskWrite& w) mutable {
                if (!begun) begun = dbtest::CommitBegins(w);
                return begun && at(w);
            },
            100000, true);
        boxes.clear();
        boxes.answer(ui::vbYes);
        Cancel();
        ASSERT_TRUE(disk.Fired());
        ASSERT_EQ(boxes.prompts().size(), 2) << boxes.prompts().join(u'\n').toStdString();
        EXPECT_TRUE(boxes.prompts()[1].startsWith(QStringLiteral("Not known whether the cancellation of OR000001A was saved")))
            << boxes.prompts()[1].toStdString();
        window.reset();
        disk.Disarm();
        EXPECT_EQ(QDir(entry::pending::Folder()).entryList(QDir::Files).size(), 1);

        boxes.clear();
        OpenWindow();
        if (HasFatalFailure()) return;
        ASSERT_EQ(boxes.prompts().size(), 1) << boxes.prompts().join(u'\n').toStdString();
        EXPECT_EQ(boxes.prompts()[0], QString::fromUtf8(c.told));
        EXPECT_EQ(OnFile(), QString::fromUtf8(c.onFile));
        EXPECT_TRUE(QDir(entry::pending::Folder()).entryList(QDir::Files).isEmpty());
        if (QString::fromUtf8(c.onFile) == QLatin1String(";0")) EnterReceipt();
    }
    // Settled, nothing is read back again: a window opened now asks nothing.
    window.reset();
    boxes.clear();
    OpenWindow();
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'\n').toStdString();
}

// The card transaction's cancellation window: the same, read back by the transaction's state.
TEST_F(CancellationReadBack, ACardCancellationOnFileWhoseAnswerIsLostIsToldNotKnownThenSavedOnceRead) {
    window.reset();
    corrections::CorrectionServices services;
    services.askAccessCode = [] { return QStringLiteral("2001"); };
    services.userRights = [] { return QStringLiteral("AS"); };
    auto card = std::make_unique<frmCardCancel>(services);
    card->show();
    card->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(card.get()));
    card->txtSearch->setFocus();
    card->txtSearch->clear();
    QTest::keyClicks(card->txtSearch, QStringLiteral("CC000001"));
    QTest::keyClick(card->txtSearch, Qt::Key_Return);
    ASSERT_EQ(card->Loaded(), QStringLiteral("CC000001"));
    card->txtReason->setFocus();
    QTest::keyClicks(card->txtReason, QStringLiteral("DECLINED"));

    disk.ArmAt(dbtest::Fault::DoneThenIoError, &dbtest::CommitPointPassed, 100000, true);
    boxes.clear();
    boxes.answer(ui::vbYes);
    QTest::mouseClick(card->cmdCancel[0], Qt::LeftButton);
    EXPECT_TRUE(disk.Fired());
    ASSERT_EQ(boxes.prompts().size(), 2) << boxes.prompts().join(u'\n').toStdString();
    EXPECT_TRUE(boxes.prompts()[1].startsWith(
        QStringLiteral("Not known whether the cancellation of CC000001 was saved: it cannot be read back now.")))
        << boxes.prompts()[1].toStdString();
    boxes.clear();
    QTest::mouseClick(card->cmdCancel[0], Qt::LeftButton);
    ASSERT_EQ(boxes.prompts().size(), 1) << boxes.prompts().join(u'\n').toStdString();
    EXPECT_TRUE(card->isVisible());

    disk.Disarm();
    boxes.clear();
    QTest::mouseClick(card->cmdCancel[0], Qt::LeftButton);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("The cancellation of CC000001 was saved: it is on file, though "
                                                          "the answer of its commit was lost. Do not post it again.")});
    EXPECT_EQ(card->result(), QDialog::Accepted);
    EXPECT_EQ(Scalar(QStringLiteral("select isnull(Status, '') + ';' + cast((select count(*) from billing..tbCashCancelledOR "
                                    "where Refnum = 'CC000001') as varchar) from billing..tbCashORMaster where RefNum = 'CC000001'")),
              QStringLiteral("C;1"));
}

}  // namespace

namespace {

// A cancellation posted: its record stays until the cashier has answered what the window tells
// of it. The program killed while that box is up: the window opened again says the
// cancellation is already saved, and it is on file once.
TEST_F(CancellationReadBack, OneKilledBeforeItsAnswerIsReadIsToldSavedWhenTheWindowOpensAgain) {
    {
        support::RecordsAtBox atBox(boxes, QStringLiteral("OR has been CANCELLED."));
        boxes.answer(ui::vbYes);
        Cancel();
        EXPECT_EQ(boxes.prompts(), (QStringList{QStringLiteral("This will CANCEL the receipt. Do you want to proceed?"),
                                                QStringLiteral("OR has been CANCELLED.")}));
        ASSERT_TRUE(atBox.Seen());
        ASSERT_EQ(atBox.Held().size(), 1);
        EXPECT_TRUE(atBox.Held()[0].contains(QStringLiteral("OR000001A"))) << atBox.Held()[0].toStdString();
        EXPECT_TRUE(QDir(entry::pending::Folder()).entryList(QDir::Files).isEmpty());
        atBox.PutBack();
    }
    window.reset();
    boxes.clear();
    OpenWindow();
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("The cancellation of OR000001A was saved: it is on file, though the "
                                                          "answer of its commit was lost. Do not post it again.")});
    EXPECT_EQ(OnFile(), QStringLiteral("C;1"));
}

}  // namespace

namespace {

// A cancellation on a full disk: nothing of it is written, and the cashier is told so in the
// cashier's words (the receipt as it was), what to do, then the engine's words as a detail.
// With room again, Cancel cancels it.
TEST_F(CancellationReadBack, OneOnAFullDiskIsToldNotCancelledAndWhatToDo) {
    disk.SetFull(true);
    boxes.answer(ui::vbYes);
    Cancel();
    disk.SetFull(false);
    ASSERT_EQ(boxes.prompts().size(), 2) << boxes.prompts().join(u'\n').toStdString();
    EXPECT_EQ(boxes.prompts()[1],
              QStringLiteral("The cancellation of OR000001A was not saved: nothing of it is on file, the receipt is as it "
                             "was. It may be posted again.\n\nThe disk is full. Free space on it (or call the system "
                             "administrator), then try again.\n\nDetails for the system administrator:\nError 13 (Embedded "
                             "database):\ndatabase or disk is full"));
    EXPECT_EQ(OnFile(), QStringLiteral(";0"));
    EXPECT_TRUE(window->isVisible());

    boxes.clear();
    boxes.answer(ui::vbYes);
    Cancel();
    EXPECT_EQ(boxes.prompts().last(), QStringLiteral("OR has been CANCELLED.")) << boxes.prompts().join(u'\n').toStdString();
    EXPECT_EQ(OnFile(), QStringLiteral("C;1"));
}

}  // namespace
