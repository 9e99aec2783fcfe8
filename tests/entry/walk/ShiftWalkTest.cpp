// The shift played at random by keys (ShiftWalk.h), seed by seed: each walk on a fresh demo
// folder and a window opened afresh, judged after every step. A failing walk is shrunk and
// printed with its seed, its keys and the judgment it broke; the run's counts are printed at
// the end, each step's and each judgment's: a step never played or a judgment never made fails
// the run.
//
// The fixed run (`make test`): the seeds below, on the OR, manual and PR windows. DROVANEL_SHIFT_WALK_SEEDS, _STEPS and _SEED (the first seed) set a run
// of seeds in a row (`make shift-walk`); DROVANEL_SHIFT_WALK_SEED alone replays that seed;
// DROVANEL_SHIFT_WALK_WINDOW=or|manual|pr keeps to one window; DROVANEL_SHIFT_WALK_VERBOSE prints
// every walk's keys; DROVANEL_SHIFT_WALK_NO_SHRINK prints a failing walk as played.
// DROVANEL_SHIFT_WALK_ALL=1 plays the steps held out below until their faults are mended.

#include "ShiftWalk.h"

#include "support/Desktop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <cstdio>

namespace {

int FromEnvironment(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

// A run of seeds goes round the windows: every third seed on the PR window, the others on the
// manual window (odd) and the OR window (even).
shiftwalk::WindowKind RotatedWindow(int seed) {
    if (seed % 3 == 0) return shiftwalk::WindowKind::Pr;
    return seed % 2 ? shiftwalk::WindowKind::Manual : shiftwalk::WindowKind::Or;
}

const char* WindowName(shiftwalk::WindowKind w) {
    switch (w) {
    case shiftwalk::WindowKind::Or: return "OR window";
    case shiftwalk::WindowKind::Manual: return "manual window";
    case shiftwalk::WindowKind::Pr: return "PR window";
    }
    return "";
}

// The steps held out of the fixed run while the fault they reach is not mended are named in
// ShiftWalk.h (HeldOut); DROVANEL_SHIFT_WALK_ALL plays them.

TEST(ShiftWalk, EveryStepLeavesTheWindowAsTheModelSays) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    struct Seed {
        int seed;
        shiftwalk::WindowKind window;
        int steps = 0;  // the fixed run's length of this walk (0: the run's)
        // The steps the walk is drawn among: those there were before the temporary receipts and
        // the discount class were walked, or before the OR window's other payment codes were
        // (the walks the seeds below were chosen for), or every step.
        enum Among { BeforeTender, BeforeCodes, BeforeSkips, Every } among = BeforeTender;
    };
    // The fixed run's seeds (ten steps, or the first steps given): together they play every
    // step not held out, each way of a step counted apart and every judgment, on each window a
    // receipt saved and the next one begun, and the OR window at each of its sites (chosen by
    // the seed). On the OR window: seed 11 (the separate series with debit cards, five steps)
    // presses F9, pays TAN's package with the card left out ("Without Debit Card"), picks the
    // next receipt's slip by F1 and types a second slip, the payee question answered Cancel
    // first; seed 34 (the same site, two steps) takes MD's fee list on a company's receipt and
    // presses F1 in its slip box; seed 23 (FOLU, one step) chooses Non-Vat; seed 36 (GARPU, six
    // steps) types a line, removes it, has the empty receipt's save refused, goes back by
    // Shift+Tab, types a slip and edits its line; seed 49 (the demo's own, two steps) resets and
    // takes a company's line less its withholding tax (one above the amount refused first). On
    // the manual window seed 18 (seven steps) keeps a typed line in the boxes, adds a slip
    // answering No to the payee, pays part by card, saves, begins the next receipt and leaves it
    // by Esc; seed 20 (eight steps) discounts, has a cash tendered below the cash refused and
    // then the save, presses F9 and removes an item. On the PR window seed 19 (nine steps) has a
    // check of nothing refused twice, saves and begins the next receipt. Drawn among every step:
    // on the OR window seed 801 (the demo's own, three steps) applies PR0000101 to AS0000012 and
    // saves it (the cash column, the tendered, the applied rows and the paper's line of them); on
    // the manual window seed 523 (three steps) has PR0000101 refused above a typed line of 480.00
    // and PR0009999 as not on file, and seed 116 (seven steps) keeps a typed line in the boxes,
    // has Percent "1x" refused under the class typed, then picks a class by Down and takes 12
    // percent; on the PR window seed 11 (eight steps) chooses the senior class CF on a typed
    // line of 600.00 (20 percent: 120.00), types 12 percent over it (72.00), adds a typed line
    // and a slip and saves the receipt with them. Drawn among every step, on the OR window: seed
    // 40 (the demo's own, five steps) takes a receipt by hospital number, has a check of nothing
    // refused and saves it; seed 44
    // (GARPU, five steps) keys an item's quantity by hospital number and saves it (the item's
    // quantity on file); seed 31 (FOLU with debit cards, six steps) pays part of admission
    // 24003's bill by INPATIENT-BILL and saves it, the patient's debit card left out. Admission
    // 24001's list of accounts: seed 18669 (GARPU, three steps) takes INDIVIDUAL for a deposit
    // and saves it; seed 1234 (one step) chooses C001 for its bill, refused; seed 1577 (SOLVIT,
    // one step) closes the list, refused. The billed 24002, owing nothing: seed 1273 (one step)
    // has its deposit refused and then its bill line's proposal of 0.00; seed 1221 (GARPU, one
    // step) 1,000.00 typed on its bill line, refused as the bill is zero. Seed 20578 (WENTAF,
    // four steps) pays visit 000103B's other charges (AMBULANCE SERVICE picked, 2,345.60 typed
    // over the bill proposed) and saves the receipt.
    // Drawn among every step, the clicks that skip a box and the lists left by Esc: on the OR
    // window seed 29929 (the demo's own, six steps) has PH0000012 refused and AS0000012 typed over
    // it, clicks a discount option and Tabs on, pays part by check, leaves the account codes of a
    // typed line by Esc (then Shift+Tab, and the next line's empty Account Code left by Tab) and
    // types the cash into the empty Cash Amount clicked; seed 1009 (three steps) pays AS0000012 whole by check
    // and saves it with no cash tendered; seed 4732 (GARPU, three steps) tenders in Cash
    // Tendered clicked straight (Change was the whole tender, Cash Amount empty) and leaves the
    // card list by Esc (the window asked to drop the receipt); on the manual window seed 9432
    // (two steps) types the cash into the clicked Cash Amount, and seed 119 (one step) leaves a
    // typed line's code list by Esc; on the PR window seed 1929 (three
    // steps) does so (Total Payment stayed 0.00) and clicks a discount option. Each seed after
    // them plays a step that found a fault: seed 12419 (a check paying all after a cash tendered:
    // Change was the whole tender; the save refuses the tender, which the cashier takes back),
    // 3895 (FOLU: the debit card accepted, the row saved other than shown; then a company's line
    // with its withholding, its net the gross), 15676 (GARPU, PH0000012 refused with the
    // separate series: the VAT series was chosen) and 450 (the MD fee list left by Esc: the
    // admission was emptied). A temporary receipt applied, then each step that would leave the
    // receipts above the charges, refused where it happens: on the OR window seed 4984 (the
    // demo's own, two steps) keeps a typed line of 5,500.00 in the boxes and applies PR0000102
    // (250.50): its Item Amount typed down to 1.00, the line discounted whole, the line rated 100 %
    // under the class ED, the line removed, a check and a card of the whole 5,500.00 are refused; on the manual window seed 12635 (three steps) applies PR0000101
    // (500.00) to AS0000001: CBC's removal on the Detail tab (leaving 400.00), the line's removal,
    // a check and a card of the whole 1,250.50 are refused; seed 595 (four steps) keeps a typed
    // line of 480.00 in the boxes and applies PR0000102 (250.50): its Item Amount typed down to
    // 1.00, the line discounted whole, the line rated 100 % under a class (the manual window's
    // class percent), the line removed, a check and a card of the whole 480.00 are refused.
    // On the manual window seed 142 (nineteen steps) has the empty receipt's save refused, goes
    // round by Shift+Tab to the empty Cash Tendered (0.00 proposed), keeps a typed line of
    // 5,500.00 in the boxes and saves it: the proposal followed the cash and is the tendered.
    static const std::vector<Seed> kFixed = {{11, shiftwalk::WindowKind::Or, 5},     {34, shiftwalk::WindowKind::Or, 2},
                                             {23, shiftwalk::WindowKind::Or, 1},     {36, shiftwalk::WindowKind::Or, 6},
                                             {49, shiftwalk::WindowKind::Or, 2},     {18, shiftwalk::WindowKind::Manual, 7},
                                             {20, shiftwalk::WindowKind::Manual, 8}, {19, shiftwalk::WindowKind::Pr, 9},
                                             {801, shiftwalk::WindowKind::Or, 3, Seed::BeforeCodes},     {523, shiftwalk::WindowKind::Manual, 3, Seed::BeforeCodes},
                                             {116, shiftwalk::WindowKind::Manual, 7, Seed::BeforeCodes}, {11, shiftwalk::WindowKind::Pr, 8, Seed::BeforeCodes},
                                             {40, shiftwalk::WindowKind::Or, 5, Seed::BeforeSkips},  {44, shiftwalk::WindowKind::Or, 5, Seed::BeforeSkips},
                                             {31, shiftwalk::WindowKind::Or, 6, Seed::BeforeSkips},  {18669, shiftwalk::WindowKind::Or, 3, Seed::BeforeSkips},
                                             {1273, shiftwalk::WindowKind::Or, 1, Seed::BeforeSkips}, {1221, shiftwalk::WindowKind::Or, 1, Seed::BeforeSkips},
                                             {1234, shiftwalk::WindowKind::Or, 1, Seed::BeforeSkips}, {1577, shiftwalk::WindowKind::Or, 1, Seed::BeforeSkips},
                                             {20578, shiftwalk::WindowKind::Or, 4, Seed::BeforeSkips},
                                             {29929, shiftwalk::WindowKind::Or, 6, Seed::Every}, {1009, shiftwalk::WindowKind::Or, 3, Seed::Every},
                                             {4732, shiftwalk::WindowKind::Or, 3, Seed::Every}, {9432, shiftwalk::WindowKind::Manual, 2, Seed::Every},
                                             {119, shiftwalk::WindowKind::Manual, 1, Seed::Every},
                                             {1929, shiftwalk::WindowKind::Pr, 3, Seed::Every},
                                             {12419, shiftwalk::WindowKind::Or, 3, Seed::Every}, {3895, shiftwalk::WindowKind::Or, 2, Seed::Every},
                                             {15676, shiftwalk::WindowKind::Or, 2, Seed::Every},
                                             {450, shiftwalk::WindowKind::Or, 1, Seed::Every},
                                             {4984, shiftwalk::WindowKind::Or, 2, Seed::Every}, {12635, shiftwalk::WindowKind::Manual, 3, Seed::Every},
                                             {595, shiftwalk::WindowKind::Manual, 4, Seed::Every},
                                             {142, shiftwalk::WindowKind::Manual, 19, Seed::Every}};
    const bool fixed = !qEnvironmentVariableIsSet("DROVANEL_SHIFT_WALK_SEEDS") && !qEnvironmentVariableIsSet("DROVANEL_SHIFT_WALK_SEED");
    const int count = FromEnvironment("DROVANEL_SHIFT_WALK_SEEDS", fixed ? int(kFixed.size()) : 1);
    const int steps = FromEnvironment("DROVANEL_SHIFT_WALK_STEPS", 10);
    const int first = FromEnvironment("DROVANEL_SHIFT_WALK_SEED", 1);
    const QString only = qEnvironmentVariable("DROVANEL_SHIFT_WALK_WINDOW");
    std::vector<Seed> seeds;
    for (int i = 0; i < count; ++i) {
        Seed s = fixed ? kFixed[std::size_t(i)] : Seed{first + i, RotatedWindow(first + i), 0, Seed::Every};
        if (only == QLatin1String("or")) s.window = shiftwalk::WindowKind::Or;
        if (only == QLatin1String("manual")) s.window = shiftwalk::WindowKind::Manual;
        if (only == QLatin1String("pr")) s.window = shiftwalk::WindowKind::Pr;
        seeds.push_back(s);
    }
    const bool verbose = qEnvironmentVariableIsSet("DROVANEL_SHIFT_WALK_VERBOSE");
    const bool all = qEnvironmentVariableIsSet("DROVANEL_SHIFT_WALK_ALL");
    const std::vector<shiftwalk::StepKind> kinds = shiftwalk::AllSteps();
    const auto started = std::chrono::steady_clock::now();
    int stepsRun = 0, violations = 0;
    std::map<shiftwalk::StepKind, shiftwalk::StepCount> counts;
    std::map<QString, int> judged;
    std::map<QString, int> ways;
    std::set<QString> variants;  // the sites and settings played
    for (const Seed& seed : seeds) {
        const char* window = WindowName(seed.window);
        // A shorter walk is the longer one's first steps.
        const std::vector<shiftwalk::StepKind> among = !fixed || seed.among == Seed::Every ? kinds
                                                       : seed.among == Seed::BeforeSkips ? shiftwalk::StepsBeforeSkips()
                                                       : seed.among == Seed::BeforeCodes ? shiftwalk::StepsBeforeCodes()
                                                                                         : shiftwalk::StepsBeforeTender();
        std::vector<shiftwalk::Step> walk = shiftwalk::Generate(std::uint64_t(seed.seed), steps, among);
        if (fixed && seed.steps > 0 && seed.steps < int(walk.size())) walk.resize(std::size_t(seed.steps));
        const shiftwalk::Variant variant = shiftwalk::VariantOf(seed.window, seed.seed);
        variants.insert(shiftwalk::Describe(variant));
        shiftwalk::RunResult result = shiftwalk::Play(seed.window, walk, variant);
        if (verbose) {
            QStringList reached;
            for (const auto& [k, c] : result.counts)
                if (c.done + c.refused) reached << shiftwalk::Name(k) + QStringLiteral(" %1/%2").arg(c.done).arg(c.refused);
            for (const auto& [j, n] : result.judged) reached << j + QStringLiteral(" %1").arg(n);
            for (const auto& [w, n] : result.ways) reached << w + QStringLiteral(" %1").arg(n);
            std::printf("seed %d (%s, %s):\n%s\nseed %d reached: %s\n", seed.seed, window, qPrintable(shiftwalk::Describe(variant)),
                        qPrintable(result.log.join(QLatin1Char('\n'))),
                        seed.seed, qPrintable(reached.join(QStringLiteral("; "))));
        }
        stepsRun += result.stepsRun;
        for (const auto& [k, c] : result.counts) {
            counts[k].done += c.done;
            counts[k].refused += c.refused;
            counts[k].idle += c.idle;
        }
        for (const auto& [j, n] : result.judged) judged[j] += n;
        for (const auto& [w, n] : result.ways) ways[w] += n;
        if (!result.violation) continue;
        ++violations;
        if (qEnvironmentVariableIsSet("DROVANEL_SHIFT_WALK_NO_SHRINK")) {
            ADD_FAILURE() << "seed " << seed.seed << " (" << window << ", " << shiftwalk::Describe(variant).toStdString()
                          << "): " << result.violation->judgment.toStdString()
                          << " broken after step " << result.violation->step + 1 << ": " << result.violation->what.toStdString()
                          << "\n" << result.log.join(QLatin1Char('\n')).toStdString();
            continue;
        }
        const std::vector<shiftwalk::Step> shortest = shiftwalk::Shrink(seed.window, walk, result, variant);
        ADD_FAILURE() << "seed " << seed.seed << " (" << window << ", " << shiftwalk::Describe(variant).toStdString() << "), shrunk to "
                      << shortest.size() << " steps:\n"
                      << result.log.join(QLatin1Char('\n')).toStdString() << "\n"
                      << (result.violation ? (result.violation->judgment + QStringLiteral(" broken after step %1: ")
                                                  .arg(result.violation->step + 1) + result.violation->what)
                                                 .toStdString()
                                           : std::string("(not broken again when replayed)"));
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("shift walk: %d walks (%s), %d steps, %d violations, %.1f s\n", int(seeds.size()),
                fixed ? "the fixed seeds" : qPrintable(QStringLiteral("seeds %1-%2").arg(first).arg(first + count - 1)), stepsRun,
                violations, seconds);
    for (const shiftwalk::StepKind k : kinds) {
        const shiftwalk::StepCount c = counts[k];
        std::printf("  %-14s done %4d  refused %4d  nothing to do %4d\n", qPrintable(shiftwalk::Name(k)), c.done, c.refused, c.idle);
        if (violations == 0 && fixed && (all || !shiftwalk::HeldOut::Whole(k)))
            EXPECT_GT(c.done + c.refused, 0) << qPrintable(shiftwalk::Name(k)) << " was never played";
    }
    for (const QString& w : shiftwalk::AllWays()) {
        std::printf("  %-14s done %4d\n", qPrintable(w), ways[w]);
        if (violations == 0 && fixed && only.isEmpty()) EXPECT_GT(ways[w], 0) << qPrintable(w) << " was never played";
    }
    // Every site and setting of the OR window played.
    std::printf("  played at:\n");
    for (const QString& v : variants) std::printf("  %s\n", qPrintable(v));
    if (violations == 0 && fixed && only.isEmpty())
        for (int i = 0; i < 8; ++i) {
            const QString v = shiftwalk::Describe(shiftwalk::VariantOf(shiftwalk::WindowKind::Or, 2 * i));
            EXPECT_TRUE(variants.count(v)) << qPrintable(v) << " was never played";
        }
    std::printf("  judged:\n");
    for (const QString& j : shiftwalk::AllJudgments()) {
        std::printf("  %-14s %5d\n", qPrintable(j), judged[j]);
        if (violations == 0 && fixed) EXPECT_GT(judged[j], 0) << qPrintable(j) << " was never judged";
    }
}

}  // namespace

