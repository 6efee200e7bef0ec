// A living NPC moving sideways in the air would run into a wall's side
// before the horizontal collision phases see it: one point just outside its
// leading edge, at the height its top reaches this step, is probed; a solid
// wall there stops the NPC flush against the wall's near side (to the
// wall's right when the origins are level).
#include "game/core/api/api.h"
#include "game/bodies/obj_throwable/begin_step_stages.h"

using namespace kv::game;

namespace kv::game::bodies::throwable {

namespace {

void StopAgainstWallAhead(Ctx& c, const Val& edge) {
  const Val px = edge + c[v::hsp] + 1;
  const Val py = c[bv::bbox_top] + c[v::vsp];
  const Val wall = bi::collision_line(c, px, py, px, py, obj::obj_wall, false, false);
  if (!exists(c, wall) || truthy(inst(c, wall)[v::passable])) return;
  c[v::moveSpeed] = 0;
  c[v::moveSpeedIntended] = 0;
  c[v::hsp] = 0;
  if (c[bv::x] < inst(c, wall)[bv::x]) {
    c[bv::x] = inst(c, wall)[bv::bbox_left] - (c[bv::bbox_right] - c[bv::x]) - 1;
  } else {
    c[bv::x] = inst(c, wall)[bv::bbox_right] + (c[bv::x] - c[bv::bbox_left]) + 1;
  }
}

}  // namespace

// Backing away: facing left it moves right, so its right edge leads.
Flow StageNpcBackingIntoWall(Ctx& c, BeginStepLocals&) {
  StopAgainstWallAhead(c, c[v::dir] == -1 ? Val(c[bv::bbox_right]) : Val(c[bv::bbox_left]));
  return Flow::kContinue;
}

Flow StageNpcWalkingIntoWall(Ctx& c, BeginStepLocals&) {
  StopAgainstWallAhead(c, c[v::dir] == 1 ? Val(c[bv::bbox_right]) : Val(c[bv::bbox_left]));
  return Flow::kContinue;
}

}  // namespace kv::game::bodies::throwable
