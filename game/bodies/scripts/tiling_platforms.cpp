// Rows of pass-through platforms: an interior platform takes the end,
// middle or single sprite of its set from its row neighbours (12 pixels
// above its origin); a ladder top takes the end, middle or single frame of
// its sprite from its neighbours and the wall above it, and the secondary
// pass gives the blocks between a row's middle and each end the inner
// pieces of that side (railing pieces under a wall). The ladder top's frames
// are always read from its own frame variables.
#include "game/core/api/api.h"

using namespace kv::game;

namespace {

bool Present(Ctx& c, const Val& id) { return exists(c, id); }

// A middle piece of the row turned into the inner piece of one side.
void InnerPiece(Ctx& c, const Val& block, VarSlot plain, VarSlot railing) {
  if (!exists(c, block)) return;
  const Target t = inst(c, block);
  if (t[bv::image_index] == t[v::imageIndexMiddle]) {
    t[bv::image_index] = exists(c, t[v::topPlatform]) ? Val(t[railing]) : Val(t[plain]);
  }
}

}  // namespace

GAME_SCRIPT(scr_sprite_assignment_stone_interior_platform) {
  c[v::leftPlatform] = k::noone;
  c[v::rightPlatform] = k::noone;
  const Val x = c[bv::x], y = c[bv::y];
  c[v::leftPlatform] = bi::collision_point(c, x - 32, y - 12, obj::obj_stone_interior_platform, false, false);
  c[v::rightPlatform] = bi::collision_point(c, x + 32, y - 12, obj::obj_stone_interior_platform, false, false);
  const bool left = Present(c, c[v::leftPlatform]), right = Present(c, c[v::rightPlatform]);
  if (left && right) {
    c[bv::sprite_index] = c[v::spriteMid];
    const Val s = c[bv::sprite_index];
    if (s == spr::spr_palace_terrain_passable_mid || s == spr::spr_city_terrain_passable_blue ||
        s == spr::spr_city_terrain_passable_grey || s == spr::spr_city_terrain_passable_wood) {
      c[bv::image_index] = bi::choose(c, 0, 1);
    }
  } else if (left) {
    c[bv::sprite_index] = c[v::spriteRight];
    if (truthy(c[v::useIndexes])) c[bv::image_index] = 4;
  } else if (right) {
    c[bv::sprite_index] = c[v::spriteLeft];
    if (truthy(c[v::useIndexes])) c[bv::image_index] = 3;
  } else {
    c[bv::sprite_index] = c[v::spriteSingle];
    if (truthy(c[v::useIndexes])) c[bv::image_index] = 2;
  }
  return 0;
}

GAME_SCRIPT(scr_sprite_assignment_ladder_top) {
  const Val x = c[bv::x];
  c[v::leftPlatform] = bi::collision_point(c, x - 32, c[v::boundingBoxY], obj::obj_city_ladder_top, false, false);
  c[v::rightPlatform] = bi::collision_point(c, x + 32, c[v::boundingBoxY], obj::obj_city_ladder_top, false, false);
  c[v::topPlatform] = bi::collision_point(c, x, c[v::boundingBoxY] - 32, obj::obj_wall_filler, false, false);
  const bool left = Present(c, c[v::leftPlatform]), right = Present(c, c[v::rightPlatform]);
  if (left && right) {
    c[bv::image_index] = c[v::imageIndexMiddle];
  } else if (left) {
    c[bv::image_index] = c[v::imageIndexRightEnd];
  } else if (right) {
    c[bv::image_index] = c[v::imageIndexLeftEnd];
  } else if (Present(c, c[v::topPlatform])) {
    c[bv::image_index] = c[v::imageIndexSingle];
  } else {
    c[bv::image_index] = c[v::imageIndexMiddle];
  }
  if (c[bv::image_index] == c[v::imageIndexRightEnd] && !Present(c, c[v::topPlatform])) {
    c[bv::image_index] = c[v::imageIndexRightMiddle];
  } else if (c[bv::image_index] == c[v::imageIndexLeftEnd] && !Present(c, c[v::topPlatform])) {
    c[bv::image_index] = c[v::imageIndexLeftMiddle];
  }
  return 0;
}

GAME_SCRIPT(scr_sprite_assignment_ladder_top_secondary) {
  if (!(c[bv::image_index] == c[v::imageIndexLeftEnd] || c[bv::image_index] == c[v::imageIndexLeftMiddle])) return 0;
  // The row to the right of its left end.
  Val row;
  int n = 0;
  const Val x = c[bv::x], y = c[bv::y];
  for (int i = 1; truthy(bi::place_meeting(c, x + 32 * i, y, obj::obj_city_ladder_top)); ++i) {
    const Val block = bi::instance_place(c, x + 32 * i, y, obj::obj_city_ladder_top);
    if (!exists(c, block)) break;
    row[i - 1] = block;
    n = i;
  }
  if (n <= 2) return 0;
  const double half = std::ceil(static_cast<double>(n)) * 0.5;
  for (double i = half + 1; i < n; i += 1) {
    InnerPiece(c, row[static_cast<int>(i)], v::imageIndexRightMiddle, v::imageIndexRightMiddleRailing);
  }
  for (double i = half - 1; i > 0; i -= 1) {
    InnerPiece(c, row[static_cast<int>(i)], v::imageIndexLeftMiddle, v::imageIndexLeftMiddleRailing);
  }
  return 0;
}
