// Shapes and user primitives as the vertices they write.
#include "engine/core/error.h"
#include "engine/graphics/gr_primitive.h"
#include "engine/graphics/gr_services.h"
#include "engine/graphics/gr_texture_table.h"
#include "tests/engine/graphics/draw_fixture.h"

namespace kv::test {
namespace {

class DrawPrimitiveTest : public DrawTest {};

TEST_F(DrawPrimitiveTest, CirclePrecisionIsAMultipleOfFourIn4To64) {
  const int cases[][2] = {{30, 28}, {2, 4}, {100, 64}, {24, 24}, {-5, 4}};
  for (const auto& c : cases) {
    Call("draw_set_circle_precision", {static_cast<double>(c[0])});
    EXPECT_EQ(Draw().circlePrecision, c[1]) << c[0];
  }
  Call("draw_set_circle_precision", {8});
  Draw_Circle(0, 0, 10, false);
  std::vector<ColourVertex> v = Drawn<ColourVertex>();
  ASSERT_EQ(v.size(), 24u);  // 8 triangles
  EXPECT_FLOAT_EQ(v[0].x, 1);  // the centre, offset by 1
  EXPECT_FLOAT_EQ(v[1].x, 11);
  EXPECT_NEAR(v[5].x, 1, 1e-4);  // rim 2 of 8 is straight down
  EXPECT_NEAR(v[5].y, 11, 1e-4);
}

TEST_F(DrawPrimitiveTest, RectanglesFilledAndOutlined) {
  Call("draw_rectangle", {9, 9, 0, 0, 0});  // corners are ordered first
  std::vector<TexturedVertex> v = Drawn<TexturedVertex>();
  ASSERT_EQ(v.size(), 6u);
  EXPECT_FLOAT_EQ(v[0].x, 0);
  EXPECT_FLOAT_EQ(v[0].y, 0);
  EXPECT_FLOAT_EQ(v[2].x, 10);
  EXPECT_FLOAT_EQ(v[2].y, 10);
  EXPECT_EQ(v[0].colour, 0xFF000000u);

  Dev().ClearLog();
  Call("draw_rectangle", {0, 0, 9, 9, 1});
  const auto calls = DrawCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0], std::make_pair(static_cast<int>(kPrimLineStrip), 4));  // 5 strip vertices
  EXPECT_EQ(calls[1], std::make_pair(static_cast<int>(kPrimPointList), 4));
  v = Drawn<TexturedVertex>();
  EXPECT_FLOAT_EQ(v[0].x, 1);
  EXPECT_FLOAT_EQ(v[2].x, 10);

  Call("draw_rectangle_colour", {0, 0, 10, 10, 0xFF, 0xFF, 0xFF, 0xFF, 0});
  v = Drawn<TexturedVertex>();
  ASSERT_EQ(v.size(), 5u);  // a fan: its last triangle is degenerate
  EXPECT_FLOAT_EQ(v[1].x, 11.01f);
  EXPECT_FLOAT_EQ(v[0].x, 0);
  EXPECT_EQ(v[0].colour, 0xFFFF0000u);
}

TEST_F(DrawPrimitiveTest, ThickLinesAndArrowsOfZeroLengthDrawNothing) {
  Draw_LineWidth(5, 5, 5, 5, 3);
  Draw_LineWidthColour(5, 5, 5, 5, 3, 0, 0);
  Draw_Arrow(1, 1, 1, 1, 4);
  EXPECT_TRUE(DrawCalls().empty());
  Draw_LineWidth(0, 0, 10, 0, 4);
  std::vector<ColourVertex> v = Drawn<ColourVertex>();
  ASSERT_EQ(v.size(), 4u);
  EXPECT_FLOAT_EQ(v[0].x, 1);
  EXPECT_FLOAT_EQ(v[0].y, 3);  // 2 below the offset line
  EXPECT_FLOAT_EQ(v[2].y, -1);
}

TEST_F(DrawPrimitiveTest, RoundRectWritesNPlus6VerticesAndItsOutlineStartsOnTheRim) {
  Call("draw_set_circle_precision", {8});
  Draw_RoundRect(0, 0, 20, 10, 4, 4, false);
  std::vector<TexturedVertex> v = Drawn<TexturedVertex>();
  ASSERT_EQ(v.size(), 14u);
  EXPECT_FLOAT_EQ(v[0].x, 11.005f);  // the centre of (1, 1) .. (21.01, 11.01)
  EXPECT_FLOAT_EQ(v[13].x, v[1].x);
  Draw_RoundRect(0, 0, 20, 10, 4, 4, true);
  v = Drawn<TexturedVertex>();
  EXPECT_FLOAT_EQ(v[0].x, v[1].x);
  EXPECT_FLOAT_EQ(v[0].y, v[1].y);
}

