// A refund voucher whose commit fails at its last step, after it is on file (the commit
// record removed, the folder's sync failing), once or for several writes: reported as posted
// once, on file once; one whose outcome cannot be read is not posted again from the same lines.

#include "CreditMemoFixture.h"

#include "support/FaultyDisk.h"

#include "corrections/CorrectionRules.h"
#include "platform/db/ErrorCodes.h"
#include "platform/ui/DbErrorBox.h"

namespace {

class VoucherCommitOutcomeTest : protected dbtest::DiskFirst, public CreditMemoTest {};

TEST_F(VoucherCommitOutcomeTest, FourOfTenCefuroximeReturnedWhileTheLastStepFailsArePostedOnce) {
    const std::vector<QStringList> offered = OfferedRows(QStringLiteral("OR900461A"));
    const creditmemo::CreditMemoInput in =
        Input(QStringLiteral("OR900461A"), {Returning(RowOf(offered, QStringLiteral("CEFU500")), 4, "168.00")}, true);
    db::Connection own = demo_.Open();
    disk.ArmAt(dbtest::Fault::DoneThenIoError, &dbtest::CommitPointPassed);
    const creditmemo::CreditMemoProcessing::Outcome out = creditmemo::CreditMemoProcessing::Post(PostingOf(in), own);
    EXPECT_TRUE(disk.Fired());
    disk.Disarm();
    // Reported as posted (the window clears its grid; nobody presses again).
    ASSERT_TRUE(out.committed) << out.error.Description.toStdString();
    EXPECT_EQ(out.document, QStringLiteral("RV1523"));
    EXPECT_EQ(out.total, rt::Currency::FromCents(16800));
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

// A disk that keeps failing for 4 or 8 more writes from the commit's last step (the removal
// of the commit record made, its folder's sync failing; the journals cannot be emptied
// meanwhile): the voucher is on file and reported as posted, once. From the first write of
// inventory.db on, it is not on file and is reported failed; posted again once the disk is
// back, it is on file once.
TEST_F(VoucherCommitOutcomeTest, AFaultLastingSeveralWritesIsReportedAsWhatIsOnFileAndPostedOnce) {
    struct Case {
        const char* name;
        dbtest::Fault fault;
        int lasting;
        bool atCommitPoint;  // from the removal of the commit record; else from inventory.db's first write
        bool posted;
    };
    const Case cases[] = {
        {"I/O error from the commit point, 4 more writes", dbtest::Fault::DoneThenIoError, 5, true, true},
        {"I/O error from the commit point, 8 more writes", dbtest::Fault::DoneThenIoError, 9, true, true},
        {"disk full from the commit point, 8 more writes", dbtest::Fault::DoneThenFull, 9, true, true},
        {"I/O error from inventory.db's first write, 8 more writes", dbtest::Fault::IoError, 9, false, false},
        {"disk full from inventory.db's first write, 4 more writes", dbtest::Fault::Full, 5, false, false},
    };
    int voucher = 1523;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One of the ten CEFU500 returned each time: 42.00.
        const std::vector<QStringList> offered = OfferedRows(QStringLiteral("OR900461A"));
        const creditmemo::CreditMemoInput in =
            Input(QStringLiteral("OR900461A"), {Returning(RowOf(offered, QStringLiteral("CEFU500")), 1, "42.00")}, true);
        const QString left = RowOf(offered, QStringLiteral("CEFU500")).value(31);
        db::Connection own = demo_.Open();
        if (c.atCommitPoint) {
            disk.ArmAt(c.fault, &dbtest::CommitPointPassed, c.lasting);
        } else {
            disk.ArmAt(c.fault,
                       [](const dbtest::DiskWrite& w) {
                           return QByteArray(w.op) == "write" &&
                                  QString::fromStdString(w.path).endsWith(QLatin1String("inventory.db"));
                       },
                       c.lasting);
        }
        creditmemo::CreditMemoProcessing::Outcome out = creditmemo::CreditMemoProcessing::Post(PostingOf(in), own);
        EXPECT_TRUE(disk.Fired());
        EXPECT_GE(disk.FaultsMet(), 2);
        disk.Disarm();
        EXPECT_EQ(own.TransactionLevel(), 0);
        // From the commit point it is on file: told posted, or, while the disk still fails
        // after the commit record's removal (not known to have reached the disk), not known;
        // never "failed".
        const bool notKnown = out.error.Number == db::errc::kOutcomeUnknown;
        if (c.posted) {
            EXPECT_TRUE(out.committed || notKnown) << out.error.Description.toStdString();
        } else {
            EXPECT_FALSE(out.committed);
            EXPECT_FALSE(notKnown) << out.error.Description.toStdString();
        }
        const QString number = QStringLiteral("RV%1").arg(voucher);
        if (!c.posted) {
            // Nothing of it on file: the window's press once the disk is back posts it.
            EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashRefundVoucher where RVNumber = '%1'").arg(number)),
                      QStringLiteral("0"));
            EXPECT_EQ(RowOf(OfferedRows(QStringLiteral("OR900461A")), QStringLiteral("CEFU500")).value(31), left);
            out = creditmemo::CreditMemoProcessing::Post(PostingOf(in), own);
            ASSERT_TRUE(out.committed) << out.error.Description.toStdString();
        }
        if (out.committed) EXPECT_EQ(out.document, number);
        // On file once: the voucher of 42.00, its stock card of one unit, one unit less to return.
        EXPECT_EQ(Column(QStringLiteral("select RVNumber + '|' + cast(Amount as varchar) from billing..tbCashRefundVoucher "
                                        "where RVNumber = '%1'").arg(number)),
                  number + QStringLiteral("|42.0"));
        EXPECT_EQ(Column(QStringLiteral("select ItemID + '|' + cast(Quantity as varchar) from inventory..tbInvStockCard "
                                        "where RefNum = '%1'").arg(number)),
                  QStringLiteral("CEFU500|-1.0"));
        EXPECT_EQ(RowOf(OfferedRows(QStringLiteral("OR900461A")), QStringLiteral("CEFU500")).value(31),
                  QString::number(left.toInt() - 1));
        ++voucher;
    }
    // Five vouchers of one unit each, no more.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashRefundVoucher")), QStringLiteral("5"));
    EXPECT_EQ(Scalar(QStringLiteral("select -sum(Quantity) from billing..tbCashReversal where RefNum = 'OR900461A'")),
              QStringLiteral("5"));
}

