/*
 * Runs the checks made before a receipt is saved, on a complete entry that a test then spoils in
 * one or more places. The Harness holds the entry, the site settings, the planned answers and the
 * records of what was shown or looked up; its Services connect the checks to these fields. A run
 * takes the entry, the site, the services and, for a particular receipt kind, a profile that sets
 * order, messages and exemptions. The tests then compare the result's check number, focus and
 * flags with the boxes recorded.
 */
#include "entry/common/save/SaveChecks.h"

#include <gtest/gtest.h>

using namespace entry;

namespace {

// One message box as the checks asked for it, kept so that a test can compare its text, style and
// title and count how many were shown.
struct Shown { QString prompt; int style; QString title; };

// A complete walk-in cash entry that passes every check, and services that record the boxes.
struct Harness {
    SaveCheckInput in;
    session::Site site;
    std::vector<Shown> shown;
    // Replies to the message boxes, used up in the order the boxes appear. Fill it before the run;
    // 7 stands for No.
    std::vector<int> answers;
    QStringList inputs;
    // These two answers do not depend on which number is asked about, so a test sets only the
    // flag.
    bool billingUsed = false;
    bool overDeposit = false;
    // Answers both the plain question whether a receipt exists and the look-up that also gives its
    // cashier, so the two cannot disagree within a test.
    QStringList onFile;
    QStringList carriedAsPORef;
    // Numbers asked of the look-up with the cashier, found or not. The other look-ups leave no
    // trace here.
    QStringList retrieved;

    // The parts have to agree for the entry to pass: charges and payment are both 1,500.00, the
    // cash box holds the same amount as the one mode of payment, and the single line of 150000
    // cents names a charge slip. Change one of them here and many tests below stop at another
    // check than the one they mean to reach.
    Harness() {
        in.totalAmount = "1,500.00";
        in.totalPayment = "1,500.00";
        in.payor = "CASH";
        in.cashAmount = "1500.00";
        in.paymentCodeText = "CASH TRANS";
        in.refNum = "OR000123A";
        in.idNum = "CASH";
        PaymentLine line;
        line.Reference = "LB0000042";
        line.Amount = rt::Currency::FromCents(150000);
        line.Net = line.Amount;
        in.paymentLines = {line};
    }

    // The functions hold a pointer to this Harness, so it must outlive them and must not be copied
    // or moved in between. They read the fields when called, so a flag set after this call still
    // counts.
    SaveCheckServices Services() {
        SaveCheckServices s;
        s.IsReceiptUsedByBilling = [this](const QString&) { return billingUsed; };
        s.HasOverDepositRefundLine = [this](const QString&) { return overDeposit; };
        s.FindReceipt = [this](const QString& n) { return onFile.contains(n); };
        s.FindReceiptByPORef = [this](const QString& n) { return carriedAsPORef.contains(n); };
        s.RetrieveReceipt = [this](const QString& n) -> std::optional<UsedReceipt> {
            // Recorded before the search, so a number that is not on file is recorded too.
            retrieved << n;
            if (!onFile.contains(n)) return std::nullopt;
            return UsedReceipt{n, "Jose R. Reyes"};
        };
        s.MsgBox = [this](const QString& p, int st, const QString& t) {
            shown.push_back({p, st, t});
            // With no reply planned the box is answered No, so a question a test did not expect is
            // not taken as agreed to.
            if (answers.empty()) return 7;
            // The reply is copied out first, as the erase destroys the element it came from.
            const int a = answers.front();
            answers.erase(answers.begin());
            return a;
        };
        // An unplanned input box gives an empty text; taking the first element of an empty list is
        // not allowed in Qt.
        s.InputBox = [this](const QString&) { return inputs.isEmpty() ? QString() : inputs.takeFirst(); };
        return s;
    }

    // Runs without naming a profile; tests of a particular receipt kind call RunSaveChecks
    // themselves with one.
    SaveCheckResult Run() { return RunSaveChecks(in, site, Services()); }
};

}  // namespace

