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
#include "engine/data/data_reset.h"
#include "engine/data/ds/ds_builtins.h"
#include "engine/data/ds/ds_handles.h"
#include "tests/engine/data/owned_value.h"

namespace kv::test {

using data_test::Call;
using data_test::V;
using data_test::Val;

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

  // The data layer's reset; fixtures of higher layers reset theirs.
  virtual void ResetEngine() { Data_Reset(); }
  void SetUp() override {
    ResetEngine();
    InitDataStructuresFunctions();
    SetFatalErrorHook(ThrowScriptErrorHook);
    GetConsoleSettings().headless = true;
    GetConsoleSettings().debuggerSink = Sink;
    DsGrid_RegisterAccessors(true);
    Captured().clear();
  }
  void TearDown() override { ResetEngine(); }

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
};

}  // namespace kv::test