// A disk that cannot even be read while it fails, from the commit's last step: whether the
// voucher is on file cannot be known, and the post says so rather than "failed"; the window's
// record of it refuses a second post of the same receipt's loaded lines until they are read
// again. The voucher is on file once.
TEST_F(VoucherCommitOutcomeTest, AVoucherWhoseOutcomeIsNotKnownIsNotPostedAgainFromTheSameLines) {
    const std::vector<QStringList> offered = OfferedRows(QStringLiteral("OR900461A"));
    const creditmemo::CreditMemoInput in =
        Input(QStringLiteral("OR900461A"), {Returning(RowOf(offered, QStringLiteral("CEFU500")), 1, "42.00")}, true);
    db::Connection own = demo_.Open();
    corrections::UnsettledCorrection unsettled;
    disk.ArmAt(dbtest::Fault::DoneThenIoError, &dbtest::CommitPointPassed, 6, true);
    const creditmemo::CreditMemoProcessing::Outcome out = creditmemo::CreditMemoProcessing::Post(PostingOf(in), own);
    EXPECT_TRUE(disk.Fired());
    disk.Disarm();
    ASSERT_FALSE(out.committed);
    EXPECT_EQ(out.error.Number, db::errc::kOutcomeUnknown) << out.error.Description.toStdString();
    EXPECT_EQ(ui::DbErrorText(db::DbError(out.error), QStringLiteral("Nothing of it was written.")).section(u'\n', 0, 0),
              QStringLiteral("Not known whether it was saved: look the receipt up before saving again."));
    unsettled.After(QStringLiteral("OR900461A"), out.committed, out.error);
    EXPECT_EQ(unsettled.Refusal(QStringLiteral("OR900461A")),
              QStringLiteral("Not known whether the last correction of OR900461A was saved: look the receipt up before "
                             "saving again. Nothing was posted."));
    EXPECT_EQ(unsettled.Refusal(QStringLiteral("OR900462A")), QString());
    // It was on file: one voucher, one unit fewer to return.
    EXPECT_EQ(Column(QStringLiteral("select RVNumber from billing..tbCashRefundVoucher")), QStringLiteral("RV1523"));
    EXPECT_EQ(RowOf(OfferedRows(QStringLiteral("OR900461A")), QStringLiteral("CEFU500")).value(31),
              QString::number(RowOf(offered, QStringLiteral("CEFU500")).value(31).toInt() - 1));
    // Looked up again, the receipt's lines are those on file, and a post of them is the cashier's.
    unsettled.LookedUp();
    EXPECT_EQ(unsettled.Refusal(QStringLiteral("OR900461A")), QString());
}

}  // namespace
