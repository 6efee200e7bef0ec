#include "engine/base/input/input_builtins.h"

#include <string>
#include <vector>

#include "engine/core/builtin_function.h"
#include "engine/core/value.h"
#include "engine/base/input/file_dialogs.h"
#include "engine/base/input/legacy_joystick.h"
#include "input_fixture.h"
#include "tests/support/builtin_call.h"

namespace kv::testing {
namespace {

using test_support::CallBuiltin;
using test_support::CallReal;
using test_support::CallText;

class InputBuiltinsTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    InitInputFunctions(/*majorVersionAbove1=*/false);
  }
};

TEST_F(InputBuiltinsTest, KeyboardChecksOfPseudoKeysAndBadKeys) {
  Step();
  EXPECT_EQ(CallReal("keyboard_check", {0}), 1);  // vk_nokey with nothing held
  EXPECT_EQ(CallReal("keyboard_check", {1}), 0);
  EXPECT_EQ(CallReal("keyboard_check_pressed", {0}), 1);
  EXPECT_EQ(CallReal("keyboard_check_released", {0}), 1);
  Down(SDL_SCANCODE_A);
  Step();
  struct Case {
    const char* name;
    double key, result;
  } cases[] = {{"keyboard_check", 0, 0},          {"keyboard_check", 1, 1},          {"keyboard_check", 65, 1},
               {"keyboard_check", 256, 0},        {"keyboard_check", -1, 0},         {"keyboard_check_pressed", 0, 0},
               {"keyboard_check_pressed", 1, 1},  {"keyboard_check_pressed", 65, 1}, {"keyboard_check_pressed", 300, 0},
               {"keyboard_check_released", 1, 0}, {"keyboard_check_released", 0, 1}};
  for (const Case& c : cases) EXPECT_EQ(CallReal(c.name, {c.key}), c.result) << c.name << "(" << c.key << ")";
  EXPECT_TRUE(Keyboard_Check(65));
  EXPECT_FALSE(Keyboard_Check(66));
}

TEST_F(InputBuiltinsTest, KeyMapBuiltins) {
  EXPECT_EQ(CallReal("keyboard_get_map", {300}), 300);
  EXPECT_EQ(CallReal("keyboard_get_map", {-3}), -3);
  CallBuiltin("keyboard_set_map", {65, 66});
  EXPECT_EQ(CallReal("keyboard_get_map", {65}), 66);
  Down(SDL_SCANCODE_A);
  Step();
  EXPECT_EQ(CallReal("keyboard_check", {66}), 1);
  EXPECT_EQ(CallReal("keyboard_check", {65}), 0);
  CallBuiltin("keyboard_unset_map");
  EXPECT_EQ(CallReal("keyboard_get_map", {65}), 65);
}

TEST_F(InputBuiltinsTest, MouseChecksWheelAndClears) {
  Step();
  EXPECT_EQ(CallReal("mouse_check_button", {0}), 1);
  EXPECT_EQ(CallReal("mouse_check_button", {-1}), 0);
  Button(true, SDL_BUTTON_LEFT);
  Button(true, SDL_BUTTON_MIDDLE);
  Wheel(-1);
  Step();
  EXPECT_EQ(CallReal("mouse_check_button", {-1}), 1);
  EXPECT_EQ(CallReal("mouse_check_button", {4}), 0);
  EXPECT_EQ(CallReal("mouse_check_button_pressed", {3}), 1);
  EXPECT_EQ(CallReal("mouse_check_button_released", {0}), 1);
  EXPECT_EQ(CallReal("mouse_wheel_down"), 1);
  EXPECT_EQ(CallReal("mouse_wheel_up"), 0);
  CallBuiltin("mouse_clear", {4});
  EXPECT_EQ(CallReal("mouse_check_button", {1}), 1);
  CallBuiltin("mouse_clear", {-1});
  EXPECT_EQ(CallReal("mouse_check_button", {0}), 1);
  Step();  // cleared in the window bank as well
  EXPECT_EQ(CallReal("mouse_check_button", {-1}), 0);
}

