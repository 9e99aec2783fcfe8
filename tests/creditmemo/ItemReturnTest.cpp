#include "CreditMemoFixture.h"

namespace {

class ItemReturnTest : public CreditMemoTest {
protected:
    void SavePharmacySlip() {
        const QStringList ids = AssessIDs("PH0000011");
        entry::ReceiptSaveInput in = AssessmentReceipt();
        in.receiptNumber = QStringLiteral("OR000003A");
        in.collectionDate = QDate::currentDate();
        in.idNum = QStringLiteral("000104B");
        in.payor = QStringLiteral("D'ANGELO, LUCIA M.");
        in.patientHospnum = QStringLiteral("000104");
        entry::PaymentLine l;
        l.SlipMark = QStringLiteral("*");
        l.Reference = QStringLiteral("PH0000011");
        l.Code = QStringLiteral("PH");
        l.Description = QStringLiteral("PHARMACY");
        l.Amount = l.Net = rt::Currency::FromCents(33250);
        l.IDNum = QStringLiteral("000104B");
        l.SourceID = QStringLiteral("PH");
        in.lines = {l};
        entry::ItemLine para = SlipItem("PH0000011", "PH", "PARA500", "PARACETAMOL 500MG TABLET", 20, 7000, 0, "PHA", "1", ids.at(0));
        entry::ItemLine amox = SlipItem("PH0000011", "PH", "AMOX500", "AMOXICILLIN 500MG CAPSULE", 21, 26250, 0, "PHA", "1", ids.at(1));
        para.LocationID = amox.LocationID = QStringLiteral("PHA");
        in.items = {para, amox};
        in.totalAmount = QStringLiteral("332.50");
        in.cashAmount = QString();
        in.cardAmount = QStringLiteral("332.50");
        in.card = QStringLiteral("VISA");
        in.cashTendered = QString();
        db::Connection save = demo_.Open();
        const entry::ReceiptSaveResult r = entry::SaveOfficialReceipt(in, save, session::Current().Db, {});
        ASSERT_EQ(r.status, entry::ReceiptSaveResult::Saved) << r.error.Description.toStdString();
    }
    static void Dump(const QString& sql) {
        db::Recordset rs = session::Current().Db.Execute(sql);
        QStringList out;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList f;
            for (int i = 0; i < rs.FieldCount(); ++i) f << rs.Fields(i).Text();
            out << f.join(QLatin1Char('|'));
        }
        rs.Close();
        std::printf("%s\n  %s\n", qPrintable(sql), qPrintable(out.join(QStringLiteral("\n  "))));
    }
};

TEST_F(ItemReturnTest, Probe) {
    SavePharmacySlip();
    Dump(QStringLiteral("select * from billing..tbCashChargeSlips where RefNum = 'OR000003A'"));
    Dump(QStringLiteral("select * from billing..tbCashCommunication where RefNum = 'OR000003A'"));
    Dump(QStringLiteral("select StockCardID, RevenueID, ItemID, Quantity, Amount, SlipNum, LocationCode from inventory..tbInvStockCard where RefNum = 'OR000003A'"));
    Dump(QStringLiteral("select * from billing..tbCashORMaster where RefNum = 'OR000003A'"));
    Dump(QStringLiteral("Billing..spCash_ORDetailCredit 'OR000003A', ''"));
    Dump(QStringLiteral("billing..sp_Cash_OR_Detail 'OR000003A'"));
}

}  // namespace
