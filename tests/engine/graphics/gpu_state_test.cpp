// The gpu_* built-ins: round trips through the render-state cache, the
// argument forms and messages, the state stack and the ds_map snapshots.
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/builtin_function.h"
#include "engine/data/ds/ds_entries.h"
#include "engine/data/ds/ds_map.h"
#include "engine/graphics/gpu_state_builtins.h"
#include "engine/graphics/gr_render_state.h"
#include "tests/engine/graphics/surf_fixture.h"

namespace kv::test {
namespace {

// Every cached render and sampler value, to see that a call changed nothing
// (or everything back).
std::vector<uint32_t> Cache() {
  std::vector<uint32_t> v;
  for (int id = 0; id < kRenderStateCount; ++id) v.push_back(RenderStates().GetRenderState(id));
  for (int s = 0; s < kSamplerStages; ++s)
    for (int i = 0; i < kSamplerStatesPerStage; ++i) v.push_back(RenderStates().GetSamplerState(s, i));
  return v;
}

float AsFloat(uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

class GpuStateTest : public ScriptGraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    RegisterScriptGraphics(true);
  }
  static double MapReal(int32_t handle, const char* key) {
    CDS_Map* map = DsMap_Find(handle);
    RValue k;
    MakeString(&k, key);
    MapEntry* e = map ? map->Find(&k) : nullptr;
    ClearValue(&k);
    EXPECT_NE(e, nullptr) << key;
    return e ? ValueToReal(&e->value) : -12345;
  }
};

TEST_F(GpuStateTest, FamilyIsRegisteredInOrderOnlyForLayerEraArchives) {
  const int first = Builtin_FindIndex("gpu_set_blendenable");
  ASSERT_GE(first, 0);
  EXPECT_EQ(Builtin_FindIndex("gpu_set_state"), first + 75);
  EXPECT_EQ(Builtin_FindIndex("gpu_get_blendenable"), first + 34);
  EXPECT_EQ(Builtin_FindIndex("gpu_push_state"), first + 72);
  EXPECT_EQ(std::string(Builtin_Entry(first - 1)->name).rfind("matrix_stack_", 0), 0u);
  EXPECT_EQ(std::string(Builtin_Entry(first + 76)->name), "draw_light_define_ambient");
  struct Count {
    const char* name;
    int argc;
  };
  const Count counts[] = {{"gpu_set_fog", -1},          {"gpu_set_blendmode_ext", -1},
                          {"gpu_set_colorwriteenable", -1}, {"gpu_set_tex_filter_ext", 2},
                          {"gpu_get_tex_repeat_ext", 1}, {"gpu_get_fog", 0},
                          {"gpu_set_state", 1}};
  for (const Count& c : counts) {
    int argc = 0;
    uint8_t flag = 0;
    ASSERT_TRUE(Builtin_GetInfo(Builtin_FindIndex(c.name), nullptr, nullptr, &argc, &flag)) << c.name;
    EXPECT_EQ(argc, c.argc) << c.name;
    EXPECT_EQ(flag, 1) << c.name;
  }
  for (int id = first; id < first + 76; ++id)
    EXPECT_EQ(std::string(Builtin_Entry(id)->name).rfind("gpu_", 0), 0u) << Builtin_Entry(id)->name;

  RegisterScriptGraphicsAgain(false);
  EXPECT_EQ(Builtin_FindIndex("gpu_set_fog"), -1);
}

TEST_F(GpuStateTest, SettersAndGettersRoundTripThroughTheCache) {
  struct Case {
    const char* setter;
    double value;
    const char* getter;
    double expected;
    int renderId;        // the cached render state, or -1
    int samplerState;    // the cached sampler state of every stage, or -1
    uint32_t cached;
  };
  const Case cases[] = {
      {"gpu_set_blendenable", 0, "gpu_get_blendenable", 0, kRS_AlphaBlendEnable, -1, 0},
      {"gpu_set_ztestenable", 1, "gpu_get_ztestenable", 1, kRS_ZEnable, -1, 1},
      {"gpu_set_zfunc", 7, "gpu_get_zfunc", 7, kRS_ZFunc, -1, 7},
      {"gpu_set_zwriteenable", 0, "gpu_get_zwriteenable", 0, kRS_ZWriteEnable, -1, 0},
      {"gpu_set_zwriteenable", 5, "gpu_get_zwriteenable", 1, kRS_ZWriteEnable, -1, 1},
      {"gpu_set_cullmode", 3, "gpu_get_cullmode", 3, kRS_CullMode, -1, 3},
      {"gpu_set_alphatestenable", 2, "gpu_get_alphatestenable", 1, kRS_AlphaTestEnable, -1, 1},
      {"gpu_set_alphatestref", -1, "gpu_get_alphatestref", 4294967295.0, kRS_AlphaRef, -1, 0xFFFFFFFFu},
      {"gpu_set_alphatestfunc", 6, "gpu_get_alphatestfunc", 6, kRS_AlphaFunc, -1, 6},
      {"gpu_set_texfilter", 0, "gpu_get_texfilter", 0, -1, 1, 0},
      {"gpu_set_tex_filter", 1, "gpu_get_tex_filter", 1, -1, 0, 1},
      {"gpu_set_texrepeat", 1, "gpu_get_texrepeat", 1, -1, 3, 0},
      {"gpu_set_tex_repeat", 0, "gpu_get_tex_repeat", 0, -1, 2, 1},
      {"gpu_set_tex_mip_filter", 2, "gpu_get_tex_mip_filter", 2, -1, 4, 2},
      {"gpu_set_tex_mip_bias", -0.5, "gpu_get_tex_mip_bias", -0.5, -1, 7, 0xBF000000u},
      {"gpu_set_tex_min_mip", 1.5, "gpu_get_tex_min_mip", 1.5, -1, 5, 0x3FC00000u},
      {"gpu_set_tex_max_mip", 3.25, "gpu_get_tex_max_mip", 3.25, -1, 6, 0x40500000u},
      {"gpu_set_tex_max_aniso", 4, "gpu_get_tex_max_aniso", 4, -1, 8, 4},
      {"gpu_set_tex_mip_enable", 0, "gpu_get_tex_mip_enable", 0, -1, 9, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setter);
    EXPECT_EQ(Call(c.setter, {c.value}).real, -1);
    EXPECT_EQ(Call(c.getter).real, c.expected);
    if (c.renderId >= 0) {
      EXPECT_EQ(RenderStates().GetRenderState(c.renderId), c.cached);
    }
    for (int s = 0; c.samplerState >= 0 && s < kSamplerStages; ++s)
      EXPECT_EQ(RenderStates().GetSamplerState(s, c.samplerState), c.cached) << "stage " << s;
  }
  EXPECT_TRUE(Capture().errors.empty());
}

TEST_F(GpuStateTest, StageFormsTouchOnlyTheirStageAndIgnoreBadStages) {
  struct Case {
    const char* setter;
    const char* getter;
    double value;
    int samplerState;
  };
  const Case cases[] = {
      {"gpu_set_texfilter_ext", "gpu_get_texfilter_ext", 1, 0},
      {"gpu_set_tex_repeat_ext", "gpu_get_tex_repeat_ext", 1, 2},
      {"gpu_set_tex_mip_filter_ext", "gpu_get_tex_mip_filter_ext", 2, 4},
      {"gpu_set_tex_mip_bias_ext", "gpu_get_tex_mip_bias_ext", 0.25, 7},
      {"gpu_set_tex_min_mip_ext", "gpu_get_tex_min_mip_ext", 2, 5},
      {"gpu_set_tex_max_mip_ext", "gpu_get_tex_max_mip_ext", 5, 6},
      {"gpu_set_tex_max_aniso_ext", "gpu_get_tex_max_aniso_ext", 8, 8},
      {"gpu_set_tex_mip_enable_ext", "gpu_get_tex_mip_enable_ext", 0, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setter);
    const uint32_t stage0 = RenderStates().GetSamplerState(0, c.samplerState);
    const double before = Call(c.getter, {3}).real;
    ASSERT_NE(before, c.value);
    std::vector<uint32_t> cache = Cache();
    Call(c.setter, {8, c.value});
    Call(c.setter, {-1, c.value});
    EXPECT_EQ(Cache(), cache);
    Call(c.setter, {3, c.value});
    EXPECT_EQ(Call(c.getter, {3}).real, c.value);
    EXPECT_EQ(RenderStates().GetSamplerState(0, c.samplerState), stage0);
    EXPECT_EQ(RenderStates().GetSamplerState(4, c.samplerState), stage0);
  }
  // Getters outside 0-7 give their default without a message.
  EXPECT_EQ(Call("gpu_get_texfilter_ext", {8}).real, 0);
  EXPECT_EQ(Call("gpu_get_tex_mip_bias_ext", {-1}).real, -1);
  EXPECT_TRUE(Capture().errors.empty());
}

TEST_F(GpuStateTest, TextureFlagsStayInStepWithTheStageHelpers) {
  Call("gpu_set_texrepeat", {1});
  EXPECT_TRUE(GR_GetTextureRepeat());
  Call("gpu_set_texfilter", {0});
  EXPECT_FALSE(GR_GetTextureInterpolation());
  GR_SetTextureRepeat(false);
  EXPECT_EQ(Call("gpu_get_texrepeat").real, 0);
}

TEST_F(GpuStateTest, BlendModesAndTheirFactorForms) {
  struct Mode {
    int mode;
    uint32_t src, dest;
    int read;
  };
  const Mode modes[] = {{0, 5, 6, 0}, {1, 5, 2, 1}, {2, 5, 4, 2}, {3, 1, 4, 3}, {9, 5, 6, 0}};
  for (const Mode& m : modes) {
    RenderStates().SetRenderState(33, 1);
    Call("gpu_set_blendmode", {m.mode});
    EXPECT_EQ(Call("gpu_get_blendmode").real, m.read) << m.mode;
    EXPECT_EQ(Call("gpu_get_blendmode_ext_sepalpha").array,
              (std::vector<double>{double(m.src), double(m.dest), double(m.src), double(m.dest)}));
    EXPECT_EQ(RenderStates().GetRenderState(33), 0u);
  }
  Call("gpu_set_blendmode_ext_sepalpha", {5, 2, 5, 6});
  EXPECT_EQ(Call("gpu_get_blendmode").real, -1);
  EXPECT_EQ(RenderStates().GetRenderState(33), 1u);
  EXPECT_EQ(Call("gpu_get_blendmode_srcalpha").real, 5);
  EXPECT_EQ(Call("gpu_get_blendmode_destalpha").real, 6);

  Call("gpu_set_blendmode_ext", {std::vector<double>{1, 4, 9}});  // at least two values
  EXPECT_EQ(Call("gpu_get_blendmode").real, 3);
  EXPECT_EQ(Call("gpu_get_blendmode_ext").array, (std::vector<double>{1, 4}));
  EXPECT_EQ(RenderStates().GetRenderState(33), 0u);
  Call("gpu_set_blendmode_ext", {7, 8});
  EXPECT_EQ(Call("gpu_get_blendmode_src").real, 7);
  EXPECT_EQ(Call("gpu_get_blendmode_dest").real, 8);
  EXPECT_EQ(Call("gpu_get_blendmode").real, -1);
  Call("gpu_set_blendmode_ext_sepalpha", {std::vector<double>{2, 3, 4, 5}});
  EXPECT_EQ(Call("gpu_get_blendmode_ext_sepalpha").array, (std::vector<double>{2, 3, 4, 5}));
  EXPECT_TRUE(Capture().errors.empty());
}

TEST_F(GpuStateTest, BlendModeSharesTheCacheWithDrawSetBlendMode) {
  GR_SetBlendMode(2);  // what draw_set_blend_mode calls
  EXPECT_EQ(Call("gpu_get_blendmode").real, 2);
  Call("gpu_set_blendmode", {1});
  EXPECT_EQ(RenderStates().GetRenderState(kRS_DestBlend), 2u);
}

TEST_F(GpuStateTest, ColourWriteMaskInBothForms) {
  Call("gpu_set_colourwriteenable", {1, 0, 1, 0});
  EXPECT_EQ(RenderStates().GetRenderState(kRS_ColourWriteEnable), 5u);
  EXPECT_EQ(Call("gpu_get_colourwriteenable").array, (std::vector<double>{1, 0, 1, 0}));
  Call("gpu_set_colorwriteenable", {std::vector<double>{0, 2, 0, -1}});
  EXPECT_EQ(RenderStates().GetRenderState(kRS_ColourWriteEnable), 10u);
  EXPECT_EQ(Call("gpu_get_colorwriteenable").array, (std::vector<double>{0, 1, 0, 1}));
  GR_SetColourWrite(true, true, true, true);
  EXPECT_EQ(Call("gpu_get_colourwriteenable").array, (std::vector<double>{1, 1, 1, 1}));
}

TEST_F(GpuStateTest, FogStoresArgbAndDisablingKeepsTheRest) {
  Call("gpu_set_fog", {std::vector<double>{1, 255, 10, 20}});
  EXPECT_EQ(RenderStates().GetRenderState(kRS_FogColour), 0xFFFF0000u);
  EXPECT_EQ(Call("gpu_get_fog").array, (std::vector<double>{1, 4294901760.0, 10, 20}));
  const std::vector<uint32_t> cache = Cache();
  Call("gpu_set_fog", {0, 0x00FF00, 0, 100});
  std::vector<uint32_t> expected = cache;
  expected[kRS_FogEnable] = 0;
  EXPECT_EQ(Cache(), expected);
  EXPECT_EQ(Call("gpu_get_fog").array, (std::vector<double>{0, 4294901760.0, 10, 20}));
  Call("gpu_set_fog", {1, 0x804020, 0.5, 1000.25});
  EXPECT_EQ(Call("gpu_get_fog").array, (std::vector<double>{1, double(0xFF204080u), 0.5, 1000.25}));
  EXPECT_TRUE(Capture().errors.empty());
}

TEST_F(GpuStateTest, D3dFogIsWhatGpuGetFogReads) {
  RegisterScriptGraphicsAgain(false);
  Call("d3d_set_fog", {1, 0x0000FF, 5, 50});
  RegisterScriptGraphicsAgain(true);
  EXPECT_EQ(Call("gpu_get_fog").array, (std::vector<double>{1, double(0xFFFF0000u), 5, 50}));
}

TEST_F(GpuStateTest, BadArgumentsShowTheirMessageAndChangeNothing) {
  struct Case {
    const char* name;
    std::vector<Arg> args;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"gpu_set_blendenable", {},
       "gpu_set_blendenable() - wrong number of parameters (takes a single true" "\f" "alse parameter)"},
      {"gpu_set_zwriteenable", {0, 1},
       "gpu_set_zwriteenable() - wrong number of parameters (takes a single true" "\f" "alse parameter)"},
      {"gpu_set_zfunc", {}, "gpu_set_zfunc() - should be passed a single parameter"},
      {"gpu_set_fog", {1, 2, 3}, "gpu_set_fog() - wrong number of parameters (parameters are (enable, color, start, end))"},
      {"gpu_set_fog", {1}, "gpu_set_fog() - wrong number of parameters (parameters are (enable, color, start, end))"},
      {"gpu_set_fog", {std::vector<double>{1, 255, 10, 20, 30}}, "gpu_set_fog() - invalid array (must be 4 values)"},
      {"gpu_set_blendmode", {1, 2}, "gpu_set_blendmode() - should be passed a single parameter"},
      {"gpu_set_blendmode_ext", {1, 2, 3}, "gpu_set_blendmode_ext() - should be passed two parameters"},
      {"gpu_set_blendmode_ext", {std::vector<double>{1}}, "gpu_set_blendmode_ext() - invalid array (must be 2 values)"},
      {"gpu_set_blendmode_ext_sepalpha", {1, 2}, "gpu_set_blendmode_ext_sepalpha() - should be passed four parameters"},
      {"gpu_set_blendmode_ext_sepalpha", {std::vector<double>{1, 2, 3}},
       "gpu_set_blendmode_ext_sepalpha() - invalid array (must be 4 values)"},
      {"gpu_set_colorwriteenable", {1, 1, 1}, "gpu_set_colourwriteenable() - should be passed four parameters"},
      {"gpu_set_colourwriteenable", {std::vector<double>{0, 0, 0, 0, 0}},
       "gpu_set_colourwriteenable() - invalid array (must be 4 values)"},
      {"gpu_set_tex_filter_ext", {1}, "gpu_set_texfilter_ext() - incorrect number of parameters, should be (stage,linear)"},
      {"gpu_set_tex_repeat", {}, "gpu_set_texrepeat() - should be passed a single parameter"},
      {"gpu_set_tex_mip_bias", {}, "gpu_set_texmipbias() - should be passed a single parameter"},
      {"gpu_set_tex_max_aniso_ext", {4},
       "gpu_set_texmaxaniso_ext() - incorrect number of parameters, should be (stage,maxaniso)"},
      {"gpu_set_state", {}, "gpu_set_state() - wrong number of arguments - should take ds_map"},
      {"gpu_set_state", {12345}, "gpu_set_state() - ds_map index is invalid"},
  };
  const std::vector<uint32_t> cache = Cache();
  for (const Case& c : cases) {
    Capture().errors.clear();
    EXPECT_EQ(Call(c.name, c.args).real, -1) << c.name;
    ASSERT_EQ(Capture().errors.size(), 1u) << c.name;
    EXPECT_EQ(Capture().errors[0], c.message);
  }
  EXPECT_EQ(Cache(), cache);
}

