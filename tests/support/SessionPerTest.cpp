// Every test runs with a fresh session of its own: created before the test's fixture and
// destroyed after it, so no test sees what another left in the shared state and no
// component or connection outlives its test.

#include "session/Session.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class SessionPerTest : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { session_ = std::make_unique<session::Session>(); }
    void OnTestEnd(const ::testing::TestInfo&) override { session_.reset(); }

private:
    std::unique_ptr<session::Session> session_;
};

const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new SessionPerTest);
    return true;
}();

}  // namespace
