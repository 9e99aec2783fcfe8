// The hospital-bill posting on the demo database: an in-patient bill with a professional fee
// that carries withholding tax, saved in one transaction and read back; an out-patient bill
// with a discount in its four rows; the default codes of the bill kinds.

#include "OrSaveFixture.h"

#include "entry/common/posting/PostingEngine.h"
#include "entry/common/save/ReceiptSave.h"
#include "platform/db/StatementLog.h"

using entry::PaymentLine;
using entry::ReceiptSaveResult;

namespace {

// Net is worked out here, not passed in: 300000 cents with a discount of 30000 gives 2,700.00.
// Amount stays gross, which the tests rely on when they tell the posted sum from the sum paid.
PaymentLine BillLine(const char* reference, const char* code, qint64 cents, qint64 discountCents = 0) {
    PaymentLine l;
    l.Reference = QString::fromLatin1(reference);
    l.Code = QString::fromLatin1(code);
    l.Description = QStringLiteral("HOSPITAL BILL");
    l.Amount = rt::Currency::FromCents(cents);
    l.DiscAmount = rt::Currency::FromCents(discountCents);
    l.Net = l.Amount - l.DiscAmount;
    // The discount code goes with a discount; a line without one keeps it empty.
    l.DiscCode = discountCents ? QStringLiteral("SD") : QString();
    l.RefNo = QStringLiteral("1200");
    return l;
}

class HospitalBillSave : public OrSaveTest {
protected:
    // Fills in the head of a bill receipt on top of the assessment's. The lines and the total,
    // cash and tendered sums are left to each test, which must set them to match each other. The
    // room and hospital number set here turn up again in the discount row of the out-patient test,
    // whatever ID was passed.
    entry::ReceiptSaveInput Bill(const char* paymentCode, const char* id) const {
        entry::ReceiptSaveInput in = AssessmentReceipt();
        in.paymentCodeText = QString::fromLatin1(paymentCode);
        in.idNum = QString::fromLatin1(id);
        in.payor = QStringLiteral("DELA CRUZ, JUAN");
        in.room = QStringLiteral("301-A");
        in.patientHospnum = QStringLiteral("000101");
        in.items.clear();
        return in;
    }
};

// Follows one bill line and one fee line through a single save: the two payment statements, their
// rows, the slip and master counts, and the print lines.
TEST_F(HospitalBillSave, AnInPatientBillWithAWithheldFeeIsSavedInOneTransactionAndReadsBack) {
    entry::ReceiptSaveInput in = Bill("INPATIENT-BILL", " 24001 ");
    // The bill's discount is the billing's: ignored for an admission.
    PaymentLine fee = BillLine("DR-0042", "FP", 200000);
    fee.Description = QStringLiteral("PROFESSIONAL FEE");
    // The flag and the percentage travel with the line as text. The fee is still posted at its
    // full 2,000.00; no tax is taken off the amount.
    fee.WTaxFlag = QStringLiteral("Y");
    fee.WTaxPercent = QStringLiteral("10");
    in.lines = {BillLine("BILL-0001", "HB", 1000000, 50000), fee};
    // The sum of the nets: 10,000.00 - 500.00 + 2,000.00 = 11,500.00. The bill's row below still
    // carries the gross 10,000.00.
    in.totalAmount = in.cashAmount = in.cashTendered = rt::ReadBox(QStringLiteral("11,500.00"));
    db::Connection save = demo_.Open();
    db::StatementLog log;
    const ReceiptSaveResult r = entry::SaveOfficialReceipt(in, save, session::Current().Db, {});
    ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString();

    // Picks the payment statements out of all that the save sent; they keep the order of sending,
    // so index 0 is the bill and 1 the fee.
    const QStringList payments = log.Texts().filter(QStringLiteral("spCash_SavePayment_Discount"));
    ASSERT_EQ(payments.size(), 2) << log.Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(payments[0],
              "billing..spCash_SavePayment_Discount 'DELA CRUZ, JUAN', '', '', '10000', '1001', 'C', '', '', '', '1200', "
              "'12/12/2026', '24001', 'HB', '', 'I', 'OR000001A', '', 'BILL-0001',  0.00, '', 0.00, 'I', '', '24001', "
              "'', '', '', '', '','','','False'");
    EXPECT_EQ(payments[1],
              "billing..spCash_SavePayment_Discount 'DELA CRUZ, JUAN', '', '', '2000', '1001', 'P', '', '', '', '1200', "
              "'12/12/2026', '24001', 'FP', '', 'I', 'OR000001A', '', 'DR-0042',  0.00, '', 0.00, 'I', '', '24001', "
              "'Y', '', '10', '', '','','','False'");
    // SlipNum holds each line's Reference. The two bars that end the HB row are its empty tax flag
    // and percentage.
    EXPECT_EQ(Column(QStringLiteral("select Code + '|' + DrCr + '|' + convert(varchar(20), Amount) + '|' + PatientType + "
                                    "'|' + SlipNum + '|' + WTaxFlag + '|' + WTaxPercent from billing..tbCashPaymentDiscount "
                                    "where RefNum = 'OR000001A' order by PaymentDiscountID")),
              "HB|C|10000.0|I|BILL-0001||,FP|P|2000.0|I|DR-0042|Y|10");
    // One slip row for each line, but one master row for the receipt.
    EXPECT_EQ(Rows(QStringLiteral("tbCashChargeSlips")), 2);
    EXPECT_EQ(Rows(QStringLiteral("tbCashORMaster")), 1);

    const std::vector<entry::PrintDetail>& printed = r.receipts.front().printLines;
    ASSERT_EQ(printed.size(), 2u);
    // The bill prints under its code, HB, while the fee prints under its own reference, DR-0042.
    EXPECT_EQ(printed[0].itemCode, "2");
    EXPECT_EQ(printed[0].reference, "HB");
    EXPECT_EQ(printed[0].amount, rt::Currency::FromCents(1000000));
    EXPECT_EQ(printed[1].itemCode, "8");
    EXPECT_EQ(printed[1].reference, "DR-0042");
    EXPECT_EQ(printed[1].amount, rt::Currency::FromCents(200000));
}

// One line of 3,000.00 less 300.00 becomes four payment rows, unlike the admission's bill, whose
// discount left it a single row.
TEST_F(HospitalBillSave, ADiscountedOutPatientBillWritesItsOffsetDiscountCashAndReceivableRows) {
    entry::ReceiptSaveInput in = Bill("OPD-BILL", "000102B");
    in.payor = QStringLiteral("SANTOS, ANA L.");
    in.lines = {BillLine("OPB-0007", "HB", 300000, 30000)};
    in.totalAmount = in.cashAmount = in.cashTendered = rt::ReadBox(QStringLiteral("2,700.00"));
    db::Connection save = demo_.Open();
    db::StatementLog log;
    const ReceiptSaveResult r = entry::SaveOfficialReceipt(in, save, session::Current().Db, {});
    ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString();
    const QStringList payments = log.Texts().filter(QStringLiteral("spCash_SavePayment_Discount"));
    ASSERT_EQ(payments.size(), 4);
    // The second statement is the discount itself, 300 with entry type DS; the offset of -300 goes
    // before it.
    EXPECT_EQ(payments[1],
              "billing..spCash_SavePayment_Discount 'SANTOS, ANA L.', '301-A', '', '300', '1001', 'C', '', 'DS', '000101', "
              "'', '12/12/2026', '000102B', 'SD', '', 'O', 'OR000001A', 'HB', '',  1.00, '', 0.00, 'O', '', '000102B', "
              "'N', 'N', '', '', '','','','False'");
    // The rows balance: the two CASH rows give -300 + 3,000 = 2,700, the same as the AR row, and
    // the DS row's 300 with the AR row's 2,700 makes up the gross 3,000.
    EXPECT_EQ(Column(QStringLiteral("select convert(varchar(20), Amount) + '|' + EntryType + '|' + Hospnum + '|' + PayorID + "
                                    "'|' + Code + '|' + PaymentCode from billing..tbCashPaymentDiscount "
                                    "where RefNum = 'OR000001A' order by PaymentDiscountID")),
              "-300.0||CASH|CASH|SD|O,300.0|DS|000101|000102B|SD|O,3000.0||CASH|CASH|HB|O,2700.0|AR||000102B|HB|O");
    // Four rows are posted but one line is printed, at the net of 2,700.00.
    ASSERT_EQ(r.receipts.front().printLines.size(), 1u);
    EXPECT_EQ(r.receipts.front().printLines[0].amount, rt::Currency::FromCents(270000));
}

// Calls PostHospitalBillLine directly with no code on the line. The payment code alone varies: the
// company lump sum falls back to CP, the two patient bills to PY. The ID C001 gives patient type O
// in each case, even for INPATIENT-BILL.
TEST_F(HospitalBillSave, AnEmptyCodeIsTheBillKindsOwnAndANonNumericIDWithoutDiscountOneRow) {
    struct Case {
        const char* paymentCode;
        const char* expectedCode;
    };
    db::Connection save = demo_.Open();
    for (const Case& c : {Case{"LUMP SUM (COMPANY)", "CP"}, Case{"OPD-BILL", "PY"}, Case{"INPATIENT-BILL", "PY"}}) {
        const std::vector<PaymentLine> lines = {BillLine("B-1", "", 10000)};
        const std::vector<entry::ItemLine> items;
        entry::PostingContext ctx;
        ctx.receiptNumber = QStringLiteral("OR000009A");
        ctx.payor = QStringLiteral("ACME");
        ctx.idNumber = QStringLiteral("C001");
        ctx.paymentCodeText = QString::fromLatin1(c.paymentCode);
        ctx.user = QStringLiteral("1001");
        ctx.collectionDate = QDate(2026, 12, 1);
        ctx.save = save;
        // Pointers again: both vectors must live until the posting call returns.
        ctx.lines = &lines;
        ctx.items = &items;
        std::vector<entry::PrintDetail> printed;
        ctx.print = [&printed](const entry::PrintDetail& d) { printed.push_back(d); };
        db::StatementLog log;
        entry::PostHospitalBillLine(ctx, 0);
        // Without a discount there is one statement, against four for the discounted out-patient
        // bill. The assertion also guards the front() below against an empty list.
        ASSERT_EQ(log.Texts().size(), 1) << c.paymentCode;
        EXPECT_TRUE(log.Texts().front().contains(QStringLiteral("'12/01/2026', 'C001', '%1', '', 'O', 'OR000009A', '', '',  0.00")
                                                     .arg(QString::fromLatin1(c.expectedCode))))
            << log.Texts().front().toStdString();
        ASSERT_EQ(printed.size(), 1u);
        EXPECT_EQ(printed[0].itemCode, "2");
        // The print line reads HB even though the code posted is CP or PY.
        EXPECT_EQ(printed[0].reference, "HB");
    }
}

}  // namespace

