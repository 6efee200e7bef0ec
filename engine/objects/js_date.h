// Dates of the script-object runtime: the ECMAScript 5.1 date arithmetic
// (milliseconds since 1970-01-01T00:00:00Z; no time zones: every field is
// UTC), the one date text format of Date.parse, the Date function with
// "now", "UTC" and "parse", and the Date prototype (toISOString; every
// other method throws ReferenceError "unimplemented function").
// Main thread only.
#pragma once
#include "engine/core/builtin_function.h"

namespace kv {

double DaysInYear(double year);
double DayFromYear(double year);
double TimeFromYear(double year);
double YearFromTime(double t);
double MonthFromTime(double t);
double DateFromTime(double t);
double MakeTime(double hour, double minute, double second, double ms);
double MakeDay(double year, double month, double date);
double MakeDate(double day, double time);
double TimeClip(double t);

// The time value of a date text (never NaN: unmatched fields default).
double JS_ParseDateText(const char* text);

KV_BUILTIN(JS_DateParse);
KV_BUILTIN(JS_DateNow);
KV_BUILTIN(JS_DateUTC);
KV_BUILTIN(JS_DateConstruct);
KV_BUILTIN(JS_DateCall);
KV_BUILTIN(JS_DateToISOString);
// `out` (fresh storage) becomes a new Date object holding the time value.
void JS_NewDateObject(RValue* out, double time);

// The Date set-up (start-up step 10).
void JS_SetUpDate();

}  // namespace kv
