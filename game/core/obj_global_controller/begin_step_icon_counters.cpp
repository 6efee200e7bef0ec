// The shared icon frames, a stage of the controller's begin step after the
// impaled walls, behind the animation gate (in the event: play, and the
// paused screens that show them). The target symbol's frame
// (global.symbolTargetImageIndex) runs 0, 1, 2, 3, each held for
// global.symbolTargetTimerMax + 1 frames; the four element-ball icons
// advance by imageIndexSpeed and go back to 0 on the frame after they reach
// their sprite's frame count.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/begin_step_stages.h"

namespace kv::game::controller {
namespace {

void AdvanceIcon(Ctx& c, VarSlot frame, VarSlot frames) {
  if (c[frame] < c[frames]) {
    c[frame] += c[v::imageIndexSpeed];
  } else {
    c[frame] = 0;
  }
}

}  // namespace

Flow StageIconCounters(Ctx& c, BeginStepLocals&) {
  if (global[v::symbolTargetTimer] < global[v::symbolTargetTimerMax]) {
    global[v::symbolTargetTimer] += 1;
  } else {
    if (global[v::symbolTargetImageIndex] < 3) {
      global[v::symbolTargetImageIndex] += 1;
    } else {
      global[v::symbolTargetImageIndex] = 0;
    }
    global[v::symbolTargetTimer] = 0;
  }
  AdvanceIcon(c, v::imageIndexFireball, v::imageIndexFireballMax);
  AdvanceIcon(c, v::imageIndexWaterball, v::imageIndexWaterballMax);
  AdvanceIcon(c, v::imageIndexEarthball, v::imageIndexEarthballMax);
  AdvanceIcon(c, v::imageIndexSpiritball, v::imageIndexSpiritballMax);
  return Flow::kContinue;
}

}  // namespace kv::game::controller
