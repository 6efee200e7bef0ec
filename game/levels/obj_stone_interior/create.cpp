// The interior backdrop tile's create event: the piece set of the room's
// environment, then the piece that fits among the tiles already standing
// around it (edges, outer and inner corners, the centre). In the editor
// every tile shows the editor's frame. The terrain tiling repeats the
// choice on the room's first frame, once every tile exists.
#include "game/bodies/tiling/interior_tiles.h"
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_stone_interior, Create, 0) {
  c[bv::image_speed] = 0;
  c[bv::image_index] = 1;
  c[v::reCheck] = 0;
  c[v::animated] = 0;
  c[v::detailsObject] = k::noone;
  c[v::hsp] = 0;
  c[v::vsp] = 0;
  c[v::collisionSide] = c[bv::bbox_right];
  bodies::StoneInteriorFamily(c);

  if (truthy(global[v::levelEditor])) {
    c[bv::sprite_index] = spr::spr_stone_interior_inner;
    c[bv::image_index] = 32;
    return;
  }

  const int environment = i32(global[v::roomType]);
  if (environment == 2) {
    bodies::CaveInteriorFamily(c);
  } else if (environment == 3) {
    bodies::SnowInteriorFamily(c);
  } else {
    bodies::StoneInteriorFamily(c);
  }

  // The pieces that fit among the tiles already standing around it.
  bodies::ApplyInteriorTables(c, bodies::ProbeInteriorNeighbours(c), bodies::InteriorPiecesOf(c),
                              bodies::InteriorLook{.snow = global[v::roomType] == 3, .centreFrame = true});
}
