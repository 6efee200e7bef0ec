// The runner's built-in family registered in a scratch save area (program
// folder <root>/game, save folder <root>/save), with the runtime console
// written to a file the tests read back, and calls by name.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/builtin_function.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/error_report.h"
#include "engine/core/code.h"
#include "engine/graphics/gr_services.h"
#include "engine/runner/archive/extension_packages.h"
#include "engine/base/input/window_input.h"
#include "engine/runner/builtins/runner_builtins.h"
#include "engine/runner/loop/loop_services.h"
#include "engine/runner/startup/engine_reset.h"
#include "tests/engine/base/save_area_fixture.h"
#include "tests/support/builtin_call.h"

namespace kv::test {

// What a call left in its result.
struct CallResult {
  uint32_t kind = KIND_UNDEFINED;
  double real = 0.0;
  std::string text;
  bool hasText = false;  // a string value with text (not the empty string without one)
};

inline RValue Str(const char* text) {
  RValue v;
  MakeString(&v, text);
  return v;
}
inline RValue Num(double d) {
  RValue v;
  MakeReal(&v, d);
  return v;
}

// Calls a registered built-in by name; the arguments are released after.
inline CallResult CallBuiltin(const char* name, std::vector<RValue> args = {}) {
  RValue result = test_support::CallBuiltinTaking(name, std::move(args));
  CallResult out;
  out.kind = KindOf(&result);
  if (out.kind == KIND_NUMBER || out.kind == KIND_BOOL) out.real = result.real;
  if (out.kind == KIND_STRING && StringValueText(&result) != nullptr) {
    out.text = StringValueText(&result);
    out.hasText = true;
  }
  FreeValue(&result);
  return out;
}

inline double CallReal(const char* name, std::vector<RValue> args = {}) {
  return test_support::RealResult(test_support::CallBuiltinTaking(name, std::move(args)), name);
}

inline std::string CallText(const char* name, std::vector<RValue> args = {}) {
  RValue result = test_support::CallBuiltinTaking(name, std::move(args));
  EXPECT_EQ(KindOf(&result), static_cast<uint32_t>(KIND_STRING)) << name;
  return test_support::TextResult(result);
}

// Undoes RunnerBuiltins_Install: every hook it set goes back to its default.
inline void UninstallRunnerBuiltins() {
  Loop_Services() = LoopServices{};
  IO_WindowHooks() = WindowInputHooks{};
  SetGraphicsServices(GraphicsServices{});
  Extension_SetLibraryHooks({});
  Code_SetExtensionCallHooks({});
}

class RunnerBuiltinsTest : public kv::testing::SaveAreaTest {
 protected:
  void ResetEngine() override { Engine_Reset(); }
  void SetUp() override {
    SaveAreaTest::SetUp();
    GetConsoleSettings().headless = true;
    GetConsoleSettings().debugOutputFile = P("runtime.log");
    RunnerBuiltins_Register();
  }

  // The runtime console's text since the last call.
  std::string TakeRuntime() {
    std::string text = kv::testing::ReadText(P("runtime.log"));
    std::remove(P("runtime.log").c_str());
    return text;
  }

  static bool ErrorSays(const char* text) {
    return ErrorOccurred() && LastErrorText().find(text) != std::string::npos;
  }
};

}  // namespace kv::test
