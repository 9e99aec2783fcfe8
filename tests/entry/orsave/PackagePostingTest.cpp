// The package posting on the demo database: the demo package assessment paid with a discount,
// read back row by row; at TIRAB the package is booked by its items, each stock card carrying
// the package.

#include "OrSaveFixture.h"

#include "entry/common/lines/LineLookups.h"
#include "entry/common/posting/PostingEngine.h"
#include "entry/common/save/ReceiptSave.h"
#include "platform/db/StatementLog.h"

using entry::ItemLine;
using entry::PaymentLine;
using entry::ReceiptSaveResult;

namespace {

// Holds the one receipt that the tests in this suite save: a package line with a line discount,
// plus the three items the package consists of. SetUp reads the package's assessment row IDs from
// the demo database, Package() ties one item to each, and a test either posts that input as it
// stands or changes its copy first. The checks then read the result from three sides: the
// statements logged during the save, the rows in the tables, and the returned receipts.
class PackageSave : public OrSaveTest {
protected:
    void SetUp() override {
        OrSaveTest::SetUp();
        // The ordering matters: Package() takes these IDs by position, 0 to 2, so each item must
        // meet the same assessment row on every run. Column hands the rows back as one
        // comma-joined string, hence the split.
        packageIDs_ = Column(QStringLiteral(
            "select AssessID from billing..tbCashAssessment where RefNum = 'AS0000051' order by AssessID"))
                          .split(QLatin1Char(','));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so packageIDs_.at(i) in
        // Package() is not reached with too few IDs.
        ASSERT_EQ(packageIDs_.size(), 3);
    }

    // The executive check-up: 1,500.00 less a senior's 150.00.
    entry::ReceiptSaveInput Package() const {
        entry::ReceiptSaveInput in = AssessmentReceipt();
        in.idNum = QStringLiteral("000103B");
        in.payor = QStringLiteral("REYES, MARIO P.");
        PaymentLine l;
        l.SlipMark = QStringLiteral("*");
        l.Reference = QStringLiteral("AS0000051");
        l.Code = QStringLiteral("OP");
        l.Description = QStringLiteral("EXECUTIVE CHECK-UP");
        // Amounts are in cents and must agree with each other: 150000 less the 15000 discount
        // gives the Net of 135000. The items below split the same sums, 50000 + 100000 gross and
        // 5000 + 10000 discount.
        l.Amount = rt::Currency::FromCents(150000);
        l.Net = rt::Currency::FromCents(135000);
        l.DiscCode = QStringLiteral("SD");
        l.DiscAmount = rt::Currency::FromCents(15000);
        l.MSS = QStringLiteral("SD-SENIOR DISCOUNT");
        l.RefNo = QStringLiteral("4020");
        l.IDNum = QStringLiteral("000103B");
        l.SourceID = QStringLiteral("OP");
        // This code ties the saved rows to the package: it is passed with each payment row checked
        // below, is the key of the package name lookup, and is what the TIRAB branch writes on the
        // stock cards.
        l.PackageCode = QStringLiteral("PKG-EXEC");
        in.lines = {l};
        auto item = [&](int i, const char* dept, const char* code, qint64 cents, qint64 discountCents, const char* stock) {
            ItemLine it;
            it.SlipMark = QStringLiteral("*");
            it.DeptCode = QString::fromLatin1(dept);
            it.ItemCode = QString::fromLatin1(code);
            it.Quantity = 0;  // posted as 1
            it.GrossAmount = rt::Currency::FromCents(cents);
            it.ItemDiscount = rt::Currency::FromCents(discountCents);
            it.AssessID = packageIDs_.at(i);
            it.RequestDocID = QStringLiteral("D002");
            it.StockFlag = QString::fromLatin1(stock);
            it.LocationID = QStringLiteral("RAD");
            it.Hospnum = QStringLiteral("000103");
            it.SlipReference = QStringLiteral("AS0000051");
            it.AssessUserID = QStringLiteral("3002");
            return it;
        };
        // The film is the odd one out: no amount and the only stock flag set. It therefore shows
        // which postings depend on an amount (the payment row) and which do not, and it is the one
        // item that gets a stock card.
        in.items = {item(0, "LB", "CBC", 50000, 5000, ""), item(1, "XR", "CXR-PA", 100000, 10000, ""),
                    item(2, "XR", "FILM-14", 0, 0, "1")};
        // Total, cash and tendered all equal the line's Net, so the receipt balances with no
        // change due. A test that alters the Net has to alter these too.
        in.totalAmount = in.cashAmount = in.cashTendered = rt::ReadBox(QStringLiteral("1,350.00"));
        return in;
    }