TEST(SaveChecks, ACompleteEntryPasses) {
    Harness h;
    const SaveCheckResult r = h.Run();
    EXPECT_TRUE(r.passed);
    EXPECT_TRUE(h.shown.empty());
    // The number is looked up even when nothing is wrong, and exactly once.
    EXPECT_EQ(h.retrieved, QStringList{"OR000123A"});
    // No value means the refund question was not asked, which differs from the empty text kept
    // when it was asked and answered No.
    EXPECT_FALSE(r.overDepositPFReceipt.has_value());
}

TEST(SaveChecks, EachCheckStopsWithItsMessageInOrder) {
    struct Case {
        const char* name;
        // Some rows spoil two things to prove the order. The first has a zero total and an empty
        // payor and must stop at 1, not 4; the payor row also empties the cash box and must stop
        // at 4, not 6.
        std::function<void(Harness&)> spoil;
        int check;
        QString prompt;
        int style;
        QString title;
        bool throughEnd;
        SaveFocus focus;
    };
    const Case cases[] = {
        {"zero total", [](Harness& h) { h.in.totalAmount = "0.00"; h.in.payor = ""; }, 1,
         "Total Amount of Charges is Zero.\nPlease check your entry before proceeding!", 16, "Message Alert!", false, SaveFocus::None},
        {"empty total", [](Harness& h) { h.in.totalAmount = ""; }, 1,
         "Total Amount of Charges is Zero.\nPlease check your entry before proceeding!", 16, "Message Alert!", false, SaveFocus::None},
        {"doctor item", [](Harness& h) { h.site.IsAllowMDEntryValidate = true; ItemLine i; i.DeptCode = "MD"; h.in.itemLines = {ItemLine{}, i}; }, 2,
         "Cannot Proceed! Please use TR Entry for Professional Fee.", 64, "", false, SaveFocus::None},
        {"payor", [](Harness& h) { h.in.payor = "  "; h.in.cashAmount = ""; }, 4,
         "Please type the payor's name.", 64, "", true, SaveFocus::PatientName},
        {"payment differs", [](Harness& h) { h.in.totalPayment = "1,499.99"; }, 5,
         "Total Payment should not be greater or lesser than Total Amount Of Charges", 64, "Information", false, SaveFocus::CashAmount},
        {"no mode", [](Harness& h) { h.in.cashAmount = " "; }, 6,
         "Please Input Any Of The Mode Of Payment.", 64, "", true, SaveFocus::CashAmount},
        {"no slip", [](Harness& h) { h.in.paymentLines = {PaymentLine{}}; }, 7,
         "Please enter the charge slip to be paid.", 64, "", true, SaveFocus::ChargeSlip},
        {"billing used", [](Harness& h) { h.billingUsed = true; h.in.refNum = "OR000123A "; }, 8,
         "OR000123A  was already used by Billing Department. Please check your OR Number before proceeding.", 16, "Warning!", false, SaveFocus::None},
        {"on file", [](Harness& h) { h.onFile = {"OR000123A"}; }, 9,
         "OR000123A was already used by Jose R. Reyes", 16, "Important!", true, SaveFocus::None},
    };
    for (const Case& c : cases) {
        Harness h;
        c.spoil(h);
        const SaveCheckResult r = h.Run();
        EXPECT_FALSE(r.passed) << c.name;
        EXPECT_EQ(r.failedCheck, c.check) << c.name;
        EXPECT_EQ(r.throughEnd, c.throughEnd) << c.name;
        EXPECT_EQ(r.focus, c.focus) << c.name;
        // The charges total is disabled between the early checks and the payor check, so a stop at
        // 1 or 2 leaves it enabled and a stop from 4 on finds it disabled.
        EXPECT_EQ(r.totalAmountDisabled, c.check >= 4) << c.name;
        // One box proves that the run ended at the first failing check and did not go on to later
        // ones.
        ASSERT_EQ(h.shown.size(), 1u) << c.name;
        EXPECT_EQ(h.shown[0].prompt, c.prompt) << c.name;
        EXPECT_EQ(h.shown[0].style, c.style) << c.name;
        EXPECT_EQ(h.shown[0].title, c.title) << c.name;
    }
}

