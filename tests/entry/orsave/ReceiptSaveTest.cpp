// The receipt save over the posting engine on the demo database: the routine chosen for each
// line, the rows an out-patient's assessment receipt leaves (read back as an auditor would),
// the statements sent, and a save failing at each of its steps leaving nothing behind.

#include "OrSaveFixture.h"

#include "entry/amounts/EntryAmounts.h"
#include "entry/common/lines/FeeLines.h"
#include "entry/common/posting/PostingEngine.h"
#include "entry/common/save/ReceiptKindSave.h"
#include "entry/common/save/ReceiptSave.h"
#include "entry/common/slips/SlipLoading.h"
#include "platform/db/StatementLog.h"

using entry::PaymentLine;
using entry::PostingRoutine;
using entry::ReceiptSaveResult;

namespace {

// The save of each kind of receipt on `save`, with the number its receipt is saved under.
struct KindSave {
    const char* number;
    std::function<entry::ReceiptSaveResult(const entry::ReceiptSaveInput&)> run;
};
std::vector<KindSave> SavesOfEveryKind(db::Connection& save) {
    return {
        {"OR000001A", [&save](const entry::ReceiptSaveInput& in) {
             return entry::SaveOfficialReceipt(in, save, session::Current().Db, {});
         }},
        {"PR0000001A", [&save](const entry::ReceiptSaveInput& in) {
             return entry::SaveReceiptOfKind(entry::TemporarySaveDescription(), in, save);
         }},
        {"OR00001M", [&save](const entry::ReceiptSaveInput& in) {
             return entry::SaveReceiptOfKind(entry::ManualSaveDescription(), in, save);
         }},
    };
}


TEST(PostingDispatch, TheFirstRuleThatHoldsChoosesTheRoutine) {
    auto line = [](const char* mark, const char* package, const char* fromCharge, const char* id, const char* source) {
        PaymentLine l;
        l.SlipMark = QString::fromLatin1(mark);
        l.PackageCode = QString::fromLatin1(package);
        l.FromCharge = QString::fromLatin1(fromCharge);
        l.IDNum = QString::fromLatin1(id);
        l.SourceID = QString::fromLatin1(source);
        return l;
    };
    struct Case {
        const char* code;
        PaymentLine line;
        bool cashMode;
        const char* transCode;
        std::optional<PostingRoutine> routine;
        bool missingCode;
        bool endsCashMode;
    };
    const Case cases[] = {
        {"DEPOSIT", line("", "", "", "24001", ""), false, "DE", PostingRoutine::Deposit, false, false},
        {"PARTIAL PAYMENT", line("", "", "", "24001", ""), false, "  ", std::nullopt, true, false},
        {"OTHER CHARGES PAYMENT", line("*", "PK1", "Y", "X", ""), false, "OT", PostingRoutine::Deposit, false, false},
        {"OPD-BILL", line("*", "", "", "000103B", ""), false, "", PostingRoutine::HospitalBill, false, false},
        {"INPATIENT-BILL", line("", "", "", "24001", ""), false, "", PostingRoutine::HospitalBill, false, false},
        {"LUMP SUM (COMPANY)", line("", "", "", "24001", ""), false, "", PostingRoutine::HospitalBill, false, false},
        {"COMPANY PAYMENT", line("*", "", "", "24001", ""), false, "", PostingRoutine::CompanyPayment, false, false},
        // A slip line with a package code is a package even when it came from a charge slip.
        {"CASH TRANS", line("*", "PK1", "Y", "000102B", ""), false, "", PostingRoutine::Package, false, false},
        {"CASH TRANS", line("*", "", "Y", "000102B", ""), false, "", PostingRoutine::ChargeSlip, false, false},
        {"CASH TRANS", line("*", "", "", "000102B", "LB"), false, "", PostingRoutine::PatientSlip, false, false},
        {"CASH TRANS", line("*", "", "", "000102B", "PH"), false, "", PostingRoutine::WalkInCash, false, false},
        {"CASH TRANS", line("*", "", "", "CASH", "LB"), false, "", PostingRoutine::WalkInCash, false, false},
        {"CASH TRANS", line("", "", "", "", ""), true, "", PostingRoutine::WalkInCash, false, true},
        {"CASH TRANS", line("", "", "", "", ""), false, "", PostingRoutine::Manual, false, false},
    };
    for (const Case& c : cases) {
        const entry::PostingChoice got =
            entry::ChoosePostingRoutine(QString::fromLatin1(c.code), c.line, c.cashMode, QString::fromLatin1(c.transCode));
        const std::string what = std::string(c.code) + " / " + c.line.IDNum.toStdString();
        EXPECT_EQ(got.routine, c.routine) << what;
        EXPECT_EQ(got.missingTransactionCode, c.missingCode) << what;
        EXPECT_EQ(got.endsHospnumCashMode, c.endsCashMode) << what;
    }
}

TEST(ReceiptParticulars, FeeAndBillLinesGiveTheirDescriptionsTheOthersTheirReferences) {
    PaymentLine fee, typed, slip;
    fee.Reference = QStringLiteral("MD001");
    fee.Description = QStringLiteral("D");
    typed.Description = QStringLiteral("X");
    slip.Reference = QStringLiteral("R");
    session::Site site;
    EXPECT_EQ(entry::ReceiptParticulars(QStringLiteral("CASH TRANS"), {fee, typed, slip}, site), "D; X; R");
    EXPECT_EQ(entry::ReceiptParticulars(QStringLiteral("COMPANY PAYMENT"), {fee, typed, slip}, site), "HOSPITAL BILLS");
    site.isAllowLumpsumSeparate = true;
    PaymentLine bill;
    bill.Reference = QStringLiteral("HB");
    bill.Description = QStringLiteral("BILL");
    EXPECT_EQ(entry::ReceiptParticulars(QStringLiteral("LUMP SUM (COMPANY)"), {fee, slip, bill}, site), "R; BILL");
}

TEST_F(OrSaveTest, AnOutPatientAssessmentIsSavedWholeAndReadsBackAsTheAuditorExpects) {
    db::Connection save = demo_.Open();
    const QString terminalBefore =
        Scalar(QStringLiteral("select ORNumber from billing..tbCashReceiptTerminal where TerminalID = '1001'"));

    const ReceiptSaveResult r = entry::SaveOfficialReceipt(AssessmentReceipt(), save, session::Current().Db, {});
    ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString();
    EXPECT_EQ(save.TransactionLevel(), 0);

    // The master: the lines' net, the tender, the fixed date form, the shift.
    db::Recordset m = session::Current().Db.Execute(QStringLiteral(
        "select Amount, CashAmount, CashTendered, ChangeAmount, PaymentFrom, PaymentType, PrintType, PaymentFor, "
        "Particulars, TransCode, UserID, PrincipalOR, Batch, Shift, CheckDate, CutOffDate "
        "from billing..tbCashORMaster where RefNum = 'OR000001A'"));
    ASSERT_FALSE(m.Eof());
    EXPECT_DOUBLE_EQ(m.Fields(QStringLiteral("Amount")).Number(), 1250.5);
    EXPECT_DOUBLE_EQ(m.Fields(QStringLiteral("CashAmount")).Number(), 1250.5);
    EXPECT_DOUBLE_EQ(m.Fields(QStringLiteral("CashTendered")).Number(), 1300);
    EXPECT_DOUBLE_EQ(m.Fields(QStringLiteral("ChangeAmount")).Number(), 49.5);
    EXPECT_EQ(m.Fields(QStringLiteral("PaymentFrom")).Text(), "SANTOS, ANA L.");
    EXPECT_EQ(m.Fields(QStringLiteral("PaymentType")).Text(), "O");
    EXPECT_EQ(m.Fields(QStringLiteral("PrintType")).Text(), "C");
    EXPECT_EQ(m.Fields(QStringLiteral("PaymentFor")).Text(), "AS0000001");
    EXPECT_EQ(m.Fields(QStringLiteral("Particulars")).Text(), "LABORATORY");
    EXPECT_EQ(m.Fields(QStringLiteral("TransCode")).Text(), "LB");
    EXPECT_EQ(m.Fields(QStringLiteral("UserID")).Text(), "1001");
    EXPECT_EQ(m.Fields(QStringLiteral("PrincipalOR")).Text(), "PO0000001");
    EXPECT_EQ(m.Fields(QStringLiteral("CheckDate")).Text(), "12/12/2026");
    m.Close();

    // One receipt line, its net the master's amount.
    EXPECT_EQ(Rows(QStringLiteral("tbCashChargeSlips")), 1);
    EXPECT_EQ(Scalar(QStringLiteral("select sum(NetAmount) from billing..tbCashChargeSlips where RefNum = 'OR000001A'")),
              "1250.5");
    EXPECT_EQ(Scalar(QStringLiteral("select Reference + '|' + Description + '|' + UserID + '|' + PrincipalOR "
                                    "from billing..tbCashChargeSlips where RefNum = 'OR000001A'")),
              "AS0000001|LABORATORY|1001|PO0000001");
    // A payment row per item (no discount, so no discount row), their nets the master's amount.
    EXPECT_EQ(Rows(QStringLiteral("tbCashPaymentDiscount")), 2);
    EXPECT_EQ(Scalar(QStringLiteral("select sum(NetAmount) from billing..tbCashPaymentDiscount where RefNum = 'OR000001A'")),
              "1250.5");
    EXPECT_EQ(Column(QStringLiteral("select ItemID + ':' + DrCr + ':' + SlipNum + ':' + PatientType "
                                    "from billing..tbCashPaymentDiscount where RefNum = 'OR000001A' order by PaymentDiscountID")),
              "CBC:D:AS0000001:O,UA:D:AS0000001:O");
    // The laboratory has the two paid requests and its logbook both entries.
    EXPECT_EQ(Rows(QStringLiteral("tbCashCommunication")), 2);
    EXPECT_EQ(Rows(QStringLiteral("tbCashDepartmentLog")), 2);
    EXPECT_EQ(Column(QStringLiteral("select distinct Logbook from billing..tbCashDepartmentLog "
                                    "where RefNum = 'OR000001A'")),
              "LABORATORY");
    // The assessment is paid by the receipt.
    EXPECT_EQ(Column(QStringLiteral("select RecordStatus + ORNumber from billing..tbCashAssessment "
                                    "where RefNum = 'AS0000001'")),
              "POR000001A,POR000001A");
    // The series counter advanced by one, in memory and on the terminal row.
    EXPECT_DOUBLE_EQ(r.counters.NextORNumber, 2);
    EXPECT_NE(terminalBefore, "2");
    EXPECT_EQ(Scalar(QStringLiteral("select ORNumber from billing..tbCashReceiptTerminal where TerminalID = '1001'")), "2");

    // What the receipt prints: an item line each, at its gross.
    ASSERT_EQ(r.receipts.size(), 1u);
    const entry::SavedReceipt& saved = r.receipts.front();
    ASSERT_EQ(saved.printLines.size(), 2u);
    EXPECT_EQ(saved.printLines[0].itemCode, "CBC");
    EXPECT_EQ(saved.printLines[0].description, "COMPLETE BLOOD COUNT");
    EXPECT_EQ(saved.printLines[1].amount, rt::Currency::FromCents(40000));
    EXPECT_EQ(saved.change, rt::Currency::FromCents(4950));

    // The database itself refuses the number a second time, and nothing of the second
    // attempt stays.
    const ReceiptSaveResult second = entry::SaveOfficialReceipt(AssessmentReceipt(), save, session::Current().Db, {});
    EXPECT_EQ(second.status, ReceiptSaveResult::Failed);
    EXPECT_TRUE(second.error.Description.contains(QStringLiteral("already on file")))
        << second.error.Description.toStdString();
    EXPECT_EQ(Rows(QStringLiteral("tbCashChargeSlips")), 1);
    EXPECT_EQ(Rows(QStringLiteral("tbCashPaymentDiscount")), 2);
    EXPECT_DOUBLE_EQ(second.counters.NextORNumber, 1);
}

TEST_F(OrSaveTest, TheStatementsSentNameTheReceiptAndEveryValueInItsPlace) {
    db::Connection save = demo_.Open();
    entry::ReceiptSaveInput in = AssessmentReceipt();
    // A discounted line with a stock item whose department keeps a logbook: the line's discount
    // row, and the laboratory's logbook once per item.
    in.lines.front().DiscAmount = rt::Currency::FromCents(12505);
    in.lines.front().Net = rt::Currency::FromCents(112545);
    in.lines.front().DiscCode = QStringLiteral("SD");
    in.lines.front().MSS = QStringLiteral("SD-SENIOR DISCOUNT");
    in.lines.front().Percent = QStringLiteral("10");
    in.items[1].StockFlag = QStringLiteral("1");
    in.items[0].ItemDiscount = rt::Currency::FromCents(8505);
    in.items[1].ItemDiscount = rt::Currency::FromCents(4000);
    in.cashAmount = in.totalAmount = rt::ReadBox(QStringLiteral("1,125.45"));
    db::StatementLog log;
    const ReceiptSaveResult r = entry::SaveOfficialReceipt(in, save, session::Current().Db, {});
    ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString();
    const QStringList& sent = log.Texts();
    const QString a1 = assessIDs_[0], a2 = assessIDs_[1];
    EXPECT_TRUE(sent.contains(QStringLiteral(
        "billing..spCash_SavePayment_Discount 'SANTOS, ANA L.', '', '', '-125.05', '1001', 'D', '', '', '', '', "
        "'12/12/2026', 'CASH', 'SD', '', 'O', 'OR000001A', 'LB', 'AS0000001',  0.00, '', 0.00, 'C', '', '000102B', "
        "'N', 'N', '', '', '','','','False'")))
        << sent.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(sent.contains(QStringLiteral("billing..spCash_MarkAssessment '%1','OR000001A'").arg(a1)));
    EXPECT_EQ(sent.count(QStringLiteral("billing..spCash_MarkAssessment '%1','OR000001A'").arg(a2)), 1);
    EXPECT_TRUE(sent.contains(QStringLiteral(
        "Update Billing..tbCashChargeSlips set HospitalShare = '0.00',  DoctorShareTax = '0.00' where refnum = "
        "'OR000001A'  and ItemID = '' and Amount = '1250.5'")));
    EXPECT_EQ(sent.count(QStringLiteral("BILLING..sp_Cash_SaveLabMaster '%1'").arg(a2)), 1);
    // The order of one item's commands: request, payment row, logbook, stock card, mark.
    const int request = sent.indexOf(QRegularExpression(QStringLiteral("^BILLING..spCash_SaveToCommunication2 'LB', 'OR000001A', .*'UA'.*")));
    const int stock = sent.indexOf(QRegularExpression(QStringLiteral("^BILLING..spCash_SaveToStockCard .*")));
    const int mark = sent.indexOf(QStringLiteral("billing..spCash_MarkAssessment '%1','OR000001A'").arg(a2));
    ASSERT_GE(request, 0);
    EXPECT_LT(request, stock);
    EXPECT_LT(stock, mark);
    EXPECT_EQ(Rows(QStringLiteral("tbCashDepartmentLog")), 2);
    EXPECT_EQ(Rows(QStringLiteral("tbCashPaymentDiscount")), 3);
    // The discount row and the items' nets add up to the master's amount.
    EXPECT_EQ(Scalar(QStringLiteral("select sum(Amount) from billing..tbCashORMaster where RefNum = 'OR000001A'")), "1125.45");
    EXPECT_EQ(Scalar(QStringLiteral("select sum(NetAmount) from billing..tbCashPaymentDiscount where RefNum = 'OR000001A'")),
              "1125.45");
    ASSERT_EQ(r.receipts.front().printLines.size(), 3u);
    EXPECT_EQ(r.receipts.front().printLines[0].itemCode, "D");
    EXPECT_EQ(r.receipts.front().printLines[0].description, "SENIOR DISCOUNT");
    EXPECT_EQ(r.receipts.front().printLines[0].amount, -rt::Currency::FromCents(12505));
}

TEST_F(OrSaveTest, ASaveFailingAtAnyStepLeavesNothingOfTheReceiptAndTheCounterAsItWas) {
    db::Connection save = demo_.Open();
    struct Step {
        const char* database;
        const char* trigger;
    };
    const Step steps[] = {
        {"billing", "before insert on tbCashCommunication"},
        {"billing", "before insert on tbCashPaymentDiscount"},
        {"billing", "before insert on tbCashDepartmentLog"},
        {"billing", "before update on tbCashAssessment"},
        {"billing", "before insert on tbCashChargeSlips"},
        {"billing", "before update on tbCashChargeSlips"},
        {"billing", "before update on tbCashReceiptTerminal"},
        {"billing", "before insert on tbCashReceiptTerminal"},
        {"billing", "before insert on tbCashORMaster"},
    };
    // The cashier's terminal row exists, so its update is what fails.
    session::Current().Db.Execute(QStringLiteral(
        "billing..spCash_UpdateReceipt3 '1001','1','5000','1','A','PO0000001','1','Maria','', ' 1', ' 1', '0', "
        "'', '1','V', ''"));
    for (const Step& step : steps) {
        const std::string what = step.trigger;
        RawSql(QString::fromLatin1(step.database),
               QStringLiteral("create trigger refuse %1 begin select raise(abort, 'refused here'); end;")
                   .arg(QString::fromLatin1(step.trigger)));
        const ReceiptSaveResult r = entry::SaveOfficialReceipt(AssessmentReceipt(), save, session::Current().Db, {});
        EXPECT_EQ(r.status, ReceiptSaveResult::Failed) << what;
        EXPECT_TRUE(r.error.Description.contains(QStringLiteral("refused here"))) << what << r.error.Description.toStdString();
        EXPECT_EQ(save.TransactionLevel(), 0) << what;
        EXPECT_DOUBLE_EQ(r.counters.NextORNumber, 1) << what;
        for (const char* table : {"tbCashORMaster", "tbCashChargeSlips", "tbCashPaymentDiscount", "tbCashCommunication",
                                  "tbCashDepartmentLog"})
            EXPECT_EQ(Rows(QString::fromLatin1(table)), 0) << what << " " << table;
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashAssessment where RefNum = 'AS0000001' "
                                        "and RecordStatus = 'P'")),
                  "0")
            << what;
        EXPECT_EQ(Scalar(QStringLiteral("select ORNumber from billing..tbCashReceiptTerminal where TerminalID = '1001'")), "1")
            << what;
        RawSql(QString::fromLatin1(step.database), QStringLiteral("drop trigger refuse;"));
    }
    // With every step working again the same entry saves.
    EXPECT_EQ(entry::SaveOfficialReceipt(AssessmentReceipt(), save, session::Current().Db, {}).status,
              ReceiptSaveResult::Saved);
}

