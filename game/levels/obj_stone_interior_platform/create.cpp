// The interior platform's create event: a passable wall that links to the
// platforms already standing 32 pixels to either side (on their walking
// strip) and shows the stone piece that fits at once.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_stone_interior_platform, Create, 0) {
  event_inherited(c);
  c[v::leftPlatform] = k::noone;
  c[v::rightPlatform] = k::noone;
  c[v::leftPlatform] =
      bi::collision_point(c, c[bv::x] - 32, c[bv::y] - 12, obj::obj_stone_interior_platform, false, false);
  c[v::rightPlatform] =
      bi::collision_point(c, c[bv::x] + 32, c[bv::y] - 12, obj::obj_stone_interior_platform, false, false);

  c[v::spriteMid] = spr::spr_stone_interior_platform_mid;
  c[v::spriteSingle] = spr::spr_stone_interior_platform_single;
  c[v::spriteLeft] = spr::spr_stone_interior_platform_left;
  c[v::spriteRight] = spr::spr_stone_interior_platform_right;
  c[bv::image_speed] = 0;
  c[v::forceTerrainPalace] = 0;
  c[v::forceTerrainCityBlue] = 0;
  c[v::forceTerrainCityGrey] = 0;
  c[v::forceTerrainCityWood] = 0;
  c[v::useIndexes] = 0;

  const bool left = exists(c, c[v::leftPlatform]);
  const bool right = exists(c, c[v::rightPlatform]);
  if (left && right) {
    c[bv::sprite_index] = c[v::spriteMid];
  } else if (left) {
    c[bv::sprite_index] = c[v::spriteRight];  // the right end of a run
  } else if (right) {
    c[bv::sprite_index] = c[v::spriteLeft];  // the left end of a run
  } else {
    c[bv::sprite_index] = c[v::spriteSingle];
  }
}