// A line entered with no amount (its box left empty by Shift+Tab, or at zero, or not a number:
// each is 0 in the line) stops every kind's save before its numbered checks, even where the
// total is zero or the payor missing, with the amount box's message; the focus goes to the
// line's amount. Blank rows (the grid's empty one, or one emptied but for its slip mark) are
// not lines.
TEST(SaveChecks, ALineWithoutAnAmountStopsEveryKindFirst) {
    const std::pair<const char*, SaveCheckProfile> kinds[] = {
        {"OR", OfficialReceiptChecks()}, {"temporary", TemporaryReceiptChecks()}, {"manual", ManualReceiptChecks()}};
    const struct {
        const char* what;
        std::function<void(Harness&)> change;
        int badLine;  // -1: none
    } cases[] = {
        {"the only line, no amount", [](Harness& h) { h.in.paymentLines[0].Amount = {}; h.in.paymentLines[0].Net = {}; }, 0},
        {"the second line, a code and no amount, total and payor empty",
         [](Harness& h) {
             // This line has a code but an amount of 0, so it counts as entered. The total and
             // payor cleared below would stop the save at checks 1 and 4, and the expected 10
             // shows that the line is looked at before them.
             PaymentLine typed;
             typed.Code = "HB";
             h.in.paymentLines.push_back(typed);
             h.in.totalAmount.clear();
             h.in.payor.clear();
         },
         1},
        {"a credit line (below zero) has an amount",
         [](Harness& h) {
             PaymentLine credit;
             credit.Code = "CR";
             // -2500 cents is -25.00. The check looks for an amount of 0, not for one below or
             // equal to it, so credits go through.
             credit.Amount = rt::Currency::FromCents(-2500);
             h.in.paymentLines.push_back(credit);
         },
         -1},
        {"a blank row after the line is no line", [](Harness& h) { h.in.paymentLines.push_back(PaymentLine{}); }, -1},
        {"a row emptied but for its slip mark is no line",
         [](Harness& h) {
             PaymentLine emptied;
             emptied.SlipMark = "*";
             h.in.paymentLines.push_back(emptied);
         },
         -1},
    };
    for (const auto& [kind, profile] : kinds) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(kind) + ": " + c.what);
            Harness h;
            c.change(h);
            // The index counts from 0: the second line is 1, and -1 means that no entered line
            // lacks an amount.
            EXPECT_EQ(LineWithoutAmount(h.in.paymentLines), c.badLine);
            const SaveCheckResult r = RunSaveChecks(h.in, h.site, h.Services(), profile);
            if (c.badLine < 0) {
                // The added rows may still meet some other check, so these cases claim no more
                // than that check 10 did not stop them.
                EXPECT_NE(r.failedCheck, 10);
                continue;
            }
            EXPECT_FALSE(r.passed);
            EXPECT_EQ(r.failedCheck, 10);
            EXPECT_EQ(r.focus, SaveFocus::LineAmount);
            EXPECT_FALSE(r.throughEnd);
            ASSERT_EQ(h.shown.size(), 1u);
            EXPECT_EQ(h.shown[0].prompt, "Amount entered is not a valid number.");
            EXPECT_EQ(h.shown[0].style, 48);
            EXPECT_TRUE(h.retrieved.isEmpty());  // nothing looked up: the number is not checked
        }
    }
}

TEST(SaveChecks, ASlipIsNotAskedOfDepositsOrOfSeveralLines) {
    // The one line is blank and so has no slip, which would stop a CASH TRANS entry at check 7;
    // these payment codes excuse it.
    for (const QString code : {"DEPOSIT", "PARTIAL PAYMENT", "OTHER CHARGES PAYMENT"}) {
        Harness h;
        h.in.paymentCodeText = code;
        h.in.paymentLines = {PaymentLine{}};
        EXPECT_TRUE(h.Run().passed) << code.toStdString();
    }
    // The payment code is still CASH TRANS here. Two lines are enough to pass without a slip,
    // since check 7 looks at an entry of one line.
    Harness h;
    h.in.paymentLines = {PaymentLine{}, PaymentLine{}};
    EXPECT_TRUE(h.Run().passed);
}

