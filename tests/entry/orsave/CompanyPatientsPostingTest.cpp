// A company's payment for several patients on the demo database: each line's rows carry the
// room and hospital number of its own patient, not those of the patient last looked up on the
// window; a line whose admission is not on file is refused, and nothing is written.

#include "OrSaveFixture.h"

#include "entry/common/save/ReceiptSave.h"
#include "platform/db/StatementLog.h"

using entry::PaymentLine;
using entry::ReceiptSaveResult;

namespace {

class CompanyPatientsSave : public OrSaveTest {};

TEST_F(CompanyPatientsSave, EachPatientsRowsCarryTheirOwnRoomAndHospitalNumber) {
    entry::ReceiptSaveInput in = AssessmentReceipt();
    in.paymentCodeText = QStringLiteral("COMPANY PAYMENT");
    in.idNum = QStringLiteral(" C001 ");
    in.payor = QStringLiteral("ACME CORPORATION");
    in.room = QStringLiteral("LAST-ROOM");
    in.patientHospnum = QStringLiteral("LAST-HN");
    in.items.clear();
    in.lines.clear();
    for (const char* patient : {"24001", "000102B"}) {
        PaymentLine l;
        l.Reference = QString::fromLatin1(patient);
        l.Code = QStringLiteral("HB");
        l.Description = QStringLiteral("HOSPITAL BILL");
        l.Amount = l.Net = rt::Currency::FromCents(10000);
        in.lines.push_back(l);
    }
    in.totalAmount = in.cashAmount = in.cashTendered = rt::ReadBox(QStringLiteral("200.00"));
    db::Connection save = demo_.Open();
    db::StatementLog log;
    const ReceiptSaveResult r = entry::SaveOfficialReceipt(in, save, session::Current().Db, {});
    ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString();

    // The receivable rows: each patient's own; the company code as typed.
    EXPECT_EQ(Column(QStringLiteral("select PayorID + '|' + RoomID + '|' + Hospnum + '|' + PatientType + '|' + AccountNum "
                                    "from billing..tbCashPaymentDiscount where RefNum = 'OR000001A' and EntryType = 'AR' "
                                    "order by PaymentDiscountID")),
              "24001|301|000101|I| C001 ,000102B|OPD-1|000102|O| C001 ");
    // The cash rows are the company's, against cash, in the patient's room.
    EXPECT_EQ(Column(QStringLiteral("select PayorID + '|' + RoomID + '|' + Hospnum from billing..tbCashPaymentDiscount "
                                    "where RefNum = 'OR000001A' and EntryType = '' order by PaymentDiscountID")),
              "CASH|301|CASH,CASH|OPD-1|CASH");
    EXPECT_TRUE(log.Texts().contains("Billing..spCash_GetOtherInfo '000102B'"));

    // A third patient whose admission 99999 is not on file: the save refuses the payment,
    // naming the admission; nothing of it is written and no number is taken.
    PaymentLine unknown = in.lines.front();
    unknown.Reference = QStringLiteral("99999");
    in.lines.push_back(unknown);
    in.receiptNumber = QStringLiteral("OR000002A");
    in.totalAmount = in.cashAmount = in.cashTendered = rt::ReadBox(QStringLiteral("300.00"));
    const ReceiptSaveResult refused = entry::SaveOfficialReceipt(in, save, session::Current().Db, {});
    ASSERT_EQ(refused.status, ReceiptSaveResult::Refused) << refused.error.Description.toStdString();
    EXPECT_TRUE(refused.refusal.contains(QStringLiteral("The admission 99999 of a company line is not on file")))
        << refused.refusal.toStdString();
    EXPECT_EQ(refused.counters.NextORNumber, in.counters.NextORNumber);
    EXPECT_TRUE(refused.receipts.empty());
    EXPECT_EQ(save.TransactionLevel(), 0);
    for (const char* table : {"tbCashORMaster", "tbCashChargeSlips", "tbCashPaymentDiscount"})
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..%1 where RefNum = 'OR000002A'")
                             .arg(QString::fromLatin1(table))),
                  "0")
            << table;
}

}  // namespace
