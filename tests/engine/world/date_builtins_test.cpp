// The date_ built-ins: the date value, construction and its failure,
// validation, calendar arithmetic, parts, spans, comparisons, text forms,
// the time-zone setting and the current time.
#include "engine/world/date_builtins.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/builtin_function.h"
#include "engine/core/error.h"
#include "engine/core/value.h"
#include "engine/world/world_reset.h"
#include "tests/support/builtin_call.h"

namespace kv {
namespace {

// 2023-07-04 09:15:00 UTC, a Tuesday.
constexpr int64_t kPinnedNow = 1688462100;
int64_t PinnedClock() { return kPinnedNow; }

// Restores an environment variable on scope exit.
class EnvGuard {
 public:
  EnvGuard(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    setenv(name, value, 1);
    tzset();
  }
  ~EnvGuard() {
    if (had_) setenv(name_, old_.c_str(), 1);
    else unsetenv(name_);
    tzset();
  }

 private:
  const char* name_;
  bool had_ = false;
  std::string old_;
};

class DateBuiltinsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World_Reset();
    SetFatalErrorHook(ThrowScriptErrorHook);
    Date_RegisterBuiltins();
    Date_SetUtc(true);
  }
  void TearDown() override { World_Reset(); }

  static RValue Call(const char* name, std::initializer_list<double> numbers = {}) {
    return test_support::CallBuiltinNamed(name, test_support::NumberArgs(numbers), nullptr, nullptr);
  }
  static double Real(const char* name, std::initializer_list<double> numbers = {}) {
    const RValue r = Call(name, numbers);
    EXPECT_EQ(r.kind, KIND_NUMBER) << name;
    return r.real;
  }
  static std::string Text(const char* name, double value) {
    RValue r = Call(name, {value});
    EXPECT_EQ(r.kind, KIND_STRING) << name;
    std::string text = StringValueText(&r) ? StringValueText(&r) : "";
    FreeValue(&r);
    return text;
  }
  static double Make(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return Real("date_create_datetime", {double(y), double(mo), double(d), double(h), double(mi), double(s)});
  }
  // Year, month, day, hour, minute, second and weekday of a value.
  static std::vector<double> Parts(double v) {
    return {Real("date_get_year", {v}), Real("date_get_month", {v}),  Real("date_get_day", {v}),
            Real("date_get_hour", {v}), Real("date_get_minute", {v}), Real("date_get_second", {v}),
            Real("date_get_weekday", {v})};
  }
};

TEST_F(DateBuiltinsTest, RegistersFortyNineWithTheirArgumentCounts) {
  const int counts[] = {0, 0, 0, 6, 3, 3, 6, 3, 3,           // current, create, valid
                        2, 2, 2, 2, 2, 2, 2,                 // inc
                        1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // get
                        2, 2, 2, 2, 2, 2, 2,                 // spans
                        2, 2, 2, 1, 1,                       // compare, of
                        1, 1, 1, 1, 1, 1, 1, 1, 0};          // text, facts, time zone
  ASSERT_EQ(Builtin_Count(), 49);
  for (int i = 0; i < 49; ++i) {
    EXPECT_EQ(Builtin_Entry(i)->argc, counts[i]) << Builtin_Entry(i)->name;
    EXPECT_EQ(Builtin_Entry(i)->flag, 0) << Builtin_Entry(i)->name;
  }
}

TEST_F(DateBuiltinsTest, ValueRoundTripsEverySecond) {
  EXPECT_DOUBLE_EQ(Date_FromSeconds(0), 25569.0 + 0.5 / 86400.0);
  for (int64_t s : {int64_t{0}, int64_t{1}, int64_t{59}, int64_t{86399}, int64_t{86400}, int64_t{951827696},
                    int64_t{1735689599}, kDateMaxSeconds}) {
    EXPECT_EQ(Date_ToSeconds(Date_FromSeconds(s)), s) << s;
  }
  EXPECT_EQ(Date_ToSeconds(1e300), INT64_MIN);  // out of range, defined
}