TEST(SaveChecks, OverDepositRefundOfFees) {
    // Brings an entry to the refund question: the site allows it, the payment code is OPD-BILL,
    // the one line is a fee and a refund line exists for the patient. The patient number has
    // blanks around it on purpose, and the question must still come up.
    auto feeEntry = [](Harness& h) {
        h.site.isAllowPORefNum = true;
        h.in.paymentCodeText = "OPD-BILL";
        h.in.idNum = " T000123 ";
        PaymentLine fee;
        fee.Reference = "MD";
        fee.Code = "FP";
        fee.Amount = rt::Currency::FromCents(150000);
        h.in.paymentLines = {fee};
        h.overDeposit = true;
    };
    {   // No: the save goes on, with no receipt kept.
        Harness h;
        feeEntry(h);
        // No still leaves a value in the result, an empty text, so a caller must test for
        // emptiness as well as for presence.
        h.answers = {7};
        const SaveCheckResult r = h.Run();
        EXPECT_TRUE(r.passed);
        ASSERT_TRUE(r.overDepositPFReceipt.has_value());
        EXPECT_EQ(*r.overDepositPFReceipt, "");
        ASSERT_EQ(h.shown.size(), 1u);
        EXPECT_EQ(h.shown[0].prompt, "Do you wish to add Over Deposit Refund PF to the Receipt?");
        EXPECT_EQ(h.shown[0].style, 32 | 4 | 256);
    }
    {   // Yes and a receipt on file that no receipt carries yet.
        Harness h;
        feeEntry(h);
        // After Yes the number comes from the input box and must pass two look-ups: it has to be
        // on file, and no other receipt may carry it already. Here the first finds OR000050A and
        // the second does not, so the number is kept in the result.
        h.answers = {6};
        h.inputs = {"OR000050A"};
        h.onFile = {"OR000050A"};
        const SaveCheckResult r = h.Run();
        EXPECT_TRUE(r.passed);
        EXPECT_EQ(*r.overDepositPFReceipt, "OR000050A");
    }
    // The first row fails the existence look-up with nothing on file. The second is on file but
    // already carried by a receipt, so it gets past the first question and fails the next.
    struct Stop { QStringList onFile; QStringList carried; QString message; };
    const Stop stops[] = {
        {{}, {}, "The ORNumber does not exist!"},
        {{"OR000050A"}, {"OR000050A"}, "The Over Deposit Refund PF ORNumber is already used!"},
    };
    for (const Stop& s : stops) {
        Harness h;
        feeEntry(h);
        h.answers = {6};
        h.inputs = {"OR000050A"};
        h.onFile = s.onFile;
        h.carriedAsPORef = s.carried;
        const SaveCheckResult r = h.Run();
        EXPECT_EQ(r.failedCheck, 3);
        EXPECT_FALSE(r.throughEnd);
        // Two boxes: the yes/no question first, then the refusal, which is why the message is
        // compared at index 1.
        ASSERT_EQ(h.shown.size(), 2u);
        EXPECT_EQ(h.shown[1].prompt, s.message);
        EXPECT_EQ(h.shown[1].title, "Information!");
    }
    {   // An in-patient bill without the flag asks nothing.
        Harness h;
        feeEntry(h);
        // The refund line is still there; the site's flag alone keeps the question from being
        // asked.
        h.site.isAllowPORefNum = false;
        EXPECT_TRUE(h.Run().passed);
        EXPECT_TRUE(h.shown.empty());
    }
}

TEST(SaveChecks, PrinterPromptNamesTheSeries) {
    // One flag is set at a time, and with none set the name is empty. What two flags together give
    // is not fixed by this test.
    EXPECT_EQ(PrinterPromptSeries(true, false, false), "QUENBAR");
    EXPECT_EQ(PrinterPromptSeries(false, true, false), "VAT");
    EXPECT_EQ(PrinterPromptSeries(false, false, true), "Non-VAT");
    EXPECT_EQ(PrinterPromptSeries(false, false, false), "");
}

