// The loop's variables: room_speed (the frame timer in the layer era, else
// the current room's speed), fps, delta_time and current_time.
#include <cmath>

#include "engine/core/builtin_variable_values.h"
#include "engine/core/builtin_variables.h"
#include "engine/core/error_report.h"
#include "engine/runner/loop/frame_timer.h"
#include "engine/runner/loop/main_loop.h"
#include "engine/runner/loop/timing.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"

namespace kv {
namespace {

bool Get_room_speed(CInstance*, int, RValue* out) {
  if (Loop().layerEra) return Var_PutNumber(out, FrameTimer_GetFPS());
  const CRoom* r = World_CurrentRoom();
  return r != nullptr ? Var_PutNumber(out, r->speed) : Var_PutUndefined(out);
}
bool Set_room_speed(CInstance*, int, RValue* v) {
  const double real = Var_Real(v);
  const int32_t n = TruncateToInt32(std::nearbyint(real));
  if (n <= 0) {
    ShowError("Trying to set the room speed to a value <= 0.", false);
    return false;
  }
  if (Loop().layerEra) {
    FrameTimer_SetFPS(real);
  } else if (CRoom* r = World_CurrentRoom()) {
    r->speed = static_cast<uint32_t>(n);
  }
  return true;
}
bool Get_fps(CInstance*, int, RValue* out) { return Var_PutNumber(out, Loop().shownFps); }
bool Get_delta_time(CInstance*, int, RValue* out) { return Var_PutNumber(out, static_cast<double>(Loop().deltaTime)); }
bool Get_current_time(CInstance*, int, RValue* out) {
  return Var_PutNumber(out, static_cast<double>(Timing_Microseconds() / 1000));
}

const BuiltinVariableRow kRows[] = {
    {"room_speed", Get_room_speed, Set_room_speed},
    {"fps", Get_fps, nullptr},
    {"delta_time", Get_delta_time, nullptr},
    {"current_time", Get_current_time, nullptr},
};

}  // namespace

int LoopVariables_Install() { return BuiltinVariable_InstallRows(kRows); }

}  // namespace kv
