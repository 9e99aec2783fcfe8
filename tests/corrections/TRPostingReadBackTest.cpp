// The TR posting window's posting of PR0000101 to OR000001A whose commit's answer is lost, on
// the test disk (the disk unreadable while it fails): told not known, and Post posts nothing
// (asks nothing) until it can read the temporary receipt; once the disk is back it reads the
// PR posted, says so, prints the OR and closes with the OR counter moved on once. One OR.

#include "CorrectionsFixture.h"

#include "corrections/frmTRPosting.h"

#include "platform/ui/MsgBox.h"
#include "support/FaultyDisk.h"
#include "support/ModalDriver.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// The fault-injecting file layer, in place before the demo folder is opened.
struct TRPostingDiskFirst {
    dbtest::FaultyDisk disk;
};

class TRPostingReadBack : protected TRPostingDiskFirst, public CorrectionsTest {
protected:
    void SetUp() override {
        CorrectionsTest::SetUp();
        session::Current().DirectPrint = false;
        session::Current().ReportFolder = QStringLiteral(DROVANEL_SOURCE_DIR "/reports/Reports_DEMO");
        window = std::make_unique<frmTRPosting>();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        window->txtPRNumber->setFocus();
        window->txtPRNumber->clear();
        QTest::keyClicks(window->txtPRNumber, QStringLiteral("0000101"));
        QTest::keyClick(window->txtPRNumber, Qt::Key_Return);
        ASSERT_EQ(window->Loaded(), QStringLiteral("PR0000101"));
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

    // "<PR status>;<ORs on file of the series>".
    static QString OnFile() {
        return Scalar(QStringLiteral("select isnull(Status, '') from billing..tbCashORMaster where RefNum = 'PR0000101'")) +
               u';' + Column(QStringLiteral("select RefNum from billing..tbCashORMaster where RefNum like 'OR00000_A'"));
    }

    ui::ScriptedBoxes boxes;
    std::unique_ptr<frmTRPosting> window;
};

TEST_F(TRPostingReadBack, OneOnFileWhoseAnswerIsLostIsToldNotKnownThenSavedOnceRead) {
    ModalDriver driver;
    int viewed = 0;
    driver.On(QStringLiteral("frmReportViewervbModal"), [&viewed](QWidget* w) {
        ++viewed;
        w->close();
    });
    disk.ArmAt(dbtest::Fault::DoneThenIoError, &CommitPointPassed, 100000, true);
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
