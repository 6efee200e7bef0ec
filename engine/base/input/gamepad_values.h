// Reading buttons and axes the way the gamepad built-ins do.
//
// Indexes seen by scripts: a raw index (below 0x8000) addresses the pad's
// arrays. A button index with 0x1000 added reads an axis as a button (the
// positive half; with 0x2000 too, the negative half). An axis index with
// 0x1000 added reads a button as an axis, and 0x8000 added reads the axis
// negated. The gp_ constants (0x8001..0x8014) are first translated per pad:
// the standard-layout slots (pads 0..3) have their own button order and
// report the vertical stick axes upwards, so those read negated; every
// other pad uses the mapped layout.
#pragma once

namespace kv {

class Gamepad;

constexpr int kGpFirst = 0x8001;   // gp_face1
constexpr int kGpLast = 0x8014;    // gp_axisrv
constexpr int kGpAxisLH = 0x8011;  // gp_axislh .. gp_axisrv
constexpr int kAxisAsButton = 0x1000;
constexpr int kAxisNegativeHalf = 0x2000;
constexpr int kButtonAsAxis = 0x1000;
constexpr int kAxisNegated = 0x8000;

// The index a script's button or axis number stands for on pad `pad`.
int Gamepad_TranslateButton(int pad, int button);
int Gamepad_TranslateAxis(int pad, int axis);

// A translated button index's value (current or previous values).
float Gamepad_ButtonValue(const Gamepad& pad, int index, bool previous = false);
bool Gamepad_ButtonDown(const Gamepad& pad, int index);
bool Gamepad_ButtonPressed(const Gamepad& pad, int index);
bool Gamepad_ButtonReleased(const Gamepad& pad, int index);
// A translated axis index's value after the pad's dead zone.
float Gamepad_AxisValue(const Gamepad& pad, int index);

// The dead zone: magnitudes below it give 0; a dead zone of 1 or more gives
// the sign; otherwise (|v| - dz) / (1 - dz) with the sign of v.
float Gamepad_ApplyDeadZone(float value, float deadZone);

}  // namespace kv
