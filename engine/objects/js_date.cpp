// Date arithmetic, the date text format, the Date function and prototype.
#include "engine/objects/js_date.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>

#include "engine/core/args.h"
#include "engine/core/builtin_result.h"
#include "engine/core/script_ref.h"
#include "engine/core/utf8.h"
#include "engine/objects/js_call.h"
#include "engine/objects/js_conversions.h"
#include "engine/objects/js_error.h"
#include "engine/objects/js_exception.h"
#include "engine/objects/js_function.h"
#include "engine/objects/js_global.h"
#include "engine/objects/js_object.h"
#include "engine/objects/type_conversions.h"

namespace kv {

namespace {

constexpr double kMsPerDay = 86400000.0;
constexpr double kMonthStart[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

bool Finite(double d) { return std::isfinite(d); }

// x modulo m with the sign of m.
double Modulo(double x, double m) {
  const double r = std::fmod(x, m);
  return r < 0 ? r + m : r;
}

int Leap(double year) { return DaysInYear(year) == 366 ? 1 : 0; }


// The fields of UTC / the constructor: argument i as a real, or the default.
double Field(int argc, RValue* args, int i, double fallback) { return i < argc ? ArgToReal(args, i) : fallback; }

double TimeOfFields(int argc, RValue* args) {
  double year = Field(argc, args, 0, 0);
  const double month = Field(argc, args, 1, 0);
  const double date = Field(argc, args, 2, 1);
  const double hours = Field(argc, args, 3, 0);
  const double minutes = Field(argc, args, 4, 0);
  const double seconds = Field(argc, args, 5, 0);
  const double ms = Field(argc, args, 6, 0);
  if (!std::isnan(year) && year >= 0 && year <= 99) year += 1900;
  return MakeDate(MakeDay(year, month, date), MakeTime(hours, minutes, seconds, ms));
}

double NowMs() { return static_cast<double>(std::time(nullptr)) * 1000.0; }

}  // namespace

double DaysInYear(double y) {
  if (std::fmod(y, 4) != 0) return 365;
  if (std::fmod(y, 100) == 0 && std::fmod(y, 400) != 0) return 365;
  return 366;
}

double DayFromYear(double y) {
  return 365 * (y - 1970) + std::floor((y - 1969) / 4) - std::floor((y - 1901) / 100) + std::floor((y - 1601) / 400);
}

double TimeFromYear(double y) { return DayFromYear(std::floor(y)) * kMsPerDay; }

double YearFromTime(double t) {
  if (!Finite(t)) return 1970;
  // An estimate, then a correction to the largest year starting at or before t.
  double y = std::floor(t / (kMsPerDay * 365.2425)) + 1970;
  while (TimeFromYear(y) > t) y -= 1;
  while (TimeFromYear(y + 1) <= t) y += 1;
  return y;
}

double MonthFromTime(double t) {
  if (!Finite(t)) return -1;
  const double year = YearFromTime(t);
  const double d = std::floor(t / kMsPerDay) - DayFromYear(year);
  const int leap = Leap(year);
  if (d >= 0 && d < 31) return 0;
  if (d >= 31 && d < 59 + leap) return 1;
  for (int m = 2; m < 12; ++m) {
    const double start = kMonthStart[m] + leap;
    const double next = (m == 11 ? 365 : kMonthStart[m + 1]) + leap;
    if (d >= start && d < next) return m;
  }
  return -1;
}

double DateFromTime(double t) {
  const double year = YearFromTime(t);
  const double d = std::floor(t / kMsPerDay) - DayFromYear(year);
  const int leap = Leap(year);
  const int m = static_cast<int>(MonthFromTime(t));
  static const double kMinus[] = {58, 89, 119, 150, 180, 211, 242, 272, 303};
  if (m == 0) return d + 1;
  if (m == 1) return d - 30;
  if (m >= 2 && m <= 10) return d - kMinus[m - 2] - leap;
  return d - 333 - leap;
}

double MakeTime(double h, double min, double s, double ms) {
  if (!Finite(h) || !Finite(min) || !Finite(s) || !Finite(ms)) return JsNaN();
  return ((std::floor(h) * 3600000.0 + std::floor(min) * 60000.0) + std::floor(s) * 1000.0) + std::floor(ms);
}

double MakeDay(double year, double month, double date) {
  if (!Finite(year) || !Finite(month) || !Finite(date)) return JsNaN();
  const double m = std::floor(month);
  const double ym = std::floor(year) + std::floor(m / 12);
  const int mn = static_cast<int>(Modulo(m, 12));
  double start = TimeFromYear(ym) + kMonthStart[mn] * kMsPerDay;
  if (mn >= 2 && Leap(ym) == 1) start += kMsPerDay;
  return std::floor(start / kMsPerDay) + std::floor(date) - 1;
}

double MakeDate(double day, double time) {
  if (!Finite(day) || !Finite(time)) return JsNaN();
  return day * kMsPerDay + time;
}

double TimeClip(double t) {
  if (!Finite(t) || std::fabs(t) > 8.64e15) return JsNaN();
  return std::floor(t);
}

double JS_ParseDateText(const char* text) {
  const char* p = text != nullptr ? text : "";
  // One character at a time; the end matches nothing.
  auto peek = [&]() -> uint32_t {
    const char* q = p;
    return Utf8_DecodeChar(&q);
  };
  auto take = [&]() { Utf8_DecodeChar(&p); };
  auto digits = [&](int n, double* out) {
    const char* save = p;
    double v = 0;
    for (int i = 0; i < n; ++i) {
      const uint32_t c = peek();
      if (c < '0' || c > '9') {
        p = save;
        return false;
      }
      v = v * 10 + (c - '0');
      take();
    }
    *out = v;
    return true;
  };
  double year = 1970, month = 1, day = 1, hours = 0, minutes = 0, seconds = 0, ms = 0;
  double sign = 1, offH = 0, offM = 0;
  // Each field: its introducing character, then its digits; a failure keeps
  // the default and ends the parse.
  auto field = [&](uint32_t intro, int n, double* out, double fallback) {
    if (intro != 0) {
      if (peek() != intro) return false;
      take();
    }
    if (!digits(n, out)) {
      *out = fallback;
      return false;
    }
    return true;
  };
  if (field(0, 4, &year, 1970) && field('-', 2, &month, 1) && field('-', 2, &day, 1) && field('T', 2, &hours, 0) &&
      field(':', 2, &minutes, 0) && field(':', 2, &seconds, 0) && field(':', 3, &ms, 0)) {
    const uint32_t c = peek();
    if (c == '+' || c == '-') {
      take();
      sign = c == '-' ? -1 : 1;
      if (field(0, 2, &offH, 0)) field(':', 2, &offM, 0);
    }
  }
  const double dayNumber = MakeDay(year, month - 1, day);
  const double time = MakeTime(hours, minutes, seconds, ms);
  const double t = (!Finite(dayNumber) || !Finite(time)) ? JsNaN() : dayNumber * kMsPerDay + time;
  return t + sign * MakeTime(offH, offM, 0, 0);
}

KV_BUILTIN(JS_DateParse) {
  const char* text = argc > 0 ? ArgToString(args, 0) : "";
  Result_Real(result, JS_ParseDateText(text));
}

KV_BUILTIN(JS_DateNow) { Result_Real(result, NowMs()); }

KV_BUILTIN(JS_DateUTC) {
  Result_Real(result, TimeClip(TimeOfFields(argc, args)));
}

void JS_NewDateObject(RValue* out, double time) {
  TWObjectBase* object = Object_NewPlain(out);
  object->prototype = JsRuntime().datePrototype;
  object->flags |= OBJECT_EXTENSIBLE;
  object->className = "Date";
  object->AddRealProperty("[[PrimitiveValue]]", time, 0);
}

KV_BUILTIN(JS_DateConstruct) {
  double time;
  if (argc == 0) {
    time = NowMs();
  } else if (argc == 1) {
    time = KindOf(&args[0]) == KIND_STRING ? JS_ParseDateText(JS_StringText(&args[0])) : ArgToReal(args, 0);
  } else {
    const double t = TimeOfFields(argc, args);
    time = JS_Exceptions().exceptionPending ? 0 : TimeClip(t);
  }
  RValue made;
  JS_NewDateObject(&made, time);
  FreeValue(&result);
  result = made;
}

KV_BUILTIN(JS_DateCall) {
  RValue date;
  MakeUndefined(&date);
  JS_DateConstruct(date, self, other, argc, args);
  RValue text;
  MakeUnset(&text);
  const int status = JS_ToString(&text, &date);
  if (status == 0) {
    FreeValue(&result);
    result = text;
  }
}

KV_BUILTIN(JS_DateToISOString) {
  TWObjectBase* object = JS_SelfObject(self);
  const RValue* cell = object != nullptr ? object->FindPropertyRef("[[PrimitiveValue]]") : nullptr;
  if (cell == nullptr || KindOf(cell) == KIND_UNSET) {
    JS_ThrowRangeError("NoMessage");
    return;
  }
  RValue n;
  MakeUnset(&n);
  JsToNumber(&n, cell);
  const double t = KindOf(&n) == KIND_NUMBER ? n.real : JsNaN();
  auto i32 = [](double d) { return (d >= -2147483648.0 && d <= 2147483647.0) ? static_cast<int32_t>(d) : INT32_MIN; };
  char text[1024];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", i32(YearFromTime(t)), i32(MonthFromTime(t) + 1),
                i32(DateFromTime(t)), i32(Modulo(std::floor(t / 3600000.0), 24)), i32(Modulo(std::floor(t / 60000.0), 60)),
                i32(Modulo(std::floor(t / 1000.0), 60)), i32(Modulo(t, 1000)));
  Result_String(result, text);
}

void JS_SetUpDate() {
  JsRuntimeState& rt = JsRuntime();
  RValue protoValue;
  TWObjectBase* proto = Object_NewPlain(&protoValue);
  proto->className = "Date";
  rt.datePrototype = proto;
  static const char* const kMethods[] = {
      "toString", "toDateString", "toTimeString", "toLocaleString", "toLocaleDateString", "toLocaleTimeString",
      "valueOf", "getTime", "getFullYear", "getUTCFullYear", "getMonth", "getUTCMonth", "getDate", "getUTCDate",
      "getDay", "getUTCDay", "getHours", "getUTCHours", "getMinutes", "getUTCMinutes", "getSeconds",
      "getUTCSeconds", "getMilliseconds", "getUTCMilliseconds", "getTimezoneOffset", "setTime",
      "setMilliseconds", "setUTCMilliseconds", "setSeconds", "setUTCSeconds", "setMinutes", "setUTCMinutes",
      "setHours", "setUTCHours", "setDate", "setUTCDate", "setMonth", "setUTCMonth", "setFullYear",
      "setUTCFullYear", "toUTCString", "toISOString", "toJSON",
  };
  for (const char* name : kMethods) {
    RValue fn;
    JS_MakeFunction(&fn, std::string(name) == "toISOString" ? JS_DateToISOString : JS_Unimplemented, 0, false);
    proto->AddValueProperty(name, &fn, JS_ATTR_HIDDEN);
  }
  RValue ctorValue;
  CScriptRef* ctor = JS_MakeFunction(&ctorValue, JS_DateCall, 7, false);
  ctor->construct = JS_DateConstruct;
  const struct {
    const char* name;
    BuiltinRoutine routine;
    int length;
  } statics[] = {{"now", JS_DateNow, 0}, {"UTC", JS_DateUTC, 7}, {"parse", JS_DateParse, 0}};
  for (const auto& s : statics) {
    RValue fn;
    JS_MakeFunction(&fn, s.routine, s.length, false);
    ctor->AddValueProperty(s.name, &fn, 0);
  }
  proto->AddObjectProperty("constructor", ctor, 0);
  RValue* slot = JS_InternalSlot(ctor, 0);
  MakeObject(slot, proto);
  slot->flags = JS_ATTR_HIDDEN;
  if (rt.global != nullptr) rt.global->AddObjectProperty("Date", ctor, 0);
}

}  // namespace kv