TEST_F(DrawPrimitiveTest, HealthbarColoursDirectionsAndEmptyBars) {
  const uint32_t back = 0x111111, min = 0x0000FF, mid = 0x00FFFF, max = 0x00FF00;
  Draw_Healthbar(0, 0, 100, 10, -5, back, min, mid, max, 0, true, false);
  EXPECT_EQ(DrawCalls().size(), 1u);  // only the background
  Dev().ClearLog();
  Draw_Healthbar(0, 0, 100, 10, 50, back, min, mid, max, 7, false, false);
  std::vector<TexturedVertex> v = Drawn<TexturedVertex>();
  ASSERT_EQ(v.size(), 5u);
  EXPECT_EQ(v[0].colour, 0xFFFFFF00u);  // the mid colour
  EXPECT_FLOAT_EQ(v[0].x, 0);            // grows from the left
  EXPECT_FLOAT_EQ(v[1].x, 51.01f);
  Draw_Healthbar(0, 0, 100, 10, 25, back, min, mid, max, 1, false, false);
  v = Drawn<TexturedVertex>();
  EXPECT_FLOAT_EQ(v[0].x, 75);  // grows from the right
  // The built-in's mid colour is the even mix of min and max.
  Call("draw_healthbar", {0, 0, 100, 10, 50, back, 0x0000FF, 0x00FF00, 0, 0, 0});
  v = Drawn<TexturedVertex>();
  EXPECT_EQ(v[0].colour, 0xFF808000u);
}

TEST_F(DrawPrimitiveTest, UserPrimitivesCountByKindAndStayUntilTheNextBegin) {
  struct Case {
    int kind, vertices, drawCalls;
  };
  const Case cases[] = {
      {kPrimTriangleStrip, 3, 1}, {kPrimLineList, 3, 1}, {kPrimTriangleList, 2, 0}, {9, 6, 0}, {kPrimPointList, 1, 1}};
  for (const Case& c : cases) {
    Dev().ClearLog();
    Call("draw_primitive_begin", {static_cast<double>(c.kind)});
    for (int i = 0; i < c.vertices; ++i) Call("draw_vertex", {static_cast<double>(i), 2});
    Call("draw_primitive_end");
    EXPECT_EQ(static_cast<int>(DrawCalls().size()), c.drawCalls) << c.kind;
  }
  Call("draw_primitive_begin", {kPrimTriangleList});
  for (int i = 0; i < 1005; ++i) Call("draw_vertex_colour", {1, 2, 0x0000FF, 0.5});
  EXPECT_EQ(Draw().primitiveCount, kMaxPrimitiveVertices);  // the rest are dropped
  EXPECT_EQ(Draw().primitive[0].colour, 0x7FFF0000u);
  Call("draw_primitive_begin", {kPrimTriangleList});
  for (int i = 0; i < 3; ++i) Call("draw_vertex", {static_cast<double>(i), 0});
  Dev().ClearLog();
  Call("draw_primitive_end");
  Call("draw_primitive_end");  // the list is submitted again (into the same batch)
  const auto calls = DrawCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].second, 2);
}

TEST_F(DrawPrimitiveTest, TexturesOfUserPrimitives) {
  const uint32_t px[4] = {0xFFFFFFFFu, 0, 0, 0};
  const int texture = GR_Texture_Create(2, 2, px, sizeof px);
  Call("draw_primitive_begin_texture", {kPrimTriangleList, static_cast<double>(texture)});
  EXPECT_EQ(Draw().primitiveTexture, texture);
  Call("draw_vertex_texture", {0, 0, 0.25, 0.5});
  EXPECT_FLOAT_EQ(Draw().primitive[0].u, 0.25f);  // a plain texture keeps u, v

  // A value that is no texture index is fatal; the state set before the
  // test stays, so the primitive then draws untextured.
  GraphicsServices services = GR_Services();
  services.runtimeError = nullptr;  // the engine's own fatal error
  SetGraphicsServices(services);
  SetFatalErrorHook(ThrowScriptErrorHook);
  try {
    Call("draw_primitive_begin_texture", {kPrimTriangleList, 5000});
    ADD_FAILURE() << "no error raised";
  } catch (const ScriptError& e) {
    EXPECT_NE(e.message().find("Illegal texture supplied."), std::string::npos) << e.message();
  }
  SetFatalErrorHook(nullptr);
  EXPECT_EQ(Draw().primitiveCount, 0);
  EXPECT_EQ(Draw().primitiveKind, kPrimTriangleList);
  EXPECT_EQ(Draw().primitiveTexture, 5000);
  EXPECT_EQ(Draw().primitiveEntry, nullptr);
}

}  // namespace
}  // namespace kv::test
