// Gestures from fingers injected into the touch layer, one step per frame
// of 1/60 s on a fake clock, on a screen of 100 pixels per inch.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/input/gesture_step.h"
#include "engine/base/input/io_state.h"
#include "engine/base/input/touch_input.h"
#include "input_fixture.h"

namespace kv::testing {

inline uint64_t& FakeClock() {
  static uint64_t now = 0;
  return now;
}

constexpr uint64_t kFrameMicroseconds = 16667;

inline void InstallGestureFakes() {
  FakeClock() = 1000000;
  Gesture_Services().nowMicroseconds = [] { return FakeClock(); };
  Gesture_Services().screenDpi = [](float* x, float* y) { *x = *y = 100.0f; };
}

// Finger n of one touch surface.
inline void FingerDown(int finger, int x, int y) { Touch_OnFingerDown(1, finger, x, y); }
inline void FingerMove(int finger, int x, int y) { Touch_OnFingerMove(1, finger, x, y); }
inline void FingerUp(int finger, int x, int y) { Touch_OnFingerUp(1, finger, x, y); }

inline const char* GestureName(int type) {
  static const char* names[] = {"tap",          "double_tap",  "drag_start", "dragging",  "drag_end",
                                "flick",        "pinch_start", "pinch_in",   "pinch_out", "pinch_end",
                                "rotate_start", "rotating",    "rotate_end"};
  return type >= 0 && type <= 12 ? names[type] : "?";
}

class GestureTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    InstallGestureFakes();
  }
  // One step: the input update and the gesture step. Returns the names of
  // the events it queued.
  std::vector<std::string> Frame() {
    FakeClock() += kFrameMicroseconds;
    IO_CopyPointerSlots();
    IO_StartStep();
    GestureStep();
    std::vector<std::string> names;
    for (const GestureEvent& e : Gesture_LastEvents()) names.push_back(GestureName(e.type));
    return names;
  }
  const GestureEvent& Last(int back = 0) const {
    const auto& events = Gesture_LastEvents();
    return events[events.size() - 1 - static_cast<size_t>(back)];
  }
};

using Names = std::vector<std::string>;

}  // namespace kv::testing
