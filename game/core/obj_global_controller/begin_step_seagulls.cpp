// The seagulls, a stage of the controller's begin step after the control
// rebinding. Its gate (in the event) holds in six village rooms of the
// village environment outside tutorials that place enemies and camera
// cutscenes, paused or not, while seagullTimer is above -1. Once the timer
// has reached seagullTimerMax a flock of one to five birds is tried: each
// bird, while fewer than eight birds exist, enters 16 pixels outside view
// 0's left or right edge (scattered by up to 16 pixels), flies into the
// view and may dive; one made inside a wall is destroyed at once. The next
// interval is drawn between seagullTimerLow and seagullTimerHigh.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/begin_step_stages.h"

namespace kv::game::controller {
namespace {

constexpr int kBirdLimit = 8;
constexpr int kSpread = 16;
constexpr double kEdgeMargin = 16;

// One bird of a flock; the random draws come in this order: the two
// offsets, the side, the height, the speeds, the dive.
void LaunchBird(Ctx& c) {
  if (bi::instance_number(c, obj::obj_bird) >= kBirdLimit) return;
  const Val offsetX = bi::irandom_range(c, -kSpread, kSpread);
  const Val offsetY = bi::irandom_range(c, -kSpread, kSpread);
  const Val startX = bi::choose(c, c[gv::view_xview][0] - kEdgeMargin,
                                c[gv::view_xview][0] + c[gv::view_wview][0] + kEdgeMargin);
  Val direction = -1;
  if (startX < c[gv::view_xview][0]) direction = 1;  // in from the left: flies right
  const Val bird = bi::instance_create(
      c, startX + offsetX, bi::irandom_range(c, c[gv::view_yview][0] - 16, c[gv::view_yview][0] + 128) + offsetY,
      obj::obj_bird);
  inst(c, bird)[v::vsp] = bi::random_range(c, -0.01, 0.2);
  inst(c, bird)[v::hsp] = bi::random_range(c, 0.75, 1.75) * direction;
  if (bi::random(c, 1) > 0.6) inst(c, bird)[v::vsp] = bi::random_range(c, 1, 2.5);
  if (inst(c, bird)[v::vsp] > 0) inst(c, bird)[v::glideDrop] = inst(c, bird)[v::vsp];
  inst(c, bird)[v::flyUp] = 0;
  for (With w(c, bird); w.next();) {
    if (truthy(bi::place_meeting(c, c[bv::x], c[bv::y], obj::obj_wall))) bi::instance_destroy(c);
  }
}

}  // namespace

Flow StageSeagulls(Ctx& c, BeginStepLocals&) {
  if (c[v::seagullTimer] < c[v::seagullTimerMax]) {
    c[v::seagullTimer] += 1;
    return Flow::kContinue;
  }
  c[v::seagullTimer] = 0;
  c[v::seagullTimerMax] = bi::irandom_range(c, c[v::seagullTimerLow], c[v::seagullTimerHigh]);
  const Val birds = bi::irandom_range(c, 1, 5);
  for (int i = 0; i < birds; ++i) LaunchBird(c);  // a pass that makes no bird counts too
  return Flow::kContinue;
}

}  // namespace kv::game::controller
