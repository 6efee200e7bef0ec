// Three frame counters of the controller, every frame after the opening:
// the restart guard counts up to its limit and rests there; while a resume
// from pause runs, its window counts to its limit and then closes; the
// menu-activation delay counts from 0 up to its limit and then goes idle
// (-1), and the global copy follows it each frame (code starts the delay by
// setting the controller's field to 0).
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/begin_step_stages.h"

namespace kv::game::controller {

Flow StageFrameCounters(Ctx& c, BeginStepLocals&) {
  if (c[v::timeSinceRestart] < c[v::timeSinceRestartMax]) c[v::timeSinceRestart] += 1;

  if (truthy(c[v::pauseResume])) {
    if (c[v::pauseResumeTimer] < c[v::pauseResumeTimerMax]) {
      c[v::pauseResumeTimer] += 1;
    } else {
      c[v::pauseResumeTimer] = 0;
      c[v::pauseResume] = 0;
    }
  }

  if (c[v::menuActivateDelay] >= 0 && c[v::menuActivateDelay] < c[v::menuActivateDelayMax]) {
    c[v::menuActivateDelay] += 1;
  } else {
    c[v::menuActivateDelay] = -1;
  }
  global[v::menuActivateDelay] = c[v::menuActivateDelay];
  return Flow::kContinue;
}

}  // namespace kv::game::controller
