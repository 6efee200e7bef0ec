// Conversions of values to C numbers, pointers and truth values.
#include <cstdlib>

#include "engine/core/error.h"
#include "engine/core/value.h"
#include "engine/core/value_internal.h"

namespace kv {

namespace {

// An array converts as its element [0,0], created when missing; an element
// that is itself an array converts as its own element [0,0], and so on.
// Returns null when the chain is longer than any script builds by design
// (an array holding itself at [0,0] would otherwise never end).
const RValue* ResolveArrayElement(const RValue* v) {
  for (int depth = 0; KindOf(v) == KIND_ARRAY; ++depth) {
    if (depth >= detail::kMaxNestedDepth) return nullptr;
    const RValue* element = ArrayElementIfPresent(v, 0);
    if (!element) element = ArrayElementForWrite(const_cast<RValue*>(v), 0);
    v = element;
  }
  return v;
}

double ParseReal(const char* text) { return text ? std::strtod(text, nullptr) : 0.0; }

// The C library's base-10 conversion as a 32-bit `long` gives it: values
// beyond the range saturate.
int32_t ParseInt32(const char* text) {
  if (!text) return 0;
  long long n = std::strtoll(text, nullptr, 10);
  if (n > INT32_MAX) return INT32_MAX;
  if (n < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(n);
}

int64_t ParseInt64(const char* text) { return text ? std::strtoll(text, nullptr, 10) : 0; }
uint64_t ParseHex(const char* text) { return text ? std::strtoull(text, nullptr, 16) : 0; }

const char* TextOf(const RValue* v) { return v->str ? v->str->text : nullptr; }

}  // namespace

int32_t TruncateToInt32(double d) {
  if (!(d > -2147483649.0 && d < 2147483648.0)) return INT32_MIN;
  return static_cast<int32_t>(d);
}

int64_t TruncateToInt64(double d) {
  if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) return INT64_MIN;
  return static_cast<int64_t>(d);
}

double ValueToReal(const RValue* v) {
  if (KindOf(v) == KIND_ARRAY) {
    const RValue* element = ResolveArrayElement(v);
    if (!element) {
      RaiseRuntimeError("REAL argument incorrect type %d", static_cast<int>(KIND_ARRAY));
      return 0.0;
    }
    v = element;
  }
  switch (KindOf(v)) {
    case KIND_NUMBER:
    case KIND_BOOL:
      return v->real;
    case KIND_STRING:
      return ParseReal(TextOf(v));
    case KIND_UNDEFINED:
      return 0.0;
    case KIND_INT32:
      return v->i32;
    case KIND_INT64:
      return static_cast<double>(v->i64);
    case KIND_UNSET:
      RaiseRuntimeError("REAL argument is unset");
      return 0.0;
    default:
      RaiseRuntimeError("REAL argument incorrect type %d", static_cast<int>(KindOf(v)));
      return 0.0;
  }
}

int32_t ValueToInt32(const RValue* v) {
  if (KindOf(v) == KIND_ARRAY) {
    const RValue* element = ResolveArrayElement(v);
    if (!element) {
      RaiseRuntimeError("I32 argument incorrect type %d", static_cast<int>(KIND_ARRAY));
      return 0;
    }
    v = element;
  }
  switch (KindOf(v)) {
    case KIND_NUMBER:
    case KIND_BOOL:
      return TruncateToInt32(v->real);
    case KIND_STRING:
      return ParseInt32(TextOf(v));
    case KIND_PTR:
      return static_cast<int32_t>(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(v->ptr)));
    case KIND_UNDEFINED:
      return 0;
    case KIND_INT32:
      return v->i32;
    case KIND_INT64:
      return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v->i64)));
    case KIND_UNSET:
      RaiseRuntimeError("I32 argument is unset");
      return 0;
    default:
      RaiseRuntimeError("I32 argument incorrect type %d", static_cast<int>(KindOf(v)));
      return 0;
  }
}

int64_t ValueToInt64(const RValue* v) {
  if (KindOf(v) == KIND_ARRAY) {
    const RValue* element = ResolveArrayElement(v);
    if (!element) {
      RaiseRuntimeError("I64 argument incorrect type %d", static_cast<int>(KIND_ARRAY));
      return 0;
    }
    v = element;
  }
  switch (KindOf(v)) {
    case KIND_NUMBER:
    case KIND_BOOL:
      return TruncateToInt64(v->real);
    case KIND_STRING:
      return ParseInt64(TextOf(v));
    case KIND_PTR:
      return static_cast<int64_t>(reinterpret_cast<uintptr_t>(v->ptr));
    case KIND_UNDEFINED:
      return 0;
    case KIND_INT32:
      return v->i32;
    case KIND_INT64:
      return v->i64;
    case KIND_UNSET:
      RaiseRuntimeError("I64 argument is unset");
      return 0;
    default:
      RaiseRuntimeError("I64 argument incorrect type %d", static_cast<int>(KindOf(v)));
      return 0;
  }
}

uint64_t ValueToPointer(const RValue* v) {
  if (KindOf(v) == KIND_ARRAY) {
    const RValue* element = ResolveArrayElement(v);
    if (!element) {
      RaiseRuntimeError("PTR argument incorrect type %d", static_cast<int>(KIND_ARRAY));
      return 0;
    }
    v = element;
  }
  switch (KindOf(v)) {
    case KIND_NUMBER:
    case KIND_BOOL:
      return static_cast<uint64_t>(TruncateToInt64(v->real));
    case KIND_STRING:
      return ParseHex(TextOf(v));
    case KIND_PTR:
      return reinterpret_cast<uintptr_t>(v->ptr);
    case KIND_OBJECT:
      return reinterpret_cast<uintptr_t>(v->obj);
    case KIND_UNDEFINED:
      return 0;
    case KIND_INT32:
      return static_cast<uint32_t>(v->i32);
    case KIND_INT64:
      return static_cast<uint64_t>(v->i64);
    case KIND_UNSET:
      RaiseRuntimeError("PTR argument is unset");
      return 0;
    default:
      RaiseRuntimeError("PTR argument incorrect type %d", static_cast<int>(KindOf(v)));
      return 0;
  }
}

bool ValueToBool(const RValue* v) {
  if (KindOf(v) == KIND_ARRAY) {
    const RValue* element = ResolveArrayElement(v);
    if (!element) {
      RaiseRuntimeError("bool argument incorrect type %d", static_cast<int>(KIND_ARRAY));
      return false;
    }
    v = element;
  }
  switch (KindOf(v)) {
    case KIND_NUMBER:
    case KIND_BOOL:
      return v->real > 0.5;
    case KIND_STRING:
      return ParseReal(TextOf(v)) > 0.5;
    case KIND_PTR:
      return static_cast<int64_t>(reinterpret_cast<uintptr_t>(v->ptr)) >= 1;
    case KIND_UNDEFINED:
      return false;
    case KIND_INT32:
      return v->i32 >= 1;
    case KIND_INT64:
      return v->i64 > 0;
    case KIND_UNSET:
      RaiseRuntimeError("bool argument is unset");
      return false;
    default:
      RaiseRuntimeError("bool argument incorrect type %d", static_cast<int>(KindOf(v)));
      return false;
  }
}

}  // namespace kv
