// The snow drift, a stage of the controller's begin step after the
// objective check. Its gate (in the event) holds in snow-mountain rooms
// (roomType 3) while the game runs, outside room_test_snow_transition.
// Background layers 1, 4 and 6 drift towards target speeds that are drawn
// anew every snowRandomiseTimerMax + 1 such frames (from the creation's -1,
// -2 and -3 to whole numbers 0-1, 1-2 and 2-3, the next period 240 to 360);
// each frame every layer's speed moves one fixed step towards its target,
// without a clamp, so it settles alternating around a target it does not
// meet exactly.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/begin_step_stages.h"

namespace kv::game::controller {
namespace {

// One step of a layer's speed towards its target; equal within the
// tolerance, it stays.
void EaseLayer(Ctx& c, int layer, const Val& target, double step) {
  auto speed = c[gv::background_hspeed][layer];
  if (speed < target) {
    speed += step;
  } else if (speed > target) {
    speed -= step;
  }
}

}  // namespace

Flow StageSnowDrift(Ctx& c, BeginStepLocals&) {
  if (c[v::snowRandomiseTimer] < c[v::snowRandomiseTimerMax]) {
    c[v::snowRandomiseTimer] += 1;
  } else {
    c[v::backgroundSnow1Speed] = bi::irandom_range(c, 0, 1);
    c[v::backgroundSnow4Speed] = bi::irandom_range(c, 1, 2);
    c[v::backgroundSnow6Speed] = bi::irandom_range(c, 2, 3);
    c[v::snowRandomiseTimer] = 0;
    c[v::snowRandomiseTimerMax] = c[v::snowRandomiseTimerMaxDefault] + bi::irandom_range(c, -60, 60);
  }
  EaseLayer(c, 1, c[v::backgroundSnow1Speed], 0.002);
  EaseLayer(c, 4, c[v::backgroundSnow4Speed], 0.005);
  EaseLayer(c, 6, c[v::backgroundSnow6Speed], 0.01);
  return Flow::kContinue;
}

}  // namespace kv::game::controller