    QStringList packageIDs_;
};

TEST_F(PackageSave, ADiscountedPackageIsPostedByItsItemsAndReadsBack) {
    db::Connection save = demo_.Open();
    db::StatementLog log;
    const ReceiptSaveResult r = entry::SaveOfficialReceipt(Package(), save, session::Current().Db, {});
    ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString();
    const QStringList payments = log.Texts().filter(QStringLiteral("spCash_SavePayment_Discount"));
    // Four calls: the package at its gross, its discount, and one for each of the two items that
    // have an amount.
    ASSERT_EQ(payments.size(), 4) << log.Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(payments[0],
              "billing..spCash_SavePayment_Discount 'REYES, MARIO P.', '', '', '1500', '1001', 'D', '', '', '', '', "
              "'12/12/2026', 'CASH', 'OP', '', 'O', 'OR000001A', '', 'AS0000051',  1.00, 'SD', 0.00, 'C', 'PKG-EXEC', "
              "'000103B', 'N', 'N', '', '', '','','','False'");
    // The discount travels as a negative amount in a row of its own, carrying the line's RefNo
    // 4020 and the discount code SD.
    EXPECT_EQ(payments[1],
              "billing..spCash_SavePayment_Discount 'REYES, MARIO P.', '', '', '-150', '1001', 'D', '', '', '', '4020', "
              "'12/12/2026', '000103B', 'SD', '', 'O', 'OR000001A', '', 'AS0000051',  0.00, '', 0.00, 'C', 'PKG-EXEC', "
              "'000103B', 'N', 'N', '', '', '','','','False'");
    // An item is sent at its gross 1000, with the net 900.00 (1,000.00 - 100.00) further along in
    // the same call.
    EXPECT_EQ(payments[3],
              "billing..spCash_SavePayment_Discount 'REYES, MARIO P.', '', '', '1000', '1001', 'D', '', '', '', '', "
              "'12/12/2026', 'CASH', 'XR', 'CXR-PA', 'O', 'OR000001A', '', 'AS0000051',  1.00, 'SD', 900.00, 'C', "
              "'PKG-EXEC', '000103B', 'N', 'N', '', '', '','','','False'");

    // The film (no amount) has its request, logbook, stock card and mark, but no payment row.
    EXPECT_EQ(Column(QStringLiteral("select ItemID + '|' + convert(varchar(20), NetAmount) from billing..tbCashCommunication "
                                    "where RefNum = 'OR000001A' order by CommunicationID")),
              "CBC|450.0,CXR-PA|900.0,FILM-14|0.0");
    EXPECT_EQ(Column(QStringLiteral("select Logbook + '|' + ItemID from billing..tbCashDepartmentLog "
                                    "where RefNum = 'OR000001A' order by LogID")),
              "LABORATORY|CBC,RADIOLOGY|CXR-PA,RADIOLOGY|FILM-14");
    EXPECT_EQ(Column(QStringLiteral("select ItemID + '|' + convert(varchar(20), IsDiscounted) from inventory..tbInvStockCard "
                                    "where RefNum = 'OR000001A'")),
              "FILM-14|1");
    EXPECT_EQ(Column(QStringLiteral("select RecordStatus + ORNumber from billing..tbCashAssessment "
                                    "where RefNum = 'AS0000051'")),
              "POR000001A,POR000001A,POR000001A");
    // The package and discount calls pass 0.00 where the item calls pass their net, so the sum is
    // the items' 450.00 + 900.00 and the package is not counted twice.
    EXPECT_EQ(Scalar(QStringLiteral("select sum(NetAmount) from billing..tbCashPaymentDiscount where RefNum = 'OR000001A'")),
              "1350");

    // The discount line prints before the package's own.
    const std::vector<entry::PrintDetail>& printed = r.receipts.front().printLines;
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0].itemCode, "D");
    EXPECT_EQ(printed[0].description, "SENIOR DISCOUNT");
    EXPECT_EQ(printed[0].amount, -rt::Currency::FromCents(15000));
    EXPECT_EQ(printed[1].itemCode, "");
    EXPECT_EQ(printed[1].reference, "AS0000051");
    EXPECT_EQ(printed[1].description, "EXECUTIVE CHECK-UP");
    EXPECT_EQ(printed[1].amount, rt::Currency::FromCents(150000));
}

