// A day played at random, seed by seed: each sequence on a fresh demo folder, checked after
// every step. A failing sequence is shrunk and printed with its seed; the run's counts are
// printed at the end, each operation's apart, and the chains' links reached: an operation the
// program never did, or a link never reached, fails the run.
//
// The fixed run: seeds chosen by tools/choose-money-day-seeds, each played as far as it is
// needed (every operation done and every chain's link reached). DROVANEL_MONEY_DAY_SEQUENCES, _STEPS and _SEED (the first seed) set a run of
// seeds in a row (`make money-day`);
// DROVANEL_MONEY_DAY_VERBOSE prints every sequence's steps; DROVANEL_MONEY_DAY_NO_SHRINK prints
// a failing sequence as played, and with DROVANEL_MONEY_DAY_FIRST_ONLY the run stops there.
//
// Each step is judged: the model says whether the program must do it or refuse it, and a
// refusal it did not say, a step it refuses that was done, or a step that throws is a
// violation. After every step each day's cashier's report, daily collection, list of payments
// and list of cancelled receipts are read through their documents, from the demo day's figures
// worked by hand: the day's own live receipts and its cancellations, a day already left as the
// model left it, a day not reached yet empty; and the run's lists (TRs outstanding and posted,
// the refund window's pending fees, the doctors' summary, the debit card and credit memo
// reports), the doctor's amounts of the vouchers, DV batches (their rates), bank copies and the
// upload's every column, each receipt's master row (day, state, amount, each tender, the change
// with its deductions' part) and card row, the payment rows of assessments' ORs and of debit-card
// deposits, the records of saves dated by the collection day (not the clock), the cash registers
// saved, the petty-cash ledgers, and the patients' cards' and the doctors' points.
//
// Corrections of a day already left behind (a cancellation or an Individual Adjustment of an
// earlier day's receipt, and the TR Posting of an earlier day's PR) are played: the day reads as
// it was closed, the correction counting from the day it was made (HeldOut::earlierDays holds
// them out when flipped back).

#include "MoneyDay.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>

