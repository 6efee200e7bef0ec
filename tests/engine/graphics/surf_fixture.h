// Shared set-up for the surface, shader, matrix, 3D and light tests: the
// back end (recording device, or headless OpenGL) with those modules reset
// and their built-ins registered, plus a call helper that takes numbers,
// strings and arrays and hands back the result.
#pragma once
#include <string>
#include <variant>
#include <vector>

#include "engine/graphics/archive_records.h"
#include "tests/engine/graphics/gr_fixture.h"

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
struct Arg {
  std::variant<double, std::string, std::vector<double>> value;
  Arg(double d) : value(d) {}
  Arg(int i) : value(static_cast<double>(i)) {}
  Arg(const char* s) : value(std::string(s)) {}
  Arg(std::string s) : value(std::move(s)) {}
  Arg(std::vector<double> a) : value(std::move(a)) {}
};

// Calls a registered built-in.
Result CallBuiltin(const char* name, const std::vector<Arg>& args);

// Resets the surface, shader, matrix, 3D and light state and registers the
// built-ins (InitD3DFunctions with the given generation).
void ResetScriptGraphics(bool majorVersion2 = false);
void FreeScriptGraphics();

// A shader record with the given GLSL ES texts (or HLSL only when `hlsl`).
ShaderRecord MakeShaderRecord(const std::string& name, const std::string& vertex, const std::string& fragment,
                              bool hlslOnly = false);

class ScriptGraphicsTest : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    ResetScriptGraphics();
  }
  void TearDown() override {
    FreeScriptGraphics();
    GraphicsTest::TearDown();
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
    StartBackEnd(false, 64, 64);
    if (!GR_Device()) GTEST_SKIP() << "no OpenGL device";
    ResetScriptGraphics();
  }
  void TearDown() override {
    if (GR_Device()) FreeScriptGraphics();
    StopBackEnd();
  }
};

}  // namespace kv::test
