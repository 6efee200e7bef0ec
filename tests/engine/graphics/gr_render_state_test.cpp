#include <cstring>

#include "engine/graphics/gr_state_mapping.h"
#include "tests/engine/graphics/gr_fixture.h"

namespace kv::test {
namespace {

using gfx::RenderState;

float AsFloat(uint32_t v) {
  float f;
  std::memcpy(&f, &v, 4);
  return f;
}

class RenderStateTest : public GraphicsTest {};

TEST_F(RenderStateTest, SettingBackToTheAppliedValueMakesNoDeviceCall) {
  GR_SetBlendMode(1);
  EXPECT_TRUE(RenderStates().AnyDirty());
  GR_SetBlendMode(0);
  EXPECT_FALSE(RenderStates().AnyDirty());
  GraphicsFlush();
  EXPECT_EQ(Dev().StateCalls(), 0);

  GR_SetBlendMode(3);  // subtract: zero / inverse source colour
  GraphicsFlush();
  EXPECT_EQ(Dev().LastRenderState(RenderState::SrcBlend), 1);
  EXPECT_EQ(Dev().LastRenderState(RenderState::DestBlend), 4);
  EXPECT_EQ(Dev().CountOf("SetRenderState"), 2);  // ids 34 and 35 have no device state
}

TEST_F(RenderStateTest, StackOverflowLogsAndUnderflowRestoresTheFirstEntry) {
  CRenderStateManager& rs = RenderStates();
  for (int i = 0; i < 32; ++i) {
    rs.SetRenderState(kRS_AlphaRef, static_cast<uint32_t>(i));
    rs.PushState();
  }
  rs.SetRenderState(kRS_AlphaRef, 99);
  rs.PushState();
  EXPECT_EQ(rs.StackCount(), 32);
  EXPECT_TRUE(Capture().CountLine("GPU state stack has run out of space\n", 1));
  rs.PopState();
  EXPECT_EQ(rs.GetRenderState(kRS_AlphaRef), 31u);
  for (int i = 0; i < 31; ++i) rs.PopState();
  EXPECT_EQ(rs.GetRenderState(kRS_AlphaRef), 0u);
}

TEST_F(RenderStateTest, PopOnAnEmptyStackRestoresTheFirstEntry) {
  CRenderStateManager& rs = RenderStates();
  struct Case {
    const char* what;
    int pushes;            // entries pushed (and popped again) before the pops below the bottom
    uint32_t alphaRef;     // what the first entry holds
    uint32_t colourWrite;
  } cases[] = {
      {"never pushed: the defaults", 0, 0, 0xF},
      {"one push and its pop", 1, 5, 0x3},
      {"three pushes and their pops", 3, 5, 0x3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rs.ResetToDefaults();
    Capture().log.clear();
    for (int i = 0; i < c.pushes; ++i) {
      rs.SetRenderState(kRS_AlphaRef, 5 + static_cast<uint32_t>(i) * 10);
      rs.SetRenderState(kRS_ColourWriteEnable, 0x3);
      rs.PushState();
    }
    for (int i = 0; i < c.pushes; ++i) rs.PopState();
    rs.SetRenderState(kRS_AlphaRef, 77);
    rs.SetRenderState(kRS_ColourWriteEnable, 0x8);
    for (int below = 1; below <= 2; ++below) {
      rs.PopState();
      EXPECT_TRUE(Capture().CountLine("Attempting to drop below bottom of GPU state stack\n", below));
      EXPECT_EQ(rs.StackCount(), 0);
      EXPECT_EQ(rs.GetRenderState(kRS_AlphaRef), c.alphaRef);
      EXPECT_EQ(rs.GetRenderState(kRS_ColourWriteEnable), c.colourWrite);
    }
  }
}

TEST_F(RenderStateTest, PopMarksOnlyValuesThatDifferFromTheDevice) {
  CRenderStateManager& rs = RenderStates();
  rs.PushState();
  rs.SetRenderState(kRS_ZWriteEnable, 0);
  rs.SetSamplerState(7, 2, 0);
  GraphicsFlush();
  EXPECT_EQ(Dev().CountOf("SetSamplerState"), 1);  // stage 7 reaches the device
  Dev().ClearLog();
  rs.PopState();
  EXPECT_TRUE(rs.AnyDirty());
  GraphicsFlush();
  EXPECT_EQ(Dev().CountOf("SetRenderState"), 1);
  EXPECT_EQ(Dev().CountOf("SetSamplerState"), 1);
}

TEST_F(RenderStateTest, ForceFlushResendsEveryMappedStateAndStageZeroSamplers) {
  RenderStates().ForceFlush();
  EXPECT_EQ(Dev().CountOf("SetRenderState"), 29);  // 36 ids less the 7 without a device state
  EXPECT_EQ(Dev().CountOf("SetSamplerState"), 4);  // stage 0, states 0..3
}

TEST_F(RenderStateTest, FogTakesSixteenBitRangeAndSwapsTheColour) {
  GR_SetFog(true, 0x0000FF, 70000, -70000);
  EXPECT_FLOAT_EQ(GR_RenderGlobalState().fogStart, 4464.0f);
  EXPECT_FLOAT_EQ(GR_RenderGlobalState().fogEnd, -4464.0f);
  GraphicsFlush();
  EXPECT_EQ(Dev().LastRenderState(RenderState::FogEnable), 1);
  EXPECT_EQ(Dev().LastRenderState(RenderState::FogTableMode), 3);
  EXPECT_EQ(Dev().LastRenderState(RenderState::FogColor), 0xFFFF0000);
  EXPECT_FLOAT_EQ(AsFloat(static_cast<uint32_t>(Dev().LastRenderState(RenderState::FogStart))), 4464.0f);

  GR_RenderGlobalState().orthographicFog = true;
  GR_SetFog(true, 0, 1, 32000);
  EXPECT_FLOAT_EQ(AsFloat(RenderStates().GetRenderState(kRS_FogStart)), 0.0f);
  EXPECT_FLOAT_EQ(AsFloat(RenderStates().GetRenderState(kRS_FogEnd)), 1.0f);
}

TEST_F(RenderStateTest, FogWithoutDeviceSupportEndsSwitchedOff) {
  StopBackEnd();
  NextRecordingCaps().tableFog = false;
  NextRecordingCaps().vertexFog = false;
  StartBackEnd(true);
  GR_SetFog(true, 0xFFFFFF, 0, 100);
  EXPECT_EQ(RenderStates().GetRenderState(kRS_FogEnable), 0u);
  EXPECT_FALSE(GR_RenderGlobalState().fogEnable);

  StopBackEnd();
  NextRecordingCaps().tableFog = false;
  StartBackEnd(true);
  GR_SetFog(true, 0xFFFFFF, 0, 100);
  EXPECT_EQ(RenderStates().GetRenderState(kRS_FogVertexMode), 3u);
  EXPECT_EQ(RenderStates().GetRenderState(kRS_RangeFogEnable), 1u);
}

TEST_F(RenderStateTest, WrappersSetTheirIds) {
  GR_SetColourWrite(true, false, true, true);
  EXPECT_EQ(RenderStates().GetRenderState(kRS_ColourWriteEnable), 13u);
  GR_SetZTest(true);
  EXPECT_EQ(RenderStates().GetRenderState(kRS_ZEnable), 0u);  // only in 3D mode
  GR_RenderGlobalState().mode3D = true;
  GR_SetZTest(true);
  EXPECT_EQ(RenderStates().GetRenderState(kRS_ZEnable), 1u);
  GR_SetTextureRepeat(true);
  EXPECT_EQ(RenderStates().GetSamplerState(5, 3), 0u);
  GR_SetStageRepeat(9, false);  // ignored
  EXPECT_TRUE(GR_GetTextureRepeat());
  GR_SetStageInterpolation(2, false);
  EXPECT_EQ(RenderStates().GetSamplerState(2, 1), 0u);
  EXPECT_EQ(RenderStates().GetSamplerState(40, 1), 0u);
  EXPECT_EQ(RenderStates().GetRenderState(36), 0u);
}

TEST_F(RenderStateTest, WriteRenderStatesSavesIdsOneToThirtyFive) {
  uint8_t buffer[35 * 4];
  EXPECT_EQ(RenderStates().WriteRenderStates(buffer), 35);
  uint32_t first, srcBlend, last;
  std::memcpy(&first, buffer, 4);
  std::memcpy(&srcBlend, buffer + (kRS_SrcBlend - 1) * 4, 4);
  std::memcpy(&last, buffer + 34 * 4, 4);
  EXPECT_EQ(first, RenderStates().GetRenderState(1));
  EXPECT_EQ(srcBlend, 5u);
  EXPECT_EQ(last, 6u);
}

TEST_F(RenderStateTest, MappingTranslatesEnumerations) {
  struct Case {
    int id;
    uint32_t value;
    RenderState state;
    uint32_t expected;
  } cases[] = {
      {8, 0, RenderState::CullMode, 1},       {8, 1, RenderState::CullMode, 2},
      {8, 2, RenderState::CullMode, 3},       {24, 0x1F, RenderState::ColorWriteEnable, 0xF},
      {6, 18, RenderState::SrcBlend, 1},      {9, 0, RenderState::ZFunc, 8},
      {26, 9, RenderState::StencilFail, 1},   {16, 7, RenderState::FogTableMode, 3},
      {2, 1, RenderState::FillMode, 1},       {3, 0, RenderState::ShadeMode, 2},
  };
  for (const Case& c : cases) {
    Dev().ClearLog();
    SetRenderStateById(c.id, c.value);
    EXPECT_EQ(Dev().LastRenderState(c.state), static_cast<int64_t>(c.expected)) << "id " << c.id;
  }
  Dev().ClearLog();
  SetRenderStateById(14, 1);
  SetSamplerStateById(0, 4, 1);
  SetSamplerStateById(8, 0, 1);
  EXPECT_TRUE(Dev().calls.empty());
  SetSamplerStateById(0, 2, 5);
  SetSamplerStateById(0, 3, 0);
  ASSERT_EQ(Dev().calls.size(), 2u);
  EXPECT_EQ(Dev().calls[0].c, gfx::kAddressClamp);
  EXPECT_EQ(Dev().calls[1].c, gfx::kAddressWrap);
}

}  // namespace
}  // namespace kv::test
