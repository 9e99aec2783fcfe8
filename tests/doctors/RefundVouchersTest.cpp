// Voucher numbers, the counter, the statements of the refund lists and the save that numbers
// fee lines: one transaction, one number per fee line, nothing used when it fails.

#include "doctors/RefundVouchers.h"

#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/StatementLog.h"
#include "platform/db/Transaction.h"
#include "session/Session.h"
#include "support/DemoDatabase.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace doctors;

namespace {

// Runs the voucher statements against the demo database. Saves go through a connection each test
// opens for itself, while results are read back through the session's connection.
class RefundVouchersTest : public support::DemoDatabaseTest {
protected:
    // A day counted back from the demo's day, as the statements write it.
    QString Day(int daysAgo) const { return demo_.Day().addDays(-daysAgo).toString(QStringLiteral("MM/dd/yyyy")); }
    db::Connection& Db() { return session::Current().Db; }
    // Goes through double because a sum of money may come back with decimals; an empty result
    // counts as 0.
    int Count(const QString& sql) { return static_cast<int>(Scalar(sql).toDouble()); }
    // Sorting as text gives number order, because the issued numbers have eight digits with
    // leading zeros.
    QStringList VoucherNumbers() {
        QStringList numbers;
        db::Recordset rs;
        rs.Open(QStringLiteral("select VoucherNum from billing..tbBillRefundVoucher order by VoucherNum"), Db());
        for (; !rs.Eof(); rs.MoveNext()) numbers << rs.Text(QStringLiteral("VoucherNum"));
        return numbers;
    }
};

}  // namespace

// Two readings of a number are kept apart here: ParseVoucherNumber accepts the exact form alone,
// while CounterValue makes do with what stands in the counter and falls back to 0.
TEST(VoucherNumberTest, FormsAndTheCounter) {
    EXPECT_EQ(VoucherNumber(1), QStringLiteral("RF00000001"));
    // One more than a signed 16-bit integer holds.
    EXPECT_EQ(VoucherNumber(32768), QStringLiteral("RF00032768"));
    EXPECT_EQ(ParseVoucherNumber(QStringLiteral("RF00000125")), 125);
    // Surrounding blanks and small letters are forgiven; the number of digits is not.
    EXPECT_EQ(ParseVoucherNumber(QStringLiteral(" rf00000125 ")), 125);
    // Too short, too long, wrong prefix, empty, and a letter among the digits.
    for (const char* bad : {"RF5", "RF0000000001", "PF00000001", "", "RF0000012X"})
        EXPECT_FALSE(ParseVoucherNumber(QLatin1String(bad))) << bad;
    // The counter is read by its right-most eight characters, as it always was.
    EXPECT_EQ(CounterValue(QStringLiteral("RF00000123")), 123);
    // Ten digits: the right-most eight are 00000123, so the counter reads 123, although the parser
    // refuses a number of that length.
    EXPECT_EQ(CounterValue(QStringLiteral("RF0000000123")), 123);
    // "RF5" has no eight digits to read, and gives 0 just as an empty counter does.
    EXPECT_EQ(CounterValue(QStringLiteral("RF5")), 0);
    EXPECT_EQ(CounterValue(QString()), 0);
    // A counter typed by hand: the form, and never below a number issued.
    EXPECT_TRUE(NewCounterRefusal(QStringLiteral("RF00000125"), 120).isEmpty());
    // The last number issued is itself allowed, because the counter holds the last number used;
    // one lower, 119, is refused.
    EXPECT_TRUE(NewCounterRefusal(QStringLiteral("RF00000120"), 120).isEmpty());
    EXPECT_FALSE(NewCounterRefusal(QStringLiteral("RF00000119"), 120).isEmpty());
    // The form is checked even when nothing has been issued yet.
    EXPECT_FALSE(NewCounterRefusal(QStringLiteral("RF5"), 0).isEmpty());
    EXPECT_FALSE(NewCounterRefusal(QStringLiteral("RF0000000001"), 0).isEmpty());
}

