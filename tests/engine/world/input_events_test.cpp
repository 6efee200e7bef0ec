// The keyboard, joystick and mouse passes over input fed through the window
// procedure.
#include "engine/world/input_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/input/legacy_joystick.h"
#include "events_fixture.h"
#include "tests/engine/base/input/input_fixture.h"

namespace kv {
namespace {

using namespace kv::testing;

// Instances contain the points of a 10 x 10 square at their position.
bool SquareContains(CInstance* i, float x, float y) {
  return x >= i->x && x < i->x + 10 && y >= i->y && y < i->y + 10;
}

class InputEventsTest : public EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    input_.Start();
    InputPass_Services().instanceContainsPoint = SquareContains;
  }
  void TearDown() override {
    input_.Stop();
    EventsTest::TearDown();
  }
  // The input part of a step: the update, then the three passes.
  std::vector<std::string> InputStep() {
    IO_CopyPointerSlots();
    IO_StartStep();
    HandleKeyboard();
    UpdateActiveLists();
    HandleJoystickEvents();
    UpdateActiveLists();
    HandleMouse();
    UpdateActiveLists();
    return TakeLog();
  }
  InputEnvironment input_;
};

TEST_F(InputEventsTest, HoldingAKeyForThreeSteps) {
  MakeObject(0, "obj_keys");
  struct {
    int kind, sub;
    const char* tag;
  } binds[] = {{EVENT_KEYBOARD, 'A', "K65"}, {EVENT_KEYPRESS, 'A', "P65"}, {EVENT_KEYRELEASE, 'A', "R65"},
               {EVENT_KEYBOARD, 0, "K0"},    {EVENT_KEYBOARD, 1, "K1"},    {EVENT_KEYPRESS, 0, "P0"},
               {EVENT_KEYPRESS, 1, "P1"},    {EVENT_KEYRELEASE, 0, "R0"},  {EVENT_KEYRELEASE, 1, "R1"}};
  for (const auto& b : binds) Bind(0, b.kind, b.sub, [this, tag = std::string(b.tag)](CInstance*, CInstance*) {
      log_.push_back(tag);
    });
  ObjectLists_Rebuild();
  Instance_Create(0, 0, 0);

  using Log = std::vector<std::string>;
  EXPECT_EQ(InputStep(), (Log{"K0", "P0", "R0"}));
  Down(SDL_SCANCODE_A);
  EXPECT_EQ(InputStep(), (Log{"K65", "P65", "K1", "P1", "R0"}));
  Down(SDL_SCANCODE_A, /*repeat=*/true);
  EXPECT_EQ(InputStep(), (Log{"K65", "K1", "P0", "R0"}));
  EXPECT_EQ(InputStep(), (Log{"K65", "K1", "P0", "R0"}));
  Up(SDL_SCANCODE_A);
  EXPECT_EQ(InputStep(), (Log{"R65", "K0", "P0", "R1"}));
  EXPECT_EQ(InputStep(), (Log{"K0", "P0", "R0"}));
}

TEST_F(InputEventsTest, ClickInsideAnInstance) {
  MakeObject(0, "obj_button");
  MakeObject(1, "obj_listener");
  for (auto [sub, tag] : {std::pair{MOUSE_LEFT_BUTTON, "button"}, {MOUSE_NO_BUTTON, "none"},
                          {MOUSE_LEFT_PRESS, "press"}, {MOUSE_LEFT_RELEASE, "release"}})
    BindLog(0, EVENT_MOUSE, sub, tag);
  for (auto [sub, tag] : {std::pair{MOUSE_GLOBAL_PRESS, "gpress"}, {MOUSE_GLOBAL_LEFT_PRESS, "gleftpress"},
                          {MOUSE_GLOBAL_LEFT_BUTTON, "gleft"}, {MOUSE_LEFT_PRESS, "press"}})
    BindLog(1, EVENT_MOUSE, sub, tag);
  ObjectLists_Rebuild();
  CInstance* inside = Instance_Create(100, 100, 0);
  CInstance* outside = Instance_Create(300, 300, 1);
  const std::string in = ":" + Id(inside), out = ":" + Id(outside);
  using Log = std::vector<std::string>;

  Move(105, 105);
  EXPECT_EQ(InputStep(), (Log{"none" + in}));
  Button(true, SDL_BUTTON_LEFT, 105, 105);
  // Archives of major version 1: held events before the presses.
  EXPECT_EQ(InputStep(), (Log{"button" + in, "gleft" + out, "press" + in, "gpress" + out, "gleftpress" + out}));
  EXPECT_EQ(InputStep(), (Log{"button" + in, "gleft" + out}));
  Button(false, SDL_BUTTON_LEFT, 105, 105);
  EXPECT_EQ(InputStep(), (Log{"none" + in, "release" + in}));

  World_Modes().layerEra = true;  // later archives: presses first
  Button(true, SDL_BUTTON_LEFT, 105, 105);
  EXPECT_EQ(InputStep(), (Log{"press" + in, "gpress" + out, "gleftpress" + out, "button" + in, "gleft" + out}));
}

