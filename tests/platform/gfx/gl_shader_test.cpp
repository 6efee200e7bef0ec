// User shader programs on the OpenGL device, headless: GLSL ES texts,
// reflection, uploads, orientation and the return to the built-in program.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/gfx_device.h"

namespace kv::gfx {
namespace {

struct V {
  float x, y, z;
  uint32_t colour;
};

// Clip space straight from the position, the vertex colour passed on.
const char kVertex[] = R"(
attribute vec3 in_Position;
attribute vec4 in_Colour;
varying vec4 v_colour;
void main() {
  gl_Position = vec4(in_Position, 1.0);
  v_colour = in_Colour;
}
)";

const char kColour[] = R"(
precision mediump float;
varying vec4 v_colour;
void main() { gl_FragColor = v_colour; }
)";

const char kUniforms[] = R"(
precision mediump float;
varying vec4 v_colour;
uniform vec3 u_pair[2];
uniform int u_flag;
uniform mat4 u_m;
uniform sampler2D kv_BaseTexture;
uniform sampler2D s_extra[2];
void main() {
  vec4 t = texture2D(kv_BaseTexture, vec2(0.5)) + texture2D(s_extra[1], vec2(0.5)) + u_m[0];
  gl_FragColor = u_flag == 7 ? vec4(u_pair[1], 1.0) : t;
}
)";

class GlShaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlDeviceOptions options;
    options.present.backBufferWidth = 16;
    options.present.backBufferHeight = 16;
    std::string error;
    device = CreateGlDevice(options, &error);
    if (!device) GTEST_SKIP() << error;
    device->SetRenderState(RenderState::Lighting, 0);
    device->SetRenderState(RenderState::CullMode, 1);
    device->SetRenderState(RenderState::ZEnable, 0);
    device->Clear(kClearTarget, 0xFF000000, 1.0f, 0);
  }

  ShaderProgram* Make(const char* vertex, const char* fragment, ShaderError* error = nullptr) {
    ShaderProgramDesc d{vertex, fragment, {"in_Position", "in_Colour", "in_TextureCoord"}};
    return device->CreateShaderProgram(d, error);
  }

  // The upper half of clip space (y up, as the engine's matrices give it).
  void TopHalf(uint32_t colour) {
    V v[4] = {{-1, 1, 0.5f, colour}, {1, 1, 0.5f, colour}, {-1, 0, 0.5f, colour}, {1, 0, 0.5f, colour}};
    device->SetFVF(kFvfXyz | kFvfDiffuse);
    device->DrawPrimitiveUP(PrimitiveType::TriangleStrip, 2, v, sizeof(V));
  }

  uint32_t Pixel(int x, int y) {
    uint32_t p = 0;
    EXPECT_TRUE(device->ReadPixels(device->BackBuffer(), x, y, 1, 1, &p, 4));
    return p;
  }

  static int IndexOf(const std::vector<ShaderUniform>& u, const std::string& name) {
    for (size_t i = 0; i < u.size(); ++i)
      if (u[i].name == name) return static_cast<int>(i);
    return -1;
  }

  std::unique_ptr<Device> device;
};

TEST_F(GlShaderTest, GlslEsProgramDrawsUprightAndTheBuiltinProgramComesBack) {
  ShaderError error;
  ShaderProgram* p = Make(kVertex, kColour, &error);
  ASSERT_NE(p, nullptr) << error.text;
  device->SetShaderProgram(p);
  EXPECT_EQ(device->GetShaderProgram(), p);
  TopHalf(0xFFFF0000);
  EXPECT_EQ(Pixel(3, 0), 0xFFFF0000u);
  EXPECT_EQ(Pixel(3, 15), 0xFF000000u);
  // A caller's half-pixel shift is taken out as for the built-in program.
  device->SetProjectionShift(-1.0f / 16, 1.0f / 16);
  TopHalf(0xFF00FF00);
  EXPECT_EQ(Pixel(0, 7), 0xFF00FF00u);
  EXPECT_EQ(Pixel(0, 8), 0xFF000000u);
  device->SetProjectionShift(0, 0);

  device->SetShaderProgram(nullptr);
  device->Clear(kClearTarget, 0xFF000000, 1.0f, 0);
  TopHalf(0xFF0000FF);
  EXPECT_EQ(Pixel(3, 0), 0xFF0000FFu);
  device->ReleaseShaderProgram(p);
}

