// The gamepad built-ins over pads fed by a fake device layer: dead zones,
// edges, the gp_ constants, settings with their range checks, mappings.
#include "engine/base/input/gamepad_builtins.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/builtin_call.h"
#include "engine/base/input/gamepad_values.h"
#include "gamepad_fixture.h"

namespace kv::testing {
namespace {

using test_support::CallBuiltin;
using test_support::CallReal;
using test_support::CallText;

constexpr double gp_face1 = 0x8001, gp_select = 0x8009, gp_axislh = 0x8011, gp_axislv = 0x8012;

class GamepadBuiltinsTest : public GamepadTest {
 protected:
  void SetUp() override {
    GamepadTest::SetUp();
    RegisterGamepadBuiltins();
  }
};

TEST(GamepadDeadZone, MapsValuesOutsideTheZoneOntoTheFullRange) {
  struct Case {
    float dz, in, out;
  } cases[] = {{0.2f, 0.1f, 0.0f},   {0.2f, 0.6f, 0.5f},   {0.2f, -1.0f, -1.0f}, {0.2f, -0.6f, -0.5f},
               {0.2f, 0.2f, 0.0f},   {0.0f, 0.05f, 0.05f}, {1.0f, 0.99f, 0.0f},  {1.0f, 1.0f, 1.0f},
               {1.0f, -1.0f, -1.0f}, {1.5f, 1.0f, 0.0f}};
  for (const Case& c : cases) {
    EXPECT_NEAR(Gamepad_ApplyDeadZone(c.in, c.dz), c.out, 1e-6) << "dz " << c.dz << " value " << c.in;
  }
}

TEST_F(GamepadBuiltinsTest, AxisValueAppliesThePadsDeadZone) {
  const int32_t id = devices_.PlugRaw("Stick", 1, 2, 2, 3, 0);
  Gamepad_Init();
  devices_.Find(id)->raw.axes = {-32768, 3277, 16384 + 3277 * 2};  // -1, about 0.1 and 0.7
  Gamepad_Poll();
  CallBuiltin("gamepad_set_axis_deadzone", {4.0, 0.2});
  EXPECT_NEAR(CallReal("gamepad_get_axis_deadzone", {4.0}), 0.2, 1e-7);
  EXPECT_NEAR(CallReal("gamepad_axis_value", {4.0, 0.0}), -1.0, 1e-6);
  EXPECT_EQ(CallReal("gamepad_axis_value", {4.0, 1.0}), 0.0);
  EXPECT_NEAR(CallReal("gamepad_axis_value", {4.0, 2.0}), (0.7 - 0.2) / 0.8, 1e-4);
  EXPECT_NEAR(CallReal("gamepad_axis_value", {4.0, double(0x8000)}), 1.0, 1e-6);  // axis 0 negated
  EXPECT_EQ(CallReal("gamepad_axis_value", {4.0, 7.0}), 0.0);                     // no such axis
  // An axis read as a button: the half beyond the dead zone.
  EXPECT_NEAR(CallReal("gamepad_button_value", {4.0, 0x1000 + 2.0}), 0.7, 1e-4);
  EXPECT_EQ(CallReal("gamepad_button_value", {4.0, 0x1000 + 1.0}), 0.0);
  EXPECT_EQ(CallReal("gamepad_button_value", {4.0, 0x1000 + 0.0}), 0.0);
  EXPECT_NEAR(CallReal("gamepad_button_value", {4.0, 0x3000 + 0.0}), 1.0, 1e-6);
  EXPECT_EQ(CallReal("gamepad_button_value", {4.0, 0x3000 + 2.0}), 0.0);
}

TEST_F(GamepadBuiltinsTest, PressedAndReleasedLastOneStep) {
  const int32_t id = devices_.PlugController("Pad");
  Gamepad_Init();
  auto& c = devices_.Find(id)->controller;
  auto step = [&](bool down) {
    c.buttons = down ? 1u << input::kPadA : 0u;
    Gamepad_Poll();
    return std::string(CallReal("gamepad_button_check_pressed", {0.0, gp_face1}) != 0 ? "p" : "-") +
           (CallReal("gamepad_button_check", {0.0, gp_face1}) != 0 ? "h" : "-") +
           (CallReal("gamepad_button_check_released", {0.0, gp_face1}) != 0 ? "r" : "-");
  };
  EXPECT_EQ(step(false), "---");
  EXPECT_EQ(step(true), "ph-");
  EXPECT_EQ(step(true), "-h-");
  EXPECT_EQ(step(false), "--r");
  EXPECT_EQ(step(false), "---");
}

TEST_F(GamepadBuiltinsTest, ButtonExactlyAtTheThresholdCountsAsDown) {
  const int32_t id = devices_.PlugRaw("Stick", 1, 2, 2, 0, 0);
  Gamepad_Init();
  CallBuiltin("gamepad_set_button_threshold", {4.0, 1.0});
  devices_.Find(id)->raw.buttons = {1, 0};
  Gamepad_Poll();
  EXPECT_EQ(CallReal("gamepad_button_check", {4.0, 0.0}), 1.0);
  EXPECT_EQ(CallReal("gamepad_button_check_pressed", {4.0, 0.0}), 1.0);
  EXPECT_EQ(CallReal("gamepad_button_check", {4.0, 1.0}), 0.0);
}

TEST_F(GamepadBuiltinsTest, GpConstantsFollowThePadsLayout) {
  const int32_t slot = devices_.PlugController("Pad");
  const int32_t stick = devices_.PlugRaw("Afterglow", 0x1a34, 0x0836, 13, 4, 1);
  Gamepad_LoadMappings();
  Gamepad_Init();
  auto& c = devices_.Find(slot)->controller;
  c.buttons = 1u << input::kPadBack;
  c.axes[input::kPadLeftY] = -32768;  // up
  auto& raw = devices_.Find(stick)->raw;
  raw.buttons[8] = 1;  // "back:b8"
  Gamepad_Poll();
  EXPECT_EQ(CallReal("gamepad_button_check", {0.0, gp_select}), 1.0);
  EXPECT_NEAR(CallReal("gamepad_axis_value", {0.0, gp_axislv}), -1.0, 1e-6);  // up reads negative
  EXPECT_NEAR(CallReal("gamepad_axis_value", {0.0, 1.0}), 1.0, 1e-6);
  EXPECT_EQ(CallReal("gamepad_axis_value", {0.0, gp_axislh}), 0.0);
  EXPECT_EQ(CallReal("gamepad_button_check", {0.0, double(0x8020)}), 0.0);  // unknown constant: button 0
  // Mapped pad: raw button 8 is output 16 ("back"); gp_select reads output 8.
  EXPECT_EQ(CallText("gamepad_get_description", {4.0}), "Afterglow PS3 Controller");
  EXPECT_EQ(CallReal("gamepad_button_check", {4.0, 16.0}), 1.0);
  EXPECT_EQ(CallReal("gamepad_button_check", {4.0, gp_select}), 0.0);
  raw.buttons[8] = 0;
  raw.buttons[12] = 1;  // "guide:b12"
  Gamepad_Poll();
  EXPECT_EQ(CallReal("gamepad_button_check", {4.0, gp_select}), 1.0);
  EXPECT_EQ(CallReal("gamepad_button_count", {4.0}), 17.0);
}

TEST_F(GamepadBuiltinsTest, SettingsRangesCountsAndBadPads) {
  devices_.PlugController("Pad");
  Gamepad_Init();
  EXPECT_EQ(CallReal("gamepad_get_device_count"), 12.0);
  EXPECT_EQ(CallReal("gamepad_is_supported"), 1.0);
  EXPECT_EQ(CallReal("gamepad_is_connected", {0.0}), 1.0);
  EXPECT_EQ(CallReal("gamepad_is_connected", {1.0}), 0.0);
  EXPECT_EQ(CallReal("gamepad_button_count", {0.0}), 16.0);
  EXPECT_EQ(CallReal("gamepad_axis_count", {0.0}), 4.0);
  EXPECT_EQ(CallReal("gamepad_button_count", {1.0}), 0.0);  // not connected
  EXPECT_EQ(CallReal("gamepad_get_button_threshold", {0.0}), 0.5);

  CallBuiltin("gamepad_set_button_threshold", {0.0, 1.5});
  CallBuiltin("gamepad_set_axis_deadzone", {0.0, -0.1});
  EXPECT_EQ(Record().errors, (std::vector<std::string>{"Button threshold is outside the accepted range",
                                                       "Axis dead zone is outside the accepted range"}));
  EXPECT_EQ(CallReal("gamepad_get_button_threshold", {0.0}), 0.5);
  EXPECT_EQ(CallReal("gamepad_get_axis_deadzone", {0.0}), 0.0);

  for (double bad : {-1.0, 12.0, 1e9}) {
    EXPECT_EQ(CallReal("gamepad_is_connected", {bad}), 0.0);
    EXPECT_EQ(CallText("gamepad_get_description", {bad}), "");
    EXPECT_EQ(CallReal("gamepad_button_check", {bad, 0.0}), 0.0);
    EXPECT_EQ(CallReal("gamepad_axis_value", {bad, 0.0}), 0.0);
    CallBuiltin("gamepad_set_button_threshold", {bad, 0.3});  // nothing happens
  }
  CallBuiltin("gamepad_set_vibration", {0.0, 2.0, -1.0});
  EXPECT_EQ(Gamepad_Get(0)->vibrationLeft, 1.0f);
  EXPECT_EQ(Gamepad_Get(0)->vibrationRight, 0.0f);

  Record().debug.clear();
  CallBuiltin("gamepad_set_colour", {0.0, double(0x332211)});
  EXPECT_EQ(Record().debug, std::vector<std::string>{"setting pad color to 0x1112233\n"});
}

TEST_F(GamepadBuiltinsTest, MissingDeviceLayerIsReportedOnce) {
  devices_.startOk = false;
  Gamepad_Init();
  Record().debug.clear();
  EXPECT_EQ(CallReal("gamepad_is_supported"), 0.0);
  EXPECT_EQ(CallReal("gamepad_button_check", {0.0, 0.0}), 0.0);
  EXPECT_EQ(CallReal("gamepad_axis_value", {0.0, 0.0}), 0.0);
  EXPECT_EQ(Record().debug, std::vector<std::string>{"!!!!! SDL game controller not found. Gamepad support disabled"});
}

TEST_F(GamepadBuiltinsTest, TheAfterglowLineRoundTripsThroughTheMappingText) {
  unsetenv("SDL_GAMECONTROLLERCONFIG");
  Gamepad_LoadMappings();
  const std::string text = CallText("gamepad_get_hardware_mappings");
  const std::string afterglow =
      "341a3608000000000000504944564944,Afterglow PS3 Controller,platform:Windows,a:b1,b:b2,x:b0,y:b3,"
      "leftshoulder:b4,rightshoulder:b5,lefttrigger:b6,righttrigger:b7,guide:b12,start:b9,leftstick:b10,"
      "rightstick:b11,dpup:h0.1,dpdown:h0.4,dpleft:h0.8,dpright:h0.2,leftx:a0,lefty:a1,rightx:a2,righty:a3,"
      "back:b8,\n";
  EXPECT_NE(text.find(afterglow), std::string::npos) << text;

  // Parsing the text again gives the same mappings, newest first.
  const int before = Gamepad_MappingCount();
  Gamepad_ClearMappings();
  const std::string line = afterglow.substr(0, afterglow.size() - 1);
  CallBuiltin("gamepad_add_hardware_mapping_from_string", {line});
  EXPECT_EQ(CallText("gamepad_get_hardware_mappings"), afterglow);
  EXPECT_EQ(before, 2);

  Record().debug.clear();
  CallBuiltin("gamepad_add_hardware_mapping_from_string", {std::string("no commas")});
  EXPECT_EQ(Record().debug, std::vector<std::string>{"Unable to parse mapping string - no commas\n"});
}

TEST_F(GamepadBuiltinsTest, EnvironmentMappingIsReadLastAndWins) {
  setenv("SDL_GAMECONTROLLERCONFIG", "341a3608000000000000504944564944,Renamed Afterglow,a:b0,platform:Windows", 1);
  Gamepad_LoadMappings();
  unsetenv("SDL_GAMECONTROLLERCONFIG");
  ASSERT_EQ(Gamepad_MappingCount(), 3);
  const GamepadMapping* m = Gamepad_FindMapping("341A3608000000000000504944564944", 0);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->name, "Renamed Afterglow");
}

}  // namespace
}  // namespace kv::testing