namespace {

// The temporary receipt's profile: the checks in its order, with its own messages.
TEST(SaveChecksTemporaryProfile, TheChecksRunInTheirOrderWithTheTemporaryReceiptsMessages) {
    struct Case {
        const char* what;
        std::function<void(Harness&)> change;
        // 0 stands for an entry that passes, and a null message then means that no box may be
        // shown.
        int failedCheck;
        const char* message;
    };
    // Makes an item of the given department. In the rows below MD and an empty department pass
    // together, while LB beside MD is refused, the reverse of the doctor item row in the earlier
    // test.
    auto feeItem = [](const char* dept) {
        ItemLine i;
        i.DeptCode = QString::fromLatin1(dept);
        i.ItemCode = "X";
        return i;
    };
    const Case cases[] = {
        // A non-fee item stops the click before every other check, even a blank payor.
        {"non-fee item", [&](Harness& h) { h.site.IsAllowMDEntryValidate = true; h.in.itemLines = {feeItem("MD"), feeItem("LB")}; h.in.payor.clear(); },
         2, "Cannot Proceed! Please use Data Entry for non-Professional Fee."},
        {"fee items only", [&](Harness& h) { h.site.IsAllowMDEntryValidate = true; h.in.itemLines = {feeItem("MD"), feeItem("")}; },
         0, nullptr},
        // An empty PR is refused as the OR is.
        {"zero total", [](Harness& h) { h.in.totalAmount = "0.00"; h.in.totalPayment = "0.00"; }, 1,
         "Total Amount of Charges is Zero.\nPlease check your entry before proceeding!"},
        {"blank payor and unequal totals", [](Harness& h) { h.in.payor = " "; h.in.totalPayment = "1.00"; }, 4,
         "Please type the payor's name."},
        {"unequal totals", [](Harness& h) { h.in.totalPayment = "1,499.99"; }, 5,
         "Total Payment should not be greater or lesser than Total Amount Of Charges"},
        {"no mode of payment", [](Harness& h) { h.in.cashAmount.clear(); }, 6, "Please Input Any Of The Mode Of Payment."},
        {"single line without slip", [](Harness& h) { h.in.paymentLines[0].Reference = " "; }, 7,
         "Please enter the charge slip to be paid."},
        {"deposit without slip", [](Harness& h) { h.in.paymentLines[0].Reference.clear(); h.in.paymentCodeText = "DEPOSIT/PARTIAL PAYMENT"; },
         0, nullptr},
        // No billing-used or over-deposit check.
        {"billing used", [](Harness& h) { h.billingUsed = true; h.site.isAllowPORefNum = true; h.overDeposit = true; }, 0, nullptr},
    };
    for (const Case& c : cases) {
        Harness h;
        h.in.refNum = "PR0000001A";
        c.change(h);
        // The profile is what makes the difference: the same Harness with billingUsed set stops at
        // check 8 under Run and passes here.
        const SaveCheckResult r = RunSaveChecks(h.in, h.site, h.Services(), TemporaryReceiptChecks());
        EXPECT_EQ(r.failedCheck, c.failedCheck) << c.what;
        EXPECT_EQ(r.passed, c.failedCheck == 0) << c.what;
        if (c.message) {
            ASSERT_EQ(h.shown.size(), 1u) << c.what;
            EXPECT_EQ(h.shown[0].prompt, QString::fromLatin1(c.message)) << c.what;
        } else {
            // Reading the first box is allowed because googletest evaluates the streamed text only
            // when the expectation fails, and then there is a box.
            EXPECT_TRUE(h.shown.empty()) << c.what << ": " << h.shown[0].prompt.toStdString();
        }
    }
}

TEST(SaveChecksTemporaryProfile, ANumberOnFileAsksWhetherToTakeTheNextOne) {
    // Both replies meet the same single question. Yes lets the save pass with takeNextNumber set,
    // though the number is on file; any other outcome than a pass keeps check number 9. A caller
    // must therefore look at takeNextNumber even after a pass, or it would save under a used
    // number.
    for (const int answer : {box::Yes, 7}) {
        Harness h;
        h.in.refNum = "PR0000001A";
        h.onFile = {"PR0000001A"};
        h.answers = {answer};
        const SaveCheckResult r = RunSaveChecks(h.in, h.site, h.Services(), TemporaryReceiptChecks());
        ASSERT_EQ(h.shown.size(), 1u);
        EXPECT_EQ(h.shown[0].prompt,
                  "PR0000001A was already used by Jose R. Reyes\r\nDo you want to proceed to the next OR?");
        EXPECT_EQ(h.shown[0].style, box::Question | box::YesNo);
        EXPECT_EQ(r.passed, answer == box::Yes);
        EXPECT_EQ(r.takeNextNumber, answer == box::Yes);
        EXPECT_EQ(r.failedCheck, answer == box::Yes ? 0 : 9);
    }
}

}  // namespace

