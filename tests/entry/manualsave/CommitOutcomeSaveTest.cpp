// A company payment cut into two receipts whose commit fails at its last step, after it is
// on file (the journal emptied or the commit record removed, the sync failing): reported as
// saved, on file once, the counter moved on once.

#include "../orsave/OrSaveFixture.h"

#include "entry/common/save/ReceiptKindSave.h"
#include "support/FaultyDisk.h"

namespace {

class CompanyPaymentCommitOutcomeTest : protected dbtest::DiskFirst, public OrSaveTest {};

TEST_F(CompanyPaymentCommitOutcomeTest, TwoReceiptsSavedWhileTheLastStepFailsAreOnFileOnce) {
    entry::ReceiptSaveInput in = KindReceipt(QStringLiteral("OR00001M"), QStringLiteral("COMPANY PAYMENT"), QString());
    in.terminal.NextManualORNumber = 1;
    in.terminal.ManualORSuffix = QStringLiteral("M");
    in.idNum = QStringLiteral("C001");
    in.payor = QStringLiteral("ACME CORPORATION");
    // Twelve hospital-bill lines of 3,000.00 to 4,100.00 for two patients: ten on the first
    // receipt (34,500.00), two on the second (8,100.00); paid in cash, 42,600.00.
    rt::Currency total;
    for (int i = 0; i < 12; ++i) {
        entry::PaymentLine l = AmountLine(QString::fromLatin1(i % 2 ? "000102B" : "24001"), "HB", "HOSPITAL BILL",
                                          300000 + 10000 * i);
        in.lines.push_back(l);
        total += l.Net;
    }
    ASSERT_EQ(total, rt::Currency::FromCents(4260000));
    in.totalAmount = in.cashAmount = rt::ReadBox(total.Text());
    in.cashTendered = rt::ReadBox(total.Text());

    entry::ReceiptSaveServices sv;
    sv.retrieveReceipt = [](db::Connection&, const QString&) -> std::optional<entry::UsedReceipt> { return std::nullopt; };
    sv.report = [](const QString&) {};
    db::Connection save = demo_.Open();
    disk.ArmAt(dbtest::Fault::DoneThenIoError, &dbtest::CommitPointPassed);
    const entry::ReceiptSaveResult r = entry::SaveReceiptOfKind(entry::ManualSaveDescription(), in, save, sv);
    EXPECT_TRUE(disk.Fired());
    disk.Disarm();
    // Reported as saved: the cashier is not asked to save it again.
    ASSERT_EQ(r.status, entry::ReceiptSaveResult::Saved) << r.error.Description.toStdString() << r.refusal.toStdString();
    ASSERT_EQ(r.receipts.size(), 2u);
    EXPECT_EQ(r.receipts[0].number, "OR00001M");
    EXPECT_EQ(r.receipts[1].number, "OR00002M");
    EXPECT_EQ(save.TransactionLevel(), 0);
    // On file once: two masters, 34,500.00 and 8,100.00, twelve lines; the counter at 3.
    EXPECT_EQ(Column(QStringLiteral("select RefNum + '|' + cast(Amount as varchar) from billing..tbCashORMaster "
                                    "where RefNum like 'OR%M' order by RefNum")),
              QStringLiteral("OR00001M|34500.0,OR00002M|8100.0"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashChargeSlips where RefNum in ('OR00001M', "
                                    "'OR00002M')")),
              QStringLiteral("12"));
    EXPECT_EQ(Scalar(QStringLiteral("select ltrim(rtrim(ManualORNumber)) from billing..tbCashReceiptTerminal "
                                    "where TerminalID = '1001'")),
              QStringLiteral("3"));
}

}  // namespace
