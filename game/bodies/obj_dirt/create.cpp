// A plain dirt block: a wall block with gravel steps, shown on frame 1
// until the dirt auto-tiling picks its frame on the room's first frame.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_dirt, Create, 0) {
  event_inherited(c);
  c[v::detailsObject] = k::noone;
  c[v::depthDefault] = c[bv::depth];
  c[v::surface] = 0;
  c[bv::sprite_index] = spr::spr_dirt_mid_new;
  c[bv::image_index] = 1;
  c[v::inView] = 1;
  c[v::reCheck] = 0;
  c[v::leftTile] = k::noone;
}
