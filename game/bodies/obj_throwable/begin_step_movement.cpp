// The body's speeds from its movement state, its facing from `move`, and a
// held body kept at its holder's carry position.
#include "game/core/api/api.h"
#include "game/bodies/obj_throwable/begin_step_stages.h"
#include "game/core/enums.h"

using namespace kv::game;
using namespace kv::game::enums;

namespace kv::game::bodies::throwable {

Flow StageMovement(Ctx& c, BeginStepLocals&) {
  if (truthy(c[v::player])) c[v::movePrevious] = c[v::move];
  scr::scr_movement(c);
  return Flow::kContinue;
}

Flow StageFacing(Ctx& c, BeginStepLocals&) {
  if (c[v::move] == 1) {
    c[v::dir] = 1;
  } else if (c[v::move] == -1) {
    c[v::dir] = -1;
  } else if (!truthy(c[v::player]) && c[v::move] == 0) {
    c[v::dir] = 1;  // the player standing still keeps its facing
  }
  return Flow::kContinue;
}

Flow StageHeldBody(Ctx& c, BeginStepLocals&) {
  if (exists(c, c[v::parent])) {
    scr::scr_throwable_holding(c);
    return Flow::kContinue;
  }
  // The holder is gone: the body drops free (and shows again).
  if (!truthy(c[bv::visible])) {
    c[bv::visible] = 1;
    c[v::inView] = 1;
  }
  scr::scr_body_state_change(c, body_state::kFree);
  return Flow::kContinue;
}

}  // namespace kv::game::bodies::throwable
