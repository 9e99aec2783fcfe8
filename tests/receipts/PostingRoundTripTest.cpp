// Each posting command, built by its builder, run on the embedded engine and read back from
// the table its procedure stores into, so a builder and its procedure cannot drift apart.

#include "receipts/commands/StockCard.h"
#include "platform/runtime/Clock.h"
#include "receipts/commands/StoredProcs.h"

#include "DataFolderFixture.h"

#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"

#include "session/Session.h"

namespace {

// Twenty hundred hours makes the 12-hour text show its PM: 20:05 has to come out as 08:05PM. The
// seconds are zero because the command text carries minutes only, so a value with seconds would
// not read back equal.
const QDateTime kEvening(QDate(2026, 12, 1), QTime(20, 5));

// Tests run on a schema-only data folder of their own, so the counts and single-row reads below
// see just what the test itself posted. The tests need the two revenue rows added here to tell a
// looked-up code from a default one.
class PostingRoundTrip : public DataFolderFixture {
protected:
    void SetUp() override {
        // The base has to run first, since it opens the connection that the inserts below use.
        DataFolderFixture::SetUp();
        // CS maps to itself while PC maps to a different code, PH, which makes the lookup visible
        // in the stored rows. LB is left out on purpose to reach the default.
        conn_.Execute("insert into BILLING..tbCashStockCardRevenue (RevenueID, "
                      "StockCardRevenueID) values ('CS', 'CS')");
        conn_.Execute("insert into BILLING..tbCashStockCardRevenue (RevenueID, "
                      "StockCardRevenueID) values ('PC', 'PH')");
    }
    // The one row of a table that a posting of the receipt stored.
    db::Recordset Stored(const QString& table, const QString& receipt) {
        // The receipt number is quoted as a value, and the table name goes into the text as it
        // stands. With several rows for one receipt, the caller reads the first that the engine
        // returns.
        db::Recordset rs = conn_.Execute(QStringLiteral("select * from %1 where RefNum = %2")
                                             .arg(table, db::Quote(receipt)));
        // An ASSERT cannot be used in a function that returns a value, so a missing row is
        // reported here and the recordset still goes back to the caller.
        EXPECT_FALSE(rs.Eof()) << qPrintable(table) << " has no row of " << qPrintable(receipt);
        return rs;
    }
};

TEST_F(PostingRoundTrip, DrugStockCard) {
    // The arguments are told apart by where they land, not by what they look like: AMOXICILLIN
    // reads back as the user and 4-01-100 as the discount code. The item carries an apostrophe to
    // show that it is escaped on the way in and stored as typed.
    conn_.Execute(StockCard::BuildDrugStockCardCommand("PC", "O'NEIL 500", "PR000044", 2, rt::CCur(-150),
                                                       "AMOXICILLIN", "21", "4-01-100", "CASH",
                                                       "PH-0001", kEvening));
    db::Recordset rs = Stored("INVENTORY..tbInvStockCard", "PR000044");
    EXPECT_EQ(rs.Text("Source"), "inventory..Drug_AppendStockCard");
    // PC was passed in, yet the location and the revenue code below both read PH.
    EXPECT_EQ(rs.Text("LocationCode"), "PH");
    EXPECT_EQ(rs.Text("TransType"), "CASH");
    EXPECT_EQ(rs.Text("PaymentType"), "CASH");
    EXPECT_EQ(rs.Text("ItemID"), "O'NEIL 500");
    EXPECT_EQ(rs.Date("TransDate"), kEvening);
    EXPECT_EQ(rs.Text("RevenueID"), "PH");
    // A quantity of 2 went in with an amount of -150 and comes back as -2, while the amount keeps
    // the sign it was given.
    EXPECT_EQ(rs.Number("Quantity"), -2);
    EXPECT_EQ(rs.Number("Amount"), -150);
    EXPECT_EQ(rs.Text("UserID"), "AMOXICILLIN");
    EXPECT_EQ(rs.Text("DiscountCode"), "4-01-100");
    // The debit mark, patient class and patient type are not arguments; the builder or the
    // procedure supplies them.
    EXPECT_EQ(rs.Text("DrCr"), "D");
    EXPECT_EQ(rs.Text("LocationID"), "21");
    EXPECT_EQ(rs.Text("PatientClass"), "OPD");
    EXPECT_EQ(rs.Text("SlipNum"), "PH-0001");
    EXPECT_EQ(rs.Text("PatientType"), "O");
}

TEST_F(PostingRoundTrip, StockCardRevenueComesFromTheDatabase) {
    EXPECT_EQ(StockCard::GetStockCardRevenueID("CS", conn_), "CS");
    // The lower-case code still finds the PC row, so the lookup ignores case.
    EXPECT_EQ(StockCard::GetStockCardRevenueID("pc", conn_), "PH");
    EXPECT_EQ(StockCard::GetStockCardRevenueID("LB", conn_), "PH");   // no row: "PH"
    // The apostrophe must be escaped in the lookup; the code then matches no row and gets the
    // default like LB, where a raw one would break the statement.
    EXPECT_EQ(StockCard::GetStockCardRevenueID("C'S", conn_), "PH");
}

TEST_F(PostingRoundTrip, SaveToStockCardText) {
    // The whole text is compared because the procedure takes its values by position: one value
    // added, dropped or moved shifts the meaning of those after it. The positive amount 90 leaves
    // the quantity at 3, the flag true becomes 1 and 12.5 is written as 12.50. NOT-THE-CASHIER
    // appears nowhere in the result; the user position holds 1001.
    EXPECT_EQ(StockCard::BuildSaveToStockCardCommand("CS", "GAUZE-4", "OR000123A", 3, rt::CCur(90),
                                                     "NOT-THE-CASHIER", "21", "SC", "CASH", true,
                                                     "CS-0009", rt::CCur(12.5), kEvening, "1001", conn_),
              "BILLING..spCash_SaveToStockCard 'CS','','CASH','GAUZE-4','12/01/2026 08:05PM',"
              "'CS','OR000123A','3','0','90','1001','','SC','D','','21','','OPD','','CS-0009',"
              "'O','0','1','','0','1','12.50'");
    // With the amount at -90 the same quantity 3 is written as -3, so the sign of the quantity
    // follows the amount. LB has no revenue row and becomes PH in both places, apostrophes are
    // doubled, and an empty discount amount is written as 0.00.
    EXPECT_EQ(StockCard::BuildSaveToStockCardCommand("LB", "X'1", "ADJ'7", 3, rt::CCur(-90), "", "", "",
                                                     "CASH", false, "", rt::Currency(), kEvening, "O'1",
                                                     conn_),
              "BILLING..spCash_SaveToStockCard 'PH','','CASH','X''1','12/01/2026 08:05PM',"
              "'PH','ADJ''7','-3','0','-90','O''1','','','D','','','','OPD','','',"
              "'O','0','1','','0','0','0.00'");
}

TEST_F(PostingRoundTrip, SaveToStockCard) {
    // The first command of the text test is repeated with a negative amount, and this time it is
    // run, so the quantity is stored as -3.
    conn_.Execute(StockCard::BuildSaveToStockCardCommand("CS", "GAUZE-4", "OR000123A", 3, rt::CCur(-90),
                                                         "NOT-THE-CASHIER", "21", "SC", "CASH",
                                                         true, "CS-0009", rt::CCur(12.5), kEvening, "1001",
                                                         conn_));
    db::Recordset rs = Stored("INVENTORY..tbInvStockCard", "OR000123A");
    EXPECT_EQ(rs.Text("Source"), "billing..spCash_SaveToStockCard");
    EXPECT_EQ(rs.Text("LocationCode"), "CS");
    EXPECT_EQ(rs.Text("RevenueID"), "CS");
    EXPECT_EQ(rs.Text("ItemID"), "GAUZE-4");
    EXPECT_EQ(rs.Date("TransDate"), kEvening);
    EXPECT_EQ(rs.Number("Quantity"), -3);
    EXPECT_EQ(rs.Number("Amount"), -90);
    // The stored user is the late argument 1001, not the name passed before the location.
    EXPECT_EQ(rs.Text("UserID"), "1001");
    EXPECT_EQ(rs.Text("DiscountCode"), "SC");
    EXPECT_EQ(rs.Text("LocationID"), "21");
    EXPECT_EQ(rs.Text("SlipNum"), "CS-0009");
    EXPECT_EQ(rs.Integer("IsDiscounted"), 1);
    EXPECT_EQ(rs.Number("DiscountAmount"), 12.5);
}

// The stock card used to carry the time the program started: a sale made after midnight
// was carded on the day before. The time is now the server's at posting.
TEST_F(PostingRoundTrip, AStockCardAfterMidnightCarriesTheDayOfTheSale) {
    // The session still holds ten minutes before midnight of the day before. A builder that took
    // its time from here would card the sale on 12/01 instead of 12/02.
    session::Current().ServerDate = QStringLiteral("12/01/2026 11:50:00 PM");  // start-up
    const QDateTime afterMidnight(QDate(2026, 12, 2), QTime(0, 10));
    const QString text = StockCard::BuildSaveToStockCardCommand(
        "CS", "GAUZE-4", "OR000124A", 1, rt::CCur(30), "", "21", "", "CASH", false, "CS-1", rt::Currency(),
        afterMidnight, "1001", conn_);
    // Ten past midnight is 12:10AM in the 12-hour form. The text is checked before it runs, so a
    // failure shows whether the builder or the procedure lost the day.
    EXPECT_TRUE(text.contains("'12/02/2026 12:10AM'")) << qPrintable(text);
    conn_.Execute(text);
    EXPECT_EQ(Stored("INVENTORY..tbInvStockCard", "OR000124A").Date("TransDate"), afterMidnight);
}

TEST_F(PostingRoundTrip, ServerTimeIsTheDatabaseClockNow) {
    // Two seconds of slack on either side keep the comparison from failing when the database
    // rounds its time or the two clocks differ slightly.
    const QDateTime before = rt::Now().addSecs(-2);
    const QDateTime server = StockCard::ServerTime(conn_);
    const QDateTime after = rt::Now().addSecs(2);
    // The comparisons below mean nothing for an invalid date, so the test stops here if the server
    // gave none.
    ASSERT_TRUE(server.isValid());
    EXPECT_LE(before, server);
    EXPECT_LE(server, after);
}

TEST_F(PostingRoundTrip, PackageStockCard) {
    // This builder takes neither a quantity nor a date. The package code fills both the item and
    // the package column, and PC is again stored as PH.
    conn_.Execute(StockCard::BuildAddPackageToStockCardCommand(
        "PKG-01P", "OR000125A", "100234", "PC", "21", "4-01-100", "O'HARA", true));
    db::Recordset rs = Stored("INVENTORY..tbInvStockCard", "OR000125A");
    EXPECT_EQ(rs.Text("Source"), "billing..spCash_AddPackageToStockcard2");
    EXPECT_EQ(rs.Text("ItemID"), "PKG-01P");
    EXPECT_EQ(rs.Text("PackageID"), "PKG-01P");
    EXPECT_EQ(rs.Text("LocationCode"), "PH");
    EXPECT_EQ(rs.Text("IDNum"), "100234");
    EXPECT_EQ(rs.Text("UserID"), "O'HARA");
    EXPECT_EQ(rs.Text("AccountCode"), "4-01-100");
    EXPECT_EQ(rs.Text("LocationID"), "21");
    EXPECT_EQ(rs.Text("PatientClass"), "OPD");
    // The quantity is 1 without being passed in.
    EXPECT_EQ(rs.Number("Quantity"), 1);
    EXPECT_EQ(rs.Integer("IsDiscounted"), 1);
    // The posting time is not an argument, so the test can only ask that a real date was stored.
    EXPECT_TRUE(rs.Date("TransDate").isValid());
}

TEST_F(PostingRoundTrip, OutPatientSlip) {
    // The code is passed in lower case and stored as FD. Net amount 44950 is in cents and reads
    // back as 449.5.
    conn_.Execute(StockCard::BuildSaveOPDTransSlipCommand(
        "fd", "OR000126A", "123", -2, "D", "O'BRIEN, ANN", rt::CCur(-50.5), "1001",
        QDateTime(QDate(2026, 12, 1), QTime(0, 0)), "4-01-100", 0, "CS-0001", "C", "Y", "N",
        rt::Currency::FromCents(44950), "1", true));
    db::Recordset rs = Stored("BILLING..tbCashOPDTransSlip", "OR000126A");
    EXPECT_EQ(rs.Text("Code"), "FD");
    EXPECT_EQ(rs.Text("ItemID"), "123");
    // Unlike on the stock card, the quantity keeps the sign it was given, as does the amount of
    // -50.5.
    EXPECT_EQ(rs.Number("Quantity"), -2);
    EXPECT_EQ(rs.Text("DrCr"), "D");
    EXPECT_EQ(rs.Text("PaymentFrom"), "O'BRIEN, ANN");
    EXPECT_EQ(rs.Number("Amount"), -50.5);
    EXPECT_EQ(rs.Text("UserID"), "1001");
    EXPECT_EQ(rs.Date("TransDate"), QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
    EXPECT_EQ(rs.Text("AccountCode"), "4-01-100");
    EXPECT_EQ(rs.Integer("LineType"), 0);
    EXPECT_EQ(rs.Text("SlipNum"), "CS-0001");
    EXPECT_EQ(rs.Text("PaymentCode"), "C");
    EXPECT_EQ(rs.Text("WTaxFlag"), "Y");
    EXPECT_EQ(rs.Text("PFFlag"), "N");
    EXPECT_EQ(rs.Number("NetAmount"), 449.5);
    EXPECT_EQ(rs.Integer("IsInpatient"), 1);
    EXPECT_EQ(rs.Integer("DebitDeposit"), 1);
}

TEST_F(PostingRoundTrip, OutPatientSlipWithATimeOfDay) {
    // The slip before this one was dated at midnight; this one shows that a time of day survives
    // as well. Its empty texts and zero quantity must still take up their positions, or the two
    // flags at the end would not read back as 0.
    const QDateTime at(QDate(2026, 12, 1), QTime(14, 30));
    conn_.Execute(StockCard::BuildSaveOPDTransSlipCommand(
        "VE", "OR000127A", "", 0, "", "P", rt::CCur(-12), "1001", at, "0", 0, "S", "C", "", "N", rt::Currency(), "0",
        false));
    db::Recordset rs = Stored("BILLING..tbCashOPDTransSlip", "OR000127A");
    EXPECT_EQ(rs.Date("TransDate"), at);
    EXPECT_EQ(rs.Integer("IsInpatient"), 0);
    EXPECT_EQ(rs.Integer("DebitDeposit"), 0);
}

TEST_F(PostingRoundTrip, DepartmentRequest) {
    // Gross 1234.5 and net 987.6 differ so that an exchange of the two amounts would show.
    conn_.Execute(StoredProcs::BuildSaveToCommunicationCommand(
        "LB", "OR000128A", "O'BRIEN, ANN", rt::CCur(1234.5), 2, "NURSE1", "CBC", "OP", "RD-9", "AS-77",
        "H-100", "SC", rt::CCur(987.6)));
    db::Recordset rs = Stored("BILLING..tbCashCommunication", "OR000128A");
    EXPECT_EQ(rs.Text("DeptCode"), "LB");
    EXPECT_EQ(rs.Text("PaymentFrom"), "O'BRIEN, ANN");
    EXPECT_EQ(rs.Number("Amount"), 1234.5);
    EXPECT_EQ(rs.Number("Quantity"), 2);
    EXPECT_EQ(rs.Text("AssessUserID"), "NURSE1");
    EXPECT_EQ(rs.Text("ItemID"), "CBC");
    EXPECT_EQ(rs.Text("SourceID"), "OP");
    EXPECT_EQ(rs.Text("RequestDocID"), "RD-9");
    EXPECT_EQ(rs.Text("AssessID"), "AS-77");
    EXPECT_EQ(rs.Text("Hospnum"), "H-100");
    EXPECT_EQ(rs.Text("DiscountType"), "SC");
    EXPECT_EQ(rs.Number("NetAmount"), 987.6);
    // The receipt printing reads the discount type back with its own statement.
    db::Recordset discount = Query(
        "Select isnull(Discounttype,'') as Discounttype  From Billing..tbcashcommunication  "
        "Where refnum = 'OR000128A'");
    // The statement spells the column Discounttype and the test asks for DiscountType, so the name
    // has to be matched without regard to case.
    EXPECT_EQ(discount.Text("DiscountType"), "SC");
}

TEST_F(PostingRoundTrip, CashTransaction) {
    // The transaction is dated by a plain date with no time, which reads back as midnight of that
    // day.
    conn_.Execute(StoredProcs::BuildSaveToCashTransCommand(
        "LB", "OR000129A", QDate(2026, 12, 1), rt::CCur(1234.5), 2, "1001", "CBC", "LB", "RD-9", "AS-77", "4-01-100", "SC",
        rt::CCur(987.6), "O'100", "10", "1", true));
    db::Recordset rs = Stored("BILLING..tbCashTrans", "OR000129A");
    EXPECT_EQ(rs.Text("DeptCode"), "LB");
    EXPECT_EQ(rs.Date("TransDate"), QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
    EXPECT_EQ(rs.Number("Amount"), 1234.5);
    EXPECT_EQ(rs.Number("Quantity"), 2);
    EXPECT_EQ(rs.Text("UserID"), "1001");
    EXPECT_EQ(rs.Text("ItemID"), "CBC");
    EXPECT_EQ(rs.Text("DepartmentID"), "LB");
    EXPECT_EQ(rs.Text("RequestDocID"), "RD-9");
    EXPECT_EQ(rs.Text("AssessID"), "AS-77");
    EXPECT_EQ(rs.Text("AccountCode"), "4-01-100");
    EXPECT_EQ(rs.Text("DiscountCode"), "SC");
    EXPECT_EQ(rs.Number("NetAmount"), 987.6);
    EXPECT_EQ(rs.Text("IDNum"), "O'100");
    // The tax percentage and the inpatient mark are passed and read back as text, while the
    // deposit flag is a boolean that reads back as 1.
    EXPECT_EQ(rs.Text("WTaxPercent"), "10");
    EXPECT_EQ(rs.Text("IsInpatient"), "1");
    EXPECT_EQ(rs.Integer("DebitDeposit"), 1);
}

TEST_F(PostingRoundTrip, EveryDepartmentLogbook) {
    // The request is posted first because the logbook entries take their details from it, found by
    // the assessment number AS-1.
    conn_.Execute(StoredProcs::BuildSaveToCommunicationCommand(
        "XR", "OR000130A", "REYES, MARIO", rt::CCur(480), 1, "NURSE1", "CXR-PA", "OP", "RD-1", "AS-1", "",
        "", rt::CCur(480)));
    const char* departments[] = {"LB", "XR", "CT", "US", "NY", "PA", "NU", "HS",
                                 "PT", "NE", "EL", "EY", "MM", "WC", "MI"};
    for (const char* department : departments) {
        const QString text = StoredProcs::BuildDepartmentMasterCommand(department, "AS-1");
        // An empty text would mean that the builder has no command for this department. The test
        // stops and names the code instead of running nothing.
        ASSERT_FALSE(text.isEmpty()) << department;
        conn_.Execute(text);
    }
    // Fifteen departments must give exactly one entry each.
    EXPECT_EQ(Count("BILLING..tbCashDepartmentLog"), 15);
    db::Recordset books = Query("select Logbook, count(*) as N from BILLING..tbCashDepartmentLog "
                                "group by Logbook order by Logbook");
    QStringList seen;
    for (; !books.Eof(); books.MoveNext()) {
        seen << QStringLiteral("%1=%2").arg(books.Text("Logbook")).arg(books.Integer("N"));
    }
    // Fifteen departments share twelve logbooks: eleven books get one entry and RADIOLOGY gets
    // four, 11 + 4 = 15. The rows arrive sorted by name, so a department sent to the wrong book
    // changes this text even when the total still fits.
    EXPECT_EQ(seen.join(", "),
              "CARDIOLOGY=1, CENTER FOR WOMEN=1, ECG=1, ENDOSCOPY=1, LABORATORY=1, "
              "MAMMOGRAPHY=1, MRI=1, NEUROLOGY=1, NUCLEAR MEDICINE=1, PHYSICAL THERAPY=1, "
              "PULMONARY=1, RADIOLOGY=4");
    // Each entry names the paid request it logs.
    db::Recordset rs = Stored("BILLING..tbCashDepartmentLog", "OR000130A");
    // The builder was given just a department code and AS-1, so the receipt number, item, request
    // department and payer can only come from the request on file.
    EXPECT_EQ(rs.Text("AssessID"), "AS-1");
    EXPECT_EQ(rs.Text("ItemID"), "CXR-PA");
    EXPECT_EQ(rs.Text("DeptCode"), "XR");
    EXPECT_EQ(rs.Text("PaymentFrom"), "REYES, MARIO");
}

TEST_F(PostingRoundTrip, ALogbookEntryWithoutARequestOnFile) {
    // No request carries this assessment number. The entry is stored all the same, with a null
    // receipt number, and for that reason it is read with a plain query: Stored searches by
    // receipt number and would not find it.
    conn_.Execute(StoredProcs::BuildDepartmentMasterCommand("EL", "A'9"));
    db::Recordset rs = Query("select * from BILLING..tbCashDepartmentLog");
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Text("Logbook"), "ECG");
    EXPECT_EQ(rs.Text("AssessID"), "A'9");
    EXPECT_TRUE(rs.IsNull("RefNum"));
}

TEST_F(PostingRoundTrip, PaymentDiscountRow) {
    StoredProcs::PaymentDiscountValues v;
    // Slot i stands for value i + 1 of the procedure. A null pointer marks a value that is not
    // text and is set by hand below: 4, 11, 19 and 21.
    QString* texts[] = {&v.PaymentFrom,  &v.RoomID,  &v.Remarks,  nullptr,    &v.UserID,  &v.DrCr,
                        &v.CheckNum,  &v.EntryType,  &v.Hospnum,  &v.AccountRef, nullptr,    &v.PayorID,
                        &v.Code, &v.ItemID, &v.PatientType, &v.RefNum, &v.SourceID, &v.SlipNum,
                        nullptr,    &v.DiscountCode, nullptr,    &v.PaymentCode, &v.PackageCode, &v.IDNum,
                        &v.WTaxFlag, &v.PFFlag, &v.WTaxPercent, &v.AccountNum, &v.Reserved29, &v.Reserved30,
                        &v.ShareFlag};
    for (int i = 0; i < 31; ++i) {
        // Each text gets its own number, so the ninth, Hospnum, holds v'9 and two exchanged values
        // cannot pass. The apostrophe checks the escaping of each one.
        if (texts[i]) *texts[i] = QStringLiteral("v'%1").arg(i + 1);
    }
    v.Amount = rt::CCur(-12.5);
    v.TransDate = "12/01/2026";
    // This has to follow the loop, which put v'16 here; Stored needs the real number to find the
    // row.
    v.RefNum = "OR000131A";
    v.Quantity = 3;
    v.NetAmount = rt::CCur(1234.5);
    v.DebitDeposit = true;
    conn_.Execute(StoredProcs::BuildSavePaymentDiscountCommand(v));
    db::Recordset rs = Stored("BILLING..tbCashPaymentDiscount", "OR000131A");
    // The columns stand in the same order as the fields above. The sixteenth is null here as well,
    // since the receipt number no longer holds its marker.
    const char* columns[] = {
        "PaymentFrom", "RoomID",      "Remarks",    nullptr,      "UserID",     "DrCr",
        "CheckNum",    "EntryType",   "Hospnum",    "AccountRef", nullptr,      "PayorID",
        "Code",        "ItemID",      "PatientType", nullptr,     "SourceID",   "SlipNum",
        nullptr,       "DiscountCode", nullptr,     "PaymentCode", "PackageCode", "IDNum",
        "WTaxFlag",    "PFFlag",      "WTaxPercent", "AccountNum", "Reserved29", "Reserved30",
        "ShareFlag"};
    for (int i = 0; i < 31; ++i) {
        if (columns[i]) {
            EXPECT_EQ(rs.Text(columns[i]), QStringLiteral("v'%1").arg(i + 1)) << columns[i];
        }
    }
    EXPECT_EQ(rs.Number("Amount"), -12.5);
    EXPECT_EQ(rs.Date("TransDate"), QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
    EXPECT_EQ(rs.Number("Quantity"), 3);
    EXPECT_EQ(rs.Number("NetAmount"), 1234.5);
    EXPECT_EQ(rs.Integer("DebitDeposit"), 1);
}

// A procedure checks the kind of every value before it stores anything.
TEST_F(PostingRoundTrip, AValueOfTheWrongKindStoresNothing) {
    // The builder takes the quantity as a number, so a wrong one can only be made by editing the
    // finished text. The pattern depends on the builder's spacing: if it no longer matched, the
    // command would stay valid and the expected error would not come.
    const QString badAmount = StockCard::BuildSaveOPDTransSlipCommand(
        "CS", "OR000132A", "", 1, "D", "P", rt::CCur(1), "U", QDateTime(QDate(2026, 12, 1), QTime(0, 0)),
        "0", 0, "S", "C", "", "N", rt::Currency(), "0", false)
        .replace("'1', 'D'", "'one', 'D'");
    EXPECT_THROW(conn_.Execute(badAmount), db::DbError);
    StoredProcs::PaymentDiscountValues v;
    // The date is a text field here, so a bad one passes through the builder and is refused when
    // the command runs.
    v.TransDate = "not a date";
    v.RefNum = "OR000132A";
    EXPECT_THROW(conn_.Execute(StoredProcs::BuildSavePaymentDiscountCommand(v)), db::DbError);
    // Two values are far fewer than the builder writes, and a call cut short must fail too.
    EXPECT_THROW(conn_.Execute("billing..spCash_SaveToCommunication2 'LB', 'OR000132A'"),
                 db::DbError);
    // The errors alone would not show that the tables stayed untouched; the counts do.
    EXPECT_EQ(Count("BILLING..tbCashOPDTransSlip"), 0);
    EXPECT_EQ(Count("BILLING..tbCashPaymentDiscount"), 0);
    EXPECT_EQ(Count("BILLING..tbCashCommunication"), 0);
}

}  // namespace
