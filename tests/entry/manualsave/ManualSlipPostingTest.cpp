// The slip lines of a manual receipt, saved on the demo database under manual numbers with the
// manual receipt's posting rules (no site's rule): a registered patient's assessment (the exact
// statements, one logbook row per item, the stock card at the gross, the package stock card of
// a kit, each item printed on its own line), a walk-in's package (its logbook under the source
// department, printed once with quantity 1), a walk-in's assessment (the discount row, each
// item's request and cash rows, a store item kept in stock under "SC", every item's logbook by
// its department ID), an in-patient's charge slip (its payment rows with the withholding
// column, marked paid; a slip another receipt paid fails the save).

#include "../orsave/OrSaveFixture.h"

#include "entry/common/save/ReceiptKindSave.h"
#include "platform/db/StatementLog.h"

using entry::ItemLine;
using entry::PaymentLine;
using entry::ReceiptSaveResult;

namespace {

class ManualSlipSave : public OrSaveTest {
protected:
    // The receipt as the manual window hands it over: OR00001M, the manual counter at 1.
    static entry::ReceiptSaveInput AsManual(entry::ReceiptSaveInput in) {
        in.receiptNumber = QStringLiteral("OR00001M");
        in.terminal.NextPRNumber = 1;
        in.terminal.NextManualORNumber = 1;
        in.terminal.ManualORSuffix = QStringLiteral("M");
        return in;
    }
    static ReceiptSaveResult SaveManual(const entry::ReceiptSaveInput& in, db::Connection& save) {
        return entry::SaveReceiptOfKind(entry::ManualSaveDescription(), in, save);
    }
    static QString Paid(const char* slips) {
        return Column(QStringLiteral("select RecordStatus + ORNumber from billing..tbCashAssessment where RefNum in (%1) "
                                     "order by AssessID")
                          .arg(QString::fromLatin1(slips)));
    }
    static PaymentLine SlipLine(const char* slip, const char* description, qint64 cents, const char* id,
                                const char* source) {
        PaymentLine l;
        l.SlipMark = QStringLiteral("*");
        l.Reference = QString::fromLatin1(slip);
        l.Description = QString::fromLatin1(description);
        l.Amount = l.Net = rt::Currency::FromCents(cents);
        l.IDNum = QString::fromLatin1(id);
        l.SourceID = QString::fromLatin1(source);
        l.WTaxPercent = QStringLiteral("2");
        return l;
    }
    static void Discount(PaymentLine& l, qint64 cents) {
        l.DiscCode = QStringLiteral("SC");
        l.MSS = QStringLiteral("SC-SENIOR CITIZEN");
        l.DiscAmount = rt::Currency::FromCents(cents);
        l.Net = l.Amount - l.DiscAmount;
    }
    // Compares the statements from `first` on with the expected texts (%1, %2, %3 the IDs).
    static void ExpectTexts(const db::StatementLog& log, int first, const QStringList& expected, const QStringList& ids) {
        const QStringList texts = log.Texts();
        ASSERT_GE(texts.size(), first + expected.size()) << Joined(log).toStdString();
        for (int i = 0; i < expected.size(); ++i) {
            QString e = expected[i];
            for (int k = 0; k < ids.size(); ++k) e.replace(QStringLiteral("%") + QString::number(k + 1), ids[k]);
            EXPECT_EQ(texts[first + i].toStdString(), e.toStdString()) << i;
        }
    }
};

TEST_F(ManualSlipSave, ARegisteredPatientsAssessmentFollowsTheManualRules) {
    db::Connection save = demo_.Open();
    entry::ReceiptSaveInput in = AsManual(AssessmentReceipt());
    // 50.00 off the line, a check, the withholding column "2"; the blood count is a stocked
    // item of two, the urinalysis a stocked kit whose code ends in "P".
    in.checkNumber = QStringLiteral("CK-77");
    PaymentLine& l = in.lines[0];
    Discount(l, 5000);
    l.RefNo = QStringLiteral("4100");
    l.WTaxPercent = QStringLiteral("2");
    in.items[0].StockFlag = QStringLiteral("1");
    in.items[0].Quantity = 2;
    in.items[0].ItemDiscount = rt::Currency::FromCents(3400);
    in.items[1].StockFlag = QStringLiteral("1");
    in.items[1].ItemCode = QStringLiteral("UAKITP");
    in.items[1].Description = QStringLiteral(" URINALYSIS KIT'S ");
    in.items[1].ItemDiscount = rt::Currency::FromCents(1600);
    in.totalAmount = in.cashAmount = rt::ReadBox(QStringLiteral("1,200.50"));
    db::StatementLog log;
    const ReceiptSaveResult r = SaveManual(in, save);
    ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString() << r.refusal.toStdString();

    // The discount row with the check number and no source; each item's row with the
    // withholding column and no hospital number; the stock cards at the gross with the
    // discount flag; the kit's package stock card; the laboratory's logbook once per item.
    ExpectTexts(log, 1,
                {
                    "billing..spCash_SavePayment_Discount 'SANTOS, ANA L.', '', '', '-50', '1001', 'D', 'CK-77', '', '', "
                    "'4100', '12/12/2026', 'CASH', 'SC', '', 'O', 'OR00001M', '', 'AS0000001',  0.00, '', 0.00, 'C', '', "
                    "'000102B', 'N', 'N', '', '', '','','','False'",
                    "BILLING..spCash_SaveToCommunication2 'LB', 'OR00001M', 'SANTOS, ANA L.', '850.50', '2.00', '3001', "
                    "'CBC', 'LB', 'D001', '%1', '000102', 'SC', '816.50' ",
                    "billing..spCash_SavePayment_Discount 'SANTOS, ANA L.', '', '', '850.5', '1001', 'D', '', '', '', '', "
                    "'12/12/2026', 'CASH', 'LB', 'CBC', 'O', 'OR00001M', '', 'AS0000001',  2.00, 'SC', 816.50, 'C', '', "
                    "'000102B', 'N', 'N', '2', '', '','','','False'",
                    "BILLING..sp_Cash_SaveLabMaster '%1'",
                    "Billing..spCash_GetStockCardRevenueID 'LB'",
                    "BILLING..spCash_SaveToStockCard 'PH','','CASH','CBC','12/12/2026 08:00AM','PH','OR00001M','2','0',"
                    "'850.5','1001','','SC','D','','LAB','','OPD','','AS0000001','O','0','1','','0','1','0.00'",
                    "billing..spCash_MarkAssessment '%1','OR00001M'",
                    "BILLING..spCash_SaveToCommunication2 'LB', 'OR00001M', 'SANTOS, ANA L.', '400.00', '1.00', '3001', "
                    "'UAKITP', 'LB', 'D001', '%2', '000102', 'SC', '384.00' ",
                    "billing..spCash_SavePayment_Discount 'SANTOS, ANA L.', '', '', '400', '1001', 'D', '', '', '', '', "
                    "'12/12/2026', 'CASH', 'LB', 'UAKITP', 'O', 'OR00001M', '', 'AS0000001',  1.00, 'SC', 384.00, 'C', "
                    "'', '000102B', 'N', 'N', '2', '', '','','','False'",
                    "BILLING..sp_Cash_SaveLabMaster '%2'",
                    "Billing..spCash_GetStockCardRevenueID 'LB'",
                    "BILLING..spCash_SaveToStockCard 'PH','','CASH','UAKITP','12/12/2026 08:00AM','PH','OR00001M','1',"
                    "'0','400','1001','','SC','D','','LAB','','OPD','','AS0000001','O','0','1','','0','1','0.00'",
                    "BILLING..spCash_AddPackageToStockcard2 'UAKITP', 'CS', '', '000102B', 'CS', 'OR00001M', '3001', "
                    "'4100', 'D', '', 'LAB', '', 0, '', 0, '', '', 'OPD', '', 1, '1'",
                    "billing..spCash_MarkAssessment '%2','OR00001M'",
                },
                assessIDs_);
    EXPECT_TRUE(log.Texts()[15].startsWith(QLatin1String("BILLING..spCash_SaveChargeSlips4 'OR00001M', 'AS0000001'")))
        << Joined(log).toStdString();

    // Read back: two requests, two logbook entries, three stock-card rows, the assessment paid
    // by the manual receipt, the payment rows adding up to the line's net.
    EXPECT_EQ(Rows(QStringLiteral("tbCashCommunication"), QStringLiteral("OR00001M")), 2);
    EXPECT_EQ(Rows(QStringLiteral("tbCashDepartmentLog"), QStringLiteral("OR00001M")), 2);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from inventory..tbInvStockCard where RefNum = 'OR00001M'")), "3");
    EXPECT_EQ(Paid("'AS0000001'"), "POR00001M,POR00001M");
    EXPECT_EQ(Scalar(QStringLiteral("select sum(Amount) from billing..tbCashPaymentDiscount where RefNum = 'OR00001M'")),
              "1200.5");

    // Printed: the discount, then each item under its own code with its quantity (ten items or
    // fewer on the receipt).
    const std::vector<entry::PrintDetail>& printed = r.receipts.front().printLines;
    ASSERT_EQ(printed.size(), 3u);
    EXPECT_EQ(printed[0].itemCode, "D");
    EXPECT_EQ(printed[0].description, "SENIOR CITIZEN");
    EXPECT_EQ(printed[0].amount, -rt::Currency::FromCents(5000));
    EXPECT_EQ(printed[1].itemCode, "CBC");
    EXPECT_EQ(printed[1].reference, "AS0000001");
    EXPECT_EQ(printed[1].description, "COMPLETE BLOOD COUNT");
    EXPECT_EQ(printed[1].quantity, 2);
    EXPECT_EQ(printed[1].amount, rt::Currency::FromCents(85050));
    EXPECT_EQ(printed[2].itemCode, "UAKITP");
    EXPECT_EQ(printed[2].description, "URINALYSIS KIT`S");
}

TEST_F(ManualSlipSave, AWalkInsPackageIsLoggedUnderItsSourceAndPrintedOnceWithQuantityOne) {
    db::Connection save = demo_.Open();
    const QStringList ids = AssessIDs("AS0000013");
    ASSERT_EQ(ids.size(), 3);
    entry::ReceiptSaveInput in = AsManual(AssessmentReceipt());
    in.idNum = QStringLiteral("CASH");
    in.payor = QStringLiteral("TAN, WILLIAM G.");
    PaymentLine p = SlipLine("AS0000013", "AS0000013 EXECUTIVE CHECK-UP", 350000, "CASH", "HS");
    p.PackageCode = QStringLiteral("EXEC-1");
    p.RefNo = QStringLiteral("4030");
    Discount(p, 35000);
    in.lines = {p};
    // The electrocardiogram comes last, taken twice: the package still prints as one.
    ItemLine cbc = SlipItem("AS0000013", "LB", "CBC", "COMPLETE BLOOD COUNT", 1, 85050, 8505, "ANC", "", ids[0]);
    ItemLine cxr = SlipItem("AS0000013", "XR", "CXR-PA", "CHEST PA", 1, 48000, 4800, "ANC", "1", ids[1]);
    ItemLine ecg = SlipItem("AS0000013", "HS", "ECG", "ELECTROCARDIOGRAM", 2, 60000, 6000, "ANC", "", ids[2]);
    in.items = {cbc, cxr, ecg};
    in.totalAmount = in.cashAmount = in.cashTendered = rt::ReadBox(QStringLiteral("3,150.00"));
    db::StatementLog log;
    const ReceiptSaveResult r = SaveManual(in, save);
    ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString() << r.refusal.toStdString();

    // The package's row and its discount row with the withholding column; the first item's
    // request, row and the logbook of the source department (the heart station), not the
    // laboratory's.
    ExpectTexts(log, 1,
                {
                    "billing..spCash_SavePayment_Discount 'TAN, WILLIAM G.', '', '', '3500', '1001', 'D', '', '', '', '', "
                    "'12/12/2026', 'CASH', 'HS', '', 'O', 'OR00001M', '', 'AS0000013',  1.00, 'SC', 0.00, 'C', 'EXEC-1', "
                    "'CASH', 'N', 'N', '2', '', '','','','False'",
                    "billing..spCash_SavePayment_Discount 'TAN, WILLIAM G.', '', '', '-350', '1001', 'D', '', '', '', "
                    "'4030', '12/12/2026', 'CASH', 'SC', '', 'O', 'OR00001M', '', 'AS0000013',  0.00, '', 0.00, 'C', "
                    "'EXEC-1', 'CASH', 'N', 'N', '2', '', '','','','False'",
                    "BILLING..spCash_SaveToCommunication2 'LB', 'OR00001M', 'TAN, WILLIAM G.', '850.50', '1.00', '3001', "
                    "'CBC', 'HS', 'D001', '%1', '000102', 'SC', '765.45' ",
                    "billing..spCash_SavePayment_Discount 'TAN, WILLIAM G.', '', '', '850.5', '1001', 'D', '', '', '', '', "
                    "'12/12/2026', 'CASH', 'LB', 'CBC', 'O', 'OR00001M', '', 'AS0000013',  1.00, 'SC', 765.45, 'C', "
                    "'EXEC-1', 'CASH', 'N', 'N', '2', '', '','','','False'",
                    "BILLING..spCash_SaveCardioMaster '%1'",
                    "billing..spCash_MarkAssessment '%1','OR00001M'",
                },
                ids);
    const QStringList texts = log.Texts();
    EXPECT_EQ(texts.filter(QStringLiteral("SaveCardioMaster")).size(), 3) << Joined(log).toStdString();
    EXPECT_TRUE(texts.filter(QStringLiteral("SaveLabMaster")).isEmpty());
    EXPECT_TRUE(texts.filter(QStringLiteral("SaveRadioMaster")).isEmpty());
    // The stocked X-ray's card at its gross.
    const QStringList cards = texts.filter(QStringLiteral("spCash_SaveToStockCard"));
    ASSERT_EQ(cards.size(), 1);
    EXPECT_TRUE(cards[0].contains(QLatin1String("'CXR-PA'")) && cards[0].contains(QLatin1String("'480'")))
        << cards[0].toStdString();

    EXPECT_EQ(Rows(QStringLiteral("tbCashDepartmentLog"), QStringLiteral("OR00001M")), 3);
    EXPECT_EQ(Paid("'AS0000013'"), "POR00001M,POR00001M,POR00001M");

    // Printed: the discount, then the package as one line of quantity 1 (not the last item's 2).
    const std::vector<entry::PrintDetail>& printed = r.receipts.front().printLines;
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0].itemCode, "D");
    EXPECT_EQ(printed[0].amount, -rt::Currency::FromCents(35000));
    EXPECT_EQ(printed[1].itemCode, "");
    EXPECT_EQ(printed[1].reference, "AS0000013");
    EXPECT_EQ(printed[1].description, "AS0000013 EXECUTIVE CHECK-UP");
    EXPECT_EQ(printed[1].amount, rt::Currency::FromCents(350000));
    EXPECT_EQ(printed[1].quantity, 1);
}

