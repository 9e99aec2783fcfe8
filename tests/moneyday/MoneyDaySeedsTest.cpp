// The fixed run's seeds are chosen by the program, never by hand: with
// DROVANEL_MONEY_DAY_CHOOSE=<seeds> (seeds and ranges, as "6,30,1-300"; tools/choose-money-day-seeds)
// every seed given is played as the fixed run plays it (30 steps, its options), and the fewest
// seeds are picked, greedily, that together do every operation and reach every chain's link (the
// clock set apart from the collection day among them), each played as far as the last step it is
// picked for. Each is reached once: every step of the fixed run is judged in full after it, so a
// second seed reaching the same operation or link plays the same judgments again on other
// figures, which the long runs (`make money-day`) do by the thousand. They are printed as the
// fixed run's list (MoneyDayTest.cpp), with what the seeds given do not reach, and the seeds that
// break the model (never chosen). Without the variable the test does nothing.

#include "MoneyDay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

namespace {

TEST(MoneyDaySeeds, ChosenSoThatEveryOperationAndLinkIsReached) {
    const QString range = qEnvironmentVariable("DROVANEL_MONEY_DAY_CHOOSE");
    if (range.isEmpty()) GTEST_SKIP() << "DROVANEL_MONEY_DAY_CHOOSE=<first>-<last> chooses the fixed run's seeds";
    // Seeds and ranges of seeds, as "1-300" or "6,30,1-100".
    std::set<int> candidates;
    for (const QString& part : range.split(u',', Qt::SkipEmptyParts)) {
        const int from = part.section(u'-', 0, 0).toInt(), to = part.contains(u'-') ? part.section(u'-', 1, 1).toInt() : from;
        ASSERT_TRUE(from > 0 && to >= from) << "seeds and ranges of seeds, as 6,30,1-300: " << part.toStdString();
        for (int seed = from; seed <= to; ++seed) candidates.insert(seed);
    }
    constexpr int kSteps = 30;
    constexpr int kTimes = 1;
    // As the fixed run plays them.
    moneyday::OpSet ops = moneyday::AllOps();
    moneyday::Options options;
    if (moneyday::HeldOut::earlierDays) options.earlierDays = false;
    if (moneyday::HeldOut::clockDatedRecords) options.clockDatedRecords = false;
    if (moneyday::HeldOut::creditMemo) ops.erase(std::remove(ops.begin(), ops.end(), moneyday::OpKind::CreditMemo), ops.end());
    // What is to be reached: each operation done, each link.
    std::map<QString, int> need;
    for (const moneyday::OpKind kind : ops) need[QStringLiteral("op: ") + moneyday::Name(kind)] = kTimes;
    for (const QString& link : moneyday::AllLinks())
        if (options.clockDatedRecords || !moneyday::ClockDatedLink(link)) need[QStringLiteral("link: ") + link] = kTimes;

    // Each seed's reach: what it did or reached, and the step (from 0) that first did it.
    std::map<int, std::map<QString, int>> reaches;
    QStringList broken;
    for (const int seed : candidates) {
        const moneyday::RunResult result = moneyday::Play(moneyday::Generate(std::uint64_t(seed), kSteps, ops), options);
        if (result.violation) {
            broken << QString::number(seed);
            continue;
        }
        std::map<QString, int>& reached = reaches[seed];
        for (const moneyday::OpKind kind : ops)
            if (const auto at = result.firstDone.find(moneyday::Name(kind)); at != result.firstDone.end())
                reached[QStringLiteral("op: ") + at->first] = at->second;
        for (const QString& link : moneyday::AllLinks())
            if (const auto at = result.firstDone.find(link); at != result.firstDone.end()) reached[QStringLiteral("link: ") + link] = at->second;
    }
    // Greedily: the seed that meets the most of what is still needed, the lowest of equals. A seed
    // chosen is played as far as the last step it was chosen for: the steps after it reach
    // nothing that another seed chosen does not (a shorter sequence is the longer one's first
    // steps, played alike).
    std::map<int, int> chosen;  // seed, its steps
    for (;;) {
        int best = 0, bestGain = 0;
        for (const auto& [seed, reached] : reaches) {
            if (chosen.count(seed)) continue;
            int gain = 0;
            for (const auto& [what, step] : reached) gain += need.count(what) && need[what] > 0 ? 1 : 0;
            if (gain > bestGain) best = seed, bestGain = gain;
        }
        if (bestGain == 0) break;
        int& steps = chosen[best];
        for (const auto& [what, step] : reaches[best])
            if (need.count(what) && need[what] > 0) {
                --need[what];
                steps = std::max(steps, step + 1);
            }
    }
    QStringList list, short_;
    int stepsPlayed = 0;
    for (const auto& [seed, steps] : chosen) {
        list << QStringLiteral("{%1, %2}").arg(seed).arg(steps);
        stepsPlayed += steps;
    }
    for (const auto& [what, left] : need)
        if (left > 0) short_ << what;
    std::printf("money day seeds %s: %zu chosen, %d steps\nstatic const std::vector<Fixed> kFixed = {%s};\n", qPrintable(range),
                chosen.size(), stepsPlayed, qPrintable(list.join(QStringLiteral(", "))));
    if (!short_.isEmpty()) std::printf("not reached by the range:\n  %s\n", qPrintable(short_.join(QStringLiteral("\n  "))));
    EXPECT_TRUE(broken.isEmpty()) << "seeds that break the model: " << broken.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(short_.isEmpty()) << "reach them with a wider range";
}

}  // namespace
