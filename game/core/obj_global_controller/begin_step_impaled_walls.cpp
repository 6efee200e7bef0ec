// The impaled walls, a stage of the controller's begin step after the mouse
// cursor, while the game runs. Once every impaledWallTimerMax + 1 unpaused
// frames every passable wall piece (its descendants too) whose parent is a
// live instance, the body impaled on it, is put back under that body: the
// body's x, 19 pixels below its y. A piece without a live parent stays.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/begin_step_stages.h"

namespace kv::game::controller {
namespace {

constexpr double kBelowBody = 19;

}  // namespace

Flow StageImpaledWalls(Ctx& c, BeginStepLocals&) {
  if (c[v::impaledWallTimer] < c[v::impaledWallTimerMax]) {
    c[v::impaledWallTimer] += 1;
    return Flow::kContinue;
  }
  if (exists(c, obj::obj_wall_passable)) {
    for (With w(c, obj::obj_wall_passable); w.next();) {
      // A parent never given (undefined) names no instance; instance_exists
      // would refuse it as an argument.
      if (is_undefined(c[v::parent]) || !exists(c, c[v::parent])) continue;
      c[bv::x] = inst(c, c[v::parent])[bv::x];
      c[bv::y] = inst(c, c[v::parent])[bv::y] + kBelowBody;
    }
  }
  c[v::impaledWallTimer] = 0;
  return Flow::kContinue;
}

}  // namespace kv::game::controller