TEST_F(GpuStateTest, GettersGivenArgumentsReportAndReturnTheirDefault) {
  struct Case {
    const char* name;
    std::vector<Arg> args;
    double fallback;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"gpu_get_blendenable", {1}, 0, "gpu_get_blendenable() - shouldn't take any arguments"},
      {"gpu_get_zfunc", {1}, 0, "gpu_get_zfunc() - shouldn't take any arguments"},
      {"gpu_get_blendmode", {1}, -1, "gpu_get_blendmode() - shouldn't take any arguments"},
      {"gpu_get_blendmode_ext", {1}, -1, "gpu_get_blendmode_ext() - shouldn't take any arguments"},
      {"gpu_get_colourwriteenable", {1}, 0, "gpu_get_colorwriteenable_r() - shouldn't take any arguments"},
      {"gpu_get_texrepeat", {1}, 0, "gpu_get_texrepeat() - shouldn't take any arguments"},
      {"gpu_get_texfilter_ext", {}, 0, "gpu_get_texfilter_ext() - wrong number of arguments - should take stage index"},
      {"gpu_get_tex_mip_bias", {1}, -1, "gpu_get_texmipbias() - shouldn't take any parameters"},
      {"gpu_get_tex_max_mip_ext", {}, -1, "gpu_get_texmaxmip_ext() - should take stage index"},
      {"gpu_get_tex_mip_enable", {1}, -1, "gpu_get_texmipenable() - shouldn't take any parameters"},
  };
  for (const Case& c : cases) {
    Capture().errors.clear();
    const Result r = Call(c.name, c.args);
    EXPECT_TRUE(r.number) << c.name;
    EXPECT_EQ(r.real, c.fallback) << c.name;
    ASSERT_EQ(Capture().errors.size(), 1u) << c.name;
    EXPECT_EQ(Capture().errors[0], c.message);
  }
}

