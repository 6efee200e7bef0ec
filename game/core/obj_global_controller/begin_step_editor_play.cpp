// The start of play mode for a level the editor loaded to be played, a
// stage of the controller's begin step (the loader sets the request, the
// room's set-up object has imported the level when this runs).
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/begin_step_stages.h"

namespace kv::game::controller {

Flow StageEditorPlayStart(Ctx& c, BeginStepLocals& l) {
  (void)l;
  if (truthy(global[v::levelEditorLoadAndPlay])) {
    bi::instance_create(c, -132, -132, obj::obj_editor_play);
    global[v::levelEditorLoadAndPlay] = 0;
  }
  return Flow::kContinue;
}

}  // namespace kv::game::controller
