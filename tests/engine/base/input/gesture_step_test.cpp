// Taps, drags, flicks, pinches and rotations from injected touches.
#include "engine/base/input/gesture_step.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/builtin_call.h"
#include "engine/base/input/gesture_builtins.h"
#include "gesture_fixture.h"

namespace kv::testing {
namespace {

using test_support::CallBuiltin;
using test_support::CallReal;
using test_support::CallText;

TEST_F(GestureTest, QuickPressIsATap) {
  FingerDown(1, 50, 60);
  EXPECT_EQ(Frame(), Names{});
  FingerUp(1, 50, 60);
  EXPECT_EQ(Frame(), Names{"tap"});
  const GestureEvent& tap = Last();
  EXPECT_EQ(tap.Field("tapcount"), 1);
  EXPECT_EQ(tap.Field("touch"), 0);
  EXPECT_EQ(tap.Field("rawposX"), 50);
  EXPECT_EQ(tap.Field("rawposY"), 60);
  EXPECT_EQ(tap.Field("posX"), 50);  // no views: room is window
  EXPECT_EQ(tap.Field("rawstartposX"), 50);
  EXPECT_EQ(tap.Field("rawdiffX"), 0);
  EXPECT_FALSE(tap.Has("isflick"));
  // The tap waits out the double-tap time, then ends without more events.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Frame(), Names{});
  EXPECT_EQ(Gesture_ActiveCount(), 0);
}

TEST_F(GestureTest, SecondQuickPressNearbyIsADoubleTap) {
  FingerDown(1, 50, 50);
  Frame();
  FingerUp(1, 50, 50);
  EXPECT_EQ(Frame(), Names{"tap"});
  FingerDown(1, 53, 52);  // 0.036 inch away, 1/60 s later
  EXPECT_EQ(Frame(), Names{});
  FingerUp(1, 53, 52);
  EXPECT_EQ(Frame(), (Names{"tap", "double_tap"}));
  EXPECT_EQ(Last(1).Field("tapcount"), 2);
  EXPECT_EQ(Last().Field("rawposX"), 53);

  // Too far for a double tap: a new tap of its own.
  for (int i = 0; i < 10; ++i) Frame();
  FingerDown(1, 50, 50);
  Frame();
  FingerUp(1, 50, 50);
  EXPECT_EQ(Frame(), Names{"tap"});
  FingerDown(1, 80, 50);
  Frame();
  FingerUp(1, 80, 50);
  EXPECT_EQ(Frame(), Names{"tap"});
  EXPECT_EQ(Last().Field("tapcount"), 1);
}

TEST_F(GestureTest, WithoutTapCountingADoublePressGivesOnlyTheDoubleTap) {
  Gesture_Settings().tapCount = false;
  Names all;
  auto frame = [&] {
    for (const std::string& n : Frame()) all.push_back(n);
  };
  FingerDown(1, 50, 50);
  frame();
  FingerUp(1, 50, 50);
  frame();
  FingerDown(1, 51, 50);
  frame();
  FingerUp(1, 51, 50);
  frame();
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(all, Names{"double_tap"});

  // A single press is reported once the double-tap time is over.
  all.clear();
  FingerDown(1, 50, 50);
  frame();
  FingerUp(1, 50, 50);
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(all, Names{"tap"});
}

TEST_F(GestureTest, FastMoveIsADragAndAFastReleaseAFlick) {
  FingerDown(1, 10, 10);
  EXPECT_EQ(Frame(), Names{});
  FingerMove(1, 40, 10);  // 0.3 inch in one step
  EXPECT_EQ(Frame(), Names{"drag_start"});
  EXPECT_EQ(Last().Field("rawposX"), 10);  // where the press began
  EXPECT_EQ(Last().Field("rawdiffX"), 0);
  FingerMove(1, 100, 20);
  EXPECT_EQ(Frame(), Names{"dragging"});
  EXPECT_EQ(Last().Field("rawposX"), 100);
  EXPECT_EQ(Last().Field("rawdiffX"), 90);
  EXPECT_EQ(Last().Field("rawdiffY"), 10);
  EXPECT_EQ(Last().Field("rawstartposX"), 10);
  FingerUp(1, 100, 20);
  EXPECT_EQ(Frame(), (Names{"drag_end", "flick"}));
  EXPECT_EQ(Last(1).Field("isflick"), 1);
  EXPECT_EQ(Last().Field("isflick"), 1);
  EXPECT_EQ(Frame(), Names{});
  EXPECT_EQ(Gesture_ActiveCount(), 0);
}

TEST_F(GestureTest, SlowReleaseEndsADragWithoutAFlick) {
  FingerDown(1, 10, 10);
  Frame();
  FingerMove(1, 30, 10);
  EXPECT_EQ(Frame(), Names{"drag_start"});
  FingerMove(1, 31, 10);
  EXPECT_EQ(Frame(), Names{"dragging"});
  EXPECT_EQ(Frame(), Names{});  // no movement, no dragging event
  FingerUp(1, 31, 10);
  EXPECT_EQ(Frame(), Names{"drag_end"});
  EXPECT_EQ(Last().Field("isflick"), 0);
}

TEST_F(GestureTest, HoldingStillPastTheDragTimeStartsADrag) {
  FingerDown(1, 10, 10);
  Names all;
  int frames = 0;
  while (all.empty() && frames < 30) {
    all = Frame();
    ++frames;
  }
  EXPECT_EQ(all, Names{"drag_start"});
  // The press began one frame before the first check; the drag time of
  // 0.16 s is passed in the tenth step after it.
  EXPECT_EQ(frames, 11);
  FingerUp(1, 10, 10);
  EXPECT_EQ(Frame(), Names{"drag_end"});
}

// The events of the given kinds, in order, over a run of frames.
Names Only(const Names& names, std::initializer_list<const char*> kinds) {
  Names out;
  for (const std::string& n : names) {
    for (const char* k : kinds) {
      if (n == k) out.push_back(n);
    }
  }
  return out;
}

TEST_F(GestureTest, SpreadingTwoFingersIsAPinchOut) {
  int x1 = 200, x2 = 300;
  FingerDown(1, x1, 100);
  FingerDown(2, x2, 100);
  Frame();
  Names pinch;
  std::vector<double> absolute;
  for (int i = 0; i < 5; ++i) {
    x1 -= 15;
    x2 += 15;
    FingerMove(1, x1, 100);
    FingerMove(2, x2, 100);
    const Names names = Frame();
    for (const std::string& n : Only(names, {"pinch_start", "pinch_out", "pinch_in", "pinch_end"})) pinch.push_back(n);
    for (const GestureEvent& e : Gesture_LastEvents()) {
      if (e.type == kGesturePinchOut) absolute.push_back(e.Field("absolutescale"));
    }
  }
  FingerUp(2, x2, 100);
  for (const std::string& n : Only(Frame(), {"pinch_end"})) pinch.push_back(n);
  // Made after the first spread (0.15 inch each), started in the next
  // step, then out in each later step; the lift ends it.
  EXPECT_EQ(pinch, (Names{"pinch_start", "pinch_out", "pinch_out", "pinch_out", "pinch_end"}));
  ASSERT_EQ(absolute.size(), 3u);
  // Distances 1.6 (start), 1.9, 2.2 and 2.5 inches: the scale is against the start.
  EXPECT_NEAR(absolute[0], 1.9 / 1.6, 1e-5);
  EXPECT_NEAR(absolute[1], 2.2 / 1.6, 1e-5);
  EXPECT_NEAR(absolute[2], 2.5 / 1.6, 1e-5);
}

TEST_F(GestureTest, TurningTwoFingersIsARotation) {
  constexpr double kPi = 3.14159265358979323846;
  const double cx = 300, cy = 300, r = 100;
  auto place = [&](double degrees, bool down) {
    const double a = degrees * kPi / 180.0;
    const int x1 = static_cast<int>(std::lround(cx + r * std::cos(a))),
              y1 = static_cast<int>(std::lround(cy + r * std::sin(a)));
    const int x2 = static_cast<int>(std::lround(cx - r * std::cos(a))),
              y2 = static_cast<int>(std::lround(cy - r * std::sin(a)));
    if (down) {
      FingerDown(1, x1, y1);
      FingerDown(2, x2, y2);
    } else {
      FingerMove(1, x1, y1);
      FingerMove(2, x2, y2);
    }
  };
  place(0, true);
  Frame();
  Names rotate;
  std::vector<double> relative;
  double lastAbsolute = 0;
  for (int step = 1; step <= 20; ++step) {
    place(3.0 * step, false);
    for (const std::string& n : Only(Frame(), {"rotate_start", "rotating", "rotate_end", "pinch_start"}))
      rotate.push_back(n);
    for (const GestureEvent& e : Gesture_LastEvents()) {
      if (e.type != kGestureRotating) continue;
      relative.push_back(e.Field("relativeangle"));
      lastAbsolute = e.Field("absoluteangle");
    }
  }
  FingerUp(1, 0, 0);
  for (const std::string& n : Only(Frame(), {"rotate_end"})) rotate.push_back(n);
  ASSERT_GE(rotate.size(), 3u);
  EXPECT_EQ(rotate.front(), "rotate_start");
  EXPECT_EQ(rotate.back(), "rotate_end");
  for (size_t i = 1; i + 1 < rotate.size(); ++i) EXPECT_EQ(rotate[i], "rotating");
  ASSERT_FALSE(relative.empty());
  for (double d : relative) EXPECT_NEAR(std::fabs(d), 3.0, 0.7);
  EXPECT_NEAR(std::fabs(lastAbsolute), 3.0 * static_cast<double>(relative.size()), 1.5);
}

TEST_F(GestureTest, ResetDropsGesturesAndQueuedEvents) {
  FingerDown(1, 10, 10);
  Frame();
  FingerUp(1, 10, 10);
  Frame();
  EXPECT_EQ(Gesture_LastEvents().size(), 1u);
  GestureReset();
  EXPECT_EQ(Gesture_ActiveCount(), 0);
  EXPECT_TRUE(Gesture_LastEvents().empty());
}

TEST(GestureBuiltins, SettersStoreAndGettersReadBack) {
  Builtin_FreeTable();
  Gesture_Settings() = GestureSettings{};
  RegisterGestureBuiltins();
  EXPECT_NEAR(CallReal("gesture_get_drag_time"), 0.16, 1e-12);
  EXPECT_NEAR(CallReal("gesture_get_flick_speed"), 2.0, 1e-6);
  EXPECT_EQ(CallReal("gesture_get_tap_count"), 1.0);
  CallBuiltin("gesture_double_tap_time", {0.3});
  EXPECT_EQ(CallReal("gesture_get_double_tap_time"), 0.3);
  EXPECT_EQ(Gesture_Settings().doubleTapTime, 300000u);
  CallBuiltin("gesture_rotate_time", {-2.0});
  EXPECT_EQ(CallReal("gesture_get_rotate_time"), 0.0);
  CallBuiltin("gesture_pinch_angle_away", {30.0});
  EXPECT_EQ(CallReal("gesture_get_pinch_angle_away"), 30.0);
  CallBuiltin("gesture_tap_count", {0.0});
  EXPECT_FALSE(Gesture_Settings().tapCount);
  Gesture_Settings() = GestureSettings{};
  Builtin_FreeTable();
}

}  // namespace
}  // namespace kv::testing
