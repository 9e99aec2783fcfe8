#pragma once

// What waits for the cashier's next answer to a message box: code without windows (a pending
// record removed once its answer was read) asks for it here; the message box runs it as the box
// returns.

#include <functional>

namespace rt {

// Runs `run` once the next message box has been answered, once.
void AfterNextAnswer(std::function<void()> run);
// A message box was answered: runs what waited for it.
void Answered();

}  // namespace rt
