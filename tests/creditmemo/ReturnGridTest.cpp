// The return grid's rules: the check of a confirmed quantity to return, with its message and
// correction, and the amounts pro-rated from the whole received quantity.

#include "creditmemo/ReturnGrid.h"

#include <gtest/gtest.h>

using namespace creditmemo;

namespace {

TEST(ReturnGrid, AConfirmedQuantityIsCheckedAgainstWhatWasReceivedAndWhatIsLeft) {
    struct Case {
        const char *rec, *ret, *st;
        bool accepted;
        const char* message;
        const char* corrected;
        bool backToItem;
    };
    const QString previously = QStringLiteral("INVALID ENTRY. THERE ARE %1 PREVIOUSLY RETURNED ITEM(S). QUANTITY TO BE "
                                              "RETURNED SHOULD BE LESSER THAN EQUAL TO %2.");
    const Case cases[] = {
        {"10", "6.00", "4", false, "prev:6:4", "4", false},
        {"10", "3.00", "0", false, "INVALID ENTRY. ALL ITEMS HAS BEEN RETURNED.", "", true},
        {"10", "8.00", "", true, "", "", false},
        {"10", "12.00", "", false, "INVALID ENTRY. ALL ITEMS HAS BEEN RETURNED.", "", true},
        {"10", "12.00", "10", false, "prev:0:10", "10", false},
        {"5", "6.00", "8", false, "INVALID ENTRY. QUANTITY RETURNED IS GREATER THAN QUANTITY ISSUED.", "5", false},
        {"5", "0.00", "5", false, "INVALID ENTRY. ZERO QUANTITY IS NOT ALLOWED.", "", true},
        {"4", "2.50", "4", true, "", "", false},
        {"500", "1,000.00", "500", false, "prev:0:500", "500", false},
        // A line with nothing received is refused, never divided by.
        {"0", "1.00", "1", false, "INVALID ENTRY. QUANTITY RETURNED IS GREATER THAN QUANTITY ISSUED.", "", true},
        // Beyond the largest quantity a line holds.
        {"40000", "40,000.00", "40000", false, "INVALID ENTRY. QUANTITY RETURNED IS GREATER THAN QUANTITY ISSUED.", "", true},
    };
    for (const Case& c : cases) {
        const QuantityCheck k = CheckReturnedQuantity(QString::fromLatin1(c.rec), QString::fromLatin1(c.ret),
                                                      QString::fromLatin1(c.st));
        QString message = QString::fromLatin1(c.message);
        if (message.startsWith(QLatin1String("prev:"))) {
            const QStringList parts = message.split(u':');
            message = previously.arg(parts[1], parts[2]);
        }
        const std::string name = std::string(c.rec) + "/" + c.ret + "/" + c.st;
        EXPECT_EQ(k.accepted, c.accepted) << name;
        EXPECT_EQ(k.message, message) << name;
        EXPECT_EQ(k.correctedTo, QString::fromLatin1(c.corrected)) << name;
        EXPECT_EQ(k.backToItem, c.backToItem) << name;
    }
}

// The row with its amounts for `returned` as the grid shows them.
QStringList Returned(QStringList row, double returned) {
    ShowReturnedAmounts(row, returned);
    return row;
}

QStringList LineOf(const char* received, const char* amount, const char* discount, const char* net) {
    QStringList row;
    for (int c = 0; c < kReturnColumns; ++c) row << QString();
    row[colQtyRec] = QString::fromLatin1(received);
    row[colAmountBase] = QString::fromLatin1(amount);
    row[colDiscountBase] = QString::fromLatin1(discount);
    row[colNetBase] = QString::fromLatin1(net);
    return row;
}

TEST(ReturnGrid, AmountsArePoRatedFromTheWholeReceivedQuantity) {
    // Each figure worked by hand: the line's amount x returned / received, rounded once to the
    // cent, halves away from zero as every amount shown.
    struct Case {
        const char* received;
        const char* amount;
        const char* discount;
        const char* net;
        double returned;
        const char* amountShown;
        const char* discountShown;
        const char* netShown;
    };
    const Case cases[] = {
        {"4", "1,000.00", "100.00", "900.00", 1, "250.00", "25.00", "225.00"},
        // A fraction is pro-rated for its whole number (2.5 -> 2).
        {"4", "1,000.00", "100.00", "900.00", 2.5, "500.00", "50.00", "450.00"},
        // 105.00 / 7 = 15.00 a unit: three are 45.00.
        {"7", "105.00", "0.00", "105.00", 3, "45.00", "0.00", "45.00"},
        // 100.00 / 3: one is 33.333.. -> 33.33, two 66.666.. -> 66.67.
        {"3", "100.00", "10.00", "90.00", 1, "33.33", "3.33", "30.00"},
        {"3", "100.00", "10.00", "90.00", 2, "66.67", "6.67", "60.00"},
        // Half a cent goes away from zero: 0.05 / 2 = 0.025 -> 0.03; a credit line's -0.03.
        {"2", "0.05", "0.00", "-0.05", 1, "0.03", "0.00", "-0.03"},
        // 3,000,000,000,000.01 / 2 = 1,500,000,000,000.005 -> .01: a double's division and its
        // fifteen digits made it 1,500,000,000,000.00, a centavo short.
        {"2", "3,000,000,000,000.01", "0.00", "3,000,000,000,000.01", 1, "1,500,000,000,000.01", "0.00",
         "1,500,000,000,000.01"},
        // 9,999,999,999,999.99 / 2 = 4,999,999,999,999.995 -> 5,000,000,000,000.00.
        {"4", "9,999,999,999,999.99", "0.00", "0.00", 2, "5,000,000,000,000.00", "0.00", "0.00"},
        // 20,000 of 30,000 units of 9,000,000,000,000.00: two thirds, 6,000,000,000,000.00 (the
        // amount times the units is far beyond 64 bits).
        {"30000", "9,000,000,000,000.00", "0.00", "0.00", 20000, "6,000,000,000,000.00", "0.00", "0.00"},
    };
    for (const Case& c : cases) {
        const QStringList row = Returned(LineOf(c.received, c.amount, c.discount, c.net), c.returned);
        const std::string name = std::string(c.amount) + " " + std::to_string(c.returned) + "/" + c.received;
        EXPECT_EQ(row[colAmount], QString::fromLatin1(c.amountShown)) << name;
        EXPECT_EQ(row[colDiscount], QString::fromLatin1(c.discountShown)) << name;
        EXPECT_EQ(row[colNet], QString::fromLatin1(c.netShown)) << name;
    }
    // Nothing received: no amounts rather than a division by zero.
    const QStringList none = Returned(LineOf("0", "100.00", "0.00", "100.00"), 1);
    EXPECT_TRUE(none[colAmount].isEmpty());
    EXPECT_TRUE(none[colNet].isEmpty());
    EXPECT_EQ(CellNumber(QStringLiteral("1,234.50")), 1234.5);
    EXPECT_EQ(CellNumber(QStringLiteral("abc")), 0);
    EXPECT_EQ(CellAmount(QStringLiteral("1,234.50")), rt::Currency::FromCents(123450));
    EXPECT_EQ(CellAmount(QStringLiteral("abc")), rt::Currency());
}

TEST(ReturnGrid, TheQuantityThatEmptiesTheItemTakesWhatIsLeftOfIt) {
    // 100.00 for 7: six returns of one at 14.29 leave 14.26 for the seventh; 100.00 for 3: two
    // returns of one at 33.33 leave 33.34 for the third, so the three return 100.00.
    struct Case {
        const char* received;
        const char* status;  // quantity left
        const char* left;    // net left
        double returned;
        const char* net;     // worked by hand
    };
    const Case cases[] = {
        {"7", "7", "100.00", 1, "14.29"},  // a part: pro-rated from the whole
        {"7", "7", "100.00", 7, "100.00"}, // all of it
        {"7", "1", "14.26", 1, "14.26"},   // the last one: what is left, not 14.29
        {"7", "3", "42.84", 3, "42.84"},   // the last three at once
        {"7", "3", "42.84", 2, "28.57"},   // two of the three left: still a part
        {"7", "1", "", 1, "14.29"},        // nothing known of what is left: the pro-rate
        {"3", "3", "100.00", 1, "33.33"},
        {"3", "2", "66.67", 1, "33.33"},
        {"3", "1", "33.34", 1, "33.34"},
    };
    for (const Case& c : cases) {
        QStringList row = LineOf(c.received, "100.00", "0.00", "100.00");
        row[colStatus] = QString::fromLatin1(c.status);
        row[colAmountLeft] = row[colNetLeft] = QString::fromLatin1(c.left);
        row[colDiscountLeft] = *c.left ? QStringLiteral("0.00") : QString();
        row = Returned(row, c.returned);
        EXPECT_EQ(row[colNet], QString::fromLatin1(c.net)) << c.status << "/" << c.returned;
        EXPECT_EQ(row[colAmount], QString::fromLatin1(c.net)) << c.status << "/" << c.returned;
    }
}

}  // namespace
