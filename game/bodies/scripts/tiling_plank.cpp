// Plank tiling: a wooden plank's look from the walls around it (a top
// walkway, left and right pieces, a bottom piece, two bottom corners); every
// look but the walkway makes the plank solid and places its fire and its
// break particles. A plank without side walls next to a plank at its upper
// corner becomes that row's end piece. Crates beside a plank count as no
// wall; the earlier variant counts them and leaves the break particles.
#include "game/core/api/api.h"

using namespace kv::game;

namespace {

// The side pieces' fire and particles: `side` -1 left, 1 right.
void SidePiece(Ctx& c, int side, bool resetFireY, bool particles) {
  c[bv::depth] = c[bv::depth] - 1;
  c[v::passable] = 0;
  if (resetFireY) c[v::fireY] = 0;
  c[v::selfFireYOffset] = c[v::fireY];
  c[v::fireX] = 16 * side;
  c[v::selfFireXOffset] = c[v::fireX];
  c[v::selfFireSprite] = spr::spr_fire_new_self_twotone;
  if (particles) c[v::breakParticleOffsetX] = 16 * side;
}

void BottomCorner(Ctx& c, int side, bool particles) {
  c[v::passable] = 0;
  c[v::fireY] = 16;
  c[v::selfFireYOffset] = c[v::fireY];
  c[v::fireX] = 16 * side;
  c[v::selfFireXOffset] = c[v::fireX];
  c[v::selfFireSprite] = spr::spr_fire_new_self_twotone;
  if (particles) {
    c[v::breakParticleOffsetX] = 12 * side;
    c[v::breakParticleOffsetY] = 12;
  }
}

Val RandomFrameBelow(Ctx& c, const Val& n) { return bi::irandom_range(c, 0, n - 1); }

void PlankTiling(Ctx& c, bool cratesCount) {
  const Val x = c[bv::x], y = c[bv::y];
  c[v::topWall] = bi::collision_point(c, x, y - 32, obj::obj_wall_filler, false, false);
  c[v::leftWall] = bi::collision_point(c, x - 32, y, obj::obj_wall_filler, false, false);
  c[v::rightWall] = bi::collision_point(c, x + 32, y, obj::obj_wall_filler, false, false);
  c[v::bottomWall] = bi::collision_point(c, x, y + 32, obj::obj_wall_filler, false, false);
  auto counts = [&](VarSlot wall) {
    return exists(c, c[wall]) && (cratesCount || !truthy(scr::scr_is(c, c[wall], obj::obj_crates1)));
  };
  const bool t = counts(v::topWall), l = counts(v::leftWall), r = counts(v::rightWall), b = counts(v::bottomWall);
  const bool particles = !cratesCount;

  // First pass.
  if (!t) {
    if (!l && r && b) {
      c[bv::sprite_index] = spr::spr_plank_left;
      c[bv::image_index] = c[bv::image_number] - 1;
      SidePiece(c, -1, true, particles);
    } else if (l && !r && b) {
      c[bv::sprite_index] = spr::spr_plank_right;
      c[bv::image_index] = c[bv::image_number] - 1;
      SidePiece(c, 1, false, particles);
    } else {
      c[bv::sprite_index] = spr::spr_plank_top;
      c[bv::image_index] = RandomFrameBelow(c, c[bv::image_number]);
    }
  } else if (!l && b) {
    c[bv::sprite_index] = spr::spr_plank_left;
    c[bv::image_index] = RandomFrameBelow(c, c[bv::image_number] - 1);
    SidePiece(c, -1, true, particles);
  } else if (l && !r && b) {
    c[bv::sprite_index] = spr::spr_plank_right;
    c[bv::image_index] = RandomFrameBelow(c, c[bv::image_number] - 1);
    SidePiece(c, 1, true, particles);
  } else if (l && r && !b) {
    c[bv::sprite_index] = spr::spr_plank_bottom;
    c[bv::image_index] = RandomFrameBelow(c, c[bv::image_number]);
    c[v::passable] = 0;
    if (particles) c[v::breakParticleOffsetY] = 16;
  } else if (!l && r && !b) {
    c[bv::sprite_index] = spr::spr_plank_bottom_left;
    c[bv::image_index] = 0;
    BottomCorner(c, -1, particles);
  } else if (l && !r && !b) {
    c[bv::sprite_index] = spr::spr_plank_bottom_right;
    c[bv::image_index] = 0;
    BottomCorner(c, 1, particles);
  }

  // Second pass: a plank without side walls at the end of a row of planks.
  if (l || r) return;
  if (truthy(bi::collision_point(c, c[bv::bbox_left] - 1, c[bv::bbox_top], obj::obj_plank, false, false)) ||
      truthy(bi::collision_point(c, c[bv::bbox_right] + 1, c[bv::bbox_top], obj::obj_plank, false, false))) {
    return;
  }
  if (truthy(bi::collision_point(c, x - 16, y - 16, obj::obj_plank, false, false))) {
    c[bv::sprite_index] = spr::spr_plank_left;
    c[bv::mask_index] = spr::spr_plank_left;
    c[bv::image_index] = RandomFrameBelow(c, c[bv::image_number] - 1);
    scr::scr_destroy(c, c[v::detailsObject]);
    c[v::passable] = 0;
    c[bv::depth] = c[bv::depth] - 1;
    c[v::fireY] = 0;
    c[v::selfFireYOffset] = c[v::fireY];
    c[v::fireX] = -16;
    c[v::selfFireXOffset] = c[v::fireX];
    c[v::selfFireSprite] = spr::spr_fire_new_self_twotone;
    if (particles) c[v::breakParticleOffsetX] = -16;
  } else if (truthy(bi::collision_point(c, x + 16, y - 16, obj::obj_plank, false, false))) {
    c[bv::sprite_index] = spr::spr_plank_right;
    c[bv::mask_index] = spr::spr_plank_right;
    c[bv::image_index] = RandomFrameBelow(c, c[bv::image_number] - 1);
    scr::scr_destroy(c, c[v::detailsObject]);
    c[v::passable] = 0;
    c[bv::depth] = c[bv::depth] - 1;
    c[v::selfFireYOffset] = c[v::fireY];
    c[v::fireX] = 16;
    c[v::selfFireXOffset] = c[v::fireX];
    c[v::selfFireSprite] = spr::spr_fire_new_self_twotone;
    if (particles) c[v::breakParticleOffsetX] = 16;
  }
}

}  // namespace

GAME_SCRIPT(scr_sprite_assignment_plank) {
  PlankTiling(c, false);
  return 0;
}

GAME_SCRIPT(scr_sprite_assignment_plank_old) {
  PlankTiling(c, true);
  return 0;
}
