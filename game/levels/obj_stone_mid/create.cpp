// The stone block's create event: the wall's variable set, then the stone
// values and the block's set of sprites. The clean and rough tiles and the
// palace block share it; the first row of the table that applies picks the
// set, a row naming an object matching only that exact object.
#include "game/core/api/api.h"

using namespace kv::game;

namespace {

struct SpriteSet {
  Val main, details, singleHeight, bottom, corner, cornerOverlay;
};

SpriteSet ChooseSpriteSet(Ctx& c) {
  if (truthy(scr::scr_is(c, obj::obj_stone_tiles_clean))) {
    return {spr::spr_stone_tiles_clean_realigned2, spr::spr_stone_tiles_clean_details,
            spr::spr_stone_tiles_clean_single_height, spr::spr_stone_tiles_clean_bottom,
            spr::spr_stone_tiles_clean_corners, spr::spr_stone_tiles_clean_corners_overlay};
  }
  if (truthy(scr::scr_is(c, obj::obj_stone_tiles_rough)) || c[gv::room] == rm::room_cave_nerii_tomb ||
      c[gv::room] == rm::room_city_prison) {
    return {spr::spr_stone_tiles_rough, spr::spr_stone_tiles_rough_details, spr::spr_stone_tiles_rough_single_height,
            spr::spr_stone_tiles_rough_bottom, spr::spr_stone_tiles_rough_corners,
            spr::spr_stone_tiles_rough_corners_overlay};
  }
  if (truthy(scr::scr_is(c, obj::obj_palace_terrain))) {
    // The palace block keeps the rough decoration strip.
    return {spr::spr_palace_terrain, spr::spr_stone_tiles_rough_details, spr::spr_palace_terrain_single_height,
            spr::spr_palace_terrain_bottom, spr::spr_palace_terrain_corners,
            spr::spr_palace_terrain_corners_overlay};
  }
  return {spr::spr_stone_mid_new_with_details, spr::spr_stone_mid_new_details,
          spr::spr_stone_single_height_with_details, spr::spr_stone_bottom, spr::spr_stone_mid_corners,
          spr::spr_stone_mid_corners_overlay};
}

}  // namespace

GAME_EVENT(obj_stone_mid, Create, 0) {
  event_inherited(c);
  c[v::breakable] = 0;
  c[v::previousParent] = k::noone;
  c[v::originX] = c[bv::x];
  c[v::originY] = c[bv::y];
  c[v::chunkSpriteIndex] = spr::spr_crates_chunks_3;
  c[v::allowMantle] = 0;
  c[v::detailsObject] = k::noone;
  c[v::depthDefault] = c[bv::depth];
  c[v::grassTuft] = k::noone;
  c[v::surface] = 0;

  const SpriteSet set = ChooseSpriteSet(c);
  c[bv::sprite_index] = set.main;
  c[v::defaultSprite] = c[bv::sprite_index];
  c[v::detailsSprite] = set.details;
  c[v::singleHeightSprite] = set.singleHeight;
  c[v::bottomSprite] = set.bottom;
  c[v::cornerSprite] = set.corner;
  c[v::cornerOverlaySprite] = set.cornerOverlay;

  c[v::rocksForegroundRandom] = bi::random(c, 100);
  c[v::randomThreshold] = 50;
  c[v::rocksOffsetForeground] = 0;
  c[v::reCheck] = 0;
  c[v::leftTile] = k::noone;
}