// The texts are compared to the character, trailing blanks and procedure spellings included,
// because they are what the server receives.
TEST(VoucherNumberTest, StatementTexts) {
    // Doctor and patient left empty are sent as '' and select everyone.
    EXPECT_EQ(PendingLoadText(QStringLiteral("03/09/2026"), QStringLiteral("03/16/2026"), QString(), QString()),
              QStringLiteral("billing..sp_Bill_xDoctorsReport '03/09/2026','03/16/2026','',''"));
    EXPECT_EQ(ProcessedLoadText(QStringLiteral("03/09/2026"), QStringLiteral("03/16/2026"), QStringLiteral("D002"),
                                QStringLiteral("V")),
              QStringLiteral("billing..sp_Bill_DoctorsRefundByOrder '03/09/2026','03/16/2026','D002','','V'"));
    // The day of the fee is sent twice, the day of the voucher last. The apostrophe in the
    // doctor's code is doubled, so D'2 travels as 'D''2' and does not end the literal.
    EXPECT_EQ(UpdateVoucherNoText(QStringLiteral("RF00000124"), QStringLiteral("03/15/2026"), QStringLiteral("24001"),
                                  QStringLiteral("D'2"), QStringLiteral("03/16/2026")),
              QStringLiteral("Billing..spCash_UpdateVoucherNo 'RF00000124', '03/15/2026', '03/15/2026', '24001', "
                             "'D''2', '03/16/2026' "));
    EXPECT_EQ(UpdateNextVoucherText(QStringLiteral("RF00000125")),
              QStringLiteral("Billing..spCash_UpdatNextVoucher 'RF00000125' "));
}

TEST_F(RefundVouchersTest, LastWeeksFeesArePending) {
    db::Recordset rs;
    rs.Open(PendingLoadText(Day(7), Day(0), QString(), QString()), Db());
    // Each row is joined into one text, so a single comparison covers the number of rows, their
    // order and five columns.
    QStringList lines;
    for (; !rs.Eof(); rs.MoveNext())
        lines << rs.Text(QStringLiteral("IDNum")) + QLatin1Char('/') + rs.Text(QStringLiteral("ItemID")) +
                     QLatin1Char('/') + rs.Text(QStringLiteral("PxName")) + QLatin1Char('/') +
                     rs.Text(QStringLiteral("DoctorName")) + QLatin1Char('/') + rs.Text(QStringLiteral("PatientClass"));
    EXPECT_EQ(lines, (QStringList{
                         QStringLiteral("24001/D001/DELA CRUZ, JUAN S./DR. SANTOS, RICARDO/House Case"),
                         QStringLiteral("24001/D002/DELA CRUZ, JUAN S./DR. O'BRIEN, PATRICK/Private Case"),
                         QStringLiteral("24002/D003/MENDOZA, CARLOS V./DR. LIM, GRACE/House Case"),
                         QStringLiteral("000103B/D002/REYES, MARIO P./DR. O'BRIEN, PATRICK/Private Case"),
                         QStringLiteral("000104B/D005/D'ANGELO, LUCIA M./DR. SANTIAGO, MARIA/"),
                     }));
    // One doctor and one patient.
    rs.Open(PendingLoadText(Day(7), Day(0), QStringLiteral("D002"), QStringLiteral("000103B")), Db());
    // D002 has two fees in the week, for patients 24001 and 000103B, so a count of 1 shows that
    // the patient narrows the list as well.
    EXPECT_EQ(rs.RecordCount(), 1);
}

