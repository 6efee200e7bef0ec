// The layer family registered over a layer-era world with event handlers:
// built-ins called by name with numbers and texts, errors and debug-console
// lines captured, the fixture's room current.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/builtin_function.h"
#include "engine/core/console.h"
#include "engine/core/error_report.h"
#include "engine/graphics/matrix_array.h"
#include "engine/resources/layers/layer_builtins.h"
#include "engine/resources/resources_reset.h"
#include "engine/world/layers/layer_globals.h"
#include "engine/world/layers/layer_instances.h"
#include "engine/world/layers/room_layers.h"
#include "tests/engine/world/events_fixture.h"
#include "tests/support/builtin_call.h"

namespace kv {

// An argument: a number, or a text when `text` is set.
struct Arg {
  template <class T, std::enable_if_t<std::is_arithmetic_v<T>, int> = 0>
  Arg(T n) : number(static_cast<double>(n)) {}  // NOLINT: implicit on purpose
  Arg(const char* t) : text(t) {}  // NOLINT: implicit on purpose
  double number = 0;
  const char* text = nullptr;
};

class LayerBuiltinsTest : public EventsTest {
 protected:
  void ResetEngine() override { Resources_Reset(); }
  void SetUp() override {
    EventsTest::SetUp();
    World_Modes().layerEra = true;
    World_SetRoomLists(&room_.lists);
    InitLayerFunctions();
    GetConsoleSettings().headless = true;
    // Debug-console lines only: error reports come through the same sink.
    GetConsoleSettings().debuggerSink = [](const char* text) {
      if (std::string(text).rfind("ERROR!!!", 0) != 0) Console() += text;
    };
    Console().clear();
  }

  static std::string& Console() {
    static std::string text;
    return text;
  }
  // The debug-console text and the last error since the last call.
  std::string TakeConsole() { return std::exchange(Console(), {}); }
  std::string TakeError() {
    std::string e = LastErrorText();
    ResetErrorState();
    return e;
  }

  // The call of compiled code: the result (owned by the caller).
  RValue Call(const char* name, std::initializer_list<Arg> args = {}, CInstance* self = nullptr) {
    std::vector<RValue> values(args.size());
    size_t k = 0;
    for (const Arg& a : args) {
      if (a.text != nullptr) MakeString(&values[k++], a.text);
      else MakeReal(&values[k++], a.number);
    }
    RValue result = test_support::CallBuiltinNamed(name, values, self, self);
    for (RValue& v : values) FreeValue(&v);
    return result;
  }
  // A call whose result is a number (NaN for any other kind).
  double N(const char* name, std::initializer_list<Arg> args = {}, CInstance* self = nullptr) {
    RValue r = Call(name, args, self);
    const double n = KindOf(&r) == KIND_NUMBER || KindOf(&r) == KIND_BOOL ? r.real : 0.0 / 0.0;
    FreeValue(&r);
    return n;
  }
  // A call whose result is an array of numbers.
  std::vector<double> A(const char* name, std::initializer_list<Arg> args = {}) {
    RValue r = Call(name, args);
    std::vector<double> out;
    const int n = Array_Length(&r);
    for (int i = 0; i < n; ++i) out.push_back(Array_RealAt(&r, i));
    if (n < 0) ADD_FAILURE() << name << " gave no array";
    FreeValue(&r);
    return out;
  }

 private:
};

}  // namespace kv