TEST_F(InputBuiltinsTest, ClearsPumpTheWindowFirst) {
  PumpAction() = [] {
    Down(SDL_SCANCODE_Q);  // arrives during the pump
    return true;
  };
  CallBuiltin("keyboard_clear", {'Q'});
  Step();
  EXPECT_EQ(CallReal("keyboard_check", {'Q'}), 0);
  PumpAction() = [] {
    Text("abc");
    return true;
  };
  CallBuiltin("io_clear");
  Step();
  EXPECT_STREQ(IO_GetKeyboardString(), "");
}

TEST_F(InputBuiltinsTest, KeyboardWaitReturnsAtTheNextKeyDown) {
  Down(SDL_SCANCODE_A);
  Up(SDL_SCANCODE_A);
  Step();
  ASSERT_EQ(IO_GetLastKey(), 'A');
  int pumps = 0;
  PumpAction() = [&pumps] {
    if (++pumps == 4) Down(SDL_SCANCODE_A);  // the same key again
    return true;
  };
  CallBuiltin("keyboard_wait");
  EXPECT_EQ(pumps, 4);

  // A closed window ends the wait.
  pumps = 0;
  PumpAction() = [&pumps] { return ++pumps < 3; };
  CallBuiltin("keyboard_wait");
  EXPECT_EQ(pumps, 3);

  pumps = 0;
  PumpAction() = [&pumps] {
    if (++pumps == 2) Button(true, SDL_BUTTON_RIGHT);
    return true;
  };
  CallBuiltin("mouse_wait");
  EXPECT_EQ(pumps, 2);
}

TEST_F(InputBuiltinsTest, DirectStateAndPlatformStubs) {
  DirectKeys() = {'X', 1};
  EXPECT_EQ(CallReal("keyboard_check_direct", {'X'}), 1);
  EXPECT_EQ(CallReal("keyboard_check_direct", {1}), 1);
  EXPECT_EQ(CallReal("keyboard_check_direct", {'Y'}), 0);
  EXPECT_EQ(CallReal("keyboard_check_direct", {-1}), 0);
  IO_Services().numLockOn = [] { return true; };
  EXPECT_EQ(CallReal("keyboard_get_numlock"), 1);
  CallBuiltin("keyboard_set_numlock", {0});
  CallBuiltin("keyboard_key_press", {'W'});
  Step();
  EXPECT_EQ(CallReal("keyboard_check", {'W'}), 0);
  RValue none = CallBuiltin("gpio_get", {1});
  EXPECT_EQ(KindOf(&none), KIND_UNDEFINED);
  CallBuiltin("device_mouse_dbclick_enable", {1});
  EXPECT_TRUE(Input_DoubleClickEnabled());
}

TEST_F(InputBuiltinsTest, RegistrationDependsOnTheArchiveVersion) {
  EXPECT_GE(Builtin_FindIndex("joystick_pov"), 0);
  EXPECT_LT(Builtin_FindIndex("keyboard_virtual_show"), 0);
  const int count1 = Builtin_Count();
  EXPECT_EQ(count1, 43);
  EXPECT_STREQ(Builtin_Entry(0)->name, "keyboard_get_numlock");
  EXPECT_EQ(Builtin_FindIndex("joystick_exists"), 16);
  EXPECT_EQ(Builtin_FindIndex("keyboard_clear"), 30);
  EXPECT_STREQ(Builtin_Entry(count1 - 1)->name, "F_GPIO_Set_Function");

  Builtin_FreeTable();
  InitInputFunctions(true);
  EXPECT_LT(Builtin_FindIndex("joystick_pov"), 0);
  EXPECT_EQ(Builtin_FindIndex("keyboard_virtual_show"), 16);
  EXPECT_EQ(Builtin_Entry(16)->argc, 4);
  EXPECT_EQ(Builtin_Count(), 33);
}