TEST_F(PackageSave, AtTirabThePackageIsBookedByItsItemsAndMarkedOnTheirStockCards) {
    entry::ReceiptSaveInput in = Package();
    in.site.SiteCode = QStringLiteral("TIRAB");
    // Only the line's discount is cleared; the items keep their 50.00 and 100.00. That is how the
    // rows below can show that an item discount is ignored when the line has none: CBC posts
    // 500.0, not 450.0.
    in.lines[0].DiscAmount = rt::Currency();
    in.lines[0].Net = in.lines[0].Amount;
    in.totalAmount = in.cashAmount = in.cashTendered = rt::ReadBox(QStringLiteral("1,500.00"));
    db::Connection save = demo_.Open();
    db::StatementLog log;
    const ReceiptSaveResult r = entry::SaveOfficialReceipt(in, save, session::Current().Db, {});
    ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString();
    // Only the items' payment rows; without a line discount their own discounts are not taken.
    EXPECT_EQ(Column(QStringLiteral("select ItemID + '|' + convert(varchar(20), NetAmount) from billing..tbCashPaymentDiscount "
                                    "where RefNum = 'OR000001A' order by PaymentDiscountID")),
              "CBC|500.0,CXR-PA|1000.0");
    EXPECT_TRUE(log.Texts().contains(
        "UPDATE INVENTORY..TBINVSTOCKCARD SET PACKAGEID = 'PKG-EXEC' WHERE REFNUM ='OR000001A' AND ITEMID = 'FILM-14' "
        "AND REVENUEID = 'XR'"));
    // One update is issued per item, though only FILM-14 has a card to match. The filter is
    // case-sensitive, so it counts just these upper-case statements.
    EXPECT_EQ(log.Texts().filter(QStringLiteral("UPDATE INVENTORY..TBINVSTOCKCARD")).size(), 3);
    EXPECT_EQ(Column(QStringLiteral("select ItemID + '|' + PackageID + '|' + convert(varchar(20), IsDiscounted) "
                                    "from inventory..tbInvStockCard where RefNum = 'OR000001A'")),
              "FILM-14|PKG-EXEC|0");
    // With no discount there is no separate discount line to print, against two lines in the
    // discounted case.
    ASSERT_EQ(r.receipts.front().printLines.size(), 1u);
}

}  // namespace

TEST_F(PackageSave, APackageLineIsDescribedByItsPackagesName) {
    // The package's name is the receipt line's description, the master's particulars and the
    // receipt's printed particulars (they used to be empty), read on the save's connection.
    db::Connection save = demo_.Open();
    db::StatementLog log;
    const ReceiptSaveResult r = entry::SaveOfficialReceipt(Package(), save, session::Current().Db, {});
    ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString();
    const QString lookUp = QStringLiteral(
        "Select Package as Package  from BUILD_FILE..tbCoAdmPackage a  where PackageID = 'PKG-EXEC'");
    // The name is looked up once and serves all three places checked below. This count also keeps
    // the loop that follows from passing without having compared anything.
    EXPECT_EQ(log.Texts().count(lookUp), 1) << log.Texts().join(QLatin1Char('\n')).toStdString();
    for (const db::StatementLog::Entry& e : log.Entries())
        if (e.text == lookUp) EXPECT_EQ(e.connection, save.impl().get());
    EXPECT_EQ(Scalar(QStringLiteral("select Particulars from billing..tbCashORMaster where RefNum = 'OR000001A'")),
              "EXECUTIVE CHECK-UP PACKAGE");
    EXPECT_EQ(Scalar(QStringLiteral("select Description from billing..tbCashChargeSlips where RefNum = 'OR000001A'")),
              "EXECUTIVE CHECK-UP PACKAGE");
    ASSERT_EQ(r.receipts.size(), 1u);
    EXPECT_EQ(r.receipts.front().description, "EXECUTIVE CHECK-UP PACKAGE");

    // A package not on file has no name: the line is saved, its description empty.
    db::Connection db = demo_.Open();
    // Deleted last, because the checks above need the name on file. PKG-NSD still resolving shows
    // that the empty result comes from the missing row and not from a failing lookup.
    db.Execute(QStringLiteral("delete from BUILD_FILE..tbCoAdmPackage where PackageID = 'PKG-EXEC'"));
    EXPECT_EQ(entry::GetPackageDescription(db, QStringLiteral("PKG-EXEC")), "");
    EXPECT_EQ(entry::GetPackageDescription(db, QStringLiteral("PKG-NSD")), "NORMAL DELIVERY PACKAGE");
}