TEST_F(ManualSlipSave, AWalkInsAssessmentKeepsAStoreItemInStockAndLogsEachItemByItsDepartment) {
    db::Connection save = demo_.Open();
    const QStringList ids = AssessIDs("AS0000011");
    ASSERT_EQ(ids.size(), 2);
    entry::ReceiptSaveInput in = AsManual(AssessmentReceipt());
    in.idNum = QStringLiteral("CASH");
    in.payor = QStringLiteral("VILLANUEVA, JOSE R.");
    PaymentLine w = SlipLine("AS0000011", "AS0000011 LABORATORY", 65000, "CASH", "LB");
    w.RefNo = QStringLiteral("4020");
    Discount(w, 6500);
    in.lines = {w};
    // The first item is a stocked one without an item code, kept at the central supply (21):
    // it is booked under "SC", stays in stock, and its logbook is the laboratory's (its
    // department ID), though no item before it left a department.
    ItemLine supply = SlipItem("AS0000011", "LB", "", "FBS STRIP", 1, 25000, 2500, "ANC", "1", ids[0]);
    supply.LocationID = QStringLiteral("21");
    supply.IDNum = QStringLiteral("CASH");
    ItemLine ua = SlipItem("AS0000011", "LB", "UA", "URINALYSIS", 1, 40000, 4000, "ANC", "", ids[1]);
    ua.IDNum = QStringLiteral("CASH");
    in.items = {supply, ua};
    in.totalAmount = in.cashAmount = rt::ReadBox(QStringLiteral("585.00"));
    db::StatementLog log;
    const ReceiptSaveResult r = SaveManual(in, save);
    ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString() << r.refusal.toStdString();

    ExpectTexts(log, 1,
                {
                    "billing..spCash_SaveOPDTrans_Slip 'SC', 'OR00001M', '', '0', 'D', 'VILLANUEVA, JOSE R.', '-65', "
                    "'1001', '12/12/2026', '4020', '0','AS0000011','C', '','N', 0, 0, 'False'",
                    "BILLING..spCash_SaveToCommunication2 'SC', 'OR00001M', 'VILLANUEVA, JOSE R.', '250.00', '1.00', "
                    "'1001', '', 'LB', 'D001', '%1', '000102', 'SC', '225.00' ",
                    "BILLING..spCash_SaveToCashTrans2 'SC', 'OR00001M', '12/12/2026', '250.00', '1.00', '1001', '', 'LB', "
                    "'D001', '%1', '4020', 'SC', '225.00', 'CASH', '2', '0','False'",
                    "Billing..spCash_GetStockCardRevenueID 'SC'",
                    "BILLING..spCash_SaveToStockCard 'PH','','CASH','','12/12/2026 08:00AM','PH','OR00001M','1','0',"
                    "'225','1001','','SC','D','','21','','OPD','','AS0000011','O','0','1','','0','0','25.00'",
                    "BILLING..sp_Cash_SaveLabMaster '%1'",
                    "billing..spCash_MarkAssessment '%1','OR00001M'",
                    "BILLING..spCash_SaveToCommunication2 'LB', 'OR00001M', 'VILLANUEVA, JOSE R.', '400.00', '1.00', "
                    "'1001', 'UA', 'LB', 'D001', '%2', '000102', 'SC', '360.00' ",
                    "BILLING..spCash_SaveToCashTrans2 'LB', 'OR00001M', '12/12/2026', '400.00', '1.00', '1001', 'UA', 'LB', "
                    "'D001', '%2', '4020', 'SC', '360.00', 'CASH', '2', '','False'",
                    "BILLING..sp_Cash_SaveLabMaster '%2'",
                    "billing..spCash_MarkAssessment '%2','OR00001M'",
                },
                ids);

    EXPECT_EQ(Rows(QStringLiteral("tbCashTrans"), QStringLiteral("OR00001M")), 2);
    EXPECT_EQ(Rows(QStringLiteral("tbCashDepartmentLog"), QStringLiteral("OR00001M")), 2);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from inventory..tbInvStockCard where RefNum = 'OR00001M'")), "1");
    EXPECT_EQ(Scalar(QStringLiteral("select sum(Amount) from billing..tbCashOPDTransSlip where RefNum = 'OR00001M'")), "-65");
    EXPECT_EQ(Paid("'AS0000011'"), "POR00001M,POR00001M");

    // Printed: the discount first, then each item under its own code, without discount, group
    // or card columns.
    const std::vector<entry::PrintDetail>& printed = r.receipts.front().printLines;
    ASSERT_EQ(printed.size(), 3u);
    EXPECT_EQ(printed[0].itemCode, "D");
    EXPECT_EQ(printed[0].reference, "AS0000011");
    EXPECT_EQ(printed[0].description, "SENIOR CITIZEN");
    EXPECT_EQ(printed[1].description, "FBS STRIP");
    EXPECT_EQ(printed[2].itemCode, "UA");
    for (int i : {1, 2}) {
        EXPECT_EQ(printed[i].reference, "AS0000011");
        EXPECT_EQ(printed[i].discount, rt::Currency());
        EXPECT_EQ(printed[i].groupKey, "");
        EXPECT_EQ(printed[i].cashPrice, rt::Currency());
    }
}

