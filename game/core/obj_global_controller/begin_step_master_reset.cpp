// The master reset, a stage of the controller's begin step after the icon
// frames. Its gate (in the event) arms it in debug mode or the expo build
// while player 1 plays with a connected gamepad. Holding that gamepad's
// select button counts masterResetTimer up; the held frame that finds it at
// masterResetTimerMax (the 181st) erases the slot's level progress, leaves
// random-level mode and goes back to room_init at the frame's end. A
// release seen through the gate starts the count again.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/begin_step_stages.h"

namespace kv::game::controller {

Flow StageMasterReset(Ctx& c, BeginStepLocals&) {
  if (truthy(bi::gamepad_button_check(c, inst(c, c[v::player1])[v::gamepad], k::gp_select))) {
    if (c[v::masterResetTimer] < c[v::masterResetTimerMax]) {
      c[v::masterResetTimer] += 1;
    } else {
      c[v::masterResetTimer] = 0;
      scr::scr_erase_save_data(c);
      global[v::randomLevel] = 0;
      bi::room_goto(c, rm::room_init);
    }
  } else if (truthy(bi::gamepad_button_check_released(c, inst(c, c[v::player1])[v::gamepad], k::gp_select))) {
    c[v::masterResetTimer] = 0;
  }
  return Flow::kContinue;
}

}  // namespace kv::game::controller
