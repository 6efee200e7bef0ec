// Shaders on headless OpenGL: a GLSL ES colour-swap shader drawn on a
// sprite (golden image written beside the test), uniform arrays reaching
// the shader, and the built-in pipeline coming back after shader_reset.
#include "engine/graphics/gr_clear.h"
#include "engine/graphics/gr_frame.h"
#include "engine/graphics/gr_image_decode.h"
#include "engine/graphics/gr_quad.h"
#include "engine/graphics/gr_targets.h"
#include "engine/graphics/gr_texture_table.h"
#include "engine/graphics/gr_view_area.h"
#include "engine/graphics/shader.h"
#include "tests/engine/graphics/pixel_frame.h"
#include "tests/engine/graphics/surf_fixture.h"

namespace kv::test {
namespace {

// A pass-through vertex stage in the form the game's GLSL ES shaders have.
const char kVertex[] = R"(
#define MATRIX_WORLD_VIEW_PROJECTION 4
#define MATRICES_MAX 5
attribute vec3 in_Position;
attribute vec4 in_Colour;
attribute vec2 in_TextureCoord;
varying vec2 v_vTexcoord;
varying vec4 v_vColour;
uniform mat4 kv_Matrices[MATRICES_MAX];
void main() {
  gl_Position = kv_Matrices[MATRIX_WORLD_VIEW_PROJECTION] * vec4(in_Position, 1.0);
  v_vColour = in_Colour;
  v_vTexcoord = in_TextureCoord;
}
)";

const char kSwap[] = R"(
precision mediump float;
varying vec2 v_vTexcoord;
varying vec4 v_vColour;
uniform sampler2D kv_BaseTexture;
void main() {
  vec4 c = v_vColour * texture2D(kv_BaseTexture, v_vTexcoord);
  gl_FragColor = vec4(c.b, c.g, c.r, c.a);
}
)";

const char kPick[] = R"(
precision mediump float;
varying vec2 v_vTexcoord;
varying vec4 v_vColour;
uniform vec3 u_pair[2];
void main() { gl_FragColor = vec4(u_pair[1], 1.0); }
)";

using ShaderPixelsTest = ScreenFrameTest<ScriptGraphicsGlTest>;

TEST_F(ShaderPixelsTest, ColourSwapShaderOnASprite) {
  const uint32_t red = 0xFFFF0000u, green = 0xFF00FF00u, blue = 0xFF0000FFu, white = 0xFFFFFFFFu;
  const uint32_t texels[4] = {red, green, blue, white};
  const int texture = GR_Texture_Create(2, 2, texels, sizeof texels);
  const int swap = Shader_Add(MakeShaderRecord("sh_swap", kVertex, kSwap));
  ASSERT_EQ(Call("shader_is_compiled", {swap}).real, 1) << Shader_Get(swap)->errorText;

  Call("shader_set", {swap});
  GR_Texture_Draw(texture, 0, 0, 0, 0, 8, 8, 0, 0xFFFFFF, 1);  // 16 x 16 at the top left
  Call("shader_reset");
  GR_Texture_Draw(texture, 0, 0, 32, 0, 8, 8, 0, 0xFFFFFF, 1);  // the same without the shader
  const std::vector<uint32_t> px = Screen();
  ASSERT_EQ(px.size(), 64u * 64u);
  EXPECT_TRUE(GR_WritePngFile("golden_shader_swap.png", px.data(), 64, 64, 1));

  const PixelProbe probes[] = {
      {0, 0, blue},    {7, 7, blue},    {8, 0, green},  {15, 7, green}, {0, 8, red},     {7, 15, red},
      {8, 8, white},   {15, 15, white}, {16, 0, 0xFF000000u},           {0, 16, 0xFF000000u},
      {32, 0, red},    {40, 0, green},  {32, 8, blue},  {47, 15, white}, {48, 0, 0xFF000000u},
  };
  ExpectPixels(px, 64, probes);
}

TEST_F(ShaderPixelsTest, Vec3ArrayUploadReachesTheShader) {
  const int pick = Shader_Add(MakeShaderRecord("sh_pick", kVertex, kPick));
  ASSERT_EQ(Call("shader_is_compiled", {pick}).real, 1) << Shader_Get(pick)->errorText;
  Call("shader_set", {pick});
  const double handle = Call("shader_get_uniform", {pick, "u_pair"}).real;
  ASSERT_GE(handle, 0);
  Call("shader_set_uniform_f_array", {handle, std::vector<double>{0, 0, 0, 1, 0.5, 0}});
  const uint32_t white = 0xFFFFFFFFu;
  GR_Texture_Draw(GR_Texture_Create(1, 1, &white, 4), 0, 0, 4, 4, 4, 4, 0, 0xFFFFFF, 1);
  Call("shader_reset");
  const std::vector<uint32_t> px = Screen();
  ExpectPixel(px, 64, 5, 5, 0xFFFF8000u);
  ExpectPixel(px, 64, 3, 3, 0xFF000000u);
}

// The compiler's log decides: a text that compiles with only a warning
// (reading a variable never written) still counts as failed.
TEST_F(ShaderPixelsTest, ACompileThatWarnsFails) {
  const char warns[] = R"(
precision mediump float;
varying vec4 v_vColour;
void main() {
  float unset;
  gl_FragColor = v_vColour * unset;
}
)";
  const char clean[] = R"(
precision mediump float;
varying vec4 v_vColour;
void main() { gl_FragColor = v_vColour; }
)";
  const int bad = Shader_Add(MakeShaderRecord("sh_warns", kVertex, warns));
  const int good = Shader_Add(MakeShaderRecord("sh_clean", kVertex, clean));
  EXPECT_EQ(Call("shader_is_compiled", {good}).real, 1);
  EXPECT_EQ(Call("shader_is_compiled", {bad}).real, 0);
  const ShaderEntry* e = Shader_Get(bad);
  EXPECT_EQ(e->errorStage, 1);
  EXPECT_NE(e->errorText.find("warning"), std::string::npos) << e->errorText;
}

}  // namespace
}  // namespace kv::test
