// The interior platform's room start (it does not run the base's rounding):
// the palace look in palace rooms, the city look in city rooms, either one
// when the room's creation code forces it. The city colour follows the
// background tile behind the platform, then the forced colours in order.
// The palace step comes first, so a forced city look wins over it.
#include "game/core/api/api.h"

using namespace kv::game;

namespace {

constexpr double kCityTileDepth = 61;  // the tile layer behind the platforms

void ApplyPalaceLook(Ctx& c) {
  c[v::spriteMid] = spr::spr_palace_terrain_passable_mid;
  c[v::spriteSingle] = spr::spr_palace_terrain_passable_single;
  c[v::spriteLeft] = spr::spr_palace_terrain_passable_left;
  c[v::spriteRight] = spr::spr_palace_terrain_passable_right;
  c[bv::depth] = 9;
}

void ApplyCityLook(Ctx& c) {
  c[v::spriteMid] = spr::spr_city_terrain_passable_grey;
  const Val tile = bi::tile_layer_find(c, kCityTileDepth, c[bv::x], c[bv::y] - 16);
  if (truthy(bi::tile_exists(c, tile))) {
    const Val background = bi::tile_get_background(c, tile);
    if (background == bg::bg_tile_palace_brick_grey) {
      c[v::spriteMid] = spr::spr_city_terrain_passable_grey;
    } else if (background == bg::bg_tile_city_brick_blue) {
      c[v::spriteMid] = spr::spr_city_terrain_passable_blue;
    } else if (background == bg::bg_tile_city_wood) {
      c[v::spriteMid] = spr::spr_city_terrain_passable_wood;
    }
  }
  if (c[v::forceTerrainCityBlue] >= 1) c[v::spriteMid] = spr::spr_city_terrain_passable_blue;
  if (c[v::forceTerrainCityGrey] >= 1) c[v::spriteMid] = spr::spr_city_terrain_passable_grey;
  if (c[v::forceTerrainCityWood] >= 1) c[v::spriteMid] = spr::spr_city_terrain_passable_wood;
  c[v::spriteSingle] = c[v::spriteMid];
  c[v::spriteLeft] = c[v::spriteMid];
  c[v::spriteRight] = c[v::spriteMid];
  c[v::useIndexes] = 1;
  c[bv::depth] = 9;
}

}  // namespace

GAME_EVENT(obj_stone_interior_platform, Other, 4) {
  const Val roomType = inst(c, obj::obj_global_controller)[v::roomType];
  if (roomType == 5 || c[v::forceTerrainPalace] >= 1) ApplyPalaceLook(c);
  if (roomType == 4 || c[v::forceTerrainCityBlue] >= 1 || c[v::forceTerrainCityGrey] >= 1 ||
      c[v::forceTerrainCityWood] >= 1) {
    ApplyCityLook(c);
  }
}
