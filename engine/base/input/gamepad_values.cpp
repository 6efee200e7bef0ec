#include "engine/base/input/gamepad_values.h"

#include <cmath>

#include "engine/base/input/gamepad_pad.h"

namespace kv {

namespace {

// Standard-layout slot buttons for gp_face1 .. gp_padr.
constexpr int kSlotButtonOf[16] = {12, 13, 14, 15, 8, 9, 10, 11, 5, 4, 6, 7, 0, 1, 2, 3};

bool IsSlotPad(int pad) { return pad >= 0 && pad < kSlotPads; }

float AxisAsButton(const Gamepad& pad, int index, bool previous) {
  const int axis = index & ~(kAxisAsButton | kAxisNegativeHalf | 0x4000);
  const float v = previous ? pad.previousAxis(axis) : pad.axis(axis);
  const float dz = pad.deadZone;
  if ((index & kAxisNegativeHalf) != 0) return v < -dz ? -v : 0.0f;
  return v > dz ? v : 0.0f;
}

}  // namespace

int Gamepad_TranslateButton(int pad, int button) {
  if (button < 0x8000) return button;
  if (button >= kGpFirst && button < kGpAxisLH) {
    const int n = button - kGpFirst;
    return IsSlotPad(pad) ? kSlotButtonOf[n] : n;
  }
  if (button >= kGpAxisLH && button <= kGpLast) {
    const int axis = button - kGpAxisLH;
    // The slot pads' vertical axes point upwards: their "down" half is the
    // negative one.
    const bool negated = IsSlotPad(pad) && (axis == 1 || axis == 3);
    return kAxisAsButton | (negated ? kAxisNegativeHalf : 0) | axis;
  }
  return IsSlotPad(pad) ? 0 : button;
}

int Gamepad_TranslateAxis(int pad, int axis) {
  if (axis < 0x8000) return axis;
  if (axis >= kGpAxisLH && axis <= kGpLast) {
    const int n = axis - kGpAxisLH;
    return IsSlotPad(pad) && (n == 1 || n == 3) ? (kAxisNegated | n) : n;
  }
  if (axis >= kGpFirst && axis < kGpAxisLH) {
    const int n = axis - kGpFirst;
    return kButtonAsAxis | (IsSlotPad(pad) ? kSlotButtonOf[n] : n);
  }
  return IsSlotPad(pad) ? 0 : axis;
}

float Gamepad_ButtonValue(const Gamepad& pad, int index, bool previous) {
  if (index < 0) return 0.0f;
  if ((index & kAxisAsButton) != 0) return AxisAsButton(pad, index, previous);
  return previous ? pad.previousButton(index) : pad.button(index);
}

bool Gamepad_ButtonDown(const Gamepad& pad, int index) { return Gamepad_ButtonValue(pad, index) >= pad.threshold; }

bool Gamepad_ButtonPressed(const Gamepad& pad, int index) {
  return Gamepad_ButtonValue(pad, index) >= pad.threshold && Gamepad_ButtonValue(pad, index, true) < pad.threshold;
}

bool Gamepad_ButtonReleased(const Gamepad& pad, int index) {
  return Gamepad_ButtonValue(pad, index) < pad.threshold && Gamepad_ButtonValue(pad, index, true) >= pad.threshold;
}

float Gamepad_ApplyDeadZone(float v, float dz) {
  if (!(dz > 0.0f)) return v;
  if (std::fabs(v) < dz) return 0.0f;
  if (dz >= 1.0f) return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f);
  const float magnitude = (std::fabs(v) - dz) / (1.0f - dz);
  return v < 0.0f ? -magnitude : magnitude;
}

float Gamepad_AxisValue(const Gamepad& pad, int index) {
  if (index < 0) return 0.0f;
  if ((index & kButtonAsAxis) != 0) return pad.button(index & 0x0FFF);
  const float v = Gamepad_ApplyDeadZone(pad.axis(index & ~kAxisNegated), pad.deadZone);
  return (index & kAxisNegated) != 0 ? -v : v;
}

}  // namespace kv
