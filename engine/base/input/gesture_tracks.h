// Touch tracks: one per touching device, a ring of its last 64 samples
// (time, window position, position and velocity in inches), kept from the
// step the device starts touching until one step after it stops.
#pragma once
#include <array>
#include <cstdint>

namespace kv {

struct GestureSample {
  uint64_t time = 0;     // microseconds
  int32_t x = 0, y = 0;  // window pixels
  float xInches = 0, yInches = 0;
  float vx = 0, vy = 0;  // inches per second against the previous sample
};

class TouchTrack {
 public:
  static constexpr int kRing = 64;

  TouchTrack(int device, int id, const GestureSample& first);

  int device() const { return device_; }
  int id() const { return id_; }
  const GestureSample& first() const { return first_; }
  // Samples held (1..64); sample(0) is the oldest held, newest() the last.
  int count() const { return count_; }
  const GestureSample& sample(int i) const;
  const GestureSample& newest(int back = 0) const { return sample(count_ - 1 - back); }
  // Adds a sample (velocity from the newest); a full ring drops its oldest.
  void Add(GestureSample s);

  bool ended = false;
  uint64_t endTime = 0;

 private:
  int device_;
  int id_;
  GestureSample first_;
  std::array<GestureSample, kRing> ring_{};
  int head_ = 0;  // next write
  int count_ = 0;
};

// The angle of the vector from a to b in inches: acos(dy / length), or
// 2 pi minus that when dx is negative; 0 for a zero vector.
double Gesture_AngleBetween(const GestureSample& a, const GestureSample& b);
// A change of angle in -pi..pi.
double Gesture_WrapAngle(double change);

}  // namespace kv
