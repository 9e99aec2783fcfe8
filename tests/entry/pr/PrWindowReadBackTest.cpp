// The temporary-receipt window's save whose commit fails before its commit point, on the test
// disk: told not saved, the entry and the counter as they were; Save again saves it under the
// same number, previewed, and the window goes on to the next number. The window closed while
// its save is not known (the commit point passed, the disk unreadable): the window opened again
// reads it on file before it offers a number, says so, and offers the next; the next receipt is
// saved under it, each on file once. Its pending record is on the disk before the commit point.

#include "PrWindowSaveFixture.h"

#include "entry/pending/PendingSaves.h"
#include "platform/ui/MsgBox.h"
#include "support/FaultyDisk.h"
#include "support/KeyedAt.h"
#include "support/RecordsAtBox.h"
#include "support/ModalDriver.h"

#include "support/AccessKeys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class PrWindowReadBack : protected dbtest::DiskFirst, public PrWindowSaveTest {};

TEST_F(PrWindowReadBack, ASaveFailedBeforeTheCommitPointIsToldNotSavedAndSavedAgainUnderItsNumber) {
    auto w = Open();
    ASSERT_EQ(w->txtRefNum->text(), "PR0000001A");
    EnterTypedCashLine(*w);
    ui::ScriptedBoxes boxes;
    ModalDriver driver;
    int previewed = 0;
    driver.then([&previewed](QDialog&) { ++previewed; });

    disk.ArmAt(dbtest::Fault::IoError, &dbtest::CommitBegins);
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    EXPECT_TRUE(disk.Fired());
    disk.Disarm();
    ASSERT_EQ(boxes.prompts().size(), 1) << boxes.prompts().join(u'\n').toStdString();
    EXPECT_TRUE(boxes.prompts()[0].startsWith(
        QStringLiteral("Temporary receipt PR0000001A was not saved: it is not on file, and its number is still free.")))
        << boxes.prompts()[0].toStdString();
    EXPECT_EQ(previewed, 0);
    EXPECT_EQ(w->LastSavedNumber, "");
    EXPECT_EQ(w->txtRefNum->text(), "PR0000001A");
    EXPECT_EQ(w->txtTotalAmount->text(), "750.00");
    EXPECT_DOUBLE_EQ(session::Current().NextPRNumber, 1);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashORMaster where RefNum = 'PR0000001A'")), "0");

    boxes.clear();
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'\n').toStdString();
    EXPECT_EQ(previewed, 1);
    EXPECT_EQ(w->LastSavedNumber, "PR0000001A");
    EXPECT_EQ(w->txtRefNum->text(), "PR0000002A");
    EXPECT_DOUBLE_EQ(session::Current().NextPRNumber, 2);
    EXPECT_EQ(Scalar(QStringLiteral("select cast(Amount as varchar) from billing..tbCashORMaster where RefNum = 'PR0000001A'")),
              "750.0");
}

