// Colour helpers, matrix inversion, and the draw-state / colour built-ins.
#include <cmath>

#include "engine/graphics/gr_colour.h"
#include "engine/graphics/gr_render_state.h"
#include "tests/engine/graphics/draw_fixture.h"

namespace kv::test {
namespace {

TEST(ColourHelpersTest, ConversionsAndMixing) {
  EXPECT_EQ(Colour_ToARGB(0x0000FF, 255), 0xFFFF0000u);
  EXPECT_EQ(Colour_ToARGB(0xAA123456, 0x80), 0x80563412u);  // the top byte is dropped
  EXPECT_EQ(Colour_ToByte(0.999f), 254);
  EXPECT_EQ(Colour_ToByte(1.5f), 255);
  EXPECT_EQ(Colour_ToByte(-1.0f), 0);
  EXPECT_EQ(Colour_ToByte(NAN), 0);
  EXPECT_EQ(Colour_Lerp(0x000000, 0xFFFFFF, 0.5f), 0x808080u);
  EXPECT_EQ(Colour_Lerp(0x000010, 0x000020, 2.0f), 0x000030u);  // not clamped
  EXPECT_EQ(Colour_SwapRB(0x11223344u), 0x11443322u);
  EXPECT_EQ(Colour_MakeRGBBytes(0x1FF, 0x102, 0x3), 0x0302FFu);
}

TEST(ColourHelpersTest, SingularMatricesStayAsTheyAre) {
  Matrix44 m;
  m.m[5] = 0;  // a zero row
  const Matrix44 before = m;
  EXPECT_FALSE(Matrix_Invert(&m));
  for (int i = 0; i < 16; ++i) EXPECT_EQ(m.m[i], before.m[i]);
  Matrix44 t;
  t.m[0] = 2;
  t.m[12] = 10;
  ASSERT_TRUE(Matrix_Invert(&t));
  EXPECT_FLOAT_EQ(t.m[0], 0.5f);
  EXPECT_FLOAT_EQ(t.m[12], -5.0f);
  Vec3 v{3, 0, 4};
  Vec3_Normalise(&v);
  EXPECT_FLOAT_EQ(v.x, 0.6f);
  EXPECT_FLOAT_EQ(v.z, 0.8f);
}

class DrawStateTest : public DrawTest {};

TEST_F(DrawStateTest, ColourAndAlphaState) {
  Call("draw_set_alpha", {0.5});
  EXPECT_EQ(Draw().alpha, 127);
  EXPECT_DOUBLE_EQ(Call("draw_get_alpha"), static_cast<double>(127 / 255.0f));
  Call("draw_set_colour", {0x0000FF});
  EXPECT_EQ(Draw().colour, 0x7FFF0000u);
  EXPECT_EQ(Call("draw_get_colour"), 0x0000FF);  // no alpha
  Call("draw_set_alpha", {1});
  EXPECT_EQ(Draw().colour, 0xFFFF0000u);
  Draw_ResetColourAndAlpha();
  EXPECT_EQ(Draw().colour, 0xFF000000u);
}

TEST_F(DrawStateTest, ColourBuiltIns) {
  struct Case {
    const char* name;
    std::initializer_list<double> args;
    double want;
  };
  const Case cases[] = {
      {"make_colour_rgb", {255, 0, 0}, 255},
      {"make_color_rgb", {0, 0, 255}, 16711680},
      {"make_colour", {256, 0, 0}, 256},  // red overflow lands in green
      {"make_colour_hsv", {0, 0, 255}, 16777215},
      {"make_colour_hsv", {0, 255, 255}, 255},
      {"make_color_hsv", {85, 255, 255}, 0x00FF00},
      {"colour_get_green", {0x123456}, 0x34},
      {"colour_get_red", {-1}, -1},
      {"color_get_blue", {0x123456}, 0x12},
      {"colour_get_hue", {0x808080}, 0},
      {"colour_get_saturation", {0}, 0},
      {"colour_get_value", {0x00FF00}, 255},
      {"colour_get_hue", {0xFF0000}, 170},  // blue: 240 degrees
      {"merge_colour", {0x000000, 0xFFFFFF, 0.5}, 0x808080},
      {"merge_color", {0x0000FF, 0x00FF00, 0.25}, 0x0040BF},
  };
  for (const Case& c : cases) EXPECT_EQ(Call(c.name, c.args), c.want) << c.name;
}

TEST_F(DrawStateTest, SwitchesAndRenderStates) {
  Call("draw_set_swf_aa_level", {3});
  EXPECT_EQ(Call("draw_get_swf_aa_level"), 1);
  Call("draw_set_swf_aa_level", {-1});
  EXPECT_EQ(Call("draw_get_swf_aa_level"), 0);
  Call("draw_enable_drawevent", {0});
  EXPECT_FALSE(Draw().drawEvent);
  Call("shader_enable_corner_id", {1});
  EXPECT_TRUE(Draw().cornerIds);
  Call("draw_set_alpha_test", {1});
  EXPECT_EQ(Call("draw_get_alpha_test"), 1);
  Call("draw_set_alpha_test_ref_value", {200});
  EXPECT_EQ(Call("draw_get_alpha_test_ref_value"), 200);
  Call("draw_set_blend_mode", {1});  // add: source alpha, one
  EXPECT_EQ(RenderStates().GetRenderState(kRS_SrcBlend), 5u);
  EXPECT_EQ(RenderStates().GetRenderState(kRS_DestBlend), 2u);
  Call("draw_set_colour_write_enable", {1, 0, 1, 0});
  EXPECT_EQ(RenderStates().GetRenderState(kRS_ColourWriteEnable), 5u);
  Call("draw_set_halign", {2});
  EXPECT_EQ(Draw().halign, 2);
}

}  // namespace
}  // namespace kv::test