TEST_F(DateBuiltinsTest, CreatesAndBreaksDownInUtc) {
  struct Case {
    int y, mo, d, h, mi, s;
    int64_t seconds;
    int weekday;
  };
  const Case cases[] = {
      {1970, 1, 1, 0, 0, 0, 0, 4},
      {1970, 1, 2, 3, 4, 5, 97445, 5},
      {2000, 2, 29, 12, 34, 56, 951827696, 2},
      {2024, 12, 31, 23, 59, 59, 1735689599, 2},
  };
  for (const Case& c : cases) {
    const double v = Make(c.y, c.mo, c.d, c.h, c.mi, c.s);
    EXPECT_EQ(v, Date_FromSeconds(c.seconds)) << c.seconds;
    EXPECT_EQ(Parts(v), (std::vector<double>{double(c.y), double(c.mo), double(c.d), double(c.h), double(c.mi),
                                              double(c.s), double(c.weekday)}))
        << c.seconds;
  }
  // The date-only form is midnight; fields out of range are normalised.
  EXPECT_EQ(Real("date_create_date", {2000, 2, 29}), Make(2000, 2, 29));
  EXPECT_EQ(Real("date_create_date", {2021, 13, 1}), Make(2022, 1, 1));
  EXPECT_EQ(Real("date_create_date", {2021, 3, 0}), Make(2021, 2, 28));
  EXPECT_EQ(Make(2021, 1, 1, 24, 0, 60), Make(2021, 1, 2, 0, 1, 0));
}

TEST_F(DateBuiltinsTest, ConstructionThatCannotConvertIsAnErrorWithTheValueOfMinusOneSecond) {
  struct Case {
    const char* name;
    std::vector<double> args;
  };
  const Case cases[] = {
      {"date_create_datetime", {1969, 12, 31, 23, 59, 59}},
      {"date_create_datetime", {1800, 1, 1, 0, 0, 0}},
      {"date_create_date", {1969, 12, 31}},
      {"date_create_date", {3001, 1, 1}},  // past the last convertible second
      {"date_create_date", {INT_MIN, INT_MIN, INT_MIN}},
      {"date_create_datetime", {INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX}},
  };
  const char* message = "invalid date conversion - dates earlier than 1 Jan 1970 will be incorrect";
  for (const Case& c : cases) {
    const std::vector<RValue> args = test_support::NumberArgs(c.args);
    RValue result;
    MakeUndefined(&result);
    ErrorCatchFlag() = false;
    try {
      test_support::CallBuiltinInto(&result, c.name, args);
      ADD_FAILURE() << c.name << " " << c.args[0] << ": no error";
    } catch (const ScriptError& e) {
      EXPECT_NE(e.message().find(message), std::string::npos) << e.message();
    }
    ErrorCatchFlag() = true;  // caught: the call goes on with -1 seconds
    test_support::CallBuiltinInto(&result, c.name, args);
    EXPECT_EQ(result.real, Date_FromSeconds(-1)) << c.name << " " << c.args[0];
    EXPECT_NEAR(result.real, 25568.99999, 1e-5);
  }
}

TEST_F(DateBuiltinsTest, ValidatesDatesAndTimes) {
  struct Case {
    int a, b, c;
    double date, time;
  };
  const Case cases[] = {
      {2000, 2, 29, 1, 0},  {1900, 2, 29, 0, 0},  {2100, 2, 29, 0, 0},  {2024, 2, 29, 1, 0},
      {2023, 2, 29, 0, 0},  {1969, 12, 31, 0, 0}, {1970, 1, 1, 1, 0},   {2023, 4, 31, 0, 0},
      {2023, 0, 1, 0, 0},   {2023, 13, 1, 0, 0},  {2023, 1, 0, 0, 0},   {-5, 1, 1, 0, 0},
      {23, 59, 59, 0, 1},   {24, 0, 0, 0, 0},     {0, 60, 0, 0, 0},     {0, 0, 60, 0, 0},
      {-1, 0, 0, 0, 0},     {0, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Real("date_valid_date", {double(c.a), double(c.b), double(c.c)}), c.date)
        << c.a << "-" << c.b << "-" << c.c;
    EXPECT_EQ(Real("date_valid_time", {double(c.a), double(c.b), double(c.c)}), c.time)
        << c.a << ":" << c.b << ":" << c.c;
  }
  EXPECT_EQ(Real("date_valid_datetime", {2024, 2, 29, 23, 59, 59}), 1);
  EXPECT_EQ(Real("date_valid_datetime", {2024, 2, 29, 24, 0, 0}), 0);
  EXPECT_EQ(Real("date_valid_datetime", {2023, 2, 29, 0, 0, 0}), 0);
}

