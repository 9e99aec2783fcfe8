/*
 * Pins the fixed positions at which payment lines and item lines appear as rows of cell texts, and
 * checks the table model built on the same columns. ToColumnTexts turns a line struct into one
 * text per column of a map, and FromColumnTexts reads those texts back into an equal struct. The
 * model takes the payment map too, so a column number means the same field in the map tests and in
 * the model test. Amounts are held as Currency and gain grouping commas only in the model's
 * display text.
 */
#include "entry/common/lines/LineModels.h"
#include "entry/common/lines/OrColumnMaps.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

using namespace entry;
using rt::Currency;

namespace {

// FromCents counts hundredths and FromUnits ten-thousandths, so 135000 cents is 1350.00. The
// column test compares this line whole after a round trip, so a field set here needs a column that
// carries it, or it comes back at its default.
PaymentLine SampleLine() {
    PaymentLine l;
    l.SlipMark = "*";
    l.Reference = "PH0001234";
    l.Code = "PH";
    l.Description = "PHARMACY";
    l.Net = Currency::FromCents(135000);
    l.Amount = Currency::FromCents(150000);
    l.DiscCode = "SD";
    l.Percent = "10";
    l.DiscAmount = Currency::FromCents(15000);
    l.RefNo = "3";
    l.ItemID = "AMOX500";
    l.DrCr = "D";
    l.Group = "PHA";
    l.FromCharge = "Y";
    l.IDNum = "1000123";
    l.SourceID = "PH";
    l.MSS = "SD-SENIOR CITIZEN DISCOUNT";
    l.CreditTrans = "N";
    l.WTaxFlag = "N";
    l.ReservedFlag = "N";
    l.WTaxPercent = "10";
    l.Checker = "3001";
    l.ReservedAmount = "0";
    l.VatExempt = Currency::FromUnits(123456);  // 12.3456: more than cents survives
    l.HospitalShare = Currency::FromCents(-2500);
    l.RedeemCardNo = "LC-77";
    return l;
}

}  // namespace

TEST(OrColumnMaps, PaymentLineToColumnTextsAndBack) {
    const auto& map = OrPaymentColumns();
    // The sizes are asserted rather than expected: the texts are indexed up to 37 below, and going
    // on with a shorter list would read past its end.
    ASSERT_EQ(map.size(), std::size_t(kOrPaymentColumns));
    const PaymentLine line = SampleLine();
    const QStringList texts = ToColumnTexts(line, map);
    ASSERT_EQ(texts.size(), 38);
    // The positions the window's code and its neighbours read.
    EXPECT_EQ(texts[0], "*");
    EXPECT_EQ(texts[1], "PH0001234");
    EXPECT_EQ(texts[2], "PH");
    EXPECT_EQ(texts[3], "PHARMACY");
    EXPECT_EQ(texts[4], "1350.00");
    EXPECT_EQ(texts[5], "1500.00");
    EXPECT_EQ(texts[6], "SD");
    EXPECT_EQ(texts[7], "10");
    EXPECT_EQ(texts[8], "150.00");
    EXPECT_EQ(texts[9], "3");
    EXPECT_EQ(texts[10], "AMOX500");
    EXPECT_EQ(texts[11], "D");
    EXPECT_EQ(texts[13], "Y");
    EXPECT_EQ(texts[14], "1000123");
    EXPECT_EQ(texts[16], "SD-SENIOR CITIZEN DISCOUNT");
    EXPECT_EQ(texts[19], "N");
    EXPECT_EQ(texts[24], "10");
    EXPECT_EQ(texts[25], "3001");
    EXPECT_EQ(texts[28], "");
    EXPECT_EQ(texts[29], "0");
    // Decimals beyond the second are written when the value has them. Rounded to "12.35", the line
    // read back would differ from the one written.
    EXPECT_EQ(texts[30], "12.3456");
    EXPECT_EQ(texts[31], "-25.00");
    EXPECT_EQ(texts[36], "LC-77");
    EXPECT_EQ(texts[37], "");

    // The round trip alone would also pass with two like columns swapped in the map, which is why
    // the positions are pinned one by one above.
    const PaymentLine back = FromColumnTexts<PaymentLine>(texts, map);
    EXPECT_EQ(back, line);
}

