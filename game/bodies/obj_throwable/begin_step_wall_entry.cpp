// The first wall reactions: a fast body breaks a breakable wall, and a wall
// that broke or was taken out of play ends the begin step; a swimming
// player rising under a solid ceiling starts sinking; the player at the
// level's closed exit door opens it (objectives done, or debug mode) or is
// shown the objectives while the door stands still; a burning NPC walking
// freely turns back.
#include "game/core/api/api.h"
#include "game/bodies/obj_throwable/begin_step_stages.h"

using namespace kv::game;

namespace kv::game::bodies::throwable {

Flow StageWallBreak(Ctx& c, BeginStepLocals&) {
  scr::scr_break(c, c[v::hsp], 5, c[v::hC]);
  if (truthy(inst(c, c[v::hC])[v::broken]) || truthy(inst(c, c[v::hC])[v::removed])) {
    c[v::hC] = k::noone;
    return Flow::kExitEvent;
  }
  return Flow::kContinue;
}

Flow StageSwimmingCeiling(Ctx& c, BeginStepLocals&) {
  const Val swimCeilingY = c[bv::bbox_top] + c[v::vsp] - 1;
  const Val swimCeiling = bi::collision_line(c, c[bv::bbox_left], swimCeilingY, c[bv::bbox_right], swimCeilingY,
                                             obj::obj_wall_filler, false, false);
  if (exists(c, swimCeiling) && !truthy(inst(c, swimCeiling)[v::passable])) {
    c[v::vsp] = 1;
    c[v::hC] = k::noone;
    return Flow::kExitEvent;
  }
  return Flow::kContinue;
}

Flow StageExitDoor(Ctx& c, BeginStepLocals&) {
  if (truthy_int(global[v::objectivesComplete]) || truthy_int(global[v::debug])) {
    for (With w(c, c[v::hC]); w.next();) {
      if (!truthy(c[v::open])) scr::scr_exit_door(c, 1);
    }
  } else {
    const Target door = inst(c, c[v::hC]);
    if (door[bv::y] == door[bv::yprevious] && !truthy(door[v::open])) scr::scr_display_objectives(c, 1);
  }
  return Flow::kContinue;
}

Flow StageBurningNpcTurn(Ctx& c, BeginStepLocals&) {
  c[v::fireDirection] *= -1;
  scr::scr_turn(c, 2);
  return Flow::kExitEvent;
}

}  // namespace kv::game::bodies::throwable
