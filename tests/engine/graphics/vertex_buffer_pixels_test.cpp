// A vertex buffer drawn on headless OpenGL and read back.
#include "engine/graphics/gr_clear.h"
#include "engine/graphics/gr_frame.h"
#include "engine/graphics/gr_primitive.h"
#include "engine/graphics/gr_targets.h"
#include "engine/graphics/gr_vertex_format.h"
#include "engine/graphics/gr_view_area.h"
#include "engine/graphics/vertex_buffer.h"
#include "tests/engine/graphics/draw_fixture.h"
#include "tests/engine/graphics/pixel_frame.h"

namespace kv::test {
namespace {

class VertexBufferPixelsTest : public ScreenFrameTest<DrawGlTest> {
 protected:
  void SetUp() override {
    ScreenFrameTest::SetUp();
    InitVertexBufferFunctions();
  }
};

TEST_F(VertexBufferPixelsTest, SubmittedColouredTriangleCoversItsArea) {
  vertex_format_begin();
  vertex_format_add_position();
  vertex_format_add_colour();
  const double f = vertex_format_end();
  const double vb = Call("vertex_create_buffer");
  Call("vertex_begin", {vb, f});
  const double xy[3][2] = {{0, 0}, {40, 0}, {0, 40}};
  for (const auto& p : xy) {
    Call("vertex_position", {vb, p[0], p[1]});
    Call("vertex_colour", {vb, 0x0000FF, 1});  // red
  }
  Call("vertex_end", {vb});
  Call("vertex_submit", {vb, 4, -1});
  GraphicsFlush();
  int w = 64, h = 64;
  std::vector<uint32_t> px = GR_D3D_GrabScreenRect(64, 64, 0, 0, &w, &h);
  ASSERT_GE(px.size(), 64u * 64u);
  EXPECT_EQ(px[5 * 64 + 5], 0xFFFF0000u);    // inside
  EXPECT_EQ(px[30 * 64 + 30], 0xFF000000u);  // past the hypotenuse
  EXPECT_EQ(px[50 * 64 + 2], 0xFF000000u);   // below the triangle

  // Frozen, the same triangle comes from the device buffer.
  Call("vertex_freeze", {vb});
  Draw_Clear(0xFF000000u);
  Call("vertex_submit", {vb, 4, -1});
  GraphicsFlush();
  px = GR_D3D_GrabScreenRect(64, 64, 0, 0, &w, &h);
  ASSERT_GE(px.size(), 64u * 64u);
  EXPECT_EQ(px[5 * 64 + 5], 0xFFFF0000u);
  EXPECT_EQ(px[30 * 64 + 30], 0xFF000000u);
}

}  // namespace
}  // namespace kv::test