TEST_F(OrSaveTest, AnEntryTheSaveCannotPostIsRefusedBeforeAnythingIsSent) {
    db::Connection save = demo_.Open();
    struct Case {
        const char* code;
        const char* transCode;
        const char* message;
    };
    const Case cases[] = {
        {"DEPOSIT", "", "Revenue Transaction Code is missing in the current process. Please Hit the Reset Button to Start Over."},
    };
    for (const Case& c : cases) {
        entry::ReceiptSaveInput in = AssessmentReceipt();
        in.paymentCodeText = QString::fromLatin1(c.code);
        in.transCode = QString::fromLatin1(c.transCode);
        db::StatementLog log;
        const ReceiptSaveResult r = entry::SaveOfficialReceipt(in, save, session::Current().Db, {});
        EXPECT_EQ(r.status, ReceiptSaveResult::Refused) << c.code;
        EXPECT_EQ(r.refusal, QString::fromLatin1(c.message));
        EXPECT_EQ(r.refusalTitle, "IMPORTANT!");
        EXPECT_TRUE(log.Texts().isEmpty()) << log.Texts().join(QLatin1Char('\n')).toStdString();
    }
    // A cash receipt whose item has a code but no department.
    entry::ReceiptSaveInput in = AssessmentReceipt();
    in.items[1].DeptCode.clear();
    const ReceiptSaveResult r = entry::SaveOfficialReceipt(in, save, session::Current().Db, {});
    EXPECT_EQ(r.status, ReceiptSaveResult::Refused);
    EXPECT_EQ(r.refusal, "You Cannot Save With Blank Revenue.\nPlease Verify Your Entry Before Proceeding!");
    EXPECT_EQ(r.refusalTitle, "Message Alert!");
    EXPECT_EQ(Rows(QStringLiteral("tbCashORMaster")), 0);

    // The assessment on two lines would be paid twice: refused before anything is sent. Two
    // typed lines of one reference are no loaded slip and pass this check.
    in = AssessmentReceipt();
    in.lines.push_back(AssessmentLine());
    {
        db::StatementLog log;
        const ReceiptSaveResult twice = entry::SaveOfficialReceipt(in, save, session::Current().Db, {});
        EXPECT_EQ(twice.status, ReceiptSaveResult::Refused);
        EXPECT_EQ(twice.refusal, "Charge Slip AS0000001 is entered on two lines of this receipt. Remove one of them "
                                 "before saving. Nothing was saved.");
        EXPECT_EQ(twice.refusalTitle, "Message Alert!");
        EXPECT_TRUE(log.Texts().isEmpty()) << log.Texts().join(QLatin1Char('\n')).toStdString();
    }
    entry::PaymentLine typed = AssessmentLine();
    typed.SlipMark.clear();
    typed.Reference = QStringLiteral("MD-D001");
    EXPECT_TRUE(entry::SlipOnTwoLines({typed, typed}).isEmpty());
    EXPECT_EQ(entry::SlipOnTwoLines({AssessmentLine(), typed, AssessmentLine()}), "AS0000001");
    EXPECT_EQ(Rows(QStringLiteral("tbCashORMaster")), 0);
}

