// Shared set-up for the surface, shader, matrix, 3D and light tests: the
// back end (recording device, or headless OpenGL) on a graphics layer at its
// start state with those modules' built-ins registered, plus a call helper that takes numbers,
// strings and arrays and hands back the result.
#pragma once
#include <string>
#include <variant>
#include <vector>

#include "engine/graphics/archive_records.h"
#include "tests/engine/graphics/gr_fixture.h"
#include "tests/support/builtin_call.h"

namespace kv::test {

struct Result {
  bool number = false;
  double real = 0;
  bool isArray = false;
  std::vector<double> array;
  std::string text;
  bool isPointer = false;
  int64_t pointer = 0;
};

// A number, a string or an array of numbers.
using test_support::Arg;

// Calls a registered built-in.
Result CallBuiltin(const char* name, const std::vector<Arg>& args);

// Registers the surface, shader, matrix, 3D and light built-ins
// (InitD3DFunctions with the given generation) and the runner's view
// matrix setter.
void RegisterScriptGraphics(bool majorVersion2 = false);
// Within a test: the built-in table emptied and those built-ins registered
// again for the other generation.
void RegisterScriptGraphicsAgain(bool majorVersion2);

// A shader record with the given GLSL ES texts (or HLSL only when `hlsl`).
ShaderRecord MakeShaderRecord(const std::string& name, const std::string& vertex, const std::string& fragment,
                              bool hlslOnly = false);

class ScriptGraphicsTest : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    RegisterScriptGraphics();
  }
  static Result Call(const char* name, const std::vector<Arg>& args = {}) { return CallBuiltin(name, args); }
  bool Reported(const std::string& text) const {
    for (const std::string& e : Capture().errors)
      if (e.find(text) != std::string::npos) return true;
    return false;
  }
};

// The same on headless OpenGL, skipped when no OpenGL device can be made.
class ScriptGraphicsGlTest : public ScriptGraphicsTest {
 protected:
  void SetUp() override {
    if (!StartOnOpenGl()) GTEST_SKIP() << "no OpenGL device";
    RegisterScriptGraphics();
  }
};

}  // namespace kv::test
