// The walk-in and pharmacy cash posting on the demo database: a walk-in's pharmacy sale with a
// discount and a discount card, read back row by row; the site rules; the two commands the
// routine composes itself. (The items typed in hospital-number cash mode are saved from the
// window, in HospitalNumberCashSaveTest.)

#include "OrSaveFixture.h"

#include "entry/common/posting/PostingEngine.h"
#include "entry/common/save/ReceiptSave.h"
#include "entry/common/posting/WalkInCashPosting.h"
#include "entry/common/screen/EntryLookups.h"
#include "platform/db/ErrorCodes.h"
#include "platform/db/StatementLog.h"
#include "platform/ui/DbErrorBox.h"
#include "support/FaultyDisk.h"

#include <QRegularExpression>

using entry::ItemLine;
using entry::PaymentLine;
using entry::ReceiptSaveResult;

namespace {

class WalkInCashSave : public OrSaveTest {
protected:
    void SetUp() override {
        OrSaveTest::SetUp();
        pharmacyIDs_ = Column(QStringLiteral(
            "select AssessID from billing..tbCashAssessment where RefNum = 'PH0000051' order by AssessID"))
                           .split(QLatin1Char(','));
        ASSERT_EQ(pharmacyIDs_.size(), 2);
    }

    // The walk-in's pharmacy slip: paracetamol bought with a discount card, amoxicillin; a
    // senior citizen's discount of 20.00 on the line.
    entry::ReceiptSaveInput PharmacySale() const {
        entry::ReceiptSaveInput in = AssessmentReceipt();
        in.idNum = QStringLiteral("CASH");
        in.payor = QStringLiteral("O'NEIL, PEDRO");
        in.patientHospnum.clear();
        PaymentLine l;
        l.SlipMark = QStringLiteral("*");
        l.Reference = QStringLiteral("PH0000051");
        l.Code = QStringLiteral("PH");
        l.Description = QStringLiteral("PHARMACY");
        l.Amount = rt::Currency::FromCents(53900);
        l.Net = rt::Currency::FromCents(51900);
        l.DiscCode = QStringLiteral("SC");
        l.DiscAmount = rt::Currency::FromCents(2000);
        l.MSS = QStringLiteral("SC-SENIOR CITIZEN");
        l.RefNo = QStringLiteral("4100");
        l.IDNum = QStringLiteral("CASH");
        l.SourceID = QStringLiteral("PH");
        in.lines = {l};
        auto item = [&](int i) {
            ItemLine it;
            it.SlipMark = QStringLiteral("*");
            it.DeptCode = QStringLiteral("PH");
            it.DepartmentID = QStringLiteral("PH");
            it.ItemCode = i == 0 ? QStringLiteral("PARA500") : QStringLiteral("AMOX500");
            it.Description = i == 0 ? QStringLiteral("PARACETAMOL 500MG TABLET ") : QStringLiteral("AMOXICILLIN 500MG CAPSULE");
            it.Quantity = i == 0 ? 10 : 21;
            it.GrossAmount = i == 0 ? rt::Currency::FromCents(35000) : rt::Currency::FromCents(18900);
            it.ItemDiscount = i == 0 ? rt::Currency::FromCents(1300) : rt::Currency::FromCents(700);
            it.AssessID = pharmacyIDs_.at(i);
            it.StockFlag = QStringLiteral("1");
            it.LocationID = QStringLiteral("PHA");
            it.SlipReference = QStringLiteral("PH0000051");
            it.IDNum = QStringLiteral("CASH");
            if (i == 0) {
                it.CardNum = QStringLiteral("DC-0001");
                it.CardTypeID = QStringLiteral("GOLD");
                it.CardDiscount = QStringLiteral("5");
            }
            return it;
        };
        in.items = {item(0), item(1)};
        in.totalAmount = in.cashAmount = rt::ReadBox(QStringLiteral("519.00"));
        in.cashTendered = rt::ReadBox(QStringLiteral("600.00"));
        return in;
    }

