// The level-start checkpoint: on the room's third counted frame, so that a
// restart before any shrine has a snapshot to return to, player 1 becomes
// the checkpoint's marker and the level is snapshot into the checkpoint
// slot without the shrine's sound or glow (a sound of a checkpoint already
// playing is stopped too). Rooms that forbid saving keep the player's
// checkpoint as it was. The gate (counter at 2, no editor, no checkpoint
// instance, player 1 present, not the title, start-up or performance room)
// is the event's.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/begin_step_stages.h"

namespace kv::game::controller {

Flow StageLevelStartCheckpoint(Ctx& c, BeginStepLocals&) {
  for (With w(c, c[v::player1]); w.next();) {
    if (scr::scr_dont_save_here(c) == 0) {
      c[v::checkpoint] = c[bv::id];
      scr::scr_checkpoint(c, 1, 0);  // the checkpoint slot, no announcement
      bi::audio_stop_sound(c, snd::snd_checkpoint_activate);
    }
  }
  return Flow::kContinue;
}

}  // namespace kv::game::controller
