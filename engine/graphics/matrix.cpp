#include "engine/graphics/matrix.h"

#include <cmath>

#include "engine/graphics/draw_state.h"
#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_clear.h"
#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_render_state.h"
#include "engine/graphics/shader.h"

namespace kv {
namespace {

// The slots start as identities (the device's own start state), so a
// shader drawn before anything set the world matrix still sees geometry.
struct Slots {
  Matrix44 slot[kMatrixSlotCount];
  bool halfPixel = true;
};

Slots& S() {
  static Slots slots;
  return slots;
}

Vec3 Sub(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vec3 Unit(Vec3 v) {
  Vec3 out;
  Vector3_Normalise(v, &out);
  return out;
}

}  // namespace

bool& GR_HalfPixelOption() { return S().halfPixel; }

const Matrix44& GR_MatrixSlot(int slot) {
  static const Matrix44 identity;
  return slot >= 0 && slot < kMatrixSlotCount ? S().slot[slot] : identity;
}

void GR_GetMatrix(int slot, Matrix44* out) { *out = GR_MatrixSlot(slot); }

void GR_ResetMatrices() {
  S() = Slots{};
  GR_MatrixStack() = MatrixStackState{};
  GR_MatrixStack_Clear();
}

void GR_SetMatrix(int slot, const Matrix44& matrix) {
  if (slot < 0 || slot > kMatrixWorld || !GR_Device()) return;
  GraphicsFlush();
  Slots& s = S();
  Matrix44 m = matrix;
  float shiftX = 0, shiftY = 0;
  if (slot == kMatrixProjection && s.halfPixel) {
    Draw().offsetX = Draw().offsetY = 1.0f;
    int vx = 0, vy = 0, vw = 0, vh = 0;
    GR_D3D_GetViewport(&vx, &vy, &vw, &vh);
    if (vw > 0 && vh > 0) {
      shiftX = static_cast<float>(-1.0 / vw);
      shiftY = static_cast<float>(1.0 / vh);
      m.m[12] = static_cast<float>(m.m[12] - 1.0 / vw);
      m.m[13] = static_cast<float>(m.m[13] + 1.0 / vh);
    }
  }
  s.slot[slot] = m;
  Matrix_Multiply(&s.slot[kMatrixWorldView], s.slot[kMatrixWorld], s.slot[kMatrixView]);
  Matrix_Multiply(&s.slot[kMatrixWorldViewProjection], s.slot[kMatrixWorldView], s.slot[kMatrixProjection]);
  GR_D3D_SetTransform(slot, m);
  if (slot == kMatrixProjection) {
    GR_D3D_SetProjectionShift(shiftX, shiftY);  // the device takes the shift out again
    GR_SetFogRange();
  }
  Shader_UploadMatrices();
}

void GR_SetMatrixFromView(int slot, const Matrix44& matrix) { GR_SetMatrix(slot, matrix); }

Matrix44* Matrix_Multiply(Matrix44* out, const Matrix44& a, const Matrix44& b) {
  Matrix44 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a.m[i * 4 + k] * b.m[k * 4 + j];
      r.m[i * 4 + j] = sum;
    }
  *out = r;  // through a copy, so out may be a or b as well
  return out;
}

Matrix44* Matrix_BuildIdentity(Matrix44* out) {
  *out = Matrix44{};
  return out;
}

Matrix44* Matrix_BuildTranslation(Matrix44* out, float x, float y, float z) {
  *out = Matrix44{};
  out->m[12] = x;
  out->m[13] = y;
  out->m[14] = z;
  return out;
}

Matrix44* Matrix_BuildScaling(Matrix44* out, float x, float y, float z) {
  *out = Matrix44{};
  out->m[0] = x;
  out->m[5] = y;
  out->m[10] = z;
  return out;
}

void Vector3_Normalise(Vec3 v, Vec3* out) {
  const float f = 1.0f / std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  *out = {v.x * f, v.y * f, v.z * f};
}

Matrix44* Matrix_BuildLookAt(Matrix44* out, Vec3 eye, Vec3 at, Vec3 up) {
  const Vec3 z = Unit(Sub(at, eye));
  const Vec3 x = Unit(Cross(Unit(up), z));
  const Vec3 y = Unit(Cross(z, x));
  const float v[16] = {x.x, y.x, z.x, 0, x.y, y.y, z.y, 0, x.z, y.z, z.z, 0, -Dot(x, eye), -Dot(y, eye), -Dot(z, eye), 1};
  for (int i = 0; i < 16; ++i) out->m[i] = v[i];
  return out;
}

Matrix44* Matrix_BuildRotationX(Matrix44* out, float degrees) {
  const float a = degrees * kDegreesToRadians, s = std::sin(a), c = std::cos(a);
  *out = Matrix44{};
  out->m[5] = c;
  out->m[6] = -s;
  out->m[9] = s;
  out->m[10] = c;
  return out;
}

Matrix44* Matrix_BuildRotationY(Matrix44* out, float degrees) {
  const float a = degrees * kDegreesToRadians, s = std::sin(a), c = std::cos(a);
  *out = Matrix44{};
  out->m[0] = c;
  out->m[2] = s;
  out->m[8] = -s;
  out->m[10] = c;
  return out;
}

Matrix44* Matrix_BuildRotationZ(Matrix44* out, float degrees) {
  const float a = degrees * kDegreesToRadians, s = std::sin(a), c = std::cos(a);
  *out = Matrix44{};
  out->m[0] = c;
  out->m[1] = -s;
  out->m[4] = s;
  out->m[5] = c;
  return out;
}

Matrix44* Matrix_BuildRotationAxis(Matrix44* out, Vec3* axis, float degrees) {
  Vector3_Normalise(*axis, axis);
  const float x = axis->x, y = axis->y, z = axis->z;
  const float a = degrees * kDegreesToRadians, s = std::sin(a), c = std::cos(a), t = 1 - c;
  const float v[16] = {c + x * x * t,     x * y * t + z * s, x * z * t - y * s, 0,
                       x * y * t - z * s, c + y * y * t,     y * z * t + x * s, 0,
                       x * z * t + y * s, y * z * t - x * s, c + z * z * t,     0,
                       0,                 0,                 0,                 1};
  for (int i = 0; i < 16; ++i) out->m[i] = v[i];
  return out;
}

Matrix44* Matrix_BuildPerspectiveFov(Matrix44* out, float fov, float aspect, float zn, float zf) {
  *out = Matrix44{};
  if (fov == 0 || aspect == 0 || zn == zf) return out;
  const float ys = 1.0f / std::tan(fov / 2);
  out->m[0] = ys / aspect;
  out->m[5] = ys;
  out->m[10] = zf / (zf - zn);
  out->m[11] = 1;
  out->m[14] = -zn * zf / (zf - zn);
  out->m[15] = 0;
  return out;
}

Matrix44* Matrix_BuildPerspective(Matrix44* out, float w, float h, float zn, float zf) {
  *out = Matrix44{};
  if (w == 0 || h == 0 || zn == zf) return out;
  out->m[0] = 2 * zn / w;
  out->m[5] = 2 * zn / h;
  out->m[10] = zf / (zf - zn);
  out->m[11] = 1;
  out->m[14] = -zn * zf / (zf - zn);
  out->m[15] = 0;
  return out;
}

Matrix44* Matrix_BuildOrtho(Matrix44* out, float w, float h, float zn, float zf) {
  *out = Matrix44{};
  if (w == 0 || h == 0 || zn == zf) return out;
  out->m[0] = 2 / w;
  out->m[5] = 2 / h;
  out->m[10] = 1 / (zf - zn);
  out->m[14] = zn / (zn - zf);
  return out;
}

Matrix44* Matrix_Build(Matrix44* out, float x, float y, float z, float rx, float ry, float rz, float sx, float sy,
                       float sz) {
  const float SX = std::sin(rx), CX = std::cos(rx), SY = std::sin(ry), CY = std::cos(ry), SZ = std::sin(rz),
              CZ = std::cos(rz);
  const float v[16] = {(CZ * CY - SX * SY * SZ) * sx, (SX * SY * CZ + CY * SZ) * sy, -SY * CX * sz, 0,
                       -CX * SZ * sx,                 CX * CZ * sy,                  SX * sz,       0,
                       (SX * SZ * CY + SY * CZ) * sx, (SY * SZ - SX * CY * CZ) * sy, CX * CY * sz,  0,
                       x,                             y,                             z,             1};
  for (int i = 0; i < 16; ++i) out->m[i] = v[i];
  return out;
}

Vec3 Matrix_TransformVertex(const Matrix44& m, float x, float y, float z) {
  const float* v = m.m;
  return {x * v[0] + y * v[4] + z * v[8] + v[12], x * v[1] + y * v[5] + z * v[9] + v[13],
          x * v[2] + y * v[6] + z * v[10] + v[14]};
}

MatrixStackState& GR_MatrixStack() {
  static MatrixStackState state;
  return state;
}

void GR_MatrixStack_Clear() {
  MatrixStackState& s = GR_MatrixStack();
  s.entries[0] = Matrix44{};
  s.depth = 0;
}

void GR_Frustum_Build() {
  Matrix44 m;
  Matrix_Multiply(&m, GR_MatrixSlot(kMatrixView), GR_MatrixSlot(kMatrixProjection));
  auto column = [&m](int k, float* out) {
    for (int r = 0; r < 4; ++r) out[r] = m.m[r * 4 + k];
  };
  float c0[4], c1[4], c2[4], c3[4];
  column(0, c0);
  column(1, c1);
  column(2, c2);
  column(3, c3);
  float (&p)[6][4] = GR_MatrixStack().frustum;
  for (int i = 0; i < 4; ++i) {
    p[0][i] = c3[i] + c0[i];
    p[1][i] = c3[i] - c0[i];
    p[2][i] = c3[i] - c1[i];
    p[3][i] = c3[i] + c1[i];
    p[4][i] = c2[i];
    p[5][i] = c3[i] - c2[i];
  }
  for (auto& plane : p) {
    const float length = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
    if (length == 0) continue;  // a degenerate plane is kept as it is
    for (float& v : plane) v /= length;
  }
}

bool GR_Frustum_TestSphere(float x, float y, float z, float r) {
  for (const auto& p : GR_MatrixStack().frustum)
    if (p[0] * x + p[1] * y + p[2] * z + p[3] + r < 0) return false;
  return true;
}

}  // namespace kv