// Pays one bill in two receipts, then cancels the first, reading what is owed after each step.
TEST_F(HospitalBillSave, ABillPaidInPartThenInFullIsOfferedOnlyWhatIsStillOwed) {
    // Out-patient 000103B owes 1,200.00. A bill paid once used to be offered again in full.
    auto bill = [](const char* procedure, const char* id) {
        // The first procedure is called with a second, empty argument, the other without. The name
        // is wrapped in QByteArray so that == compares the text; two plain char pointers would
        // compare addresses.
        return Scalar(QStringLiteral("billing..%1 '%2'").arg(QLatin1String(procedure), QLatin1String(id)) +
                      (QByteArray(procedure) == "spCash_ComputeHospitalBill" ? QStringLiteral(",''") : QString()));
    };
    // Three readings in a fixed order: the whole bill, then two that leave out the doctors' fees.
    auto owed = [&] {
        return QStringList{bill("spCash_ComputeHospitalBill", "000103B"), bill("spCash_ComputeHospitalBillOnly", "000103B"),
                           Column(QStringLiteral("billing..sp_VEXA_ComputeHospitalBill_Loyalty '000103B'"))};
    };
    // Its bill: 500.00 of hospital charges and 700.00 of doctors' fees.
    EXPECT_EQ(owed(), (QStringList{"1200", "500", "500"}));
    db::Connection save = demo_.Open();
    // Each call needs its own receipt number. The sum tendered is the line's net, so a discounted
    // line is paid at its reduced amount. A failed ASSERT_EQ leaves this lambda, not the test,
    // which goes on to its next check.
    auto pay = [&](const char* number, PaymentLine line) {
        entry::ReceiptSaveInput in = Bill("OPD-BILL", "000103B");
        in.receiptNumber = QString::fromLatin1(number);
        in.payor = QStringLiteral("REYES, MARIO P.");
        in.lines = {line};
        in.totalAmount = in.cashAmount = in.cashTendered = rt::ReadBox(line.Net.Text());
        const ReceiptSaveResult r = entry::SaveOfficialReceipt(in, save, session::Current().Db, {});
        ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString();
    };
    // The hospital charges, 500.00, paid: the fees, 700.00, left.
    pay("OR000001A", BillLine("HB", "HB", 50000));
    EXPECT_EQ(owed(), (QStringList{"700", "0", "0"}));
    // The fees with a discount of 70.00 (the patient pays 630.00): nothing left.
    PaymentLine fee = BillLine("MD", "FP", 70000, 7000);
    fee.Description = QStringLiteral("PROFESSIONAL FEE");
    pay("OR000002A", fee);
    // The bill comes down by the fee's gross of 700.00, the 630.00 paid plus the 70.00 discount;
    // by the cash alone 70.00 would remain.
    EXPECT_EQ(owed(), (QStringList{"0", "0", "0"}));
    // A receipt cancelled later gives its payment back to the bill.
    session::Current().Db.Execute(QStringLiteral("update billing..tbCashORMaster set Status = 'C' where RefNum = 'OR000001A'"));
    // Just the first receipt is cancelled: its 500.00 of hospital charges is owed again, while the
    // fee's 700.00 stays paid.
    EXPECT_EQ(owed(), (QStringList{"500", "500", "500"}));
}