// A doctor's fee is collected once by a receipt: a receipt carrying one fee on two lines (the
// in-patient 24003's fee of D004, 800.00, twice: 1,600.00) is refused by the save of each kind
// before anything is sent, however the lines reached it.
TEST_F(OrSaveTest, AFeeOnTwoLinesOfOneReceiptIsRefusedByTheSaveOfEveryKind) {
    const auto fee = [](const char* reference, const char* doctor, qint64 cents) {
        entry::PaymentLine l = AmountLine(QLatin1String(reference), "FP", "DR. VILLANUEVA, ANTONIO", cents);
        l.ItemID = QLatin1String(doctor);
        l.RefNo = QStringLiteral("8");
        return l;
    };
    const QString refused = QStringLiteral("The fee of doctor D004 (MDD004) is entered on two lines of this receipt. A fee "
                                           "is collected once: remove one of them before saving. Nothing was saved.");
    // Which pairs of lines are one fee twice.
    const struct {
        std::vector<entry::PaymentLine> lines;
        QString message;
    } pairs[] = {
        {{fee("MDD004", "D004", 80000), fee("MDD004", "D004", 80000)}, refused},
        {{fee("MDD004", "D004", 80000), fee("mdd004 ", "d004", 30000)}, refused},   // part of it again
        {{fee("MDD004", "D004", 80000), fee("MDD001", "D001", 300000)}, QString()},  // two doctors
        {{fee("24001", "D004", 80000), fee("24003", "D004", 80000)}, QString()},     // two patients of a company
        {{fee("MDD004", "D004", 80000), fee("MDD004", "D004", 0)}, QString()},       // a line of no amount
    };
    for (const auto& p : pairs) EXPECT_EQ(entry::FeeOnTwoLinesMessage(p.lines), p.message);

    db::Connection save = demo_.Open();
    const std::vector<KindSave> kinds = SavesOfEveryKind(save);
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.number);
        entry::ReceiptSaveInput in = KindReceipt(QLatin1String(k.number), QStringLiteral("INPATIENT-BILL"),
                                                 QStringLiteral("1,600.00"));
        in.idNum = QStringLiteral("24003");
        in.payor = QStringLiteral("BAUTISTA, ELENA C.");
        in.lines = {fee("MDD004", "D004", 80000), fee("MDD004", "D004", 80000)};
        db::StatementLog log;
        const ReceiptSaveResult r = k.run(in);
        EXPECT_EQ(r.status, ReceiptSaveResult::Refused);
        EXPECT_EQ(r.refusal, refused);
        EXPECT_EQ(r.refusalTitle, "Message Alert!");
        EXPECT_TRUE(log.Texts().isEmpty()) << log.Texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(Rows(QStringLiteral("tbCashORMaster"), QLatin1String(k.number)), 0);
    }
}

