// The audio upkeep, the last stages of the controller's begin step. The
// fast enemies' voice group (audio_npc_fast) is loaded, when it is not yet,
// on the sixth unpaused frame of the room that gets this far, after which
// the check is off (audioGroupCheckTimer -1) until the next room. While the
// game is paused the looping effect sounds are paused again every frame.
#include "game/core/api/api.h"
#include "game/core/enums.h"
#include "game/core/obj_global_controller/begin_step_stages.h"

namespace kv::game::controller {

Flow StageAudioGroupCheck(Ctx& c, BeginStepLocals&) {
  if (c[v::audioGroupCheckTimer] < c[v::audioGroupCheckTimerMax]) {
    c[v::audioGroupCheckTimer] += 1;
    return Flow::kContinue;
  }
  if (!truthy(bi::audio_group_is_loaded(c, enums::audio_group::kNpcFast))) {
    bi::audio_group_load(c, enums::audio_group::kNpcFast);
  }
  c[v::audioGroupCheckTimer] = -1;
  return Flow::kContinue;
}

Flow StagePausedSoundLoops(Ctx& c, BeginStepLocals&) {
  scr::scr_sound_loop_pause_resume(c);
  return Flow::kContinue;
}

}  // namespace kv::game::controller