// Two fake joysticks: the first centred with a hat, the second pushed.
bool FakeCaps(int index, window::LegacyJoystickCaps* out) {
  if (index != 0) return false;
  out->name = "Stick";
  out->axes = 4;
  out->buttons = 12;
  out->hasPov = true;
  return true;
}
window::LegacyJoystickPosition& FakePosition() {
  static window::LegacyJoystickPosition p;
  return p;
}
bool FakeRead(int index, window::LegacyJoystickPosition* out) {
  if (index != 0) return false;
  *out = FakePosition();
  return true;
}

TEST_F(InputBuiltinsTest, JoysticksThroughTheLegacyInterface) {
  IO_JoystickSource().caps = FakeCaps;
  IO_JoystickSource().position = FakeRead;
  FakePosition() = {};
  EXPECT_EQ(CallReal("joystick_exists", {1}), 1);
  EXPECT_EQ(CallReal("joystick_exists", {2}), 0);
  EXPECT_EQ(CallReal("joystick_exists", {7}), 1);  // any id but 2 is the first
  EXPECT_EQ(CallText("joystick_name", {1}), "Stick");
  EXPECT_EQ(CallText("joystick_name", {2}), "");
  EXPECT_EQ(CallReal("joystick_axes", {1}), 4);
  EXPECT_EQ(CallReal("joystick_buttons", {2}), 0);
  EXPECT_EQ(CallReal("joystick_has_pov", {1}), 1);
  EXPECT_EQ(CallReal("joystick_pov", {1}), -1);  // centred
  EXPECT_EQ(CallReal("joystick_pov", {2}), -1);  // absent
  EXPECT_EQ(CallReal("joystick_direction", {2}), 101);

  struct Dir {
    unsigned x, y;
    double code;
  } dirs[] = {{0, 0, 103},         {32768, 0, 104},     {65535, 19999, 105}, {19999, 32768, 100}, {32768, 32768, 101},
              {44001, 44000, 102}, {0, 65535, 97},      {44000, 44001, 98},  {65535, 65535, 99}};
  for (const Dir& d : dirs) {
    FakePosition().x = d.x;
    FakePosition().y = d.y;
    EXPECT_EQ(CallReal("joystick_direction", {1}), d.code) << d.x << "," << d.y;
  }
  FakePosition() = {};
  FakePosition().x = 0;
  FakePosition().z = 65534;
  FakePosition().pov = 9000;
  FakePosition().buttons = 0x80000002u;
  EXPECT_EQ(CallReal("joystick_xpos", {1}), -1);
  EXPECT_EQ(CallReal("joystick_zpos", {1}), 1);
  EXPECT_EQ(CallReal("joystick_ypos", {2}), 0);
  EXPECT_EQ(CallReal("joystick_pov", {1}), 90);
  for (auto [button, down] : {std::pair{2.0, 1.0}, {32.0, 1.0}, {1.0, 0.0}, {33.0, 0.0}, {0.0, 0.0}})
    EXPECT_EQ(CallReal("joystick_check_button", {1, button}), down) << button;
}

// Without a main window the file dialogs answer cancelled.
TEST(FileDialogTest, DialogsAnswerCancelledWithoutAWindowAndSavesTakeTheFilterExtension) {
  EXPECT_FALSE(Dialog_GetOpenFileName("All|*.*", "", "", "Open").has_value());
  EXPECT_FALSE(Dialog_GetSaveFileName("All|*.*", "a.txt", "Save", "").has_value());
  EXPECT_EQ(Dialog_DefaultSaveExtension("Text files|*.txt|All|*.*"), "txt");
  EXPECT_EQ(Dialog_DefaultSaveExtension("Saves|*.sav"), "sav");
  EXPECT_EQ(Dialog_DefaultSaveExtension("no bars"), "");
  EXPECT_EQ(Dialog_DefaultSaveExtension(nullptr), "");
}

}  // namespace
}  // namespace kv::testing