TEST_F(RefundVouchersTest, SaveNumbersTheLinesAndTheCounterInOneTransaction) {
    db::Connection save = demo_.Open();
    const std::vector<TaggedFeeLine> lines = {{Day(4), QStringLiteral("24001"), QStringLiteral("D001")},
                                              {Day(3), QStringLiteral("24001"), QStringLiteral("D002")}};
    // Opened before the save, so that it catches what the save sends.
    db::StatementLog log;
    const QStringList numbers = SaveVoucherNumbers(save, lines, Day(0));
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("RF00000001"), QStringLiteral("RF00000002")}));
    QStringList procedures;
    // The log also holds other statements; only the procedure calls matter for the order checked
    // next.
    for (const QString& text : log.Texts())
        if (text.startsWith(QLatin1String("Billing..spCash"))) procedures << text;
    // Each line is numbered by its own call, and the counter is written once at the end. It
    // receives RF00000002, the last number used, not the next one free.
    EXPECT_EQ(procedures,
              (QStringList{
                  QStringLiteral("Billing..spCash_UpdateVoucherNo 'RF00000001', '%1', '%1', '24001', 'D001', '%2' ")
                      .arg(Day(4), Day(0)),
                  QStringLiteral("Billing..spCash_UpdateVoucherNo 'RF00000002', '%1', '%1', '24001', 'D002', '%2' ")
                      .arg(Day(3), Day(0)),
                  QStringLiteral("Billing..spCash_UpdatNextVoucher 'RF00000002' ")}));
    EXPECT_EQ(Scalar(CounterQuery()), QStringLiteral("RF00000002"));
    // The processed list: the worked figures of each voucher come from the rows it keeps.
    db::Recordset rs;
    rs.Open(ProcessedLoadText(Day(7), Day(0), QString(), QStringLiteral("V")), Db());
    // The column checks read the current row, so the test stops here if the rows are not there.
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.Text(QStringLiteral("VoucherNo")), QStringLiteral("RF00000001"));
    EXPECT_DOUBLE_EQ(rs.Number(QStringLiteral("pf")), 3000);
    EXPECT_DOUBLE_EQ(rs.Number(QStringLiteral("PHICPF")), 500);
    // The rate is kept as a fraction: 0.10 is ten percent.
    EXPECT_DOUBLE_EQ(rs.Number(QStringLiteral("WithHoldingTax")), 0.10);
    EXPECT_DOUBLE_EQ(rs.Number(QStringLiteral("capitalstock")), 1);
    EXPECT_EQ(rs.Text(QStringLiteral("CaseType")), QStringLiteral("House Case"));
    EXPECT_TRUE(rs.IsNull(QStringLiteral("voucherdater")));
    rs.MoveNext();
    EXPECT_DOUBLE_EQ(rs.Number(QStringLiteral("vat")), 0.12);
    EXPECT_EQ(rs.Text(QStringLiteral("DoctorName")), QStringLiteral("DR. O'BRIEN, PATRICK"));
    // The numbered lines are no longer pending; the next save goes on from the counter.
    rs.Open(PendingLoadText(Day(7), Day(0), QString(), QString()), Db());
    // Five fees were pending and two now have numbers.
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(SaveVoucherNumbers(save, {{Day(2), QStringLiteral("24002"), QStringLiteral("D003")}}, Day(0)),
              QStringList{QStringLiteral("RF00000003")});
}

TEST_F(RefundVouchersTest, TwoFeesOfOneDoctorPatientAndDayGetOneNumberEach) {
    // A second fee of 800 with the same doctor, patient and day as the demo's fee of 5,000.
    Db().Execute(QStringLiteral(
        "insert into billing..tbCashDoctorFee (RefNum, TransDate, DoctorID, Amount, TaxRate, WithheldTax, UserID, IDNum) "
        "values ('OR900102A', '%1', 'D002', 800, 15, 120, '1001', '24001')").arg(Day(3)));
    db::Connection save = demo_.Open();
    // The same line is passed twice: nothing in it tells the two fees apart, so the save has to
    // find an unnumbered fee for each occurrence.
    const TaggedFeeLine line{Day(3), QStringLiteral("24001"), QStringLiteral("D002")};
    EXPECT_EQ(SaveVoucherNumbers(save, {line, line}, Day(0)).size(), 2);
    // Two different fees: neither was numbered twice with the other left out.
    EXPECT_EQ(Count(QStringLiteral("select count(distinct FeeID) from billing..tbBillRefundVoucher")), 2);
    // 5,000 + 800, so both amounts were taken over.
    EXPECT_EQ(Count(QStringLiteral("select sum(PF) from billing..tbBillRefundVoucher")), 5800);
    // A third line of that day is refused: none is left, and nothing of that save stays.
    EXPECT_THROW(SaveVoucherNumbers(save, {line}, Day(0)), db::DbError);
    // The refused save leaves the two earlier vouchers as they were.
    EXPECT_EQ(VoucherNumbers(), (QStringList{QStringLiteral("RF00000001"), QStringLiteral("RF00000002")}));
}

