// View rectangles, the view and projection of a view area, and the cull
// rectangle.
#include <cmath>

#include "engine/graphics/gr_render_state.h"
#include "engine/graphics/gr_transform.h"
#include "engine/graphics/gr_view_area.h"
#include "tests/engine/graphics/draw_fixture.h"

namespace kv::test {
namespace {

// A point through view x projection, divided by w.
void Project(float x, float y, float z, float* cx, float* cy) {
  const float* v = GR_D3D_GetTransform(0).m;
  const float* p = GR_D3D_GetTransform(1).m;
  float e[4], c[4];
  for (int i = 0; i < 4; ++i) e[i] = x * v[i] + y * v[4 + i] + z * v[8 + i] + v[12 + i];
  for (int i = 0; i < 4; ++i) c[i] = e[0] * p[i] + e[1] * p[4 + i] + e[2] * p[8 + i] + e[3] * p[12 + i];
  *cx = c[0] / c[3];
  *cy = c[1] / c[3];
}

class ViewAreaTest : public DrawTest {};

TEST(ViewRectTest, BoundsOfPlainAndRotatedAreas) {
  struct Case {
    float x, y, w, h, angle;
    GR_Rect want;
  };
  const Case cases[] = {
      {0, 0, 640, 480, 0, {0, 0, 640, 480}},
      {10.5f, 0, 100, 100, 0, {9, 0, 111, 100}},
      {-10.5f, -0.5f, 20, 20, 0, {-11, -1, 10, 20}},  // truncation toward zero
      {100, 100, 200, 100, 90, {150, 50, 250, 250}},  // 100 wide, 200 high, same centre
  };
  for (const Case& c : cases) {
    const GR_Rect r = GR_ComputeViewRect(c.x, c.y, c.w, c.h, c.angle);
    EXPECT_EQ(r.left, c.want.left) << c.x;
    EXPECT_EQ(r.top, c.want.top) << c.x;
    EXPECT_EQ(r.right, c.want.right) << c.x;
    EXPECT_EQ(r.bottom, c.want.bottom) << c.x;
  }
}

TEST_F(ViewAreaTest, TwoDAreaMapsItsCornersToTheClipCorners) {
  GR_SetViewArea(100, 50, 640, 480, 0);
  float x, y;
  Project(100, 50, 0, &x, &y);
  EXPECT_NEAR(x, -1, 1e-5);
  EXPECT_NEAR(y, 1, 1e-5);  // the top row is up in clip space
  Project(740, 530, 0, &x, &y);
  EXPECT_NEAR(x, 1, 1e-5);
  EXPECT_NEAR(y, -1, 1e-5);
  EXPECT_TRUE(GR_RenderGlobalState().orthographicFog);

  // Rotated by 90 degrees: the area's top-left corner is now at the
  // screen's bottom-left.
  GR_SetViewArea(0, 0, 100, 100, 90);
  Project(0, 0, 0, &x, &y);
  EXPECT_NEAR(x, -1, 1e-5);
  EXPECT_NEAR(y, -1, 1e-5);
}

TEST_F(ViewAreaTest, PerspectiveOnlyIn3DModeAndTheAreaFillsTheView) {
  GR_RenderGlobalState().mode3D = false;
  GR_SetPerspective(true);
  GR_SetViewArea(0, 0, 200, 100, 0);
  EXPECT_FLOAT_EQ(GR_D3D_GetTransform(1).m[11], 0);  // orthographic
  GR_RenderGlobalState().mode3D = true;
  GR_SetViewArea(0, 0, 200, 100, 0);
  EXPECT_FLOAT_EQ(GR_D3D_GetTransform(1).m[11], 1);
  EXPECT_FALSE(GR_RenderGlobalState().orthographicFog);
  float x, y;
  Project(200, 100, 0, &x, &y);
  EXPECT_NEAR(x, 1, 1e-4);
  EXPECT_NEAR(std::fabs(y), 1, 1e-4);
  GR_RenderGlobalState().mode3D = false;
}

TEST_F(ViewAreaTest, CullRectIsTheViewRectInWorldCoordinatesAndLazy) {
  GR_SetViewArea(0, 0, 100, 50, 0);
  Matrix44 world;
  world.m[12] = 30;  // objects drawn 30 to the right
  world.m[13] = -10;
  GR_D3D_SetTransform(2, world);
  GR_UpdateCullRect();
  const GR_Rect& r = GR_ViewArea().cullRect;
  EXPECT_EQ(r.left, -30);
  EXPECT_EQ(r.top, 10);
  EXPECT_EQ(r.right, 70);
  EXPECT_EQ(r.bottom, 60);
  // Not recomputed until invalidated.
  GR_D3D_SetTransform(2, Matrix44{});
  GR_UpdateCullRect();
  EXPECT_EQ(GR_ViewArea().cullRect.left, -30);
  GR_InvalidateCullRect();
  GR_UpdateCullRect();
  EXPECT_EQ(GR_ViewArea().cullRect.left, 0);
}

TEST_F(ViewAreaTest, MatricesGoThroughTheInstalledSetter) {
  static int calls[2];
  calls[0] = calls[1] = 0;
  GR_SetViewMatrixSetter(+[](int slot, const Matrix44&) { ++calls[slot]; });
  GR_SetViewArea(0, 0, 10, 10, 0);
  EXPECT_EQ(calls[0], 1);
  EXPECT_EQ(calls[1], 1);
}

}  // namespace
}  // namespace kv::test
