#include "engine/base/input/window_input.h"

#include "engine/core/error.h"
#include "engine/base/input/io_state.h"
#include "platform/window/window_events.h"

namespace kv {

namespace {

class InputSink final : public window::WindowEventSink {
 public:
  void OnKeyDown(int vk, bool repeat, int) override { IO_OnKeyDown(vk, repeat); }
  void OnKeyUp(int vk, int) override { IO_OnKeyUp(vk); }
  void OnChar(uint16_t unit) override { IO_OnChar(unit); }
  void OnMouseDown(int button, int x, int y) override { IO_OnMouseDown(button, x, y); }
  void OnMouseUp(int button, int x, int y) override { IO_OnMouseUp(button, x, y); }
  void OnMouseMove(int x, int y) override { IO_OnMouseMove(x, y); }
  bool OnWheel(bool up, int) override {
    bool handled = false;
    if (up) {
      IO_OnWheelUp(&handled);
    } else {
      IO_OnWheelDown(&handled);
    }
    return handled;
  }
  void OnActivate(bool active) override {
    IO_Clear();
    if (!active && IO_WindowHooks().pause != nullptr) IO_WindowHooks().pause();
  }
  bool OnAltF4() override {
    if (!StartedByGameChange() || IO_WindowHooks().endGame == nullptr) return false;
    IO_WindowHooks().endGame();
    return true;
  }
  void OnAltEnter() override {
    if (IO_WindowHooks().altEnter != nullptr) IO_WindowHooks().altEnter();
  }
  void OnDeviceChange() override {
    if (IO_WindowHooks().deviceChange != nullptr) IO_WindowHooks().deviceChange();
  }
};

InputSink g_sink;

}  // namespace

WindowInputHooks& IO_WindowHooks() {
  static WindowInputHooks hooks;
  return hooks;
}

void IO_InstallWindowSink() { window::SetWindowEventSink(&g_sink); }

void IO_RemoveWindowSink() {
  if (window::GetWindowEventSink() == &g_sink) window::SetWindowEventSink(nullptr);
}

void IO_ResetWindowInput() {
  IO_RemoveWindowSink();
  IO_WindowHooks() = WindowInputHooks{};
}

}  // namespace kv
