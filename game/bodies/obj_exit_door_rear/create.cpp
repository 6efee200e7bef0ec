// The exit doorway's rear wall piece (also the entry door's, with its own
// sprite): a wall block that is part of a door, closed and not to be
// mantled. The doorway sets its parent right after making it.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_exit_door_rear, Create, 0) {
  event_inherited(c);
  c[v::parent] = k::noone;
  c[v::door] = 1;
  c[v::locked] = 0;
  c[v::open] = 0;
  c[v::allowMantle] = 0;
}
