// Golden texts of the stock-card and out-patient slip commands that need no database.

#include "receipts/commands/StockCard.h"

#include <gtest/gtest.h>

namespace {

// Each test hands literal values to one StockCard function and compares the returned text in full
// or by its ending, so neither a connection nor any order of tests matters. The smaller rules come
// first, the location code and the clock text, because the drug and package commands build on
// them: a department appears there only as its location code. This shared moment is a const value;
// its evening hour makes the twelve-hour conversion visible, and 1 December shows that the month
// is written before the day.
const QDateTime kEvening(QDate(2026, 12, 1), QTime(20, 5));

// The comparison is exact, so lower-case codes, other departments and the empty text all fall
// through to CS.
TEST(StockCardText, LocationCodeIsPharmacyOnlyForPHAndPC) {
    EXPECT_EQ(StockCard::LocationCode("PH"), "PH");
    EXPECT_EQ(StockCard::LocationCode("PC"), "PH");
    EXPECT_EQ(StockCard::LocationCode("ph"), "CS");
    EXPECT_EQ(StockCard::LocationCode("pc"), "CS");
    EXPECT_EQ(StockCard::LocationCode("LB"), "CS");
    EXPECT_EQ(StockCard::LocationCode(""), "CS");
}

TEST(StockCardText, TimeIsTwelveHourClockWithoutBlankBeforeTheHalf) {
    EXPECT_EQ(StockCard::StockCardTime(kEvening), "12/01/2026 08:05PM");
    // The two edges of a twelve-hour clock: half past midnight is written as 12:30AM, not 00:30AM,
    // and noon is PM.
    EXPECT_EQ(StockCard::StockCardTime(QDateTime(QDate(2027, 1, 2), QTime(0, 30))),
              "01/02/2027 12:30AM");
    EXPECT_EQ(StockCard::StockCardTime(QDateTime(QDate(2026, 3, 9), QTime(12, 0))),
              "03/09/2026 12:00PM");
}

TEST(StockCardText, DrugStockCardCommand) {
    // The department PC is written as location PH, in value 1 and again in value 6. Quantity and
    // amount are values 8 and 10, with a constant '0' between them. The empty quotes hold the
    // places of values that this command leaves blank.
    EXPECT_EQ(StockCard::BuildDrugStockCardCommand("PC", "AMOX500", "OR000123A", 2, rt::CCur(150),
                                                   "EMP01", "21", "SC", "CASH", "PH-0001",
                                                   kEvening),
              "INVENTORY..Drug_AppendStockCard 'PH','CASH','CASH','AMOX500','12/01/2026 08:05PM',"
              "'PH','OR000123A','2','0','150','EMP01','','SC','D','','21','','OPD','','PH-0001',"
              "'O','0','1','','0'");
}

// The sign given with the quantity is dropped and the amount decides: 2 with -150 gives '-2', and
// -2 with 150 gives '2'. A zero amount counts as positive, so -2 with 0 gives '2'. The amount
// itself is written unchanged.
TEST(StockCardText, DrugQuantityTakesTheSignOfTheAmount) {
    struct Case {
        double quantity;
        double amount;
        const char* value8;
        const char* value10;
    };
    const Case cases[] = {
        {2, -150, "'-2'", "'-150'"},
        {-2, 150, "'2'", "'150'"},
        {-2, 0, "'2'", "'0'"},
        {1.5, -12.25, "'-1.5'", "'-12.25'"},
    };
    for (const Case& c : cases) {
        // The lower-case department also shows that the builder does not raise the case first: the
        // location comes out as CS.
        const QString text = StockCard::BuildDrugStockCardCommand(
            "ph", "X", "R", c.quantity, rt::CCur(c.amount), "U", "L", "D", "CASH", "S", kEvening);
        EXPECT_EQ(text, QStringLiteral("INVENTORY..Drug_AppendStockCard 'CS','CASH','CASH','X',"
                                       "'12/01/2026 08:05PM','CS','R',%1,'0',%2,'U','','D','D','',"
                                       "'L','','OPD','','S','O','0','1','','0'")
                            .arg(QLatin1String(c.value8), QLatin1String(c.value10)))
            << c.quantity << " " << c.amount;
    }
}

TEST(StockCardText, ApostrophesStayInsideTheirValue) {
    // Every apostrophe is doubled here; this command has no value that takes a backtick.
    EXPECT_EQ(StockCard::BuildDrugStockCardCommand("PH", "O'NEIL", "OR'1", 1, rt::CCur(10), "E'1", "2'1",
                                                   "S'C", "CASH", "P'1", kEvening),
              "INVENTORY..Drug_AppendStockCard 'PH','CASH','CASH','O''NEIL','12/01/2026 08:05PM',"
              "'PH','OR''1','1','0','10','E''1','','S''C','D','','2''1','','OPD','','P''1',"
              "'O','0','1','','0'");
}

TEST(StockCardText, PackageCommand) {
    // The order of the values is not that of the arguments: the receipt number is the second
    // argument but value 6, and the department fills values 2 and 5 as its location. The final
    // flag is written as '1' or '0', in quotes, while the bare 1 before it stays the same in both
    // cases.
    EXPECT_EQ(StockCard::BuildAddPackageToStockCardCommand("PKG01", "OR000123A", "100234", "PC",
                                                           "21", "AS-77", "NURSE1", true),
              "BILLING..spCash_AddPackageToStockcard2 'PKG01', 'PH', '', '100234', 'PH', "
              "'OR000123A', 'NURSE1', 'AS-77', 'D', '', '21', '', 0, '', 0, '', '', 'OPD', '', "
              "1, '1'");
    EXPECT_EQ(StockCard::BuildAddPackageToStockCardCommand("PKG'2", "OR1", "O'100", "ph", "20",
                                                           "R'1", "A'B", false),
              "BILLING..spCash_AddPackageToStockcard2 'PKG''2', 'CS', '', 'O''100', 'CS', "
              "'OR1', 'A''B', 'R''1', 'D', '', '20', '', 0, '', 0, '', '', 'OPD', '', "
              "1, '0'");
}

TEST(StockCardText, OutPatientSlipCommandKeepsItsIrregularSeparators) {
    // The slip code is raised to upper case, unlike the departments above. A date at midnight is
    // written without a time, and the default currency value becomes a bare 0.
    EXPECT_EQ(StockCard::BuildSaveOPDTransSlipCommand(
                  "fd", "OR000123A", "123", -2, "D", "DELA CRUZ, JUAN", rt::CCur(-50.5), "EMP01",
                  QDateTime(QDate(2026, 12, 1), QTime(0, 0)), "4-01-100", 0, "CS-0001", "C", "",
                  "N", rt::Currency(), "1", true),
              "billing..spCash_SaveOPDTrans_Slip 'FD', 'OR000123A', '123', '-2', 'D', "
              "'DELA CRUZ, JUAN', '-50.5', 'EMP01', '12/01/2026', '4-01-100', '0','CS-0001','C', "
              "'','N', 0, 1, 'True'");
}

TEST(StockCardText, OutPatientSlipValues) {
    // A date with a time of day carries it; value 16 is a plain number; value 18 False.
    EXPECT_EQ(StockCard::BuildSaveOPDTransSlipCommand(
                  "ve", "OR'9", "", 1.5, "", "O'BRIEN, ANN", rt::CCur(112), "E'1",
                  QDateTime(QDate(2026, 12, 1), QTime(14, 30)), "0", -3, "S'1", "O", "Y", "N",
                  rt::Currency::FromCents(98765), "0", false),
              "billing..spCash_SaveOPDTrans_Slip 'VE', 'OR''9', '', '1.5', '', "
              "'O''BRIEN, ANN', '112', 'E''1', '12/01/2026 14:30:00', '0', '-3','S''1','O', "
              "'Y','N', 987.65, 0, 'False'");
}

TEST(StockCardText, OutPatientSlipValue17IsNeverSplicedBareUnlessANumber) {
    // Value 17 arrives as text and goes in bare when it is a number, as "1" and "0" do above.
    // Anything else is quoted, so the parenthesis, semicolons and dashes remain characters of one
    // value and value 18 still follows.
    const QString text = StockCard::BuildSaveOPDTransSlipCommand(
        "CS", "R", "", 0, "D", "P", rt::CCur(1), "U", QDateTime(QDate(2026, 12, 1), QTime(0, 0)), "0", 0,
        "S", "C", "", "N", rt::Currency(), "1); drop table x; --", false);
    EXPECT_TRUE(text.endsWith("0, '1); drop table x; --', 'False'")) << qPrintable(text);
}

}  // namespace
