// Water tiles: the front layer drawn before the bodies in the water, the
// surface of a tile with no water above it (its sprite, mask, speed and
// the wall piece bodies stand and swim on), the open side and bottom faces
// the front layer draws edges on, rows of water that end in open air
// (waterfalls), and the backwards animation every tile plays.
//
// scr_sprite_assignment_water dresses a tile in the level editor's passes;
// scr_sprite_assignment_water_front in ordinary play (the tile's room start
// and the flood filler). Lava uses the same side test.
#include "game/core/api/api.h"

using namespace kv::game;

namespace {

void MakeFrontLayer(Ctx& c) {
  if (exists(c, c[v::frontWater])) return;
  c[v::frontWater] = bi::instance_create(c, c[bv::x], c[bv::y], obj::obj_water_tile_front);
  const Target front = inst(c, c[v::frontWater]);
  front[bv::image_speed] = c[v::waterSpeedDefault];
  front[v::parent] = c[bv::id];
  front[v::spriteIndexTop] = c[v::spriteIndexTop];
}

// A tile with no water tile (fillers and waterfalls count) right above it.
void SurfaceAndFaces(Ctx& c) {
  if (!truthy(bi::collision_point(c, c[bv::x], c[bv::y] - c[bv::sprite_height], obj::obj_water_tile, false,
                                  false))) {
    c[bv::sprite_index] = c[v::spriteIndexSlow];
    c[bv::mask_index] = c[v::spriteIndexTop];
    c[bv::image_speed] = c[v::waterSpeedDefault];
    c[v::currentImageSpeed] = c[bv::image_speed];
    c[v::topWater] = 1;
    if (exists(c, c[v::frontWater])) {
      const Target front = inst(c, c[v::frontWater]);
      front[bv::sprite_index] = front[v::spriteIndexSlow];
      front[bv::image_speed] = c[v::waterSpeedDefault];
      front[v::topWater] = 1;
    }
    if (!exists(c, c[v::wallWater])) {
      c[v::wallWater] = bi::instance_create(c, c[bv::x], c[bv::y], obj::obj_wall_water);
      inst(c, c[v::wallWater])[v::parent] = c[bv::id];
    }
  }
  scr::scr_water_check_side(c, obj::obj_water_tile);
  if (exists(c, c[v::frontWater])) {
    const Target front = inst(c, c[v::frontWater]);
    front[v::sideWater] = c[v::sideWater];
    front[v::bottomWater] = c[v::bottomWater];
    front[v::topWater] = c[v::topWater];
  }
}

bool EndOpen(Ctx& c, const Val& px) {
  return !truthy(bi::collision_point(c, px, c[bv::y], obj::obj_wall, false, false)) &&
         !truthy(bi::collision_point(c, px, c[bv::y], obj::obj_water_tile, false, false));
}

// One tile of a waterfall row (self, or the tile a walk reached).
void FlagWaterfall(Ctx& c, const Val& tile) {
  const Target t = inst(c, tile);
  t[v::waterfallTile] = 1;
  t[v::myInteractiveIconAdjustmentY] = t[v::waterfallAdjustmentY];
  t[v::waterfallOverlayCheck] = 1;
  if (exists(c, t[v::frontWater])) inst(c, t[v::frontWater])[v::waterfallTile] = 1;
}

// Flags every water tile from `from` on, 32 pixels at a time, up to the
// first point with none.
void WalkRow(Ctx& c, const Val& from, int step) {
  for (Val px = from;; px += step) {
    const Val found = bi::collision_point(c, px, c[bv::y], obj::obj_water_tile, false, false);
    if (!truthy(found)) break;
    c[v::thisWater] = found;
    FlagWaterfall(c, c[v::thisWater]);
  }
}

void WaterfallRows(Ctx& c) {
  const Val x = c[bv::x];
  if (EndOpen(c, x - 32)) {
    FlagWaterfall(c, c[bv::id]);
    WalkRow(c, x + 32, 32);
  } else if (EndOpen(c, x + 32)) {
    FlagWaterfall(c, c[bv::id]);
    WalkRow(c, x - 32, -32);
    if ((c[gv::room] == rm::room_palace_sewers || c[gv::room] == rm::room_cave_sulphur_mines ||
         c[gv::room] == rm::room_cutscene_cave_end) &&
        truthy(scr::scr_is(c, obj::obj_water_tile_filler))) {
      c[v::waterfallTile] = 0;
      if (exists(c, c[v::frontWater])) inst(c, c[v::frontWater])[v::waterfallTile] = 0;
    }
  }
}

}  // namespace

