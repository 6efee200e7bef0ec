// The enemies' interactivity refresh, a stage of the controller's begin step
// after the autosave, on every frame that gets this far (paused or not):
// once every interactiveCheckTimerMax + 1 frames (1201 at 60 frames per
// second) every enemy, allies and the other enemy kinds included, works out
// again whether a player can interact with it now (its isInteractive).
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/begin_step_stages.h"

namespace kv::game::controller {

Flow StageInteractiveRefresh(Ctx& c, BeginStepLocals&) {
  if (c[v::interactiveCheckTimer] < c[v::interactiveCheckTimerMax]) {
    c[v::interactiveCheckTimer] += 1;
    return Flow::kContinue;
  }
  if (exists(c, obj::obj_enemy)) {
    for (With w(c, obj::obj_enemy); w.next();) scr::scr_is_interactive(c);
  }
  c[v::interactiveCheckTimer] = 0;
  return Flow::kContinue;
}

}  // namespace kv::game::controller
