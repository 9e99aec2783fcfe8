#pragma once

// The leak check of a test process, run at the end of main rather than as the process exits.
//
// By the end of main every test has run and the application object is gone, so whatever a test
// lost is unreachable and reported as before. What is left are the libraries' own globals, which
// the system tears down after main: Qt's D-Bus connection thread (started on the desktop run by
// Qt's accessibility bridge) ends there, and its thread data is freed by that thread's own exit
// a moment after the join, so a check run as the process exits could find it half gone and
// report a direct leak of 152 bytes from QtCore, about once in twenty runs. The check runs once:
// the one at exit is then skipped. Without LeakSanitizer this does nothing.

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define DROVANEL_LEAK_CHECK 1
#endif
#endif
#if !defined(DROVANEL_LEAK_CHECK) && defined(__SANITIZE_ADDRESS__)
#define DROVANEL_LEAK_CHECK 1
#endif

#ifdef DROVANEL_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace support {

// Reports the leaks now (and ends the process with LeakSanitizer's exit status when there are);
// with leak detection off (ASAN_OPTIONS=detect_leaks=0) it does nothing.
inline void CheckLeaksNow() {
#ifdef DROVANEL_LEAK_CHECK
    __lsan_do_leak_check();
#endif
}

}  // namespace support