TEST_F(DateBuiltinsTest, IncrementsNormaliseThroughTheCalendar) {
  struct Case {
    const char* name;
    int from[6];
    int amount;
    int to[6];
  };
  const Case cases[] = {
      {"date_inc_month", {2021, 1, 31, 0, 0, 0}, 1, {2021, 3, 3, 0, 0, 0}},
      {"date_inc_month", {2020, 1, 31, 0, 0, 0}, 1, {2020, 3, 2, 0, 0, 0}},
      {"date_inc_month", {2020, 11, 15, 6, 0, 0}, -11, {2019, 12, 15, 6, 0, 0}},
      {"date_inc_year", {2020, 2, 29, 0, 0, 0}, 1, {2021, 3, 1, 0, 0, 0}},
      {"date_inc_week", {2021, 12, 28, 10, 0, 0}, 1, {2022, 1, 4, 10, 0, 0}},
      {"date_inc_day", {2021, 3, 1, 0, 0, 0}, -1, {2021, 2, 28, 0, 0, 0}},
      {"date_inc_hour", {2021, 3, 1, 0, 0, 0}, 25, {2021, 3, 2, 1, 0, 0}},
      {"date_inc_minute", {2000, 1, 1, 0, 0, 0}, -1, {1999, 12, 31, 23, 59, 0}},
      {"date_inc_second", {2000, 1, 1, 0, 0, 0}, 86401, {2000, 1, 2, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    const double from = Make(c.from[0], c.from[1], c.from[2], c.from[3], c.from[4], c.from[5]);
    const double to = Make(c.to[0], c.to[1], c.to[2], c.to[3], c.to[4], c.to[5]);
    EXPECT_EQ(Real(c.name, {from, double(c.amount)}), to) << c.name << " " << c.amount;
  }
  // A value that cannot be broken down gives -1; a result before the epoch
  // or an amount beyond the calendar gives the value of -1 seconds, quietly.
  EXPECT_EQ(Real("date_inc_day", {0, 1}), -1);
  EXPECT_EQ(Real("date_inc_year", {Make(1970, 6, 1), -1}), Date_FromSeconds(-1));
  EXPECT_EQ(Real("date_inc_year", {Make(2000, 1, 1), INT_MAX}), Date_FromSeconds(-1));
  EXPECT_EQ(Real("date_inc_week", {Make(2000, 1, 1), INT_MIN}), Date_FromSeconds(-1));
}

TEST_F(DateBuiltinsTest, PartsOfTheYear) {
  struct Case {
    int y, mo, d, h, mi, s;
    double week, dayOfYear, hourOfYear, minuteOfYear, secondOfYear;
  };
  const Case cases[] = {
      {2023, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0},
      {2023, 1, 6, 23, 59, 59, 0, 6, 143, 8639, 518399},
      {2023, 1, 7, 0, 0, 0, 1, 7, 144, 8640, 518400},
      {2023, 1, 14, 0, 0, 0, 2, 14, 312, 18720, 1123200},
      {2024, 3, 1, 10, 20, 30, 8, 61, 1450, 87020, 5221230},
      {2023, 12, 31, 0, 0, 0, 52, 365, 8736, 524160, 31449600},
      {2024, 12, 31, 0, 0, 0, 52, 366, 8760, 525600, 31536000},
  };
  for (const Case& c : cases) {
    const double v = Make(c.y, c.mo, c.d, c.h, c.mi, c.s);
    EXPECT_EQ(Real("date_get_week", {v}), c.week) << c.y << "-" << c.mo << "-" << c.d;
    EXPECT_EQ(Real("date_get_day_of_year", {v}), c.dayOfYear) << c.y << "-" << c.mo << "-" << c.d;
    EXPECT_EQ(Real("date_get_hour_of_year", {v}), c.hourOfYear) << c.y << "-" << c.mo << "-" << c.d;
    EXPECT_EQ(Real("date_get_minute_of_year", {v}), c.minuteOfYear) << c.y << "-" << c.mo << "-" << c.d;
    EXPECT_EQ(Real("date_get_second_of_year", {v}), c.secondOfYear) << c.y << "-" << c.mo << "-" << c.d;
  }
}

TEST_F(DateBuiltinsTest, CalendarFactsAndBreakdownFailures) {
  EXPECT_EQ(Real("date_days_in_month", {Make(2024, 2, 10)}), 29);
  EXPECT_EQ(Real("date_days_in_month", {Make(2023, 2, 10)}), 28);
  EXPECT_EQ(Real("date_days_in_month", {Make(2023, 4, 10)}), 30);
  EXPECT_EQ(Real("date_days_in_year", {Make(2000, 5, 1)}), 366);
  EXPECT_EQ(Real("date_days_in_year", {Make(2100, 5, 1)}), 365);
  EXPECT_EQ(Real("date_leap_year", {Make(2000, 5, 1)}), 1);
  EXPECT_EQ(Real("date_leap_year", {Make(2100, 5, 1)}), 0);

  // Before the epoch, and after the last convertible second.
  for (double bad : {0.0, 25568.5, Date_FromSeconds(kDateMaxSeconds + 1)}) {
    for (const char* name : {"date_get_year", "date_get_month", "date_get_week", "date_get_day", "date_get_hour",
                             "date_get_minute", "date_get_second", "date_get_weekday"})
      EXPECT_EQ(Real(name, {bad}), -1) << name << " " << bad;
    for (const char* name : {"date_get_day_of_year", "date_get_hour_of_year", "date_get_minute_of_year",
                             "date_get_second_of_year", "date_days_in_month", "date_leap_year", "date_is_today"})
      EXPECT_EQ(Real(name, {bad}), 0) << name << " " << bad;
    EXPECT_EQ(Real("date_days_in_year", {bad}), 365);
    EXPECT_EQ(Text("date_datetime_string", bad), "invalid time");
    EXPECT_EQ(Text("date_date_string", bad), "invalid time");
    EXPECT_EQ(Text("date_time_string", bad), "invalid time");
  }
  EXPECT_EQ(Real("date_get_year", {Date_FromSeconds(kDateMaxSeconds)}), 3000);
}

TEST_F(DateBuiltinsTest, SpansAndComparisons) {
  struct Case {
    const char* name;
    double a, b, expected;
  };
  const Case cases[] = {
      {"date_year_span", 1000, 634.75, 1},
      {"date_month_span", 634.75, 1000, 12},
      {"date_week_span", 10, 24, 2},
      {"date_day_span", 10.25, 3.75, 6.5},
      {"date_day_span", 3.75, 10.25, 6.5},
      {"date_hour_span", 1.0, 1.5, 12},
      {"date_minute_span", 2.0, 1.75, 360},
      {"date_second_span", 1.0, 1.25, 21600},
      {"date_compare_datetime", 5.5, 5.5, 0},
      {"date_compare_datetime", 5.5, 5.25, 1},
      {"date_compare_datetime", 5.25, 5.5, -1},
      {"date_compare_date", 100.2, 100.9, 0},
      {"date_compare_date", 100.9, 101.1, -1},
      {"date_compare_date", -0.5, 0.5, 0},  // both truncate to day 0
      {"date_compare_time", 100.2, 5.3, -1},
      {"date_compare_time", 7.25, 100.25, 0},
      {"date_compare_time", -1.5, 0.25, -1},  // the fraction keeps its sign
  };
  for (const Case& c : cases) EXPECT_NEAR(Real(c.name, {c.a, c.b}), c.expected, 1e-9) << c.name << " " << c.a;
  EXPECT_EQ(Real("date_date_of", {123.75}), 123);
  EXPECT_EQ(Real("date_date_of", {-2.5}), -2);
  EXPECT_EQ(Real("date_time_of", {123.75}), 0.75);
  EXPECT_EQ(Real("date_time_of", {-2.25}), -0.25);
}

TEST_F(DateBuiltinsTest, TimeZoneSettingChoosesLocalOrUtc) {
  Date_SetUtc(false);
  EXPECT_EQ(Real("date_get_timezone"), 0);
  EXPECT_EQ(Real("date_set_timezone", {1}), 0);
  EXPECT_EQ(Real("date_get_timezone"), 1);
  Call("date_set_timezone", {7});  // any code but 0 is UTC
  EXPECT_EQ(Real("date_get_timezone"), 1);
  Call("date_set_timezone", {0});
  EXPECT_EQ(Real("date_get_timezone"), 0);

  EnvGuard zone("TZ", "XYZ-05:30");  // 5.5 hours east of UTC, no daylight time
  Call("date_set_timezone", {1});
  const double noonUtc = Make(2020, 6, 15, 12, 0, 0);
  EXPECT_EQ(noonUtc, Date_FromSeconds(1592222400));
  EXPECT_EQ(Real("date_get_hour", {noonUtc}), 12);
  Call("date_set_timezone", {0});
  EXPECT_EQ(Real("date_get_hour", {noonUtc}), 17);
  EXPECT_EQ(Real("date_get_minute", {noonUtc}), 30);
  EXPECT_EQ(Make(2020, 6, 15, 17, 30, 0), noonUtc);  // built in local time
  // Arithmetic works in UTC whatever the setting.
  EXPECT_EQ(Real("date_inc_hour", {noonUtc, 1}), Date_FromSeconds(1592222400 + 3600));
  // Local midnight of 1 January 1970 is before the epoch here.
  ErrorCatchFlag() = true;
  EXPECT_EQ(Real("date_create_date", {1970, 1, 1}), Date_FromSeconds(-1));
}

TEST_F(DateBuiltinsTest, TextFormsFollowTheLocale) {
  EnvGuard locale("LC_ALL", "C");
  const double v = Make(1970, 1, 2, 3, 4, 5);
  EXPECT_EQ(Text("date_datetime_string", v), "Fri Jan  2 03:04:05 1970");
  EXPECT_EQ(Text("date_date_string", v), "01/02/70");
  EXPECT_EQ(Text("date_time_string", v), "03:04:05");
}

TEST_F(DateBuiltinsTest, CurrentTimeReadsTheClock) {
  Date_SetClock(PinnedClock);
  const double now = Date_FromSeconds(kPinnedNow);
  EXPECT_EQ(Real("date_current_datetime"), now);
  EXPECT_EQ(Real("date_current_date"), now);
  EXPECT_EQ(Real("date_current_time"), now);
  const std::tm t = Date_Now();
  EXPECT_EQ(t.tm_year + 1900, 2023);
  EXPECT_EQ(t.tm_mon, 6);
  EXPECT_EQ(t.tm_mday, 4);
  EXPECT_EQ(t.tm_hour, 9);
  EXPECT_EQ(t.tm_wday, 2);

  EXPECT_EQ(Real("date_is_today", {Make(2023, 7, 4, 23, 59, 59)}), 1);
  EXPECT_EQ(Real("date_is_today", {Make(2023, 7, 4)}), 1);
  EXPECT_EQ(Real("date_is_today", {Make(2023, 7, 5)}), 0);
  EXPECT_EQ(Real("date_is_today", {Make(2022, 7, 4)}), 0);
  // The time of day is placed on today's date.
  EXPECT_EQ(Real("date_create_time", {8, 30, 0}), Make(2023, 7, 4, 8, 30, 0));
  EXPECT_EQ(Real("date_create_time", {25, 0, 0}), Make(2023, 7, 5, 1, 0, 0));
}

}  // namespace
}  // namespace kv
