#include "engine/core/args.h"

#include <cmath>
#include <limits>

#include "engine/core/builtin_function.h"
#include "engine/core/error.h"
#include "engine/core/memory.h"

namespace kv {

namespace {

[[gnu::noinline]] void ReportArgType(const RValue* arg, int index, const char* expecting) {
  RaiseRuntimeError("%s argument %d incorrect type (%s) expecting a %s", Builtin_CurrentName(),
                    index + 1, ValueKindName(arg), expecting);
}

inline bool IsFinite(double d) { return std::isfinite(d); }

// A number or bool payload: NaN and the infinities read as 0.
inline double FiniteOrZero(double d) { return IsFinite(d) ? d : 0.0; }

// Strings and objects through the number conversion; a value that gives no
// number reads as 0.
double ConvertToNumber(const RValue* arg) {
  RValue out;
  MakeReal(&out, 0.0);
  if (GetArgNumberConverter()(&out, arg) != 0) return 0.0;
  if (KindOf(&out) == KIND_NUMBER || KindOf(&out) == KIND_BOOL) return out.real;
  FreeValue(&out);
  return 0.0;
}

// double to float without undefined behaviour: beyond the float range the
// result is the infinity of that sign, as the processor gives.
inline float ToFloat(double d) {
  if (d > static_cast<double>(std::numeric_limits<float>::max())) return std::numeric_limits<float>::infinity();
  if (d < -static_cast<double>(std::numeric_limits<float>::max())) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(d);
}

inline bool IsStringOrObject(uint32_t kind) { return kind == KIND_STRING || kind == KIND_OBJECT; }

}  // namespace

double ArgToReal(RValue* args, int index) {
  const RValue* a = &args[index];
  switch (KindOf(a)) {
    case KIND_NUMBER:
    case KIND_BOOL:
      return FiniteOrZero(a->real);
    case KIND_STRING:
    case KIND_OBJECT:
      return ConvertToNumber(a);
    case KIND_INT32:
      return static_cast<double>(a->i32);
    case KIND_INT64:
      return static_cast<double>(a->i64);
    default:
      ReportArgType(a, index, "Number (TWGR)");
      return 0.0;
  }
}

float ArgToFloat(RValue* args, int index) {
  const RValue* a = &args[index];
  switch (KindOf(a)) {
    case KIND_NUMBER:
    case KIND_BOOL:
      return ToFloat(FiniteOrZero(a->real));
    case KIND_INT32:
      return static_cast<float>(a->i32);
    case KIND_INT64:
      return static_cast<float>(a->i64);
    default:
      ReportArgType(a, index, "Number (TWGF)");
      return 0.0f;
  }
}

int32_t ArgToInt32(RValue* args, int index) {
  const RValue* a = &args[index];
  uint32_t kind = KindOf(a);
  if (kind == KIND_NUMBER || kind == KIND_BOOL || IsStringOrObject(kind)) {
    double d = IsStringOrObject(kind) ? ConvertToNumber(a) : a->real;
    return IsFinite(d) ? TruncateToInt32(d) : 0;
  }
  if (kind == KIND_INT32) return a->i32;
  if (kind == KIND_INT64) return static_cast<int32_t>(static_cast<uint32_t>(a->i64));
  ReportArgType(a, index, "Number (TWGI32)");
  return 0;
}

uint32_t ArgToUInt32(RValue* args, int index) {
  const RValue* a = &args[index];
  uint32_t kind = KindOf(a);
  if (kind == KIND_NUMBER || kind == KIND_BOOL || IsStringOrObject(kind)) {
    double d = IsStringOrObject(kind) ? ConvertToNumber(a) : a->real;
    return IsFinite(d) ? static_cast<uint32_t>(TruncateToInt64(d)) : 0u;
  }
  if (kind == KIND_INT32) return static_cast<uint32_t>(a->i32);
  if (kind == KIND_INT64) return static_cast<uint32_t>(a->i64);
  ReportArgType(a, index, "Number (TWGU32)");
  return 0;
}

int64_t ArgToInt64(RValue* args, int index) {
  const RValue* a = &args[index];
  uint32_t kind = KindOf(a);
  if (kind == KIND_NUMBER || kind == KIND_BOOL || IsStringOrObject(kind)) {
    double d = IsStringOrObject(kind) ? ConvertToNumber(a) : a->real;
    return IsFinite(d) ? TruncateToInt64(d) : 0;
  }
  if (kind == KIND_INT32) return a->i32;
  if (kind == KIND_INT64) return a->i64;
  ReportArgType(a, index, "Number");
  return 0;
}

bool ArgToBool(RValue* args, int index) {
  const RValue* a = &args[index];
  switch (KindOf(a)) {
    case KIND_NUMBER:
      return a->real > 0.5;
    case KIND_BOOL:
      return a->real != 0.0;
    case KIND_INT32:
      return a->i32 > 0;
    case KIND_INT64:
      return a->i64 > 0;
    default:
      ReportArgType(a, index, "Number (TWGB)");
      return false;
  }
}

int64_t ArgToIntOrPointer(RValue* args, int index) {
  const RValue* a = &args[index];
  switch (KindOf(a)) {
    case KIND_NUMBER:
      return IsFinite(a->real) ? TruncateToInt64(a->real) : 0;
    case KIND_PTR:
      return static_cast<int64_t>(reinterpret_cast<uintptr_t>(a->ptr));
    case KIND_INT32:
      return a->i32;
    case KIND_INT64:
      return a->i64;
    default:
      ReportArgType(a, index, "Number or Pointer");
      return -1;
  }
}

const char* ArgToString(RValue* args, int index) {
  const RValue* a = &args[index];
  switch (KindOf(a)) {
    case KIND_STRING:
      return StringValueText(a);
    case KIND_NUMBER:
    case KIND_BOOL:
    case KIND_OBJECT:
    case KIND_INT32:
    case KIND_INT64:
      return Builtin_KeepArgText(ValueToText(a));
    default:
      ReportArgType(a, index, "String (TWGS)");
      return nullptr;
  }
}

std::string ArgToStdString(RValue* args, int index) {
  const char* text = ArgToString(args, index);
  return text != nullptr ? std::string(text) : std::string();
}

bool CheckArgCount(int argc, int minCount, int maxCount) {
  if (argc >= minCount && argc <= maxCount) return true;
  RaiseRuntimeError("%s() - wrong number of arguments", Builtin_CurrentName());
  return false;
}

}  // namespace kv
