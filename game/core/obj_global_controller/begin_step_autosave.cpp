// The time-since-save counters and the autosave, a stage of the
// controller's begin step after the quicksave keys. A danger found when the
// autosave is due puts it off and ends the whole begin step for the frame.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/begin_step_stages.h"

namespace kv::game::controller {

Flow StageAutosave(Ctx& c, BeginStepLocals&) {
  GAME_STUB(save_counters_and_autosave);
  return Flow::kContinue;
}

}  // namespace kv::game::controller
