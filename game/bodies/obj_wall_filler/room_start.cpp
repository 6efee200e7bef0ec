// Room start of a filler block (the base and its children have a room
// start of their own): the editor's picture gives way to the palace or the
// stone filler by the room's environment.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_wall_filler, Other, 4) {
  if (global[v::roomType] == 5) {
    c[bv::sprite_index] = spr::spr_palace_filler;
  } else {
    c[bv::sprite_index] = spr::spr_stone_mid_filler;
  }
}
