// The hospital-bill posting on the demo database: an in-patient bill with a professional fee
// that carries withholding tax, saved in one transaction and read back; an out-patient bill
// with a discount in its four rows; the default codes of the bill kinds.

#include "OrSaveFixture.h"

#include "entry/common/PostingEngine.h"
#include "entry/common/ReceiptSave.h"
#include "platform/db/StatementLog.h"

using entry::PaymentLine;
using entry::ReceiptSaveResult;

namespace {

PaymentLine BillLine(const char* reference, const char* code, qint64 cents, qint64 discountCents = 0) {
    PaymentLine l;
    l.Reference = QString::fromLatin1(reference);
    l.Code = QString::fromLatin1(code);
    l.Description = QStringLiteral("HOSPITAL BILL");
    l.Amount = rt::Currency::FromCents(cents);
    l.DiscAmount = rt::Currency::FromCents(discountCents);
    l.Net = l.Amount - l.DiscAmount;
    l.DiscCode = discountCents ? QStringLiteral("SD") : QString();
    l.RefNo = QStringLiteral("1200");
    return l;
}

class HospitalBillSave : public OrSaveTest {
protected:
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

TEST_F(HospitalBillSave, AnInPatientBillWithAWithheldFeeIsSavedInOneTransactionAndReadsBack) {
    entry::ReceiptSaveInput in = Bill("INPATIENT-BILL", " 24001 ");
    // The bill's discount is the billing's: ignored for an admission.
    PaymentLine fee = BillLine("DR-0042", "FP", 200000);
    fee.Description = QStringLiteral("PROFESSIONAL FEE");
    fee.WTaxFlag = QStringLiteral("Y");
    fee.WTaxPercent = QStringLiteral("10");
    in.lines = {BillLine("BILL-0001", "HB", 1000000, 50000), fee};
    in.totalAmount = in.cashAmount = in.cashTendered = QStringLiteral("11,500.00");
    db::Connection save = demo_.Open();
    db::StatementLog log;
    const ReceiptSaveResult r = entry::SaveOfficialReceipt(in, save, session::Current().Db, {});
    ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString();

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
    EXPECT_EQ(Column(QStringLiteral("select Code + '|' + DrCr + '|' + convert(varchar(20), Amount) + '|' + PatientType + "
                                    "'|' + SlipNum + '|' + WTaxFlag + '|' + WTaxPercent from billing..tbCashPaymentDiscount "
                                    "where RefNum = 'OR000001A' order by PaymentDiscountID")),
              "HB|C|10000.0|I|BILL-0001||,FP|P|2000.0|I|DR-0042|Y|10");
    EXPECT_EQ(Rows(QStringLiteral("tbCashChargeSlips")), 2);
    EXPECT_EQ(Rows(QStringLiteral("tbCashORMaster")), 1);

    const std::vector<entry::PrintDetail>& printed = r.receipts.front().printLines;
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0].itemCode, "2");
    EXPECT_EQ(printed[0].reference, "HB");
    EXPECT_EQ(printed[0].amount, rt::Currency::FromCents(1000000));
    EXPECT_EQ(printed[1].itemCode, "8");
    EXPECT_EQ(printed[1].reference, "DR-0042");
    EXPECT_EQ(printed[1].amount, rt::Currency::FromCents(200000));
}

TEST_F(HospitalBillSave, ADiscountedOutPatientBillWritesItsOffsetDiscountCashAndReceivableRows) {
    entry::ReceiptSaveInput in = Bill("OPD-BILL", "000102B");
    in.payor = QStringLiteral("SANTOS, ANA L.");
    in.lines = {BillLine("OPB-0007", "HB", 300000, 30000)};
    in.totalAmount = in.cashAmount = in.cashTendered = QStringLiteral("2,700.00");
    db::Connection save = demo_.Open();
    db::StatementLog log;
    const ReceiptSaveResult r = entry::SaveOfficialReceipt(in, save, session::Current().Db, {});
    ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString();
    const QStringList payments = log.Texts().filter(QStringLiteral("spCash_SavePayment_Discount"));
    ASSERT_EQ(payments.size(), 4);
    EXPECT_EQ(payments[1],
              "billing..spCash_SavePayment_Discount 'SANTOS, ANA L.', '301-A', '', '300', '1001', 'C', '', 'DS', '000101', "
              "'', '12/12/2026', '000102B', 'SD', '', 'O', 'OR000001A', 'HB', '',  1.00, '', 0.00, 'O', '', '000102B', "
              "'N', 'N', '', '', '','','','False'");
    EXPECT_EQ(Column(QStringLiteral("select convert(varchar(20), Amount) + '|' + EntryType + '|' + Hospnum + '|' + PayorID + "
                                    "'|' + Code + '|' + PaymentCode from billing..tbCashPaymentDiscount "
                                    "where RefNum = 'OR000001A' order by PaymentDiscountID")),
              "-300.0||CASH|CASH|SD|O,300.0|DS|000101|000102B|SD|O,3000.0||CASH|CASH|HB|O,2700.0|AR||000102B|HB|O");
    ASSERT_EQ(r.receipts.front().printLines.size(), 1u);
    EXPECT_EQ(r.receipts.front().printLines[0].amount, rt::Currency::FromCents(270000));
}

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
        ctx.lines = &lines;
        ctx.items = &items;
        std::vector<entry::PrintDetail> printed;
        ctx.print = [&printed](const entry::PrintDetail& d) { printed.push_back(d); };
        db::StatementLog log;
        entry::PostHospitalBillLine(ctx, 0);
        ASSERT_EQ(log.Texts().size(), 1) << c.paymentCode;
        EXPECT_TRUE(log.Texts().front().contains(QStringLiteral("'12/01/2026', 'C001', '%1', '', 'O', 'OR000009A', '', '',  0.00")
                                                     .arg(QString::fromLatin1(c.expectedCode))))
            << log.Texts().front().toStdString();
        ASSERT_EQ(printed.size(), 1u);
        EXPECT_EQ(printed[0].itemCode, "2");
        EXPECT_EQ(printed[0].reference, "HB");
    }
}

}  // namespace
