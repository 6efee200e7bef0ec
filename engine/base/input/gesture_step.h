// Touch gestures: the pressed state of the ten pointer devices turned, once
// per step, into taps, double taps, drags with flicks, two-finger pinches
// and two-finger rotations. Recognised gestures queue gesture events (event
// kind 13): each carries its map fields (all numbers) and the ids of the
// instances under the point where it began; the world side raises them
// through the dispatch hook (engine/world/gesture_events.h).
//
// Distances are in inches of screen (the screen's pixels per inch), times
// in microseconds. Main thread only, inside the step.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kv {

// Gesture event types: the local event sub-number; the global one is
// 64 + type.
enum GestureEventType : int {
  kGestureTap = 0,
  kGestureDoubleTap = 1,
  kGestureDragStart = 2,
  kGestureDragging = 3,
  kGestureDragEnd = 4,
  kGestureFlick = 5,
  kGesturePinchStart = 6,
  kGesturePinchIn = 7,
  kGesturePinchOut = 8,
  kGesturePinchEnd = 9,
  kGestureRotateStart = 10,
  kGestureRotating = 11,
  kGestureRotateEnd = 12,
};
constexpr int kGestureGlobalOffset = 64;

// One queued event: its type, the fields of its map in order, and the ids
// of the instances that get the local event. The dispatcher may keep the
// map it made in `mapHandle` / `mapObject`; the release hook gets them back
// when the queue is emptied at the start of the next step.
struct GestureEvent {
  int type = 0;
  std::vector<std::pair<std::string, double>> fields;
  std::vector<int32_t> instances;
  int32_t mapHandle = -1;
  const void* mapObject = nullptr;

  double Field(const std::string& key, double missing = -1e300) const;
  bool Has(const std::string& key) const;
};

// The settings, with their defaults.
struct GestureSettings {
  uint64_t dragTime = 160000;  // microseconds
  float dragDistance = 0.1f;   // inches
  float flickSpeed = 2.0f;     // inches per second
  uint64_t doubleTapTime = 100000;
  float doubleTapDistance = 0.1f;
  float pinchDistance = 0.1f;
  float pinchAngleTowards = 45.0f;  // degrees
  float pinchAngleAway = 45.0f;
  uint64_t rotateTime = 160000;
  float rotateAngle = 5.0f;  // degrees
  bool tapCount = true;
};
GestureSettings& Gesture_Settings();

// What the gestures take from elsewhere. Null hooks: the defaults named.
struct GestureServices {
  // The runner's time (a steady clock).
  uint64_t (*nowMicroseconds)() = nullptr;
  // The screen's logical pixels per inch (the system's answer, 96 when it
  // has none).
  void (*screenDpi)(float* x, float* y) = nullptr;
  // Device d (0..9) touches, and its window position (the step bank:
  // button 1 held, device position).
  bool (*deviceTouching)(int device) = nullptr;
  void (*devicePosition)(int device, int* x, int* y) = nullptr;
  // The view under a window point, -1 when none (default: -1).
  int (*viewAt)(int x, int y) = nullptr;
  // A window point in room coordinates through the view (-1: through the
  // view under the point). Default: window coordinates.
  void (*windowToRoom)(int view, float x, float y, float* roomX, float* roomY) = nullptr;
  // A window point in GUI coordinates (default: the input state's
  // window-to-GUI transform).
  void (*windowToGui)(float x, float y, float* guiX, float* guiY) = nullptr;
  // Appends, without repeats, the ids of the instances under the window
  // point that have the gesture event `type` (default: none).
  void (*instancesAt)(int x, int y, int type, std::vector<int32_t>* list) = nullptr;
  // Raises one event (default: nothing), and lets its map go.
  void (*dispatch)(GestureEvent& event) = nullptr;
  void (*release)(GestureEvent& event) = nullptr;
};
GestureServices& Gesture_Services();
void Gesture_ResetServices();

// The step: drops last step's events, samples the touching devices, updates
// every gesture, dispatches the events queued, removes finished gestures
// and starts new ones.
void GestureStep();
// Destroys every gesture, track and queued event (shut-down first, tests).
void GestureReset();
// GestureReset, the default settings and no services (engine reset).
void Gesture_ResetState();

// The events of the last step, in queue order (tests, the debugger).
const std::vector<GestureEvent>& Gesture_LastEvents();
// Gestures alive now.
int Gesture_ActiveCount();

}  // namespace kv
