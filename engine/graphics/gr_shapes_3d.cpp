// The solids of the 3D stream: block, cylinder, cone, ellipsoid, wall and
// floor, each in the draw colour with texture repeat on while it is built.
#include <algorithm>
#include <cmath>

#include "engine/graphics/draw_state.h"
#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_primitive_3d.h"
#include "engine/graphics/gr_render_state.h"

namespace kv {
namespace {

constexpr float kPi = 3.1415927f;

// Flushes around the shape and keeps texture repeat on while it is built.
class ShapeFrame {
 public:
  ShapeFrame() : repeat_(GR_GetTextureRepeat()) {
    GraphicsFlush();
    GR_SetTextureRepeat(true);
  }
  ~ShapeFrame() {
    GraphicsFlush();
    GR_SetTextureRepeat(repeat_);
  }
  ShapeFrame(const ShapeFrame&) = delete;
  ShapeFrame& operator=(const ShapeFrame&) = delete;

 private:
  bool repeat_;
};

int ClampSteps(int steps) { return std::clamp(steps, 3, 128); }

// The rim of an ellipse: angle i of steps, with the unit direction.
struct Rim {
  float c, s;
};
Rim RimAt(int i, int steps) {
  const float a = static_cast<float>(i) * 2.0f * kPi / static_cast<float>(steps);
  return {std::cos(a), std::sin(a)};
}

void V(float x, float y, float z, float nx, float ny, float nz, float u, float v) {
  GR_3D_VertexNormalTexture(x, y, z, nx, ny, nz, u, v);
}

struct Ellipse {
  float cx, cy, rx, ry;
};
Ellipse EllipseOf(float x1, float y1, float x2, float y2) {
  return {(x1 + x2) / 2, (y1 + y2) / 2, (x2 - x1) / 2, (y2 - y1) / 2};
}

// The bottom cap at z, wound the other way round.
void BottomFan(const Ellipse& e, float z, int64_t texture, int steps) {
  GR_3D_PrimitiveBegin(kPrimTriangleFan, texture);
  V(e.cx, e.cy, z, 0, 0, -1, 0, 0);
  for (int i = steps; i >= 0; --i) {
    const Rim r = RimAt(i, steps);
    V(e.cx + r.c * e.rx, e.cy + r.s * e.ry, z, 0, 0, -1, 0, 0);
  }
  GR_3D_PrimitiveEnd();
}

}  // namespace

void GR_3D_DrawBlock(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float hrepeat,
                     float vrepeat) {
  ShapeFrame frame;
  struct Face {
    float n[3];
    float p[4][3];  // P0..P3
    bool reversed;  // runs P0, P3, P2, P2, P1, P0
  };
  const Face faces[6] = {
      {{0, 0, -1}, {{x1, y1, z1}, {x1, y2, z1}, {x2, y2, z1}, {x2, y1, z1}}, false},
      {{0, 0, 1}, {{x1, y1, z2}, {x1, y2, z2}, {x2, y2, z2}, {x2, y1, z2}}, true},
      {{0, 1, 0}, {{x1, y2, z1}, {x1, y2, z2}, {x2, y2, z2}, {x2, y2, z1}}, false},
      {{1, 0, 0}, {{x2, y2, z1}, {x2, y2, z2}, {x2, y1, z2}, {x2, y1, z1}}, false},
      {{0, -1, 0}, {{x2, y1, z1}, {x2, y1, z2}, {x1, y1, z2}, {x1, y1, z1}}, false},
      {{-1, 0, 0}, {{x1, y1, z1}, {x1, y1, z2}, {x1, y2, z2}, {x1, y2, z1}}, false},
  };
  const float uv[4][2] = {{0, 0}, {0, vrepeat}, {hrepeat, vrepeat}, {hrepeat, 0}};
  static const int kForward[6] = {0, 1, 2, 2, 3, 0};
  static const int kReversed[6] = {0, 3, 2, 2, 1, 0};
  GR_3D_PrimitiveBegin(kPrimTriangleList, texture);
  for (const Face& f : faces) {
    for (int k : f.reversed ? kReversed : kForward) {
      // Texture coordinates belong to the corner, whichever order it comes in.
      V(f.p[k][0], f.p[k][1], f.p[k][2], f.n[0], f.n[1], f.n[2], uv[k][0], uv[k][1]);
    }
  }
  GR_3D_PrimitiveEnd();
}

void GR_3D_DrawCylinder(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float hrepeat,
                        float vrepeat, bool closed, int steps) {
  ShapeFrame frame;
  steps = ClampSteps(steps);
  const Ellipse e = EllipseOf(x1, y1, x2, y2);
  if (closed) {
    GR_3D_PrimitiveBegin(kPrimTriangleFan, texture);
    V(e.cx, e.cy, z2, 0, 0, 1, 0, vrepeat);
    for (int i = 0; i <= steps; ++i) {
      const Rim r = RimAt(i, steps);
      V(e.cx + r.c * e.rx, e.cy + r.s * e.ry, z2, 0, 0, 1, 0, vrepeat);
    }
    GR_3D_PrimitiveEnd();
  }
  GR_3D_PrimitiveBegin(kPrimTriangleStrip, texture);
  for (int i = 0; i <= steps; ++i) {
    const Rim r = RimAt(i, steps);
    const float x = e.cx + r.c * e.rx, y = e.cy + r.s * e.ry;
    const float u = static_cast<float>(i) * hrepeat / static_cast<float>(steps);
    V(x, y, z2, r.c, r.s, 0, u, vrepeat);
    V(x, y, z1, r.c, r.s, 0, u, 0);
  }
  GR_3D_PrimitiveEnd();
  if (closed) BottomFan(e, z1, texture, steps);
}

void GR_3D_DrawCone(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float hrepeat,
                    float vrepeat, bool closed, int steps) {
  ShapeFrame frame;
  steps = ClampSteps(steps);
  const Ellipse e = EllipseOf(x1, y1, x2, y2);
  GR_3D_PrimitiveBegin(kPrimTriangleStrip, texture);
  for (int i = 0; i <= steps; ++i) {
    const Rim r = RimAt(i, steps);
    const float u = static_cast<float>(i) * hrepeat / static_cast<float>(steps);
    V(e.cx, e.cy, z2, 0, 0, 1, u, vrepeat);
    V(e.cx + r.c * e.rx, e.cy + r.s * e.ry, z1, r.c, r.s, 0, u, 0);
  }
  GR_3D_PrimitiveEnd();
  if (closed) BottomFan(e, z1, texture, steps);
}

void GR_3D_DrawEllipsoid(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float hrepeat,
                         float vrepeat, int steps) {
  ShapeFrame frame;
  steps = ClampSteps(steps);
  const Ellipse e = EllipseOf(x1, y1, x2, y2);
  const float cz = (z1 + z2) / 2, rz = (z2 - z1) / 2;
  const int rings = (steps + 1) / 2;
  const float n = static_cast<float>(rings);
  for (int k = 0; k < rings; ++k) {
    const float a = static_cast<float>(k) * kPi / n;
    const float b = static_cast<float>(k + 1) * kPi / n;
    const float sa = std::sin(a), ca = std::cos(a), sb = std::sin(b), cb = std::cos(b);
    const float va = static_cast<float>(k) * vrepeat / n, vb = static_cast<float>(k + 1) * vrepeat / n;
    GR_3D_PrimitiveBegin(kPrimTriangleStrip, texture);
    for (int j = 0; j <= steps; ++j) {
      const Rim r = RimAt(j, steps);
      const float u = static_cast<float>(j) * hrepeat / static_cast<float>(steps);
      V(e.cx + r.c * sa * e.rx, e.cy + r.s * sa * e.ry, cz + ca * rz, r.c * sa, r.s * sa, ca, u, va);
      V(e.cx + r.c * sb * e.rx, e.cy + r.s * sb * e.ry, cz + cb * rz, r.c * sb, r.s * sb, cb, u, vb);
    }
    GR_3D_PrimitiveEnd();
  }
}

void GR_3D_DrawWall(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float hrepeat,
                    float vrepeat) {
  ShapeFrame frame;
  const float length = std::sqrt((y2 - y1) * (y2 - y1) + (x2 - x1) * (x2 - x1));
  if (length == 0) return;
  const float nx = (y2 - y1) / length, ny = -(x2 - x1) / length;
  GR_3D_PrimitiveBegin(kPrimTriangleFan, texture);
  V(x1, y1, z1, nx, ny, 0, 0, 0);
  V(x2, y2, z1, nx, ny, 0, hrepeat, 0);
  V(x2, y2, z2, nx, ny, 0, hrepeat, vrepeat);
  V(x1, y1, z2, nx, ny, 0, 0, vrepeat);
  GR_3D_PrimitiveEnd();
}

void GR_3D_DrawFloor(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float hrepeat,
                     float vrepeat) {
  ShapeFrame frame;
  const float length = std::sqrt((z2 - z1) * (z2 - z1) + (x2 - x1) * (x2 - x1));
  if (length == 0) return;
  const float nx = -(z2 - z1) / length, nz = (x2 - x1) / length;
  GR_3D_PrimitiveBegin(kPrimTriangleFan, texture);
  V(x1, y1, z1, nx, 0, nz, 0, 0);
  V(x1, y2, z1, nx, 0, nz, 0, vrepeat);
  V(x2, y2, z2, nx, 0, nz, hrepeat, vrepeat);
  V(x2, y1, z2, nx, 0, nz, hrepeat, 0);
  GR_3D_PrimitiveEnd();
}

}  // namespace kv
