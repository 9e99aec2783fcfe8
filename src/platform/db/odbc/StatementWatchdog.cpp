/*
 * A worker thread waits on a condition variable until it is stopped, armed or past the deadline.
 * The mutex guards the statement, the deadline and the flags that Arm, Disarm and the worker
 * share, and each wake-up checks them again.
 */
#include "platform/db/odbc/StatementWatchdog.h"

#include <sql.h>

namespace db::odbc {

StatementWatchdog::~StatementWatchdog() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    // Joined outside the lock, because the worker must take the mutex to see stop_.
    if (thread_.joinable()) thread_.join();
}

void StatementWatchdog::Arm(void* statement, int seconds) {
    if (!statement || seconds <= 0) return;
    {
        std::lock_guard lock(mutex_);
        statement_ = statement;
        deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        armed_ = true;
        cancelled_ = false;
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_all();
}

bool StatementWatchdog::Disarm() {
    std::lock_guard lock(mutex_);  // waits for a cancel under way
    armed_ = false;
    statement_ = nullptr;
    const bool cancelled = cancelled_;
    cancelled_ = false;
    return cancelled;
}

void StatementWatchdog::Run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        if (!armed_) {
            wake_.wait(lock);
            continue;
        }
        if (std::chrono::steady_clock::now() < deadline_) {
            wake_.wait_until(lock, deadline_);
            continue;
        }
        // The mutex stays held here, so Disarm cannot return while the handle is in use.
        SQLCancel(static_cast<SQLHSTMT>(statement_));
        cancelled_ = true;
        armed_ = false;
    }
}

}  // namespace db::odbc
