// The fixture of the math family's tests: a fresh built-in table holding the
// family, fatal errors thrown as kv::ScriptError, and the generator and
// epsilon restored afterwards. Built-ins are called by their registered ids.
#pragma once
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <utility>

#include "engine/core/builtin_function.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/error_report.h"
#include "engine/core/random.h"
#include "engine/core/value.h"
#include "engine/core/value_compare.h"
#include "engine/data/data_reset.h"
#include "engine/data/script/math_builtins.h"
#include "tests/support/builtin_call.h"

namespace kv::test {

// A value released at scope exit; movable so that helpers can return it.
struct Owned {
  RValue v;
  Owned() { MakeUndefined(&v); }
  explicit Owned(const RValue& raw) : v(raw) {}
  Owned(Owned&& o) noexcept : v(o.v) { MakeUndefined(&o.v); }
  Owned& operator=(Owned&& o) noexcept {
    if (this != &o) {
      FreeValue(&v);
      v = o.v;
      MakeUndefined(&o.v);
    }
    return *this;
  }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  ~Owned() { FreeValue(&v); }

  uint32_t kind() const { return v.kind; }
  double real() const { return v.real; }
  std::string text() const {
    const char* t = KindOf(&v) == KIND_STRING ? StringValueText(&v) : nullptr;
    return t != nullptr ? t : "";
  }
};

inline Owned N(double d) {
  Owned o;
  MakeReal(&o.v, d);
  return o;
}
inline Owned S(const char* text) {
  Owned o;
  MakeString(&o.v, text);
  return o;
}
inline Owned I32(int32_t i) {
  Owned o;
  MakeInt32(&o.v, i);
  return o;
}
inline Owned I64(int64_t i) {
  Owned o;
  MakeInt64(&o.v, i);
  return o;
}
inline Owned B(bool b) {
  Owned o;
  MakeBool(&o.v, b);
  return o;
}
inline Owned U() { return Owned(); }

class MathBuiltinsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Data_Reset();
    InitMathFunctions();
    SetFatalErrorHook(ThrowScriptErrorHook);
    GetConsoleSettings().headless = true;
  }
  void TearDown() override { Data_Reset(); }

  // Calls the built-in registered under `name` with the given arguments
  // (borrowed) and returns its result.
  template <typename... A>
  Owned Call(const char* name, const A&... args) {
    const RValue* values[] = {&args.v..., nullptr};
    Owned result;
    test_support::CallBuiltinInto(&result.v, name, std::span<const RValue* const>(values, sizeof...(args)));
    return result;
  }

  // The real result of a call; fails when the result is not a real.
  template <typename... A>
  double Real(const char* name, const A&... args) {
    Owned r = Call(name, args...);
    EXPECT_EQ(r.kind(), KIND_NUMBER) << name;
    return r.real();
  }

  // The string result of a call; fails when the result is not a string.
  template <typename... A>
  std::string Text(const char* name, const A&... args) {
    Owned r = Call(name, args...);
    EXPECT_EQ(r.kind(), KIND_STRING) << name;
    return r.text();
  }

  // The message of the fatal error a call raises ("" when none).
  template <typename... A>
  std::string ErrorOf(const char* name, const A&... args) {
    try {
      Call(name, args...);
    } catch (const ScriptError& e) {
      return e.message();
    }
    return "";
  }

  // The non-fatal error reported since the last check ("" when none); clears it.
  std::string TakeNonFatal() {
    std::string text = ErrorOccurred() ? LastErrorText() : "";
    ResetErrorState();
    return text;
  }
};

}  // namespace kv::test
