/*
 * Adds one shared whole-day shift to the computer's date and time on each reading.
 */
#include "platform/runtime/Clock.h"

#include <atomic>

namespace rt {

namespace {

std::atomic<qint64> g_shiftDays{0};

}  // namespace

qint64 ClockShiftDays() { return g_shiftDays.load(std::memory_order_relaxed); }

QDateTime Now() {
    const qint64 shift = ClockShiftDays();
    const QDateTime now = QDateTime::currentDateTime();
    return shift == 0 ? now : now.addDays(shift);
}

QDate Today() { return QDate::currentDate().addDays(ClockShiftDays()); }

void PlayClockOn(const QDate& day) {
    // Counted from the computer's own date, not the shifted one, so a second call replaces the
    // first shift.
    g_shiftDays.store(day.isValid() ? QDate::currentDate().daysTo(day) : 0, std::memory_order_relaxed);
}

}  // namespace rt
