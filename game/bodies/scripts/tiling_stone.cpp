// Stone auto-tiling: a stone block's sprite and frame from its eight
// neighbouring cells (edges, outer and inner corners, columns, single
// blocks and one-cell-high rows), the ledges a climber may mantle onto, the
// corner overlay of open diagonals, now and then foreground rocks on a top
// edge, the dark temple's connection pieces, and the plain look of blocks
// beside an exit door.
//
// Breakable, one-way and snow terrain and gates (below: gate frames too) do
// not count as neighbours; a stone pit counts beside the block. The lower
// row is probed 30 pixels down.
#include "game/core/api/api.h"

using namespace kv::game;

namespace {

bool Rejected(Ctx& c, const Val& tile, bool gateFrames) {
  if (exists(c, tile) && (truthy(inst(c, tile)[v::breakable]) || truthy(inst(c, tile)[v::passable]) ||
                          truthy(inst(c, tile)[v::snow]))) {
    return true;
  }
  if (truthy(scr::scr_is(c, tile, obj::obj_gate)) || truthy(scr::scr_is(c, tile, obj::obj_gate_platinum))) return true;
  return gateFrames && truthy(scr::scr_is(c, tile, obj::obj_gate_frame));
}

Val Probe(Ctx& c, const Val& px, const Val& py, const Val& kind, bool gateFrames, bool pitBeside) {
  Val tile = bi::collision_point(c, px, py, kind, false, false);
  if (Rejected(c, tile, gateFrames)) tile = k::noone;
  if (pitBeside && !exists(c, tile)) tile = bi::collision_point(c, px, py, obj::obj_stone_pit, false, false);
  return tile;
}

bool Finds(Ctx& c, const Val& px, const Val& py, const Val& kind) {
  return truthy(bi::collision_point(c, px, py, kind, false, false));
}

bool RectFinds(Ctx& c, const Val& left, const Val& top, const Val& right, const Val& bottom, const Val& kind) {
  return truthy(bi::collision_rectangle(c, left, top, right, bottom, kind, false, false));
}

// Foreground rocks on a top edge between two neighbours, where nothing
// stands in front of or on the edge.
void ForegroundRocks(Ctx& c) {
  const Val rx = c[bv::x] + c[v::rocksOffsetForeground];
  const Val x = c[bv::x], y = c[bv::y];
  const Val left = c[bv::bbox_left], top = c[bv::bbox_top], right = c[bv::bbox_right];
  if (!(c[v::rocksForegroundRandom] <= c[v::randomThreshold] - 20)) return;
  if (c[gv::room] == rm::room_village_townsquare || c[gv::room] == rm::room_test ||
      c[gv::room] == rm::room_camera_pan) {
    return;
  }
  if (truthy(scr::scr_is(c, obj::obj_stone_tiles_clean)) || truthy(scr::scr_is(c, obj::obj_palace_terrain))) return;
  if (Finds(c, rx, y - 20, obj::obj_mushrooms) || Finds(c, rx, y - 20, obj::obj_campfire)) return;
  if (truthy(bi::collision_line(c, x - 32, y - 20, x + 32, y - 20, obj::obj_throwable, false, false))) return;
  if (Finds(c, rx, y, obj::obj_flammable_terrain) || Finds(c, rx, y - 20, obj::obj_decoration) ||
      Finds(c, rx, y - 20, obj::obj_death)) {
    return;
  }
  for (const Val& kind : {Val(obj::obj_wall_filler), Val(obj::obj_wall_passable), Val(obj::obj_switch),
                          Val(obj::obj_menhir), Val(obj::obj_decoration), Val(obj::obj_floating_platform),
                          Val(obj::obj_bobcat_pen)}) {
    if (RectFinds(c, left, top - 18, right, top - 1, kind)) return;
  }
  if (RectFinds(c, left, top - 18, right, top + 16, obj::obj_snow_tile) ||
      RectFinds(c, left, top - 18, right, top + 16, obj::obj_flammable_item)) {
    return;
  }
  if (c[bv::sprite_index] == spr::spr_dirt_mid_new) return;
  c[v::foregroundRocks] = bi::instance_create(c, rx, y - 20, obj::obj_stone_rocks_foreground);
}

bool TouchesExitDoor(Ctx& c) {
  const Val x = c[bv::x], y = c[bv::y];
  return Finds(c, x + 32, y + 32, obj::obj_exit_door) || Finds(c, x + 32, y, obj::obj_exit_door) ||
         Finds(c, x - 32, y + 32, obj::obj_exit_door) ||
         (Finds(c, x - 32, y, obj::obj_exit_door) && !Finds(c, x + 32, y, obj::obj_wall_filler)) ||
         Finds(c, x + 32, y, obj::obj_exit_door_rear) || Finds(c, x - 32, y, obj::obj_exit_door_rear) ||
         Finds(c, x - 32, y + 32, obj::obj_exit_door_right) || Finds(c, x - 32, y, obj::obj_exit_door_right);
}

}  // namespace

