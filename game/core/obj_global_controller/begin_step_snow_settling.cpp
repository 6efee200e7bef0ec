// Snow blocks at room start, on every frame of the settle window: a block
// with no filler wall (any terrain block, other snow blocks included) within
// one pixel of its sprite is set falling (never back), and every block
// picks its frame from its neighbours, whatever the test gave.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/begin_step_stages.h"

namespace kv::game::controller {

Flow StageSnowSettling(Ctx& c, BeginStepLocals&) {
  if (!exists(c, obj::obj_snow_mid)) return Flow::kContinue;
  for (With block(c, obj::obj_snow_mid); block.next();) {
    const Val halfWidth = c[bv::sprite_width] / 2;
    const Val halfHeight = c[bv::sprite_height] / 2;
    const Val filler = bi::collision_rectangle(c, c[bv::x] - halfWidth - 1, c[bv::y] - halfHeight - 1,
                                               c[bv::x] + halfWidth + 1, c[bv::y] + halfHeight + 1,
                                               obj::obj_wall_filler, false, true);
    if (!truthy(filler)) c[v::falling] = 1;
    scr::scr_sprite_assignment_snow(c);
  }
  return Flow::kContinue;
}

}  // namespace kv::game::controller