TEST_F(ManualSlipSave, AnInPatientsChargeSlipIsMarkedPaidAndASlipPaidElsewhereFailsTheSave) {
    db::Connection save = demo_.Open();
    entry::ReceiptSaveInput in = AsManual(AssessmentReceipt());
    in.idNum = QStringLiteral("24001");
    in.payor = QStringLiteral("DELA CRUZ, JUAN S.");
    PaymentLine l = SlipLine("CS0000011", "CS0000011 RADIOLOGY", 130000, "24001", "XR");
    l.FromCharge = QStringLiteral("Y");
    l.RefNo = QStringLiteral("4010");
    Discount(l, 13000);
    in.lines = {l};
    in.items = {SlipItem("CS0000011", "XR", "SKULL-APL", "SKULL X-RAY", 1, 82000, 0, "ANC", "", {}),
                SlipItem("CS0000011", "XR", "CXR-PA", "CHEST X-RAY", 0, 48000, 0, "ANC", "", {})};
    in.totalAmount = in.cashAmount = in.cashTendered = rt::ReadBox(QStringLiteral("1,170.00"));
    db::StatementLog log;
    const ReceiptSaveResult r = SaveManual(in, save);
    ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString() << r.refusal.toStdString();
    ExpectTexts(log, 1,
                {
                    "billing..spCash_SavePayment_Discount 'DELA CRUZ, JUAN S.', '', '', '-130', '1001', 'D', '', '', '', "
                    "'4010', '12/12/2026', 'CASH', 'SC', '', 'I', 'OR00001M', 'XR', 'CS0000011',  0.00, '', 0.00, 'C', "
                    "'', '24001', 'N', 'N', '2', '', '','','','False'",
                    "billing..spCash_SavePayment_Discount 'DELA CRUZ, JUAN S.', '', '', '130', '1001', 'D', '', '', '', "
                    "'4010', '12/12/2026', '24001', 'SC', '', 'O', 'OR00001M', 'XR', 'CS0000011',  0.00, '', 0.00, 'C', "
                    "'', '', 'N', 'N', '2', '', '','','','False'",
                    "billing..spCash_SavePayment_Discount 'DELA CRUZ, JUAN S.', '', '', '1170', '1001', 'C', '', '', '', "
                    "'4010', '12/12/2026', '24001', 'PY', '', 'I', 'OR00001M', 'XR', 'CS0000011',  0.00, '', 0.00, 'C', "
                    "'', '24001', 'N', 'N', '2', '', '','','','False'",
                    "billing..spCash_MarkChargeSlip 'CS0000011','OR00001M'",
                },
                {});
    EXPECT_EQ(Column(QStringLiteral("select ItemID + '|' + RecordStatus + '|' + ORNumber from billing..tbBillChargeSlip "
                                    "where RefNum = 'CS0000011' order by ItemID")),
              "CXR-PA|P|OR00001M,SKULL-APL|P|OR00001M");

    // Printed: each item under its own code (a quantity of 0 as 1), then the discount.
    const std::vector<entry::PrintDetail>& printed = r.receipts.front().printLines;
    ASSERT_EQ(printed.size(), 3u);
    EXPECT_EQ(printed[0].itemCode, "SKULL-APL");
    EXPECT_EQ(printed[1].itemCode, "CXR-PA");
    EXPECT_EQ(printed[1].quantity, 1);
    EXPECT_EQ(printed[2].itemCode, "D");

    // The slip is paid: a second manual receipt for it fails and leaves nothing; the counter
    // stays.
    entry::ReceiptSaveInput again = in;
    again.receiptNumber = QStringLiteral("OR00002M");
    again.terminal.NextManualORNumber = 2;
    const ReceiptSaveResult second = SaveManual(again, save);
    EXPECT_EQ(second.status, ReceiptSaveResult::Failed);
    EXPECT_TRUE(second.error.Description.contains(QStringLiteral("already paid by OR00001M")))
        << second.error.Description.toStdString();
    EXPECT_DOUBLE_EQ(second.terminal.NextManualORNumber, 2);
    EXPECT_EQ(Rows(QStringLiteral("tbCashPaymentDiscount"), QStringLiteral("OR00002M")), 0);
    EXPECT_EQ(Rows(QStringLiteral("tbCashORMaster"), QStringLiteral("OR00002M")), 0);
}

