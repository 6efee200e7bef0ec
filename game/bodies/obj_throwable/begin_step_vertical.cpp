// The ground-or-air choice and the vertical move. The floor in vC counts as
// ground when collisions are on and it is an unbroken, colliding instance
// (a dead body never lands on the player), a passable one only for a body
// that is not rising and whose bottom was at or above its top before this
// frame's fall, and the body is not grappling. Both branches end in y += vsp.
#include "game/core/api/api.h"
#include "game/bodies/obj_throwable/begin_step_stages.h"
#include "game/core/enums.h"

using namespace kv::game;
using namespace kv::game::enums;

namespace kv::game::bodies::throwable {

bool GroundGateHolds(Ctx& c) {
  if (c[v::collisionType] == 2) return false;
  const Val floor = c[v::vC];
  if (!exists(c, floor)) return false;
  const Target f = inst(c, floor);
  return !truthy(f[v::broken]) && truthy(f[v::collision]) &&
         (c[v::bodyState] != body_state::kDead || !truthy(f[v::player])) &&
         (!truthy(f[v::passable]) || (c[v::vsp] >= 0 && c[bv::bbox_bottom] <= f[bv::bbox_top] + c[v::vsp])) &&
         c[v::bodyState] != body_state::kGrappling;
}

Flow StageVerticalMotion(Ctx& c, BeginStepLocals&) {
  if (c[v::vsp] != 0) c[bv::y] += c[v::vsp];
  return Flow::kContinue;
}

}  // namespace kv::game::bodies::throwable
