// Calendar dates and times for the game's code. A date value is a real
// counting days since 30 December 1899 00:00 UTC, the fraction being the time
// of day; day 25569 is the Unix epoch. Every conversion goes through a 64-bit
// count of seconds since the epoch and the C library's calendar routines
// (localtime_r / gmtime_r / mktime / timegm). One process-wide time-zone
// setting chooses local time or UTC for construction and breakdown.
// Main thread only.
#pragma once
#include <cstdint>
#include <ctime>
#include <optional>

#include "engine/core/builtin_function.h"

namespace kv {

constexpr double kDateEpochDay = 25569.0;  // 1 January 1970 00:00
constexpr int kDateTimezoneLocal = 0;
constexpr int kDateTimezoneUtc = 1;
// The last second a date value can be broken down to or built from:
// 3000-12-31 23:59:59 UTC. Later counts fail like counts before the epoch.
constexpr int64_t kDateMaxSeconds = 32535215999LL;

// --- The date value -------------------------------------------------------
// (s + 0.5) / 86400 + 25569: the half second lands the way back inside s.
double Date_FromSeconds(int64_t seconds);
// (value - 25569) x 86400 truncated toward zero; never undefined for values
// outside the 64-bit range (they give INT64_MIN).
int64_t Date_ToSeconds(double value);

// --- Calendar conversions ---------------------------------------------------
// Seconds to a calendar record in local time (utc false) or UTC. Empty for
// counts before the epoch or past kDateMaxSeconds, or when the C library
// cannot convert.
std::optional<std::tm> Date_Breakdown(int64_t seconds, bool utc);
// A value broken down by the time-zone setting.
std::optional<std::tm> Date_BreakdownValue(double value);
// A calendar record to seconds in local time or UTC. Fields out of range are
// normalised (month 12 is January of the next year, day 0 the last day of the
// month before). Returns -1 when the result is before the epoch, past
// kDateMaxSeconds, or cannot be computed.
int64_t Date_ToCalendarSeconds(std::tm record, bool utc);

// --- Setting and clock ------------------------------------------------------
bool Date_UsesUtc();
void Date_SetUtc(bool utc);
// The clock the current-time built-ins read: seconds since the epoch. The
// default reads the system clock; null restores it (tests pin the time).
using DateClock = int64_t (*)();
void Date_SetClock(DateClock clock);
int64_t Date_CurrentSeconds();
// The calendar record of the current time, in local time or UTC by the
// setting (the current_year ... current_second variables read it). A zeroed
// record when the clock cannot be broken down.
std::tm Date_Now();

// --- Calendar facts -----------------------------------------------------------
bool Date_IsLeapYear(int64_t year);
// Length of month 1-12 of a year (0 for any other month).
int Date_DaysInMonth(int64_t year, int month);
// Seconds from 1 January 00:00 to the given day (1-based) and time; 0 for a
// negative year. Month is 1-12.
int64_t Date_SecondsOfYear(int64_t year, int month, int64_t day, int64_t hour, int64_t minute,
                           int64_t second);
// A year (1970 or later), month 1-12 and a day inside the month.
bool Date_IsValidDate(int64_t year, int64_t month, int64_t day);
bool Date_IsValidTime(int64_t hour, int64_t minute, int64_t second);

// Registers the 49 date_ built-ins in their family order (called by the
// Misc family's registration between the clipboard and game-speed ones).
void Date_RegisterBuiltins();

// Global built-in variables of this module (current_year .. current_second):
// installs their accessors where the variable is registered and still a
// placeholder; returns the number installed (one family of
// GlobalVariables_Install).
int DateVariables_Install();

}  // namespace kv
