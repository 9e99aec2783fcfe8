// A refund voucher whose commit fails at its last step, after it is on file (the commit
// record removed, the folder's sync failing): reported as posted once, on file once.

#include "CreditMemoFixture.h"

#include "support/FaultyDisk.h"

namespace {

// The fault-injecting file layer, in place before the demo folder is opened.
struct VoucherDiskFirst {
    dbtest::FaultyDisk disk;
};

class VoucherCommitOutcomeTest : protected VoucherDiskFirst, public CreditMemoTest {};

// The commit's last step: the removal of the commit record across files, or the sync of an
// emptied journal when one file was written.
bool VoucherCommitsLastStep(const dbtest::DiskWrite& w) {
    const QString path = QString::fromStdString(w.path);
    return (QByteArray(w.op) == "remove" && path.contains(QLatin1String("-mj"))) ||
           (QByteArray(w.op) == "sync" && path.endsWith(QLatin1String("-journal")) && w.size == 0);
}

TEST_F(VoucherCommitOutcomeTest, FourOfTenCefuroximeReturnedWhileTheLastStepFailsArePostedOnce) {
    const std::vector<QStringList> offered = OfferedRows(QStringLiteral("OR900461A"));
    const creditmemo::CreditMemoInput in =
        Input(QStringLiteral("OR900461A"), {Returning(RowOf(offered, QStringLiteral("CEFU500")), 4, "168.00")}, true);
    db::Connection own = demo_.Open();
    disk.ArmAt(dbtest::Fault::DoneThenIoError, &VoucherCommitsLastStep);
    const creditmemo::CreditMemoProcessing::Outcome out = creditmemo::CreditMemoProcessing::Post(PostingOf(in), own);
    EXPECT_TRUE(disk.Fired());
    disk.Disarm();
    // Reported as posted (the window clears its grid; nobody presses again).
    ASSERT_TRUE(out.committed) << out.error.Description.toStdString();
    EXPECT_EQ(out.document, QStringLiteral("RV1523"));
    EXPECT_DOUBLE_EQ(out.total, 168);
    EXPECT_EQ(own.TransactionLevel(), 0);
    // On file once: one voucher of 168.00, one reversal, one stock card of -4, the counter
    // moved on by one.
    EXPECT_EQ(Column(QStringLiteral("select RVNumber + '|' + cast(Amount as varchar) from billing..tbCashRefundVoucher")),
              QStringLiteral("RV1523|168.0"));
    EXPECT_EQ(Column(QStringLiteral("select ItemID + '|' + cast(Quantity as varchar) + '|' + cast(Amount as varchar) "
                                    "from billing..tbCashReversal where RefNum = 'OR900461A'")),
              QStringLiteral("CEFU500|-4.0|-168.0"));
    EXPECT_EQ(Column(QStringLiteral("select RefNum + '|' + ItemID + '|' + cast(Quantity as varchar) "
                                    "from inventory..tbInvStockCard where RefNum like 'RV%'")),
              QStringLiteral("RV1523|CEFU500|-4.0"));
    EXPECT_EQ(Scalar(QStringLiteral("select RVNumber from billing..tbAssessmentNum")), QStringLiteral("1524"));
    // Six are left to return.
    EXPECT_EQ(RowOf(OfferedRows(QStringLiteral("OR900461A")), QStringLiteral("CEFU500")).value(31), QStringLiteral("6"));
}

}  // namespace
