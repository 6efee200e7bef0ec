// The game-controller devices the gamepad layer reads: SDL's game-controller
// layer for devices SDL knows a standard layout for, and plain SDL joysticks
// (raw buttons, axes and hats) for the rest. The engine talks to the
// interface only, so tests can put a fake in its place.
//
// Main thread only. Nothing here knows the engine.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kv::input {

// Buttons of the standard layout, in SDL's game-controller order.
enum ControllerButton : int {
  kPadA = 0,
  kPadB,
  kPadX,
  kPadY,
  kPadBack,
  kPadGuide,
  kPadStart,
  kPadLeftStick,
  kPadRightStick,
  kPadLeftShoulder,
  kPadRightShoulder,
  kPadDpadUp,
  kPadDpadDown,
  kPadDpadLeft,
  kPadDpadRight,
  kPadButtonCount
};

// Axes of the standard layout: sticks -32768..32767 with x to the right and
// y downwards; triggers 0..32767.
enum ControllerAxis : int {
  kPadLeftX = 0,
  kPadLeftY,
  kPadRightX,
  kPadRightY,
  kPadLeftTrigger,
  kPadRightTrigger,
  kPadAxisCount
};

// Hat bits, as SDL reports them.
enum HatBits : uint8_t { kHatUp = 1, kHatRight = 2, kHatDown = 4, kHatLeft = 8 };

// One attached device.
struct PadDeviceInfo {
  int32_t id = -1;          // stays the same while the device stays attached
  bool controller = false;  // the standard layout is known for it
  std::string name;
  uint16_t vendor = 0, product = 0;
  int buttons = 0, axes = 0, hats = 0;  // raw counts
};

struct ControllerState {
  uint32_t buttons = 0;  // bit per ControllerButton
  int16_t axes[kPadAxisCount] = {0, 0, 0, 0, 0, 0};
};

struct RawPadState {
  std::vector<uint8_t> buttons;  // 0 or 1
  std::vector<int16_t> axes;     // -32768..32767
  std::vector<uint8_t> hats;     // HatBits
};

class GamepadDevices {
 public:
  virtual ~GamepadDevices() = default;
  // Starts the device layer; false when it cannot be had (no gamepads).
  virtual bool Start() = 0;
  virtual void Stop() = 0;
  // Takes in the state changes and arrivals the system reported since the
  // last call (the message pump does it too).
  virtual void Update() = 0;
  // The devices attached now, in the system's order (after an Update).
  virtual std::vector<PadDeviceInfo> Devices() = 0;
  // The device's state now; false when it is no longer attached.
  virtual bool ReadController(int32_t id, ControllerState* out) = 0;
  virtual bool ReadRaw(int32_t id, RawPadState* out) = 0;
  // Motor speeds 0..1 (low-frequency left, high-frequency right). Devices
  // without motors ignore it.
  virtual void SetRumble(int32_t id, float left, float right) = 0;
  // Lets the device go (it was removed or the game ends).
  virtual void Close(int32_t id) = 0;
};

// The SDL devices (starts SDL's game-controller subsystem on demand).
GamepadDevices& SdlGamepadDevices();

// The 16 bytes of the product identifier another system's controller
// layer gives a device (vendor and product, little-endian, then
// "PIDVID"), as 32 lower-case hexadecimal digits. Mapping lines are keyed
// by it.
std::string ProductGuidText(uint16_t vendor, uint16_t product);

}  // namespace kv::input
