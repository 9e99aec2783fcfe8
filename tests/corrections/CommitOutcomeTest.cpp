// A cancellation and an individual adjustment whose commit fails at its last step, after
// both files are on file (the commit record removed, its folder's sync failing), with the
// disk failing for several more writes: reported as posted (or as not known while the disk
// still fails after the record's removal), on file once, and refused by the receipt's state
// when pressed again once the disk is back. One whose outcome cannot be read
// is reported as not known, never as failed.

#include "CorrectionsFixture.h"

#include "support/FaultyDisk.h"

#include "corrections/CorrectionRules.h"
#include "corrections/ItemAdjustment.h"
#include "platform/db/ErrorCodes.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/DbErrorBox.h"

using corrections::AdjustmentLine;
using corrections::CorrectionOutcome;
using corrections::ItemAdjustment;
using corrections::ReceiptCancellation;

namespace {

// The removal of the commit record across files: the commit point has passed.
bool CommitRecordRemoved(const dbtest::DiskWrite& w) {
    return QByteArray(w.op) == "remove" && dbtest::IsCommitRecord(w.path);
}

struct LastingFault {
    const char* name;
    dbtest::Fault fault;
    int lasting;  // the failing write itself and those after it
};

// An I/O error or a full disk at the folder's sync after the commit record is removed, lasting
// 4 or 8 more writes.
const LastingFault kLastingFaults[] = {
    {"I/O error, 4 more writes", dbtest::Fault::DoneThenIoError, 5},
    {"I/O error, 8 more writes", dbtest::Fault::DoneThenIoError, 9},
    {"disk full, 4 more writes", dbtest::Fault::DoneThenFull, 5},
    {"disk full, 8 more writes", dbtest::Fault::DoneThenFull, 9},
};

class CorrectionCommitOutcomeTest : protected dbtest::DiskFirst, public CorrectionsTest {
protected:
    void SetUp() override {
        CorrectionsTest::SetUp();
        session::Current().CurrentUser->SetIdentity(QStringLiteral("1001"), QStringLiteral("Demo User"), QStringLiteral("A"));
    }
    // OR000001A saved, with the pharmacy item it carded: 14 CEFU500 at 42.00, so that its
    // cancellation writes both files.
    void SaveCardedReceipt() {
        SaveAssessmentOR();
        session::Current().Db.Execute(QStringLiteral(
            "insert into inventory..tbInvStockCard (Source, LocationCode, ItemID, TransDate, RevenueID, RefNum, Quantity, "
            "UnitCost, Amount, UserID) values ('billing..spCash_SaveToStockCard', 'PH', 'CEFU500', getdate(), 'PH', "
            "'OR000001A', 14, 42, 588, '1001')"));
    }
    // The cancellation as it stands on file: the receipt's status, its cancellation rows, its
    // reversal records, the stock cards' net per item.
    static QString CancellationOnFile() {
        return Scalar(QStringLiteral("select isnull(Status, '') from billing..tbCashORMaster where RefNum = 'OR000001A'")) +
               QStringLiteral(";") +
               Scalar(QStringLiteral("select count(*) from billing..tbCashCancelledOR where Refnum = 'OR000001A'")) +
               QStringLiteral(";") +
               Column(QStringLiteral("select cast(Amount as varchar) from billing..tbCashReversal where RefNum = 'OR000001A'")) +
               QStringLiteral(";") +
               Column(QStringLiteral("select ItemID + '|' + cast(sum(Quantity) as varchar) + '|' + cast(count(*) as varchar) "
                                     "from inventory..tbInvStockCard where RefNum = 'OR000001A' group by ItemID"));
    }
    // The demo's OR900008A with its carded pharmacy line (AMOXICILLIN, 250.00) tagged.
    static ItemAdjustment::Posting AmoxicillinAdjusted() {
        ItemAdjustment::Posting p;
        p.number = QStringLiteral("OR900008A");
        p.employeeCode = QStringLiteral("1001");
        p.supervisorID = QStringLiteral("2001");
        p.collectionDate = DemoDay();
        p.lines = ItemAdjustment::LoadLines(session::Current().Db, QStringLiteral("OR900008A"));
        for (AdjustmentLine& l : p.lines)
            l.tagged = l.Cell(AdjustmentLine::RevenueID) == QLatin1String("PH");
        return p;
    }
    // The adjustment as it stands on file: the receipt's amount, the reversal records, the
    // pharmacy lines, the stock taken back.
    static QString AdjustmentOnFile() {
        return Scalar(QStringLiteral("select cast(Amount as varchar) from billing..tbCashORMaster where RefNum = 'OR900008A'")) +
               QStringLiteral(";") +
               Column(QStringLiteral("select DocType + '|' + cast(Amount as varchar) from billing..tbCashReversal "
                                     "where RefNum = 'OR900008A'")) +
               QStringLiteral(";") +
               Column(QStringLiteral("select isnull(Status, '') + '|' + cast(NetAmount as varchar) from billing..tbCashChargeSlips "
                                     "where RefNum = 'OR900008A' and TransCode = 'PH' order by LineID")) +
               QStringLiteral(";") +
               Column(QStringLiteral("select cast(Quantity as varchar) + '|' + cast(Amount as varchar) from "
                                     "inventory..tbInvStockCard where RefNum = 'OR900008A' and ReversalOf is not null"));
    }
};

// Each case on a fresh demo folder: the carded lines to correct are the demo's own.
class LastingFaultCorrectionTest : public CorrectionCommitOutcomeTest,
                                   public ::testing::WithParamInterface<LastingFault> {};

// OR000001A (1,250.50 of laboratory, its 14 CEFU500 carded) cancelled while the disk keeps
// failing from the commit point: on file once, reported as posted (or as not known while the
// disk still fails: never as failed); pressed again, refused as
// already cancelled, nothing added.
TEST_P(LastingFaultCorrectionTest, ACancellationIsReportedAsOnFileAndRefusedWhenPressedAgain) {
    SaveCardedReceipt();
    ASSERT_EQ(CancellationOnFile(), QStringLiteral(";0;;CEFU500|14.0|1"));
    const ReceiptCancellation::Posting posting = PostingOf(QStringLiteral("OR000001A"));
    db::Connection own = demo_.Open();
    disk.ArmAt(GetParam().fault, &CommitRecordRemoved, GetParam().lasting);
    const CorrectionOutcome out = ReceiptCancellation::Post(posting, own);
    EXPECT_TRUE(disk.Fired());
    EXPECT_GE(disk.FaultsMet(), 2);
    disk.Disarm();
    EXPECT_EQ(own.TransactionLevel(), 0);
    // Told posted, or, while the disk still fails after the commit record's removal (not known
    // to have reached the disk), not known; never "failed".
    if (!out.committed) EXPECT_EQ(out.error.Number, db::errc::kOutcomeUnknown) << out.error.Description.toStdString();
    // Closed, one cancellation row, the line taken back in full, the stock back to nothing
    // (+14 sold, -14 reversed).
    const QString cancelled = QStringLiteral("C;1;-1250.5;CEFU500|0.0|2");
    EXPECT_EQ(CancellationOnFile(), cancelled);

    const CorrectionOutcome again = ReceiptCancellation::Post(posting, own);
    EXPECT_FALSE(again.committed);
    EXPECT_TRUE(again.error.Description.contains(QStringLiteral("already cancelled"))) << again.error.Description.toStdString();
    EXPECT_EQ(CancellationOnFile(), cancelled);
}

// OR900008A's AMOXICILLIN line (250.00, 10 carded) adjusted while the disk keeps failing from
// the commit point: on file once, reported as posted (or as not known); pressed again, refused
// as already adjusted, nothing added.
TEST_P(LastingFaultCorrectionTest, AnIndividualAdjustmentIsReportedAsOnFileAndRefusedWhenPressedAgain) {
    const ItemAdjustment::Posting posting = AmoxicillinAdjusted();
    ASSERT_EQ(AdjustmentOnFile(), QStringLiteral("550.0;;|250.0;"));
    db::Connection own = demo_.Open();
    disk.ArmAt(GetParam().fault, &CommitRecordRemoved, GetParam().lasting);
    const CorrectionOutcome out = ItemAdjustment::Post(posting, own);
    EXPECT_TRUE(disk.Fired());
    EXPECT_GE(disk.FaultsMet(), 2);
    disk.Disarm();
    EXPECT_EQ(own.TransactionLevel(), 0);
    // Told posted, or, while the disk still fails after the commit record's removal (not known
    // to have reached the disk), not known; never "failed".
    if (!out.committed) EXPECT_EQ(out.error.Number, db::errc::kOutcomeUnknown) << out.error.Description.toStdString();
    // 550.00 lowered by 250.00; one reversal; the line closed and netted off; 10 back in stock.
    const QString adjusted = QStringLiteral("300.0;ITEM ADJUSTMENT|-250.0;C|250.0,R|-250.0;-10.0|-250.0");
    EXPECT_EQ(AdjustmentOnFile(), adjusted);

    const CorrectionOutcome again = ItemAdjustment::Post(posting, own);
    EXPECT_FALSE(again.committed);
    EXPECT_TRUE(again.error.Description.contains(QStringLiteral("already adjusted"))) << again.error.Description.toStdString();
    EXPECT_EQ(AdjustmentOnFile(), adjusted);
}

INSTANTIATE_TEST_SUITE_P(FromTheCommitPoint, LastingFaultCorrectionTest, ::testing::ValuesIn(kLastingFaults),
                         [](const ::testing::TestParamInfo<LastingFault>& info) {
                             return std::string(info.param.fault == dbtest::Fault::DoneThenFull ? "DiskFull" : "IoError") +
                                    std::to_string(info.param.lasting - 1) + "MoreWrites";
                         });

// A disk that cannot even be read while it fails, from the commit point: the cancellation and
// the adjustment are each reported as not known (and said so), their window keeps the receipt
// unsettled; both are on file once, and pressed again once the disk is back each is refused by
// the receipt's state.
TEST_F(CorrectionCommitOutcomeTest, ACorrectionWhoseOutcomeCannotBeReadIsReportedAsNotKnown) {
    SaveCardedReceipt();
    const ReceiptCancellation::Posting cancellation = PostingOf(QStringLiteral("OR000001A"));
    const ItemAdjustment::Posting adjustment = AmoxicillinAdjusted();
    db::Connection own = demo_.Open();
    struct Press {
        const char* name;
        QString receipt;
        std::function<CorrectionOutcome()> post;
        std::function<QString()> onFile;
        QString posted;
        QString refusal;
    };
    const Press presses[] = {
        {"cancellation", QStringLiteral("OR000001A"), [&] { return ReceiptCancellation::Post(cancellation, own); },
         &CancellationOnFile, QStringLiteral("C;1;-1250.5;CEFU500|0.0|2"), QStringLiteral("already cancelled")},
        {"adjustment", QStringLiteral("OR900008A"), [&] { return ItemAdjustment::Post(adjustment, own); }, &AdjustmentOnFile,
         QStringLiteral("300.0;ITEM ADJUSTMENT|-250.0;C|250.0,R|-250.0;-10.0|-250.0"), QStringLiteral("already adjusted")},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.name);
        corrections::UnsettledCorrection unsettled;
        disk.ArmAt(dbtest::Fault::DoneThenIoError, &CommitRecordRemoved, 6, true);
        const CorrectionOutcome out = p.post();
        EXPECT_TRUE(disk.Fired());
        disk.Disarm();
        EXPECT_EQ(own.TransactionLevel(), 0);
        ASSERT_FALSE(out.committed);
        EXPECT_EQ(out.error.Number, db::errc::kOutcomeUnknown) << out.error.Description.toStdString();
        EXPECT_EQ(ui::DbErrorText(db::DbError(out.error), QStringLiteral("Nothing of it was written.")).section(u'\n', 0, 0),
                  QStringLiteral("Not known whether it was saved: look the receipt up before saving again."));
        unsettled.After(p.receipt, out.committed, out.error);
        EXPECT_EQ(unsettled.Refusal(p.receipt), QStringLiteral("Not known whether the last correction of ") + p.receipt +
                                                     QStringLiteral(" was saved: look the receipt up before saving again. "
                                                                    "Nothing was posted."));
        // It was on file, once; pressed again, the receipt's state refuses it.
        EXPECT_EQ(p.onFile(), p.posted);
        const CorrectionOutcome again = p.post();
        EXPECT_FALSE(again.committed);
        EXPECT_TRUE(again.error.Description.contains(p.refusal)) << again.error.Description.toStdString();
        EXPECT_EQ(p.onFile(), p.posted);
    }
}

}  // namespace
