// The objective check and the exit doors, a stage of the controller's begin
// step after the enemy recount. A failed or pending objective ends the
// whole begin step for the frame.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/begin_step_stages.h"

namespace kv::game::controller {

Flow StageObjectiveCheck(Ctx& c, BeginStepLocals&) {
  GAME_STUB(objective_check_and_exit_doors);
  return Flow::kContinue;
}

}  // namespace kv::game::controller