// scr_water_check_side(liquid): which side faces of the tile meet no tile
// of the liquid (sideWater 0 both closed, 1 the left open, -1 the right
// open, 2 both), and bottomWater set when nothing of it lies below.
GAME_SCRIPT(scr_water_check_side) {
  const Val liquid = args[0];
  const Val x = c[bv::x], y = c[bv::y];
  const bool left = truthy(bi::collision_point(c, x - c[bv::sprite_width], y, liquid, false, false));
  const bool right = truthy(bi::collision_point(c, x + c[bv::sprite_width], y, liquid, false, false));
  const bool below = truthy(bi::collision_point(c, x, y + c[bv::sprite_height], liquid, false, false));
  if (left && right) {
    c[v::sideWater] = 0;
  } else if (!left && right) {
    c[v::sideWater] = 1;
  } else if (left && !right) {
    c[v::sideWater] = -1;
  } else {
    c[v::sideWater] = 2;
  }
  if (!below) c[v::bottomWater] = 1;
  return 0;
}

// scr_water_draw_side(sprite, alpha, frame [, x, y]): a front layer with
// the edge pieces of its open faces; the side pieces go behind the layer
// of a surface tile and in front of the others.
GAME_SCRIPT(scr_water_draw_side) {
  const Val sprite = args[0], alpha = args[1], frame = args[2];
  Val ex = c[bv::x], ey = c[bv::y];
  if (args.count() > 3) ex = args[3];
  if (args.count() > 4) ey = args[4];
  auto sides = [&] {
    if (c[v::sideWater] == -1 || c[v::sideWater] == 1) {
      bi::draw_sprite_ext(c, sprite, frame, ex, ey + 3, c[v::sideWater], 1, 0, k::c_white, alpha);
    } else if (c[v::sideWater] == 2) {
      bi::draw_sprite_ext(c, sprite, frame, ex, ey + 3, 1, 1, 0, k::c_white, alpha);
      bi::draw_sprite_ext(c, sprite, frame, ex, ey + 3, -1, 1, 0, k::c_white, alpha);
    }
  };
  if (truthy(c[v::topWater])) {
    sides();
    bi::draw_self(c);
  } else {
    bi::draw_self(c);
    sides();
  }
  if (truthy(c[v::bottomWater])) bi::draw_sprite_ext(c, sprite, frame, ex, ey, 1, 1, 90, k::c_white, alpha);
  return 0;
}

// scr_sprite_assignment_water(): the level editor's dressing of a tile (no
// front layer while an editor run is paused; fillers only get their front
// layer and speed).
GAME_SCRIPT(scr_sprite_assignment_water) {
  if (!truthy(global[v::levelEditor]) || (global[v::levelEditor] >= 1 && !truthy(global[v::paused]))) {
    MakeFrontLayer(c);
  }
  if (!truthy(scr::scr_is(c, obj::obj_water_tile_filler))) SurfaceAndFaces(c);
  c[bv::image_speed] = -c[v::waterSpeedDefault];
  return 0;
}

// scr_sprite_assignment_water_front(): a tile's dressing in ordinary play,
// with the waterfall rows and the tile's heat haze.
GAME_SCRIPT(scr_sprite_assignment_water_front) {
  if (!(truthy(global[v::levelEditor]) && truthy(global[v::paused]))) MakeFrontLayer(c);
  if (!truthy(scr::scr_is(c, obj::obj_water_tile_filler))) SurfaceAndFaces(c);
  WaterfallRows(c);
  scr::haze_start_liquid(c);
  c[bv::image_speed] = -c[v::waterSpeedDefault];
  return 0;
}
