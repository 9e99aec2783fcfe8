// The TR posting window's posting of PR0000101 to OR000001A whose commit's answer is lost, on
// the test disk (the disk unreadable while it fails): told not known, and Post posts nothing
// (asks nothing) until it can read the temporary receipt; once the disk is back it reads the
// PR posted, says so, prints the OR and closes with the OR counter moved on once. One OR.

#include "TRPostingWindowFixture.h"

#include "support/FaultyDisk.h"
#include "support/ModalDriver.h"

#include <QPushButton>

namespace {

class TRPostingReadBack : protected dbtest::DiskFirst, public TRPostingWindowTest {
protected:
    void SetUp() override {
        TRPostingWindowTest::SetUp();
        if (HasFatalFailure()) return;
        Leave(QStringLiteral("0000101"));
        ASSERT_EQ(window->Loaded(), QStringLiteral("PR0000101"));
    }

    // "<PR status>;<ORs on file of the series>".
    static QString OnFile() {
        return Scalar(QStringLiteral("select isnull(Status, '') from billing..tbCashORMaster where RefNum = 'PR0000101'")) +
               u';' + Column(QStringLiteral("select RefNum from billing..tbCashORMaster where RefNum like 'OR00000_A'"));
    }
};

TEST_F(TRPostingReadBack, OneOnFileWhoseAnswerIsLostIsToldNotKnownThenSavedOnceRead) {
    ModalDriver driver;
    int viewed = 0;
    driver.On(QStringLiteral("frmReportViewervbModal"), [&viewed](QWidget* w) {
        ++viewed;
        w->close();
    });
    disk.ArmAt(dbtest::Fault::DoneThenIoError, &dbtest::CommitPointPassed, 100000, true);
    boxes.answer(ui::vbYes);
    window->cmdCancel[0]->click();
    EXPECT_TRUE(disk.Fired());
    ASSERT_EQ(boxes.prompts().size(), 2) << boxes.prompts().join(u'\n').toStdString();
    EXPECT_TRUE(boxes.prompts()[1].startsWith(QStringLiteral(
        "Not known whether the posting of PR0000101 to OR000001A was saved: it cannot be read back now.")))
        << boxes.prompts()[1].toStdString();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(session::Current().NextORNumber, 1);

    // Pressed again while the disk fails: read back first, nothing asked or posted.
    boxes.clear();
    window->cmdCancel[0]->click();
    ASSERT_EQ(boxes.prompts().size(), 1) << boxes.prompts().join(u'\n').toStdString();
    EXPECT_TRUE(boxes.prompts()[0].startsWith(QStringLiteral("Not known whether the posting of PR0000101")));

    disk.Disarm();
    boxes.clear();
    window->cmdCancel[0]->click();
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("The posting of PR0000101 to OR000001A was saved: it is on "
                                                          "file, though the answer of its commit was lost. Do not post "
                                                          "it again.")});
    EXPECT_EQ(viewed, 1);
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(session::Current().NextORNumber, 2);
    EXPECT_EQ(OnFile(), QStringLiteral("P;OR000001A"));
}

}  // namespace
