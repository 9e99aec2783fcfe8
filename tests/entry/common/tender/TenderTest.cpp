#include "entry/common/tender/Tender.h"
#include "entry/common/save/ReceiptInvariants.h"

#include <gtest/gtest.h>

using namespace entry;
using rt::Currency;

TEST(Tender, CardCheckAndTypedTotalChecks) {
    struct Case { QString text; bool typedTotal; bool ok; QString message; QString text_after; };
    const QString invalid = "Invalid entry for Total Payment.";
    const QString notPositive = "Total Payment must not be Zero or less than Zero.";
    const Case cases[] = {
        {"", false, true, "", ""},
        {"   ", false, true, "", "   "},
        {"ABC", false, false, invalid, "ABC"},
        {"0", false, false, notPositive, "0"},
        {"-5", false, false, notPositive, "-5"},
        {"1250.5", false, true, "", "1,250.50"},
        {"1,000", false, true, "", "1,000.00"},
        {"", true, false, invalid, ""},
        {"0.00", true, false, notPositive, "0.00"},
        {"5000", true, true, "", "5,000.00"},
    };
    for (const Case& c : cases) {
        const TenderCheck r = c.typedTotal ? CheckTypedTotal(c.text) : CheckTenderAmount(c.text);
        EXPECT_EQ(r.ok, c.ok) << c.text.toStdString();
        EXPECT_EQ(r.message, c.message) << c.text.toStdString();
        EXPECT_EQ(r.text, c.text_after) << c.text.toStdString();
    }
}

TEST(Tender, ProposalsOfCashAndTendered) {
    const auto c = [](qint64 cents) { return Currency::FromCents(cents); };
    EXPECT_EQ(ProposeCashAmount(c(100000), c(20000), c(30000)), c(50000));
    EXPECT_EQ(ProposeCashAmount(Currency(), Currency(), Currency()), Currency());
    // Temporary receipts of 1,000.00 applied to charges of 1,250.50: 250.50 in cash.
    EXPECT_EQ(ProposeCashAmount(c(125050), Currency(), Currency(), c(100000)), c(25050));
    // Receipts applied above what check and card leave: nothing more in cash, never below 0.
    EXPECT_EQ(ProposeCashAmount(c(100000), c(40000), Currency(), c(70000)), Currency());
    // A charge of a fraction of a cent is proposed as its box shows it: 0.125 as 0.13.
    EXPECT_EQ(ProposeCashAmount(Currency::FromUnits(1250), Currency(), Currency()), c(13));
    EXPECT_EQ(ProposeCashTendered("", "500.00"), "500.00");
    EXPECT_EQ(ProposeCashTendered(" ", "500.00"), "500.00");
    EXPECT_EQ(ProposeCashTendered("1000", "500.00"), "1000");
}

TEST(Tender, CashTenderedAndChange) {
    struct Case { QString tendered; QString cash; bool ok; QString message; QString text; QString change; qint64 changeCents; };
    const Case cases[] = {
        {"1000", "500.00", true, "", "1,000.00", "500.00", 50000},
        {"0", "0.00", true, "", "0.00", "0.00", 0},
        {"", "500.00", false, "Invalid entry for Cash Tendered.", "", "", 0},
        {"0", "500.00", false, "Cash Tendered must not be Zero or less than Zero.", "", "", 0},
        {"499.99", "500.00", false, "Cash Tendered must not be lesser than the Cash Amount.", "", "", 0},
        {"2,000.50", "1,234.25", true, "", "2,000.50", "766.25", 76625},
        // A check or card paying everything: no cash, so nothing tendered and no change.
        {"1,250.50", "0.00", false, "There is no Cash Amount to pay: Cash Tendered must be 0.00.", "", "", 0},
        {"1000", "", false, "There is no Cash Amount to pay: Cash Tendered must be 0.00.", "", "", 0},
    };
    for (const Case& c : cases) {
        const TenderedCheck r = CheckCashTendered(c.tendered, c.cash);
        EXPECT_EQ(r.ok, c.ok) << c.tendered.toStdString();
        EXPECT_EQ(r.message, c.message) << c.tendered.toStdString();
        if (!c.ok) continue;
        EXPECT_EQ(r.text, c.text);
        EXPECT_EQ(r.changeText, c.change);
        EXPECT_EQ(r.change, Currency::FromCents(c.changeCents));
    }
}

TEST(Tender, ChangeDueIsWorkedOutForEveryReceipt) {
    // A skipped tendered box means the exact cash: no change, whatever an earlier receipt left.
    EXPECT_EQ(ChangeDue(rt::ReadBox("500.00"), rt::ReadBox("")), Currency());
    EXPECT_EQ(ChangeDue(rt::ReadBox("500.00"), rt::ReadBox("1,000.00")), Currency::FromCents(50000));
    EXPECT_EQ(ChangeDue(rt::ReadBox(""), rt::ReadBox("")), Currency());
    // No cash: no change, whatever was typed as tendered.
    EXPECT_EQ(ChangeDue(rt::ReadBox("0.00"), rt::ReadBox("1,250.50")), Currency());
    EXPECT_EQ(TotalPayment(Currency::FromCents(50000), Currency::FromCents(30050), Currency::FromCents(120000)),
              Currency::FromCents(200050));
}

// What the save's own check refuses of a master row's tender: the change is the cash tendered
// less the receipt's own cash, and a receipt with none of its own cash tendered nothing.
TEST(Tender, AMasterRowsChangeIsItsTenderedLessItsOwnCash) {
    struct Case {
        const char* label;
        qint64 cash, check, tendered, change, carried;  // cents
        const char* breach;
    } const cases[] = {
        {"a check paying all, the proposal kept as tendered", 0, 125050, 125050, 125050, 0,
         "cash tendered 1,250.50 and change 1,250.50 with no cash"},
        {"a check paying all", 0, 125050, 0, 0, 0, ""},
        {"change short of tendered less cash", 50000, 0, 100000, 40000, 0,
         "change 400.00 where the cash tendered less the cash is 500.00"},
        {"change as tendered less cash", 50000, 0, 100000, 50000, 0, ""},
        {"a temporary receipt's cash paying all", 50000, 0, 0, 0, 50000, ""},
        {"tendered over a temporary receipt's cash", 50000, 0, 20000, 20000, 50000,
         "cash tendered 200.00 and change 200.00 with no cash"},
    };
    for (const Case& c : cases) {
        const entry::MasterTender m{Currency::FromCents(c.cash),     Currency::FromCents(c.check), Currency(),
                                    Currency::FromCents(c.tendered), Currency::FromCents(c.change),
                                    Currency::FromCents(c.carried)};
        EXPECT_EQ(entry::TenderBreach(m), QLatin1String(c.breach)) << c.label;
    }
}
