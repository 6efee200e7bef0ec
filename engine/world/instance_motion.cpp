// CInstance setters and the motion maths: speed, direction and velocity
// kept consistent, friction and gravity.
#include <cmath>

#include "engine/core/value.h"
#include "engine/world/instance.h"
#include "engine/world/world_state.h"

namespace kv {
namespace {

// Degrees become radians with the single-precision value of pi.
constexpr double kPi = static_cast<double>(3.14159265358979323846f);
constexpr double kDegToRad = kPi / 180.0;
constexpr double kSnapEpsilon = static_cast<double>(0.0001f);

// A value within the epsilon of the nearest integer (halves to even) is
// replaced by that integer; -0 becomes 0.
double Snap(double v) {
  const double r = std::nearbyint(v);
  if (std::fabs(v - r) < kSnapEpsilon) return r + 0.0;
  return v;
}

// Wraps degrees into [0, 360). The repeated add / subtract of 360 is done
// in single precision as the field is; values far out of range are reduced
// with a remainder first, and non-finite values give 0.
float WrapDegrees(float d) {
  if (!std::isfinite(d)) return 0.0f;
  if (std::fabs(d) > 36000.0f) d = static_cast<float>(std::fmod(static_cast<double>(d), 360.0));
  while (d < 0.0f) d += 360.0f;
  while (d > 360.0f) d -= 360.0f;
  return static_cast<float>(std::fmod(static_cast<double>(d), 360.0));
}

}  // namespace

void CInstance::SetPosition(float newX, float newY) {
  CSkeletonInstance* sk = GetSkeletonAnimation();
  if (!sk && newX == x && newY == y) return;
  x = newX;
  y = newY;
  MarkDirtyMoved();
}

void CInstance::SetSpeed(float value) {
  if (value == speed) return;
  speed = value;
  ComputeHVSpeed();
}

void CInstance::SetHSpeed(float value) {
  if (value == hspeed) return;
  hspeed = value;
  ComputeDirectionSpeed();
}

void CInstance::SetVSpeed(float value) {
  if (value == vspeed) return;
  vspeed = value;
  ComputeDirectionSpeed();
}

void CInstance::SetDirection(float degrees) {
  direction = WrapDegrees(degrees);
  ComputeHVSpeed();
}

void CInstance::SetImageXScale(float value) {
  if (value == image_xscale) return;
  image_xscale = value;
  MarkDirtyMoved();
}

void CInstance::SetImageYScale(float value) {
  if (value == image_yscale) return;
  image_yscale = value;
  MarkDirtyMoved();
}

void CInstance::SetImageAngle(float value) {
  if (value == image_angle) return;
  image_angle = value;
  MarkDirtyMoved();
}

void CInstance::SetMaskIndex(int32_t sprite) {
  if (sprite == mask_index) return;
  mask_index = sprite;
  MarkDirtyMoved();
}

void CInstance::SetSpriteIndex(int32_t sprite) {
  sprite_index = sprite;
  const InstanceServices& s = World_InstanceServices();
  const int frames = s.spriteFrameCount ? s.spriteFrameCount(sprite) : -1;
  int n = 0;
  if (frames >= 0) {
    n = frames;
    if (skeleton && s.deleteSkeleton) s.deleteSkeleton(skeleton);
    skeleton = nullptr;
    GetSkeletonAnimation();
  }
  if (TruncateToInt32(image_index) >= n) image_index = 0;
  MarkDirtyMoved();
}

void CInstance::SetAlarm(int index, int32_t steps) {
  if (index >= 0 && index < kInstanceAlarmCount) alarm[index] = steps;
}

int32_t CInstance::GetAlarm(int index) const {
  return index >= 0 && index < kInstanceAlarmCount ? alarm[index] : -1;
}

void CInstance::SetPathPosition(float value) {
  path_position = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

void CInstance::SetPathPositionPrevious(float value) {
  path_positionprevious = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

void CInstance::ComputeDirectionSpeed() {
  double d;
  if (hspeed != 0.0f) {
    d = std::atan2(static_cast<double>(vspeed), static_cast<double>(hspeed)) / kDegToRad;
    d = d <= 0.0 ? -d : 360.0 - d;
  } else if (vspeed > 0.0f) {
    d = 270.0;
  } else if (vspeed < 0.0f) {
    d = 90.0;
  } else {
    d = 0.0;
  }
  direction = static_cast<float>(std::fmod(Snap(d), 360.0));
  const float s = std::sqrt(hspeed * hspeed + vspeed * vspeed);
  speed = static_cast<float>(Snap(static_cast<double>(s)));
  MarkDirtyMoved();
}

void CInstance::ComputeHVSpeed() {
  const double r = static_cast<double>(direction) * kDegToRad;
  hspeed = static_cast<float>(Snap(static_cast<double>(speed) * std::cos(r)));
  vspeed = static_cast<float>(Snap(-static_cast<double>(speed) * std::sin(r)));
  MarkDirtyMoved();
}

void CInstance::AddMotion(float dir, float s) {
  const double r = static_cast<double>(dir) * kDegToRad;
  hspeed = static_cast<float>(static_cast<double>(hspeed) + std::cos(r) * s);
  vspeed = static_cast<float>(static_cast<double>(vspeed) - std::sin(r) * s);
  ComputeDirectionSpeed();
}

void CInstance::ApplyFrictionGravity() {
  if (friction != 0.0f) {
    const float s = speed;
    const float t = s > 0.0f ? s - friction : s + friction;
    if ((s > 0.0f && t < 0.0f) || (s < 0.0f && t > 0.0f)) {
      speed = 0.0f;
      ComputeHVSpeed();
    } else if (s != 0.0f && t != s) {
      speed = t;
      ComputeHVSpeed();
    }
  }
  if (gravity != 0.0f) AddMotion(gravity_direction, gravity);
}

}  // namespace kv
