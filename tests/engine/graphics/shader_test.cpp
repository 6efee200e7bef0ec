// The shader table, selection and uniforms on the recording device (which
// reads the uniforms from the texts' declarations and keeps the uploads).
#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_device.h"
#include "engine/graphics/light.h"
#include "engine/graphics/matrix.h"
#include "engine/graphics/shader.h"
#include "tests/engine/graphics/surf_fixture.h"

namespace kv::test {
namespace {

const char kVertex[] = R"(
#define MATRICES_MAX 5
attribute vec3 in_Position;
uniform mat4 kv_Matrices[MATRICES_MAX];
uniform vec4 kv_AmbientColour;
uniform vec4 kv_Lights_Colour[8];
uniform bool kv_LightingEnabled;
void main() { gl_Position = kv_Matrices[4] * vec4(in_Position, 1.0); }
)";
const char kFragment[] = R"(
precision mediump float;
uniform sampler2D kv_BaseTexture;
uniform sampler2D s_Extra;
uniform highp vec3 u_pair[2], u_single;
uniform int u_count;
uniform mat3 u_rot;
void main() { gl_FragColor = vec4(u_pair[1] + u_single, 1.0); }
)";

class ShaderTest : public ScriptGraphicsTest {
 protected:
  int AddGood(const char* name = "sh_good") { return Shader_Add(MakeShaderRecord(name, kVertex, kFragment)); }
  int Handle(int shader, const char* name) {
    return static_cast<int>(Call("shader_get_uniform", {shader, name}).real);
  }
  void Use(int shader) {
    Call("shader_set", {shader});
    ASSERT_NE(Dev().GetShaderProgram(), nullptr);
  }
  std::vector<double> Values(int shader, int handle) {
    return Dev().UniformValues(Shader_Get(shader)->program, handle);
  }
};

TEST_F(ShaderTest, HlslOnlyRecordsAreNotCompiledAndSayWhy) {
  const int hlsl = Shader_Add(MakeShaderRecord("sh_fd_hlsl", "float4 main() : POSITION { return 0; }",
                                               "float4 main() : COLOR { return 1; }", true));
  const int good = AddGood();
  EXPECT_EQ(Call("shader_is_compiled", {hlsl}).real, 0);
  EXPECT_EQ(Call("shader_is_compiled", {good}).real, 1);
  EXPECT_NE(Shader_Get(hlsl)->errorText.find("only HLSL texts"), std::string::npos);
  EXPECT_TRUE(Capture().CountLine(
      "Invalid shader (is it marked as incompatible type for this target?) \"sh_fd_hlsl\":\n", 1));
  // Selecting it draws without a shader and reports once.
  Call("shader_set", {hlsl});
  EXPECT_EQ(Dev().GetShaderProgram(), nullptr);
  Call("shader_reset");
  Call("shader_set", {hlsl});
  EXPECT_EQ(Call("shader_current").real, hlsl);
  int reports = 0;
  for (const std::string& e : Capture().errors) reports += e.find("sh_fd_hlsl") != std::string::npos;
  EXPECT_EQ(reports, 1);
}

TEST_F(ShaderTest, CompileErrorsKeepTheLogAndTheStage) {
  const int bad = Shader_Add(MakeShaderRecord("sh_bad", kVertex, "#error missing semicolon\n"));
  EXPECT_EQ(Call("shader_is_compiled", {bad}).real, 0);
  EXPECT_EQ(Shader_Get(bad)->errorStage, 1);
  EXPECT_TRUE(Capture().CountLine("Error in fragment shader \"sh_bad\"\n\n error:  missing semicolon\n", 1));
}

TEST_F(ShaderTest, SixFloatsFillAVec3PairElementByElement) {
  const int s = AddGood();
  Use(s);
  const int pair = Handle(s, "u_pair");
  ASSERT_GE(pair, 0);
  Call("shader_set_uniform_f_array", {pair, std::vector<double>{1, 2, 3, 4, 5, 6}});
  EXPECT_EQ(Values(s, pair), (std::vector<double>{1, 2, 3, 4, 5, 6}));
  // Counts are clamped to the declared size; a short last element is padded with 0.
  Call("shader_set_uniform_f_array", {pair, std::vector<double>{7, 8, 9, 10, 11, 12, 13, 14}});
  EXPECT_EQ(Values(s, pair), (std::vector<double>{7, 8, 9, 10, 11, 12}));
  Call("shader_set_uniform_f_array", {pair, std::vector<double>{1, 2, 3, 4}});
  EXPECT_EQ(Values(s, pair), (std::vector<double>{1, 2, 3, 4, 0, 0}));
  // Scalars: up to four values, the handle alone zeroes the first element.
  const int single = Handle(s, "u_single");
  Call("shader_set_uniform_f", {single, 0.5, 0.25});
  EXPECT_EQ(Values(s, single), (std::vector<double>{0.5, 0.25, 0}));
  Call("shader_set_uniform_f", {single});
  EXPECT_EQ(Values(s, single), (std::vector<double>{0, 0, 0}));
  Call("shader_set_uniform_i", {Handle(s, "u_count"), 7.9});
  EXPECT_EQ(Values(s, Handle(s, "u_count")), (std::vector<double>{7}));
}