// A card amount with no card chosen is money the card report cannot place: the save of every
// kind refuses it before anything is written (OR00004M was saved with CardAmount 100 and no
// card).
TEST_F(OrSaveTest, ACardAmountWithoutItsCardIsRefusedByTheSaveOfEveryKind) {
    db::Connection save = demo_.Open();
    const std::vector<KindSave> kinds = SavesOfEveryKind(save);
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.number);
        // 450.00: 350.00 in cash and 100.00 by card.
        entry::ReceiptSaveInput in = KindReceipt(QLatin1String(k.number), QStringLiteral("CASH TRANS"),
                                                 QStringLiteral("450.00"));
        in.lines = {DietaryConsultationLine()};
        in.cashAmount = rt::ReadBox(QStringLiteral("350.00"));
        in.cardAmount = rt::ReadBox(QStringLiteral("100.00"));
        db::StatementLog log;
        const ReceiptSaveResult r = k.run(in);
        EXPECT_EQ(r.status, ReceiptSaveResult::Refused);
        EXPECT_EQ(r.refusal, "Please choose the Card the Card Amount was paid by. Nothing was saved.");
        EXPECT_TRUE(log.Texts().isEmpty()) << log.Texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(Rows(QStringLiteral("tbCashORMaster"), QLatin1String(k.number)), 0);
    }
}

