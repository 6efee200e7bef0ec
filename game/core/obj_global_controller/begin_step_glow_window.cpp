// The glow-distance window, every frame after the settle window, paused or
// not: glows, element balls and fireballs raise the controller's
// checkGlowDistances when light comes or goes, and while it is raised the
// nearest-glow distances are measured afresh. Each frame that finds it
// raised counts it; the tenth lowers it with its count back at 0. Raising
// it again while it is up does not restart the count.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/begin_step_stages.h"

namespace kv::game::controller {
namespace {
constexpr double kGlowWindowFrames = 10;
}

Flow StageGlowDistanceWindow(Ctx& c, BeginStepLocals&) {
  if (truthy(c[v::checkGlowDistances])) {
    c[v::checkGlowDistancesTimer] += 1;
    if (c[v::checkGlowDistancesTimer] >= kGlowWindowFrames) {
      c[v::checkGlowDistances] = 0;
      c[v::checkGlowDistancesTimer] = 0;
    }
  }
  return Flow::kContinue;
}

}  // namespace kv::game::controller
