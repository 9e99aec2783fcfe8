// The slip loaders over the line models, on small fixtures of assessment and charge-slip rows.

#include "entry/amounts/EntryAmounts.h"
#include "entry/common/lines/OrColumnMaps.h"
#include "entry/common/discounts/DiscountLookups.h"
#include "entry/common/lines/LineLookups.h"
#include "entry/common/slips/SlipLoading.h"
#include "platform/db/StatementLog.h"
#include "support/DemoDatabase.h"

#include <gtest/gtest.h>

using entry::ItemField;
using entry::ItemLine;
using entry::PaymentField;
using rt::Currency;

namespace {

// Expected amounts go through ParseAmount, so the tests compare Currency with Currency and no
// double rounding can hide a lost centavo.
Currency Amt(const char* text) { return entry::ParseAmount(QString::fromLatin1(text)); }

// Each test gets its own fixture object, with a new database, models and result. A test inserts
// its slip rows, runs a loader through a context, then reads three things: the line models,
// loaded_, and the messages kept in shown_ and styles_.
class SlipLoadingTest : public ::testing::Test {
protected:
    void SetUp() override { db_ = demo_.Open(); }

    // One assessment item row; `more` adds "column = value" pairs to the insert.
    void Assess(const QString& slip, const QString& revenue, const QString& item, const QString& description,
                const QString& quantity, const QString& amount, const QString& location,
                const QString& moreColumns = {}, const QString& moreValues = {}) {
        // Slip, revenue, item and description are quoted here, but quantity, amount and location
        // go in as raw SQL. A caller can therefore pass null, and a location text must bring its
        // own quotes, as in "'RAD'". moreColumns and moreValues must each start with a comma and
        // hold the same number of entries, or the insert fails.
        db_.Execute(QStringLiteral("insert into billing..tbCashAssessment (RefNum, PatientName, IDNum, HospNum, "
                                   "DepartmentID, RevenueID, ItemID, Description, Quantity, Amount, LocationID, "
                                   "AccountCode, UserID, CheckerID, RecordStatus") +
                    moreColumns + QStringLiteral(") values ('") + slip +
                    QStringLiteral("', 'CRUZ, ANA', 'CASH', '000900', 'LB', '") + revenue + QStringLiteral("', '") +
                    item + QStringLiteral("', '") + description + QStringLiteral("', ") + quantity +
                    QStringLiteral(", ") + amount + QStringLiteral(", ") + location +
                    QStringLiteral(", '4020', '3001', '3005', ''") + moreValues + QStringLiteral(")"));
    }
    // The defaults (empty status, not revoked, no expiry) make a slip that loads; the refusal test
    // changes one of them at a time.
    void Charge(const QString& slip, const QString& revenue, const QString& item, const QString& description,
                const QString& quantity, const QString& amount, const QString& location,
                const QString& status = QString(), int revoked = 0, const QString& expiry = QStringLiteral("null")) {
        // The status is quoted here but the expiry goes in raw, so a test can pass an expression
        // such as dateadd(day, -2, getdate()) and have the server work it out.
        db_.Execute(QStringLiteral("insert into billing..tbBillChargeSlip (RefNum, PatientName, IDNum, HospNum, "
                                   "DepartmentID, RevenueID, ItemID, Description, Quantity, Amount, LocationID, "
                                   "AccountCode, RecordStatus, Revoked, ExpiryDate, Communication) values ('") +
                    slip + QStringLiteral("', 'REYES, JOSE', '24009', '000901', 'XR', '") + revenue +
                    QStringLiteral("', '") + item + QStringLiteral("', '") + description + QStringLiteral("', ") +
                    quantity + QStringLiteral(", ") + amount + QStringLiteral(", ") + location +
                    QStringLiteral(", '4010', '") + status + QStringLiteral("', ") + QString::number(revoked) +
                    QStringLiteral(", ") + expiry + QStringLiteral(", '1')"));
    }

    // The context starts on payment row 0. Its message callback records the text and style and
    // answers 1, so a refusal can be checked without a dialog opening.
    entry::SlipLoadContext Context() {
        return entry::SlipLoadContext{db_, site_, payments_, items_, 0, payor_,
                                      [this](const QString& p, int style) {
                                          shown_ << p;
                                          styles_.push_back(style);
                                          return 1;
                                      }};
    }
    // The context is built anew for each load, so a change to site_ or payor_ between two loads
    // reaches the second. Tests that load onto another payment line call Context() themselves and
    // set currentPaymentRow.
    bool LoadCharge(const QString& slip) {
        auto ctx = Context();
        return entry::LoadChargeSlip(ctx, slip, loaded_);
    }
    bool LoadAssessment(const QString& slip) {
        auto ctx = Context();
        return entry::LoadCashAssessment(ctx, slip, loaded_);
    }
    // The slip references of the item lines, top to bottom.
    QStringList ItemSlips() const {
        // A row without a slip gives an empty text instead of being skipped, so a comparison also
        // checks where blank rows stand.
        QStringList out;
        for (const ItemLine& l : items_.lines()) out << l.SlipReference;
        return out;
    }

