// A crate's front layer, drawn in front of the bodies at the crate: the
// decoration's defaults, still, owned by its crate once the crate links it.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_crates_front, Create, 0) {
  event_inherited(c);
  c[v::parent] = k::noone;
  c[bv::image_speed] = 0;
  c[v::flash] = 0;
}
