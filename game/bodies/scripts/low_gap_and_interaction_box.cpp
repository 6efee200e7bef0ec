// Two small probes a body runs on itself: whether a low gap lies just ahead
// (a solid block 2 pixels above the origin with nothing solid 2 pixels
// below it, ten pixels beyond the leading side after this step's move), and
// which NPC's interaction box an element ball is about to enter.
#include "game/core/api/api.h"
#include "game/core/enums.h"

using namespace kv::game;
using namespace kv::game::enums;

// scr_force_crouch_gap() -> 1 when the body must pass crouched, else 0.
// Keeps the upper block in `forceCrouchWall` and, when that one is solid,
// the lower one in `forceCrouchGap`.
GAME_SCRIPT(scr_force_crouch_gap) {
  const Val probeX = c[v::collisionSide] + c[v::hsp] + 10 * c[v::dir];
  c[v::forceCrouchWall] = bi::collision_point(c, probeX, c[bv::y] - 2, obj::obj_wall_filler, 0, 0);
  if (!exists(c, c[v::forceCrouchWall]) || truthy(inst(c, c[v::forceCrouchWall])[v::passable])) return 0;
  c[v::forceCrouchGap] = bi::collision_point(c, probeX, c[bv::y] + 2, obj::obj_wall_filler, 0, 0);
  if (!exists(c, c[v::forceCrouchGap]) || truthy(inst(c, c[v::forceCrouchGap])[v::passable])) return 1;
  return 0;
}

// scr_throwable_interaction_box_npc() -> the NPC whose interaction box the
// ball's next-step box overlaps, or 0 (also for a frozen NPC).
GAME_SCRIPT(scr_throwable_interaction_box_npc) {
  const Val box = bi::collision_rectangle(c, c[bv::bbox_left] + c[v::hsp], c[bv::bbox_top] + c[v::vsp],
                                          c[bv::bbox_right] + c[v::hsp], c[bv::bbox_bottom] + c[v::vsp],
                                          obj::obj_interaction_box, 0, 0);
  if (exists(c, box) && exists(c, inst(c, box)[v::parent]) &&
      truthy(inst(c, inst(c, box)[v::parent])[v::npc])) {
    const Target owner = inst(c, inst(c, box)[v::parent]);
    if (owner[v::bodyState] == body_state::kFrozen) return 0;
    return owner[bv::id];
  }
  return 0;
}
