// Fingers as pointer devices: device assignment, the per-step fold, the
// pointer slots, and the SDL finger events reaching the touch layer.
#include "engine/base/input/touch_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/base/input/io_state.h"
#include "input_fixture.h"
#include "platform/input/touch_events.h"

namespace kv::testing {
namespace {

class TouchInputTest : public InputTest {
 protected:
  static void StepFrame() {
    IO_CopyPointerSlots();
    IO_StartStep();
  }
  static std::string Edges(int device) {
    std::string s;
    s += IO_MousePressed(1, device) ? 'p' : '-';
    s += IO_MouseDown(1, device) ? 'h' : '-';
    s += IO_MouseReleased(1, device) ? 'r' : '-';
    return s;
  }
};

TEST_F(TouchInputTest, FingersTakeTheLowestFreeDevice) {
  Touch_OnFingerDown(1, 10, 5, 6);
  Touch_OnFingerDown(1, 11, 50, 60);
  Touch_OnFingerDown(2, 10, 70, 80);  // same finger number on another surface
  EXPECT_EQ(Touch_DeviceOfFinger(1, 10), 0);
  EXPECT_EQ(Touch_DeviceOfFinger(1, 11), 1);
  EXPECT_EQ(Touch_DeviceOfFinger(2, 10), 2);
  StepFrame();
  // The first finger is the mouse.
  EXPECT_EQ(Edges(0), "ph-");
  EXPECT_EQ(IO_MouseX(0), 5);
  EXPECT_EQ(Edges(1), "ph-");
  EXPECT_EQ(IO_MouseX(1), 50);
  EXPECT_EQ(IO_MouseY(1), 60);
  EXPECT_EQ(IO_GetMouseButton(1), 1);
  EXPECT_EQ(IO_LivePointerSlots()[1].state & kPointerDown, kPointerDown);

  Touch_OnFingerMove(1, 11, 55, 65);
  Touch_OnFingerUp(1, 10, 7, 8);
  StepFrame();
  EXPECT_EQ(Edges(0), "--r");
  EXPECT_EQ(Edges(1), "-h-");
  EXPECT_EQ(IO_MouseX(1), 55);

  // Device 0 is free again; a press and lift within one step shows both edges.
  Touch_OnFingerDown(1, 12, 1, 1);
  EXPECT_EQ(Touch_DeviceOfFinger(1, 12), 0);
  Touch_OnFingerUp(1, 11, 90, 91);
  Touch_OnFingerDown(1, 13, 3, 3);
  Touch_OnFingerUp(1, 13, 4, 4);
  EXPECT_EQ(Touch_DeviceOfFinger(1, 13), -1);
  StepFrame();
  EXPECT_EQ(Edges(1), "p-r");
  EXPECT_EQ(IO_MouseX(1), 4);
  EXPECT_EQ(IO_LivePointerSlots()[1].state, 0u);
  StepFrame();
  EXPECT_EQ(Edges(1), "---");
}

TEST_F(TouchInputTest, AnEleventhFingerIsIgnored) {
  for (int f = 0; f < 10; ++f) Touch_OnFingerDown(1, f, f, f);
  Touch_OnFingerDown(1, 99, 500, 500);
  Touch_OnFingerMove(1, 99, 501, 501);
  Touch_OnFingerUp(1, 99, 502, 502);
  EXPECT_EQ(Touch_DeviceOfFinger(1, 99), -1);
  StepFrame();
  for (int d = 0; d < 10; ++d) EXPECT_EQ(IO_MouseX(d), d) << d;
}

TEST_F(TouchInputTest, SdlFingerEventsReachTheTouchLayer) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* w = SDL_CreateWindow("touch", 0, 0, 200, 100, SDL_WINDOW_HIDDEN);
  ASSERT_NE(w, nullptr) << SDL_GetError();
  Touch_Install();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  auto push = [w](Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.windowID = SDL_GetWindowID(w);
    SDL_PushEvent(&e);
  };
  push(SDL_FINGERDOWN, 1, 0.5f, 0.25f);
  push(SDL_FINGERDOWN, 2, 0.1f, 0.9f);
  push(SDL_FINGERMOTION, 2, 0.2f, 0.5f);
  push(SDL_FINGERDOWN, 3, std::nanf(""), 1e30f);  // a broken event stays harmless
  StepFrame();
  EXPECT_EQ(IO_MouseX(0), 100);
  EXPECT_EQ(IO_MouseY(0), 25);
  EXPECT_EQ(IO_MouseX(1), 40);
  EXPECT_EQ(IO_MouseY(1), 50);
  EXPECT_TRUE(IO_MouseDown(1, 2));
  EXPECT_EQ(IO_MouseX(2), 0);
  EXPECT_EQ(IO_MouseY(2), 200);
  push(SDL_FINGERUP, 1, 0.5f, 0.25f);
  StepFrame();
  EXPECT_TRUE(IO_MouseReleased(1, 0));

  Touch_Remove();
  push(SDL_FINGERDOWN, 9, 0.5f, 0.5f);
  EXPECT_EQ(Touch_DeviceOfFinger(7, 9), -1);
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_DestroyWindow(w);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace kv::testing
