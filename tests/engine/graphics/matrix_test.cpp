// Matrix slots, builders, the script matrix stack and the frustum.
#include <cmath>

#include "engine/graphics/draw_state.h"
#include "engine/graphics/gr_clear.h"
#include "engine/graphics/gr_transform.h"
#include "engine/graphics/matrix.h"
#include "tests/engine/graphics/surf_fixture.h"

namespace kv::test {
namespace {

std::vector<double> Identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

void ExpectNear(const std::vector<double>& got, const std::vector<double>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-5) << "element " << i;
}

class MatrixTest : public ScriptGraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    RegisterScriptGraphics(true);  // the matrix stack is registered for the layer-era runtime
  }
};

TEST_F(MatrixTest, BuildersFollowTheRowVectorLayout) {
  const std::vector<double> scale = Call("matrix_build", {0, 0, 0, 0, 0, 0, 2, 3, 4}).array;
  ExpectNear(scale, {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1});
  const std::vector<double> moved = Call("matrix_build", {5, 6, 7, 0, 0, 0, 1, 1, 1}).array;
  ExpectNear(moved, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1});
  Call("matrix_build", {1, 2, 3});
  EXPECT_TRUE(Reported("Illegal argument count or type"));

  ExpectNear(Call("matrix_build_projection_perspective_fov", {60, 1, 1, 1}).array, Identity());
  Call("matrix_build_projection_perspective", {0, 10, 1, 100});
  EXPECT_TRUE(Reported("matrix_build_projection_perspective() - can't have width or height of zero"));
  ExpectNear(Call("matrix_build_projection_ortho", {640, 480, 1, 32000}).array,
             {2 / 640.0, 0, 0, 0, 0, 2 / 480.0, 0, 0, 0, 0, 1 / 31999.0, 0, 0, 0, 1 / -31999.0, 1});

  // The rotation builders turn clockwise for positive angles: (1, 0, 0) goes to (0, -1, 0).
  Matrix44 z, axis;
  Matrix_BuildRotationZ(&z, 90);
  Vec3 a{0, 0, 5};
  Matrix_BuildRotationAxis(&axis, &a, -90);  // the axis builder turns the other way
  const Vec3 p = Matrix_TransformVertex(z, 1, 0, 0);
  EXPECT_NEAR(p.x, 0, 1e-6);
  EXPECT_NEAR(p.y, -1, 1e-6);
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(z.m[i], axis.m[i], 1e-6);

  const std::vector<double> product =
      Call("matrix_multiply", {scale, Call("matrix_build", {1, 1, 1, 0, 0, 0, 1, 1, 1}).array}).array;
  ExpectNear(product, {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 1, 1, 1, 1});
  ExpectNear(Call("matrix_transform_vertex", {moved, 1, 1, 1}).array, {6, 7, 8});
  Call("matrix_multiply", {scale, 3.0});
  EXPECT_TRUE(Reported("Illegal argument type expected array"));
  Call("matrix_multiply", {scale, std::vector<double>{1, 2}});
  EXPECT_TRUE(Reported("Illegal matrix expected array with 16 elements"));
}

TEST_F(MatrixTest, ProjectionSlotCarriesTheHalfPixelShiftAndTheDeviceIsTold) {
  GR_D3D_SetViewport(0, 0, 200, 100);
  Draw().offsetX = 0.5f;
  Call("matrix_set", {kMatrixProjection, Identity()});
  const std::vector<double> p = Call("matrix_get", {kMatrixProjection}).array;
  EXPECT_FLOAT_EQ(static_cast<float>(p[12]), static_cast<float>(-1.0 / 200));
  EXPECT_FLOAT_EQ(static_cast<float>(p[13]), static_cast<float>(1.0 / 100));
  EXPECT_EQ(Draw().offsetX, 1.0f);
  float dx = 0, dy = 0;
  GR_D3D_GetProjectionShift(&dx, &dy);
  EXPECT_FLOAT_EQ(dx, -1.0f / 200);
  EXPECT_FLOAT_EQ(dy, 1.0f / 100);

  GR_HalfPixelOption() = false;
  Call("matrix_set", {kMatrixProjection, Identity()});
  ExpectNear(Call("matrix_get", {kMatrixProjection}).array, Identity());

  Call("matrix_get", {3});
  EXPECT_TRUE(Reported("Illegal matrix type"));
  Call("matrix_set", {kMatrixWorld, std::vector<double>(15, 0.0)});
  EXPECT_TRUE(Reported("Illegal matrix"));
}