GAME_SCRIPT(scr_stone_sprite_assignment_new) {
  // 1. The block's own pieces.
  if (exists(c, c[v::detailsObject])) {
    for (With w(c, c[v::detailsObject]); w.next();) bi::instance_destroy(c);
  }
  scr::scr_destroy(c, c[v::foregroundRocks]);
  c[v::foregroundRocks] = k::noone;

  // 2, 3. The neighbours.
  Val kind = obj::obj_wall_filler;
  if (c[gv::room] == rm::room_cutscene_palace_end || c[gv::room] == rm::room_cutscene_boss_start) {
    kind = obj::obj_palace_terrain;
  }
  const Val x = c[bv::x], y = c[bv::y];
  c[v::leftTile] = Probe(c, x - 32, y, kind, false, true);
  c[v::rightTile] = Probe(c, x + 32, y, kind, false, true);
  c[v::topTile] = Probe(c, x, y - 32, kind, false, false);
  c[v::bottomTile] = Probe(c, x, y + 30, kind, true, false);
  c[v::leftTopTile] = Probe(c, x - 32, y - 32, kind, false, false);
  c[v::leftBottomTile] = Probe(c, x - 32, y + 30, kind, false, false);
  c[v::rightTopTile] = Probe(c, x + 32, y - 32, kind, false, false);
  c[v::rightBottomTile] = Probe(c, x + 32, y + 30, kind, false, false);
  const bool t = exists(c, c[v::topTile]), b = exists(c, c[v::bottomTile]);
  const bool l = exists(c, c[v::leftTile]), r = exists(c, c[v::rightTile]);
  const bool tl = exists(c, c[v::leftTopTile]), tr = exists(c, c[v::rightTopTile]);
  const bool bl = exists(c, c[v::leftBottomTile]), br = exists(c, c[v::rightBottomTile]);
  const Target right = inst(c, c[v::rightTile]);
  const Target leftOne = inst(c, c[v::leftTile]);

  // 4. Inner corners of a block with all four sides.
  if (t && b && l && r) {
    if (!tr) {
      c[bv::sprite_index] = c[v::cornerSprite];
      c[bv::image_index] = 1;
    } else if (!br) {
      c[bv::sprite_index] = c[v::cornerSprite];
      c[bv::image_index] = 3;
    } else if (!bl) {
      c[bv::sprite_index] = c[v::cornerSprite];
      c[bv::image_index] = 2;
    } else if (!tl) {
      c[bv::sprite_index] = c[v::cornerSprite];
      c[bv::image_index] = 0;
    }
  } else {
    c[bv::image_index] = 0;
  }

  // 5, 6. Top edges.
  if (!t && b) {
    if (!r) {
      c[bv::image_index] = 8;
      c[v::allowMantle] = 1;
    } else if (!l) {
      c[bv::image_index] = 7;
      c[v::allowMantle] = 1;
    } else {
      c[bv::image_index] = bi::choose(c, 1, 2, 3, 4, 5, 6);
      if (c[bv::sprite_index] == spr::spr_stone_temple_dark_single_height_connection) {
        if (!tr) right[bv::image_index] = 7;
        if (!tl) leftOne[bv::image_index] = 8;
      }
      ForegroundRocks(c);
    }
  }

  // 7. Dark temple blocks beside a connection piece.
  if (c[bv::sprite_index] == spr::spr_stone_temple_dark) {
    if (r && right[bv::sprite_index] == spr::spr_stone_temple_dark_single_height_connection) {
      c[bv::image_index] = 8;
    }
    if (l && leftOne[bv::sprite_index] == spr::spr_stone_temple_dark_single_height_connection) {
      c[bv::image_index] = 7;
    }
  }

  // 8. Right edges.
  if (l && !r) {
    if (t && b) {
      c[bv::image_index] = bi::choose(c, 12, 13, 14);
    } else if (!b) {
      c[bv::image_index] = 16;
      if (t && c[bv::sprite_index] == spr::spr_stone_bottom) c[bv::depth] = -30;
    }
  }

  // 9. Bottom edges.
  if (r && t && !b) {
    if (l) {
      c[bv::sprite_index] = c[v::bottomSprite];
      c[bv::image_index] = bi::irandom_range(c, 0, c[bv::image_number] - 1);
      if (c[bv::sprite_index] == spr::spr_stone_bottom) c[bv::depth] = -30;
    } else {
      c[bv::image_index] = 15;
      if (c[bv::sprite_index] == spr::spr_stone_bottom) c[bv::depth] = -30;
    }
  }

  // 10. Left edges.
  if (r && t && b && !l) c[bv::image_index] = bi::choose(c, 9, 10, 11);

  // 11. Columns, single blocks and one-cell-high rows.
  if (!t && !b && !l && !r) {
    c[bv::image_index] = 17;
    c[v::allowMantle] = 1;
  } else if (!t && b && !l && !r) {
    c[bv::image_index] = 18;
    c[v::allowMantle] = 1;
  } else if (t && !b && !l && !r) {
    c[bv::image_index] = 20;
  } else if (!t && !b && !l && r) {
    c[bv::sprite_index] = c[v::singleHeightSprite];
    c[bv::image_index] = 0;
    c[v::allowMantle] = 1;
    if (c[bv::sprite_index] == spr::spr_stone_temple_dark_single_height && br) {
      c[bv::sprite_index] = spr::spr_stone_temple_dark_single_height_connection;
      if (!tr) right[bv::image_index] = 7;
    }
  } else if (!t && !b && l && !r) {
    c[bv::sprite_index] = c[v::singleHeightSprite];
    c[bv::image_index] = 2;
    c[v::allowMantle] = 1;
    if (c[bv::sprite_index] == spr::spr_stone_temple_dark_single_height && bl) {
      c[bv::sprite_index] = spr::spr_stone_temple_dark_single_height_connection;
      if (!tl) leftOne[bv::image_index] = 8;
    }
  } else if (t && b && !l && !r) {
    c[bv::image_index] = 19;
  } else if (!t && !b && l && r) {
    c[bv::sprite_index] = c[v::singleHeightSprite];
    c[bv::image_index] = 1;
  }

  // 12. The corner overlay of open diagonals between two present sides (a
  // block with all four sides shows a single open diagonal by its corner
  // sprite alone).
  const bool nw = !tl && t && l, ne = !tr && t && r, sw = !bl && b && l, se = !br && b && r;
  const int open = int(nw) + int(ne) + int(sw) + int(se);
  if (open > 0 && (!(t && b && l && r) || open >= 2)) {
    scr::scr_corner_sprite_creation(c, c[v::cornerOverlaySprite], nw, ne, sw, se);
  }

  // 13. Dark temple top corners keep no overlay.
  if (exists(c, c[v::cornerSpriteObject]) && c[bv::sprite_index] == spr::spr_stone_temple_dark &&
      (c[bv::image_index] == 7 || c[bv::image_index] == 8)) {
    scr::scr_destroy(c, c[v::cornerSpriteObject]);
  }

  // 14. Beside an exit door.
  if (TouchesExitDoor(c)) {
    c[bv::sprite_index] = spr::spr_stone_mid_new_with_details;
    c[bv::image_index] = 0;
    c[bv::depth] = -30;
  }

  // 15. A block without an edge keeps no rocks.
  if (c[bv::image_index] == 0) scr::scr_destroy(c, c[v::foregroundRocks]);
  return 0;
}
