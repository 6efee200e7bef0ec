// Real plugging and unplugging through SDL's virtual joysticks: the device
// events reach the gamepad layer through the window procedure, as they do
// when a controller is connected to the machine.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/base/base_reset.h"
#include "engine/base/input/gamepad_system.h"
#include "engine/base/input/window_input.h"
#include "gamepad_fixture.h"
#include "platform/window/main_window.h"

namespace kv::testing {
namespace {

class GamepadSdlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Base_Reset();
    InstallGamepadFakes(nullptr);  // the SDL devices
    IO_InstallWindowSink();
  }
  void TearDown() override {
    for (int index = SDL_NumJoysticks() - 1; index >= 0; --index) {
      if (SDL_JoystickIsVirtual(index) == SDL_TRUE) SDL_JoystickDetachVirtual(index);
    }
    Base_Reset();
  }

  static int Attach(SDL_JoystickType type, const char* name, Uint16 vendor, Uint16 product, int buttons, int axes,
                    int hats) {
    SDL_VirtualJoystickDesc d;
    SDL_zero(d);
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = static_cast<Uint16>(type);
    d.naxes = static_cast<Uint16>(axes);
    d.nbuttons = static_cast<Uint16>(buttons);
    d.nhats = static_cast<Uint16>(hats);
    d.vendor_id = vendor;
    d.product_id = product;
    d.name = name;
    return SDL_JoystickAttachVirtualEx(&d);
  }
  static SDL_Joystick* Open(int deviceIndex) {
    return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(deviceIndex));
  }
  static void Pump() { window::Window_ProcessMessages(); }
  std::vector<std::string> TakeEvents() { return std::exchange(Record().events, {}); }
};

TEST_F(GamepadSdlTest, PlugReadAndUnplugVirtualDevices) {
  Gamepad_LoadMappings();
  Gamepad_Init();
  if (!Gamepad_Supported()) GTEST_SKIP() << "no SDL game-controller layer here";
  ASSERT_EQ(IO_WindowHooks().deviceChange, &Gamepad_OnDeviceChange);
  Pump();
  TakeEvents();

  const int pad = Attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER, "Virtual Pad", 0x1234, 0x5678, SDL_CONTROLLER_BUTTON_MAX,
                         SDL_CONTROLLER_AXIS_MAX, 0);
  if (pad < 0) GTEST_SKIP() << "virtual joysticks unavailable: " << SDL_GetError();
  Pump();
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"discovered 0"}));
  EXPECT_EQ(Gamepad_Get(0)->description(), "Virtual Pad");

  SDL_Joystick* js = Open(pad);
  ASSERT_NE(js, nullptr);
  SDL_JoystickSetVirtualButton(js, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickSetVirtualAxis(js, SDL_CONTROLLER_AXIS_LEFTY, -32768);
  Gamepad_Poll();
  EXPECT_EQ(Gamepad_Get(0)->button(12), 1.0f);
  EXPECT_FLOAT_EQ(Gamepad_Get(0)->axis(1), 1.0f);

  // A device SDL has no layout for, mapped by the built-in line of its
  // product.
  const int raw = Attach(SDL_JOYSTICK_TYPE_UNKNOWN, "Some Stick", 0x1a34, 0x0836, 13, 4, 1);
  ASSERT_GE(raw, 0);
  Pump();
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"discovered 4"}));
  EXPECT_EQ(Gamepad_Get(4)->description(), "Afterglow PS3 Controller");
  SDL_Joystick* rawJs = Open(raw);
  ASSERT_NE(rawJs, nullptr);
  SDL_JoystickSetVirtualButton(rawJs, 8, 1);
  SDL_JoystickSetVirtualHat(rawJs, 0, SDL_HAT_LEFT);
  Gamepad_Poll();
  EXPECT_EQ(Gamepad_Get(4)->button(16), 1.0f);  // back
  EXPECT_EQ(Gamepad_Get(4)->button(14), 1.0f);  // dpleft

  SDL_JoystickDetachVirtual(pad);
  Pump();
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"lost 0"}));
  Gamepad_PostConnected();
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"discovered 4"}));
}

}  // namespace
}  // namespace kv::testing
