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

TEST(ReturnGrid, AmountsArePoRatedFromTheWholeReceivedQuantity) {
    QStringList row;
    for (int c = 0; c < kReturnColumns; ++c) row << QString();
    row[colQtyRec] = QStringLiteral("4");
    row[colAmountBase] = QStringLiteral("1,000.00");
    row[colDiscountBase] = QStringLiteral("100.00");
    row[colNetBase] = QStringLiteral("900.00");
    ProRated p = ProRate(row, 1);
    EXPECT_EQ(p.amount, QStringLiteral("250.00"));
    EXPECT_EQ(p.discount, QStringLiteral("25.00"));
    EXPECT_EQ(p.net, QStringLiteral("225.00"));
    // A fraction is pro-rated for its whole number (2.5 -> 2).
    EXPECT_EQ(ProRate(row, 2.5).net, QStringLiteral("450.00"));
    row[colQtyRec] = QStringLiteral("3");
    row[colAmountBase] = QStringLiteral("100.00");
    EXPECT_EQ(ProRate(row, 2).amount, QStringLiteral("66.67"));
    // Nothing received: no amounts rather than a division by zero.
    row[colQtyRec] = QStringLiteral("0");
    EXPECT_TRUE(ProRate(row, 1).amount.isEmpty());
    EXPECT_EQ(CellNumber(QStringLiteral("1,234.50")), 1234.5);
    EXPECT_EQ(CellNumber(QStringLiteral("abc")), 0);
}

TEST(ReturnGrid, TheQuantityThatEmptiesTheItemTakesWhatIsLeftOfIt) {
    // 100.00 for 7: six returns of one at 14.29 leave 14.26 for the seventh.
    struct Case {
        const char* status;  // quantity left
        const char* left;    // net left
        double returned;
        const char* net;     // worked by hand
    };
    const Case cases[] = {
        {"7", "100.00", 1, "14.29"},  // a part: pro-rated from the whole
        {"7", "100.00", 7, "100.00"}, // all of it
        {"1", "14.26", 1, "14.26"},   // the last one: what is left, not 14.29
        {"3", "42.84", 3, "42.84"},   // the last three at once
        {"3", "42.84", 2, "28.57"},   // two of the three left: still a part
        {"1", "", 1, "14.29"},        // nothing known of what is left: the pro-rate
    };
    for (const Case& c : cases) {
        QStringList row;
        for (int k = 0; k < kReturnColumns; ++k) row << QString();
        row[colQtyRec] = QStringLiteral("7");
        row[colStatus] = QString::fromLatin1(c.status);
        row[colAmountBase] = row[colNetBase] = QStringLiteral("100.00");
        row[colDiscountBase] = QStringLiteral("0.00");
        row[colAmountLeft] = row[colNetLeft] = QString::fromLatin1(c.left);
        row[colDiscountLeft] = *c.left ? QStringLiteral("0.00") : QString();
        const ProRated p = ProRate(row, c.returned);
        EXPECT_EQ(p.net, QString::fromLatin1(c.net)) << c.status << "/" << c.returned;
        EXPECT_EQ(p.amount, QString::fromLatin1(c.net)) << c.status << "/" << c.returned;
    }
}

}  // namespace
