// Shared set-up for the drawing tests: the back end on the recording device
// with a fresh drawing state and the drawing built-ins registered, plus
// helpers to call built-ins and to read the vertices of the last draw.
#pragma once
#include <cstring>
#include <initializer_list>
#include <vector>

#include "engine/core/builtin_function.h"
#include "engine/graphics/draw_state.h"
#include "engine/graphics/gr_batch.h"
#include "tests/engine/graphics/gr_fixture.h"
#include "tests/support/builtin_call.h"

namespace kv::test {

class DrawTest : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    InitDrawStateFunctions();
    InitDrawPrimitiveFunctions();
  }

  // Calls a built-in with real arguments; the result as a real (NaN when
  // it set none).
  static double Call(const char* name, std::initializer_list<double> args = {}) {
    return test_support::NumberOrNaN(test_support::CallBuiltinNamed(name, test_support::NumberArgs(args)));
  }

  // Submits the batch and returns the vertices of the last draw.
  template <typename V>
  std::vector<V> Drawn() {
    return RecordedVertices<V>();
  }

  // The draw calls since the log was cleared: {primitive type, count}.
  std::vector<std::pair<int, int>> DrawCalls() {
    GraphicsFlush();
    std::vector<std::pair<int, int>> out;
    for (const auto& c : Dev().calls)
      if (c.name == "DrawPrimitive" || c.name == "DrawPrimitiveUP")
        out.emplace_back(static_cast<int>(c.a), static_cast<int>(c.name == "DrawPrimitive" ? c.c : c.b));
    return out;
  }
};

// The same on headless OpenGL, skipped when no OpenGL device can be made.
class DrawGlTest : public DrawTest {
 protected:
  void SetUp() override {
    if (!StartOnOpenGl()) GTEST_SKIP() << "no OpenGL device";
    InitDrawStateFunctions();
    InitDrawPrimitiveFunctions();
  }
};

}  // namespace kv::test
