#include "engine/base/input/legacy_joystick.h"

namespace kv {

namespace {
JoystickSource Defaults() {
  JoystickSource s;
  s.caps = &window::LegacyJoystick_GetCaps;
  s.position = &window::LegacyJoystick_GetPosition;
  return s;
}
}  // namespace

JoystickSource& IO_JoystickSource() {
  static JoystickSource source = Defaults();
  return source;
}

void IO_ResetJoystickSource() { IO_JoystickSource() = Defaults(); }

bool Joystick_ReadCaps(int index, window::LegacyJoystickCaps* out) {
  return IO_JoystickSource().caps != nullptr && IO_JoystickSource().caps(index, out);
}

bool Joystick_ReadPosition(int index, window::LegacyJoystickPosition* out) {
  return IO_JoystickSource().position != nullptr && IO_JoystickSource().position(index, out);
}

int Joystick_DirectionOf(unsigned x, unsigned y) {
  int code = x < 20000 ? 97 : x < 44001 ? 98 : 99;
  if (y <= 19999) {
    code += 6;
  } else if (y < 44001) {
    code += 3;
  }
  return code;
}

}  // namespace kv
