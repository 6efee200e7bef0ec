// The limits on a body's vertical speed and the knock-outs, before the body
// moves: no rise faster than the jump, the player's slow fall under a
// parachute or with a chicken, the terminal fall speeds with the fall timer
// and the fall knock-out, and the throw knock-out of a body moving sideways
// in the Maintain or Target movement. The knock-outs read the collisions
// of the previous frame.
#include "game/core/api/api.h"
#include "game/bodies/obj_throwable/begin_step_stages.h"
#include "game/core/enums.h"

using namespace kv::game;
using namespace kv::game::enums;

namespace kv::game::bodies::throwable {

Flow StageRisingCap(Ctx& c, BeginStepLocals&) {
  if (c[v::class_] != npc_class::kAllyVillager && c[v::vsp] < 0 - c[v::jumpSpeed]) {
    // A demon jumping over a ledge keeps its speed.
    if (!(c[v::class_] == npc_class::kDemon && truthy_int(c[v::jumpOverLedge]))) c[v::vsp] = 0 - c[v::jumpSpeed];
  } else if (c[v::class_] == npc_class::kAllyVillager && c[v::vsp] < -1.4 * c[v::jumpSpeed]) {
    c[v::vsp] = -1.4 * c[v::jumpSpeed];
  }
  return Flow::kContinue;
}

Flow StageSlowFall(Ctx& c, BeginStepLocals&) {
  const bool parachute = c[v::abilityParachute] > 0 && exists(c, c[v::parachute]);
  const bool chicken = truthy(scr::scr_player_carrying_chicken(c));
  if (!parachute && !chicken) return Flow::kContinue;
  const Val limit = parachute ? Val(c[v::parachuteTerminalVelocity]) : Val(c[v::parachuteTerminalVelocityDefault]);
  if (c[v::vsp] > limit) c[v::vsp] = limit;
  if (c[v::vsp] >= limit) c[bv::sprite_index] = c[v::underhangIdleSprite];
  return Flow::kContinue;
}

Flow StageFastFall(Ctx& c, BeginStepLocals&) {
  // The fall timer stops at the larger of its two bounds (the earth bond
  // lengthens the player's).
  if (c[v::vspTimer] < c[v::vspTimerMax] + 10 ||
      (truthy_int(c[v::player]) &&
       c[v::vspTimer] < c[v::vspTimerMax] + c[v::fallStunBondRate] * c[v::abilityEarthBond])) {
    c[v::vspTimer] += 1;
  }
  if (!truthy(c[v::isElement]) && !truthy(c[v::inanimate]) && c[v::movementState] != movement_state::kMaintain) {
    c[v::vsp] = 7;
  } else if (!truthy(c[v::stun]) && !truthy(c[v::isElement]) && c[v::movementState] == movement_state::kMaintain) {
    if (c[v::vsp] > 19) c[v::vsp] = 19;
  }
  scr::scr_fall_ko(c);
  return Flow::kContinue;
}

Flow StageThrowKnockout(Ctx& c, BeginStepLocals&) {
  scr::scr_throw_ko(c);
  return Flow::kContinue;
}

}  // namespace kv::game::bodies::throwable