TEST(OrColumnMaps, PaymentLineFromCellTextsReadsGroupedAndEmptyAmounts) {
    QStringList texts(38);
    texts[1] = "HB";
    texts[4] = "1,250.50";
    texts[5] = "1,250.5";
    texts[8] = "";  // an empty amount cell counts 0
    texts[37] = "ignored";
    const PaymentLine line = FromColumnTexts<PaymentLine>(texts, OrPaymentColumns());
    EXPECT_EQ(line.Reference, "HB");
    EXPECT_EQ(line.Net, Currency::FromCents(125050));
    EXPECT_EQ(line.Amount, Currency::FromCents(125050));
    EXPECT_EQ(line.DiscAmount, Currency());
    // The empty cell does not survive the way back: it was read as zero, and a line that holds
    // something else, here its Reference, writes zero as "0.00".
    EXPECT_EQ(ToColumnTexts(line, OrPaymentColumns())[8], "0.00");
}

TEST(OrColumnMaps, ItemLineToColumnTextsAndBack) {
    const auto map = OrItemColumns(false, false);
    ASSERT_EQ(map.size(), std::size_t(kOrItemColumns));
    ItemLine item;
    item.SlipMark = "*";
    item.DeptCode = "LB";
    item.ItemCode = "CBC";
    item.Description = "COMPLETE BLOOD COUNT";
    item.Quantity = 2;
    item.UnitCost = Currency::FromCents(85050);
    item.GrossAmount = Currency::FromCents(170100);
    item.LoaderDiscount = Currency::FromCents(1000);
    item.ItemDiscount = Currency::FromCents(2000);
    item.RefNo = "CASH";
    item.StockFlag = "0";
    item.Hospnum = "H-000123";
    item.SlipReference = "LB0000042";
    item.IDNum = "1000123";
    item.CardDiscount = "5";
    item.VatExempt = Currency::FromCents(15000);
    item.WithLoyaltyPointsDr = "Y";
    const QStringList texts = ToColumnTexts(item, map);
    ASSERT_EQ(texts.size(), 34);
    EXPECT_EQ(texts[1], "LB");
    EXPECT_EQ(texts[2], "CBC");
    EXPECT_EQ(texts[4], "2");
    EXPECT_EQ(texts[5], "850.50");
    EXPECT_EQ(texts[6], "1701.00");
    EXPECT_EQ(texts[7], "10.00");
    EXPECT_EQ(texts[8], "20.00");
    EXPECT_EQ(texts[9], "CASH");
    EXPECT_EQ(texts[15], "0");
    EXPECT_EQ(texts[18], "H-000123");
    EXPECT_EQ(texts[19], "LB0000042");
    EXPECT_EQ(texts[22], "1000123");
    EXPECT_EQ(texts[28], "5");
    EXPECT_EQ(texts[30], "150.00");
    EXPECT_EQ(texts[32], "Y");
    EXPECT_EQ(texts[33], "");
    EXPECT_EQ(FromColumnTexts<ItemLine>(texts, map), item);
}

TEST(OrColumnMaps, BlankRowsAreEmptyCells) {
    // A default line has zero amounts, yet gives empty cells and not "0.00", so an unused row
    // looks empty.
    for (const QString& t : ToColumnTexts(PaymentLine{}, OrPaymentColumns())) EXPECT_TRUE(t.isEmpty());
    for (const QString& t : ToColumnTexts(ItemLine{}, OrItemColumns(true, true))) EXPECT_TRUE(t.isEmpty());
}

