#include "engine/base/input/gamepad_system.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/file_io.h"
#include "engine/base/input/gamepad_mapping.h"
#include "engine/base/input/gamepad_pad.h"
#include "engine/base/input/gamepad_services.h"
#include "engine/base/input/io_services.h"
#include "engine/base/input/window_input.h"
#include "engine/base/os/system_info.h"
#include "engine/base/save_area.h"
#include "platform/input/gamepad_devices.h"

namespace kv {

namespace {

using input::ControllerState;
using input::PadDeviceInfo;
using input::RawPadState;

constexpr int kMappedButtons = 17;
constexpr int kMappedAxes = 4;

struct BoundDevice {
  int32_t id = -1;
  Gamepad* pad = nullptr;
  int slot = -1;  // 0..3 for a slot pad, -1 for a pool pad
  bool controller = false;
  bool mapped = false;
  GamepadMapping mapping;                   // a copy: the list may be cleared meanwhile
  float sentLeft = 0.0f, sentRight = 0.0f;  // motor speeds last sent
};

struct System {
  bool initialised = false;
  bool supported = false;
  bool enabled = true;
  bool slotOnly = false;
  std::vector<std::unique_ptr<Gamepad>> owned;
  Gamepad* slots[kSlotPads] = {nullptr, nullptr, nullptr, nullptr};
  std::vector<Gamepad*> pool;  // free pool pads; the back is handed out next
  std::vector<BoundDevice> bound;
};

System& S() {
  static System system;
  return system;
}

input::GamepadDevices& Devices() {
  input::GamepadDevices* d = Gamepad_Services().devices;
  return d != nullptr ? *d : input::SdlGamepadDevices();
}

bool WindowActive() {
  auto active = Gamepad_Services().windowActive;
  return active == nullptr || active();
}

int OsType() {
  auto os = Gamepad_Services().osType;
  return os != nullptr ? os() : static_cast<int>(Platform_OSType());
}

float Stick(int16_t v) { return static_cast<float>(v) / 32768.0f; }
float Trigger(int16_t v) { return v > 0 ? static_cast<float>(v) / 32767.0f : 0.0f; }
float Bit(const ControllerState& s, int button) { return (s.buttons & (1u << button)) != 0 ? 1.0f : 0.0f; }

// The slot pads' layout: d-pad up, down, left, right, start, back, left and
// right stick, left and right shoulder, left and right trigger, A, B, X, Y;
// axes left x, left y, right x, right y with y upwards.
void SlotLayout(const ControllerState& s, std::vector<float>* buttons, std::vector<float>* axes) {
  using namespace input;
  *buttons = {Bit(s, kPadDpadUp),
              Bit(s, kPadDpadDown),
              Bit(s, kPadDpadLeft),
              Bit(s, kPadDpadRight),
              Bit(s, kPadStart),
              Bit(s, kPadBack),
              Bit(s, kPadLeftStick),
              Bit(s, kPadRightStick),
              Bit(s, kPadLeftShoulder),
              Bit(s, kPadRightShoulder),
              Trigger(s.axes[kPadLeftTrigger]),
              Trigger(s.axes[kPadRightTrigger]),
              Bit(s, kPadA),
              Bit(s, kPadB),
              Bit(s, kPadX),
              Bit(s, kPadY)};
  *axes = {Stick(s.axes[kPadLeftX]), -Stick(s.axes[kPadLeftY]), Stick(s.axes[kPadRightX]), -Stick(s.axes[kPadRightY])};
}

// The mapped layout of a pool pad, for a device whose layout is known.
void MappedLayout(const ControllerState& s, std::vector<float>* buttons, std::vector<float>* axes) {
  using namespace input;
  *buttons = {Bit(s, kPadA),
              Bit(s, kPadB),
              Bit(s, kPadX),
              Bit(s, kPadY),
              Bit(s, kPadLeftShoulder),
              Bit(s, kPadRightShoulder),
              Trigger(s.axes[kPadLeftTrigger]),
              Trigger(s.axes[kPadRightTrigger]),
              Bit(s, kPadGuide),
              Bit(s, kPadStart),
              Bit(s, kPadLeftStick),
              Bit(s, kPadRightStick),
              Bit(s, kPadDpadUp),
              Bit(s, kPadDpadDown),
              Bit(s, kPadDpadLeft),
              Bit(s, kPadDpadRight),
              Bit(s, kPadBack)};
  *axes = {Stick(s.axes[kPadLeftX]), Stick(s.axes[kPadLeftY]), Stick(s.axes[kPadRightX]), Stick(s.axes[kPadRightY])};
}

RawPadValues RawValues(const RawPadState& raw) {
  RawPadValues v;
  for (uint8_t b : raw.buttons) v.buttons.push_back(b != 0 ? 1.0f : 0.0f);
  for (int16_t a : raw.axes) v.axes.push_back(Stick(a));
  v.hats = raw.hats;
  return v;
}

// Reads one device into its pad's layout; false when it is gone.
bool ReadDevice(const BoundDevice& d, std::vector<float>* buttons, std::vector<float>* axes) {
  if (d.controller) {
    ControllerState s;
    if (!Devices().ReadController(d.id, &s)) return false;
    if (d.slot >= 0) {
      SlotLayout(s, buttons, axes);
    } else {
      MappedLayout(s, buttons, axes);
    }
    return true;
  }
  RawPadState raw;
  if (!Devices().ReadRaw(d.id, &raw)) return false;
  Gamepad_ApplyMapping(d.mapped ? &d.mapping : nullptr, RawValues(raw), buttons, axes);
  return true;
}

// The motor speeds go to a slot pad's device at every poll.
void SendVibration(BoundDevice& d) {
  const float left = d.pad->vibrationLeft, right = d.pad->vibrationRight;
  Devices().SetRumble(d.id, left, right);
  d.sentLeft = left;
  d.sentRight = right;
}

void Unbind(const BoundDevice& d) {
  System& s = S();
  if (d.sentLeft != 0.0f || d.sentRight != 0.0f) Devices().SetRumble(d.id, 0.0f, 0.0f);
  Devices().Close(d.id);
  d.pad->SetDescription("");
  d.pad->vibrationLeft = d.pad->vibrationRight = 0.0f;
  d.pad->SetConnected(false);
  if (d.slot < 0) s.pool.push_back(d.pad);
}

int FreeSlot() {
  System& s = S();
  for (int i = 0; i < kSlotPads; ++i) {
    const bool taken = std::any_of(s.bound.begin(), s.bound.end(), [i](const BoundDevice& d) { return d.slot == i; });
    if (!taken) return i;
  }
  return -1;
}

void Bind(const PadDeviceInfo& info) {
  System& s = S();
  BoundDevice d;
  d.id = info.id;
  d.controller = info.controller;
  std::string name = info.name;
  const int slot = info.controller && s.enabled ? FreeSlot() : -1;
  if (slot >= 0) {
    d.slot = slot;
    d.pad = s.slots[slot];
    d.pad->Resize(kSlotPadButtons, kSlotPadAxes);
  } else {
    if (s.slotOnly || s.pool.empty()) return;
    d.pad = s.pool.back();
    s.pool.pop_back();
    if (info.controller) {
      d.pad->Resize(kMappedButtons, kMappedAxes);
    } else {
      if (const GamepadMapping* m = Gamepad_FindMapping(input::ProductGuidText(info.vendor, info.product), OsType())) {
        d.mapped = true;
        d.mapping = *m;
        name = m->name;
      }
      // The pad takes the size the device's values will have.
      RawPadValues rest;
      rest.buttons.assign(static_cast<size_t>(std::max(info.buttons, 0)), 0.0f);
      rest.axes.assign(static_cast<size_t>(std::max(info.axes, 0)), 0.0f);
      rest.hats.assign(static_cast<size_t>(std::max(info.hats, 0)), 0);
      std::vector<float> buttons, axes;
      Gamepad_ApplyMapping(d.mapped ? &d.mapping : nullptr, rest, &buttons, &axes);
      d.pad->Resize(static_cast<int>(buttons.size()), static_cast<int>(axes.size()));
    }
  }
  s.bound.push_back(d);
  d.pad->SetDescription(name);
  d.pad->SetConnected(true);
}

void InstallHooks() {
  IO_Services().gamepadPoll = Gamepad_Poll;
  IO_Services().gamepadShutdown = Gamepad_Shutdown;
  if (IO_WindowHooks().deviceChange == nullptr) IO_WindowHooks().deviceChange = Gamepad_OnDeviceChange;
}

}  // namespace

void Gamepad_Init(const GamepadInitOptions& options) {
  if (S().initialised) Gamepad_Shutdown();
  System& s = S();
  s = System{};
  s.enabled = options.enabled;
  s.slotOnly = options.slotPadsOnly;

  std::vector<Gamepad*> poolPads;
  for (int i = 0; i < kPoolPads; ++i) {
    s.owned.push_back(std::make_unique<Gamepad>(kPoolPadButtons, kPoolPadAxes));
    poolPads.push_back(s.owned.back().get());
  }
  s.supported = Devices().Start();
  for (int i = 0; i < kSlotPads; ++i) {
    s.owned.push_back(std::make_unique<Gamepad>(kSlotPadButtons, kSlotPadAxes));
    s.slots[i] = s.owned.back().get();
  }
  Gamepad_SetCount(s.slotOnly ? kSlotPads : kSlotPads + kPoolPads);
  for (int i = 0; i < kSlotPads; ++i) Gamepad_SetEntry(i, s.slots[i]);
  if (!s.slotOnly) {
    for (int i = 0; i < kPoolPads; ++i) Gamepad_SetEntry(kSlotPads + i, poolPads[static_cast<size_t>(i)]);
  }
  // Pad 4 is handed out first.
  s.pool.assign(poolPads.rbegin(), poolPads.rend());
  s.initialised = true;
  InstallHooks();
  Gamepad_OnDeviceChange();
}

bool Gamepad_Initialised() { return S().initialised; }
bool Gamepad_Supported() { return S().supported; }
bool Gamepad_SlotPadsOnly() { return S().slotOnly; }

void Gamepad_Poll() {
  System& s = S();
  if (!s.initialised || !s.supported) return;
  Devices().Update();
  const bool active = WindowActive();
  std::vector<float> buttons, axes;
  for (BoundDevice& d : s.bound) {
    Gamepad* pad = d.pad;
    if (d.slot >= 0) {
      // Slot pads are read only while the window is active; meanwhile they
      // keep their values, without edges (a press is not seen again every
      // step). A lost one comes back through a device change.
      if (!pad->connected()) continue;
      if (!active) {
        pad->Hold();
        continue;
      }
      if (!ReadDevice(d, &buttons, &axes)) {
        pad->SetDescription("");
        pad->SetConnected(false);
        continue;
      }
      pad->Push(buttons, axes);
      SendVibration(d);
      continue;
    }
    // Pool pads belong to the active window: while it is not active they
    // are lost (values zeroed), and found again once it is.
    if (!active || !ReadDevice(d, &buttons, &axes)) {
      pad->SetConnected(false);
      continue;
    }
    pad->Push(buttons, axes);
    pad->SetConnected(true);
  }
}

void Gamepad_OnDeviceChange() {
  System& s = S();
  if (!s.initialised || !s.supported) return;
  Devices().Update();
  const std::vector<PadDeviceInfo> list = Devices().Devices();
  auto present = [&list](int32_t id) {
    return std::any_of(list.begin(), list.end(), [id](const PadDeviceInfo& i) { return i.id == id; });
  };
  // Devices that went.
  for (size_t i = 0; i < s.bound.size();) {
    if (present(s.bound[i].id)) {
      ++i;
      continue;
    }
    const BoundDevice gone = s.bound[i];
    s.bound.erase(s.bound.begin() + static_cast<std::ptrdiff_t>(i));
    Unbind(gone);
  }
  // Slot pads whose device answers again.
  for (const BoundDevice& d : s.bound) {
    if (d.slot < 0 || d.pad->connected()) continue;
    for (const PadDeviceInfo& info : list) {
      if (info.id == d.id) d.pad->SetDescription(info.name);
    }
    d.pad->SetConnected(true);
  }
  // Devices that came, in the system's order.
  for (const PadDeviceInfo& info : list) {
    const bool known =
        std::any_of(s.bound.begin(), s.bound.end(), [&info](const BoundDevice& d) { return d.id == info.id; });
    if (!known) Bind(info);
  }
}

void Gamepad_PostConnected() {
  for (int i = 0; i < Gamepad_Count(); ++i) {
    const Gamepad* pad = Gamepad_Get(i);
    if (pad != nullptr && pad->connected()) Gamepad_PostSystemEvent("gamepad discovered", i);
  }
}

void Gamepad_Shutdown() {
  System& s = S();
  if (!s.initialised) return;
  for (const BoundDevice& d : s.bound) {
    if (d.sentLeft != 0.0f || d.sentRight != 0.0f) Devices().SetRumble(d.id, 0.0f, 0.0f);
    Devices().Close(d.id);
  }
  s.bound.clear();
  Gamepad_ClearList();
  s.pool.clear();
  for (Gamepad*& slot : s.slots) slot = nullptr;
  s.owned.clear();
  if (s.supported) Devices().Stop();
  s.supported = false;
  s.initialised = false;
  if (IO_WindowHooks().deviceChange == Gamepad_OnDeviceChange) IO_WindowHooks().deviceChange = nullptr;
}

void Gamepad_ResetState() {
  Gamepad_Shutdown();
  S() = System{};
  Gamepad_ResetList();
  Gamepad_ClearMappings();
  Gamepad_ResetServices();
}

void Gamepad_LoadMappings() {
  const char* builtin = Gamepad_BuiltinMappingText();
  Gamepad_AddMappingText(builtin, std::strlen(builtin));

  const char* kFile = "gamecontrollerdb.txt";
  std::optional<FileBytes> bytes;
  if (!GetSavePrePend().empty() && LoadSave_SaveFileExists(kFile)) {
    bytes = LoadSave_ReadSaveFile(kFile);
  } else if (LoadSave_BundleFileExists(kFile)) {
    bytes = LoadSave_ReadBundleFile(kFile);
  }
  if (bytes && !bytes->empty()) {
    Gamepad_AddMappingText(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  }

  if (const char* env = std::getenv("SDL_GAMECONTROLLERCONFIG"); env != nullptr) {
    if (!Gamepad_AddMapping(env)) Gamepad_DebugOutput("Unable to parse mapping string - %s\n", env);
  }
}

}  // namespace kv