namespace {

int FromEnvironment(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

TEST(MoneyDay, EverySeedsMoneyIsWhereTheModelPutsIt) {
    // The fixed run's seeds, chosen by tools/choose-money-day-seeds (MoneyDaySeedsTest.cpp), never
    // by hand: together they do every operation and reach every chain's link. Choose them again
    // when an operation or a link is added. A run given its first seed
    // or its count plays seeds in a row.
    // Each seed of the fixed run is played as far as the last step it was chosen for: the first
    // steps of its sequence of 30.
    struct Fixed {
        int seed;
        int steps;
    };
    static const std::vector<Fixed> kFixed = {{5, 13},   {6, 30},   {32, 28},  {38, 21},  {302, 30}, {322, 26},
                                              {384, 5},  {390, 23}, {460, 13}, {513, 21}, {608, 28}, {851, 24}};
    const bool fixed = !qEnvironmentVariableIsSet("DROVANEL_MONEY_DAY_SEQUENCES") && !qEnvironmentVariableIsSet("DROVANEL_MONEY_DAY_SEED");
    const int sequences = FromEnvironment("DROVANEL_MONEY_DAY_SEQUENCES", int(kFixed.size()));
    const int steps = FromEnvironment("DROVANEL_MONEY_DAY_STEPS", 30);
    const int first = FromEnvironment("DROVANEL_MONEY_DAY_SEED", 1);
    std::vector<Fixed> seeds;
    for (int i = 0; i < sequences; ++i) seeds.push_back(fixed ? kFixed[std::size_t(i)] : Fixed{first + i, steps});
    const bool all = qEnvironmentVariableIsSet("DROVANEL_MONEY_DAY_ALL");
    const bool verbose = qEnvironmentVariableIsSet("DROVANEL_MONEY_DAY_VERBOSE");
    moneyday::OpSet ops = moneyday::AllOps();
    moneyday::Options options;
    if (!all && moneyday::HeldOut::earlierDays) options.earlierDays = false;
    if (!all && moneyday::HeldOut::clockDatedRecords) options.clockDatedRecords = false;
    if (!all && moneyday::HeldOut::creditMemo)
        ops.erase(std::remove(ops.begin(), ops.end(), moneyday::OpKind::CreditMemo), ops.end());
    const auto started = std::chrono::steady_clock::now();
    int stepsRun = 0, refused = 0, violations = 0;
    std::map<moneyday::OpKind, moneyday::OpCount> counts;
    std::map<QString, int> links;
    for (const auto& [seed, played] : seeds) {
        std::vector<moneyday::Op> sequence = moneyday::Generate(std::uint64_t(seed), steps, ops);
        if (played < int(sequence.size())) sequence.resize(std::size_t(played));
        moneyday::RunResult result = moneyday::Play(sequence, options);
        if (verbose) {
            QStringList reached;
            for (const auto& [link, n] : result.links) reached << link;
            for (const auto& [kind, c] : result.counts)
                if (c.succeeded) reached << moneyday::Name(kind);
            std::printf("seed %d:\n%s\nseed %d reached: %s\n", seed, qPrintable(result.log.join(QLatin1Char('\n'))), seed,
                        qPrintable(reached.join(QStringLiteral("; "))));
        }
        stepsRun += result.stepsRun;
        refused += result.refused;
        for (const auto& [link, n] : result.links) links[link] += n;
        for (const auto& [kind, c] : result.counts) {
            counts[kind].succeeded += c.succeeded;
            counts[kind].refused += c.refused;
            counts[kind].idle += c.idle;
        }
        if (!result.violation) continue;
        ++violations;
        // DROVANEL_MONEY_DAY_NO_SHRINK prints a failing sequence as it was played; with
        // DROVANEL_MONEY_DAY_FIRST_ONLY the run stops at the first.
        if (qEnvironmentVariableIsSet("DROVANEL_MONEY_DAY_NO_SHRINK")) {
            ADD_FAILURE() << "seed " << seed << ": violation after step " << result.violation->step + 1 << ": "
                          << result.violation->what.toStdString() << "\n" << result.log.join(QLatin1Char('\n')).toStdString();
            if (qEnvironmentVariableIsSet("DROVANEL_MONEY_DAY_FIRST_ONLY")) break;
            continue;
        }
        const std::vector<moneyday::Op> shortest = moneyday::Shrink(sequence, result, options);
        ADD_FAILURE() << "seed " << seed << ", shrunk to " << shortest.size() << " steps:\n"
                      << result.log.join(QLatin1Char('\n')).toStdString() << "\nviolation after step "
                      << result.violation->step + 1 << ": " << result.violation->what.toStdString();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("money day: %d sequences (seeds %s), %d steps (%d refused as the model said), %d violations, %.1f s\n", sequences,
                fixed ? "of the fixed run" : qPrintable(QStringLiteral("%1-%2").arg(first).arg(first + sequences - 1)), stepsRun,
                refused, violations, seconds);
    // Each operation's counts; one that the program can do and never did fails the run (what
    // the model refuses every time is refused by no fault of the program's).
    for (const moneyday::OpKind kind : ops) {
        const moneyday::OpCount c = counts[kind];
        std::printf("  %-22s done %5d  refused %5d  nothing to do %5d\n", qPrintable(moneyday::Name(kind)), c.succeeded,
                    c.refused, c.idle);
        if (violations == 0) EXPECT_GT(c.succeeded, 0) << qPrintable(moneyday::Name(kind)) << " was never done";
    }
    // Each chain's link reached: a link never reached fails the run as an operation never done.
    std::printf("  chains' links reached:\n");
    for (const QString& link : moneyday::AllLinks()) {
        std::printf("  %-36s %5d\n", qPrintable(link), links[link]);
        // Corrections made with the clock apart are played only with the records they date.
        if (!options.clockDatedRecords && moneyday::ClockDatedLink(link)) continue;
        if (violations == 0) EXPECT_GT(links[link], 0) << qPrintable(link) << " was never reached";
    }
}

}  // namespace
