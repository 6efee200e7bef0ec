// Test support for the buffers: owned values, calls of the buffer built-ins
// by name, the text of a raised run-time error, and a fixture that gives each
// test a fresh built-in table, buffer table and asynchronous state.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/builtin_function.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/error_report.h"
#include "engine/core/value.h"
#include "engine/data/buffer/buffer.h"
#include "engine/data/buffer/buffer_async.h"
#include "engine/data/buffer/buffer_builtins.h"
#include "engine/data/buffer/buffer_table.h"
#include "engine/data/data_reset.h"
#include "engine/data/ds/ds_handles.h"
#include "tests/engine/data/owned_value.h"

namespace kv::buffer_test {

using data_test::Call;
using data_test::V;
using data_test::Val;


// The message of the run-time error `f` raised, or "" when none.
inline std::string RaisedBy(const std::function<void()>& f) {
  try {
    f();
  } catch (const ScriptError& e) {
    return e.message();
  }
  return "";
}

// The bytes of a buffer.
inline std::vector<uint8_t> Bytes(const Buffer* b) {
  return std::vector<uint8_t>(b->Data(), b->Data() + b->GetSize());
}

// What every buffer test sets up on a data layer at its start state: the
// buffer family, fatal errors thrown as ScriptError, the debug console
// captured.
class BufferEnvironment {
 public:
  static std::string& Captured() {
    static std::string text;
    return text;
  }
  static void Sink(const char* text) { Captured() += text; }

  void Up() {
    InitBufferFunctions();
    SetFatalErrorHook(ThrowScriptErrorHook);
    GetConsoleSettings().headless = true;
    GetConsoleSettings().debuggerSink = Sink;
    Captured().clear();
  }
  // Debug-console text since the last call.
  static std::string TakeOutput() {
    std::string t = Captured();
    Captured().clear();
    return t;
  }
};

// A buffer made through the table; the table owns it.
inline Buffer* Make(int32_t size, uint32_t type, int32_t alignment, int32_t* index = nullptr) {
  const int32_t i = Buffer_Create(size, type, alignment);
  if (index != nullptr) *index = i;
  return Buffer_Get(i);
}

class BufferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Data_Reset();
    env_.Up();
  }
  void TearDown() override { Data_Reset(); }
  std::string TakeOutput() { return BufferEnvironment::TakeOutput(); }

 private:
  BufferEnvironment env_;
};

}  // namespace kv::buffer_test