TEST_F(RefundVouchersTest, AFailureMidSaveLeavesNoNumberUsed) {
    db::Connection save = demo_.Open();
    // The first line has a fee and could be numbered; the second names a doctor with none. The
    // failure therefore comes after work has begun, which is what the rollback has to undo.
    const std::vector<TaggedFeeLine> lines = {{Day(4), QStringLiteral("24001"), QStringLiteral("D001")},
                                              {Day(4), QStringLiteral("24001"), QStringLiteral("D999")}};
    EXPECT_THROW(SaveVoucherNumbers(save, lines, Day(0)), db::DbError);
    EXPECT_TRUE(VoucherNumbers().isEmpty());
    // The counter is back to having no value, as before the first save.
    EXPECT_EQ(Scalar(CounterQuery()), QString());
    // The same connection can save again at once, and RF00000001 is still free.
    EXPECT_EQ(SaveVoucherNumbers(save, {lines[0]}, Day(0)), QStringList{QStringLiteral("RF00000001")});
}

TEST_F(RefundVouchersTest, TwoConnectionsNeverShareANumber) {
    db::Connection first = demo_.Open();
    db::Connection second = demo_.Open();
    const TaggedFeeLine a{Day(4), QStringLiteral("24001"), QStringLiteral("D001")};
    const TaggedFeeLine b{Day(3), QStringLiteral("24001"), QStringLiteral("D002")};
    {
        // The first workstation is in the middle of its save: the second's cannot take the
        // same counter; it fails whole and uses nothing.
        db::Transaction busy(first);
        // A number is taken but the counter is not yet moved: the moment at which another reader
        // could pick RF00000001 too.
        first.Execute(UpdateVoucherNoText(QStringLiteral("RF00000001"), a.transDate, a.idNum, a.doctorID, Day(0)));
        // The second save has to fail rather than number its line from a counter that is in use.
        EXPECT_THROW(SaveVoucherNumbers(second, {b}, Day(0)), db::DbError);
        first.Execute(UpdateNextVoucherText(QStringLiteral("RF00000001")));
        busy.Commit();
    }
    // Once the first has committed, the same save goes through and reads the moved counter, so it
    // gets 2 and not 1.
    EXPECT_EQ(SaveVoucherNumbers(second, {b}, Day(0)), QStringList{QStringLiteral("RF00000002")});
    EXPECT_EQ(VoucherNumbers(), (QStringList{QStringLiteral("RF00000001"), QStringLiteral("RF00000002")}));
}

TEST_F(RefundVouchersTest, TheCounterProcedureKeepsNumbersFromComingRound) {
    db::Connection save = demo_.Open();
    SaveVoucherNumbers(save, {{Day(4), QStringLiteral("24001"), QStringLiteral("D001")},
                              {Day(3), QStringLiteral("24001"), QStringLiteral("D002")}},
                       Day(0));
    // These go straight to the procedure, without the checks made in the program: a malformed
    // number and one below RF00000002 are both refused by the database.
    EXPECT_THROW(Db().Execute(UpdateNextVoucherText(QStringLiteral("RF5"))), db::DbError);
    EXPECT_THROW(Db().Execute(UpdateNextVoucherText(QStringLiteral("RF00000001"))), db::DbError);
    // Raising the counter is allowed, even if it leaves a gap after RF00000002.
    Db().Execute(UpdateNextVoucherText(QStringLiteral("RF00000120")));
    EXPECT_EQ(LastVoucherNumber(Db()), 120);
    // A counter on file lower than the numbers issued (set before this program checked it):
    // numbering goes on above the highest number issued.
    Db().Execute(QStringLiteral("update billing..tbCashNextVoucher set NextVoucherNo = 'RF5'"));
    EXPECT_EQ(LastVoucherNumber(Db()), 2);
    Db().Execute(QStringLiteral("update billing..tbCashNextVoucher set NextVoucherNo = 'RF0000000123'"));
    // Here the counter reads 123, higher than the 2 on file, so the counter decides.
    EXPECT_EQ(LastVoucherNumber(Db()), 123);
    // Past RF99999999 nothing is numbered.
    Db().Execute(QStringLiteral("update billing..tbCashNextVoucher set NextVoucherNo = 'RF99999999'"));
    // The next number would need nine digits and no longer fit the form; the save throws its own
    // exception type for that case.
    EXPECT_THROW(SaveVoucherNumbers(save, {{Day(2), QStringLiteral("24002"), QStringLiteral("D003")}}, Day(0)),
                 VoucherRangeExhausted);
    // The two vouchers of the start are still the only ones.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from billing..tbBillRefundVoucher")), 2);
}
