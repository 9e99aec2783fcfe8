/*
 * Checks how a receipt record is loaded from the database by its number and what it holds
 * afterwards. Receipts are inserted straight into the master table, loaded through RetrieveReceipt
 * and compared field by field, with the remit date coming from the principal OR row that the
 * receipt names. One record is often loaded twice in a row, because a second load must leave
 * nothing of the first behind. The later tests cover the session's shared connection, the summary
 * slot, a record not yet loaded and the demo rows.
 */
#include "receipts/clsOfficialReceipt.h"

#include "DataFolderFixture.h"

#include "session/Session.h"

#include <memory>

namespace {

class OfficialReceiptTest : public DataFolderFixture {
protected:
    void SetUp() override {
        DataFolderFixture::SetUp();
        // The remit date is held only here, so a receipt gets one by way of its principal OR.
        conn_.Execute(
            "insert into BILLING..tbCashPrincipalOR (PrincipalOR, ReportDate, UserID, RemitDate, "
            "Shift) values ('PO0000777', '2026-12-01', '1001', '2026-12-02', '2')");
        // The parts add up to the total: 1000.25 cash + 500.5 card + 1000 check = 2500.75.
        conn_.Execute(
            "insert into BILLING..tbCashORMaster (RefNum, TransDate, CutOffDate, Amount, "
            "CashAmount, CardAmount, CheckNum, Bank, CheckAmount, PMO, PMOAmount, UserID, IDNum, "
            "Hospnum, PaymentFrom, PaymentType, PrintType, PaymentFor, Status, CancelDate, Shift, "
            "PrincipalOR, Batch) values ('OR000101A', '2026-12-01 09:12:00', '2026-12-01', "
            "2500.75, 1000.25, 500.5, 'CHK-77', 'LAND BANK', 1000, 'PMO-1', 0, '1001', '100234', "
            "'H-5521', 'O''BRIEN, ANN', 'I', 'C', 'HOSPITAL BILL', NULL, NULL, '2', 'PO0000777', "
            "'1')");
        // Columns not listed here, such as the card and check amounts, stay null.
        conn_.Execute(
            "insert into BILLING..tbCashORMaster (RefNum, TransDate, CutOffDate, Amount, "
            "CashAmount, UserID, IDNum, PaymentFrom, PaymentType, PrintType, Status, CancelDate, "
            "Shift, PrincipalOR, Batch) values ('OR000102A', '2026-12-01 10:40:00', "
            "'2026-12-01', 480, 480, '1001', 'CASH', 'REYES, MARIO', 'O', 'C', 'C', "
            "'2026-12-01 11:05:30', '2', 'PO0000777', '2')");
        // Every column null but the number, and a principal OR that is not on file.
        conn_.Execute("insert into BILLING..tbCashORMaster (RefNum, PrincipalOR) values "
                      "('OR000103A', 'PO0000999')");
    }
};

// States what an empty record is: not found, blank texts and zero amounts. The summary is left out
// because loading does not touch it.
void ExpectEmpty(const clsOfficialReceipt& r) {
    EXPECT_FALSE(r.ReceiptFound());
    // Taking these addresses works only while the accessors return references; one that returned
    // by value would not compile here.
    for (const QString* text :
         {&r.RefNum(), &r.TransDate(), &r.CutOffDate(), &r.CheckNum(), &r.Bank(), &r.PMO(),
          &r.UserID(), &r.IDNum(), &r.Hospnum(), &r.PaymentFrom(), &r.PaymentType(),
          &r.PaymentCode(), &r.PaymentFor(), &r.Status(), &r.CancelDate(), &r.Shift(),
          &r.PrincipalOR(), &r.Batch(), &r.RemitDate()}) {
        EXPECT_EQ(*text, "");
    }
    for (rt::Currency amount : {r.Amount(), r.CashAmount(), r.CardAmount(), r.CheckAmount(),
                          r.PMOAmount()}) {
        EXPECT_EQ(amount, rt::Currency());
    }
}

TEST_F(OfficialReceiptTest, AFoundReceiptFillsEveryField) {
    clsOfficialReceipt r(conn_);
    r.RetrieveReceipt("OR000101A");
    ASSERT_TRUE(r.ReceiptFound());
    EXPECT_EQ(r.RefNum(), "OR000101A");
    // Dates are held as text without leading zeros. A value with no time of day, like the cut-off
    // date below, shows the date alone.
    EXPECT_EQ(r.TransDate(), "12/1/2026 9:12:00 AM");
    EXPECT_EQ(r.CutOffDate(), "12/1/2026");
    EXPECT_EQ(r.Amount().ToDouble(), 2500.75);
    EXPECT_EQ(r.CashAmount().ToDouble(), 1000.25);
    EXPECT_EQ(r.CardAmount().ToDouble(), 500.5);
    EXPECT_EQ(r.CheckNum(), "CHK-77");
    EXPECT_EQ(r.Bank(), "LAND BANK");
    EXPECT_EQ(r.CheckAmount().ToDouble(), 1000);
    EXPECT_EQ(r.PMO(), "PMO-1");
    EXPECT_EQ(r.PMOAmount().ToDouble(), 0);
    EXPECT_EQ(r.UserID(), "1001");
    EXPECT_EQ(r.IDNum(), "100234");
    EXPECT_EQ(r.Hospnum(), "H-5521");
    EXPECT_EQ(r.PaymentFrom(), "O'BRIEN, ANN");
    EXPECT_EQ(r.PaymentType(), "I");
    EXPECT_EQ(r.PaymentCode(), "C");
    EXPECT_EQ(r.PaymentFor(), "HOSPITAL BILL");
    // The status is null in the table and reads as blank, which is how a receipt that was not
    // cancelled looks.
    EXPECT_EQ(r.Status(), "");
    EXPECT_EQ(r.CancelDate(), "");
    EXPECT_EQ(r.Shift(), "2");
    EXPECT_EQ(r.PrincipalOR(), "PO0000777");
    EXPECT_EQ(r.Batch(), "1");
    EXPECT_EQ(r.RemitDate(), "12/2/2026");
}

TEST_F(OfficialReceiptTest, ACancelledReceiptIsFoundWithItsStatus) {
    clsOfficialReceipt r(conn_);
    r.RetrieveReceipt("OR000102A");
    ASSERT_TRUE(r.ReceiptFound());
    // A cancelled receipt still counts as found, so callers have to look at the status themselves.
    EXPECT_EQ(r.Status(), "C");
    EXPECT_EQ(r.CancelDate(), "12/1/2026 11:05:30 AM");
    EXPECT_EQ(r.Amount().ToDouble(), 480);
    EXPECT_EQ(r.RemitDate(), "12/2/2026");
}

TEST_F(OfficialReceiptTest, AMissingReceiptClearsWhatTheLastOneLeft) {
    clsOfficialReceipt r(conn_);
    // A full receipt is loaded first so that a field the second load forgets to clear would show.
    r.RetrieveReceipt("OR000101A");
    ASSERT_TRUE(r.ReceiptFound());
    r.RetrieveReceipt("OR999999A");
    ExpectEmpty(r);
}

TEST_F(OfficialReceiptTest, NullColumnsReadEmptyAndAMissingPrincipalORHasNoRemitDate) {
    clsOfficialReceipt r(conn_);
    r.RetrieveReceipt("OR000101A");
    // The record must hold a remit date before the next load, or the blank one expected below
    // would prove nothing.
    ASSERT_EQ(r.RemitDate(), "12/2/2026");
    r.RetrieveReceipt("OR000103A");
    ASSERT_TRUE(r.ReceiptFound());
    EXPECT_EQ(r.RefNum(), "OR000103A");
    EXPECT_EQ(r.PrincipalOR(), "PO0000999");
    EXPECT_EQ(r.RemitDate(), "");
    EXPECT_EQ(r.TransDate(), "");
    EXPECT_EQ(r.PaymentFrom(), "");
    EXPECT_EQ(r.Status(), "");
    for (rt::Currency amount : {r.Amount(), r.CashAmount(), r.CardAmount(), r.CheckAmount(),
                          r.PMOAmount()}) {
        EXPECT_EQ(amount, rt::Currency());
    }
}

TEST_F(OfficialReceiptTest, RefNumIsTheNumberAsStored) {
    clsOfficialReceipt r(conn_);
    r.RetrieveReceipt("or000101a");  // the server compares without regard to case
    ASSERT_TRUE(r.ReceiptFound());
    EXPECT_EQ(r.RefNum(), "OR000101A");
}

TEST_F(OfficialReceiptTest, ANumberWithApostrophesIsSimplyNotFound) {
    clsOfficialReceipt r(conn_);
    // The apostrophes must stay part of the number searched for. Read as SQL, the second text
    // would match every row and the third would find OR000101A.
    for (const char* typed : {"OR'1", "x' or '1'='1", "OR000101A' --", "'"}) {
        EXPECT_NO_THROW(r.RetrieveReceipt(typed)) << typed;
        ExpectEmpty(r);
    }
    EXPECT_EQ(Count("BILLING..tbCashORMaster"), 3);
}

TEST_F(OfficialReceiptTest, ReadsOnTheSharedConnectionByDefault) {
    // A record made without a connection reads on the session's one, so that has to be set before
    // the load.
    session::Current().Db = conn_;
    clsOfficialReceipt r;
    r.RetrieveReceipt("OR000102A");
    session::Current().Db = db::Connection();  // released before the fixture's folder goes
    // The connection is already released here; the record keeps its own values and needs none to
    // be read.
    EXPECT_TRUE(r.ReceiptFound());
    EXPECT_EQ(r.PaymentFrom(), "REYES, MARIO");
}

TEST_F(OfficialReceiptTest, TheSummarySlotIsLeftAlone) {
    clsOfficialReceipt r(conn_);
    auto summary = std::make_shared<QString>("kept");
    r.SetReceiptSummary(summary);
    r.RetrieveReceipt("OR000101A");
    r.RetrieveReceipt("nothing");
    // The slot must be filled before the cast below, which throws if it is empty or holds another
    // type.
    ASSERT_TRUE(r.ReceiptSummary().has_value());
    // Shared pointers compare by address, so this asks for the very same object, not for an equal
    // text.
    EXPECT_EQ(std::any_cast<std::shared_ptr<QString>>(r.ReceiptSummary()), summary);
}

TEST(OfficialReceipt, ANewRecordIsEmpty) {
    clsOfficialReceipt r;
    ExpectEmpty(r);
}

class DemoReceiptTest : public DataFolderFixture {
protected:
    // This replaces the base SetUp without calling it, so the folder is opened once, with the demo
    // rows.
    void SetUp() override { OpenDataFolder(true); }
};

TEST_F(DemoReceiptTest, TheDemoHospitalHasAPaidAndACancelledReceipt) {
    clsOfficialReceipt r(conn_);
    r.RetrieveReceipt("OR900001A");
    ASSERT_TRUE(r.ReceiptFound());
    EXPECT_EQ(r.Status(), "");
    EXPECT_EQ(r.Amount().ToDouble(), 1250.5);
    EXPECT_EQ(r.RemitDate(), "1/16/2026");
    r.RetrieveReceipt("OR900002A");
    ASSERT_TRUE(r.ReceiptFound());
    EXPECT_EQ(r.Status(), "C");
    EXPECT_EQ(r.CancelDate(), "1/15/2026 11:05:00 AM");
}

}  // namespace