TEST_F(GpuStateTest, AnisotropyOutsideOneToSixteenIsRefusedOnTheConsole) {
  const std::vector<uint32_t> cache = Cache();
  Call("gpu_set_tex_max_aniso", {17});
  Call("gpu_set_tex_max_aniso", {0});
  Call("gpu_set_tex_max_aniso_ext", {2, 17});
  Call("gpu_set_tex_max_aniso_ext", {9, 4});  // bad stage: silently ignored
  EXPECT_EQ(Cache(), cache);
  EXPECT_TRUE(Capture().CountLine("gpu_set_tex_max_aniso() - value must be between 1 and 16\n", 3));
  EXPECT_TRUE(Capture().errors.empty());
  Call("gpu_set_tex_max_aniso", {16});
  EXPECT_EQ(Call("gpu_get_tex_max_aniso_ext", {7}).real, 16);
}

TEST_F(GpuStateTest, PushAndPopRestoreEveryState) {
  const std::vector<uint32_t> cache = Cache();
  Call("gpu_push_state");
  Call("gpu_set_blendmode", {1});
  Call("gpu_set_tex_mip_bias_ext", {5, 2.5});
  Call("gpu_set_fog", {1, 255, 1, 2});
  Call("gpu_pop_state");
  EXPECT_EQ(Cache(), cache);

  for (int i = 0; i < 33; ++i) Call("gpu_push_state");
  EXPECT_EQ(RenderStates().StackCount(), kStateStackDepth);
  EXPECT_TRUE(Capture().CountLine("GPU state stack has run out of space\n", 1));
  for (int i = 0; i < 33; ++i) Call("gpu_pop_state");
  EXPECT_EQ(RenderStates().StackCount(), 0);
  EXPECT_TRUE(Capture().CountLine("Attempting to drop below bottom of GPU state stack\n", 1));
}