TEST_F(MatrixTest, ProductSlotsFollowEveryChange) {
  Matrix44 world, view;
  Matrix_BuildTranslation(&world, 1, 2, 3);
  Matrix_BuildScaling(&view, 2, 2, 2);
  GR_HalfPixelOption() = false;
  GR_SetMatrix(kMatrixWorld, world);
  GR_SetMatrix(kMatrixView, view);
  GR_SetMatrix(kMatrixProjection, Matrix44{});
  const Vec3 p = Matrix_TransformVertex(GR_MatrixSlot(kMatrixWorldViewProjection), 1, 1, 1);
  EXPECT_FLOAT_EQ(p.x, 4);
  EXPECT_FLOAT_EQ(p.y, 6);
  EXPECT_FLOAT_EQ(p.z, 8);
  EXPECT_EQ(Dev().CountOf("SetTransform"), 3);
}

TEST_F(MatrixTest, StackLimitsAndEmptyPops) {
  for (int i = 0; i < 50; ++i) Call("matrix_stack_push");
  EXPECT_FALSE(Reported("stack is full"));
  Call("matrix_stack_push");
  EXPECT_TRUE(Reported("matrix_stack_push() - stack is full"));
  Call("matrix_stack_clear");
  Call("matrix_stack_push", {Call("matrix_build", {1, 0, 0, 0, 0, 0, 1, 1, 1}).array});
  EXPECT_EQ(Call("matrix_stack_is_empty").real, 0);
  Call("matrix_stack_push", {Call("matrix_build", {0, 2, 0, 0, 0, 0, 1, 1, 1}).array});
  EXPECT_DOUBLE_EQ(Call("matrix_stack_top").array[12], 1);  // new x the one below
  EXPECT_DOUBLE_EQ(Call("matrix_stack_top").array[13], 2);
  Call("matrix_stack_push", {5.0});
  EXPECT_TRUE(Reported("matrix_stack_push() - argument must be matrix"));
  for (int i = 0; i < 5; ++i) Call("matrix_stack_pop");
  EXPECT_EQ(Call("matrix_stack_is_empty").real, 1);
  ExpectNear(Call("matrix_stack_top").array, Identity());
  Call("matrix_stack_set", {std::vector<double>(3, 0.0)});
  EXPECT_TRUE(Reported("matrix_stack_set() - Illegal matrix"));
}

TEST_F(MatrixTest, FrustumCountsAPointOnAPlaneAsInside) {
  GR_HalfPixelOption() = false;
  GR_SetMatrix(kMatrixView, Matrix44{});
  Matrix44 ortho;
  Matrix_BuildOrtho(&ortho, 2, 2, 0, 1);  // the box -1..1, -1..1, 0..1
  GR_SetMatrix(kMatrixProjection, ortho);
  EXPECT_EQ(Call("frustum_build").real, 0);
  EXPECT_EQ(Call("frustum_test_sphere", {1, 0, 0.5, 0}).real, 1);
  EXPECT_EQ(Call("frustum_test_sphere", {1.01, 0, 0.5, 0}).real, 0);
  EXPECT_EQ(Call("frustum_test_sphere", {1.5, 0, 0.5, 0.6}).real, 1);
  EXPECT_EQ(Call("frustum_test_sphere", {0, 0, -0.5, 0.1}).real, 0);
}

}  // namespace
}  // namespace kv::test
