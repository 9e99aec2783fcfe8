// The detailed cancellation window's item adjustment whose commit's answer is lost, on the test
// disk: read back by the receipt's reversal rows (more than before the post: on file).
// - On file, unreadable while the disk fails: told not known, and the button posts nothing
//   until it can read; then told saved and the window closes. One adjustment: 550.00 less the
//   pharmacy line's 250.00 is 300.00.
// - Failed before the commit point: told not saved; the button posts it once.

#include "CorrectionsFixture.h"

#include "corrections/ItemAdjustment.h"
#include "corrections/frmORDetailedCancellation.h"

#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/MsgBox.h"
#include "support/FaultyDisk.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace {

// The fault-injecting file layer, in place before the demo folder is opened.
struct AdjustmentDiskFirst {
    dbtest::FaultyDisk disk;
};

class AdjustmentReadBack : protected AdjustmentDiskFirst, public CorrectionsTest {
protected:
    void SetUp() override {
        CorrectionsTest::SetUp();
        session::Current().CurrentUser->SetIdentity(QStringLiteral("1001"), QStringLiteral("Demo User"), QStringLiteral("A"));
        window = std::make_unique<frmORDetailedCancellation>(QStringLiteral("2001"));
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        window->txtORNumber->setFocus();
        window->txtORNumber->clear();
        QTest::keyClicks(window->txtORNumber, QStringLiteral("or900008a"));
        QTest::keyClick(window->txtORNumber, Qt::Key_Return);
        ASSERT_EQ(window->grdDetails->topLevelItemCount(), 2);
        // The pharmacy line tagged.
        window->grdDetails_ColumnClick(corrections::AdjustmentLine::RevenueID);
        ASSERT_EQ(window->grdDetails->topLevelItem(0)->text(corrections::AdjustmentLine::RevenueID), QStringLiteral("PH"));
        window->grdDetails->topLevelItem(0)->setCheckState(0, Qt::Checked);
    }
    void TearDown() override {
        window.reset();
        CorrectionsTest::TearDown();
    }

    static bool CommitPointPassed(const dbtest::DiskWrite& w) {
        const QString path = QString::fromStdString(w.path);
        return (QByteArray(w.op) == "remove" && path.contains(QLatin1String("-mj"))) ||
               (QByteArray(w.op) == "sync" && path.endsWith(QLatin1String("-journal")) && w.size == 0);
    }
    static bool CommitBegins(const dbtest::DiskWrite& w) {
        const QString path = QString::fromStdString(w.path);
        return QByteArray(w.op) == "sync" &&
               ((path.endsWith(QLatin1String("-journal")) && w.size > 0) || path.contains(QLatin1String("-mj")));
    }

    // "<receipt amount>;<reversal rows>".
    static QString OnFile() {
        return Scalar(QStringLiteral("select cast(Amount as varchar) from billing..tbCashORMaster where RefNum = 'OR900008A'")) +
               u';' + Scalar(QStringLiteral("select count(*) from billing..tbCashReversal where RefNum = 'OR900008A'"));
    }

    ui::ScriptedBoxes boxes;
    std::unique_ptr<frmORDetailedCancellation> window;
};

TEST_F(AdjustmentReadBack, OneOnFileWhoseAnswerIsLostIsToldNotKnownThenSavedOnceRead) {
    ASSERT_EQ(OnFile(), QStringLiteral("550.0;0"));
    disk.ArmAt(dbtest::Fault::DoneThenIoError, &CommitPointPassed, 100000, true);
    boxes.answer(ui::vbOK);
    window->cmdCancel->click();
    EXPECT_TRUE(disk.Fired());
    ASSERT_EQ(boxes.prompts().size(), 2) << boxes.prompts().join(u'\n').toStdString();
    EXPECT_TRUE(boxes.prompts()[1].startsWith(
        QStringLiteral("Not known whether the adjustment of items of OR900008A was saved: it cannot be read back now.")))
        << boxes.prompts()[1].toStdString();
    EXPECT_TRUE(window->isVisible());

    boxes.clear();
    window->cmdCancel->click();
    ASSERT_EQ(boxes.prompts().size(), 1) << boxes.prompts().join(u'\n').toStdString();

    disk.Disarm();
    boxes.clear();
    window->cmdCancel->click();
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("The adjustment of items of OR900008A was saved: it is on file, "
                                                          "though the answer of its commit was lost. Do not post it again.")});
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(OnFile(), QStringLiteral("300.0;1"));
}

TEST_F(AdjustmentReadBack, OneFailedBeforeTheCommitPointIsToldNotSavedAndPostedOnce) {
    disk.ArmAt(dbtest::Fault::IoError, &CommitBegins);
    boxes.answer(ui::vbOK);
    window->cmdCancel->click();
    EXPECT_TRUE(disk.Fired());
    disk.Disarm();
    ASSERT_EQ(boxes.prompts().size(), 2) << boxes.prompts().join(u'\n').toStdString();
    EXPECT_TRUE(boxes.prompts()[1].startsWith(
        QStringLiteral("The adjustment of items of OR900008A was not saved: nothing of it is on file")))
        << boxes.prompts()[1].toStdString();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(OnFile(), QStringLiteral("550.0;0"));

    boxes.clear();
    boxes.answer(ui::vbOK);
    window->cmdCancel->click();
    EXPECT_EQ(boxes.prompts().value(1), QStringLiteral("OR has been Adjusted."));
    EXPECT_EQ(OnFile(), QStringLiteral("300.0;1"));
}

}  // namespace
