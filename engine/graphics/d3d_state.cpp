#include "engine/graphics/d3d_state.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/draw_state.h"
#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_primitive_3d.h"
#include "engine/graphics/gr_render_state.h"
#include "engine/graphics/gr_view_area.h"
#include "engine/graphics/matrix.h"

namespace kv {
namespace {

float ProjectionSign() { return GR_ViewArea().verticalDirection < 0 ? -1.0f : 1.0f; }

void SetWorld(const Matrix44& m, bool invalidate) {
  GR_SetMatrix(kMatrixWorld, m);
  if (invalidate) GR_InvalidateCullRect();
}

}  // namespace

GR_3DState& GR_3D() {
  static GR_3DState state;
  return state;
}

void GR_3D_Reset() {
  const bool major2 = GR_3D().majorVersion2;
  GR_3D() = GR_3DState{};
  GR_3D().majorVersion2 = major2;
  GR_3D_StreamReset();
}

bool GR_3D_SetMode(bool on) {
  GR_RenderGlobals& g = GR_RenderGlobalState();
  if (on != g.mode3D) {
    GraphicsFlush();
    g.mode3D = on;
    GR_3D_SetPerspective(on);
    GR_3D_SetHidden(on);
  }
  return true;
}

bool GR_3D_GetMode() { return GR_RenderGlobalState().mode3D; }
void GR_3D_SetPerspective(bool on) { GR_SetPerspective(on); }
void GR_3D_SetHidden(bool on) { GR_SetZTest(on); }

void GR_3D_SetDepth(float depth) {
  if (GR_3D().majorVersion2 || GR_RenderGlobalState().mode3D) {
    // NaN stays out of the vertices: it clamps to 0.
    Draw_SetVertexDepth(std::isnan(depth) ? 0.0f : std::clamp(depth, -16000.0f, 16000.0f));
  } else {
    Draw_SetVertexDepth(0.0f);
  }
}

void GR_3D_SetShading(bool smooth) { GR_SetShading(smooth); }
void GR_3D_SetFog(bool enable, uint32_t colour, int start, int end) { GR_SetFog(enable, colour, start, end); }
void GR_3D_SetCulling(bool on) { GR_SetCulling(on); }
void GR_3D_SetZWriteEnable(bool on) { GR_SetZWrite(on); }

void GR_3D_SetProjection(Vec3 from, Vec3 to, Vec3 up) {
  Matrix44 view;
  Matrix_BuildLookAt(&view, from, to, up);
  GR_SetMatrix(kMatrixView, view);
  GR_InvalidateCullRect();
}

void GR_3D_SetProjectionExt(Vec3 from, Vec3 to, Vec3 up, float angle, float aspect, float zNear, float zFar) {
  Matrix44 view, projection;
  Matrix_BuildLookAt(&view, from, to, up);
  GR_SetMatrix(kMatrixView, view);
  GR_RenderGlobals& g = GR_RenderGlobalState();
  g.fogNear = zNear;
  g.fogFar = zFar;
  g.orthographicFog = false;
  const float sign = ProjectionSign();
  Matrix_BuildPerspectiveFov(&projection, angle * kDegreesToRadians * sign, aspect * sign, zNear, zFar);
  GR_SetMatrix(kMatrixProjection, projection);
  GR_3D().orthographicProjection = false;
  GR_InvalidateCullRect();
}

void GR_3D_SetProjectionOrtho(float x, float y, float w, float h, float angle) {
  const float a = -angle * 3.1415927f / 180.0f;
  const float cx = x + w / 2, cy = y + h / 2;
  Matrix44 view, projection;
  Matrix_BuildLookAt(&view, {cx, cy, -16000.0f}, {cx, cy, 0.0f}, {std::sin(a), std::cos(a), 0.0f});
  GR_SetMatrix(kMatrixView, view);
  GR_RenderGlobals& g = GR_RenderGlobalState();
  g.fogNear = 1.0f;
  g.fogFar = 32000.0f;
  g.orthographicFog = true;
  Matrix_BuildOrtho(&projection, w, -h * ProjectionSign(), 1.0f, 32000.0f);
  GR_SetMatrix(kMatrixProjection, projection);
  GR_3D().orthographicProjection = true;
  GR_InvalidateCullRect();
}

void GR_3D_SetProjectionPerspective(float x, float y, float w, float h, float angle) {
  const float a = -angle * kDegreesToRadians;
  const float cx = x + w / 2, cy = y + h / 2;
  Matrix44 view, projection;
  Matrix_BuildLookAt(&view, {cx, cy, -w}, {cx, cy, 0.0f}, {std::sin(a), std::cos(a), 0.0f});
  GR_SetMatrix(kMatrixView, view);
  GR_RenderGlobals& g = GR_RenderGlobalState();
  g.fogNear = 1.0f;
  g.fogFar = 32000.0f;
  g.orthographicFog = false;
  // A zero width gives no aspect: the builder then makes the identity.
  const float aspect = w != 0 ? h / w * ProjectionSign() : 0.0f;
  Matrix_BuildPerspective(&projection, 1.0f, aspect, 1.0f, 32000.0f);
  GR_SetMatrix(kMatrixProjection, projection);
  GR_3D().orthographicProjection = false;
  GR_InvalidateCullRect();
}

void GR_3D_TransformSet(const Matrix44& m) { SetWorld(m, true); }

void GR_3D_TransformAdd(const Matrix44& m) {
  Matrix44 world;
  Matrix_Multiply(&world, GR_MatrixSlot(kMatrixWorld), m);
  SetWorld(world, true);
}

void GR_3D_TransformStackClear() { GR_3D().transformTop = -1; }
bool GR_3D_TransformStackEmpty() { return GR_3D().transformTop < 0; }

bool GR_3D_TransformStackPush() {
  GR_3DState& s = GR_3D();
  if (s.transformTop >= kTransformStackTop) return false;
  s.transformStack[++s.transformTop] = GR_MatrixSlot(kMatrixWorld);
  return true;
}

bool GR_3D_TransformStackPop() {
  GR_3DState& s = GR_3D();
  if (s.transformTop < 0) return false;
  SetWorld(s.transformStack[s.transformTop--], true);
  return true;
}

bool GR_3D_TransformStackTop() {
  GR_3DState& s = GR_3D();
  if (s.transformTop < 0) return false;
  SetWorld(s.transformStack[s.transformTop], false);
  return true;
}

bool GR_3D_TransformStackDiscard() {
  GR_3DState& s = GR_3D();
  if (s.transformTop < 0) return false;
  --s.transformTop;
  return true;
}

Vec3 GR_3D_TransformVertex(float x, float y, float z) {
  return Matrix_TransformVertex(GR_MatrixSlot(kMatrixWorld), x, y, z);
}

}  // namespace kv
