// The gesture recognisers and the state of the gesture step they share.
// Single-finger gestures change kind by creating their successor and
// finishing, so a device has one single-finger gesture at a time (a tap
// waiting for more taps and the double tap it started are the exception).
// Internal to the gesture step.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/input/gesture_step.h"
#include "engine/base/input/gesture_tracks.h"

namespace kv {

enum GestureKind : int {
  kKindUnknown = 0,
  kKindTap = 1,
  kKindDoubleTap = 2,
  kKindDrag = 3,
  kKindPinch = 4,
  kKindRotate = 5
};
constexpr int kGestureFinished = -1;

class CGesture {
 public:
  CGesture(int kind, uint64_t now);
  virtual ~CGesture() = default;
  virtual void Update(uint64_t now) = 0;
  virtual bool InvolvesDevice(int device) const = 0;
  virtual bool InvolvesTrack(int trackId) const = 0;
  virtual int FingerCount() const = 0;

  int id;
  int kind;
  int state = 0;  // 0 new, 1 running, 2 second press of a tap, -1 finished
  uint64_t startTime;
  uint64_t lastUpdateTime;
  std::vector<int32_t> instances;  // of its local events
};

class CSingleFingerGesture : public CGesture {
 public:
  CSingleFingerGesture(int kind, uint64_t now, int device, int x, int y, int startX, int startY);
  bool InvolvesDevice(int d) const override { return d == device; }
  bool InvolvesTrack(int) const override { return false; }
  int FingerCount() const override { return 1; }

 protected:
  // Samples the device while it touches (once per step: nothing in the step
  // the gesture was made).
  void UpdatePosition(uint64_t now);
  bool Touching() const;
  // Not moved beyond the drag distance in the last step and not older than
  // the drag time.
  bool Still(uint64_t now) const;
  // The map of a single-finger event at (x, y), previously (px, py).
  std::vector<std::pair<std::string, double>> MakeEventMap(int x, int y, int px, int py) const;
  void QueueTap(int tapCount, int x, int y);

 public:
  int device;
  int view = -1;
  int curX, curY, prevX, prevY, startX, startY;
  int moveX = 0, moveY = 0;
  float speed = 0.0f;  // inches per second over the last step
};

class CGestureUnknown final : public CSingleFingerGesture {
 public:
  using CSingleFingerGesture::CSingleFingerGesture;
  void Update(uint64_t now) override;
};

class CGestureTap : public CSingleFingerGesture {
 public:
  CGestureTap(uint64_t now, int device, int x, int y, int startX, int startY, int kind = kKindTap);
  void Update(uint64_t now) override;
  int tapCount = 0;
};

class CGestureDoubleTap final : public CGestureTap {
 public:
  CGestureDoubleTap(uint64_t now, int device, int x, int y);
  void Update(uint64_t now) override;
};

class CGestureDrag final : public CSingleFingerGesture {
 public:
  CGestureDrag(uint64_t now, int device, int startX, int startY);
  void Update(uint64_t now) override;
};

class CTwoFingerGesture : public CGesture {
 public:
  CTwoFingerGesture(int kind, uint64_t now, int track1, int track2);
  bool InvolvesDevice(int d) const override;
  bool InvolvesTrack(int id) const override { return id == track1 || id == track2; }
  int FingerCount() const override { return 2; }

 protected:
  // Both tracks, or false when either is gone or ended.
  bool Tracks(const TouchTrack** a, const TouchTrack** b) const;
  std::vector<std::pair<std::string, double>> MakeEventMap(const TouchTrack& a, const TouchTrack& b) const;

 public:
  int track1, track2;
  int view = -1;
};

class CGesturePinch final : public CTwoFingerGesture {
 public:
  CGesturePinch(uint64_t now, int track1, int track2) : CTwoFingerGesture(kKindPinch, now, track1, track2) {}
  void Update(uint64_t now) override;
  // True when the pair's movement so far reads as a pinch.
  static bool Starts(const TouchTrack& a, const TouchTrack& b);

  float midX = 0, midY = 0;
  float startDistance = 0, lastDistance = 0;

 private:
  void Queue(int type, double relative, double absolute, const TouchTrack& a, const TouchTrack& b);
};

class CGestureRotate final : public CTwoFingerGesture {
 public:
  CGestureRotate(uint64_t now, int track1, int track2) : CTwoFingerGesture(kKindRotate, now, track1, track2) {}
  void Update(uint64_t now) override;
  // True when the pair turned far enough within the rotate time.
  static bool Starts(const TouchTrack& a, const TouchTrack& b, uint64_t now);

  float pivotX = 0, pivotY = 0;
  double startAngle = 0, lastAngle = 0, accumulated = 0;

 private:
  void Queue(int type, double relative, double absolute, const TouchTrack& a, const TouchTrack& b);
};

// --- the shared state and helpers of the step ---------------------------------

struct GestureRuntime {
  std::vector<std::unique_ptr<TouchTrack>> tracks;
  std::vector<std::unique_ptr<CGesture>> gestures;
  std::vector<GestureEvent> pending;
  int nextTrackId = 0;
  int nextGestureId = 0;
};
GestureRuntime& Gesture_Runtime();

// Adds a gesture to the list (updated in the current step when made during
// the updates).
void Gesture_Add(std::unique_ptr<CGesture> gesture);
const TouchTrack* Gesture_FindTrack(int id);

bool Gesture_DeviceTouching(int device);
void Gesture_DevicePosition(int device, int* x, int* y);
void Gesture_Dpi(float* x, float* y);
// Distance of a window-pixel offset in inches.
float Gesture_DistanceInches(float dx, float dy);
int Gesture_ViewAt(int x, int y);
void Gesture_ToRoom(int view, float x, float y, float* rx, float* ry);
void Gesture_ToGui(float x, float y, float* gx, float* gy);
// Appends the instances under the point that have event `type`.
void Gesture_InstancesAt(int x, int y, int type, std::vector<int32_t>* list);
void Gesture_Queue(int type, std::vector<std::pair<std::string, double>> fields, std::vector<int32_t> instances);

}  // namespace kv
