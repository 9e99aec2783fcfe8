// The payor's and the temporary receipts' look-ups on the demo hospital, with the statements
// checked as sent: a looked-up value holding an apostrophe reaches them quoted.

#include "entry/common/payors/PayorLookups.h"
#include "entry/common/save/ReceiptSeries.h"
#include "entry/common/screen/EntryLookups.h"
#include "platform/db/StatementLog.h"
#include "support/DemoDatabase.h"

#include <gtest/gtest.h>

namespace {

class PayorLookupsTest : public support::DemoDatabaseTest {
protected:
    // demo_ comes from the base class, so it is already built when this initializer runs, and db_
    // is destroyed before it. Each test gets its own fixture object and so its own connection.
    db::Connection db_ = demo_.Open();
};

}  // namespace

TEST_F(PayorLookupsTest, TheAccountOfAnAdmissionAndOfNoAdmission) {
    db::StatementLog log;
    const std::optional<entry::PatientOtherInfo> info = entry::GetPatientOtherInfo(db_, QStringLiteral("24001"));
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->Hospnum, "000101");
    // The log is created before the look-up, so entry 0 is the first statement the look-up sent.
    EXPECT_EQ(log.Texts().value(0), "Billing..spCash_GetOtherInfo '24001'");

    // An ID number found by a look-up that holds an apostrophe is quoted, and finds nothing.
    log.Clear();
    const std::optional<entry::PatientOtherInfo> none = entry::GetPatientOtherInfo(db_, QStringLiteral("O'BRIEN"));
    EXPECT_FALSE(none.has_value());
    EXPECT_EQ(log.Texts().value(0), "Billing..spCash_GetOtherInfo 'O''BRIEN'");
    // An empty result is still turned into an account, one with blank fields, so a caller can
    // overwrite the previous payor's values with it.
    const entry::PayorAccount cleared = entry::PayorAccountFrom(none);
    EXPECT_TRUE(cleared.hospnum.isEmpty());
    EXPECT_TRUE(cleared.accountNum.isEmpty());
}

TEST_F(PayorLookupsTest, TheDemoTemporaryReceiptsAppliedOneByOne) {
    using O = entry::TemporaryReceiptEntry::Outcome;
    db::StatementLog log;
    const auto lookup = [this](const QString& n) { return entry::LoadTemporaryReceipt(db_, n); };
    // The two empty arguments are the receipts already applied and their running total. The number
    // is typed without its PR prefix, yet both statements below carry PR0000101.
    entry::TemporaryReceiptEntry e = entry::EnterTemporaryReceipt(QStringLiteral("0000101"), {}, {}, lookup);
    // The PR found on file under its typed number first, then loaded as it is on file.
    EXPECT_TRUE(log.Texts().value(0).contains("'PR0000101'")) << log.Texts().value(0).toStdString();
    EXPECT_EQ(log.Texts().value(1), "billing..sp_Cash_LoadORNumber 'PR0000101'");
    ASSERT_EQ(e.outcome, O::Added);
    EXPECT_EQ(e.amountText, "500.00");
    // The total returned by the first entry is passed in and read before e is overwritten: 500.00
    // plus this receipt's 250.50 gives 750.50.
    e = entry::EnterTemporaryReceipt(QStringLiteral("PR0000102"), {QStringLiteral("PR0000101")}, e.totalText, lookup);
    ASSERT_EQ(e.outcome, O::Added);
    EXPECT_EQ(e.totalText, "750.50");

    EXPECT_EQ(entry::EnterTemporaryReceipt(QStringLiteral("PR0000103"), {}, {}, lookup).message,
              "PR0000103 is already cancelled.");
    EXPECT_EQ(entry::EnterTemporaryReceipt(QStringLiteral("PR0000104"), {}, {}, lookup).message,
              "PR0000104 is already posted.");
    // Clearing makes entry 0 below the statement for PR'9. The apostrophe is doubled only in the
    // SQL text; the message shows the number as typed.
    log.Clear();
    EXPECT_EQ(entry::EnterTemporaryReceipt(QStringLiteral("PR'9"), {}, {}, lookup).message,
              "Receipt PR'9 is not on file.");
    EXPECT_EQ(log.Texts().value(0), "billing..sp_Cash_LoadORNumber 'PR''9'");
}

TEST_F(PayorLookupsTest, AManualNumberOnFileNamesItsCashier) {
    // This takes the number the series forms from counter 1 and suffix M, so the search must pass
    // over it. User 1001 is the cashier named in the expected message.
    db_.Execute(QStringLiteral(
        "insert into Billing..tbCashORMaster (RefNum, TransDate, Amount, UserID, PaymentFrom, Status) "
        "values ('OR00001M', '2026-12-12 08:00:00', 100, '1001', 'CASH', '')"));
    session::ReceiptCounter counter = 1;
    QStringList reported;
    const QString next = entry::NextFreeNumberInSeries(
        entry::ManualSeries(QStringLiteral("M")), counter,
        [this](const QString& n) { return entry::shared::RetrieveUsedReceipt(db_, n); },
        [&](const QString& m) { reported << m; });
    EXPECT_EQ(next, "OR00002M");
    // One report is expected: number 1 is taken, and number 2 is free and returned without a
    // message.
    EXPECT_EQ(reported, QStringList{"OR00001M was already used by Maria S. Dela Cruz"});
}
