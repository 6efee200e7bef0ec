// Interior stone auto-tiling: the back wall's piece (edge, outer or inner
// corner, centre) from its eight interior neighbours, in the piece family
// of the room's environment (stone, forest, cave or snow; stone without a
// controller). The recheck re-tiles with the plain stone family alone.
#include "game/bodies/tiling/interior_tiles.h"
#include "game/core/api/api.h"

using namespace kv::game;
using namespace kv::game::bodies;


GAME_SCRIPT(scr_stone_interior_sprite_assignment) {
  c[bv::image_speed] = 0;
  c[v::animated] = 0;
  if (exists(c, obj::obj_global_controller)) {
    switch (i32(inst(c, obj::obj_global_controller)[v::roomType])) {
      case 1:
        ForestInteriorFamily(c);
        break;
      case 2:
        CaveInteriorFamily(c);
        break;
      case 3:
        SnowInteriorFamily(c);
        break;
      default:
        StoneInteriorFamily(c);
        break;
    }
  } else {
    StoneInteriorFamily(c);
  }
  const InteriorNeighbours n = ProbeInteriorNeighbours(c);
  // The snow branches read the controller at the moment of the table.
  const bool snow = exists(c, obj::obj_global_controller) && inst(c, obj::obj_global_controller)[v::roomType] == 3;
  ApplyInteriorTables(c, n, InteriorPiecesOf(c), InteriorLook{.snow = snow, .centreFrame = true});
  return 0;
}

GAME_SCRIPT(scr_stone_interior_recheck) {
  ApplyInteriorTables(c, ProbeInteriorNeighbours(c), StoneInteriorPieces(),
                      InteriorLook{.snow = false, .centreFrame = false});
  return 0;
}
