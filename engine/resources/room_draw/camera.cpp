// Cameras and the camera manager.
#include "engine/resources/room_draw/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/gr_colour.h"
#include "engine/graphics/gr_view_area.h"
#include "engine/graphics/matrix.h"
#include "engine/world/instance.h"
#include "engine/world/room_record.h"
#include "engine/world/room_views.h"
#include "engine/world/world_state.h"

namespace kv {
namespace {

Matrix44 Zero() {
  Matrix44 z;
  std::fill(std::begin(z.m), std::end(z.m), 0.0f);
  return z;
}

}  // namespace

CCamera::CCamera() : viewProjection_(Zero()), inverseViewProjection_(Zero()) {}

void CCamera::Recompute() {
  Matrix_Multiply(&viewProjection_, view_, projection_);
  if (!Matrix_Invert(&inverseViewProjection_, viewProjection_)) inverseViewProjection_ = Zero();
  const float* p = projection_.m;
  const float* v = view_.m;
  is2D_ = p[11] == 0 && p[4] == 0 && p[8] == 0 && p[1] == 0 && p[9] == 0 && p[2] == 0 && p[6] == 0 && v[2] == 0 &&
          v[6] == 0;
}

void CCamera::SetViewMat(const Matrix44& m) {
  view_ = m;
  if (!Matrix_Invert(&inverseView_, view_)) inverseView_ = Matrix44{};
  Recompute();
}

void CCamera::SetProjMat(const Matrix44& m) {
  projection_ = m;
  if (!Matrix_Invert(&inverseProjection_, projection_)) inverseProjection_ = Matrix44{};
  Recompute();
}

void CCamera::BuildOrtho(float cx, float cy) {
  const float a = -angle_ * kDegreesToRadians;
  Matrix44 view, proj;
  Matrix_BuildLookAt(&view, Vec3{cx, cy, -16000.0f}, Vec3{cx, cy, 0.0f}, Vec3{std::sin(a), std::cos(a), 0.0f});
  Matrix_BuildOrtho(&proj, viewWidth_, viewHeight_, 1.0f, 32000.0f);
  SetViewMat(view);
  SetProjMat(proj);
  dirty_ = false;
}

void CCamera::BuildPerspective(float cx, float cy) {
  const float a = -angle_ * kDegreesToRadians;
  Matrix44 view, proj;
  Matrix_BuildLookAt(&view, Vec3{cx, cy, -viewWidth_}, Vec3{cx, cy, 0.0f}, Vec3{std::sin(a), std::cos(a), 0.0f});
  const float h = viewWidth_ != 0 ? -(viewHeight_ / viewWidth_) : 0.0f;
  Matrix_BuildPerspective(&proj, 1.0f, h, 1.0f, 32000.0f);
  SetViewMat(view);
  SetProjMat(proj);
  dirty_ = false;
}

void CCamera::Rebuild() {
  const float cx = viewX_ + viewWidth_ * 0.5f;
  const float cy = viewY_ + viewHeight_ * 0.5f;
  if (projection_.m[11] != 0)
    BuildPerspective(cx, cy);
  else
    BuildOrtho(cx, cy);
}

void CCamera::Apply() {
  if (dirty_) Rebuild();
  GR_ViewAreaState& area = GR_ViewArea();
  float x = 0, y = 0, w = 1, h = 1, angle = 0;
  if (projection_.m[11] != 0) {
    if (const CRoom* room = World_CurrentRoom()) {
      w = static_cast<float>(room->width);
      h = static_cast<float>(room->height);
    }
  } else {
    const Matrix44& inv = inverseViewProjection_;
    auto f = [&inv](float px, float py) { return Matrix_TransformVertex(inv, px, py, 0); };
    const Vec3 r = f(1, 0), l = f(-1, 0), t = f(0, 1), b = f(0, -1);
    w = std::hypot(r.x - l.x, r.y - l.y, r.z - l.z);
    h = std::hypot(t.x - b.x, t.y - b.y, t.z - b.z);
    x = inverseView_.m[12] - w / 2;
    y = inverseView_.m[13] - h / 2;
    const float len = std::hypot(t.x - b.x, t.y - b.y);
    if (len > 0) {
      const float ux = (t.x - b.x) / len, uy = (t.y - b.y) / len;
      float rad = std::acos(std::clamp(uy, -1.0f, 1.0f));
      if (ux < 0) rad = 2 * 3.14159265358979f - rad;
      angle = rad * 360.0f / (2 * 3.14159265358979f);
    }
  }
  GR_RecordViewArea(x, y, w, h, angle);
  // Unless the back end already draws upside down, the projection is
  // followed by a flip of the clip-space y (projection x diag(1, -1, 1, 1):
  // its second column negated), so off-centre projections flip about the
  // screen's centre rather than the room's.
  Matrix44 proj = projection_;
  if (area.verticalDirection != -1)
    for (int r = 0; r < 4; ++r) proj.m[4 * r + 1] = -proj.m[4 * r + 1];
  GR_SetMatrix(kMatrixView, view_);
  GR_SetMatrix(kMatrixProjection, proj);
}

void CCamera::Update() {
  if (updateScript_ != -1) {
    if (!RunScript(updateScript_)) return;
  } else if (target_ >= 0) {
    CInstance* i = View_FollowedInstance(target_);
    const CRoom* room = World_CurrentRoom();
    if (i != nullptr && room != nullptr) {
      if (i->bbox_dirty) {
        if (auto update = World_InstanceServices().updateBoundingBox) update(i);
      }
      const double ix = std::floor(static_cast<double>(i->x));
      const double iy = std::floor(static_cast<double>(i->y));
      viewX_ = static_cast<float>(View_FollowAxis(viewX_, viewWidth_, borderX_, speedX_, ix, room->width));
      viewY_ = static_cast<float>(View_FollowAxis(viewY_, viewHeight_, borderY_, speedY_, iy, room->height));
      Rebuild();
    }
  }
  if (dirty_) Rebuild();
}

void CCamera::CopyViewFrom(const CCamera& c) {
  projection_ = c.projection_;
  view_ = c.view_;
  viewProjection_ = c.viewProjection_;
  inverseProjection_ = c.inverseProjection_;
  inverseView_ = c.inverseView_;
  inverseViewProjection_ = c.inverseViewProjection_;
  viewX_ = c.viewX_;
  viewY_ = c.viewY_;
  viewWidth_ = c.viewWidth_;
  viewHeight_ = c.viewHeight_;
  angle_ = c.angle_;
  is2D_ = c.is2D_;
  dirty_ = false;
}

}  // namespace kv