    // Declared before db_ because members are destroyed in reverse order: the connection goes
    // first, then the database it was opened from.
    support::DemoDatabase demo_{support::DemoDatabase::Rows::SchemaOnly};
    db::Connection db_;
    session::Site site_;
    QString payor_;
    // A new line model already holds one blank line, which is why tests write to row 0 without
    // appendLine() and append only from row 1 on.
    entry::PaymentLineModel payments_{entry::OrPaymentColumns()};
    entry::ItemLineModel items_{entry::OrItemColumns(false, false)};
    // The same object receives every load of a test, so values left over from an earlier slip
    // would show up in a later one.
    entry::LoadedSlip loaded_;
    // shown_ and styles_ are filled together, so the same index in both belongs to one message;
    // clear both before counting again.
    QStringList shown_;
    std::vector<int> styles_;
};

// Covers the whole result of a charge-slip load: the statements in order, the item lines, the
// default discounts and the header totals.
TEST_F(SlipLoadingTest, ChargeSlipItemsTheirDefaultDiscountsAndTheStatementsSent) {
    Charge("CS1", "XR", "CXR-PA", "CHEST", "1", "3000", "'RAD'");
    Charge("CS1", "XR", "SK", "SKULL", "2", "3000", "''");
    Charge("CS1", "XR", "US", "ULTRA", "1", "2500", "null");
    Charge("CS1", "XR", "NQ", "NO QUANTITY", "null", "150", "null");
    // Only CXR-PA gets a listed name, so row 0 shows the replacement and the SKULL row shows that
    // the slip's own text stays when the look-up finds nothing.
    db_.Execute(QStringLiteral("insert into billing..tbBillExamlisting (RevenueID, ItemID, ItemName) "
                               "values ('XR', 'CXR-PA', 'CHEST PA')"));
    // The log starts after the inserts, so index 0 is the first statement of the load and not one
    // of the fixture's.
    db::StatementLog log;
    // The number is typed in lower case. The statements send it as typed, while the header and the
    // item lines carry "CS1" as it is on file.
    ASSERT_TRUE(LoadCharge("cs1"));
    EXPECT_TRUE(shown_.isEmpty());
    ASSERT_GE(log.Texts().size(), 3);
    EXPECT_EQ(log.Texts()[0], "BILLING..spCash_ChargeStatus 'cs1'");
    EXPECT_EQ(log.Texts()[1], "BILLING..spCash_LoadChargeSlip 'cs1'");
    EXPECT_EQ(log.Texts()[2], "BILLING..spCash_ItemName 'XR','CXR-PA'");
    // Two statements for the slip, its status and its rows, then one name look-up for each of the
    // four items.
    EXPECT_EQ(log.Texts().size(), 6);

    ASSERT_EQ(items_.lineCount(), 4);
    const ItemLine& first = items_.line(0);
    EXPECT_EQ(first.SlipMark, "*");
    EXPECT_EQ(first.Description, "CHEST PA");  // the item's name replaces the slip's text
    EXPECT_EQ(items_.line(1).Description, "SKULL");
    EXPECT_EQ(first.SlipReference, "CS1");
    EXPECT_EQ(first.StockFlag, "1");
    EXPECT_EQ(first.Communication, "1");
    EXPECT_EQ(first.Hospnum, "000901");
    EXPECT_EQ(first.AccountCode, "4010");
    // The assessment loader fills this field from its rows; for a charge slip it stays empty.
    EXPECT_EQ(first.AssessID, "");
    struct Case { int row; double qty; const char* unit; const char* gross; const char* discount; };
    // The discount is 20 percent of the gross for a row located in 'RAD' or with a gross of up to
    // 2,500: 3,000 in 'RAD' gives 600, 2,500 gives 500 and 150 gives 30. SK has no location and a
    // gross of 3,000, so it gets none, although its unit cost is only 1,500. The null quantity of
    // the last row counts as 1.
    for (const Case& c : {Case{0, 1, "3000", "3000", "600"}, Case{1, 2, "1500", "3000", "0"},
                          Case{2, 1, "2500", "2500", "500"}, Case{3, 1, "150", "150", "30"}}) {
        SCOPED_TRACE(c.row);
        const ItemLine& l = items_.line(c.row);
        EXPECT_EQ(l.Quantity, c.qty);
        EXPECT_EQ(l.UnitCost, Amt(c.unit));
        EXPECT_EQ(l.GrossAmount, Amt(c.gross));
        EXPECT_EQ(l.LoaderDiscount, Amt(c.discount));
    }
    const entry::LoadedSlipHeader& h = loaded_.header;
    EXPECT_EQ(h.SlipNumber, "CS1");
    EXPECT_EQ(h.SlipPayorName, "REYES, JOSE");
    // A charge slip's description is the first row's text as written on the slip, not the
    // looked-up "CHEST PA" and not a joined list as for an assessment.
    EXPECT_EQ(h.SlipDescription, "CHEST");
    EXPECT_EQ(h.SlipFromCharge, "Y");
    EXPECT_EQ(h.SlipCreditTrans, "N");
    EXPECT_EQ(h.SlipIDNum, "24009");
    // 3,000 + 3,000 + 2,500 + 150 = 8,650; the discount below is 600 + 0 + 500 + 30 = 1,130.
    EXPECT_EQ(h.SlipAmount, Amt("8650"));
    EXPECT_EQ(h.SlipDiscount, Amt("1130"));
    // Loyalty cards off: no loyalty flags, no bases.
    EXPECT_EQ(first.WithLoyaltyPoints, "");
    EXPECT_EQ(h.SlipPatientLoyaltyBase, Currency());
}

// The unit cost is the amount over the quantity, worked exactly and rounded once as its "0.00"
// text shows it: 12.25 for 2 units is 6.125, shown 6.13 (halves to the even cent made it
// 6.12); 3,000,000,000,000.01 for 2 is 1,500,000,000,000.005, 1,500,000,000,000.01 (a double's
// quotient lost the half centavo); 100.00 for 3 is 33.33; half a unit of 0.75 is 1.50. The
// quantity and the gross follow the same rule.
TEST_F(SlipLoadingTest, TheUnitCostIsTheAmountOverTheQuantityRoundedOnceAsShown) {
    // Quantity and amount are kept as text so that they reach the SQL as exact decimals; a double
    // could not hold 3,000,000,000,000.01 exactly.
    struct Case { const char* quantity; const char* amount; double qty; const char* unit; const char* gross; };
    const Case cases[] = {
        {"2", "12.25", 2, "6.13", "12.25"},
        {"2", "3000000000000.01", 2, "1500000000000.01", "3000000000000.01"},
        {"3", "100", 3, "33.33", "100"},
        {"0.5", "0.75", 0.5, "1.50", "0.75"},
        {"1", "10.125", 1, "10.13", "10.13"},  // an amount on file of a third decimal, as shown
    };
    // All cases go onto one slip, and the amount's text doubles as the item code to tell the rows
    // apart. The checks below pair row r with cases[r], so they rely on the items loading in the
    // order of insertion.
    for (const Case& c : cases)
        Charge("CU1", "XR", QString::fromLatin1(c.amount), "ITEM", c.quantity, c.amount, "null");
    ASSERT_TRUE(LoadCharge("CU1"));
    ASSERT_EQ(items_.lineCount(), int(std::size(cases)));
    for (int r = 0; r < items_.lineCount(); ++r) {
        const Case& c = cases[r];
        SCOPED_TRACE(c.amount);
        const ItemLine& l = items_.line(r);
        EXPECT_EQ(l.Quantity, c.qty);
        EXPECT_EQ(l.UnitCost, Amt(c.unit));
        EXPECT_EQ(l.GrossAmount, Amt(c.gross));
    }
}

// The status is checked before anything is written: each refusal shows exactly one message,
// returns false, and leaves both the item grid and the header as they were.
TEST_F(SlipLoadingTest, ChargeSlipRefusalsShowTheirMessageAndLeaveTheLinesAlone) {
    struct Case { const char* slip; const char* status; int revoked; const char* expiry; QString message; int style; };
    const Case cases[] = {
        {"CR", "", 1, "null", entry::slipmsg::kRevoked, 48},
        {"CE", "", 0, "dateadd(day, -2, getdate())", entry::slipmsg::kExpired, 48},
        {"CP", "P", 0, "null", entry::slipmsg::kChargePaid, 64},
    };
    // The grid's only row is filled beforehand, so an item loaded in spite of the refusal would
    // need a second row and change the count.
    items_.setText(0, ItemField::DeptCode, QStringLiteral("LB"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slip);
        Charge(c.slip, "XR", "A", "A", "1", "100", "null", c.status, c.revoked, c.expiry);
        shown_.clear();
        styles_.clear();
        EXPECT_FALSE(LoadCharge(c.slip));
        ASSERT_EQ(shown_.size(), 1);
        EXPECT_EQ(shown_[0], c.message);
        EXPECT_EQ(styles_[0], c.style);
        EXPECT_EQ(items_.lineCount(), 1);
        EXPECT_EQ(loaded_.header.SlipNumber, "");
    }
    // Not on file: no message, nothing loaded.
    shown_.clear();
    // An unknown number also returns false, so a caller can tell it from a refusal only by the
    // missing message.
    EXPECT_FALSE(LoadCharge(QStringLiteral("NONE")));
    EXPECT_TRUE(shown_.isEmpty());
}

TEST_F(SlipLoadingTest, EveryLoadStartsFromACleanHeader) {
    Assess("AS1", "LB", "CBC", "CBC", "1", "500", "null", QStringLiteral(", CardNum, CardTypeID, ManuGross, "
                                                               "ManuDiscount"),
           QStringLiteral(", 'DC-1', 'GOLD', 500, 50"));
    Charge("CS1", "XR", "A", "A", "1", "100", "null");
    ASSERT_TRUE(LoadAssessment(QStringLiteral("AS1")));
    // These checks prove the assessment really filled the fields; without them the empty values
    // expected after the charge slip would show nothing.
    EXPECT_EQ(loaded_.header.SlipCardNum, "DC-1");
    EXPECT_EQ(loaded_.header.SlipItemID, "CBC");
    EXPECT_EQ(loaded_.SlipManuGross, Amt("500"));
    // The loader works out which items belong to which payment line from the line's Reference, so
    // the test writes it here, as the slip box does in use. AS1 then has a line of its own before
    // CS1 loads onto the next one.
    payments_.setText(0, PaymentField::Reference, QStringLiteral("AS1"));
    payments_.appendLine();
    auto ctx = Context();
    ctx.currentPaymentRow = 1;
    ASSERT_TRUE(entry::LoadChargeSlip(ctx, QStringLiteral("CS1"), loaded_));
    // The charge slip carries nothing of the assessment before it.
    EXPECT_EQ(loaded_.header.SlipCardNum, "");
    EXPECT_EQ(loaded_.header.SlipCardTypeID, "");
    EXPECT_EQ(loaded_.header.SlipItemID, "");
    EXPECT_EQ(loaded_.header.SlipCheckerID, "");
    EXPECT_EQ(loaded_.SlipManuGross, Currency());
    EXPECT_EQ(loaded_.SlipManuDiscount, Currency());
    EXPECT_EQ(loaded_.header.SlipDiscountClass, "");
    // The assessment's items stay with their own line.
    EXPECT_EQ(ItemSlips(), (QStringList{"AS1", "CS1"}));
}

// Items follow their payment line: loading onto a line takes out what that line brought before,
// whether it was the same slip or another, and leaves the items of other lines in place.
TEST_F(SlipLoadingTest, ReloadingReplacesTheSlipsItemsAndAnotherSlipOnTheLineTakesTheEarliersOut) {
    Charge("CS1", "XR", "A", "A", "1", "100", "null");
    Charge("CS1", "XR", "B", "B", "1", "100", "null");
    Charge("CS2", "LB", "C", "C", "1", "100", "null");
    Charge("CS3", "LB", "D", "D", "1", "100", "null");
    // Line 1 holds CS3 with its item.
    ASSERT_TRUE(LoadCharge(QStringLiteral("CS3")));
    payments_.setText(0, PaymentField::Reference, QStringLiteral("CS3"));
    // Line 2: CS1, twice.
    payments_.appendLine();
    auto ctx = Context();
    ctx.currentPaymentRow = 1;
    payments_.setText(1, PaymentField::Reference, QStringLiteral("CS1"));
    ASSERT_TRUE(entry::LoadChargeSlip(ctx, QStringLiteral("CS1"), loaded_));
    // The second load must replace the two CS1 rows; if it only appended, four would be listed
    // below.
    ASSERT_TRUE(entry::LoadChargeSlip(ctx, QStringLiteral("CS1"), loaded_));
    EXPECT_EQ(ItemSlips(), (QStringList{"CS3", "CS1", "CS1"}));
    // The slip box has already written CS2 into line 2 when CS2 loads: CS1's items go all the
    // same, CS3's stay with line 1.
    payments_.setText(1, PaymentField::Reference, QStringLiteral("CS2"));
    // No payment line names CS1 any more at this point, so its items cannot be found through the
    // current line's Reference, yet they must still go.
    ASSERT_TRUE(entry::LoadChargeSlip(ctx, QStringLiteral("CS2"), loaded_));
    EXPECT_EQ(ItemSlips(), (QStringList{"CS3", "CS2"}));
}

TEST_F(SlipLoadingTest, ItemsBelowAnEmptyRowAreNeverCut) {
    Charge("CS1", "XR", "A", "A", "1", "100", "null");
    Charge("CS1", "XR", "B", "B", "1", "100", "null");
    // A typed row without a department code above an earlier slip's item.
    items_.setText(0, ItemField::Description, QStringLiteral("TYPED"));
    items_.appendLine();
    items_.setText(1, ItemField::DeptCode, QStringLiteral("PH"));
    items_.setText(1, ItemField::SlipReference, QStringLiteral("OLD"));
    payments_.setText(0, PaymentField::Reference, QStringLiteral("OLD"));
    payments_.appendLine();
    auto ctx = Context();
    ctx.currentPaymentRow = 1;
    ASSERT_TRUE(entry::LoadChargeSlip(ctx, QStringLiteral("CS1"), loaded_));
    EXPECT_EQ(ItemSlips(), (QStringList{"CS1", "OLD", "CS1"}));
}

// Runs with isAllowedDefaultProcess left at its default, which selects spCash_LoadAssessment and
// the loader's own 20 percent discounts.
TEST_F(SlipLoadingTest, StandardModeAssessmentDiscountsAndDescription) {
    Assess("AS1", "XR", "X1", "X-RAY", "1", "10000", "'RAD'");
    Assess("AS1", "XR", "X2", "X-RAY", "1", "2500", "null");
    Assess("AS1", "LB", "CBC", "CBC", "1", "2600", "null");
    Assess("AS1", "LB", "NQ", "NO QUANTITY", "null", "75", "null");
    db::StatementLog log;
    // The blanks around the number are trimmed for the statement, but the header keeps the text as
    // typed, so SlipNumber can differ from the number on file.
    ASSERT_TRUE(LoadAssessment(QStringLiteral(" AS1 ")));
    EXPECT_EQ(log.Texts().value(0), "BILLING..spCash_LoadAssessment 'AS1'");
    EXPECT_EQ(log.Texts().value(1), "BILLING..spCash_ItemName 'XR','X1'");
    ASSERT_EQ(items_.lineCount(), 4);
    // The same limit applies as for charge slips: 10,000 passes because of its location and 2,500
    // because of its amount, while 2,600 without a location gets nothing.
    EXPECT_EQ(items_.line(0).LoaderDiscount, Amt("2000"));
    EXPECT_EQ(items_.line(1).LoaderDiscount, Amt("500"));
    EXPECT_EQ(items_.line(2).LoaderDiscount, Currency());
    // A null quantity reads as 1, so the unit cost is the whole amount.
    EXPECT_EQ(items_.line(3).Quantity, 1);
    EXPECT_EQ(items_.line(3).UnitCost, Amt("75"));
    EXPECT_EQ(items_.line(0).CheckerID, "3005");
    EXPECT_EQ(items_.line(0).IDNum, "CASH");
    EXPECT_FALSE(items_.line(0).AssessID.isEmpty());
    const entry::LoadedSlipHeader& h = loaded_.header;
    EXPECT_EQ(h.SlipNumber, " AS1 ");
    // The rows' texts are joined with blanks and a repeated one is used once: X1 and X2 both say
    // "X-RAY".
    EXPECT_EQ(h.SlipDescription, "X-RAY CBC NO QUANTITY");
    EXPECT_EQ(h.SlipAmount, Amt("15175"));
    // 2,000 + 500 + 0 + 15, the last being 20 percent of the 75.00 row.
    EXPECT_EQ(h.SlipDiscount, Amt("2515"));
    EXPECT_EQ(h.SlipFromCharge, "");
    EXPECT_EQ(h.SlipCheckerID, "3005");
    EXPECT_EQ(loaded_.CurrentHospnum, "000900");
    // Laboratory and X-ray rows in the standard mode leave the discount fields empty.
    EXPECT_EQ(h.SlipDiscountClass, "");
    EXPECT_EQ(h.SlipDiscountRate, 0);
}

TEST_F(SlipLoadingTest, NewModeDiscountsFollowThePayorAndTheRate) {
    // This switch selects spCash_LoadAssessment_New, where the discounts come from the columns of
    // the rows and are not worked out by the loader.
    site_.isAllowedDefaultProcess = true;
    const QString cols = QStringLiteral(", ManuDiscount, DiscountRate, Discount, DiscountName");
    Assess("AS1", "PH", "P1", "TABS", "1", "123.45", "'PHA'", cols, QStringLiteral(", 10, 20, 24.69, 'SD-SENIOR'"));
    // The rate is 20 but the Discount column is 0, and 0 is expected: the rate is not applied to
    // the amount, which would give 100.
    Assess("AS1", "LB", "L1", "LAB", "1", "500", "null", cols, QStringLiteral(", 0, 20, 0, 'SD-SENIOR'"));
    db::StatementLog log;
    payor_ = QStringLiteral("JUAN");
    ASSERT_TRUE(LoadAssessment(QStringLiteral("AS1")));
    EXPECT_EQ(log.Texts().value(0), "BILLING..spCash_LoadAssessment_New 'AS1'");
    EXPECT_EQ(items_.line(0).LoaderDiscount, Amt("24.69"));
    EXPECT_EQ(items_.line(0).ItemDiscount, Currency());
    EXPECT_EQ(items_.line(1).LoaderDiscount, Currency());
    EXPECT_EQ(loaded_.header.SlipDiscount, Amt("24.69"));
    // The new mode takes the discount fields from every row: the last one's stand.
    EXPECT_EQ(loaded_.header.SlipDiscountClass, "SD-SENIOR");
    EXPECT_EQ(loaded_.header.SlipDiscountRate, 20);

    // Only the payor changes between the two loads. With this name the first item takes
    // ManuDiscount, 10, in place of Discount, 24.69, and ItemDiscount is filled as well, where it
    // stayed zero for JUAN.
    payor_ = QStringLiteral("PHARMACY WALK-IN");
    ASSERT_TRUE(LoadAssessment(QStringLiteral("AS1")));
    // The second load replaced the two items; four rows would mean it had added to them.
    EXPECT_EQ(items_.lineCount(), 2);
    EXPECT_EQ(items_.line(0).LoaderDiscount, Amt("10"));
    EXPECT_EQ(items_.line(0).ItemDiscount, Amt("10"));
    EXPECT_EQ(loaded_.header.SlipDiscount, Amt("10"));
}

// A1 and A2 hold the same two rows in opposite order. Each row overwrites the header's discount
// fields, so the result depends on which row comes last.
TEST_F(SlipLoadingTest, DiscountFieldsHoldTheLastRowsValuesInTheStandardMode) {
    const QString cols = QStringLiteral(", Discount, DiscountName, DiscountRate");
    Assess("A1", "LB", "L", "L", "1", "100", "null", cols, QStringLiteral(", 5, 'SD-SENIOR', 20"));
    Assess("A1", "PH", "P", "P", "1", "100", "null", cols, QStringLiteral(", 7, 'PD-PWD', 20"));
    Assess("A2", "PH", "P", "P", "1", "100", "null", cols, QStringLiteral(", 7, 'PD-PWD', 20"));
    Assess("A2", "LB", "L", "L", "1", "100", "null", cols, QStringLiteral(", 5, 'SD-SENIOR', 20"));
    ASSERT_TRUE(LoadAssessment(QStringLiteral("A1")));
    EXPECT_EQ(loaded_.header.SlipDiscountClass, "PD-PWD");
    EXPECT_EQ(loaded_.header.SlipDiscountAmount, Amt("7"));
    ASSERT_TRUE(LoadAssessment(QStringLiteral("A2")));
    // The laboratory row comes last here and empties the fields, wiping the 7 and "PD-PWD" that
    // the pharmacy row had set.
    EXPECT_EQ(loaded_.header.SlipDiscountClass, "");
    EXPECT_EQ(loaded_.header.SlipDiscountAmount, Currency());
}

// Without a package, each base adds up the rows flagged 'Y' in its own column; with a package
// code, the package amount takes the place of both sums.
TEST_F(SlipLoadingTest, LoyaltyBasesAndThePackageRule) {
    site_.isLoyaltyCard = true;
    const QString cols = QStringLiteral(", WithLoyaltyPoints, WithLoyaltyPointsDr, PackageCode, PackageAmount");
    Assess("A1", "LB", "L", "L", "1", "100", "null", cols, QStringLiteral(", 'Y', 'Y', '', null"));
    Assess("A1", "LB", "M", "M", "1", "50", "null", cols, QStringLiteral(", 'N', 'Y', '', null"));
    ASSERT_TRUE(LoadAssessment(QStringLiteral("A1")));
    // Only the first row counts for the patient, 100; both count for the doctor, 100 + 50 = 150.
    EXPECT_EQ(loaded_.header.SlipPatientLoyaltyBase, Amt("100"));
    EXPECT_EQ(loaded_.header.SlipDoctorLoyaltyBase, Amt("150"));
    EXPECT_EQ(items_.line(1).WithLoyaltyPoints, "N");
    EXPECT_FALSE(loaded_.lockDiscountFields);

    Assess("P1", "LB", "L", "L", "1", "100", "null", cols, QStringLiteral(", 'Y', 'Y', 'PKG', 3500"));
    Assess("P1", "XR", "X", "X", "1", "200", "null", cols, QStringLiteral(", 'Y', 'N', 'PKG', 3500"));
    ASSERT_TRUE(LoadAssessment(QStringLiteral("P1")));
    // The package amount stands on both rows but is taken once: 3,500, neither 7,000 nor the 300
    // of the items. The doctor's base is the same although the second row says 'N'.
    EXPECT_EQ(loaded_.header.SlipPatientLoyaltyBase, Amt("3500"));
    EXPECT_EQ(loaded_.header.SlipDoctorLoyaltyBase, Amt("3500"));
    EXPECT_EQ(loaded_.header.SlipPackageCode, "PKG");
    EXPECT_TRUE(loaded_.lockDiscountFields);
}

TEST_F(SlipLoadingTest, AnAssessmentWithoutRowsChangesNoLineAndNullsReadAsEmpty) {
    items_.setText(0, ItemField::DeptCode, QStringLiteral("LB"));
    EXPECT_FALSE(LoadAssessment(QStringLiteral("NONE")));
    EXPECT_EQ(items_.lineCount(), 1);
    // A load that finds no rows still leaves a header that can be read: no credit and a zero
    // amount.
    EXPECT_EQ(loaded_.header.SlipCreditTrans, "N");
    EXPECT_EQ(loaded_.header.SlipAmount, Currency());

    // Nulls where the procedure might leave them: read as empty texts and zeros.
    db_.Execute(QStringLiteral("insert into billing..tbCashAssessment (RefNum, RevenueID, Amount, Quantity, "
                               "ManuGross, ManuDiscount, DiscountRate, Discount, CashPrice, VatExempt, "
                               "WithLoyaltyPoints, CardDiscount) values ('N1', 'LB', null, null, null, null, null, "
                               "null, null, null, null, null)"));
    site_.SiteCode = QStringLiteral("GARPU");
    site_.isLoyaltyCard = true;
    ASSERT_TRUE(LoadAssessment(QStringLiteral("N1")));
    // Row 1, because the "LB" typed into row 0 keeps that row taken.
    EXPECT_EQ(items_.line(1).GrossAmount, Currency());
    // Null must become 1 and not 0, since the unit cost is the amount divided by the quantity.
    EXPECT_EQ(items_.line(1).Quantity, 1);
    EXPECT_EQ(items_.line(1).VatExempt, Currency());
    EXPECT_EQ(loaded_.header.SlipPayorName, "");
}

// The amount shows in full under Amount and again under the slip's state; Available is zero as
// soon as the slip is revoked or expired.
TEST_F(SlipLoadingTest, StatusRowsOfEachStateAndOfANumberNotOnFile) {
    Assess("AV", "LB", "L", "L", "1", "100", "null");
    Assess("RV", "LB", "L", "L", "1", "100", "null");
    // Assess() writes an empty RecordStatus, so the revoked state has to be set afterwards.
    db_.Execute(QStringLiteral("update billing..tbCashAssessment set RecordStatus = 'C' where RefNum = 'RV'"));
    Assess("EX", "LB", "L", "L", "1", "100", "null", QStringLiteral(", ExpiryDate"),
           QStringLiteral(", dateadd(day, -1, getdate())"));
    db::StatementLog log;
    const entry::SlipStatus av = entry::ReadAssessStatus(db_, QStringLiteral("AV"));
    EXPECT_EQ(log.Texts().value(0), "BILLING..spCash_AssessStatus 'AV'");
    EXPECT_EQ(av.Amount, Amt("100"));
    EXPECT_EQ(av.Available, Amt("100"));
    EXPECT_EQ(entry::ReadAssessStatus(db_, QStringLiteral("RV")).Revoked, Amt("100"));
    EXPECT_EQ(entry::ReadAssessStatus(db_, QStringLiteral("RV")).Available, Currency());
    EXPECT_EQ(entry::ReadAssessStatus(db_, QStringLiteral("EX")).Expired, Amt("100"));
    EXPECT_EQ(entry::ReadAssessStatus(db_, QStringLiteral("EX")).Available, Currency());
    // Does two jobs: the apostrophe must be doubled in the statement, or the SQL text would break,
    // and a number not on file must give zero amounts and not an error.
    const entry::SlipStatus none = entry::ReadAssessStatus(db_, QStringLiteral("O'NEIL"));
    EXPECT_EQ(log.Texts().last(), "BILLING..spCash_AssessStatus 'O''NEIL'");
    EXPECT_EQ(none.Amount, Currency());
}

TEST_F(SlipLoadingTest, RemoveSlipLinesKeepsTheGridsLastRow) {
    // clear() leaves one blank row, so a row is appended only from the second slip on.
    auto fill = [this](const QStringList& slips) {
        items_.clear();
        for (int i = 0; i < slips.size(); ++i) {
            if (i > 0) items_.appendLine();
            items_.setText(i, ItemField::SlipReference, slips[i]);
            items_.setText(i, ItemField::DeptCode, QStringLiteral("LB"));
        }
    };
    // The two "A" rows are not next to each other, so the removal must not skip or misplace a row
    // when the ones below move up.
    fill({"A", "B", "A", "C", "D"});
    entry::RemoveSlipLines(items_, QStringLiteral("A"));
    EXPECT_EQ(ItemSlips(), (QStringList{"B", "C", "D"}));
    fill({"B", "A"});
    entry::RemoveSlipLines(items_, QStringLiteral("A"));
    // The last row of the grid is blanked, not removed, so the grid keeps a row to type in.
    EXPECT_EQ(ItemSlips(), (QStringList{"B", ""}));
    EXPECT_TRUE(items_.line(1).IsBlank());
    fill({"A"});
    entry::RemoveSlipLines(items_, QStringLiteral("a"));  // exact text only
    EXPECT_EQ(ItemSlips(), (QStringList{"A"}));
    // An empty slip number must match nothing; otherwise it would take out the items that belong
    // to no slip.
    entry::RemoveSlipLines(items_, QString());
    EXPECT_EQ(ItemSlips(), (QStringList{"A"}));
}

TEST_F(SlipLoadingTest, DeductItemFromLineEndsWhenNoLineCarriesTheSlip) {
    payments_.setText(0, PaymentField::Reference, QStringLiteral("AS1"));
    payments_.setText(0, PaymentField::Amount, QStringLiteral("300"));
    payments_.setText(0, PaymentField::DiscAmount, QStringLiteral("20"));
    // Returns the row it changed. 300 - 100 leaves 200, the discount 20 - 20 leaves 0, and Net is
    // worked out again from the two as 200.
    EXPECT_EQ(entry::DeductItemFromLine(payments_, QStringLiteral("AS1"), Amt("100"), Amt("20")), 0);
    EXPECT_EQ(payments_.line(0).Amount, Amt("200"));
    EXPECT_EQ(payments_.line(0).DiscAmount, Currency());
    EXPECT_EQ(payments_.line(0).Net, Amt("200"));
    EXPECT_EQ(entry::DeductItemFromLine(payments_, QStringLiteral("XX"), Amt("100"), Amt("0")), -1);
    // An empty number is refused with -1 as well, so a payment line without a reference is never
    // reduced by accident.
    EXPECT_EQ(entry::DeductItemFromLine(payments_, QString(), Amt("100"), Amt("0")), -1);
    EXPECT_EQ(payments_.line(0).Amount, Amt("200"));
}

TEST_F(SlipLoadingTest, TheSlipsLineCarriesItsOwnItemsVatExemptAmount) {
    items_.setText(0, ItemField::SlipReference, QStringLiteral("A"));
    items_.setText(0, ItemField::VatExempt, QStringLiteral("10"));
    items_.appendLine();
    items_.setText(1, ItemField::SlipReference, QStringLiteral("B"));
    items_.setText(1, ItemField::VatExempt, QStringLiteral("5"));
    // Only B's own row counts: 5, not the 15 of the whole grid.
    EXPECT_EQ(entry::SlipVatExemptAmount(items_, QStringLiteral("B")), Amt("5"));
}

TEST_F(SlipLoadingTest, SlipPaymentLineFromTheHeader) {
    entry::LoadedSlipHeader h;
    h.SlipNumber = QStringLiteral("AS9");
    h.SlipDescription = QStringLiteral("CBC");
    h.SlipAmount = Amt("1250.5");
    h.SlipOriginalSlip = QStringLiteral("AS1");
    h.SlipPatientLoyaltyBase = Amt("100");
    entry::PaymentLine line;
    // A code left on the line must be cleared when the slip's line is built, as the check for an
    // empty Code shows.
    line.Code = QStringLiteral("XX");
    const entry::PaymentLine plain = entry::SlipPaymentLine(line, h, false);
    EXPECT_EQ(plain.Description, "CBC AS9");
    EXPECT_EQ(plain.SlipMark, "*");
    EXPECT_EQ(plain.Code, "");
    EXPECT_EQ(plain.ReservedAmount, "0");
    // The header carries no discount, so the net equals the amount.
    EXPECT_EQ(plain.Net, Amt("1250.5"));
    EXPECT_EQ(plain.HospitalShare, Currency());
    // With "Y" the description names the original slip, AS1, in place of the slip's own number,
    // AS9. The last argument also changes to true for this call, and HospitalShare then holds the
    // patient's loyalty base.
    h.SlipCreditTrans = QStringLiteral("Y");
    const entry::PaymentLine credit = entry::SlipPaymentLine(line, h, true);
    EXPECT_EQ(credit.Description, "CBC AS1");
    EXPECT_EQ(credit.HospitalShare, Amt("100"));
}

// The check fails for just one combination: a number starting with "PH" whose discount has no
// discount type.
TEST_F(SlipLoadingTest, PharmacyDiscountCheckAndTheNameLookUps) {
    const QString cols = QStringLiteral(", Discount, DiscountType");
    Assess("PH1", "PH", "P", "P", "1", "100", "null", cols, QStringLiteral(", 10, ''"));
    Assess("PH2", "PH", "P", "P", "1", "100", "null", cols, QStringLiteral(", 10, 'SD'"));
    Assess("AS1", "PH", "P", "P", "1", "100", "null", cols, QStringLiteral(", 10, ''"));
    db::StatementLog log;
    EXPECT_FALSE(entry::GetAssessmentDiscount(db_, QStringLiteral("PH1")));
    EXPECT_EQ(log.Texts().value(0),
              "select MAX(DiscountType) as DiscountType, SUM(Discount) as Discount from billing..tbcashassessment "
              "where refnum = 'PH1'");
    EXPECT_TRUE(entry::GetAssessmentDiscount(db_, QStringLiteral("PH2")));
    // AS1 has the same amounts and the same empty type as PH1, so only the prefix of the number
    // makes the difference.
    EXPECT_TRUE(entry::GetAssessmentDiscount(db_, QStringLiteral("AS1")));
    // MAX and SUM without a group by return one row of nulls even when nothing matches, so an
    // unknown number is read as having no discount and passes.
    EXPECT_TRUE(entry::GetAssessmentDiscount(db_, QStringLiteral("PH9")));
    EXPECT_EQ(entry::GetAssessmentRevenue(db_, QStringLiteral("PH1")), "PH");
    EXPECT_EQ(entry::GetAssessmentRevenue(db_, QStringLiteral("NONE")), "");
    db_.Execute(
        QStringLiteral("insert into build_file..tbCoRevenueCode (RevenueID, ItemName) values ('SD', 'SENIOR')"));
    EXPECT_EQ(entry::GetDiscountTypeName(db_, QStringLiteral("SD")), "SD-SENIOR");
    // An unknown code gives an empty text, not a half-built "ZZ-".
    EXPECT_EQ(entry::GetDiscountTypeName(db_, QStringLiteral("ZZ")), "");
}

}  // namespace
