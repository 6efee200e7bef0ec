// Lights: the shader-side arrays, the device's fixed-function lights and
// the getters of the layer-era runtime.
#include "engine/graphics/gr_render_state.h"
#include "engine/graphics/light.h"
#include "tests/engine/graphics/surf_fixture.h"

namespace kv::test {
namespace {

class LightTest : public ScriptGraphicsTest {};

TEST_F(LightTest, DirectionalLightStoresTheNegatedDirection) {
  Call("d3d_light_define_direction", {0, 0, 0, 2, 255});
  const LightState& l = GR_Lights();
  EXPECT_EQ(l.direction[0][2], -1);
  EXPECT_EQ(l.direction[0][3], 1);
  EXPECT_EQ(l.colour[0][0], 1);
  EXPECT_EQ(l.colour[0][1], 0);
  EXPECT_EQ(l.colour[0][3], 1);
  EXPECT_EQ(Dev().lights[0].type, 3);
  EXPECT_EQ(Dev().lights[0].direction[2], 1);  // the device light points along +z
  EXPECT_EQ(Dev().lights[0].diffuse[0], 1);

  Call("d3d_light_define_direction", {1, 0, 0, 0, 255});  // no direction: stays zero
  EXPECT_EQ(l.direction[1][0], 0);
  EXPECT_EQ(l.direction[1][2], 0);
}

TEST_F(LightTest, PointLightWithoutRangeHasNoFalloff) {
  Call("d3d_light_define_point", {3, 10, 20, 30, 0, 65280});
  EXPECT_EQ(Dev().lights[3].attenuation1, 0);
  EXPECT_EQ(Dev().lights[3].position[1], 20);
  EXPECT_EQ(GR_Lights().posRange[3][0], 10);
  EXPECT_EQ(GR_Lights().posRange[3][3], 0);
  EXPECT_EQ(GR_Lights().kind[3], 1);
  Call("d3d_light_define_point", {4, 0, 0, 0, 50, 0});
  EXPECT_FLOAT_EQ(Dev().lights[4].attenuation1, 1.0f / 50);
}

TEST_F(LightTest, OutOfRangeIndexesChangeNothing) {
  Call("d3d_light_enable", {8, 1});
  EXPECT_TRUE(Reported("Light index out of range - must be between 0 and 7 (inclusive)"));
  Call("d3d_light_define_point", {-1, 1, 1, 1, 1, 1});
  for (int i = 0; i < kLightCount; ++i) {
    EXPECT_EQ(GR_Lights().enable[i], 0);
    EXPECT_EQ(GR_Lights().posRange[i][0], 0);
  }
  Call("d3d_light_enable", {2, 1});
  EXPECT_EQ(GR_Lights().enable[2], 1);
  EXPECT_TRUE(Dev().lightsOn[2]);
}

TEST_F(LightTest, AmbientAndLightingReachTheDevice) {
  Call("d3d_light_define_ambient", {double(0x204080)});
  EXPECT_EQ(Dev().LastRenderState(gfx::RenderState::Ambient), 0x804020);
  Call("d3d_set_lighting", {1});
  EXPECT_TRUE(GR_Lights().lighting);
  EXPECT_EQ(RenderStates().GetRenderState(kRS_Lighting), 1u);
}

TEST_F(LightTest, GettersOfTheLayerEraRuntime) {
  RegisterScriptGraphicsAgain(true);
  Call("draw_light_define_direction", {0, 0, 0, 2, 255});
  Call("draw_light_enable", {0, 1});
  const std::vector<double> got = Call("draw_light_get", {0}).array;
  EXPECT_EQ(got, (std::vector<double>{1, 0, 0, 0, -1, 1, 4278190335.0}));
  Call("draw_light_define_point", {1, 5, 6, 7, 8, 0});
  EXPECT_EQ(Call("draw_light_get", {1}).array, (std::vector<double>{0, 1, 5, 6, 7, 8, 4278190080.0}));
  Call("draw_light_get", {9});
  EXPECT_TRUE(Reported("draw_light_get() - light index out of range"));
  EXPECT_EQ(Call("draw_light_get_ambient").real, 4294967295.0);
  EXPECT_EQ(Call("draw_get_lighting").real, 0);
}

}  // namespace
}  // namespace kv::test