// The payor's name is what a receipt prints on its payor lines, 50 characters: the save of every
// kind refuses one of 51 before anything is written (a text that reached it other than through
// the payor box), and saves one of 50 whole.
// A payor that came from file longer than the cashier may type (a company's or a patient's name
// as the hospital holds it) is saved whole by every kind: the save never cuts nor refuses it.
TEST_F(OrSaveTest, APayorFromFileLongerThanTheBoxTakesIsSavedWholeByEveryKind) {
    const QString sixtyOne = QStringLiteral("PHILIPPINE ASSOCIATION OF RETIRED PERSONS MUTUAL BENEFIT FUND");
    ASSERT_EQ(sixtyOne.size(), 61);
    db::Connection save = demo_.Open();
    const std::vector<KindSave> kinds = SavesOfEveryKind(save);
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.number);
        entry::ReceiptSaveInput in = KindReceipt(QLatin1String(k.number), QStringLiteral("CASH TRANS"),
                                                 QStringLiteral("450.00"));
        in.lines = {DietaryConsultationLine()};
        in.terminal.NextManualORNumber = 1;
        in.terminal.ManualORSuffix = QStringLiteral("M");
        in.payor = sixtyOne;
        const ReceiptSaveResult saved = k.run(in);
        ASSERT_EQ(saved.status, ReceiptSaveResult::Saved) << saved.refusal.toStdString() << saved.error.Description.toStdString();
        EXPECT_EQ(Scalar(QStringLiteral("select PaymentFrom from billing..tbCashORMaster where RefNum = '%1'")
                             .arg(QLatin1String(k.number))),
                  sixtyOne);
    }
}

