// The date value, the calendar conversions over the C library, the
// time-zone setting and the clock of the date built-ins.
#include <cmath>
#include <ctime>

#include "engine/core/value.h"
#include "engine/world/date_builtins.h"

namespace kv {
namespace {

bool g_utc = false;  // starts at local time
DateClock g_clock = nullptr;

constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

}  // namespace

double Date_FromSeconds(int64_t seconds) {
  return (static_cast<double>(seconds) + 0.5) / 86400.0 + kDateEpochDay;
}

int64_t Date_ToSeconds(double value) { return TruncateToInt64((value - kDateEpochDay) * 86400.0); }

std::optional<std::tm> Date_Breakdown(int64_t seconds, bool utc) {
  if (seconds < 0 || seconds > kDateMaxSeconds) return std::nullopt;
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm record{};
  const std::tm* ok = utc ? gmtime_r(&t, &record) : localtime_r(&t, &record);
  if (!ok) return std::nullopt;
  return record;
}

std::optional<std::tm> Date_BreakdownValue(double value) { return Date_Breakdown(Date_ToSeconds(value), g_utc); }

int64_t Date_ToCalendarSeconds(std::tm record, bool utc) {
  const std::time_t t = utc ? timegm(&record) : mktime(&record);
  const int64_t seconds = static_cast<int64_t>(t);
  if (seconds < 0 || seconds > kDateMaxSeconds) return -1;
  return seconds;
}

bool Date_UsesUtc() { return g_utc; }
void Date_SetUtc(bool utc) { g_utc = utc; }

void Date_SetClock(DateClock clock) { g_clock = clock; }

int64_t Date_CurrentSeconds() {
  if (g_clock) return g_clock();
  return static_cast<int64_t>(std::time(nullptr));
}

std::tm Date_Now() { return Date_Breakdown(Date_CurrentSeconds(), g_utc).value_or(std::tm{}); }

bool Date_IsLeapYear(int64_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int Date_DaysInMonth(int64_t year, int month) {
  if (month < 1 || month > 12) return 0;
  if (month == 2 && Date_IsLeapYear(year)) return 29;
  return kMonthDays[month - 1];
}

int64_t Date_SecondsOfYear(int64_t year, int month, int64_t day, int64_t hour, int64_t minute,
                           int64_t second) {
  if (year < 0) return 0;
  int64_t days = day - 1;
  for (int m = 1; m < month && m <= 12; ++m) days += Date_DaysInMonth(year, m);
  return ((days * 24 + hour) * 60 + minute) * 60 + second;
}

bool Date_IsValidDate(int64_t year, int64_t month, int64_t day) {
  if (year < 1970) return false;  // also every negative year
  if (month < 1 || month > 12) return false;
  return day > 0 && day <= Date_DaysInMonth(year, static_cast<int>(month));
}

bool Date_IsValidTime(int64_t hour, int64_t minute, int64_t second) {
  return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

}  // namespace kv
