// The fixed run's seeds are chosen by the program, never by hand: with
// DROVANEL_MONEY_DAY_CHOOSE=<seeds> (seeds and ranges, as "6,30,1-300"; tools/choose-money-day-seeds)
// every seed given
// is played as the fixed run plays it (its steps, its options), and the fewest seeds are picked,
// greedily, that together do every operation and reach every chain's link (the clock set apart
// from the collection day among them) on two seeds or more. They are printed as the fixed run's
// list (MoneyDayTest.cpp), with what the seeds given do not reach twice, and the seeds that break the
// model (never chosen). Without the variable the test does nothing.

#include "MoneyDay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

namespace {

TEST(MoneyDaySeeds, ChosenSoThatEveryOperationAndLinkIsReachedTwice) {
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
    constexpr int kTimes = 2;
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

    std::map<int, std::set<QString>> reaches;
    QStringList broken;
    for (const int seed : candidates) {
        const moneyday::RunResult result = moneyday::Play(moneyday::Generate(std::uint64_t(seed), kSteps, ops), options);
        if (result.violation) {
            broken << QString::number(seed);
            continue;
        }
        std::set<QString>& reached = reaches[seed];
        for (const auto& [kind, c] : result.counts)
            if (c.succeeded > 0) reached.insert(QStringLiteral("op: ") + moneyday::Name(kind));
        for (const auto& [link, n] : result.links)
            if (n > 0) reached.insert(QStringLiteral("link: ") + link);
    }
    // Greedily: the seed that meets the most of what is still needed, the lowest of equals.
    std::vector<int> chosen;
    for (;;) {
        int best = 0, bestGain = 0;
        for (const auto& [seed, reached] : reaches) {
            if (std::find(chosen.begin(), chosen.end(), seed) != chosen.end()) continue;
            int gain = 0;
            for (const QString& what : reached) gain += need.count(what) && need[what] > 0 ? 1 : 0;
            if (gain > bestGain) best = seed, bestGain = gain;
        }
        if (bestGain == 0) break;
        chosen.push_back(best);
        for (const QString& what : reaches[best])
            if (need.count(what) && need[what] > 0) --need[what];
    }
    std::sort(chosen.begin(), chosen.end());
    QStringList list, short_;
    for (const int seed : chosen) list << QString::number(seed);
    for (const auto& [what, left] : need)
        if (left > 0) short_ << QStringLiteral("%1 (%2 seed%3 short)").arg(what).arg(left).arg(left > 1 ? "s" : "");
    std::printf("money day seeds %s: %zu chosen\nstatic const std::vector<int> kFixedSeeds = {%s};\n", qPrintable(range),
                chosen.size(), qPrintable(list.join(QStringLiteral(", "))));
    if (!short_.isEmpty()) std::printf("not reached twice by the range:\n  %s\n", qPrintable(short_.join(QStringLiteral("\n  "))));
    EXPECT_TRUE(broken.isEmpty()) << "seeds that break the model: " << broken.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(short_.isEmpty()) << "reach them with a wider range";
}

}  // namespace
