// The linear and potential planners.
#include "engine/world/motion_planning.h"

#include <algorithm>
#include <cmath>

#include "engine/world/collision_queries.h"
#include "engine/world/instance.h"
#include "engine/world/path_record.h"

namespace kv {
namespace {

constexpr float kPi = 3.1415927f;

bool Check(CInstance* self, float x, float y, int target, bool checkall) {
  return PlaceCheck(self, x, y, target, checkall);
}

float Distance(float x1, float y1, float x2, float y2) {
  return std::sqrt((y2 - y1) * (y2 - y1) + (x2 - x1) * (x2 - x1));
}

// The instance's place and direction, put back when a path planner ends.
struct Saved {
  explicit Saved(CInstance* i) : self(i), x(i->x), y(i->y), direction(i->direction) {}
  void Restore() const {
    self->SetDirection(direction);
    self->SetPosition(x, y);
  }
  CInstance* self;
  float x, y, direction;
};

void StartStraightOpen(CPath* path) {
  path->Clear();
  path->SetKind(0);
  path->SetClosed(false);
}

}  // namespace

PotentialSettings& MP_Settings() {
  static PotentialSettings settings;
  return settings;
}

void MP_SetPotentialSettings(float maxrot, float rotstep, float ahead, bool onspot) {
  PotentialSettings& s = MP_Settings();
  // NaN also becomes 1 so the search loop always advances.
  s.maxrot = maxrot >= 1 ? maxrot : 1;
  s.rotstep = rotstep >= 1 ? rotstep : 1;
  s.ahead = ahead >= 1 ? ahead : 1;
  s.onspot = onspot;
}

float MP_PointDirection(float x1, float y1, float x2, float y2) {
  const float dx = x2 - x1, dy = y2 - y1;
  if (dx == 0) return dy > 0 ? 270.0f : (dy < 0 ? 90.0f : 0.0f);
  const float d = std::atan2(dy, dx) * 180.0f / kPi;
  return d <= 0 ? -d : 360.0f - d;
}

bool MP_LinearStep(CInstance* self, float x, float y, float stepsize, int target, bool checkall) {
  if (self->x == x && self->y == y) return true;
  const float dist = Distance(self->x, self->y, x, y);
  float tx = x, ty = y;
  bool reached = true;
  if (stepsize < dist) {
    tx = self->x + (x - self->x) * stepsize / dist;
    ty = self->y + (y - self->y) * stepsize / dist;
    reached = false;
  }
  if (Check(self, tx, ty, target, checkall)) {
    self->SetDirection(MP_PointDirection(self->x, self->y, tx, ty));
    self->SetPosition(tx, ty);
  }
  return reached;
}

bool MP_LinearPath(CInstance* self, CPath* path, float x, float y, float stepsize, int target, bool checkall) {
  if (path == nullptr || !(stepsize > 0)) return false;
  const Saved saved(self);
  StartStraightOpen(path);
  for (;;) {
    path->AddPoint(self->x, self->y, 100);
    const float px = self->x, py = self->y;
    if (MP_LinearStep(self, x, y, stepsize, target, checkall)) {
      path->AddPoint(x, y, 100);
      saved.Restore();
      return true;
    }
    if (self->x == px && self->y == py) break;
  }
  saved.Restore();
  return false;
}

bool MP_TryDirection(float dir, CInstance* self, float stepsize, int target, bool checkall) {
  const PotentialSettings& s = MP_Settings();
  float turn = std::fabs(std::fmod(std::fmod(dir, 360.0f) + 360.0f, 360.0f) -
                         std::fmod(std::fmod(self->direction, 360.0f) + 360.0f, 360.0f));
  if (turn > 180.0f) turn = 360.0f - turn;
  if (turn > s.maxrot) return false;
  const float r = dir * kPi / 180.0f;
  const float c = std::cos(r), sn = std::sin(r);
  if (!Check(self, self->x + c * s.ahead * stepsize, self->y - sn * s.ahead * stepsize, target, checkall)) return false;
  const float nx = self->x + c * stepsize, ny = self->y - sn * stepsize;
  if (!Check(self, nx, ny, target, checkall)) return false;
  self->SetDirection(dir);
  self->SetPosition(nx, ny);
  return true;
}

bool MP_PotentialStep(CInstance* self, float x, float y, float stepsize, int target, bool checkall) {
  if (self->x == x && self->y == y) return true;
  if (stepsize >= Distance(self->x, self->y, x, y)) {
    if (Check(self, x, y, target, checkall)) {
      self->SetDirection(MP_PointDirection(self->x, self->y, x, y));
      self->SetPosition(x, y);
    }
    return true;
  }
  const PotentialSettings& s = MP_Settings();
  const float d = MP_PointDirection(self->x, self->y, x, y);
  for (float m = 0; m < 180.0f; m += s.rotstep) {
    if (MP_TryDirection(d - m, self, stepsize, target, checkall)) return false;
    if (MP_TryDirection(d + m, self, stepsize, target, checkall)) return false;
  }
  if (s.onspot) self->SetDirection(self->direction + s.maxrot);
  return false;
}

bool MP_PotentialPath(CInstance* self, CPath* path, float x, float y, float stepsize, float factor, int target,
                      bool checkall) {
  if (path == nullptr || !(factor >= 1) || !(stepsize > 0)) return false;
  const Saved saved(self);
  StartStraightOpen(path);
  path->AddPoint(self->x, self->y, 100);
  const double limit = static_cast<double>(Distance(self->x, self->y, x, y)) * factor;
  double previous = path->GetLength();
  int still = 0;
  while (!MP_PotentialStep(self, x, y, stepsize, target, checkall)) {
    path->AddPoint(self->x, self->y, 100);
    const double length = path->GetLength();
    if (length > limit) {
      saved.Restore();
      return false;
    }
    if (length == previous) {
      if (++still > 100) {
        saved.Restore();
        return false;
      }
    } else {
      still = 0;
    }
    previous = length;
  }
  path->AddPoint(x, y, 100);
  saved.Restore();
  return true;
}

}  // namespace kv
