#pragma once

// A failing walk shrunk, as the walks by keys shrink theirs: the steps after the one that broke
// a judgment dropped, then runs of steps left out (halves, quarters, ... single steps) while the
// shorter walk still breaks the same judgment at the same kind of step. `play` plays a walk
// afresh and returns its result; `result` ends as the shortest walk's. A walk not broken again
// the same way when replayed is returned as played.

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace shiftwalk {

template <class Step, class Result, class Play>
std::vector<Step> ShrinkWalk(std::vector<Step> steps, Result& result, const Play& play) {
    if (!result.violation) return steps;
    const auto judgment = result.violation->judgment;
    const auto at = steps[std::size_t(result.violation->step)].kind;
    std::vector<Step> played;
    const auto same = [&judgment, &at, &played](const Result& r) {
        return r.violation && r.violation->judgment == judgment && r.violation->step < int(played.size()) &&
               played[std::size_t(r.violation->step)].kind == at;
    };
    {
        std::vector<Step> upTo(steps.begin(), steps.begin() + result.violation->step + 1);
        played = upTo;
        Result r = play(upTo);
        if (!same(r)) return steps;
        steps = upTo;
        result = r;
    }
    for (std::size_t chunk = std::max<std::size_t>(1, steps.size() / 2); chunk >= 1; chunk /= 2) {
        for (std::size_t i = 0; i + chunk <= steps.size();) {
            std::vector<Step> shorter = steps;
            shorter.erase(shorter.begin() + std::ptrdiff_t(i), shorter.begin() + std::ptrdiff_t(i + chunk));
            if (shorter.empty()) break;
            played = shorter;
            Result r = play(shorter);
            if (same(r)) {
                steps = shorter;
                steps.resize(std::size_t(r.violation->step + 1));
                result = r;
            } else {
                i += chunk;
            }
        }
        if (chunk == 1) break;
    }
    return steps;
}

}  // namespace shiftwalk
