// The over-deposit refund window's Save/Next whose commit's answer is lost, on the test disk
// (unreadable while it fails): told not known, Save/Next saves nothing until it can read the
// refund's receipt; once the disk is back it reads OR900547A on file, says it was saved and
// clears the entry for the next refund. One refund on file.

#include "RefundWindowFixture.h"

#include "support/FaultyDisk.h"

namespace {

class RefundReadBack : protected dbtest::DiskFirst, public RefundWindowTest {
protected:
    void SetUp() override {
        RefundWindowTest::SetUp();
        if (HasFatalFailure()) return;
        TypeRefund(QStringLiteral("900547A"));
        ASSERT_EQ(window->txtPFPayment->text(), QStringLiteral("500"));
    }
};

TEST_F(RefundReadBack, OneOnFileWhoseAnswerIsLostIsToldNotKnownThenSavedOnceRead) {
    disk.ArmAt(dbtest::Fault::DoneThenIoError, &dbtest::CommitPointPassed, 100000, true);
    window->cmdSaveNext->click();
    EXPECT_TRUE(disk.Fired());
    ASSERT_EQ(boxes.prompts().size(), 1) << boxes.prompts().join(u'\n').toStdString();
    EXPECT_TRUE(boxes.prompts()[0].startsWith(
        QStringLiteral("Not known whether the over deposit refund OR900547A was saved: it cannot be read back now.")))
        << boxes.prompts()[0].toStdString();
    EXPECT_EQ(window->txtRefNum->text(), QStringLiteral("OR900547A"));

    boxes.clear();
    window->cmdSaveNext->click();
    ASSERT_EQ(boxes.prompts().size(), 1) << boxes.prompts().join(u'\n').toStdString();
    EXPECT_TRUE(boxes.prompts()[0].startsWith(QStringLiteral("Not known whether the over deposit refund OR900547A")));

    disk.Disarm();
    boxes.clear();
    window->cmdSaveNext->click();
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("The over deposit refund OR900547A was saved: it is on file, though "
                                                          "the answer of its commit was lost. Do not post it again.")});
    // Cleared for the next refund, as after a save.
    EXPECT_TRUE(window->txtRefNum->text().isEmpty());
    EXPECT_TRUE(window->txtPFAmount[1]->text().isEmpty());
    EXPECT_EQ(Scalar(QStringLiteral("select cast(Amount as varchar) + ';' + cast((select count(*) from "
                                    "billing..tbCashPaymentDiscount where RefNum = 'OR900547A') as varchar) from "
                                    "billing..tbCashORMaster where RefNum = 'OR900547A'")),
              QStringLiteral("-500.0;3"));
}

}  // namespace