namespace {

// The manual receipt's profile: its checks in their order, the charges total disabled first.
TEST(SaveChecksManualProfile, TheChecksRunInTheirOrderWithTheManualReceiptsExemptions) {
    struct Case {
        const char* what;
        std::function<void(Harness&)> change;
        int failedCheck;
        const char* message;
        // Whether the stop goes through the end step. It is true for the payor, mode of payment
        // and slip checks and false for the two checks on totals, the same split as in the first
        // test of the messages.
        bool throughEnd;
    };
    auto item = [](const char* dept) {
        ItemLine i;
        i.DeptCode = QString::fromLatin1(dept);
        i.ItemCode = "X";
        return i;
    };
    // Totals are compared as amounts, so "1500" equals "1,500.00". A mode of payment is judged by
    // its box being filled, so a check amount of "0" counts as one while blanks do not.
    const Case cases[] = {
        {"zero total", [](Harness& h) { h.in.totalAmount = "0"; h.in.totalPayment = "0"; }, 1,
         "Total Amount of Charges is Zero.\nPlease check your entry before proceeding!", false},
        {"blank payor", [](Harness& h) { h.in.payor = "  "; h.in.totalPayment = "1.00"; }, 4, "Please type the payor's name.", true},
        {"1500 against 1500.00", [](Harness& h) { h.in.totalAmount = "1500"; }, 0, nullptr, false},
        {"unequal totals", [](Harness& h) { h.in.totalPayment = "1,499.99"; }, 5,
         "Total Payment should not be greater or lesser than Total Amount Of Charges", false},
        {"blank modes", [](Harness& h) { h.in.cashAmount = "  "; }, 6, "Please Input Any Of The Mode Of Payment.", true},
        {"a mode of 0", [](Harness& h) { h.in.cashAmount.clear(); h.in.checkAmount = "0"; }, 0, nullptr, false},
        {"single line without slip", [](Harness& h) { h.in.paymentLines[0].Reference = " "; }, 7,
         "Please enter the charge slip to be paid.", true},
        {"OT code without slip", [](Harness& h) { h.in.paymentLines[0].Reference.clear(); h.in.paymentCodeText = "OTHER CHARGES"; },
         7, "Please enter the charge slip to be paid.", true},
        {"partial payment without slip", [](Harness& h) { h.in.paymentLines[0].Reference.clear(); h.in.paymentCodeText = "PARTIAL PAYMENT"; },
         0, nullptr, false},
        {"two lines without slips", [](Harness& h) { h.in.paymentLines[0].Reference.clear(); h.in.paymentLines.push_back(h.in.paymentLines[0]); },
         0, nullptr, false},
        // No doctors'-fee item, billing-used or over-deposit check.
        {"fee item, billing used", [&](Harness& h) { h.site.IsAllowMDEntryValidate = true; h.in.itemLines = {item("MD")}; h.billingUsed = true; h.site.isAllowPORefNum = true; h.overDeposit = true; },
         0, nullptr, false},
    };
    for (const Case& c : cases) {
        Harness h;
        h.in.refNum = "OR00001M";
        c.change(h);
        const SaveCheckResult r = RunSaveChecks(h.in, h.site, h.Services(), ManualReceiptChecks());
        EXPECT_EQ(r.failedCheck, c.failedCheck) << c.what;
        EXPECT_EQ(r.passed, c.failedCheck == 0) << c.what;
        EXPECT_EQ(r.throughEnd, c.throughEnd) << c.what;
        // Expected for stops at check 1 and for passes too. In the test of the messages above, a
        // stop at check 1 leaves the total enabled.
        EXPECT_TRUE(r.totalAmountDisabled) << c.what;
        if (c.message) {
            ASSERT_EQ(h.shown.size(), 1u) << c.what;
            EXPECT_EQ(h.shown[0].prompt, QString::fromLatin1(c.message)) << c.what;
        } else {
            EXPECT_TRUE(h.shown.empty()) << c.what << ": " << h.shown[0].prompt.toStdString();
        }
    }
    // A number on file: the next one is offered.
    Harness h;
    h.in.refNum = "OR00001M";
    h.onFile = {"OR00001M"};
    h.answers = {box::Yes};
    const SaveCheckResult r = RunSaveChecks(h.in, h.site, h.Services(), ManualReceiptChecks());
    EXPECT_TRUE(r.takeNextNumber);
    EXPECT_EQ(h.shown[0].prompt, "OR00001M was already used by Jose R. Reyes\r\nDo you want to proceed to the next OR?");
}

}  // namespace

