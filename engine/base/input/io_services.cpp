#include "engine/base/input/io_services.h"

#include <chrono>
#include <thread>

#include "engine/base/input/gamepad_system.h"
#include "engine/base/input/touch_input.h"
#include "platform/window/main_window.h"
#include "platform/window/system_input.h"

namespace kv {

namespace {

void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

InputServices Defaults() {
  InputServices s;
  s.directKeyDown = &window::DirectKeyDown;
  s.numLockOn = &window::NumLockOn;
  s.cursorScreenPosition = &window::CursorScreenPosition;
  s.processMessages = &window::Window_ProcessMessages;
  s.sleepMilliseconds = &SleepMs;
  s.gamepadPoll = &Gamepad_Poll;
  s.gamepadShutdown = &Gamepad_Shutdown;
  s.touchUpdate = &Touch_UpdateStep;
  return s;
}

}  // namespace

InputServices& IO_Services() {
  static InputServices services = Defaults();
  return services;
}

void IO_ResetServices() { IO_Services() = Defaults(); }

}  // namespace kv
