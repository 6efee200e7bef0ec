#include "engine/base/input/touch_input.h"

#include <array>

#include "engine/base/input/io_banks.h"
#include "engine/base/input/io_state.h"
#include "platform/input/touch_events.h"

namespace kv {

namespace {

constexpr uint32_t kPointerTouching = kPointerDown | 1u;

struct Finger {
  bool used = false;
  int64_t touchId = 0, fingerId = 0;
};

struct TouchDevice {
  bool held = false, pressed = false, released = false;
  int32_t x = 0, y = 0;
};

struct TouchState {
  std::array<Finger, kIoMouseDevices> fingers{};    // by device
  std::array<TouchDevice, kIoMouseDevices> bank{};  // devices 1..9
};

TouchState& T() {
  static TouchState state;
  return state;
}

int Find(int64_t touchId, int64_t fingerId) {
  const auto& f = T().fingers;
  for (int d = 0; d < kIoMouseDevices; ++d) {
    if (f[static_cast<size_t>(d)].used && f[static_cast<size_t>(d)].touchId == touchId &&
        f[static_cast<size_t>(d)].fingerId == fingerId)
      return d;
  }
  return -1;
}

void SetSlot(int device, bool down, int x, int y) {
  IO_LivePointerSlots()[static_cast<size_t>(device)] = PointerSlot{down ? kPointerTouching : 0u, x, y, {0, 0}};
}

class Sink final : public input::TouchSink {
 public:
  void OnFingerDown(const input::TouchPoint& p) override { Touch_OnFingerDown(p.touchId, p.fingerId, p.x, p.y); }
  void OnFingerMove(const input::TouchPoint& p) override { Touch_OnFingerMove(p.touchId, p.fingerId, p.x, p.y); }
  void OnFingerUp(const input::TouchPoint& p) override { Touch_OnFingerUp(p.touchId, p.fingerId, p.x, p.y); }
};

Sink g_sink;

}  // namespace

void Touch_OnFingerDown(int64_t touchId, int64_t fingerId, int x, int y) {
  TouchState& t = T();
  int d = Find(touchId, fingerId);
  if (d < 0) {
    for (int i = 0; i < kIoMouseDevices && d < 0; ++i) {
      if (!t.fingers[static_cast<size_t>(i)].used) d = i;
    }
    if (d < 0) return;  // every device is taken
    t.fingers[static_cast<size_t>(d)] = Finger{true, touchId, fingerId};
  }
  if (d == 0) {
    IO_OnMouseMove(x, y);
    IO_OnMouseDown(1, x, y);
    return;
  }
  TouchDevice& dev = t.bank[static_cast<size_t>(d)];
  if (!dev.held) dev.pressed = true;
  dev.held = true;
  dev.x = x;
  dev.y = y;
  SetSlot(d, true, x, y);
}

void Touch_OnFingerMove(int64_t touchId, int64_t fingerId, int x, int y) {
  const int d = Find(touchId, fingerId);
  if (d < 0) return;
  if (d == 0) {
    IO_OnMouseMove(x, y);
    return;
  }
  TouchDevice& dev = T().bank[static_cast<size_t>(d)];
  dev.x = x;
  dev.y = y;
  SetSlot(d, true, x, y);
}

void Touch_OnFingerUp(int64_t touchId, int64_t fingerId, int x, int y) {
  TouchState& t = T();
  const int d = Find(touchId, fingerId);
  if (d < 0) return;
  t.fingers[static_cast<size_t>(d)] = Finger{};
  if (d == 0) {
    IO_OnMouseMove(x, y);
    IO_OnMouseUp(1, x, y);
    return;
  }
  TouchDevice& dev = t.bank[static_cast<size_t>(d)];
  dev.held = false;
  dev.released = true;
  dev.x = x;
  dev.y = y;
  SetSlot(d, false, x, y);
}

int Touch_DeviceOfFinger(int64_t touchId, int64_t fingerId) { return Find(touchId, fingerId); }

void Touch_UpdateStep() {
  StepBank& st = IO_StepBank();
  for (int d = 1; d < kIoMouseDevices; ++d) {
    TouchDevice& dev = T().bank[static_cast<size_t>(d)];
    const auto i = static_cast<size_t>(d * kIoMouseButtons);  // button 1
    const auto di = static_cast<size_t>(d);
    st.mouseHeld[i] = dev.held ? 1 : 0;
    if (dev.pressed) {
      st.mousePressed[i] = 1;
      st.lastButton[di] = 1;
    }
    if (dev.released) st.mouseReleased[i] = 1;
    st.button[di] = dev.held ? 1 : 0;
    st.mouseX[di] = dev.x;
    st.mouseY[di] = dev.y;
    dev.pressed = dev.released = false;
  }
}

void Touch_Install() { input::SetTouchSink(&g_sink); }

void Touch_Remove() {
  if (input::GetTouchSink() == &g_sink) input::SetTouchSink(nullptr);
}

void Touch_Reset() { T() = TouchState{}; }

void Touch_ResetState() {
  Touch_Remove();
  Touch_Reset();
}

}  // namespace kv
