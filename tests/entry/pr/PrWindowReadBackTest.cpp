// The temporary-receipt window's save whose commit fails before its commit point, on the test
// disk: told not saved, the entry and the counter as they were; Save again saves it under the
// same number, previewed, and the window goes on to the next number.

#include "PrWindowSaveFixture.h"

#include "platform/ui/MsgBox.h"
#include "support/FaultyDisk.h"
#include "support/ModalDriver.h"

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

}  // namespace