TEST_F(ShaderTest, HandlesAreIndexesIntoTheReflectedListAndBadOnesAreRefused) {
  const int s = AddGood();
  Use(s);
  const int count = static_cast<int>(Shader_Get(s)->uniforms.size());
  const double one = 1;
  EXPECT_FALSE(Shader_SetUniform(count, &one, 1));
  EXPECT_FALSE(Shader_SetUniform(-1, &one, 1));
  EXPECT_TRUE(Shader_SetUniform(count - 1, &one, 1));
  EXPECT_EQ(Handle(s, "nope"), -1);
  EXPECT_EQ(Handle(s, "kv_BaseTexture"), -1);  // a sampler is no uniform handle
  EXPECT_EQ(Call("shader_get_sampler_index", {s, "kv_BaseTexture"}).real, 0);
  EXPECT_EQ(Call("shader_get_sampler_index", {s, "s_Extra"}).real, 1);
  EXPECT_EQ(Call("shader_get_uniform", {42, "u_pair"}).real, -1);
  EXPECT_TRUE(Reported("Illegal shader handle"));

  Call("shader_set_uniform_matrix_array", {Handle(s, "u_rot"), std::vector<double>(15, 1.0)});
  EXPECT_TRUE(Reported("Illegal array count"));
  Call("shader_set_uniform_f_array", {Handle(s, "u_pair"), 3.0});
  EXPECT_TRUE(Reported("Illegal argument type"));
}

TEST_F(ShaderTest, CommitUploadsTheBuiltinsAndOnlyWhenTheSelectionChanges) {
  const int s = AddGood();
  GR_Light_DefineAmbient(0x204080);
  GR_Light_DefineDirection(2, 0, 0, 1, 0x0000FF);  // defined, not enabled
  GR_Light_DefinePoint(3, 1, 2, 3, 10, 0x00FF00);
  GR_Light_Enable(3, true);
  Dev().ClearLog();
  Use(s);
  Call("shader_set", {s});
  EXPECT_EQ(Dev().CountOf("SetShaderProgram"), 1);
  ShaderEntry* e = Shader_Get(s);
  EXPECT_EQ(Values(s, e->matrices).size(), 80u);
  EXPECT_EQ(Values(s, e->ambientColour),
            (std::vector<double>{0x80 / 255.0, 0x40 / 255.0, 0x20 / 255.0, 0}));
  const std::vector<double> colours = Values(s, e->lightsColour);
  ASSERT_EQ(colours.size(), 32u);
  EXPECT_EQ(colours[2 * 4 + 0], 0);  // light 2 is off
  EXPECT_EQ(colours[3 * 4 + 1], 1);  // light 3 green
  EXPECT_EQ(colours[3 * 4 + 3], 1);

  // A matrix change reaches the shader at once.
  Matrix44 world;
  world.m[12] = 5;
  GR_SetMatrix(kMatrixWorld, world);
  EXPECT_EQ(Values(s, e->matrices)[2 * 16 + 12], 5);

  Call("shader_set", {-1.0});  // the same as shader_reset
  EXPECT_EQ(Dev().GetShaderProgram(), nullptr);
  EXPECT_EQ(Call("shader_current").real, -1);
  Call("shader_set", {9.0});
  EXPECT_TRUE(Reported("Illegal shader handle"));
}

TEST_F(ShaderTest, DeferredSelectionCommitsAtTheNextBatch) {
  const int s = AddGood();
  Shader_SetWanted(Shader_Get(s));
  EXPECT_TRUE(Shader_IsPending());
  EXPECT_EQ(Dev().GetShaderProgram(), nullptr);
  GR_AllocVerts(4, nullptr, 16, 3);
  EXPECT_FALSE(Shader_IsPending());
  EXPECT_EQ(Dev().GetShaderProgram(), Shader_Get(s)->program);
  GraphicsFlush();
}

TEST_F(ShaderTest, EntriesMadeWithoutADeviceCompileLater) {
  Shader_ReleaseDevicePrograms();
  const int s = AddGood();
  EXPECT_EQ(Shader_Get(s)->state, ShaderEntry::State::Compiled);
  Shader_ReleaseDevicePrograms();
  EXPECT_EQ(Shader_Get(s)->state, ShaderEntry::State::Pending);
  EXPECT_EQ(Dev().LiveShaderPrograms(), 0);
  EXPECT_EQ(Call("shader_get_name", {s}).text, "sh_good");
  EXPECT_EQ(Call("shader_is_compiled", {s}).real, 1);  // compiled again on the device
  Call("shader_get_name", {77});
  EXPECT_TRUE(Reported("Illegal shader index 77"));
  EXPECT_EQ(Shader_Find("sh_good"), s);
  EXPECT_EQ(Shader_Find("sh_none"), -1);
}

}  // namespace
}  // namespace kv::test
