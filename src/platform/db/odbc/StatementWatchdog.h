#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace db::odbc {

// Cancels an ODBC statement that runs longer than the command timeout, whatever the driver
// does with the statement's own timeout attribute: a thread of its own calls SQLCancel on the
// statement once its time is up (ODBC allows that from another thread while the statement
// runs). One per connection; the thread starts with the first statement that has a timeout.
class StatementWatchdog {
public:
    StatementWatchdog() = default;
    ~StatementWatchdog();
    StatementWatchdog(const StatementWatchdog&) = delete;
    StatementWatchdog& operator=(const StatementWatchdog&) = delete;

    // Watches the statement (an SQLHSTMT) for `seconds` (0: not watched).
    void Arm(void* statement, int seconds);
    // Stops watching; true when the statement was cancelled because its time was up.
    bool Disarm();

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::thread thread_;
    void* statement_ = nullptr;
    std::chrono::steady_clock::time_point deadline_;
    bool armed_ = false;
    bool cancelled_ = false;
    bool stop_ = false;
};

}  // namespace db::odbc