namespace {

// The cash checked whichever way the save is reached, by every receipt kind's checks: a cash
// amount below zero, and cash tendered below the cash (an empty tendered box is not checked).
// A used number answered "No" on the manual receipt ends through the end step.
TEST(SaveChecksCash, CashBelowZeroAndTenderedBelowTheCashStopEveryKindAtThePaymentCheck) {
    struct Case {
        const char* what;
        const char* cash;
        const char* check;
        const char* tendered;
        const char* message;  // nullptr: passes
        // Says whether the screen offers the tendered box. It decides the case of cash with an
        // empty box: passed when not offered, refused when offered.
        bool tenderedOffered = false;
    } const cases[] = {
        {"cash -100.00 beside a check of 1,600.00", "-100.00", "1,600.00", "", "Cash Amount must not be less than Zero."},
        {"1,000.00 tendered on cash of 1,500.00", "1,500.00", "", "1,000.00",
         "Cash Tendered must not be lesser than the Cash Amount."},
        {"1,500.00 tendered on cash of 1,500.00", "1,500.00", "", "1,500.00", nullptr},
        {"no cash tendered where the screen has no box for it", "1,500.00", "", "", nullptr},
        // The box offered and skipped (F2 from the cash amount): refused as leaving it empty is.
        {"no cash tendered for cash of 1,500.00", "1,500.00", "", "", "Invalid entry for Cash Tendered.", true},
        {"0 tendered for cash of 1,500.00", "1,500.00", "", "0", "Cash Tendered must not be Zero or less than Zero.",
         true},
        {"no cash tendered, all of it by check", "", "1,500.00", "", nullptr, true},
        {"1,500.00 tendered, the box offered", "1,500.00", "", "1500", nullptr, true},
    };
    // The same rows run under the three profiles, so a change to the cash checks in one kind alone
    // shows up here.
    const std::pair<const char*, SaveCheckProfile> profiles[] = {
        {"OR", OfficialReceiptChecks()}, {"temporary", TemporaryReceiptChecks()}, {"manual", ManualReceiptChecks()}};
    for (const auto& [kind, profile] : profiles) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind) + ": " + c.what);
            Harness h;
            h.in.cashAmount = QString::fromLatin1(c.cash);
            // In the first row -100.00 in cash and 1,600.00 by check add up to the 1,500.00 of
            // charges, so the totals agree and only the look at the cash itself can catch the
            // negative amount.
            h.in.checkAmount = QString::fromLatin1(c.check);
            h.in.cashTendered = QString::fromLatin1(c.tendered);
            h.in.cashTenderedOpen = c.tenderedOffered;
            const SaveCheckResult r = RunSaveChecks(h.in, h.site, h.Services(), profile);
            EXPECT_EQ(r.passed, c.message == nullptr);
            if (c.message) {
                // These stops share number 5 with unequal totals, so only the message tells them
                // apart.
                EXPECT_EQ(r.failedCheck, 5);
                // The focus can go to the tendered box only where it is offered; otherwise it is
                // left alone.
                EXPECT_EQ(r.focus, c.tenderedOffered ? SaveFocus::CashTendered : SaveFocus::None);
                ASSERT_EQ(h.shown.size(), 1u);
                EXPECT_EQ(h.shown[0].prompt, QString::fromLatin1(c.message));
            }
        }
    }

    Harness h;
    h.in.refNum = "OR00001M";
    h.onFile = {"OR00001M"};
    h.answers = {7};  // No
    const SaveCheckResult r = RunSaveChecks(h.in, h.site, h.Services(), ManualReceiptChecks());
    EXPECT_FALSE(r.passed);
    EXPECT_EQ(r.failedCheck, 9);
    // After No the save ends with the end step, unlike the cash and total stops of this profile.
    EXPECT_TRUE(r.throughEnd);
}

}  // namespace
