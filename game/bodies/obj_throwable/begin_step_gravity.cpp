// The change of `vsp` before the body moves. Under gravity a body falls
// unless a floor holds it (a passable one only from above) or it has
// reached its fall-speed limit; a thrown body may first fly straight for a
// few steps; a held jump never falls faster than 0.3; the player's
// horizontal vine jump never falls. Swimming, light or living bodies float
// up and the rest sink at most 1 a step. Both read the floor and ceiling
// the collision half found on the previous frame.
#include "game/core/api/api.h"
#include "game/bodies/obj_throwable/begin_step_stages.h"
#include "game/core/enums.h"

using namespace kv::game;
using namespace kv::game::enums;

namespace kv::game::bodies::throwable {

namespace {

bool FloorAllowsGravity(Ctx& c) {
  const Val floor = c[v::vC];
  if (!exists(c, floor)) return true;
  return truthy_int(inst(c, floor)[v::passable]) &&
         (c[v::vsp] >= 0 || c[bv::bbox_bottom] > inst(c, floor)[bv::bbox_top]);
}

bool BelowFallLimit(Ctx& c) {
  return c[v::movementState] == movement_state::kMaintain ? c[v::vsp] < 19 : c[v::vsp] < 7;
}

// The player rises or holds its height along a vine; a solid wall just
// above stops the rise at once.
void HorizontalVineJump(Ctx& c) {
  const Val above = bi::collision_line(c, c[bv::bbox_left], c[bv::bbox_top] - 1, c[bv::bbox_right],
                                       c[bv::bbox_top] - 1, obj::obj_wall_filler, false, false);
  if (!exists(c, above) || truthy(inst(c, above)[v::passable])) {
    if (c[v::vsp] > c[v::horizontalVineJumpSpeedMax]) c[v::vsp] -= c[v::horizontalVineJumpSpeed];
    if (c[v::vsp] >= 0) c[v::vsp] = 0;
  } else {
    c[v::vsp] = 0;
  }
}

}  // namespace

Flow StageGravity(Ctx& c, BeginStepLocals&) {
  if (FloorAllowsGravity(c) && BelowFallLimit(c)) {
    if (truthy_int(c[v::useMinimumStraightDistance]) && c[v::movementState] == movement_state::kMaintain &&
        c[v::minimumStraightDistanceStep] < c[v::minimumStraightDistanceStepMax] + 1) {
      c[v::minimumStraightDistanceStep] += 1;
    } else {
      c[v::vsp] += c[v::grav];
      if (c[v::jumpHoldTimer] > -1 && c[v::vsp] > 0.3) c[v::vsp] = 0.3;
      if (truthy_int(c[v::player]) && c[v::bodyState] == body_state::kFree && c[v::horizontalVineJumpTimer] > -1) {
        HorizontalVineJump(c);
      }
    }
  }
  // The jump hold counts whether or not gravity applied.
  if (c[v::jumpHoldTimer] > -1) {
    if (c[v::jumpHoldTimer] < c[v::jumpHoldTimerMax]) {
      c[v::jumpHoldTimer] += 1;
      c[v::moveSpeed] += 0.05;
    } else {
      c[v::jumpHoldTimer] = -1;
      c[v::jumpHoldTimerMax] = c[v::jumpHoldTimerMaxDefault];
    }
  }
  return Flow::kContinue;
}

Flow StageBuoyancy(Ctx& c, BeginStepLocals&) {
  const Val ceiling = c[v::tC];
  const bool nothingSolidAbove = !exists(c, ceiling) || truthy_int(inst(c, ceiling)[v::passable]);
  const bool lightOrAlive = truthy_int(c[v::player]) || truthy_int(c[v::chunkObject]) || c[v::weight] <= 1 ||
                            (truthy_int(c[v::npc]) && c[v::hp] > 0 && truthy_int(c[v::floatUp]));
  if (nothingSolidAbove && lightOrAlive) {
    // The player holding up or down swims by its own controls.
    if (!(truthy_int(c[v::player]) && (truthy_int(c[v::key_up]) || truthy_int(c[v::key_down])))) {
      c[v::vsp] -= 0.2;
    }
  } else if (c[v::vsp] < 1) {
    c[v::vsp] += 0.2;
    if (truthy_int(c[v::inView]) && truthy_int(c[bv::visible])) {
      const Val tile = bi::collision_point(c, c[bv::x], c[bv::bbox_bottom], obj::obj_water_tile, false, false);
      inst(c, tile)[v::waterSpeedHighTimer] = 0;
    }
  } else {
    c[v::vsp] = 1;
  }

  if (truthy_int(c[v::npc]) && c[v::hp] > 0 && c[v::class_] != npc_class::kAllyVillager) {
    c[v::moveSpeedIntended] = 1;
    // A bobcat backs away from a player who carries a fireball close by.
    if (c[v::class_] == npc_class::kBobcat && scr::scr_enemy_bobcat_fire_not_close(c) == 0 &&
        exists(c, c[v::alertTarget])) {
      c[v::dir] = inst(c, c[v::alertTarget])[bv::x] > c[bv::x] ? 1 : -1;
      c[v::moveSpeedIntended] = -1;
    }
  }
  return Flow::kContinue;
}

}  // namespace kv::game::bodies::throwable