TEST_F(GpuStateTest, SnapshotMapHoldsEveryStateByName) {
  Call("gpu_set_fog", {1, 255, 10, 20});
  Call("gpu_set_tex_min_mip_ext", {3, 1.5});
  Call("gpu_set_texfilter_ext", {6, 0});
  const int32_t h = static_cast<int32_t>(Call("gpu_get_state").real);
  ASSERT_NE(DsMap_Find(h), nullptr);
  EXPECT_EQ(DsMap_Find(h)->Size(), 18 + 80);
  EXPECT_EQ(MapReal(h, "fogcolor"), 4294901760.0);
  EXPECT_EQ(MapReal(h, "fogstart"), 10);
  EXPECT_EQ(MapReal(h, "sepalphaenable"), 0);
  EXPECT_EQ(MapReal(h, "colorwriteenable"), 15);
  EXPECT_EQ(MapReal(h, "mipmip3"), 1.5);
  EXPECT_EQ(MapReal(h, "mipmip2"), 0);
  EXPECT_EQ(MapReal(h, "magfilter6"), 0);
  EXPECT_EQ(MapReal(h, "maxmip7"), 16);
  int n = 0;
  const GpuStateName* names = GpuRenderStateNames(&n);
  for (int i = 0; i < n; ++i) {
    const uint32_t bits = RenderStates().GetRenderState(names[i].id);
    EXPECT_EQ(MapReal(h, names[i].name), names[i].isFloat ? AsFloat(bits) : bits) << names[i].name;
  }
  names = GpuSamplerStateNames(&n);
  for (int i = 0; i < n; ++i) {
    for (int stage = 0; stage < kSamplerStages; ++stage) {
      const std::string key = names[i].name + std::to_string(stage);
      const uint32_t bits = RenderStates().GetSamplerState(stage, names[i].id);
      EXPECT_EQ(MapReal(h, key.c_str()), names[i].isFloat ? AsFloat(bits) : bits) << key;
    }
  }
}

