// Plain 2D view areas set through the default camera, with a pool of
// cached cameras so that a repeated area costs a lookup and a copy.
#include <cmath>

#include "engine/core/value_compare.h"
#include "engine/graphics/gr_view_area.h"
#include "engine/graphics/matrix.h"
#include "engine/resources/room_draw/camera.h"

namespace kv {
namespace {

bool Near(float a, float b, double epsilon) {
  return std::fabs(static_cast<double>(a) - static_cast<double>(b)) <= epsilon;
}

int32_t FrameStamp() {
  const auto frame = Camera_Services().frameNumber;
  return frame != nullptr ? static_cast<int32_t>(frame() & 0x7FFFFFFF) : 0;
}

// The cached camera for the area, or null.
CCamera* PoolHit(float x, float y, float w, float h, float angle) {
  const double eps = MathEpsilon();
  for (CCamera& c : Camera_Pool()) {
    if (c.Target() == -1) continue;
    if (Near(c.ViewX(), x, eps) && Near(c.ViewY(), y, eps) && Near(c.ViewWidth(), w, eps) &&
        Near(c.ViewHeight(), h, eps) && Near(c.Angle(), angle, eps))
      return &c;
  }
  return nullptr;
}

// The first free entry, else the one used longest ago (first on ties).
CCamera& PoolSlot() {
  auto& pool = Camera_Pool();
  CCamera* oldest = &pool[0];
  for (CCamera& c : pool) {
    if (c.Target() == -1) return c;
    if (c.Target() < oldest->Target()) oldest = &c;
  }
  return *oldest;
}

}  // namespace

std::array<CCamera, kCameraPoolSize>& Camera_Pool() {
  static std::array<CCamera, kCameraPoolSize> pool;
  return pool;
}

void Camera_ClearPool() {
  for (CCamera& c : Camera_Pool()) c = CCamera();
}

void Camera_SetViewArea(float x, float y, float w, float h, float angle) {
  CCameraManager& m = Camera_Manager();
  CCamera* def = m.Find(Camera_DefaultId());
  if (def == nullptr) return;
  const float cx = x + w * 0.5f, cy = y + h * 0.5f;
  if (def->Is2D()) {
    if (CCamera* hit = PoolHit(x, y, w, h, angle)) {
      hit->SetTarget(FrameStamp());
      def->CopyViewFrom(*hit);
    } else {
      def->SetViewPos(x, y);
      def->SetViewSize(w, h);
      def->SetAngle(angle);
      def->BuildOrtho(cx, cy);
      def->Apply();
      CCamera& slot = PoolSlot();
      slot.CopyViewFrom(*def);
      slot.SetTarget(FrameStamp());
    }
  } else {
    const float a = -angle * kDegreesToRadians;
    Matrix44 view, proj;
    Matrix_BuildLookAt(&view, Vec3{cx, cy, -w}, Vec3{cx, cy, 0.0f}, Vec3{std::sin(a), std::cos(a), 0.0f});
    Matrix_BuildPerspective(&proj, 1.0f, w != 0 ? -(h / w) : 0.0f, 1.0f, 32000.0f);
    def->SetViewMat(view);
    def->SetProjMat(proj);
    def->Apply();
    GR_RecordViewArea(x, y, w, h, angle);
  }
  m.SetActive(def->GetId());
  def->Apply();
}

}  // namespace kv
