// Test support for the data structures: a value holder, calls of the ds
// built-ins through the built-in table, and a fixture that resets the
// tables and captures console lines and error reports.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/builtin_function.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/error_report.h"
#include "engine/core/random.h"
#include "engine/core/value.h"
#include "engine/core/value_compare.h"
#include "engine/data/ds/ds_builtins.h"
#include "engine/data/ds/ds_handles.h"

namespace kv::test {

// An owned script value.
struct Val {
  RValue v;
  Val() { MakeUndefined(&v); }
  Val(double d) { MakeReal(&v, d); }  // NOLINT: implicit on purpose
  Val(int d) { MakeReal(&v, d); }     // NOLINT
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
  std::string str() const {
    const char* t = StringValueText(&v);
    return t ? t : "";
  }
};

// The value of a temporary, valid to the end of the full expression.
inline const RValue* V(const Val& x) { return &x.v; }

// Calls a ds built-in by name with the given arguments.
inline Val Call(const char* name, std::initializer_list<Val> args = {}) {
  const int id = Builtin_FindIndex(name);
  EXPECT_GE(id, 0) << name;
  std::vector<RValue*> ptrs;
  for (const Val& a : args) ptrs.push_back(const_cast<RValue*>(&a.v));
  Val result;
  CallBuiltinByIndex(nullptr, nullptr, &result.v, static_cast<int>(ptrs.size()), id, ptrs.data());
  return result;
}
inline double CallReal(const char* name, std::initializer_list<Val> args = {}) {
  Val r = Call(name, args);
  EXPECT_EQ(r.kind(), KIND_NUMBER) << name;
  return r.real();
}

class DsTest : public ::testing::Test {
 protected:
  static std::string& Captured() {
    static std::string text;
    return text;
  }
  static void Sink(const char* text) { Captured() += text; }

  void SetUp() override {
    if (Builtin_FindIndex("ds_exists") < 0) InitDataStructuresFunctions();
    SetFatalErrorHook(ThrowScriptErrorHook);
    savedSettings_ = GetConsoleSettings();
    GetConsoleSettings().headless = true;
    GetConsoleSettings().debuggerSink = Sink;
    Ds_FreeAll();
    Ds_SetPrecision(1e-8);
    DsGrid_RegisterAccessors(true);
    RandomSetSeed(0);
    ResetErrorState();
    Captured().clear();
  }
  void TearDown() override {
    Ds_FreeAll();
    Ds_SetPrecision(1e-8);
    GetConsoleSettings() = savedSettings_;
  }

  // Console lines since the last call.
  std::string TakeOutput() {
    std::string t = Captured();
    Captured().clear();
    return t;
  }
  // True (once) when a non-fatal error report containing text was shown.
  bool Reported(const char* text) {
    const bool r = ErrorOccurred() && LastErrorText().find(text) != std::string::npos;
    ResetErrorState();
    return r;
  }
  bool ReportedBadHandle() { return Reported(kDsBadHandleText); }
  bool NothingReported() { return !ErrorOccurred(); }

 private:
  ConsoleSettings savedSettings_;
};

}  // namespace kv::test
