// The matrix slots every draw goes through (view, projection, world and the
// two products the shaders read), the one routine that changes them, the
// matrix math of the back end, the script matrix stack and the view frustum.
//
// Matrix44 is row-major for row vectors: element (r, c) is m[4r + c], a
// point is (x, y, z, 1) x M and the translation sits in m[12..14]. Angles
// given in degrees become radians with the float 0.017453292.
#pragma once
#include "engine/graphics/gr_colour.h"
#include "engine/graphics/gr_transform.h"

namespace kv {

enum : int {
  kMatrixView = 0,
  kMatrixProjection = 1,
  kMatrixWorld = 2,
  kMatrixWorldView = 3,
  kMatrixWorldViewProjection = 4,
  kMatrixSlotCount = 5,
};

constexpr float kDegreesToRadians = 0.017453292f;

// Slot 0..2: flushes the batch, stores the matrix (the projection with the
// half-pixel shift folded in while that option is on, which also resets the
// primitive offset to 1, 1), recomputes slots 3 and 4, sends it to the
// device, re-applies the fog range after a projection change and uploads the
// five slots to the current shader. Nothing happens without a device.
void GR_SetMatrix(int slot, const Matrix44& matrix);
// Copies slot 0..4 (an identity for other slots).
void GR_GetMatrix(int slot, Matrix44* out);
const Matrix44& GR_MatrixSlot(int slot);
// The half-pixel option (on at start); code that sets its own exact
// matrices turns it off around them.
bool& GR_HalfPixelOption();
// Identities in every slot, an empty matrix stack and frustum (start-up, tests).
void GR_ResetMatrices();
// The GR_SetViewMatrixSetter form of GR_SetMatrix.
void GR_SetMatrixFromView(int slot, const Matrix44& matrix);

// Math: each writes its result to `out` and returns it.
Matrix44* Matrix_Multiply(Matrix44* out, const Matrix44& a, const Matrix44& b);  // a x b
Matrix44* Matrix_BuildIdentity(Matrix44* out);
Matrix44* Matrix_BuildTranslation(Matrix44* out, float x, float y, float z);
Matrix44* Matrix_BuildScaling(Matrix44* out, float x, float y, float z);
Matrix44* Matrix_BuildLookAt(Matrix44* out, Vec3 eye, Vec3 at, Vec3 up);
Matrix44* Matrix_BuildRotationX(Matrix44* out, float degrees);
Matrix44* Matrix_BuildRotationY(Matrix44* out, float degrees);
Matrix44* Matrix_BuildRotationZ(Matrix44* out, float degrees);
// Normalises the axis in place first.
Matrix44* Matrix_BuildRotationAxis(Matrix44* out, Vec3* axis, float degrees);
// The identity when fov or aspect is 0 or znear equals zfar.
Matrix44* Matrix_BuildPerspectiveFov(Matrix44* out, float fovRadians, float aspect, float zNear, float zFar);
// The identity when width or height is 0 or znear equals zfar.
Matrix44* Matrix_BuildPerspective(Matrix44* out, float width, float height, float zNear, float zFar);
Matrix44* Matrix_BuildOrtho(Matrix44* out, float width, float height, float zNear, float zFar);
// Translation, rotations (radians) and scales in one matrix.
Matrix44* Matrix_Build(Matrix44* out, float x, float y, float z, float xRotation, float yRotation, float zRotation,
                       float xScale, float yScale, float zScale);
void Vector3_Normalise(Vec3 v, Vec3* out);
// (x, y, z, 1) x m without the fourth column.
Vec3 Matrix_TransformVertex(const Matrix44& m, float x, float y, float z);

// The script matrix stack (51 entries, depth 0..50) and the frustum planes
// (left, right, top, bottom, near, far; a, b, c, d each).
constexpr int kMatrixStackTop = 50;
struct MatrixStackState {
  Matrix44 entries[kMatrixStackTop + 1];
  int depth = 0;
  float frustum[6][4] = {};
};
MatrixStackState& GR_MatrixStack();
// Entry 0 becomes the identity and the depth 0.
void GR_MatrixStack_Clear();
// Builds the planes from the view and projection slots.
void GR_Frustum_Build();
// True when the sphere lies inside or touches every plane.
bool GR_Frustum_TestSphere(float x, float y, float z, float radius);

// Registration of the matrix_*, frustum_* and matrix_stack_* built-ins
// (called by InitD3DFunctions).
void RegisterMatrixBuiltins();
void RegisterMatrixStackBuiltins();

}  // namespace kv