    QStringList pharmacyIDs_;
};

TEST_F(WalkInCashSave, APharmacySaleIsPostedWholeAndReadsBackAsTheAuditorExpects) {
    db::Connection save = demo_.Open();
    db::StatementLog log;
    const ReceiptSaveResult r = entry::SaveOfficialReceipt(PharmacySale(), save, session::Current().Db, {});
    ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString();
    const QStringList& sent = log.Texts();
    const QString p1 = pharmacyIDs_[0], p2 = pharmacyIDs_[1];

    // The texts sent: the discount row (the name quoted, the date in its fixed form), the
    // request (the name backquoted), the cash transaction, the card's stock card, the mark.
    const QStringList expected = {
        "billing..spCash_SaveOPDTrans_Slip 'SC', 'OR000001A', '', '0', 'D', 'O''NEIL, PEDRO', '-20', '1001', "
        "'12/12/2026', '4100', '0','PH0000051','C', '','N', 0, 0, 'False'",
        QStringLiteral("BILLING..spCash_SaveToCommunication2 'PH', 'OR000001A', 'O`NEIL, PEDRO', '350.00', '10.00', "
                       "'1001', 'PARA500', 'PH', '', '%1', '', 'SC', '337.00' ").arg(p1),
        QStringLiteral("BILLING..spCash_SaveToCashTrans2 'PH', 'OR000001A', '12/12/2026', '350.00', '10.00', '1001', "
                       "'PARA500', 'PH', '', '%1', '4100', 'SC', '337.00', 'CASH', '', '0','False'").arg(p1),
        "Billing..spCash_SaveTotbPharmaCardStockcard 'DC-0001', 'PARA500', 'OR000001A', 10, 'GOLD', 350, 17.5, "
        "332.50, '5', '', '', '35'",
        QStringLiteral("Billing..spCash_MarkAssessment '%1','OR000001A'").arg(p1),
        QStringLiteral("BILLING..spCash_SaveToCashTrans2 'PH', 'OR000001A', '12/12/2026', '189.00', '21.00', '1001', "
                       "'AMOX500', 'PH', '', '%1', '4100', 'SC', '182.00', 'CASH', '', '0','False'").arg(p2),
        QStringLiteral("Billing..spCash_MarkAssessment '%1','OR000001A'").arg(p2),
    };
    int last = -1;
    for (const QString& text : expected) {
        const int at = sent.indexOf(text);
        EXPECT_GT(at, last) << text.toStdString() << "\n--- sent:\n" << sent.join(QLatin1Char('\n')).toStdString();
        if (at >= 0) last = at;
    }
    // Only the card item has a card stock card; the pharmacy keeps no logbook.
    EXPECT_EQ(sent.filter(QStringLiteral("spCash_SaveTotbPharmaCardStockcard")).size(), 1);
    EXPECT_EQ(sent.filter(QStringLiteral("BILLING..spCash_SaveToStockCard ")).size(), 2);
    EXPECT_EQ(Rows(QStringLiteral("tbCashDepartmentLog")), 0);

    // The rows, as the auditor reads them.
    EXPECT_EQ(Column(QStringLiteral("select Code + '|' + DrCr + '|' + PaymentFrom + '|' + convert(varchar(20), Amount) + '|' + SlipNum + '|' + "
                                    "PaymentCode + '|' + convert(varchar(20), IsInpatient) from billing..tbCashOPDTransSlip "
                                    "where RefNum = 'OR000001A'")),
              "SC|D|O'NEIL, PEDRO|-20.0|PH0000051|C|0");
    EXPECT_EQ(Scalar(QStringLiteral("select convert(varchar(10), TransDate, 101) from billing..tbCashOPDTransSlip "
                                    "where RefNum = 'OR000001A'")),
              "12/12/2026");
    EXPECT_EQ(Column(QStringLiteral("select ItemID + '|' + convert(varchar(20), Amount) + '|' + convert(varchar(20), NetAmount) + '|' + AssessID from "
                                    "billing..tbCashTrans where RefNum = 'OR000001A' order by CashTransID")),
              QStringLiteral("PARA500|350.0|337.0|%1,AMOX500|189.0|182.0|%2").arg(p1, p2));
    EXPECT_EQ(Column(QStringLiteral("select PaymentFrom from billing..tbCashCommunication where RefNum = 'OR000001A'")),
              "O`NEIL, PEDRO,O`NEIL, PEDRO");
    EXPECT_EQ(Column(QStringLiteral("select ItemID + '|' + convert(varchar(20), Quantity) + '|' + convert(varchar(20), Amount) + '|' + convert(varchar(20), CardDiscount) + '|' + convert(varchar(20), NetAmount) "
                                    "+ '|' + convert(varchar(20), UnitPrice) from billing..tbCashPharmaCardStockCard where RefNum = 'OR000001A'")),
              "PARA500|10.0|350.0|17.5|332.5|35.0");
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from inventory..tbInvStockCard where RefNum = 'OR000001A'")), "2");
    EXPECT_EQ(Column(QStringLiteral("select RecordStatus + ORNumber from billing..tbCashAssessment "
                                    "where RefNum = 'PH0000051'")),
              "POR000001A,POR000001A");
    EXPECT_EQ(Scalar(QStringLiteral("select convert(varchar(20), Amount) from billing..tbCashORMaster where RefNum = 'OR000001A'")), "519.0");

    // The print: the discount line under the class name, then each item on its own line with
    // the card's discount on the quantity.
    const std::vector<entry::PrintDetail>& printed = r.receipts.front().printLines;
    ASSERT_EQ(printed.size(), 3u);
    EXPECT_EQ(printed[0].itemCode, "D");
    EXPECT_EQ(printed[0].reference, "PH0000051");
    EXPECT_EQ(printed[0].description, "SENIOR CITIZEN");
    EXPECT_EQ(printed[0].amount, -rt::Currency::FromCents(2000));
    EXPECT_EQ(printed[1].itemCode, "PARA500");
    EXPECT_EQ(printed[1].description, "PARACETAMOL 500MG TABLET");
    EXPECT_EQ(printed[1].groupKey, "PH");
    EXPECT_EQ(printed[1].discount, rt::Currency::FromCents(1300));
    EXPECT_EQ(printed[1].manualDiscount, rt::Currency::FromCents(1750));
    EXPECT_EQ(printed[1].cashPrice, rt::Currency::FromCents(3500));
    EXPECT_EQ(printed[1].discountRate, rt::Currency::FromCents(500));
    EXPECT_EQ(printed[2].manualDiscount, rt::Currency());
}

// The routine called directly with a site's rules: the lines its rules write and print.
class WalkInCashRules : public WalkInCashSave {
protected:
    struct Posted {
        QStringList sent;
        std::vector<entry::PrintDetail> printed;
    };
    Posted Post(const session::Site& site, const entry::ReceiptSaveInput& in) {
        db::Connection save = demo_.Open();
        entry::PostingContext ctx;
        ctx.receiptNumber = QStringLiteral("OR000009A");
        ctx.payor = in.payor;
        ctx.paymentCodeText = in.paymentCodeText;
        ctx.user = QStringLiteral("1001");
        ctx.collectionDate = QDate(2026, 12, 1);
        ctx.stockCardTime = QDateTime(QDate(2026, 12, 1), QTime(8, 0));
        ctx.save = save;
        ctx.lookups = session::Current().Db;
        ctx.lines = &in.lines;
        ctx.items = &in.items;
        Posted p;
        ctx.print = [&p](const entry::PrintDetail& d) { p.printed.push_back(d); };
        ctx.policy.site = site;
        db::StatementLog log;
        entry::PostWalkInCashLine(ctx, 0);
        p.sent = log.Texts();
        return p;
    }
    static session::Site At(const char* code) {
        session::Site s;
        s.SiteCode = QString::fromLatin1(code);
        return s;
    }
};

TEST_F(WalkInCashRules, GarpuTakesTheVatExemptPartOfAPharmacySlipOnCardDiscount) {
    entry::ReceiptSaveInput in = PharmacySale();
    in.lines[0].DiscCode = QStringLiteral("CF");
    in.lines[0].VatExempt = rt::Currency::FromCents(1200);
    in.items.resize(1);
    in.items[0].CardNum.clear();
    in.items[0].GrossAmount = rt::Currency::FromCents(10000);
    in.items[0].VatExempt = rt::Currency::FromCents(1200);
    in.items[0].ItemDiscount = rt::Currency::FromCents(500);
    const Posted p = Post(At("GARPU"), in);
    // The line's VAT-exempt row, the gross with the exempt part, the stock net without it.
    EXPECT_TRUE(p.sent.contains("billing..spCash_SaveOPDTrans_Slip 'VE', 'OR000009A', '', '0', '', 'O''NEIL, PEDRO', "
                                "'-12', '1001', '12/01/2026', '4100', '0','PH0000051','C', '','N', 0, 0, 'False'"))
        << p.sent.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(p.sent.filter(QRegularExpression(
                  QStringLiteral("^BILLING..spCash_SaveToCashTrans2 'PH', 'OR000009A', '12/01/2026', '112.00', .* "
                                 "'95.00', 'CASH'")))
                  .size(),
              1)
        << p.sent.join(QLatin1Char('\n')).toStdString();
    // Elsewhere the exempt column is not read.
    const Posted elsewhere = Post(At("DEMO"), in);
    EXPECT_TRUE(elsewhere.sent.filter(QStringLiteral("'VE'")).isEmpty());
}

TEST_F(WalkInCashRules, PrintFormsFollowTheGridSizeAndTheSite) {
    entry::ReceiptSaveInput in = PharmacySale();
    in.lines[0].DiscAmount = rt::Currency();
    in.items[1].LGRP = QStringLiteral("F");
    struct Case {
        const char* name;
        int extraItems;       // item rows of other slips in the grid
        bool notDetailed;     // IsNotAllowORPrintDetailed
        const char* firstCode;
    };
    const Case cases[] = {
        {"ten rows: detailed", 8, false, "PARA500"},
        {"eleven rows: folded", 9, false, ""},
        {"site prints folded", 0, true, ""},
    };
    for (const Case& c : cases) {
        entry::ReceiptSaveInput ci = in;
        for (int i = 0; i < c.extraItems; ++i) {
            ItemLine other = ci.items[0];
            other.SlipReference = QStringLiteral("OTHER");
            ci.items.push_back(other);
        }
        session::Site site = At("DEMO");
        site.IsNotAllowORPrintDetailed = c.notDetailed;
        // Each case marks the slip's assessments again for its own receipt number.
        session::Current().Db.Execute(QStringLiteral("update billing..tbCashAssessment set RecordStatus = '', "
                                                     "ORNumber = '' where RefNum = 'PH0000051'"));
        const Posted p = Post(site, ci);
        ASSERT_EQ(p.printed.size(), 2u) << c.name;
        EXPECT_EQ(p.printed[0].itemCode, QString::fromLatin1(c.firstCode)) << c.name;
        EXPECT_EQ(p.printed[0].description, c.firstCode[0] ? "PARACETAMOL 500MG TABLET" : "PHARMACY") << c.name;
        EXPECT_EQ(p.printed[0].discount, rt::Currency()) << c.name;  // no line discount
        // The account line is never folded.
        EXPECT_EQ(p.printed[1].itemCode, "8-84-900") << c.name;
        EXPECT_EQ(p.printed[1].reference, "PHAMOX500") << c.name;
    }
}

TEST(WalkInCommands, TheTwoComposedCommandsWriteEveryValueInItsForm) {
    EXPECT_EQ(entry::BuildWalkInAssessmentCommand("OR1", "D'ANGELO, LUCIA", "CBC", "LB", 2, rt::Currency::FromCents(15050), "OP", "1001",
                                                  "000104B", "000104"),
              "Patient_Data..spPatient_data_Assessment 'OR1', 'D''ANGELO, LUCIA', 'CBC', 'LB', ' 2', ' 150.5', "
              "'OP', '1001', '000104B', '000104', '', ''");
    EXPECT_EQ(entry::BuildLoadCashAssessmentIDCommand("OR1", "000104", "000104B", "LB", "CBC"),
              "BILLING..spCash_LoadCashAssessmentID 'OR1','000104','000104B','LB','CBC'");
    // Unit price 10, quantity 3, card discount 5%: 0.50 a unit.
    EXPECT_EQ(entry::BuildPharmaCardStockCardCommand("C'1", "PARA", "OR1", 3, "GOLD", rt::Currency::FromCents(1000), "5"),
              "Billing..spCash_SaveTotbPharmaCardStockcard 'C''1', 'PARA', 'OR1', 3, 'GOLD', 30, 1.5, 28.50, '5', '', "
              "'', '10'");
    // A card discount that is no number takes nothing off.
    EXPECT_EQ(entry::BuildPharmaCardStockCardCommand("C1", "PARA", "OR1", 3, "GOLD", rt::Currency::FromCents(1000), "x"),
              "Billing..spCash_SaveTotbPharmaCardStockcard 'C1', 'PARA', 'OR1', 3, 'GOLD', 30, 0, 30.00, 'x', '', "
              "'', '10'");
}

class WalkInSaveCommitOutcome : protected dbtest::DiskFirst, public WalkInCashSave {
protected:
    // The removal of the commit record across billing and inventory: the commit point has passed.
    static bool CommitRecordRemoved(const dbtest::DiskWrite& w) {
        return QByteArray(w.op) == "remove" && dbtest::IsCommitRecord(w.path);
    }
    // The sale as it stands on file: the master's amount, its items, its stock cards, the
    // slip's assessments.
    static QString SaleOnFile() {
        return Column(QStringLiteral("select cast(Amount as varchar) from billing..tbCashORMaster where RefNum = 'OR000001A'")) +
               QStringLiteral(";") +
               Column(QStringLiteral("select ItemID + '|' + cast(NetAmount as varchar) from billing..tbCashTrans "
                                     "where RefNum = 'OR000001A' order by CashTransID")) +
               QStringLiteral(";") +
               Scalar(QStringLiteral("select count(*) from inventory..tbInvStockCard where RefNum = 'OR000001A'")) +
               QStringLiteral(";") +
               Column(QStringLiteral("select RecordStatus + ORNumber from billing..tbCashAssessment where RefNum = 'PH0000051'"));
    }
    // The sale pressed again once the disk is back: the window's used-number check finds the
    // receipt on file; saved anyway on the same connection, it fails on the receipt's number
    // and is rolled back whole.
    void PressedAgainIsRefused(db::Connection& save, const QString& onFile) {
        db::Connection shared = session::Current().Db;
        EXPECT_TRUE(entry::shared::FindReceipt(shared, QStringLiteral("OR000001A")));
        const ReceiptSaveResult again = entry::SaveOfficialReceipt(PharmacySale(), save, session::Current().Db, {});
        EXPECT_EQ(again.status, ReceiptSaveResult::Failed);
        EXPECT_TRUE(again.error.Description.contains(QStringLiteral("receipt OR000001A is already on file")))
            << again.error.Description.toStdString();
        EXPECT_EQ(save.TransactionLevel(), 0);
        EXPECT_EQ(SaleOnFile(), onFile);
    }
};

// On file once: 519.00, PARA500 at 337.00 and AMOX500 at 182.00, two stock cards, both
// assessments paid by OR000001A.
const char kSaleOnFile[] = "519.0;PARA500|337.0,AMOX500|182.0;2;POR000001A,POR000001A";

struct WalkInLastingFault {
    const char* name;
    dbtest::Fault fault;
    int lasting;  // the failing write itself and those after it
};

// Each case on a fresh demo folder.
class WalkInLastingFaultSave : public WalkInSaveCommitOutcome, public ::testing::WithParamInterface<WalkInLastingFault> {};

// The walk-in's stocked pharmacy sale meeting an I/O error or a full disk at the folder's sync
// after the commit record is removed, lasting 4 or 8 more writes: reported as saved (or as not
// known while the disk still fails: never as failed), on file once; pressed again once the disk
// is back, refused.
TEST_P(WalkInLastingFaultSave, IsReportedAsOnFileAndRefusedWhenPressedAgain) {
    db::Connection save = demo_.Open();
    disk.ArmAt(GetParam().fault, &CommitRecordRemoved, GetParam().lasting);
    const ReceiptSaveResult r = entry::SaveOfficialReceipt(PharmacySale(), save, session::Current().Db, {});
    EXPECT_TRUE(disk.Fired());
    EXPECT_GE(disk.FaultsMet(), 2);
    disk.Disarm();
    EXPECT_EQ(save.TransactionLevel(), 0);
    // Told saved, or, while the disk still fails after the commit record's removal (not known
    // to have reached the disk), not known; never "failed".
    if (r.status == ReceiptSaveResult::Saved) {
        ASSERT_EQ(r.receipts.size(), 1u);
        EXPECT_EQ(r.receipts[0].number, QStringLiteral("OR000001A"));
    } else {
        EXPECT_EQ(r.error.Number, db::errc::kOutcomeUnknown) << r.error.Description.toStdString() << r.refusal.toStdString();
    }
    EXPECT_EQ(SaleOnFile(), QLatin1String(kSaleOnFile));
    PressedAgainIsRefused(save, QLatin1String(kSaleOnFile));
}

const WalkInLastingFault kWalkInLastingFaults[] = {
    {"IoError4MoreWrites", dbtest::Fault::DoneThenIoError, 5},
    {"IoError8MoreWrites", dbtest::Fault::DoneThenIoError, 9},
    {"DiskFull4MoreWrites", dbtest::Fault::DoneThenFull, 5},
    {"DiskFull8MoreWrites", dbtest::Fault::DoneThenFull, 9},
};
INSTANTIATE_TEST_SUITE_P(FromTheCommitPoint, WalkInLastingFaultSave, ::testing::ValuesIn(kWalkInLastingFaults),
                         [](const ::testing::TestParamInfo<WalkInLastingFault>& info) { return std::string(info.param.name); });

// A disk that cannot even be read while it fails, from the commit point: the save is reported
// as not known and says so, never as "nothing was written"; it was on file once, and pressed
// again once the disk is back it is refused.
TEST_F(WalkInSaveCommitOutcome, AStockedSaleWhoseOutcomeCannotBeReadIsReportedAsNotKnown) {
    db::Connection save = demo_.Open();
    disk.ArmAt(dbtest::Fault::DoneThenIoError, &CommitRecordRemoved, 6, true);
    const ReceiptSaveResult r = entry::SaveOfficialReceipt(PharmacySale(), save, session::Current().Db, {});
    EXPECT_TRUE(disk.Fired());
    disk.Disarm();
    EXPECT_EQ(save.TransactionLevel(), 0);
    ASSERT_EQ(r.status, ReceiptSaveResult::Failed);
    EXPECT_EQ(r.error.Number, db::errc::kOutcomeUnknown) << r.error.Description.toStdString();
    EXPECT_EQ(ui::DbErrorText(db::DbError(r.error), QStringLiteral("Nothing of it was written; the entry stays on the screen."))
                  .section(u'\n', 0, 0),
              QStringLiteral("Not known whether it was saved: look the receipt up before saving again."));
    EXPECT_EQ(SaleOnFile(), QLatin1String(kSaleOnFile));
    PressedAgainIsRefused(save, QLatin1String(kSaleOnFile));
}

}  // namespace
