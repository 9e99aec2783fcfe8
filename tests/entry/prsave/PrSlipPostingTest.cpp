// The slip lines of a temporary receipt, saved on the demo database with the temporary
// receipt's posting rules: an out-patient's assessment (the exact statements, one logbook row,
// the stock card at the gross, the assessment paid with the PR number, the items printed as
// one line), a package, an in-patient's charge slip marked paid with the PR number (a slip
// another receipt paid fails the save), a walk-in's pharmacy slip.

#include "../orsave/OrSaveFixture.h"

#include "entry/common/save/ReceiptKindSave.h"
#include "platform/db/StatementLog.h"

using entry::ItemLine;
using entry::PaymentLine;
using entry::ReceiptSaveResult;

namespace {

class PrSlipSave : public OrSaveTest {
protected:
    // A receipt of the window as a temporary receipt: PR0000001A, the PR counter at 1.
    static entry::ReceiptSaveInput AsTemporary(entry::ReceiptSaveInput in) {
        in.receiptNumber = QStringLiteral("PR0000001A");
        in.terminal.NextPRNumber = 1;
        return in;
    }
    static ReceiptSaveResult Save(const entry::ReceiptSaveInput& in, db::Connection& save) {
        return entry::SaveReceiptOfKind(entry::TemporarySaveDescription(), in, save);
    }
};

TEST_F(PrSlipSave, AnOutPatientsAssessmentIsPostedWithTheTemporaryReceiptsRules) {
    db::Connection save = demo_.Open();
    entry::ReceiptSaveInput in = AsTemporary(AssessmentReceipt());
    // 50.00 off the line; the blood count is a stock item of two.
    PaymentLine& l = in.lines[0];
    l.DiscCode = QStringLiteral("SC");
    l.MSS = QStringLiteral("SC-SENIOR CITIZEN");
    l.DiscAmount = rt::Currency::FromCents(5000);
    l.Net = rt::Currency::FromCents(120050);
    l.RefNo = QStringLiteral("4100");
    l.WTaxPercent = QStringLiteral("2");
    in.items[0].StockFlag = QStringLiteral("1");
    in.items[0].Quantity = 2;
    in.items[0].ItemDiscount = rt::Currency::FromCents(3400);
    in.items[1].ItemDiscount = rt::Currency::FromCents(1600);
    in.totalAmount = in.cashAmount = rt::ReadBox(QStringLiteral("1,200.50"));
    db::StatementLog log;
    const ReceiptSaveResult r = Save(in, save);
    ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString() << r.refusal.toStdString();

    // The discount row and each item's rows carry no source, hospital number nor withholding
    // percent; the stock card carries the gross 850.50 (the net is 816.50); the laboratory's
    // logbook is written once for the stock item although its slip and its stock both name it.
    const QStringList texts = log.Texts();
    const QStringList expected = {
        "billing..spCash_SavePayment_Discount 'SANTOS, ANA L.', '', '', '-50', '1001', 'D', '', '', '', '4100', "
        "'12/12/2026', 'CASH', 'SC', '', 'O', 'PR0000001A', '', 'AS0000001',  0.00, '', 0.00, 'C', '', '000102B', "
        "'N', 'N', '', '', '','','','False'",
        "BILLING..spCash_SaveToCommunication2 'LB', 'PR0000001A', 'SANTOS, ANA L.', '850.50', '2.00', '3001', 'CBC', "
        "'LB', 'D001', '%1', '000102', 'SC', '816.50' ",
        "billing..spCash_SavePayment_Discount 'SANTOS, ANA L.', '', '', '850.5', '1001', 'D', '', '', '', '', "
        "'12/12/2026', 'CASH', 'LB', 'CBC', 'O', 'PR0000001A', '', 'AS0000001',  2.00, 'SC', 816.50, 'C', '', "
        "'000102B', 'N', 'N', '', '', '','','','False'",
        "BILLING..sp_Cash_SaveLabMaster '%1'",
        "Billing..spCash_GetStockCardRevenueID 'LB'",
        "BILLING..spCash_SaveToStockCard 'PH','','CASH','CBC','12/12/2026 08:00AM','PH','PR0000001A','2','0','850.5',"
        "'1001','','SC','D','','LAB','','OPD','','AS0000001','O','0','1','','0','1','0.00'",
        "billing..spCash_MarkAssessment '%1','PR0000001A'",
        "BILLING..spCash_SaveToCommunication2 'LB', 'PR0000001A', 'SANTOS, ANA L.', '400.00', '1.00', '3001', 'UA', "
        "'LB', 'D001', '%2', '000102', 'SC', '384.00' ",
        "billing..spCash_SavePayment_Discount 'SANTOS, ANA L.', '', '', '400', '1001', 'D', '', '', '', '', "
        "'12/12/2026', 'CASH', 'LB', 'UA', 'O', 'PR0000001A', '', 'AS0000001',  1.00, 'SC', 384.00, 'C', '', "
        "'000102B', 'N', 'N', '', '', '','','','False'",
        "BILLING..sp_Cash_SaveLabMaster '%2'",
        "billing..spCash_MarkAssessment '%2','PR0000001A'",
    };
    ASSERT_GE(texts.size(), expected.size() + 1) << Joined(log).toStdString();
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(texts[i + 1].toStdString(),
                  QString(expected[i]).replace(QLatin1String("%1"), assessIDs_[0]).replace(QLatin1String("%2"), assessIDs_[1]).toStdString())
            << i;
    EXPECT_TRUE(texts[expected.size() + 1].startsWith(QLatin1String("BILLING..spCash_SaveChargeSlips4 'PR0000001A', "
                                                                     "'AS0000001'")));

    // Read back: the laboratory's two requests and two logbook entries, the stock card, the
    // assessment paid by the PR.
    EXPECT_EQ(Rows(QStringLiteral("tbCashCommunication"), QStringLiteral("PR0000001A")), 2);
    EXPECT_EQ(Rows(QStringLiteral("tbCashDepartmentLog"), QStringLiteral("PR0000001A")), 2);
    EXPECT_EQ(Column(QStringLiteral("select ItemID from inventory..tbInvStockCard where RefNum = 'PR0000001A'")), "CBC");
    EXPECT_EQ(Column(QStringLiteral("select RecordStatus + ORNumber from billing..tbCashAssessment "
                                    "where RefNum = 'AS0000001'")),
              "PPR0000001A,PPR0000001A");
    EXPECT_EQ(Scalar(QStringLiteral("select sum(Amount) from billing..tbCashPaymentDiscount where RefNum = 'PR0000001A'")),
              "1200.5");

    // Printed: the items as one line of the slip at their gross, quantity 1; the discount.
    const std::vector<entry::PrintDetail>& printed = r.receipts.front().printLines;
    ASSERT_EQ(printed.size(), 3u);
    EXPECT_EQ(printed[0].itemCode, "D");
    EXPECT_EQ(printed[0].amount, -rt::Currency::FromCents(5000));
    for (int i : {1, 2}) {
        EXPECT_EQ(printed[i].itemCode, "");
        EXPECT_EQ(printed[i].reference, "AS0000001");
        EXPECT_EQ(printed[i].description, "LABORATORY");
        EXPECT_EQ(printed[i].quantity, 1);
    }
    EXPECT_EQ(printed[1].amount + printed[2].amount, rt::Currency::FromCents(125050));
}

TEST_F(PrSlipSave, AnInPatientsChargeSlipIsMarkedPaidWithThePrNumberAndAPaidSlipFailsTheSave) {
    db::Connection save = demo_.Open();
    entry::ReceiptSaveInput in = AsTemporary(AssessmentReceipt());
    in.idNum = QStringLiteral("24001");
    in.payor = QStringLiteral("DELA CRUZ, JUAN");
    PaymentLine l;
    l.SlipMark = QStringLiteral("*");
    l.FromCharge = QStringLiteral("Y");
    l.Reference = QStringLiteral("CS0000052");
    l.Description = QStringLiteral("CS0000052 RESPIRATORY THERAPY");
    l.Amount = l.Net = rt::Currency::FromCents(100000);
    l.RefNo = QStringLiteral("4200");
    l.IDNum = QStringLiteral("24001");
    l.SourceID = QStringLiteral("RT");
    l.WTaxPercent = QStringLiteral("2");
    in.lines = {l};
    in.items = {SlipItem("CS0000052", "RT", "OXY", "OXYGEN PER HOUR", 3, 45000, 0, "ANC", "", {}),
                SlipItem("CS0000052", "RT", "NEB", "NEBULIZATION", 0, 25000, 0, "ANC", "", {}),
                SlipItem("CS0000052", "RT", "DRVISIT", "PULMONOLOGIST'S VISIT", 1, 30000, 0, "F", "", {})};
    in.totalAmount = in.cashAmount = in.cashTendered = rt::ReadBox(QStringLiteral("1,000.00"));
    db::StatementLog log;
    const ReceiptSaveResult r = Save(in, save);
    ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString() << r.refusal.toStdString();
    const QStringList payments = log.Texts().filter(QStringLiteral("spCash_SavePayment_Discount"));
    EXPECT_EQ(payments, QStringList({
        "billing..spCash_SavePayment_Discount 'DELA CRUZ, JUAN', '', '', '700', '1001', 'C', '', '', '', '4200', "
        "'12/12/2026', '24001', 'PY', '', 'I', 'PR0000001A', 'RT', 'CS0000052',  0.00, '', 0.00, 'C', '', '24001', "
        "'N', 'N', '', '', '','','','False'",
        "billing..spCash_SavePayment_Discount 'DELA CRUZ, JUAN', '', '', '300', '1001', 'P', '', '', '', '4200', "
        "'12/12/2026', '24001', 'FP', 'DRVISIT', 'I', 'PR0000001A', 'RT', 'CS0000052',  0.00, '', 0.00, 'C', '', "
        "'24001', 'N', 'N', '', '', '','','','False'"}));
    EXPECT_EQ(log.Texts().indexOf("billing..spCash_MarkChargeSlip 'CS0000052','PR0000001A'"),
              log.Texts().indexOf(payments.last()) + 1);
    EXPECT_EQ(Column(QStringLiteral("select ItemID + '|' + RecordStatus + '|' + ORNumber from billing..tbBillChargeSlip "
                                    "where RefNum = 'CS0000052' order by ItemID")),
              "DRVISIT|P|PR0000001A,NEB|P|PR0000001A,OXY|P|PR0000001A");

    // Printed: the two charges merged under the line's description, the visit on its own.
    const std::vector<entry::PrintDetail>& printed = r.receipts.front().printLines;
    ASSERT_EQ(printed.size(), 3u);
    EXPECT_EQ(printed[0].itemCode, "");
    EXPECT_EQ(printed[0].description, "CS0000052 RESPIRATORY THERAPY");
    EXPECT_EQ(printed[0].quantity, 1);
    EXPECT_EQ(printed[2].itemCode, "8-84-900");
    EXPECT_EQ(printed[2].reference, "RTDRVISIT");
    EXPECT_EQ(printed[2].description, "PULMONOLOGIST`S VISIT");

    // The slip is paid: a second temporary receipt for it fails and leaves nothing.
    entry::ReceiptSaveInput again = in;
    again.receiptNumber = QStringLiteral("PR0000002A");
    again.terminal.NextPRNumber = 2;
    const ReceiptSaveResult second = Save(again, save);
    EXPECT_EQ(second.status, ReceiptSaveResult::Failed);
    EXPECT_TRUE(second.error.Description.contains(QStringLiteral("already paid by PR0000001A")))
        << second.error.Description.toStdString();
    EXPECT_EQ(Rows(QStringLiteral("tbCashPaymentDiscount"), QStringLiteral("PR0000002A")), 0);
    EXPECT_EQ(Rows(QStringLiteral("tbCashORMaster"), QStringLiteral("PR0000002A")), 0);
}

TEST_F(PrSlipSave, APackageAndAWalkInsPharmacySlipFollowTheTemporaryReceiptsRules) {
    db::Connection save = demo_.Open();
    const QStringList package = AssessIDs("AS0000051");
    const QStringList pharmacy = AssessIDs("PH0000051");
    ASSERT_EQ(package.size(), 3);
    ASSERT_EQ(pharmacy.size(), 2);
    entry::ReceiptSaveInput in = AsTemporary(AssessmentReceipt());
    in.idNum = QStringLiteral("000103B");
    in.payor = QStringLiteral("REYES, MARIO P.");
    PaymentLine p;
    p.SlipMark = QStringLiteral("*");
    p.Reference = QStringLiteral("AS0000051");
    p.Description = QStringLiteral("AS0000051 EXECUTIVE CHECK-UP");
    p.Amount = p.Net = rt::Currency::FromCents(150000);
    p.RefNo = QStringLiteral("4020");
    p.IDNum = QStringLiteral("000103B");
    p.SourceID = QStringLiteral("OP");
    p.PackageCode = QStringLiteral("PKG-EXEC");
    p.WTaxPercent = QStringLiteral("2");
    // The walk-in's slip on the same receipt: 20.00 off, logged under the pharmacy.
    PaymentLine w;
    w.SlipMark = QStringLiteral("*");
    w.Reference = QStringLiteral("PH0000051");
    w.Description = QStringLiteral("PH0000051 PHARMACY");
    w.Amount = rt::Currency::FromCents(53900);
    w.DiscCode = QStringLiteral("SC");
    w.MSS = QStringLiteral("SC-SENIOR CITIZEN");
    w.DiscAmount = rt::Currency::FromCents(2000);
    w.Net = rt::Currency::FromCents(51900);
    w.RefNo = QStringLiteral("4100");
    w.IDNum = QStringLiteral("CASH");
    w.SourceID = QStringLiteral("PH");
    w.WTaxPercent = QStringLiteral("2");
    in.lines = {p, w};
    ItemLine film = SlipItem("AS0000051", "XR", "FILM-14", "FILM 14X17", 0, 20000, 0, "", "1", package[2]);
    ItemLine para = SlipItem("PH0000051", "PH", "PARA500", "PARACETAMOL 500MG", 10, 35000, 1300, "", "1", pharmacy[0]);
    para.CardNum = QStringLiteral("DC-0001");
    para.IDNum = QStringLiteral("CASH");
    ItemLine amox = SlipItem("PH0000051", "PH", "AMOX500", "AMOXICILLIN 500MG", 21, 18900, 700, "", "1", pharmacy[1]);
    amox.IDNum = QStringLiteral("CASH");
    in.items = {SlipItem("AS0000051", "LB", "CBC", "COMPLETE BLOOD COUNT", 1, 50000, 0, "", "", package[0]),
                SlipItem("AS0000051", "XR", "CXR-PA", "CHEST X-RAY", 1, 80000, 0, "", "", package[1]), film, para, amox};
    in.totalAmount = in.cashAmount = in.cashTendered = rt::ReadBox(QStringLiteral("2,019.00"));
    db::StatementLog log;
    const ReceiptSaveResult r = Save(in, save);
    ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString() << r.refusal.toStdString();
    const QStringList texts = log.Texts();

    // The package: its whole line as one row without the withholding percent; the film's
    // stock card at its gross.
    EXPECT_TRUE(texts.contains(QStringLiteral(
        "billing..spCash_SavePayment_Discount 'REYES, MARIO P.', '', '', '1500', '1001', 'D', '', '', '', '', "
        "'12/12/2026', 'CASH', 'OP', '', 'O', 'PR0000001A', '', 'AS0000051',  1.00, '', 0.00, 'C', 'PKG-EXEC', "
        "'000103B', 'N', 'N', '', '', '','','','False'")))
        << Joined(log).toStdString();
    // The walk-in: the discount row with "Y" and "0", the cash rows without the withholding
    // percent, no discount-card stock card; each item's logbook under the pharmacy.
    EXPECT_TRUE(texts.contains(QStringLiteral(
        "billing..spCash_SaveOPDTrans_Slip 'SC', 'PR0000001A', '', '0', 'D', 'REYES, MARIO P.', '-20', '1001', "
        "'12/12/2026', '4100', '0','PH0000051','C', 'Y','N', 0, 0, 'False'")))
        << Joined(log).toStdString();
    EXPECT_TRUE(texts.filter(QStringLiteral("SaveTotbPharmaCardStockcard")).isEmpty());
    EXPECT_EQ(texts.filter(QStringLiteral("spCash_SaveToCashTrans")).size(), 2);
    for (const QString& t : texts.filter(QStringLiteral("spCash_SaveToCashTrans")))
        EXPECT_FALSE(t.contains(QLatin1String("'2'"))) << t.toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from inventory..tbInvStockCard where RefNum = 'PR0000001A'")), "3");

    // Printed: the package's one line, the pharmacy's items as one line with quantity 1, the
    // discount.
    const std::vector<entry::PrintDetail>& printed = r.receipts.front().printLines;
    ASSERT_EQ(printed.size(), 4u);
    EXPECT_EQ(printed[0].description, "AS0000051 EXECUTIVE CHECK-UP");
    EXPECT_EQ(printed[0].amount, rt::Currency::FromCents(150000));
    EXPECT_EQ(printed[1].itemCode, "D");
    EXPECT_EQ(printed[1].reference, "PH0000051");
    EXPECT_EQ(printed[1].description, "SENIOR CITIZEN");
    for (int i : {2, 3}) {
        EXPECT_EQ(printed[i].itemCode, "");
        EXPECT_EQ(printed[i].description, "PH0000051 PHARMACY");
        EXPECT_EQ(printed[i].quantity, 1);
        EXPECT_EQ(printed[i].discount, rt::Currency());
    }
    EXPECT_EQ(Column(QStringLiteral("select RecordStatus + ORNumber from billing..tbCashAssessment "
                                    "where RefNum in ('AS0000051', 'PH0000051') order by AssessID")),
              "PPR0000001A,PPR0000001A,PPR0000001A,PPR0000001A,PPR0000001A");
}

}  // namespace
