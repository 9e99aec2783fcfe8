// Nothing of one receipt reaches the next, by keys on each receipt window: a receipt keyed with
// a slip, a second slip whose payee takes over the payor, a typed line, a temporary receipt
// applied, a discount (on the OR window a discount option), a card, a check and a line removed is
// saved (on the OR window then a second one, paid by the patient's debit card); a walk-in's
// receipt, one slip paid in cash, is saved after it. The walk's judgments (ShiftWalk.h) hold
// after every step: after each save the window's boxes and the values the receipt's entry sets
// are those of a window opened afresh, and each receipt on file and on paper is as shown. The
// walk-in's row on file carries none of the earlier payors' hospital number, ID, cards or checks.

#include "ShiftWalk.h"

#include "support/DemoDatabase.h"
#include "support/Desktop.h"

#include <gtest/gtest.h>

namespace {

using shiftwalk::Step;
using shiftwalk::StepKind;
using shiftwalk::WindowKind;

struct FullThenPlain {
    const char* name;
    WindowKind window;
    shiftwalk::Variant variant;
    std::vector<Step> steps;
    // The steps that must have been played as keyed (not passed over for want of a line).
    std::vector<StepKind> played;
    // The walk-in's receipt's number: the series' next after the receipts before it.
    const char* walkInNumber;
};

TEST(NextReceiptWalk, ASavedReceiptWithEverythingSetLeavesNothingToTheNext) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    // Slips (WalkReceipt.h): 3 AS0000002 (REYES, 480.00), 0 AS0000012 (SANTOS, 2,538.00),
    // 1 AS0000001 (SANTOS, 1,250.50), 5 AS0000013 (TAN, the debit card's holder, 1,930.50).
    // Step b 0: the payee question answered Yes, Enter; a 0 of the debit card: the card pays.
    // The next receipt: AS0000011, a walk-in's (VILLANUEVA, 650.00), paid in cash.
    const std::vector<Step> next = {{StepKind::Slip, 2, 0}, {StepKind::Tender, 0, 0}, {StepKind::Save, 0, 0}};
    auto then = [&next](std::vector<Step> first) {
        first.insert(first.end(), next.begin(), next.end());
        return first;
    };
    const std::vector<FullThenPlain> cases = {
        // The debit card pays where no check, card or temporary receipt does: on the OR window a
        // receipt with a card and a check comes first, then TAN's paid by his debit card.
        {"OR window",
         WindowKind::Or,
         {QString(), false, true},
         then({{StepKind::Slip, 3, 0}, {StepKind::DiscountOption, 2, 0}, {StepKind::Slip, 1, 0}, {StepKind::TypedLine, 0, 0},
               {StepKind::AppliedTR, 1, 1}, {StepKind::Card, 0, 0}, {StepKind::Check, 0, 0}, {StepKind::RemoveLine, 0, 0},
               {StepKind::Tender, 0, 0}, {StepKind::Save, 0, 0},
               {StepKind::Slip, 3, 0}, {StepKind::Slip, 5, 0}, {StepKind::RemoveLine, 0, 0}, {StepKind::DebitCard, 0, 0}}),
         {StepKind::DiscountOption, StepKind::TypedLine, StepKind::AppliedTR, StepKind::Card, StepKind::Check,
          StepKind::RemoveLine, StepKind::DebitCard, StepKind::Tender, StepKind::Save},
         "OR000003A"},
        {"manual window",
         WindowKind::Manual,
         {},
         then({{StepKind::Slip, 3, 0}, {StepKind::AppliedTR, 0, 1}, {StepKind::Discount, 0, 0}, {StepKind::Slip, 1, 0},
               {StepKind::TypedLine, 0, 0}, {StepKind::AppliedTR, 1, 1}, {StepKind::Card, 0, 0}, {StepKind::Check, 0, 0},
               {StepKind::RemoveLine, 0, 0}, {StepKind::Tender, 0, 0}, {StepKind::Save, 0, 0}}),
         {StepKind::Discount, StepKind::TypedLine, StepKind::AppliedTR, StepKind::Card, StepKind::Check, StepKind::RemoveLine, StepKind::Tender,
          StepKind::Save},
         "OR00002M"},
        // The PR window applies no temporary receipt.
        {"PR window",
         WindowKind::Pr,
         {},
         then({{StepKind::Slip, 3, 0}, {StepKind::Discount, 0, 0}, {StepKind::Slip, 1, 0}, {StepKind::TypedLine, 0, 0},
               {StepKind::Card, 0, 0}, {StepKind::Check, 0, 0}, {StepKind::RemoveLine, 0, 0}, {StepKind::Tender, 0, 0},
               {StepKind::Save, 0, 0}}),
         {StepKind::Discount, StepKind::TypedLine, StepKind::Card, StepKind::Check, StepKind::RemoveLine, StepKind::Tender, StepKind::Save},
         "PR0000002A"},
    };
    for (const FullThenPlain& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList onFile;
        const QString walkIn = QLatin1String(c.walkInNumber);
        const shiftwalk::RunResult r = shiftwalk::Play(c.window, c.steps, c.variant, [&onFile, &walkIn] {
            for (const char* column :
                 {"PaymentFrom", "Hospnum", "IDNum", "PWDID", "Card", "CheckNum", "PORefNum", "Amount", "CashAmount"})
                onFile << support::DemoDatabase::Scalar(QStringLiteral("select %1 from billing..tbCashORMaster where RefNum = '%2'")
                                                            .arg(QLatin1String(column), walkIn));
        });
        const QString log = r.log.join(QLatin1Char('\n'));
        if (r.violation) {
            ADD_FAILURE() << r.violation->judgment.toStdString() << " at step " << r.violation->step << ": "
                          << r.violation->what.toStdString() << "\n"
                          << log.toStdString();
            continue;
        }
        EXPECT_EQ(r.stepsRun, int(c.steps.size())) << log.toStdString();
        for (StepKind k : c.played) {
            const auto it = r.counts.find(k);
            EXPECT_TRUE(it != r.counts.end() && it->second.done > 0)
                << shiftwalk::Name(k).toStdString() << " not played\n"
                << log.toStdString();
        }
        // The receipts saved, the window judged afresh after each.
        EXPECT_GE(r.judged.count(QStringLiteral("fresh")) ? r.judged.at(QStringLiteral("fresh")) : 0, 2) << log.toStdString();
        EXPECT_GE(r.judged.count(QStringLiteral("saved")) ? r.judged.at(QStringLiteral("saved")) : 0, 2) << log.toStdString();
        // The walk-in's receipt on file: the walk-in's own (no hospital number, ID "CASH"), no
        // senior's ID, card, check or refund of the receipts before it; 250.00 + 400.00 in cash.
        const QStringList expected = {"VILLANUEVA, JOSE R.", "", "CASH", "", "", "", "", "650", "650"};
        EXPECT_EQ(onFile, expected) << log.toStdString();
    }
}

}  // namespace
