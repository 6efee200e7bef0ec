// The floor under the body for this frame, left in vC. A walking NPC on a
// floor it already knows (not moving vertically, not jumping, thrown or
// swimming) keeps that floor and probes one point 12 pixels beyond the due
// line, one pixel below its feet, each time it has walked 8 pixels (6 when
// alert) in its facing direction; a probe that finds nothing sends it to
// the full check on the next frame. The player, a following ally villager
// and an alert bobcat outside the village always take the full check: the
// ground check by collision mode, with the NPC drop check before it except
// on a think frame of a body standing still on a known floor; bridge chunks
// refresh their floor by one overlap test on think frames.
#include "game/core/api/api.h"
#include "game/bodies/obj_throwable/begin_step_stages.h"
#include "game/core/enums.h"

using namespace kv::game;
using namespace kv::game::enums;

namespace kv::game::bodies::throwable {

namespace {

void NpcDropCheck(Ctx& c) {
  if (truthy_int(c[v::npc]) && c[v::state] != awareness::kPanic && c[v::state] != awareness::kSurprise &&
      c[v::moveSpeed] != 0) {
    scr::scr_dropcheck(c);
  }
}

bool MayLookAhead(Ctx& c) {
  if (truthy(c[v::player])) return false;
  if (c[v::class_] == npc_class::kAllyVillager && c[v::state] == awareness::kFollow) return false;
  if (c[v::class_] == npc_class::kBobcat && c[v::state] == awareness::kAlert &&
      inst(c, obj::obj_global_controller)[v::roomType] != room_type::kVillage) {
    return false;
  }
  const Val known = c[v::verticalCollisionFirstCheck];
  return c[v::vsp] == 0 && !truthy(c[v::jumping]) && c[v::movementState] != movement_state::kMaintain &&
         c[v::collisionType] != 2 && c[v::bodyState] != body_state::kSwimming && exists(c, known) &&
         truthy(inst(c, known)[v::collision]);
}

void LookAhead(Ctx& c) {
  c[v::vC] = c[v::verticalCollisionFirstCheck];
  const Val spacing = truthy(c[v::npc]) && c[v::state] == awareness::kAlert ? 6 : 8;
  const Val probe = truthy(c[v::surfaceCollisions]) ? Val(obj::obj_collision_surface) : Val(obj::obj_wall);
  const Val py = c[bv::bbox_bottom] + bi::ceil(c, c[v::vsp]) + 1;
  if (c[v::dir] == 1) {
    if (c[bv::x] >= c[v::verticalCollisionNext]) {
      c[v::verticalCollisionFirstCheck] = bi::collision_point(c, c[v::verticalCollisionNext] + 12, py, probe, false, false);
      c[v::verticalCollisionNext] = c[bv::x] + spacing;
      NpcDropCheck(c);
    }
  } else if (c[v::dir] == -1) {
    if (c[bv::x] <= c[v::verticalCollisionNext]) {
      c[v::verticalCollisionFirstCheck] = bi::collision_point(c, c[v::verticalCollisionNext] - 12, py, probe, false, false);
      c[v::verticalCollisionNext] = c[bv::x] - spacing;
      NpcDropCheck(c);
    }
  }
}

}  // namespace

Flow StageFloorProbe(Ctx& c, BeginStepLocals&) {
  if (MayLookAhead(c)) {
    LookAhead(c);
    return Flow::kContinue;
  }
  if (c[v::collisionType] == 2) return Flow::kContinue;
  const bool thinks = c[v::thinkrement] == c[v::thinkrementMax] || c[v::bodyState] == body_state::kSleepFall;
  if (c[v::collisionType] == 0) {
    if (!(c[v::vsp] == 0 && thinks && exists(c, c[v::vC]))) NpcDropCheck(c);
    scr::scr_check_collision_vertical(c);
  } else if (thinks) {
    c[v::vC] = bi::instance_place(c, c[bv::x], c[bv::y] + c[v::vsp], obj::obj_wall);
  }
  return Flow::kContinue;
}

}  // namespace kv::game::bodies::throwable
