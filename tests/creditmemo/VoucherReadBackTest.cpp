// The credit-memo window's refund voucher whose commit's answer is lost, on the test disk: one
// CEFU500 of OR900461A returned (42.00).
// - On file, the disk unreadable while it fails: told not known; Process posts nothing (asks
//   nothing) until it can read the voucher; once the disk is back it reads RV1523 on file,
//   says it was saved, shows the voucher and closes as after a post. One voucher, one unit.
// - Failed before the commit point: told not saved; Process posts it, under RV1523 again (its
//   number was taken inside the transaction that was rolled back).

#include "CreditMemoWindowFixture.h"

#include "entry/pending/PendingSaves.h"
#include "support/FaultyDisk.h"

#include <QDir>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

using namespace creditmemo;

namespace {

class VoucherReadBack : protected dbtest::DiskFirst, public CreditMemoWindowTest {
protected:
    void SetUp() override {
        CreditMemoWindowTest::SetUp();
        if (HasFatalFailure()) return;
        EnterReturn();
    }
    void EnterReturn() {
        // OR900461A, CEFU500 picked, one returned, the collector on duty.
        window->optOR->setChecked(true);
        TypeAndEnter(QStringLiteral("OR900461A"));
        Pick(1, QStringLiteral("CEFU500"));
        ASSERT_EQ(Cell(1, 4), QStringLiteral("CEFU500"));
        Confirm(1, QStringLiteral("1.00"));
        // Posted as a refund voucher.
        window->chkPrint->setFocus();
        QTest::keyClick(window->chkPrint, Qt::Key_Space);
        ASSERT_TRUE(window->chkPrint->isChecked());
        Collector();
        boxes.clear();
    }

    void ProcessAll() { window->cmdCancel[0]->click(); }

    // "<voucher>|<amount>" of every voucher on file, and the units taken back from OR900461A.
    static QString OnFile() {
        return Column(QStringLiteral("select RVNumber + '|' + cast(Amount as varchar) from billing..tbCashRefundVoucher "
                                     "order by RVNumber")) +
               u';' +
               Scalar(QStringLiteral("select isnull(-sum(Quantity), 0) from billing..tbCashReversal where RefNum = 'OR900461A'"));
    }
};

const char kProcessConfirm[] = "Are you sure you want to process the Credit Memo Advise?";

TEST_F(VoucherReadBack, OneOnFileWhoseAnswerIsLostIsToldNotKnownThenSavedOnceRead) {
    disk.ArmAt(dbtest::Fault::DoneThenIoError, &dbtest::CommitPointPassed, 100000, true);
    boxes.answer(ui::vbYes);
    ProcessAll();
    EXPECT_TRUE(disk.Fired());
    ASSERT_EQ(boxes.prompts().size(), 2) << boxes.prompts().join(u'\n').toStdString();
    EXPECT_EQ(boxes.prompts()[0], QLatin1String(kProcessConfirm));
    EXPECT_TRUE(boxes.prompts()[1].startsWith(
        QStringLiteral("Not known whether refund voucher RV1523 was saved: it cannot be read back now.")))
        << boxes.prompts()[1].toStdString();
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(window->isVisible());

    // Pressed again while the disk fails: read back first, nothing asked or posted.
    boxes.clear();
    ProcessAll();
    ASSERT_EQ(boxes.prompts().size(), 1) << boxes.prompts().join(u'\n').toStdString();
    EXPECT_TRUE(boxes.prompts()[0].startsWith(QStringLiteral("Not known whether refund voucher RV1523 was saved")));

    disk.Disarm();
    boxes.clear();
    ProcessAll();
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("Refund voucher RV1523 was saved: it is on file, though the "
                                                          "answer of its commit was lost. Do not post it again.")});
    EXPECT_EQ(window->Document(), QStringLiteral("RV1523"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].File, QStringLiteral("RefundVoucher.rpt"));
    EXPECT_EQ(shown[0].Values[0].toText(), QStringLiteral("RV1523"));
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(OnFile(), QStringLiteral("RV1523|42.0;1"));
}

TEST_F(VoucherReadBack, OneFailedBeforeTheCommitPointIsToldNotSavedAndPostedAgain) {
    disk.ArmAt(dbtest::Fault::IoError, &dbtest::CommitBegins);
    boxes.answer(ui::vbYes);
    ProcessAll();
    EXPECT_TRUE(disk.Fired());
    disk.Disarm();
    ASSERT_EQ(boxes.prompts().size(), 2) << boxes.prompts().join(u'\n').toStdString();
    EXPECT_TRUE(boxes.prompts()[1].startsWith(
        QStringLiteral("Refund voucher RV1523 was not saved: nothing of it is on file, the receipt is as it was.")))
        << boxes.prompts()[1].toStdString();
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(OnFile(), QStringLiteral(";0"));

    boxes.clear();
    boxes.answer(ui::vbYes);
    ProcessAll();
    EXPECT_EQ(boxes.prompts(),
              (QStringList{QLatin1String(kProcessConfirm), CreditMemoProcessing::DoneMessage()}));
    EXPECT_EQ(window->Document(), QStringLiteral("RV1523"));
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(OnFile(), QStringLiteral("RV1523|42.0;1"));
}

// Not known, then the window closed: the voucher's record, written before its commit, stays.
// A window opened afresh with the disk back reads RV1523 on file as it opens and says so; the
// cashier, told it was saved, keys nothing again: one voucher, not a second RV1524.
TEST_F(VoucherReadBack, OneNotKnownWhenItsWindowClosedIsReadBackByTheNextWindowAsItOpens) {
    disk.ArmAt(dbtest::Fault::DoneThenIoError, &dbtest::CommitPointPassed, 100000, true);
    boxes.answer(ui::vbYes);
    ProcessAll();
    ASSERT_TRUE(disk.Fired());
    ASSERT_EQ(boxes.prompts().size(), 2) << boxes.prompts().join(u'\n').toStdString();
    EXPECT_TRUE(boxes.prompts()[1].startsWith(QStringLiteral("Not known whether refund voucher RV1523 was saved")));
    window.reset();
    disk.Disarm();

    boxes.clear();
    OpenWindow();
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("Refund voucher RV1523 was saved: it is on file, though the "
                                                          "answer of its commit was lost. Do not post it again.")});
    EXPECT_EQ(OnFile(), QStringLiteral("RV1523|42.0;1"));
    EXPECT_TRUE(QDir(entry::pending::Folder()).entryList(QDir::Files).isEmpty());
}

}  // namespace
