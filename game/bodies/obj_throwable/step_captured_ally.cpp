// The body step's third stage: a captured ally villager's bonds burn in an
// uncontained fire. Only the one fire instance_place reports is looked at,
// and only on the think frame (the cheap tests first, the collision query
// last).
#include "game/core/api/api.h"
#include "game/bodies/obj_throwable/step_stages.h"
#include "game/core/enums.h"

using namespace kv::game;
using namespace kv::game::enums;

namespace kv::game::bodies::throwable {

Flow StageCapturedAllyFreedByFire(Ctx& c) {
  if (!truthy(c[v::chunkObject]) && c[v::class_] == npc_class::kAllyVillager &&
      c[v::bodyState] == body_state::kCaptured && c[v::thinkrement] == c[v::thinkrementMax] &&
      truthy(bi::place_meeting(c, c[bv::x], c[bv::y], obj::obj_fire_half))) {
    const Val fire = bi::instance_place(c, c[bv::x], c[bv::y], obj::obj_fire_half);
    if (exists(c, fire) && !truthy(inst(c, fire)[v::contained])) scr::scr_ally_free(c, c[bv::id], 1);
  }
  return Flow::kContinue;
}

}  // namespace kv::game::bodies::throwable
