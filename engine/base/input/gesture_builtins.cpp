#include "engine/base/input/gesture_builtins.h"

#include <cmath>
#include <cstdint>

#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/base/input/gesture_step.h"
#include "engine/core/builtin_result.h"

namespace kv {

namespace {

// Seconds to microseconds, rounded; negative or not-a-number times are 0
// and very long ones saturate.
uint64_t Microseconds(double seconds) {
  if (!(seconds > 0.0)) return 0;
  const double us = std::round(seconds * 1e6);
  if (us >= 1.8e19) return UINT64_MAX;
  return static_cast<uint64_t>(us);
}

template <uint64_t GestureSettings::*Field>
KV_BUILTIN(F_SetTime) {
  Gesture_Settings().*Field = Microseconds(ArgToReal(args, 0));
}
template <uint64_t GestureSettings::*Field>
KV_BUILTIN(F_GetTime) {
  Result_Real(result, static_cast<double>(Gesture_Settings().*Field) / 1e6);
}
template <float GestureSettings::*Field>
KV_BUILTIN(F_SetFloat) {
  Gesture_Settings().*Field = static_cast<float>(ArgToReal(args, 0));
}
template <float GestureSettings::*Field>
KV_BUILTIN(F_GetFloat) {
  Result_Real(result, Gesture_Settings().*Field);
}
KV_BUILTIN(F_SetTapCount) { Gesture_Settings().tapCount = ArgToBool(args, 0); }
KV_BUILTIN(F_GetTapCount) { Result_Flag(result, Gesture_Settings().tapCount); }

}  // namespace

void RegisterGestureBuiltins() {
  using S = GestureSettings;
  static constexpr BuiltinRow kGestureBuiltins[] = {
      {"gesture_drag_time", F_SetTime<&S::dragTime>, 1, 0},
      {"gesture_drag_distance", F_SetFloat<&S::dragDistance>, 1, 0},
      {"gesture_flick_speed", F_SetFloat<&S::flickSpeed>, 1, 0},
      {"gesture_double_tap_time", F_SetTime<&S::doubleTapTime>, 1, 0},
      {"gesture_double_tap_distance", F_SetFloat<&S::doubleTapDistance>, 1, 0},
      {"gesture_pinch_distance", F_SetFloat<&S::pinchDistance>, 1, 0},
      {"gesture_pinch_angle_towards", F_SetFloat<&S::pinchAngleTowards>, 1, 0},
      {"gesture_pinch_angle_away", F_SetFloat<&S::pinchAngleAway>, 1, 0},
      {"gesture_rotate_time", F_SetTime<&S::rotateTime>, 1, 0},
      {"gesture_rotate_angle", F_SetFloat<&S::rotateAngle>, 1, 0},
      {"gesture_tap_count", F_SetTapCount, 1, 0},
      {"gesture_get_drag_time", F_GetTime<&S::dragTime>, 0, 0},
      {"gesture_get_drag_distance", F_GetFloat<&S::dragDistance>, 0, 0},
      {"gesture_get_flick_speed", F_GetFloat<&S::flickSpeed>, 0, 0},
      {"gesture_get_double_tap_time", F_GetTime<&S::doubleTapTime>, 0, 0},
      {"gesture_get_double_tap_distance", F_GetFloat<&S::doubleTapDistance>, 0, 0},
      {"gesture_get_pinch_distance", F_GetFloat<&S::pinchDistance>, 0, 0},
      {"gesture_get_pinch_angle_towards", F_GetFloat<&S::pinchAngleTowards>, 0, 0},
      {"gesture_get_pinch_angle_away", F_GetFloat<&S::pinchAngleAway>, 0, 0},
      {"gesture_get_rotate_time", F_GetTime<&S::rotateTime>, 0, 0},
      {"gesture_get_rotate_angle", F_GetFloat<&S::rotateAngle>, 0, 0},
      {"gesture_get_tap_count", F_GetTapCount, 0, 0},
  };
  RegisterBuiltinRows(kGestureBuiltins);
}

}  // namespace kv
