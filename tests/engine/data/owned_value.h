// An owned script value for the data-layer tests (buffers, data
// structures): made from a number, an int, a text or another value, copied
// by value and released when it goes out of scope; and built-in calls with
// such values.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/core/value.h"
#include "tests/support/builtin_call.h"

namespace kv::data_test {

struct Val {
  RValue v;
  Val() { MakeUndefined(&v); }
  Val(double d) { MakeReal(&v, d); }         // NOLINT: implicit on purpose
  Val(int d) { MakeReal(&v, d); }            // NOLINT
  Val(const char* s) { MakeString(&v, s); }  // NOLINT
  static Val Int32(int32_t i) {
    Val r;
    MakeInt32(&r.v, i);
    return r;
  }
  static Val Int64(int64_t i) {
    Val r;
    MakeInt64(&r.v, i);
    return r;
  }
  static Val Of(const RValue* src) {
    Val r;
    if (src != nullptr) AssignValue(&r.v, src);
    return r;
  }
  Val(const Val& o) {
    MakeUndefined(&v);
    AssignValue(&v, &o.v);
  }
  Val& operator=(const Val& o) {
    AssignValue(&v, &o.v);
    return *this;
  }
  ~Val() { ClearValue(&v); }
  uint32_t kind() const { return KindOf(&v); }
  bool undefined() const { return v.kind == KIND_UNDEFINED; }
  double real() const { return v.real; }
  // The value as a double whatever its numeric kind.
  double num() const {
    switch (kind()) {
      case KIND_INT32: return v.i32;
      case KIND_INT64: return static_cast<double>(v.i64);
      default: return v.real;
    }
  }
  std::string str() const {
    const char* t = StringValueText(&v);
    return t ? t : "";
  }
};

// The value of a temporary, valid to the end of the full expression.
inline const RValue* V(const Val& x) { return &x.v; }

// Calls a built-in by name with the given arguments (borrowed).
inline Val Call(const char* name, std::initializer_list<Val> args = {}) {
  Val result;
  test_support::CallBuiltinInto(&result.v, name, args);
  return result;
}

}  // namespace kv::data_test