TEST_F(GpuStateTest, SetStateRestoresASnapshotExactly) {
  Call("gpu_set_fog", {1, 255, 10, 20});
  Call("gpu_set_alphatestref", {-1});
  RenderStates().SetRenderState(kRS_DestBlendAlpha, 9);
  Call("gpu_set_tex_mip_bias_ext", {4, -1.25});
  Call("gpu_set_tex_max_aniso_ext", {7, 3});
  const std::vector<uint32_t> cache = Cache();
  const int32_t h = static_cast<int32_t>(Call("gpu_get_state").real);

  Call("gpu_set_fog", {1, 0x00FF00, 1, 2});
  Call("gpu_set_blendmode_ext_sepalpha", {1, 2, 3, 4});
  Call("gpu_set_colourwriteenable", {0, 0, 0, 0});
  Call("gpu_set_alphatestref", {3});
  Call("gpu_set_tex_mip_bias", {2});
  Call("gpu_set_tex_max_aniso", {1});
  Call("gpu_set_texrepeat", {1});
  Call("gpu_set_tex_min_mip", {4});
  ASSERT_NE(Cache(), cache);

  EXPECT_EQ(Call("gpu_set_state", {h}).real, -1);
  EXPECT_EQ(Cache(), cache);
  EXPECT_TRUE(Capture().errors.empty());
}

