// The shader table, selection and uniforms on the recording device (which
// reads the uniforms from the texts' declarations and keeps the uploads).
#include "engine/core/error_report.h"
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
  EXPECT_EQ(Shader_Get(hlsl)->errorText, "Invalid shader");
  EXPECT_EQ(Shader_Get(hlsl)->errorStage, 0);
  EXPECT_TRUE(Capture().CountLine(
      "Invalid shader (is it marked as incompatible type for this target?) \"sh_fd_hlsl\":\n", 1));
}

// Every bind of a shader that did not compile is a fatal error in the
// shader form, naming the stage that failed; nothing of it is bound.
TEST_F(ShaderTest, BindingAFailedShaderIsFatalEveryTime) {
  struct Case {
    const char* name;
    ShaderRecord record;
    const char* heading;
    const char* text;
  } cases[] = {
      {"sh_bad_fragment", MakeShaderRecord("sh_bad_fragment", kVertex, "#error no colour\n"),
       "FATAL ERROR in Fragment Shader compilation\n\nShaderName: sh_bad_fragment\n\n\nerror:  no colour",
       nullptr},
      {"sh_bad_vertex", MakeShaderRecord("sh_bad_vertex", "#error no position\n", kFragment),
       "FATAL ERROR in Vertex Shader compilation\n\nShaderName: sh_bad_vertex\n\n\nerror:  no position", nullptr},
      {"sh_hlsl", MakeShaderRecord("sh_hlsl", "float4 main() : POSITION { return 0; }", "float4 main() : COLOR { return 1; }", true),
       "FATAL ERROR in Vertex Shader compilation\n\nShaderName: sh_hlsl\n\n\nInvalid shader\n", nullptr},
  };
  const int good = AddGood();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int s = Shader_Add(c.record);
    for (int bind = 0; bind < 3; ++bind) {
      ResetErrorState();
      Call("shader_set", {good});
      ASSERT_NE(Dev().GetShaderProgram(), nullptr);
      Call("shader_set", {s});
      EXPECT_TRUE(ErrorAbortUnderWay()) << "bind " << bind;
      EXPECT_NE(LastErrorText().find(c.heading), std::string::npos) << LastErrorText();
      EXPECT_EQ(Dev().GetShaderProgram(), nullptr);
      EXPECT_EQ(Call("shader_current").real, s);
    }
  }
  ResetErrorState();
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
  // A sampler has a handle too, but nothing can be uploaded through it.
  const int sampler = Handle(s, "kv_BaseTexture");
  ASSERT_GE(sampler, 0);
  EXPECT_EQ(Shader_Get(s)->uniforms[static_cast<size_t>(sampler)].kind, gfx::UniformKind::Sampler);
  EXPECT_FALSE(Shader_SetUniform(sampler, &one, 1));
  EXPECT_EQ(Call("shader_get_sampler_index", {s, "kv_BaseTexture"}).real, 0);
  EXPECT_EQ(Call("shader_get_sampler_index", {s, "s_Extra"}).real, 1);
  EXPECT_EQ(Call("shader_get_uniform", {42, "u_pair"}).real, -1);
  EXPECT_TRUE(Reported("Illegal shader handle"));

  Call("shader_set_uniform_matrix_array", {Handle(s, "u_rot"), std::vector<double>(15, 1.0)});
  EXPECT_TRUE(Reported("Illegal array count"));
  Call("shader_set_uniform_f_array", {Handle(s, "u_pair"), 3.0});
  EXPECT_TRUE(Reported("Illegal argument type"));
}

// A name is looked up with a leading underscore first (how generated texts
// declare uniforms), then as given; the built-in uniforms the same way.
TEST_F(ShaderTest, UniformNamesAreFoundUnderscoredFirst) {
  const char vertex[] = R"(
attribute vec3 in_Position;
uniform mat4 _kv_Matrices[5];
uniform vec4 u_both, _u_both, u_plain, _u_under;
uniform sampler2D _s_under;
void main() { gl_Position = _kv_Matrices[4] * vec4(in_Position, 1.0) + u_both + _u_both + u_plain + _u_under; }
)";
  const int s = Shader_Add(MakeShaderRecord("sh_names", vertex, "void main() { gl_FragColor = vec4(1.0); }"));
  ASSERT_EQ(Call("shader_is_compiled", {s}).real, 1);
  const ShaderEntry* e = Shader_Get(s);
  auto named = [&](int handle) { return handle < 0 ? std::string("-") : e->uniforms[static_cast<size_t>(handle)].name; };
  struct Case {
    const char* asked;
    const char* found;
  } cases[] = {{"u_both", "_u_both"}, {"u_plain", "u_plain"}, {"u_under", "_u_under"},
               {"_u_under", "_u_under"}, {"u_none", "-"}, {"s_under", "_s_under"}};
  for (const Case& c : cases) EXPECT_EQ(named(Handle(s, c.asked)), c.found) << c.asked;
  EXPECT_EQ(named(e->matrices), "_kv_Matrices");
  const int sampler = Handle(s, "s_under");
  ASSERT_GE(sampler, 0);
  EXPECT_EQ(Call("shader_get_sampler_index", {s, "s_under"}).real, e->uniforms[static_cast<size_t>(sampler)].stage);
  EXPECT_EQ(Call("shader_get_sampler_index", {s, "u_both"}).real, -1);  // no sampler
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
