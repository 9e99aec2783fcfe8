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

#if defined(DROVANEL_SANITIZER_RUNTIME)
#define DROVANEL_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define DROVANEL_LEAK_CHECK 1
#endif
#endif
#if !defined(DROVANEL_LEAK_CHECK) && defined(__SANITIZE_ADDRESS__)
#define DROVANEL_LEAK_CHECK 1
#endif

#ifdef DROVANEL_LEAK_CHECK
#include <sanitizer/lsan_interface.h>

#include <link.h>
#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#endif

namespace support {

// Reports the leaks now (and ends the process with LeakSanitizer's exit status when there are);
// with leak detection off (ASAN_OPTIONS=detect_leaks=0) it does nothing.
inline void CheckLeaksNow() {
#ifdef DROVANEL_LEAK_CHECK
    __lsan_do_leak_check();
#endif
}

// At the very start of a sanitized program's main: maps, in one request per part, the pages of
// every loaded module's writable parts (the program's and the libraries' data and zero-filled
// globals) that nothing mapped yet. The leak check reads every one of those pages for pointers,
// and most of them (the sanitizers' own tables above all) are never touched before it, each
// then a page fault of its own: some 2,400 of the 6,900 of a data-layer helper program that
// opens a folder and ends, about 7% of its processor time on this kind of virtual machine.
// Mapped here (read-only zero pages, or the file's pages for initialised data) they cost a
// small part of that; a page written later costs the one fault it costs anyway. Without
// LeakSanitizer this does nothing.
inline void MapWritablePartsForTheLeakCheck() {
#ifdef DROVANEL_LEAK_CHECK
#ifndef MADV_POPULATE_READ
#define MADV_POPULATE_READ 22
#endif
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) -> int {
            constexpr std::uintptr_t kPage = 4096;
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const auto& part = info->dlpi_phdr[i];
                if (part.p_type != PT_LOAD || !(part.p_flags & PF_W)) continue;
                const std::uintptr_t from = (info->dlpi_addr + part.p_vaddr) & ~(kPage - 1);
                const std::uintptr_t to = (info->dlpi_addr + part.p_vaddr + part.p_memsz + kPage - 1) & ~(kPage - 1);
                // A kernel without the request (before Linux 5.14) refuses it: the leak check
                // then maps the pages itself, as it always did.
                ::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_READ);
            }
            return 0;
        },
        nullptr);
#endif
}

}  // namespace support