TEST_F(PrWindowReadBack, ASaveNotKnownWhenTheWindowClosedIsReadBackBeforeTheWindowOffersANumber) {
    ui::ScriptedBoxes boxes;
    ModalDriver driver;
    int previewed = 0;
    driver.then([&previewed](QDialog&) { ++previewed; });
    const auto altS = [](frmTemporaryReceipt& w) {
        w.txtCashTendered->setFocus();
        QTest::keyClick(w.txtCashTendered, Qt::Key_S, Qt::AltModifier);
        support::LetAccessKeyClicksFinish();
    };
    QDateTime keyed;
    {
        auto w = Open();
        ASSERT_EQ(w->txtRefNum->text(), "PR0000001A");
        EnterTypedCashLine(*w);
        keyed = rt::Now();
        // The pending record is on the disk when the commit point passes: a kill from there
        // on, before any answer, leaves it to be read back.
        QStringList atCommitPoint;
        disk.ArmAt(
            dbtest::Fault::DoneThenIoError,
            [&atCommitPoint](const dbtest::DiskWrite& d) {
                if (!dbtest::CommitPointPassed(d)) return false;
                for (const QFileInfo& f : QDir(entry::pending::Folder()).entryInfoList(QDir::Files)) {
                    QFile file(f.absoluteFilePath());
                    if (file.open(QIODevice::ReadOnly)) atCommitPoint << QString::fromUtf8(file.readAll());
                }
                return true;
            },
            100000, true);
        altS(*w);
        EXPECT_TRUE(disk.Fired());
        ASSERT_EQ(atCommitPoint.size(), 1);
        EXPECT_TRUE(atCommitPoint[0].contains(QStringLiteral("{\"amount\":750,\"key\":\"PR0000001A\"}")))
            << atCommitPoint[0].toStdString();
        ASSERT_FALSE(boxes.prompts().isEmpty());
        ASSERT_TRUE(boxes.prompts().last().startsWith(
            QStringLiteral("Not known whether temporary receipt PR0000001A was saved")))
            << boxes.prompts().join(u'\n').toStdString();
    }
    disk.Disarm();
    boxes.clear();
    auto w = Open();
    ASSERT_EQ(boxes.prompts().size(), 1) << boxes.prompts().join(u'\n').toStdString();
    EXPECT_EQ(support::KeyedAt(boxes.prompts()[0], keyed),
              QStringLiteral("Temporary receipt PR0000001A of DELA CRUZ, JUAN S. for 750.00, keyed at <time>, is already "
                             "saved. Do not key it again; reprint it from Receipt Reprinting if it was not printed."));
    EXPECT_EQ(w->txtRefNum->text(), "PR0000002A");
    EXPECT_DOUBLE_EQ(session::Current().NextPRNumber, 2);
    EXPECT_EQ(previewed, 0);
    EXPECT_TRUE(QDir(entry::pending::Folder()).entryList(QDir::Files).isEmpty());

    boxes.clear();
    EnterTypedCashLine(*w);
    altS(*w);
    EXPECT_EQ(w->LastSavedNumber, "PR0000002A") << boxes.prompts().join(u'\n').toStdString();
    EXPECT_EQ(previewed, 1);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashORMaster where RefNum in ('PR0000001A', "
                                    "'PR0000002A') and Amount = 750")),
              "2");
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashORMaster where RefNum = 'PR0000003A'")), "0");
}

}  // namespace

namespace {

// A temporary receipt saved: its paper previewed is what tells the cashier, and its pending
// record stays while the viewer is up. The program killed then and started again: the window
// says the receipt is already saved and offers the next number; nothing is on file twice.
TEST_F(PrWindowReadBack, AReceiptKilledWhileItsPaperIsPreviewedIsToldSavedAfterARestartNotKeyedTwice) {
    ui::ScriptedBoxes boxes;
    ModalDriver driver;
    support::HeldRecords atPreview;
    driver.then([&atPreview](QDialog&) { atPreview.Take(); });
    QDateTime keyed;
    {
        auto w = Open();
        EnterTypedCashLine(*w);
        keyed = rt::Now();
        w->txtCashTendered->setFocus();
        QTest::keyClick(w->txtCashTendered, Qt::Key_S, Qt::AltModifier);
        support::LetAccessKeyClicksFinish();
        EXPECT_EQ(w->LastSavedNumber, "PR0000001A") << boxes.prompts().join(u'\n').toStdString();
        ASSERT_TRUE(atPreview.Taken());
        ASSERT_EQ(atPreview.Held().size(), 1);
        EXPECT_TRUE(atPreview.Held()[0].contains(QStringLiteral("{\"amount\":750,\"key\":\"PR0000001A\"}")))
            << atPreview.Held()[0].toStdString();
        EXPECT_TRUE(QDir(entry::pending::Folder()).entryList(QDir::Files).isEmpty());
    }
    atPreview.PutBack();
    boxes.clear();
    auto w = Open();
    ASSERT_EQ(boxes.prompts().size(), 1) << boxes.prompts().join(u'\n').toStdString();
    EXPECT_EQ(support::KeyedAt(boxes.prompts()[0], keyed),
              QStringLiteral("Temporary receipt PR0000001A of DELA CRUZ, JUAN S. for 750.00, keyed at <time>, is already "
                             "saved. Do not key it again; reprint it from Receipt Reprinting if it was not printed."));
    EXPECT_EQ(w->txtRefNum->text(), "PR0000002A");
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashORMaster where RefNum = 'PR0000001A'")), "1");
}

}  // namespace