// A company's payment of 25 patients' bill lines: three receipts of ten, ten and five lines with
// consecutive numbers, in one transaction.
class CompanyPaymentSave : public OrSaveTest {
protected:
    entry::ReceiptSaveInput CompanyPayment() const {
        entry::ReceiptSaveInput in = AssessmentReceipt();
        in.paymentCodeText = QStringLiteral("COMPANY PAYMENT");
        in.idNum = QStringLiteral("C001");
        in.payor = QStringLiteral("ACME CORPORATION");
        in.items.clear();
        in.lines.clear();
        rt::Currency total;
        for (int i = 0; i < 25; ++i) {
            PaymentLine l;
            l.Reference = QStringLiteral("2400%1").arg(i % 3 + 1);
            l.Code = QStringLiteral("HB");
            l.Description = QStringLiteral("HOSPITAL BILL");
            l.ItemID = QStringLiteral("L%1").arg(i + 1, 2, 10, QLatin1Char('0'));
            l.Amount = rt::Currency::FromCents(10000 + 100 * i);
            l.Net = l.Amount;
            if (i == 0) {  // 1,000.00 less a discount of 100.00 and a withholding of 20.00
                l.Amount = rt::Currency::FromCents(100000);
                l.DiscAmount = rt::Currency::FromCents(10000);
                l.DiscCode = QStringLiteral("CD");
                l.WTaxPercent = QStringLiteral("20");
                l.Net = rt::Currency::FromCents(88000);
            }
            total += l.Net;
            in.lines.push_back(l);
        }
        in.totalAmount = in.cashAmount = rt::ReadBox(total.Text());
        in.cashTendered = rt::ReadBox(total.Text());
        return in;
    }
    static entry::ReceiptSaveServices Services() {
        entry::ReceiptSaveServices sv;
        sv.retrieveReceipt = [](db::Connection& save, const QString& n) -> std::optional<entry::UsedReceipt> {
            db::Recordset rs =
                save.Execute(QStringLiteral("select count(*) from billing..tbCashORMaster where RefNum = '%1'").arg(n));
            if (rs.Fields(0).Text() == "0") return std::nullopt;
            return entry::UsedReceipt{n, QString()};
        };
        return sv;
    }
};

TEST_F(CompanyPaymentSave, TwentyFiveLinesMakeThreeReceiptsWithConsecutiveNumbers) {
    db::Connection save = demo_.Open();
    const entry::ReceiptSaveInput in = CompanyPayment();
    const ReceiptSaveResult r = entry::SaveOfficialReceipt(in, save, session::Current().Db, Services());
    ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString() << r.refusal.toStdString();
    ASSERT_EQ(r.receipts.size(), 3u);
    const QStringList numbers = {QStringLiteral("OR000001A"), QStringLiteral("OR000002A"), QStringLiteral("OR000003A")};
    const int lines[] = {10, 10, 5};
    rt::Currency cashTotal;
    for (int k = 0; k < 3; ++k) {
        const entry::SavedReceipt& saved = r.receipts[static_cast<std::size_t>(k)];
        EXPECT_EQ(saved.number, numbers[k]);
        EXPECT_EQ(saved.cut, k < 2);
        EXPECT_EQ(Rows(QStringLiteral("tbCashChargeSlips"), numbers[k]), lines[k]) << k;
        // The master's amount is its own lines' net, and its cash part is that amount.
        EXPECT_EQ(Scalar(QStringLiteral("select Amount from billing..tbCashORMaster where RefNum = '%1'").arg(numbers[k])),
                  Scalar(QStringLiteral("select sum(NetAmount) from billing..tbCashChargeSlips where RefNum = '%1'")
                             .arg(numbers[k])));
        EXPECT_EQ(saved.cashAmount, saved.netTotal) << k;
        EXPECT_EQ(Scalar(QStringLiteral("select PaymentFor + '|' + PrintType from billing..tbCashORMaster where RefNum = '%1'")
                             .arg(numbers[k])),
                  "HOSPITAL BILLS|V");
        cashTotal += saved.cashAmount;
    }
    EXPECT_EQ(cashTotal, in.cashAmount.value);
    EXPECT_EQ(Scalar(QStringLiteral("select Particulars from billing..tbCashORMaster where RefNum = 'OR000003A'")),
              "24003;24001;24002;24003;24001;");
    EXPECT_DOUBLE_EQ(r.counters.NextORNumber, 4);
    EXPECT_EQ(Scalar(QStringLiteral("select ORNumber from billing..tbCashReceiptTerminal where TerminalID = '1001'")), "4");
    // The first line: discount, withholding, cash and receivable rows, in this order.
    EXPECT_EQ(Column(QStringLiteral("select Amount from billing..tbCashPaymentDiscount where RefNum = 'OR000001A' "
                                    "and ItemID = 'L01' order by PaymentDiscountID")),
              "-100,100,-20,20,1000,880");
    EXPECT_EQ(Column(QStringLiteral("select EntryType from billing..tbCashPaymentDiscount where RefNum = 'OR000001A' "
                                    "and ItemID = 'L01' and EntryType <> '' order by PaymentDiscountID")),
              "DS,WT,AR");
    ASSERT_FALSE(r.receipts[0].printLines.empty());
    EXPECT_EQ(r.receipts[0].printLines[0].amount, rt::Currency::FromCents(88000));
    EXPECT_EQ(r.receipts[0].printLines[0].reference, "HBL01");
}

