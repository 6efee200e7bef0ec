// The first frame's vines: every vine piece (side vines too) links with the
// pieces above and below it and takes its frame.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/begin_step_stages.h"

namespace kv::game::controller {

Flow StageFirstFrameSideVines(Ctx& c, BeginStepLocals&) {
  if (exists(c, obj::obj_vine)) {
    for (With w(c, obj::obj_vine); w.next();) scr::scr_sprite_assignment_vine_side(c);
  }
  return Flow::kContinue;
}

}  // namespace kv::game::controller
