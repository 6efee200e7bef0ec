#include "engine/base/input/gesture_tracks.h"

#include <cmath>

namespace kv {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

TouchTrack::TouchTrack(int device, int id, const GestureSample& first) : device_(device), id_(id), first_(first) {
  Add(first);
}

const GestureSample& TouchTrack::sample(int i) const {
  if (i < 0) i = 0;
  if (i >= count_) i = count_ - 1;
  const int oldest = (head_ - count_ + kRing) % kRing;
  return ring_[static_cast<size_t>((oldest + i) % kRing)];
}

void TouchTrack::Add(GestureSample s) {
  if (count_ > 0) {
    const GestureSample& last = newest();
    if (s.time > last.time) {
      const float dt = static_cast<float>(s.time - last.time) / 1e6f;
      s.vx = (s.xInches - last.xInches) / dt;
      s.vy = (s.yInches - last.yInches) / dt;
    } else {
      s.vx = s.vy = 0.0f;
    }
  }
  ring_[static_cast<size_t>(head_)] = s;
  head_ = (head_ + 1) % kRing;
  if (count_ < kRing) ++count_;
}

double Gesture_AngleBetween(const GestureSample& a, const GestureSample& b) {
  const double dx = static_cast<double>(b.xInches) - a.xInches;
  const double dy = static_cast<double>(b.yInches) - a.yInches;
  const double length = std::sqrt(dx * dx + dy * dy);
  if (!(length > 0.0)) return 0.0;
  double c = dy / length;
  if (c > 1.0) c = 1.0;
  if (c < -1.0) c = -1.0;
  const double angle = std::acos(c);
  return dx < 0.0 ? 2.0 * kPi - angle : angle;
}

double Gesture_WrapAngle(double change) {
  if (change > kPi) return change - 2.0 * kPi;
  if (change < -kPi) return change + 2.0 * kPi;
  return change;
}

}  // namespace kv
