/*
 * Queues callbacks and runs them in the order they were added once an answer comes.
 */
#include "platform/runtime/AfterAnswer.h"

#include <utility>
#include <vector>

namespace rt {

namespace {
std::vector<std::function<void()>> g_afterAnswer;
}  // namespace

void AfterNextAnswer(std::function<void()> run) { g_afterAnswer.push_back(std::move(run)); }

void Answered() {
    std::vector<std::function<void()>> run;
    // Emptied before the calls, so a callback that queues another leaves it for the next answer.
    run.swap(g_afterAnswer);
    for (const std::function<void()>& f : run) f();
}

}  // namespace rt
