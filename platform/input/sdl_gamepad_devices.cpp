// Game controllers and joysticks through SDL.
#include <SDL.h>

#include <cstdio>
#include <map>

#include "platform/input/gamepad_devices.h"

namespace kv::input {

namespace {

struct OpenDevice {
  SDL_GameController* controller = nullptr;
  SDL_Joystick* joystick = nullptr;  // the controller's joystick, or the raw one
};

class SdlDevices final : public GamepadDevices {
 public:
  bool Start() override {
    if (started_) return true;
    // Focus is the engine's business: it stops reading pads while the
    // window is in the background, so SDL must not drop their state then.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
    started_ = true;
    return true;
  }

  void Stop() override {
    for (auto& [id, device] : open_) CloseHandles(device);
    open_.clear();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    started_ = false;
  }

  void Update() override {
    if (started_) SDL_GameControllerUpdate();
  }

  std::vector<PadDeviceInfo> Devices() override {
    std::vector<PadDeviceInfo> list;
    if (!started_) return list;
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
      const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
      if (id < 0) continue;
      OpenDevice* device = Open(i, id);
      if (device == nullptr) continue;
      PadDeviceInfo info;
      info.id = id;
      info.controller = device->controller != nullptr;
      const char* name = device->controller != nullptr ? SDL_GameControllerName(device->controller)
                                                       : SDL_JoystickName(device->joystick);
      info.name = name != nullptr ? name : "";
      info.vendor = SDL_JoystickGetVendor(device->joystick);
      info.product = SDL_JoystickGetProduct(device->joystick);
      info.buttons = SDL_JoystickNumButtons(device->joystick);
      info.axes = SDL_JoystickNumAxes(device->joystick);
      info.hats = SDL_JoystickNumHats(device->joystick);
      list.push_back(std::move(info));
    }
    return list;
  }

  bool ReadController(int32_t id, ControllerState* out) override {
    OpenDevice* device = Find(id);
    if (device == nullptr || device->controller == nullptr) return false;
    if (SDL_GameControllerGetAttached(device->controller) == SDL_FALSE) return false;
    *out = ControllerState{};
    for (int b = 0; b < kPadButtonCount; ++b) {
      if (SDL_GameControllerGetButton(device->controller, static_cast<SDL_GameControllerButton>(b)) != 0)
        out->buttons |= 1u << b;
    }
    for (int a = 0; a < kPadAxisCount; ++a)
      out->axes[a] = SDL_GameControllerGetAxis(device->controller, static_cast<SDL_GameControllerAxis>(a));
    return true;
  }

  bool ReadRaw(int32_t id, RawPadState* out) override {
    OpenDevice* device = Find(id);
    if (device == nullptr || SDL_JoystickGetAttached(device->joystick) == SDL_FALSE) return false;
    SDL_Joystick* js = device->joystick;
    const int buttons = SDL_JoystickNumButtons(js), axes = SDL_JoystickNumAxes(js), hats = SDL_JoystickNumHats(js);
    out->buttons.assign(static_cast<size_t>(buttons > 0 ? buttons : 0), 0);
    out->axes.assign(static_cast<size_t>(axes > 0 ? axes : 0), 0);
    out->hats.assign(static_cast<size_t>(hats > 0 ? hats : 0), 0);
    for (int b = 0; b < buttons; ++b) out->buttons[static_cast<size_t>(b)] = SDL_JoystickGetButton(js, b) != 0 ? 1 : 0;
    for (int a = 0; a < axes; ++a) out->axes[static_cast<size_t>(a)] = SDL_JoystickGetAxis(js, a);
    for (int h = 0; h < hats; ++h) out->hats[static_cast<size_t>(h)] = SDL_JoystickGetHat(js, h) & 0x0F;
    return true;
  }

  void SetRumble(int32_t id, float left, float right) override {
    OpenDevice* device = Find(id);
    if (device == nullptr) return;
    // No expiry: the speeds hold until the next call.
    SDL_JoystickRumble(device->joystick, Speed(left), Speed(right), 0);
  }

  void Close(int32_t id) override {
    auto it = open_.find(id);
    if (it == open_.end()) return;
    CloseHandles(it->second);
    open_.erase(it);
  }

 private:
  static Uint16 Speed(float v) {
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 0xFFFF;
    return static_cast<Uint16>(v * 65535.0f);
  }

  static void CloseHandles(OpenDevice& device) {
    if (device.controller != nullptr) {
      SDL_GameControllerClose(device.controller);
    } else if (device.joystick != nullptr) {
      SDL_JoystickClose(device.joystick);
    }
    device = OpenDevice{};
  }

  OpenDevice* Find(int32_t id) {
    auto it = open_.find(id);
    return it == open_.end() ? nullptr : &it->second;
  }

  OpenDevice* Open(int index, SDL_JoystickID id) {
    if (OpenDevice* known = Find(id)) return known;
    OpenDevice device;
    if (SDL_IsGameController(index) == SDL_TRUE) {
      device.controller = SDL_GameControllerOpen(index);
      if (device.controller != nullptr) device.joystick = SDL_GameControllerGetJoystick(device.controller);
    }
    if (device.joystick == nullptr) {
      device.controller = nullptr;
      device.joystick = SDL_JoystickOpen(index);
    }
    if (device.joystick == nullptr) return nullptr;
    return &(open_[id] = device);
  }

  bool started_ = false;
  std::map<SDL_JoystickID, OpenDevice> open_;
};

}  // namespace

GamepadDevices& SdlGamepadDevices() {
  static SdlDevices devices;
  return devices;
}

std::string ProductGuidText(uint16_t vendor, uint16_t product) {
  const unsigned char bytes[16] = {static_cast<unsigned char>(vendor & 0xFF),
                                   static_cast<unsigned char>(vendor >> 8),
                                   static_cast<unsigned char>(product & 0xFF),
                                   static_cast<unsigned char>(product >> 8),
                                   0,
                                   0,
                                   0,
                                   0,
                                   0,
                                   0,
                                   'P',
                                   'I',
                                   'D',
                                   'V',
                                   'I',
                                   'D'};
  char text[33];
  for (int i = 0; i < 16; ++i) std::snprintf(text + 2 * i, 3, "%02x", bytes[i]);
  return std::string(text, 32);
}

}  // namespace kv::input
