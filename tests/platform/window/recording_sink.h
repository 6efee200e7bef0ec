// A window event sink that writes down every call as text.
#pragma once
#include <string>
#include <vector>

#include "platform/window/window_events.h"

namespace kv::window::testing {

class RecordingSink : public WindowEventSink {
 public:
  std::vector<std::string> calls;
  bool takeAltF4 = false;

  void OnKeyDown(int vk, bool repeat, int modifiers) override {
    calls.push_back("down " + std::to_string(vk) + (repeat ? " repeat" : "") + Mods(modifiers));
  }
  void OnKeyUp(int vk, int modifiers) override { calls.push_back("up " + std::to_string(vk) + Mods(modifiers)); }
  void OnChar(uint16_t unit) override { calls.push_back("char " + std::to_string(unit)); }
  void OnMouseDown(int b, int x, int y) override { calls.push_back(Mouse("press", b, x, y)); }
  void OnMouseUp(int b, int x, int y) override { calls.push_back(Mouse("release", b, x, y)); }
  void OnMouseMove(int x, int y) override { calls.push_back("move " + std::to_string(x) + "," + std::to_string(y)); }
  bool OnWheel(bool up, int) override {
    calls.push_back(up ? "wheel up" : "wheel down");
    return true;
  }
  void OnActivate(bool active) override { calls.push_back(active ? "active" : "inactive"); }
  bool OnAltF4() override {
    calls.push_back("alt-f4");
    return takeAltF4;
  }
  void OnAltEnter() override { calls.push_back("alt-enter"); }
  void OnDeviceChange() override { calls.push_back("devices"); }
  void OnQuit() override { calls.push_back("quit"); }

  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(calls);
    return out;
  }

 private:
  static std::string Mods(int m) { return m == 0 ? "" : " mods " + std::to_string(m); }
  static std::string Mouse(const char* what, int b, int x, int y) {
    return std::string(what) + " " + std::to_string(b) + " at " + std::to_string(x) + "," + std::to_string(y);
  }
};

}  // namespace kv::window::testing