TEST_F(GpuStateTest, SetStateSkipsUnknownKeysAndStagesOutsideTheRange) {
  const int32_t h = DsMap_Create();
  DsMap_AddReal(h, "maxaniso9", 3);
  DsMap_AddReal(h, "maxaniso-1", 3);
  DsMap_AddReal(h, "zfuncx", 1);
  DsMap_AddReal(h, "Zfunc", 1);
  DsMap_AddReal(h, "notastate", 1);
  RValue key, value;
  MakeReal(&key, 4);
  MakeReal(&value, 1);
  DsMap_Add(h, &key, &value);  // a number key is skipped
  const std::vector<uint32_t> cache = Cache();
  Call("gpu_set_state", {h});
  EXPECT_EQ(Cache(), cache);

  DsMap_AddReal(h, "maxaniso2", 3);
  DsMap_AddReal(h, "mipbias", 0.75);  // no number: stage 0
  DsMap_AddReal(h, "zfunc", 2);
  DsMap_AddReal(h, "fogend", 12.5);
  Call("gpu_set_state", {h});
  std::vector<uint32_t> expected = cache;
  expected[kRS_ZFunc] = 2;
  expected[kRS_FogEnd] = 0x41480000u;  // 12.5f
  expected[kRenderStateCount + 2 * kSamplerStatesPerStage + 8] = 3;
  expected[kRenderStateCount + 0 * kSamplerStatesPerStage + 7] = 0x3F400000u;  // 0.75f
  EXPECT_EQ(Cache(), expected);
  EXPECT_TRUE(Capture().errors.empty());
}

}  // namespace
}  // namespace kv::test