TEST_F(CompanyPaymentSave, AFailureInTheLastReceiptLeavesNoneOfThem) {
    db::Connection save = demo_.Open();
    RawSql(QStringLiteral("billing"), QStringLiteral("create trigger refuse before insert on tbCashORMaster "
                                                     "when new.RefNum = 'OR000003A' "
                                                     "begin select raise(abort, 'third refused'); end;"));
    const ReceiptSaveResult r = entry::SaveOfficialReceipt(CompanyPayment(), save, session::Current().Db, Services());
    EXPECT_EQ(r.status, ReceiptSaveResult::Failed);
    EXPECT_TRUE(r.receipts.empty());
    EXPECT_DOUBLE_EQ(r.counters.NextORNumber, 1);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashORMaster where RefNum like 'OR00000%A'")), "0");
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashPaymentDiscount where RefNum like 'OR00000%A'")),
              "0");
}

}  // namespace

namespace {

// What a connection other than the save's sent while the save's transaction was open: on the
// hospital's server each connection is a session, and a read there waits on the save's locks.
QStringList OtherConnectionsWhileOpen(const db::StatementLog& log, const db::Connection& save, int* transactions) {
    QStringList out;
    int depth = 0;
    for (const db::StatementLog::Entry& e : log.Entries()) {
        if (e.connection == save.impl().get()) {
            if (e.kind == db::StatementLog::Entry::Begin) {
                if (depth++ == 0) ++*transactions;
            } else if (e.kind == db::StatementLog::Entry::Commit || e.kind == db::StatementLog::Entry::Rollback) {
                --depth;
            }
        } else if (depth > 0 && e.kind == db::StatementLog::Entry::Statement) {
            out << e.text;
        }
    }
    return out;
}

}  // namespace

