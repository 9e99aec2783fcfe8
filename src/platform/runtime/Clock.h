#pragma once

// The program's clock: the computer's date and time, or, for a demo or a test played as on
// another day, that day at the present time of day. Everything that asks for "today" or
// "now" (the windows, the report printing, the embedded engine's getdate()) asks it here, so
// a day played elsewhere moves all of them together. Nothing in the shipped program moves it.

#include <QDate>
#include <QDateTime>

namespace rt {

QDateTime Now();
QDate Today();

// Whole days the clock stands from the computer's (0 unless a day is played).
qint64 ClockShiftDays();

// Plays the clock as on `day`: whole days moved, the time of day going on. An invalid date
// puts it back on the computer's.
void PlayClockOn(const QDate& day);

}  // namespace rt
