// The think cycle spreads costly probes over frames: the think frame is the
// one on which `thinkrement` has reached `thinkrementMax`. Only entities,
// chunks and thrown element balls that collide count; an entity's cycle is
// five frames long at full speed and six while the game falls behind.
#include "game/core/api/api.h"
#include "game/bodies/obj_throwable/begin_step_stages.h"

using namespace kv::game;

namespace kv::game::bodies::throwable {

Flow StageThinkCycle(Ctx& c, BeginStepLocals&) {
  if (c[v::collisionType] != 2 && (truthy_int(c[v::isEntity]) || truthy_int(c[v::chunkObject]) ||
                                    (truthy_int(c[v::isElement]) && truthy_int(c[v::isThrowable])))) {
    scr::scr_thinkrement(c);
  }
  if (truthy_int(c[v::isEntity]) && !truthy(c[v::chunkObject]) && !truthy(c[v::isElement])) {
    c[v::thinkrementMax] = c[gv::fps_real] < c[gv::room_speed] ? 5 : 4;
  }
  return Flow::kContinue;
}

}  // namespace kv::game::bodies::throwable