TEST_F(GlShaderTest, ReflectionAndUploadsFollowTheDeclaredTypes) {
  ShaderError error;
  ShaderProgram* p = Make(kVertex, kUniforms, &error);
  ASSERT_NE(p, nullptr) << error.text;
  const std::vector<ShaderUniform> u = device->GetShaderUniforms(p);
  const int pair = IndexOf(u, "u_pair"), flag = IndexOf(u, "u_flag"), m = IndexOf(u, "u_m");
  const int base = IndexOf(u, "kv_BaseTexture"), extra = IndexOf(u, "s_extra");
  ASSERT_GE(pair, 0);
  ASSERT_GE(flag, 0);
  ASSERT_GE(m, 0);
  ASSERT_GE(base, 0);
  ASSERT_GE(extra, 0);
  EXPECT_EQ(u[static_cast<size_t>(pair)].elements, 2);
  EXPECT_EQ(u[static_cast<size_t>(pair)].columns, 3);
  EXPECT_EQ(u[static_cast<size_t>(flag)].kind, UniformKind::Int);
  EXPECT_EQ(u[static_cast<size_t>(m)].rows, 4);
  EXPECT_EQ(u[static_cast<size_t>(base)].stage, 0);
  EXPECT_EQ(u[static_cast<size_t>(extra)].stage, 1);
  EXPECT_EQ(u[static_cast<size_t>(extra)].elements, 2);

  const double six[6] = {0, 0, 0, 1, 0.5, 0};
  const double seven = 7.9;  // truncated for the int uniform
  EXPECT_FALSE(device->SetShaderUniform(pair, six, 6));  // no program current yet
  device->SetShaderProgram(p);
  EXPECT_TRUE(device->SetShaderUniform(pair, six, 6));
  EXPECT_TRUE(device->SetShaderUniform(flag, &seven, 1));
  EXPECT_FALSE(device->SetShaderUniform(static_cast<int>(u.size()), six, 1));
  EXPECT_FALSE(device->SetShaderUniform(base, six, 1));  // samplers take no values
  TopHalf(0xFFFFFFFF);
  const uint32_t got = Pixel(2, 2);
  EXPECT_EQ(got & 0xFFFF00FFu, 0xFFFF0000u);
  EXPECT_NEAR(static_cast<int>((got >> 8) & 255), 128, 1);
  device->SetShaderProgram(nullptr);
}

TEST_F(GlShaderTest, FailuresReportTheStageAndWarningsFailToo) {
  ShaderError error;
  EXPECT_EQ(Make(kVertex, "void main() { gl_FragColor = vec4(1.0) }", &error), nullptr);
  EXPECT_EQ(error.stage, kShaderStageFragment);
  EXPECT_FALSE(error.text.empty());
  EXPECT_EQ(Make("void main() { gl_Position = 1; }", kColour, &error), nullptr);
  EXPECT_EQ(error.stage, kShaderStageVertex);
  // A stage the compiler only warns about fails with the warning as its text.
  const char unwritten[] = "attribute vec3 in_Position; varying vec4 v_colour;\n"
                           "void main() { float x; gl_Position = vec4(in_Position, 1.0 + x * 0.0); }";
  EXPECT_EQ(Make(unwritten, kColour, &error), nullptr);
  EXPECT_EQ(error.stage, kShaderStageVertex);
  EXPECT_NE(error.text.find("warning"), std::string::npos) << error.text;
  // A varying the vertex stage does not write is no compiler warning.
  const char silent[] = "attribute vec3 in_Position; varying vec4 v_colour;\n"
                        "void main() { gl_Position = vec4(in_Position, 1.0); }";
  EXPECT_NE(Make(silent, kColour, &error), nullptr) << error.text;
  // Texts that name their own version keep it.
  const char es3v[] = "#version 300 es\nin vec3 in_Position;\nvoid main() { gl_Position = vec4(in_Position, 1.0); }";
  const char es3f[] = "#version 300 es\nprecision mediump float;\nout vec4 c;\nvoid main() { c = vec4(1.0); }";
  EXPECT_NE(Make(es3v, es3f, &error), nullptr) << error.text;
}

}  // namespace
}  // namespace kv::gfx
