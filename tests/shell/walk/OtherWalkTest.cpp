// The windows beside the receipt windows walked at random by keys (OtherWalk.h), seed by seed:
// each walk on a fresh demo folder and a main window of its own, one window walked, judged
// after every step. A failing walk is shrunk and printed with its seed, its keys and the rule
// it broke; the run's counts are printed at the end.
//
// The fixed run (`make test`): the seeds below. DROVANEL_OTHER_WALK_SEEDS, _STEPS and _SEED (the
// first seed) play a run of seeds in a row, each on every window (`make other-walk`);
// DROVANEL_OTHER_WALK_WINDOW=<name> keeps to one window; DROVANEL_OTHER_WALK_VERBOSE prints every
// walk's keys; DROVANEL_OTHER_WALK_LIST lists the walks without playing them;
// DROVANEL_OTHER_WALK_ALL=1 plays what OtherWalk.h holds out.

#include "OtherWalk.h"

#include "platform/ui/AltKeys.h"
#include "support/Desktop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

namespace {

int FromEnvironment(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

struct Seed {
    const char* window;
    int seed;
    int steps = 5;  // the fixed run's length of this walk (its first steps)
};

TEST(OtherWalk, EveryStepLeavesTheWindowAsTheRulesSay) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    ui::InstallAltTypesNothing();
    // The fixed run: one seed for each of seventeen windows, five steps unless said, green on the
    // windows as they stand and cheap; `make other-walk` plays every window at length. Each seed
    // of TR posting, loyalty inquiry, debit-card inquiry, receipt inquiry and petty cash catches
    // a fault of one rule planted in its window (the keyboard, the window closed by Esc, a second
    // use, the trap, the figures); individual adjustment 1, credit memo 8 and over-deposit
    // refund 29 caught, before their mends, the focus left off the number box after "Receipt
    // ... not found on file.", the item list left by Esc that put the last pick back, and the
    // refund saved under the number the OR window then offered again. Cancellation 275 loads a
    // receipt, gives its reason and empties the number (the reason must go with the receipt);
    // reprinting 15 shows a receipt and closes the viewer by Esc (the number box must have the
    // keyboard again); user settings 2 is reached by the head cashier, whose rights allow it.
    static const std::vector<Seed> kFixed = {
        {"adjustment", 2},         {"TR posting", 1},       {"credit memo deposit", 2}, {"DV codes", 2},
        {"petty cash", 4},         {"loyalty inquiry", 4},  {"debit-card inquiry", 10}, {"receipt inquiry", 3},
        {"card report", 2},        {"collection report", 2}, {"shift dialog", 2},       {"individual adjustment", 1, 6},
        {"credit memo", 8, 2},     {"over-deposit refund", 29, 1},
        {"cancellation", 275, 4},  {"reprinting", 15, 1},   {"user settings", 2, 5},
    };
    const bool fixed = !qEnvironmentVariableIsSet("DROVANEL_OTHER_WALK_SEEDS") && !qEnvironmentVariableIsSet("DROVANEL_OTHER_WALK_SEED");
    const int count = FromEnvironment("DROVANEL_OTHER_WALK_SEEDS", 1);
    const int steps = FromEnvironment("DROVANEL_OTHER_WALK_STEPS", 8);
    const int first = FromEnvironment("DROVANEL_OTHER_WALK_SEED", 1);
    const QString only = qEnvironmentVariable("DROVANEL_OTHER_WALK_WINDOW");
    struct Walked {
        QString window;
        int seed;
        int steps;
    };
    std::vector<Walked> walks;
    if (fixed) {
        for (const Seed& s : kFixed)
            if (only.isEmpty() || only == QLatin1String(s.window)) walks.push_back({QLatin1String(s.window), s.seed, s.steps});
    } else {
        for (int i = 0; i < count; ++i)
            for (const QString& w : otherwalk::Windows())
                if (only.isEmpty() || only == w) walks.push_back({w, first + i, steps});
    }
    const bool verbose = qEnvironmentVariableIsSet("DROVANEL_OTHER_WALK_VERBOSE");
    const auto started = std::chrono::steady_clock::now();
    int stepsRun = 0, violations = 0;
    std::map<QString, std::map<QString, int>> judged;  // window, rule: times judged
    std::map<otherwalk::StepKind, int> played;
    for (const auto& [window, seed, length] : walks) {
        std::vector<otherwalk::Step> walk = otherwalk::Generate(window, std::uint64_t(seed), length);
        if (qEnvironmentVariableIsSet("DROVANEL_OTHER_WALK_LIST")) {
            // The walks only listed, not played (to find a seed that plays a given step).
            QStringList described;
            for (const otherwalk::Step& st : walk) described << otherwalk::Describe(st);
            std::printf("%s seed %d: %s\n", qPrintable(window), seed, qPrintable(described.join(QStringLiteral("; "))));
            continue;
        }
        otherwalk::RunResult result = otherwalk::Play(window, walk);
        if (verbose)
            std::printf("%s seed %d:\n%s\n", qPrintable(window), seed, qPrintable(result.log.join(QLatin1Char('\n'))));
        stepsRun += result.stepsRun;
        for (const auto& [j, n] : result.judged) judged[window][j] += n;
        for (const auto& [k, n] : result.played) played[k] += n;
        if (!result.violation) continue;
        ++violations;
        const std::vector<otherwalk::Step> shortest = qEnvironmentVariableIsSet("DROVANEL_OTHER_WALK_NO_SHRINK") ? walk
                                                      : otherwalk::Shrink(window, walk, result);
        ADD_FAILURE() << window.toStdString() << " seed " << seed << ", " << shortest.size() << " steps:\n"
                      << result.log.join(QLatin1Char('\n')).toStdString() << "\n"
                      << (result.violation ? (result.violation->judgment + QStringLiteral(" broken after step %1: ")
                                                  .arg(result.violation->step + 1) + result.violation->what)
                                                 .toStdString()
                                           : std::string("(not broken again when replayed)"));
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("other windows' walk: %d walks, %d steps, %d violations, %.1f s\n", int(walks.size()), stepsRun, violations, seconds);
    for (const otherwalk::StepKind k : otherwalk::AllSteps()) std::printf("  %-12s %4d\n", qPrintable(otherwalk::Name(k)), played[k]);
    std::printf("  %-22s", "judged");
    for (const QString& j : otherwalk::AllJudgments()) std::printf(" %8s", qPrintable(j));
    std::printf("\n");
    for (const auto& [window, rules] : judged) {
        std::printf("  %-22s", qPrintable(window));
        for (const QString& j : otherwalk::AllJudgments()) std::printf(" %8d", rules.count(j) ? rules.at(j) : 0);
        std::printf("\n");
    }
}

}  // namespace
