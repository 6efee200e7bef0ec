#include "engine/base/input/joystick_builtins.h"

#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/base/input/legacy_joystick.h"
#include "engine/core/builtin_result.h"

namespace kv {

namespace {

using window::LegacyJoystickCaps;
using window::LegacyJoystickPosition;

int IndexArg(RValue* args) { return JoystickIndexOfId(ArgToInt32(args, 0)); }

KV_BUILTIN(F_JoystickExists) {
  LegacyJoystickPosition p;
  Result_Flag(result, Joystick_ReadPosition(IndexArg(args), &p));
}

KV_BUILTIN(F_JoystickDirection) {
  LegacyJoystickPosition p;
  Result_Real(result, Joystick_ReadPosition(IndexArg(args), &p) ? Joystick_DirectionOf(p.x, p.y) : 101);
}

KV_BUILTIN(F_JoystickName) {
  LegacyJoystickCaps caps;
  Result_String(result, Joystick_ReadCaps(IndexArg(args), &caps) ? caps.name.c_str() : "");
}

KV_BUILTIN(F_JoystickAxes) {
  LegacyJoystickCaps caps;
  Result_Real(result, Joystick_ReadCaps(IndexArg(args), &caps) ? caps.axes : 0);
}

KV_BUILTIN(F_JoystickButtons) {
  LegacyJoystickCaps caps;
  Result_Real(result, Joystick_ReadCaps(IndexArg(args), &caps) ? caps.buttons : 0);
}

KV_BUILTIN(F_JoystickHasPov) {
  LegacyJoystickCaps caps;
  Result_Flag(result, Joystick_ReadCaps(IndexArg(args), &caps) && caps.hasPov);
}

KV_BUILTIN(F_JoystickCheckButton) {
  const int index = IndexArg(args);
  const int button = ArgToInt32(args, 1);
  LegacyJoystickPosition p;
  const bool down = button >= 1 && button <= 32 && Joystick_ReadPosition(index, &p) &&
                    (p.buttons & (1u << (button - 1))) != 0;
  Result_Flag(result, down);
}

// One axis as -1..1 (position / 32767 - 1); 0 when the joystick does not answer.
template <uint32_t LegacyJoystickPosition::*Axis>
KV_BUILTIN(F_JoystickAxis) {
  LegacyJoystickPosition p;
  Result_Real(result, Joystick_ReadPosition(IndexArg(args), &p) ? p.*Axis / 32767.0 - 1.0 : 0.0);
}

KV_BUILTIN(F_JoystickPov) {
  LegacyJoystickPosition p;
  double angle = -1;
  if (Joystick_ReadPosition(IndexArg(args), &p) && p.pov <= 36000) angle = p.pov / 100.0;
  Result_Real(result, angle);
}

}  // namespace

void RegisterJoystickBuiltins() {
  static constexpr BuiltinRow kJoystickBuiltins[] = {
      {"joystick_exists", F_JoystickExists, 1, 0},
      {"joystick_direction", F_JoystickDirection, 1, 0},
      {"joystick_name", F_JoystickName, 1, 0},
      {"joystick_axes", F_JoystickAxes, 1, 0},
      {"joystick_buttons", F_JoystickButtons, 1, 0},
      {"joystick_has_pov", F_JoystickHasPov, 1, 0},
      {"joystick_check_button", F_JoystickCheckButton, 2, 0},
      {"joystick_xpos", F_JoystickAxis<&LegacyJoystickPosition::x>, 1, 0},
      {"joystick_ypos", F_JoystickAxis<&LegacyJoystickPosition::y>, 1, 0},
      {"joystick_zpos", F_JoystickAxis<&LegacyJoystickPosition::z>, 1, 0},
      {"joystick_rpos", F_JoystickAxis<&LegacyJoystickPosition::r>, 1, 0},
      {"joystick_upos", F_JoystickAxis<&LegacyJoystickPosition::u>, 1, 0},
      {"joystick_vpos", F_JoystickAxis<&LegacyJoystickPosition::v>, 1, 0},
      {"joystick_pov", F_JoystickPov, 1, 0},
  };
  RegisterBuiltinRows(kJoystickBuiltins);
}

}  // namespace kv
