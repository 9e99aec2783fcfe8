#pragma once

// The day the demo's clock is played on (yyyy-MM-dd), in the environment of the processes a
// test starts while its demo folder is open (DemoDatabase sets it): or_save_stress plays its
// clock on it. A header of its own, without the test framework's, for the programs a test starts.

namespace support {

inline constexpr char kClockDayVariable[] = "DROVANEL_TEST_CLOCK_DAY";

}  // namespace support
