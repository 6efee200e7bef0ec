// The global controller's end step: while the game is paused, the frozen
// objects of the pause list rest on a whole animation frame, rounded
// towards the start of their direction of play.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_global_controller, Step, 2) {
  if (!truthy(c[v::paused])) return;
  for (Val i = 0; i < bi::array_length_1d(c, c[v::pauseArray]); i += 1) {
    const Val object = c[v::pauseArray][i32(i)];
    if (!exists(c, object)) continue;
    for (With w(c, object); w.next();) {
      if (c[bv::image_speed] >= 0) {
        c[bv::image_index] = bi::floor(c, c[bv::image_index]);
      } else {
        c[bv::image_index] = bi::ceil(c, c[bv::image_index]);
      }
    }
  }
}
