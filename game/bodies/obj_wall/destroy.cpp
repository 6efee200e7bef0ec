// The wall block's destroy event: a body resting on top is set moving again
// (not for a slope's wall, nor while the level editor has the game paused),
// the corner overlay goes with the block, and an attached vine falls.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_wall, Destroy, 0) {
  const bool editorPaused = truthy(global[v::levelEditor]) && truthy(global[v::paused]);
  if (!editorPaused && !truthy(c[v::slopeWall])) {
    // The one body whose mask covers the point 8 pixels above the block's top.
    c[v::throwableCheck] =
        bi::collision_point(c, c[bv::x], c[bv::bbox_top] - 8, obj::obj_throwable, false, false);
    if (exists(c, c[v::throwableCheck])) inst(c, c[v::throwableCheck])[v::movementState] = 1;  // Maintain
  }
  scr::scr_destroy(c, c[v::cornerSpriteObject]);
  if (exists(c, c[v::attachedVine])) {
    for (With w(c, c[v::attachedVine]); w.next();) {
      c[v::falling] = 1;
      if (!truthy(c[v::sideVine]) && c[bv::sprite_index] == spr::spr_vine_center_top_new) {
        c[bv::sprite_index] = spr::spr_vine_green;
        c[bv::image_index] = 1;
      }
      if (truthy(c[v::sideVine]) && c[bv::image_index] == 0) c[bv::image_index] = 1;
    }
  }
}
