#pragma once

// Runs one step of a printing window and tells the cashier when it fails: a database error
// with its number, source and description, a report error with its message. Returns false
// when the step failed. The window stays usable either way.

#include <functional>

bool RunReporting(const std::function<void()>& step);