TEST_F(HospitalBillSave, AnAdmissionsBillAndItsFeesComeDownByWhatItsReceiptsPaid) {
    // The admission already has charges and payments, so the test compares differences; both
    // figures must be read before the save.
    const double before = Scalar(QStringLiteral("billing..spCash_ComputeHospitalBill '24001',''")).toDouble();
    const double beforeOnly = Scalar(QStringLiteral("billing..spCash_ComputeHospitalBillOnly '24001'")).toDouble();
    entry::ReceiptSaveInput in = Bill("INPATIENT-BILL", "24001");
    PaymentLine fee = BillLine("DR-0042", "FP", 20000);
    in.lines = {BillLine("BILL-0001", "HB", 100000), fee};
    in.totalAmount = in.cashAmount = in.cashTendered = rt::ReadBox(QStringLiteral("1,200.00"));
    db::Connection save = demo_.Open();
    const ReceiptSaveResult r = entry::SaveOfficialReceipt(in, save, session::Current().Db, {});
    ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString();
    // The whole bill falls by both lines, 1,000.00 + 200.00 = 1,200.00; the figure without fees
    // falls by the 1,000.00 of the HB line alone.
    EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("billing..spCash_ComputeHospitalBill '24001',''")).toDouble(), before - 1200);
    EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("billing..spCash_ComputeHospitalBillOnly '24001'")).toDouble(), beforeOnly - 1000);
}
