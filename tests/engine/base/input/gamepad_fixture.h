// Gamepads over a fake device layer: tests plug and unplug devices, set
// their state, and read what the gamepad layer posted and printed.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/base_reset.h"
#include "engine/base/input/gamepad_mapping.h"
#include "engine/base/input/gamepad_pad.h"
#include "engine/base/input/gamepad_services.h"
#include "engine/base/input/gamepad_system.h"
#include "platform/input/gamepad_devices.h"

namespace kv::testing {

class FakePadDevices final : public input::GamepadDevices {
 public:
  struct Device {
    input::PadDeviceInfo info;
    input::ControllerState controller;
    input::RawPadState raw;
    float rumbleLeft = 0, rumbleRight = 0;
    int rumbleCalls = 0;
  };

  bool Start() override { return startOk; }
  void Stop() override { ++stops; }
  void Update() override { ++updates; }
  std::vector<input::PadDeviceInfo> Devices() override {
    std::vector<input::PadDeviceInfo> out;
    for (const Device& d : devices) out.push_back(d.info);
    return out;
  }
  bool ReadController(int32_t id, input::ControllerState* out) override {
    Device* d = Find(id);
    if (d == nullptr || !d->info.controller) return false;
    *out = d->controller;
    return true;
  }
  bool ReadRaw(int32_t id, input::RawPadState* out) override {
    Device* d = Find(id);
    if (d == nullptr) return false;
    *out = d->raw;
    return true;
  }
  void SetRumble(int32_t id, float left, float right) override {
    if (Device* d = Find(id)) {
      d->rumbleLeft = left;
      d->rumbleRight = right;
      ++d->rumbleCalls;
    }
  }
  void Close(int32_t id) override { closed.push_back(id); }

  // A standard-layout controller.
  int32_t PlugController(const char* name) {
    Device d;
    d.info.id = nextId++;
    d.info.controller = true;
    d.info.name = name;
    devices.push_back(d);
    return d.info.id;
  }
  // A device without a known layout.
  int32_t PlugRaw(const char* name, uint16_t vendor, uint16_t product, int buttons, int axes, int hats) {
    Device d;
    d.info.id = nextId++;
    d.info.name = name;
    d.info.vendor = vendor;
    d.info.product = product;
    d.info.buttons = buttons;
    d.info.axes = axes;
    d.info.hats = hats;
    d.raw.buttons.assign(static_cast<size_t>(buttons), 0);
    d.raw.axes.assign(static_cast<size_t>(axes), 0);
    d.raw.hats.assign(static_cast<size_t>(hats), 0);
    devices.push_back(d);
    return d.info.id;
  }
  void Unplug(int32_t id) {
    devices.erase(std::remove_if(devices.begin(), devices.end(), [id](const Device& d) { return d.info.id == id; }),
                  devices.end());
  }
  Device* Find(int32_t id) {
    for (Device& d : devices) {
      if (d.info.id == id) return &d;
    }
    return nullptr;
  }

  std::vector<Device> devices;
  std::vector<int32_t> closed;
  bool startOk = true;
  int stops = 0, updates = 0;
  int32_t nextId = 100;
};

struct GamepadRecord {
  std::vector<std::string> events;  // "discovered 0", "lost 4"
  std::vector<std::string> debug;
  std::vector<std::string> errors;
  bool windowActive = true;
};

inline GamepadRecord& Record() {
  static GamepadRecord record;
  return record;
}

inline void InstallGamepadFakes(FakePadDevices* devices) {
  Record() = GamepadRecord{};
  GamepadServices& s = Gamepad_Services();
  s.devices = devices;
  s.postSystemEvent = [](const char* type, int pad) {
    const std::string t = type;
    Record().events.push_back((t == "gamepad discovered" ? "discovered "
                               : t == "gamepad lost"     ? "lost "
                                                         : t + " ") +
                              std::to_string(pad));
  };
  s.debugOutput = [](const char* text) { Record().debug.push_back(text); };
  s.showError = [](const char* text) { Record().errors.push_back(text); };
  s.windowActive = [] { return Record().windowActive; };
  s.osType = [] { return 0; };
}

class GamepadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Base_Reset();
    InstallGamepadFakes(&devices_);
  }
  void TearDown() override { Base_Reset(); }  // the pads close while the fake devices live
  std::vector<std::string> TakeEvents() { return std::exchange(Record().events, {}); }

  FakePadDevices devices_;
};

}  // namespace kv::testing