TEST_F(CompanyPaymentSave, EveryStatementOfASaveRunsOnTheSaveConnectionWhileItsTransactionIsOpen) {
    // A company payment cut into three receipts (the next free number is sought twice), and an
    // assessment with a stock item (its stock-card revenue is looked up).
    db::Connection save = demo_.Open();
    db::StatementLog log;
    const ReceiptSaveResult company = entry::SaveOfficialReceipt(CompanyPayment(), save, session::Current().Db, Services());
    ASSERT_EQ(company.status, ReceiptSaveResult::Saved) << company.error.Description.toStdString();
    entry::ReceiptSaveInput assessment = AssessmentReceipt();
    assessment.receiptNumber = QStringLiteral("OR000004A");
    assessment.counters.NextORNumber = 4;
    assessment.items[1].StockFlag = QStringLiteral("1");
    const ReceiptSaveResult stock = entry::SaveOfficialReceipt(assessment, save, session::Current().Db, Services());
    ASSERT_EQ(stock.status, ReceiptSaveResult::Saved) << stock.error.Description.toStdString();

    int transactions = 0;
    EXPECT_EQ(OtherConnectionsWhileOpen(log, save, &transactions), QStringList());
    EXPECT_EQ(transactions, 2);
    // The reads the save needs were made, on its own connection.
    auto sentOnSave = [&](const QString& start) {
        for (const db::StatementLog::Entry& e : log.Entries())
            if (e.connection == save.impl().get() && e.text.startsWith(start)) return true;
        return false;
    };
    EXPECT_TRUE(sentOnSave(QStringLiteral("select count(*) from billing..tbCashORMaster where RefNum = 'OR000002A'")));
    EXPECT_TRUE(sentOnSave(QStringLiteral("Billing..spCash_GetStockCardRevenueID")))
        << log.Texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(OrSaveTest, TheSeriesCountersOfASaveAreWrittenToTheCashiersTerminalRow) {
    // Each series a separate-series site numbers in advances its own counter on the row.
    struct Case {
        const char* name;
        bool vatOption;
        bool quenbar;
        const char* site;
        const char* row;  // ORNumber|ORNumberV|ORNumberQuen|suffixQuen after the save
    };
    const Case cases[] = {
        {"non-VAT chosen (the main series)", false, false, "DEMO", "8|5||"},
        {"VAT", true, false, "DEMO", "7|6||"},
        {"FOLU's VAT option is the main series", true, false, "FOLU", "8|5||"},
        {"separate series (its own counter only)", false, true, "DEMO", "||10|J"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session::Current().Db.Execute(QStringLiteral("delete from billing..tbCashReceiptTerminal where TerminalID = '1001'"));
        // The receipt of the case before goes, with its lines.
        session::Current().Db.Execute(QStringLiteral("delete from billing..tbCashORMaster where RefNum = 'OR000001A'"));
        session::Current().Db.Execute(QStringLiteral("delete from billing..tbCashChargeSlips where RefNum = 'OR000001A'"));
        entry::ReceiptSaveInput in = AssessmentReceipt();
        in.lines.front().SlipMark.clear();  // a typed line: no assessment to mark twice
        in.lines.front().Reference = QStringLiteral("XR");
        in.items.clear();
        in.site.isSepORVAT = true;
        in.site.SiteCode = QString::fromLatin1(c.site);
        in.options.vat = c.vatOption;
        in.options.quenbar = c.quenbar;
        in.counters.NextORNumber = 7;
        in.counters.NextVatORNumber = 5;
        in.counters.NextQuenbarORNumber = 9;
        in.counters.QuenbarORSuffix = QStringLiteral("J");
        db::Connection save = demo_.Open();
        const ReceiptSaveResult r = entry::SaveOfficialReceipt(in, save, session::Current().Db, {});
        ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString() << r.refusal.toStdString();
        EXPECT_EQ(Scalar(QStringLiteral("select isnull(ORNumber,'') + '|' + isnull(ORNumberV,'') + '|' + "
                                        "isnull(ORNumberQuen,'') + '|' + isnull(suffixQuen,'') "
                                        "from billing..tbCashReceiptTerminal where TerminalID = '1001'"))
                      .toStdString(),
                  c.row);
    }
}

TEST_F(OrSaveTest, TheClosingRowsOfASaveReadBack) {
    // A loyalty receipt of 24002's that pays by card and cash, applies a temporary receipt (PR0000102,
    // 250.50 in cash),
    // names an over-deposit refund receipt, redeems the patient's and a doctor's points and
    // settles a discharge notice.
    entry::ReceiptSaveInput in = AssessmentReceipt();
    in.site.isLoyaltyCard = true;
    in.site.isAllowPORefNum = true;
    in.idNum = QStringLiteral("24002");
    in.patientHospnum = QStringLiteral("000101");
    in.overDepositRefundOR = QStringLiteral("OR000900A");
    in.temporaryReceipts = {QStringLiteral(" "), QStringLiteral("PR0000102")};
    TemporaryReceiptsOfNow();
    in.loyaltyCardNumber = QStringLiteral("000101");
    in.loyaltyBase = rt::Currency::FromCents(125050);
    auto redemption = [](const char* code, qint64 cents, const char* card) {
        PaymentLine l;
        l.Reference = QString::fromLatin1(code);
        l.Code = QString::fromLatin1(code);
        l.Description = QStringLiteral("REDEEMED POINTS");
        l.Amount = l.Net = -rt::Currency::FromCents(cents);
        l.IDNum = QStringLiteral("24002");
        l.RedeemCardNo = QString::fromLatin1(card);
        return l;
    };
    // The patient's 200 points on the receipt's card; the doctor's 50 on the doctor's own.
    in.lines.push_back(redemption("VR", 20000, ""));
    in.lines.push_back(redemption("DL", 5000, "D001"));
    in.card = QStringLiteral("VISA");
    in.approval = QStringLiteral("A-77");
    in.totalAmount = rt::ReadBox(QStringLiteral("1,000.50"));
    in.cardAmount = rt::ReadBox(QStringLiteral("600.00"));
    in.cashAmount = rt::ReadBox(QStringLiteral("150.00"));  // 1,000.50 - 600.00 - the PR's 250.50
    in.cashTendered = rt::ReadBox(QStringLiteral("500.00"));
    entry::ReceiptSaveServices sv;
    sv.hasDischargeNotice = [](const QString& id) { return id == QLatin1String("24002"); };
    db::Connection save = demo_.Open();
    const ReceiptSaveResult r = entry::SaveOfficialReceipt(in, save, session::Current().Db, sv);
    ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString() << r.refusal.toStdString();

    EXPECT_EQ(Scalar(QStringLiteral("select PORefNum from billing..tbCashORMaster where RefNum = 'OR000001A'")),
              "OR000900A");
    EXPECT_EQ(Scalar(QStringLiteral("select convert(varchar(10), PaidDate, 101) + '|' + convert(varchar(20), AmountPaid) "
                                    "from station..tbNurseDischargeNotice where IDNum = '24002'")),
              "12/12/2026|1000.5");
    EXPECT_EQ(Column(QStringLiteral("select PRNumber + '|' + RefNum + '|' + UserID from billing..tbCashCancelledPR "
                                    "order by PRNumber")),
              "PR0000102|OR000001A|1001");
    EXPECT_EQ(Column(QStringLiteral("select RefNum + Status from billing..tbCashORMaster "
                                    "where RefNum in ('PR0000101', 'PR0000102') order by RefNum")),
              "PR0000101,PR0000102P");
    // The OR's tender with the PR's cash: cash 150.00 + 250.50; the 500.00 tendered on file,
    // what the drawer took with the OR (the PR's 250.50 was tendered on the PR), the change its
    // own 500.00 - 150.00 = 350.00.
    EXPECT_EQ(Scalar(QStringLiteral("select convert(varchar(20), CashAmount) + '|' + convert(varchar(20), CardAmount) + "
                                    "'|' + convert(varchar(20), CashTendered) + '|' + convert(varchar(20), ChangeAmount) "
                                    "from billing..tbCashORMaster where RefNum = 'OR000001A'")),
              "400.5|600.0|500.0|350.0");
    EXPECT_EQ(Scalar(QStringLiteral("select Card + '|' + convert(varchar(20), Amount) + '|' + IDNum + '|' + PaymentFrom "
                                    "from billing..tbCashCardMaster where RefNum = 'OR000001A'")),
              "VISA|600.0|24002|SANTOS, ANA L.");
    // The loyalty ledger: the patient's redemption and earning on the patient's card, the
    // doctor's redemption on the doctor's own points, each redemption leaving its balance.
    EXPECT_EQ(Column(QStringLiteral("select Kind + '|' + CardNumber + '|' + convert(varchar(20), Points) "
                                    "from billing..CardTransaction where RefNum = 'OR000001A' order by Kind"))
                  .toStdString(),
              "E|000101|1250.5,R|000101|-200.0");
    EXPECT_EQ(Column(QStringLiteral("select Kind + '|' + DoctorID + '|' + convert(varchar(20), HospitalPoints) "
                                    "from billing..DoctorsLoyaltyTrans where RefNum = 'OR000001A'"))
                  .toStdString(),
              "D|D001|-50.0");
    // The master's amount is what the lines come to.
    EXPECT_EQ(Scalar(QStringLiteral("select convert(varchar(20), Amount) from billing..tbCashORMaster "
                                    "where RefNum = 'OR000001A'")),
              "1000.5");
}
