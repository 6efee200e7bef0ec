#include "engine/graphics/gr_view_area.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/gr_colour.h"
#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_render_state.h"
#include "engine/graphics/gr_targets.h"

namespace kv {
namespace {

void DefaultSetter(int slot, const Matrix44& m) { GR_D3D_SetTransform(slot == 0 ? 0 : 1, m); }
GR_MatrixSetter g_setter = DefaultSetter;
GR_CameraQuery g_cameraQuery = nullptr;

struct V3 {
  float x, y, z;
};
V3 Sub(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 Cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 Unit(V3 a) {
  const float l = std::sqrt(Dot(a, a));
  return l > 0 ? V3{a.x / l, a.y / l, a.z / l} : a;
}

}  // namespace

GR_ViewAreaState& GR_ViewArea() {
  static GR_ViewAreaState state;
  return state;
}

void GR_ViewArea_Reset() {
  GR_ViewArea() = GR_ViewAreaState{};
  g_setter = DefaultSetter;
  g_cameraQuery = nullptr;
}

void GR_SetViewMatrixSetter(GR_MatrixSetter setter) { g_setter = setter ? setter : DefaultSetter; }
void GR_SetActiveCameraIsNot2DQuery(GR_CameraQuery query) { g_cameraQuery = query; }
bool GR_ActiveCameraIsNot2D() { return g_cameraQuery && g_cameraQuery(); }

Matrix44 GR_BuildLookAt(float ex, float ey, float ez, float ax, float ay, float az, float ux, float uy, float uz) {
  const V3 eye{ex, ey, ez};
  const V3 zAxis = Unit(Sub(V3{ax, ay, az}, eye));
  const V3 xAxis = Unit(Cross(V3{ux, uy, uz}, zAxis));
  const V3 yAxis = Cross(zAxis, xAxis);
  Matrix44 m;
  const float v[16] = {xAxis.x, yAxis.x, zAxis.x, 0, xAxis.y, yAxis.y, zAxis.y, 0,
                       xAxis.z, yAxis.z, zAxis.z, 0, -Dot(xAxis, eye), -Dot(yAxis, eye), -Dot(zAxis, eye), 1};
  std::copy(v, v + 16, m.m);
  return m;
}

Matrix44 GR_BuildOrtho(float w, float h, float zn, float zf) {
  Matrix44 m;
  if (w == 0 || h == 0 || zn == zf) return m;
  m.m[0] = 2 / w;
  m.m[5] = 2 / h;
  m.m[10] = 1 / (zf - zn);
  m.m[14] = zn / (zn - zf);
  return m;
}

Matrix44 GR_BuildPerspective(float w, float h, float zn, float zf) {
  Matrix44 m;
  if (w == 0 || h == 0 || zn == zf) return m;
  m.m[0] = 2 * zn / w;
  m.m[5] = 2 * zn / h;
  m.m[10] = zf / (zf - zn);
  m.m[11] = 1;
  m.m[14] = -zn * zf / (zf - zn);
  m.m[15] = 0;
  return m;
}

GR_Rect GR_ComputeViewRect(float x, float y, float w, float h, float angle) {
  GR_Rect r;
  if (std::fabs(angle) < 0.001f) {
    r.left = static_cast<int>(x - 0.999f);
    r.top = static_cast<int>(y - 0.999f);
    r.right = static_cast<int>(x + w + 0.999f);
    r.bottom = static_cast<int>(y + h + 0.999f);
    return r;
  }
  const float a = angle * 0.017453292f;
  const float c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
  const float t = c * w + s * h, q = s * w + c * h;
  r.left = static_cast<int>((w - t) * 0.5f + x);
  r.top = static_cast<int>((h - q) * 0.5f + y);
  r.right = static_cast<int>((t + w) * 0.5f + x);
  r.bottom = static_cast<int>((q + h) * 0.5f + y);
  return r;
}

void GR_RecordViewArea(float x, float y, float w, float h, float angle) {
  GR_ViewAreaState& v = GR_ViewArea();
  v.x = x;
  v.y = y;
  v.width = w;
  v.height = h;
  v.angle = angle;
  v.viewRect = GR_ComputeViewRect(x, y, w, h, angle);
  v.cullStale = true;
}

void GR_SetViewArea(float x, float y, float w, float h, float angle) {
  GR_RecordViewArea(x, y, w, h, angle);
  const GR_ViewAreaState& v = GR_ViewArea();
  const double b = -angle * 0.01745329238474369;
  const float upX = static_cast<float>(std::sin(b)), upY = static_cast<float>(std::cos(b));
  const float cx = x + w * 0.5f, cy = y + h * 0.5f;
  GR_RenderGlobals& g = GR_RenderGlobalState();
  g.fogNear = 1.0f;
  g.fogFar = 32000.0f;
  Matrix44 view, projection;
  if (g.mode3D && g.perspectiveRequest) {
    view = GR_BuildLookAt(cx, cy, -w, cx, cy, 0, upX, upY, 0);
    g.orthographicFog = false;
    projection = GR_BuildPerspective(1.0f, (w != 0 ? h / w : 0.0f) * v.verticalDirection, 1.0f, 32000.0f);
  } else {
    view = GR_BuildLookAt(cx, cy, -16000.0f, cx, cy, 0, upX, upY, 0);
    g.orthographicFog = true;
    const float ph = g.mode3D ? h * v.verticalDirection : -h * v.verticalDirection;
    projection = GR_BuildOrtho(w, ph, 1.0f, 32000.0f);
  }
  g_setter(0, view);
  g_setter(1, projection);
  GR_SetFogRange();
  GR_InvalidateCullRect();
}

void GR_SetPerspective(bool on) { GR_RenderGlobalState().perspectiveRequest = on; }

void GR_InvalidateCullRect() { GR_ViewArea().cullStale = true; }

void GR_UpdateCullRect() {
  GR_ViewAreaState& v = GR_ViewArea();
  if (!v.cullStale) return;
  Matrix44 inverse = GR_D3D_GetTransform(2);
  Matrix_Invert(&inverse);  // a singular world matrix is used as it is
  const float* m = inverse.m;
  const GR_Rect& r = v.viewRect;
  const float xs[4] = {static_cast<float>(r.left), static_cast<float>(r.right), static_cast<float>(r.right),
                       static_cast<float>(r.left)};
  const float ys[4] = {static_cast<float>(r.top), static_cast<float>(r.top), static_cast<float>(r.bottom),
                       static_cast<float>(r.bottom)};
  for (int i = 0; i < 4; ++i) {
    const int tx = static_cast<int>(xs[i] * m[0] + ys[i] * m[4] + m[12]);
    const int ty = static_cast<int>(xs[i] * m[1] + ys[i] * m[5] + m[13]);
    if (i == 0) {
      v.cullRect = {tx, ty, tx, ty};
    } else {
      v.cullRect.left = std::min(v.cullRect.left, tx);
      v.cullRect.top = std::min(v.cullRect.top, ty);
      v.cullRect.right = std::max(v.cullRect.right, tx);
      v.cullRect.bottom = std::max(v.cullRect.bottom, ty);
    }
  }
  v.cullStale = false;
}

uint32_t Screen_GetPixel(int x, int y) {
  int dw = 0, dh = 0;
  GR_GetDisplaySize(&dw, &dh);
  int w = 1, h = 1;
  const std::vector<uint32_t> px = GR_D3D_GrabScreenRect(dw, dh, x, y, &w, &h);
  if (px.size() != 1) return 0;
  return Colour_SwapRB(px[0]);
}

}  // namespace kv
