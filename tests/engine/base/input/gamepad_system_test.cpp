// Binding devices to pads, the connection events and the per-step poll.
#include "engine/base/input/gamepad_system.h"

#include <gtest/gtest.h>

#include "engine/base/input/gamepad_pad.h"
#include "engine/base/input/io_services.h"
#include "engine/base/input/window_input.h"
#include "gamepad_fixture.h"

namespace kv::testing {
namespace {

using Events = std::vector<std::string>;

TEST_F(GamepadTest, PluggingAndUnpluggingPostsEventsWithThePadIndex) {
  const int32_t early = devices_.PlugController("Early Pad");
  Gamepad_Init();
  EXPECT_EQ(Gamepad_Count(), 12);
  EXPECT_EQ(TakeEvents(), (Events{"discovered 0"}));
  EXPECT_EQ(Gamepad_Get(0)->description(), "Early Pad");

  const int32_t second = devices_.PlugController("Second Pad");
  const int32_t stick = devices_.PlugRaw("Odd Stick", 0x1234, 0x5678, 6, 2, 0);
  Gamepad_OnDeviceChange();
  EXPECT_EQ(TakeEvents(), (Events{"discovered 1", "discovered 4"}));
  EXPECT_EQ(Gamepad_Get(4)->description(), "Odd Stick");

  devices_.Unplug(early);
  devices_.Unplug(stick);
  Gamepad_OnDeviceChange();
  EXPECT_EQ(TakeEvents(), (Events{"lost 0", "lost 4"}));
  EXPECT_FALSE(Gamepad_Get(0)->connected());
  EXPECT_EQ(Gamepad_Get(0)->description(), "");
  EXPECT_EQ(devices_.closed, (std::vector<int32_t>{early, stick}));

  // The pool hands out the pad returned last; the freed slot is taken again.
  devices_.PlugRaw("Another Stick", 0x1111, 0x2222, 4, 2, 0);
  devices_.PlugController("Third Pad");
  Gamepad_OnDeviceChange();
  EXPECT_EQ(TakeEvents(), (Events{"discovered 4", "discovered 0"}));

  // A device change that changed nothing posts nothing.
  Gamepad_OnDeviceChange();
  EXPECT_EQ(TakeEvents(), Events{});
  EXPECT_TRUE(Gamepad_Get(1)->connected());
  (void)second;
}

TEST_F(GamepadTest, GameRestartReportsEveryConnectedPadAgain) {
  devices_.PlugController("A");
  devices_.PlugController("B");
  devices_.PlugRaw("C", 1, 2, 4, 2, 0);
  Gamepad_Init();
  TakeEvents();
  Gamepad_PostConnected();
  EXPECT_EQ(TakeEvents(), (Events{"discovered 0", "discovered 1", "discovered 4"}));
}

TEST_F(GamepadTest, EventsWaitForThePosterAndArriveInOrder) {
  Gamepad_Services().postSystemEvent = nullptr;
  devices_.PlugController("A");
  Gamepad_Init();
  devices_.PlugController("B");
  Gamepad_OnDeviceChange();
  EXPECT_TRUE(Record().events.empty());
  Gamepad_SetSystemEventPoster(
      [](const char* type, int pad) { Record().events.push_back(std::string(type) + " " + std::to_string(pad)); });
  EXPECT_EQ(TakeEvents(), (Events{"gamepad discovered 0", "gamepad discovered 1"}));
  EXPECT_TRUE(Gamepad_TakeKeptSystemEvents().empty());
}

TEST_F(GamepadTest, SlotPadsReadTheStandardLayout) {
  const int32_t id = devices_.PlugController("Pad");
  Gamepad_Init();
  auto& c = devices_.Find(id)->controller;
  c.buttons = (1u << input::kPadA) | (1u << input::kPadBack) | (1u << input::kPadDpadLeft);
  c.axes[input::kPadLeftX] = 16384;
  c.axes[input::kPadLeftY] = -32768;  // pushed up
  c.axes[input::kPadRightTrigger] = 32767;
  Gamepad_Poll();
  const Gamepad* pad = Gamepad_Get(0);
  ASSERT_EQ(pad->buttonCount(), 16);
  std::vector<float> buttons;
  for (int b = 0; b < 16; ++b) buttons.push_back(pad->button(b));
  EXPECT_EQ(buttons, (std::vector<float>{0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0}));
  EXPECT_FLOAT_EQ(pad->axis(0), 0.5f);
  EXPECT_FLOAT_EQ(pad->axis(1), 1.0f);  // upwards is positive on the slot pads
  EXPECT_EQ(pad->previousButton(12), 0.0f);
  Gamepad_Poll();
  EXPECT_EQ(pad->previousButton(12), 1.0f);
}

TEST_F(GamepadTest, PoolPadsReadRawDevicesWithoutAMapping) {
  const int32_t id = devices_.PlugRaw("Stick", 0x1, 0x2, 3, 2, 1);
  Gamepad_Init();
  auto& raw = devices_.Find(id)->raw;
  raw.buttons = {1, 0, 1};
  raw.axes = {-32768, 16384};
  raw.hats = {input::kHatUp | input::kHatLeft};
  Gamepad_Poll();
  const Gamepad* pad = Gamepad_Get(4);
  ASSERT_EQ(pad->buttonCount(), 3 + 4);
  ASSERT_EQ(pad->axisCount(), 2);
  std::vector<float> buttons;
  for (int b = 0; b < pad->buttonCount(); ++b) buttons.push_back(pad->button(b));
  EXPECT_EQ(buttons, (std::vector<float>{1, 0, 1, /*up right down left*/ 1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(pad->axis(0), -1.0f);
  EXPECT_FLOAT_EQ(pad->axis(1), 0.5f);
}

TEST_F(GamepadTest, AControllerWithoutAFreeSlotGetsTheMappedLayout) {
  for (const char* name : {"1", "2", "3", "4"}) devices_.PlugController(name);
  const int32_t fifth = devices_.PlugController("5");
  Gamepad_Init();
  EXPECT_EQ(Gamepad_Get(4)->description(), "5");
  auto& c = devices_.Find(fifth)->controller;
  c.buttons = (1u << input::kPadBack) | (1u << input::kPadGuide) | (1u << input::kPadY);
  c.axes[input::kPadLeftY] = 16384;  // down stays positive here
  Gamepad_Poll();
  const Gamepad* pad = Gamepad_Get(4);
  ASSERT_EQ(pad->buttonCount(), 17);
  EXPECT_EQ(pad->button(16), 1.0f);  // back
  EXPECT_EQ(pad->button(8), 1.0f);   // guide
  EXPECT_EQ(pad->button(3), 1.0f);   // y
  EXPECT_FLOAT_EQ(pad->axis(1), 0.5f);
}

// While the window is not active the slot pads are not read (they keep
// what they had) and the pool pads are lost, to be found again.
TEST_F(GamepadTest, AnInactiveWindowHoldsTheSlotPadsAndLosesThePoolPads) {
  const int32_t slot = devices_.PlugController("Pad");
  const int32_t stick = devices_.PlugRaw("Stick", 0x1, 0x2, 2, 0, 0);
  Gamepad_Init();
  TakeEvents();
  devices_.Find(slot)->controller.buttons = 1u << input::kPadA;
  devices_.Find(stick)->raw.buttons = {1, 0};
  Gamepad_Poll();
  Record().windowActive = false;
  devices_.Find(slot)->controller.buttons = 0;  // released while away: not seen
  Gamepad_Poll();
  Gamepad_Poll();
  const Gamepad* pad = Gamepad_Get(0);
  EXPECT_EQ(pad->button(12), 1.0f) << "held as it was";
  EXPECT_EQ(pad->previousButton(12), 1.0f) << "the press is not seen again";
  EXPECT_TRUE(pad->connected());
  const Gamepad* pool = Gamepad_Get(4);
  EXPECT_FALSE(pool->connected());
  EXPECT_EQ(pool->button(0), 0.0f) << "a lost pad's values are zeroed";
  EXPECT_EQ(pool->description(), "Stick") << "the pool pad stays bound";
  EXPECT_EQ(TakeEvents(), (Events{"lost 4"})) << "once";

  Record().windowActive = true;
  Gamepad_Poll();
  EXPECT_EQ(TakeEvents(), (Events{"discovered 4"}));
  EXPECT_EQ(pad->button(12), 0.0f);
  EXPECT_EQ(pool->button(0), 1.0f);
}

TEST_F(GamepadTest, AFailedReadLosesThePadUntilTheDeviceAnswersAgain) {
  const int32_t id = devices_.PlugController("Pad");
  Gamepad_Init();
  TakeEvents();
  devices_.Find(id)->info.controller = false;  // the fake stops answering as a controller
  devices_.Find(id)->controller.buttons = 1;
  Gamepad_Poll();
  EXPECT_EQ(TakeEvents(), (Events{"lost 0"}));
  EXPECT_EQ(Gamepad_Get(0)->description(), "");
  devices_.Find(id)->info.controller = true;
  Gamepad_OnDeviceChange();
  EXPECT_EQ(TakeEvents(), (Events{"discovered 0"}));
  EXPECT_EQ(Gamepad_Get(0)->description(), "Pad");
}

// A slot pad's motors get their speeds at every poll while the window is
// active; the pool pads have no vibration.
TEST_F(GamepadTest, VibrationIsSentToTheSlotPadsEveryStep) {
  const int32_t id = devices_.PlugController("Pad");
  const int32_t stick = devices_.PlugRaw("Stick", 0x1, 0x2, 2, 0, 0);
  Gamepad_Init();
  Gamepad_Get(0)->vibrationLeft = 0.25f;
  Gamepad_Get(0)->vibrationRight = 1.0f;
  Gamepad_Get(4)->vibrationLeft = 1.0f;
  Gamepad_Poll();
  Gamepad_Poll();
  const auto* d = devices_.Find(id);
  EXPECT_EQ(d->rumbleCalls, 2);
  EXPECT_FLOAT_EQ(d->rumbleLeft, 0.25f);
  EXPECT_FLOAT_EQ(d->rumbleRight, 1.0f);
  EXPECT_EQ(devices_.Find(stick)->rumbleCalls, 0);
  Record().windowActive = false;
  Gamepad_Poll();
  EXPECT_EQ(devices_.Find(id)->rumbleCalls, 2) << "nothing is sent while the window is inactive";
  Gamepad_Shutdown();
  EXPECT_EQ(devices_.Find(id)->rumbleCalls, 3);  // motors stopped
  EXPECT_FLOAT_EQ(devices_.Find(id)->rumbleLeft, 0.0f);
}

TEST_F(GamepadTest, OptionsAndAMissingDeviceLayer) {
  devices_.PlugController("Pad");
  devices_.PlugRaw("Stick", 1, 2, 4, 2, 0);

  // Gamepads not enabled: controllers get no slot pad.
  Gamepad_Init(GamepadInitOptions{false, false});
  EXPECT_FALSE(Gamepad_Get(0)->connected());
  EXPECT_EQ(Gamepad_Get(4)->description(), "Pad");
  EXPECT_EQ(Gamepad_Get(5)->description(), "Stick");

  // Slot pads only: four pads, no pool.
  Gamepad_Init(GamepadInitOptions{true, true});
  EXPECT_EQ(Gamepad_Count(), 4);
  EXPECT_TRUE(Gamepad_Get(0)->connected());
  EXPECT_EQ(Gamepad_Get(4), nullptr);

  devices_.startOk = false;
  TakeEvents();
  Gamepad_Init();
  EXPECT_FALSE(Gamepad_Supported());
  EXPECT_EQ(Gamepad_Count(), 12);
  for (int i = 0; i < 12; ++i) EXPECT_FALSE(Gamepad_Get(i)->connected());
  Gamepad_Poll();
  EXPECT_EQ(TakeEvents(), Events{});
}

TEST_F(GamepadTest, InitFillsTheInputHooksAndShutdownEmptiesTheList) {
  IO_ResetServices();
  IO_WindowHooks().deviceChange = nullptr;
  Gamepad_Init();
  EXPECT_EQ(IO_Services().gamepadPoll, &Gamepad_Poll);
  EXPECT_EQ(IO_WindowHooks().deviceChange, &Gamepad_OnDeviceChange);
  EXPECT_NE(std::find(Record().debug.begin(), Record().debug.end(), "Attempting to set gamepadcount to 12\n"),
            Record().debug.end());
  const int32_t id = devices_.PlugController("Late");
  IO_WindowHooks().deviceChange();
  EXPECT_TRUE(Gamepad_Get(0)->connected());
  Gamepad_Shutdown();
  EXPECT_EQ(Gamepad_Count(), 0);
  EXPECT_EQ(IO_WindowHooks().deviceChange, nullptr);
  EXPECT_EQ(devices_.stops, 1);
  EXPECT_EQ(devices_.closed, std::vector<int32_t>{id});
}

}  // namespace
}  // namespace kv::testing