// With eleven items or more in the grid (all slips together) a slip's ordinary items print as
// one line under the payment line's description; a fee item always under "8-84-900".
TEST_F(ManualSlipSave, ElevenItemsInTheGridFoldASlipsItemsIntoOneLine) {
    db::Connection save = demo_.Open();
    entry::ReceiptSaveInput in = AsManual(AssessmentReceipt());
    // Nine more item rows of another slip that is not on the receipt.
    for (int i = 0; i < 9; ++i) {
        ItemLine other = AssessmentItem(1);
        other.SlipReference = QStringLiteral("AS0000099");
        in.items.push_back(other);
    }
    const ReceiptSaveResult r = SaveManual(in, save);
    ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString() << r.refusal.toStdString();
    const std::vector<entry::PrintDetail>& printed = r.receipts.front().printLines;
    ASSERT_EQ(printed.size(), 2u);
    for (const entry::PrintDetail& d : printed) {
        EXPECT_EQ(d.itemCode, "");
        EXPECT_EQ(d.description, "LABORATORY");
    }
}

// The departments the rows go to: a ward's slip ("IN") logs under the item's own department
// once; a walk-in's stocked item without item code at location "20" is booked under "15",
// one with an item code keeps its department whatever its location.
TEST_F(ManualSlipSave, TheDepartmentsOfTheLogbooksAndOfTheStoreItems) {
    db::Connection save = demo_.Open();
    const QStringList walkIn = AssessIDs("AS0000011");
    ASSERT_EQ(walkIn.size(), 2);
    entry::ReceiptSaveInput in = AsManual(AssessmentReceipt());
    in.lines[0].SourceID = QStringLiteral("IN");
    in.items[0].StockFlag = QStringLiteral("1");
    PaymentLine w = SlipLine("AS0000011", "AS0000011 LABORATORY", 65000, "CASH", "LB");
    in.lines.push_back(w);
    ItemLine store = SlipItem("AS0000011", "LB", "", "GLUCOSE STRIP", 1, 25000, 0, "ANC", "1", walkIn[0]);
    store.LocationID = QStringLiteral("20");
    ItemLine coded = SlipItem("AS0000011", "LB", "UA", "URINALYSIS", 1, 40000, 0, "ANC", "1", walkIn[1]);
    coded.LocationID = QStringLiteral("21");
    in.items.push_back(store);
    in.items.push_back(coded);
    in.totalAmount = in.cashAmount = rt::ReadBox(QStringLiteral("1,900.50"));
    in.cashTendered = rt::ReadBox(QString());
    db::StatementLog log;
    const ReceiptSaveResult r = SaveManual(in, save);
    ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString() << r.refusal.toStdString();
    const QStringList texts = log.Texts();
    // The ward's slip: each item's logbook once, under the laboratory.
    for (const QString& id : assessIDs_)
        EXPECT_EQ(texts.count(QStringLiteral("BILLING..sp_Cash_SaveLabMaster '%1'").arg(id)), 1) << Joined(log).toStdString();
    // The walk-in's items: the strip's rows under "15", the urinalysis's under "LB".
    const QStringList requests = texts.filter(QStringLiteral("spCash_SaveToCommunication2"));
    ASSERT_EQ(requests.size(), 4);
    EXPECT_TRUE(requests[2].startsWith(QLatin1String("BILLING..spCash_SaveToCommunication2 '15', 'OR00001M'")))
        << requests[2].toStdString();
    EXPECT_TRUE(requests[3].startsWith(QLatin1String("BILLING..spCash_SaveToCommunication2 'LB', 'OR00001M'")))
        << requests[3].toStdString();
    const QStringList cash = texts.filter(QStringLiteral("spCash_SaveToCashTrans2"));
    ASSERT_EQ(cash.size(), 2);
    EXPECT_TRUE(cash[0].startsWith(QLatin1String("BILLING..spCash_SaveToCashTrans2 '15',"))) << cash[0].toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from inventory..tbInvStockCard where RefNum = 'OR00001M'")), "3");
}

}  // namespace