TEST_F(InputEventsTest, EnterAndLeaveOncePerCrossing) {
  MakeObject(0, "obj_hover");
  BindLog(0, EVENT_MOUSE, MOUSE_ENTER, "enter");
  BindLog(0, EVENT_MOUSE, MOUSE_LEAVE, "leave");
  ObjectLists_Rebuild();
  CInstance* a = Instance_Create(0, 0, 0);
  const std::string id = ":" + Id(a);
  using Log = std::vector<std::string>;

  Move(50, 50);
  EXPECT_EQ(InputStep(), Log{});
  Move(5, 5);
  EXPECT_EQ(InputStep(), (Log{"enter" + id}));
  Move(6, 6);
  EXPECT_EQ(InputStep(), Log{});
  Move(60, 6);
  EXPECT_EQ(InputStep(), (Log{"leave" + id}));
  EXPECT_EQ(InputStep(), Log{});

  // An instance made under the mouse enters at its first pass.
  CInstance* b = Instance_Create(55, 0, 0);
  EXPECT_EQ(InputStep(), (Log{"enter:" + Id(b)}));
}

TEST_F(InputEventsTest, WheelAndHiddenWindow) {
  MakeObject(0, "obj_wheel");
  BindLog(0, EVENT_MOUSE, MOUSE_WHEEL_UP, "up");
  BindLog(0, EVENT_MOUSE, MOUSE_WHEEL_DOWN, "down");
  BindLog(0, EVENT_MOUSE, MOUSE_GLOBAL_PRESS, "gpress");
  ObjectLists_Rebuild();
  CInstance* i = Instance_Create(0, 0, 0);
  using Log = std::vector<std::string>;
  Wheel(1);
  Wheel(1);
  EXPECT_EQ(InputStep(), (Log{"up:" + Id(i)}));
  EXPECT_EQ(InputStep(), Log{});

  InputPass_Services().windowVisible = [] { return false; };
  Wheel(-1);
  Button(true, SDL_BUTTON_RIGHT);
  EXPECT_EQ(InputStep(), Log{});
}

int g_reads = 0;
bool FirstStickPushedLeftWithButton3(int index, window::LegacyJoystickPosition* out) {
  ++g_reads;
  if (index != 0) return false;
  *out = {};
  out->x = 100;
  out->y = 60000;
  out->buttons = 1u << 2;
  return true;
}

TEST_F(InputEventsTest, JoystickEventsOnlyWhenSomeObjectWantsThem) {
  IO_JoystickSource().position = FirstStickPushedLeftWithButton3;
  g_reads = 0;
  MakeObject(0, "obj_plain");
  BindLog(0, EVENT_STEP, 0, "step");
  ObjectLists_Rebuild();
  Instance_Create(0, 0, 0);
  InputStep();
  EXPECT_EQ(g_reads, 0);
  EXPECT_EQ(Joystick_PresentMask(), 0);

  InputPass_Reset();
  MakeObject(1, "obj_pad");
  for (int sub : {16, 17, 18, 19, 23, 24, 31})
    Bind(1, EVENT_MOUSE, sub, [this, sub](CInstance*, CInstance*) { log_.push_back(std::to_string(sub)); });
  ObjectLists_Rebuild();
  Instance_Create(0, 0, 1);
  EXPECT_EQ(InputStep(), (std::vector<std::string>{"16", "19", "23"}));
  EXPECT_EQ(Joystick_PresentMask(), 1);
}

}  // namespace
}  // namespace kv
