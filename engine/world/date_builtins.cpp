// The date_ built-ins: current time, construction, validation, arithmetic by
// calendar units, parts of a value, spans, comparisons, text forms and
// calendar facts, and their registration. Integers (years ... seconds,
// amounts, the time-zone code) are read as 32-bit, date values as reals.
#include "engine/world/date_builtins.h"

#include <locale.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/args.h"
#include "engine/core/builtin_result.h"
#include "engine/core/error.h"

namespace kv {
namespace {

constexpr const char* kInvalidConversion = "invalid date conversion - dates earlier than 1 Jan 1970 will be incorrect";
constexpr const char* kInvalidTimeText = "invalid time";

// Calendar fields as 64-bit numbers, so that adding an amount to a field can
// not overflow before the C library normalises the record.
struct Fields {
  int64_t year1900 = 0;  // years since 1900
  int64_t month0 = 0;    // 0-11 before normalisation
  int64_t day = 0;
  int64_t hour = 0;
  int64_t minute = 0;
  int64_t second = 0;
};

Fields FieldsOf(const std::tm& r) { return {r.tm_year, r.tm_mon, r.tm_mday, r.tm_hour, r.tm_min, r.tm_sec}; }

bool FitsInt(int64_t v) { return v >= INT_MIN && v <= INT_MAX; }

// The seconds of the fields, normalised by the C library; -1 when a field
// does not fit the calendar record or the conversion fails.
int64_t FieldsToSeconds(const Fields& f, bool utc) {
  if (!FitsInt(f.year1900) || !FitsInt(f.month0) || !FitsInt(f.day) || !FitsInt(f.hour) || !FitsInt(f.minute) ||
      !FitsInt(f.second))
    return -1;
  std::tm r{};
  r.tm_year = static_cast<int>(f.year1900);
  r.tm_mon = static_cast<int>(f.month0);
  r.tm_mday = static_cast<int>(f.day);
  r.tm_hour = static_cast<int>(f.hour);
  r.tm_min = static_cast<int>(f.minute);
  r.tm_sec = static_cast<int>(f.second);
  r.tm_isdst = -1;
  return Date_ToCalendarSeconds(r, utc);
}

// Construction by the setting: reports a failed conversion and still gives
// the value of the -1 seconds it returned.
double Construct(const Fields& f) {
  const int64_t seconds = FieldsToSeconds(f, Date_UsesUtc());
  if (seconds == -1) RaiseRuntimeError("%s", kInvalidConversion);
  return Date_FromSeconds(seconds);
}

double Flag(bool b) { return b ? 1.0 : 0.0; }
double Fraction(double v) { return v - std::trunc(v); }
int Compare(double a, double b) { return a == b ? 0 : (a > b ? 1 : -1); }

// --- Current time and construction --------------------------------------------

KV_BUILTIN(F_DateCurrent) {
  Result_Real(result, Date_FromSeconds(Date_CurrentSeconds()));
}

KV_BUILTIN(F_DateCreateDatetime) {
  Fields f;
  f.year1900 = std::max<int64_t>(int64_t{ArgToInt32(args, 0)} - 1900, 0);
  f.month0 = int64_t{ArgToInt32(args, 1)} - 1;
  f.day = ArgToInt32(args, 2);
  f.hour = ArgToInt32(args, 3);
  f.minute = ArgToInt32(args, 4);
  f.second = ArgToInt32(args, 5);
  Result_Real(result, Construct(f));
}

KV_BUILTIN(F_DateCreateDate) {
  Fields f;
  f.year1900 = int64_t{ArgToInt32(args, 0)} - 1900;
  f.month0 = int64_t{ArgToInt32(args, 1)} - 1;
  f.day = ArgToInt32(args, 2);
  Result_Real(result, Construct(f));
}

// The time of day is placed on today's date (by the setting).
KV_BUILTIN(F_DateCreateTime) {
  Fields f = FieldsOf(Date_Now());
  f.hour = ArgToInt32(args, 0);
  f.minute = ArgToInt32(args, 1);
  f.second = ArgToInt32(args, 2);
  Result_Real(result, Construct(f));
}

KV_BUILTIN(F_DateValidDatetime) {
  const int32_t y = ArgToInt32(args, 0), mo = ArgToInt32(args, 1), d = ArgToInt32(args, 2);
  const int32_t h = ArgToInt32(args, 3), mi = ArgToInt32(args, 4), s = ArgToInt32(args, 5);
  Result_Real(result, Flag(Date_IsValidDate(y, mo, d) && Date_IsValidTime(h, mi, s)));
}

KV_BUILTIN(F_DateValidDate) {
  const int32_t y = ArgToInt32(args, 0), mo = ArgToInt32(args, 1), d = ArgToInt32(args, 2);
  Result_Real(result, Flag(Date_IsValidDate(y, mo, d)));
}

KV_BUILTIN(F_DateValidTime) {
  const int32_t h = ArgToInt32(args, 0), mi = ArgToInt32(args, 1), s = ArgToInt32(args, 2);
  Result_Real(result, Flag(Date_IsValidTime(h, mi, s)));
}

// --- Arithmetic ---------------------------------------------------------------
// Always in UTC: the amount goes into one field and the conversion
// normalises the record. -1 when the value cannot be broken down.

template <int64_t Fields::*kField, int64_t kScale>
KV_BUILTIN(F_DateInc) {
  const double value = ArgToReal(args, 0);
  const int64_t amount = ArgToInt32(args, 1);
  const std::optional<std::tm> record = Date_Breakdown(Date_ToSeconds(value), true);
  if (!record) {
    Result_Real(result, -1);
    return;
  }
  Fields f = FieldsOf(*record);
  f.*kField += amount * kScale;
  Result_Real(result, Date_FromSeconds(FieldsToSeconds(f, true)));
}

// --- Parts of a value ---------------------------------------------------------

template <int kFailure, typename Part>
void GetPart(RValue& result, RValue* args, Part part) {
  const std::optional<std::tm> r = Date_BreakdownValue(ArgToReal(args, 0));
  Result_Real(result, r ? static_cast<double>(part(*r)) : kFailure);
}

int64_t SecondsOfYear(const std::tm& r, int64_t dayOffset) {
  return Date_SecondsOfYear(r.tm_year + int64_t{1900}, r.tm_mon + 1, r.tm_mday + dayOffset, r.tm_hour, r.tm_min,
                            r.tm_sec);
}

KV_BUILTIN(F_DateGetYear) {
  GetPart<-1>(result, args, [](const std::tm& r) { return r.tm_year + 1900; });
}
KV_BUILTIN(F_DateGetMonth) {
  GetPart<-1>(result, args, [](const std::tm& r) { return r.tm_mon + 1; });
}
KV_BUILTIN(F_DateGetWeek) {
  GetPart<-1>(result, args, [](const std::tm& r) { return std::floor(static_cast<double>(SecondsOfYear(r, 1) / 86400) / 7.0); });
}
KV_BUILTIN(F_DateGetDay) {
  GetPart<-1>(result, args, [](const std::tm& r) { return r.tm_mday; });
}
KV_BUILTIN(F_DateGetHour) {
  GetPart<-1>(result, args, [](const std::tm& r) { return r.tm_hour; });
}
KV_BUILTIN(F_DateGetMinute) {
  GetPart<-1>(result, args, [](const std::tm& r) { return r.tm_min; });
}
KV_BUILTIN(F_DateGetSecond) {
  GetPart<-1>(result, args, [](const std::tm& r) { return r.tm_sec; });
}
KV_BUILTIN(F_DateGetWeekday) {
  GetPart<-1>(result, args, [](const std::tm& r) { return r.tm_wday; });
}
KV_BUILTIN(F_DateGetDayOfYear) {
  GetPart<0>(result, args, [](const std::tm& r) { return SecondsOfYear(r, 1) / 86400; });
}
KV_BUILTIN(F_DateGetHourOfYear) {
  GetPart<0>(result, args, [](const std::tm& r) { return SecondsOfYear(r, 0) / 3600; });
}
KV_BUILTIN(F_DateGetMinuteOfYear) {
  GetPart<0>(result, args, [](const std::tm& r) { return SecondsOfYear(r, 0) / 60; });
}
KV_BUILTIN(F_DateGetSecondOfYear) {
  GetPart<0>(result, args, [](const std::tm& r) { return SecondsOfYear(r, 0); });
}

// --- Spans and comparisons ------------------------------------------------------

// The scale is kNumerator / kDenominator days (integers: clang 14 takes no
// floating-point template arguments).
template <int kNumerator, int kDenominator>
KV_BUILTIN(F_DateSpan) {
  constexpr double kScale = static_cast<double>(kNumerator) / kDenominator;
  Result_Real(result, std::fabs(ArgToReal(args, 0) - ArgToReal(args, 1)) * kScale);
}

KV_BUILTIN(F_DateDaySpan) {
  const double a = ArgToReal(args, 0), b = ArgToReal(args, 1);
  Result_Real(result, std::max(a, b) - std::min(a, b));
}

KV_BUILTIN(F_DateCompareDatetime) {
  Result_Real(result, Compare(ArgToReal(args, 0), ArgToReal(args, 1)));
}
KV_BUILTIN(F_DateCompareDate) {
  const double a = ArgToReal(args, 0), b = ArgToReal(args, 1);
  Result_Real(result, Compare(TruncateToInt32(a), TruncateToInt32(b)));
}
KV_BUILTIN(F_DateCompareTime) {
  const double a = ArgToReal(args, 0), b = ArgToReal(args, 1);
  Result_Real(result, Compare(Fraction(a), Fraction(b)));
}
KV_BUILTIN(F_DateDateOf) {
  Result_Real(result, TruncateToInt32(ArgToReal(args, 0)));
}
KV_BUILTIN(F_DateTimeOf) {
  Result_Real(result, Fraction(ArgToReal(args, 0)));
}

// --- Text forms -------------------------------------------------------------------
// Formatted with the user's default locale (from the environment) through a
// locale object of its own, so the process locale never changes.

template <const char* kFormat>
KV_BUILTIN(F_DateText) {
  const std::optional<std::tm> r = Date_BreakdownValue(ArgToReal(args, 0));
  if (!r) {
    Result_String(result, kInvalidTimeText);
    return;
  }
  char buffer[1024];
  size_t length = 0;
  locale_t user = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(0));
  if (!user) user = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  if (user) {
    length = strftime_l(buffer, sizeof buffer, kFormat, &*r, user);
    freelocale(user);
  } else {
    length = std::strftime(buffer, sizeof buffer, kFormat, &*r);
  }
  buffer[length] = '\0';
  Result_String(result, buffer);
}

constexpr char kFormatDatetime[] = "%c";
constexpr char kFormatDate[] = "%x";
constexpr char kFormatTime[] = "%X";

// --- Calendar facts and the setting -------------------------------------------------

KV_BUILTIN(F_DateDaysInMonth) {
  GetPart<0>(result, args, [](const std::tm& r) { return Date_DaysInMonth(r.tm_year + int64_t{1900}, r.tm_mon + 1); });
}
KV_BUILTIN(F_DateDaysInYear) {
  GetPart<365>(result, args, [](const std::tm& r) { return Date_IsLeapYear(r.tm_year + int64_t{1900}) ? 366 : 365; });
}
KV_BUILTIN(F_DateLeapYear) {
  GetPart<0>(result, args, [](const std::tm& r) { return Date_IsLeapYear(r.tm_year + int64_t{1900}) ? 1 : 0; });
}

KV_BUILTIN(F_DateIsToday) {
  const std::optional<std::tm> value = Date_BreakdownValue(ArgToReal(args, 0));
  const std::optional<std::tm> now = Date_Breakdown(Date_CurrentSeconds(), Date_UsesUtc());
  const bool same = value && now && value->tm_year == now->tm_year && value->tm_mon == now->tm_mon &&
                    value->tm_yday == now->tm_yday;
  Result_Real(result, Flag(same));
}

KV_BUILTIN(F_DateSetTimezone) {
  Date_SetUtc(ArgToInt32(args, 0) != kDateTimezoneLocal);
  Result_Real(result, 0);
}

KV_BUILTIN(F_DateGetTimezone) {
  Result_Real(result, Date_UsesUtc() ? kDateTimezoneUtc : kDateTimezoneLocal);
}


constexpr BuiltinRow kDateBuiltins[] = {
    {"date_current_datetime", F_DateCurrent, 0, 0},
    {"date_current_date", F_DateCurrent, 0, 0},
    {"date_current_time", F_DateCurrent, 0, 0},
    {"date_create_datetime", F_DateCreateDatetime, 6, 0},
    {"date_create_date", F_DateCreateDate, 3, 0},
    {"date_create_time", F_DateCreateTime, 3, 0},
    {"date_valid_datetime", F_DateValidDatetime, 6, 0},
    {"date_valid_date", F_DateValidDate, 3, 0},
    {"date_valid_time", F_DateValidTime, 3, 0},
    {"date_inc_year", F_DateInc<&Fields::year1900, 1>, 2, 0},
    {"date_inc_month", F_DateInc<&Fields::month0, 1>, 2, 0},
    {"date_inc_week", F_DateInc<&Fields::day, 7>, 2, 0},
    {"date_inc_day", F_DateInc<&Fields::day, 1>, 2, 0},
    {"date_inc_hour", F_DateInc<&Fields::hour, 1>, 2, 0},
    {"date_inc_minute", F_DateInc<&Fields::minute, 1>, 2, 0},
    {"date_inc_second", F_DateInc<&Fields::second, 1>, 2, 0},
    {"date_get_year", F_DateGetYear, 1, 0},
    {"date_get_month", F_DateGetMonth, 1, 0},
    {"date_get_week", F_DateGetWeek, 1, 0},
    {"date_get_day", F_DateGetDay, 1, 0},
    {"date_get_hour", F_DateGetHour, 1, 0},
    {"date_get_minute", F_DateGetMinute, 1, 0},
    {"date_get_second", F_DateGetSecond, 1, 0},
    {"date_get_weekday", F_DateGetWeekday, 1, 0},
    {"date_get_day_of_year", F_DateGetDayOfYear, 1, 0},
    {"date_get_hour_of_year", F_DateGetHourOfYear, 1, 0},
    {"date_get_minute_of_year", F_DateGetMinuteOfYear, 1, 0},
    {"date_get_second_of_year", F_DateGetSecondOfYear, 1, 0},
    {"date_year_span", F_DateSpan<4, 1461>, 2, 0},
    {"date_month_span", F_DateSpan<48, 1461>, 2, 0},
    {"date_week_span", F_DateSpan<1, 7>, 2, 0},
    {"date_day_span", F_DateDaySpan, 2, 0},
    {"date_hour_span", F_DateSpan<24, 1>, 2, 0},
    {"date_minute_span", F_DateSpan<1440, 1>, 2, 0},
    {"date_second_span", F_DateSpan<86400, 1>, 2, 0},
    {"date_compare_datetime", F_DateCompareDatetime, 2, 0},
    {"date_compare_date", F_DateCompareDate, 2, 0},
    {"date_compare_time", F_DateCompareTime, 2, 0},
    {"date_date_of", F_DateDateOf, 1, 0},
    {"date_time_of", F_DateTimeOf, 1, 0},
    {"date_datetime_string", F_DateText<kFormatDatetime>, 1, 0},
    {"date_date_string", F_DateText<kFormatDate>, 1, 0},
    {"date_time_string", F_DateText<kFormatTime>, 1, 0},
    {"date_days_in_month", F_DateDaysInMonth, 1, 0},
    {"date_days_in_year", F_DateDaysInYear, 1, 0},
    {"date_leap_year", F_DateLeapYear, 1, 0},
    {"date_is_today", F_DateIsToday, 1, 0},
    {"date_set_timezone", F_DateSetTimezone, 1, 0},
    {"date_get_timezone", F_DateGetTimezone, 0, 0},
};
static_assert(sizeof kDateBuiltins / sizeof kDateBuiltins[0] == 49);

}  // namespace

void Date_RegisterBuiltins() {
  RegisterBuiltinRows(kDateBuiltins);
}

}  // namespace kv