TEST(OrColumnMaps, HeadingsAndWidthsFollowTheOptions) {
    const auto& pay = OrPaymentColumns();
    EXPECT_EQ(pay[1].heading, "Reference");
    EXPECT_EQ(pay[4].heading, "Net");
    EXPECT_EQ(pay[30].heading, "VAT-EXEMPT");
    EXPECT_EQ(pay[0].widthTwips, 250);
    EXPECT_EQ(pay[3].widthTwips, 2000);
    // Width 0 does not mean an unused column: column 11 still carries DrCr in the round trip
    // above.
    EXPECT_EQ(pay[11].widthTwips, 0);
    EXPECT_EQ(pay[12].widthTwips, 0);
    EXPECT_EQ(pay[10].widthTwips, kDefaultWidth);

    // The width code is for columns 1 and 2, desc for column 3 and num for columns 4 to 6; h8 and
    // w8 belong to column 8. In these cases discount changes the first three widths, and new mode
    // only column 8.
    struct Case { bool discount; bool newMode; int code, desc, num; QString h8; int w8; };
    const Case cases[] = {
        {false, false, 1250, 3250, 1250, "", kDefaultWidth},
        {true, false, 1000, 3900, 1000, "", kDefaultWidth},
        {false, true, 1250, 3250, 1250, "Discount", 900},
    };
    for (const Case& c : cases) {
        const auto m = OrItemColumns(c.discount, c.newMode);
        EXPECT_EQ(m[1].widthTwips, c.code);
        EXPECT_EQ(m[2].widthTwips, c.code);
        EXPECT_EQ(m[3].widthTwips, c.desc);
        for (int col : {4, 5, 6}) EXPECT_EQ(m[col].widthTwips, c.num);
        EXPECT_EQ(m[8].heading, c.h8);
        EXPECT_EQ(m[8].widthTwips, c.w8);
        for (int col : {9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21}) EXPECT_EQ(m[col].widthTwips, 0) << col;
        EXPECT_EQ(m[19].widthTwips, kDefaultWidth);
    }
}

TEST(LineModel, KeepsOneRowAndShowsTypedAmounts) {
    PaymentLineModel model(OrPaymentColumns());
    // The tester listens to the model's signals through all the edits below and ends the program
    // on an inconsistency. It is declared after the model so that it is destroyed first.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.columnCount(), 38);
    EXPECT_EQ(model.headerData(5, Qt::Horizontal, Qt::DisplayRole).toString(), "Amount");

    model.setLine(0, SampleLine());
    EXPECT_EQ(model.data(model.index(0, 5), Qt::DisplayRole).toString(), "1,500.00");
    EXPECT_EQ(model.data(model.index(0, 5), Qt::EditRole).toString(), "1500.00");
    EXPECT_EQ(model.data(model.index(0, 5), AmountRole).value<Currency>(), Currency::FromCents(150000));
    EXPECT_FALSE(model.data(model.index(0, 1), AmountRole).isValid());

    model.setText(0, 8, "1,234.5");
    EXPECT_EQ(model.line(0).DiscAmount, Currency::FromCents(123450));
    model.setText(0, PaymentField::Description, "CHANGED");
    EXPECT_EQ(model.text(0, 3), "CHANGED");

    const int second = model.appendLine();
    EXPECT_EQ(second, 1);
    EXPECT_EQ(model.data(model.index(1, 5), Qt::DisplayRole).toString(), "");
    // With two rows present the first one really goes, and the blank second row moves up to index
    // 0.
    model.removeLine(0);
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_TRUE(model.line(0).IsBlank());
    model.setLine(0, SampleLine());
    model.removeLine(0);  // the only row is emptied, not removed
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_TRUE(model.line(0).IsBlank());

    // Row 0 is blank and the sample becomes row 1, so clear has two rows to bring down to one.
    model.appendLine(SampleLine());
    model.clear();
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_TRUE(model.line(0).IsBlank());
}
