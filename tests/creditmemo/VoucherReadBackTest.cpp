// The credit-memo window's refund voucher whose commit's answer is lost, on the test disk: one
// CEFU500 of OR900461A returned (42.00).
// - On file, the disk unreadable while it fails: told not known; Process posts nothing (asks
//   nothing) until it can read the voucher; once the disk is back it reads RV1523 on file,
//   says it was saved, shows the voucher and closes as after a post. One voucher, one unit.
// - Failed before the commit point: told not saved; Process posts it, under RV1523 again (its
//   number was taken inside the transaction that was rolled back).

#include "CreditMemoFixture.h"

#include "creditmemo/frmCreditMemo.h"

#include "common/ctlGrid.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/MsgBox.h"
#include "reports/commands/ReportRequest.h"
#include "support/FaultyDisk.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <memory>

using namespace creditmemo;

namespace {

// The fault-injecting file layer, in place before the demo folder is opened.
struct VoucherReadBackDiskFirst {
    dbtest::FaultyDisk disk;
};

class VoucherReadBack : protected VoucherReadBackDiskFirst, public CreditMemoTest {
protected:
    void SetUp() override {
        CreditMemoTest::SetUp();
        session::Current().CurrentUser->SetIdentity(QStringLiteral("1001"), QStringLiteral("Demo User"), QStringLiteral("A"));
        frmCreditMemo::Services services;
        services.userRights = [] { return QStringLiteral("AS"); };
        services.runPicker = [](frmPostedOR& p) {
            p.LoadPostedLines();
            for (int r = 0; r < p.flexORDetails->rowCount(); ++r)
                if (p.flexORDetails->item(r, 4)->text() == QLatin1String("CEFU500")) p.flexORDetails->setCurrentCell(r, 1);
            p.cmdSelect_Click();
        };
        services.showReport = [this](const ReportRequest& r) {
            shown.push_back(r);
            return true;
        };
        window = std::make_unique<frmCreditMemo>(services);
        window->CancelMode = true;
        window->txtORNumber->setReadOnly(false);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

        // OR900461A, CEFU500 picked, one returned, the collector on duty.
        window->optOR->setChecked(true);
        window->txtORNumber->setFocus();
        window->txtORNumber->clear();
        QTest::keyClicks(window->txtORNumber, QStringLiteral("OR900461A"));
        QTest::keyClick(window->txtORNumber, Qt::Key_Return);
        window->grdCreditMemo->setRow(1);
        window->grdCreditMemo->setCol(colItem);
        window->grdCreditMemo_BrowseClick();
        ASSERT_EQ(window->grdCreditMemo->GetText(1, 4), QStringLiteral("CEFU500"));
        window->grdCreditMemo->setRow(1);
        window->grdCreditMemo->setCol(colQtyRet);
        window->grdCreditMemo->SetText(1, colQtyRet, QStringLiteral("1.00"));
        window->grdCreditMemo_EntryCommitted();
        // Posted as a refund voucher.
        window->chkPrint->setFocus();
        QTest::keyClick(window->chkPrint, Qt::Key_Space);
        ASSERT_TRUE(window->chkPrint->isChecked());
        window->txtCollectorID->setText(QStringLiteral("1001"));
        window->SearchCollector();
        boxes.clear();
    }
    void TearDown() override {
        window.reset();
        CreditMemoTest::TearDown();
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

    void ProcessAll() { window->cmdCancel[0]->click(); }

    // "<voucher>|<amount>" of every voucher on file, and the units taken back from OR900461A.
    static QString OnFile() {
        return Column(QStringLiteral("select RVNumber + '|' + cast(Amount as varchar) from billing..tbCashRefundVoucher "
                                     "order by RVNumber")) +
               u';' +
               Scalar(QStringLiteral("select isnull(-sum(Quantity), 0) from billing..tbCashReversal where RefNum = 'OR900461A'"));
    }

    ui::ScriptedBoxes boxes;
    std::unique_ptr<frmCreditMemo> window;
    std::vector<ReportRequest> shown;
};

const char kProcessConfirm[] = "Are you sure you want to process the Credit Memo Advise?";

TEST_F(VoucherReadBack, OneOnFileWhoseAnswerIsLostIsToldNotKnownThenSavedOnceRead) {
    disk.ArmAt(dbtest::Fault::DoneThenIoError, &CommitPointPassed, 100000, true);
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
    disk.ArmAt(dbtest::Fault::IoError, &CommitBegins);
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

}  // namespace
