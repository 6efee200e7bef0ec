// The 3D state built-ins: mode, depth, z test, projections, world
// transforms and their stack.
#include "engine/graphics/d3d_state.h"
#include "engine/graphics/draw_state.h"
#include "engine/graphics/gr_clear.h"
#include "engine/graphics/gr_render_state.h"
#include "engine/graphics/matrix.h"
#include "tests/engine/graphics/surf_fixture.h"

namespace kv::test {
namespace {

class D3DTest : public ScriptGraphicsTest {};

TEST_F(D3DTest, DepthIsClampedIn3DAndZeroIn2D) {
  Call("d3d_set_depth", {20000});
  EXPECT_EQ(Draw_GetVertexDepth(), 0);
  EXPECT_EQ(Call("d3d_start").real, 1);
  Call("d3d_set_depth", {20000});
  EXPECT_EQ(Draw_GetVertexDepth(), 16000);
  Call("d3d_set_depth", {-123.5});
  EXPECT_EQ(Draw_GetVertexDepth(), -123.5f);
  Call("d3d_end");
  Call("d3d_set_depth", {50});
  EXPECT_EQ(Draw_GetVertexDepth(), 0);

  RegisterScriptGraphicsAgain(true);  // the layer-era runtime keeps the depth in 2D too
  GR_3D_SetDepth(-20000);
  EXPECT_EQ(Draw_GetVertexDepth(), -16000);
}

TEST_F(D3DTest, ZTestWaitsForThe3DModeAndStartTwiceChangesNothing) {
  Call("d3d_set_hidden", {1});
  EXPECT_EQ(RenderStates().GetRenderState(kRS_ZEnable), 0u);
  Call("d3d_start");
  EXPECT_EQ(RenderStates().GetRenderState(kRS_ZEnable), 1u);
  EXPECT_TRUE(GR_RenderGlobalState().perspectiveRequest);
  Dev().ClearLog();
  Call("d3d_start");
  EXPECT_EQ(RenderStates().GetRenderState(kRS_ZEnable), 1u);
  Call("d3d_set_hidden", {0});
  EXPECT_EQ(RenderStates().GetRenderState(kRS_ZEnable), 0u);
  Call("d3d_end");
  EXPECT_FALSE(GR_RenderGlobalState().perspectiveRequest);
  Call("d3d_set_culling", {1});
  EXPECT_EQ(RenderStates().GetRenderState(kRS_CullMode), 2u);
  Call("d3d_set_shading", {0});
  EXPECT_EQ(RenderStates().GetRenderState(kRS_ShadeMode), 1u);
  Call("d3d_set_zwriteenable", {0});
  EXPECT_EQ(RenderStates().GetRenderState(kRS_ZWriteEnable), 0u);
}

TEST_F(D3DTest, OrthoProjectionLooksDownZAtTheCentre) {
  GR_HalfPixelOption() = false;
  Call("d3d_set_projection_ortho", {0, 0, 640, 480, 0});
  const Matrix44& view = GR_MatrixSlot(kMatrixView);
  const Vec3 centre = Matrix_TransformVertex(view, 320, 240, 0);
  EXPECT_NEAR(centre.x, 0, 1e-3);
  EXPECT_NEAR(centre.y, 0, 1e-3);
  EXPECT_NEAR(centre.z, 16000, 1e-2);
  const Vec3 above = Matrix_TransformVertex(view, 320, 250, 0);
  EXPECT_NEAR(above.y, 10, 1e-3);  // y up along (0, 1, 0)
  EXPECT_FLOAT_EQ(GR_MatrixSlot(kMatrixProjection).m[5], -2.0f / 480);
  EXPECT_TRUE(GR_3D().orthographicProjection);
  EXPECT_TRUE(GR_RenderGlobalState().orthographicFog);

  Call("d3d_set_projection_ext", {0, 0, -10, 0, 0, 0, 0, 1, 0, 90, 1, 1, 100});
  EXPECT_FALSE(GR_3D().orthographicProjection);
  EXPECT_EQ(GR_RenderGlobalState().fogFar, 100);
  EXPECT_FLOAT_EQ(GR_MatrixSlot(kMatrixProjection).m[11], 1);
}

TEST_F(D3DTest, TransformsComposeAfterTheWorldMatrix) {
  Call("d3d_transform_set_scaling", {2, 2, 2});
  Call("d3d_transform_add_translation", {10, 0, 0});
  std::vector<double> p = Call("d3d_transform_vertex", {1, 0, 0}).array;
  ASSERT_EQ(p.size(), 3u);
  EXPECT_FLOAT_EQ(static_cast<float>(p[0]), 12);

  Call("d3d_transform_set_rotation_z", {90});
  p = Call("d3d_transform_vertex", {1, 0, 0}).array;
  EXPECT_NEAR(p[0], 0, 1e-6);
  EXPECT_NEAR(p[1], -1, 1e-6);
  Call("d3d_transform_set_rotation_axis", {0, 0, 1, 90});  // the same matrix
  p = Call("d3d_transform_vertex", {1, 0, 0}).array;
  EXPECT_NEAR(p[1], -1, 1e-6);
}

TEST_F(D3DTest, TransformStackHoldsFiftyOneEntries) {
  EXPECT_EQ(Call("d3d_transform_stack_empty").real, 1);
  EXPECT_EQ(Call("d3d_transform_stack_pop").real, 0);
  Call("d3d_transform_set_translation", {1, 2, 3});
  for (int i = 0; i < 51; ++i) EXPECT_EQ(Call("d3d_transform_stack_push").real, 1) << i;
  EXPECT_EQ(Call("d3d_transform_stack_push").real, 0);
  Call("d3d_transform_set_identity");
  EXPECT_EQ(Call("d3d_transform_stack_top").real, 1);
  EXPECT_FLOAT_EQ(GR_MatrixSlot(kMatrixWorld).m[13], 2);
  Call("d3d_transform_set_identity");
  EXPECT_EQ(Call("d3d_transform_stack_discard").real, 1);
  EXPECT_EQ(Call("d3d_transform_stack_pop").real, 1);
  EXPECT_FLOAT_EQ(GR_MatrixSlot(kMatrixWorld).m[14], 3);
  Call("d3d_transform_stack_clear");
  EXPECT_EQ(Call("d3d_transform_stack_empty").real, 1);
}

}  // namespace
}  // namespace kv::test
