// Dirt auto-tiling: a dirt block's sprite, frame and (for the underside and
// beside an exit door) depth from its eight neighbours, stepping by the
// block's own sprite size: top surface, sides, underside, outer and inner
// corners, one-block-thick columns and rows, the seams where dirt meets
// stone, and the corner overlay of open diagonals. Breakable and snow
// neighbours do not count; a stone pit counts beside the block.
#include "game/core/api/api.h"

using namespace kv::game;

namespace {

bool Finds(Ctx& c, const Val& px, const Val& py, const Val& kind) {
  return truthy(bi::collision_point(c, px, py, kind, false, false));
}

// The terrain at a point; breakable and snow terrain count as none (beside
// the block, a stone pit counts).
Val Probe(Ctx& c, const Val& px, const Val& py, bool pitBeside) {
  Val tile = bi::collision_point(c, px, py, obj::obj_wall_filler, false, false);
  if (exists(c, tile) && (truthy(inst(c, tile)[v::breakable]) || truthy(inst(c, tile)[v::snow]))) tile = k::noone;
  if (pitBeside && !exists(c, tile)) tile = bi::collision_point(c, px, py, obj::obj_stone_pit, false, false);
  return tile;
}

void Overlay(Ctx& c, bool nw, bool ne, bool sw, bool se) {
  scr::scr_corner_sprite_creation(c, spr::spr_dirt_mid_corners_overlay, nw, ne, sw, se);
}

// An open side between blocks above and below: the seam piece where stone
// lies above (frame `stoneAbove`) or below (the next frame), else one of
// the three side frames from `side`.
void OpenSide(Ctx& c, int stoneAbove, int side) {
  const Val x = c[bv::x], y = c[bv::y];
  if (Finds(c, x, y - 32, obj::obj_stone_mid)) {
    c[bv::sprite_index] = spr::spr_dirt_stone_side;
    c[bv::image_index] = stoneAbove;
  } else if (Finds(c, x, y + 32, obj::obj_stone_mid)) {
    c[bv::sprite_index] = spr::spr_dirt_stone_side;
    c[bv::image_index] = stoneAbove + 1;
  } else {
    c[bv::image_index] = bi::choose(c, side, side + 1, side + 2);
  }
}

void BesideExitDoor(Ctx& c) {
  c[bv::sprite_index] = spr::spr_dirt_mid_new;
  c[bv::image_index] = 1;
  c[bv::depth] = -30;
}

}  // namespace

GAME_SCRIPT(scr_sprite_assignment_dirt) {
  // 1. The old details piece.
  if (exists(c, c[v::detailsObject])) {
    for (With w(c, c[v::detailsObject]); w.next();) bi::instance_destroy(c);
  }

  // 2. The neighbours, one sprite size away.
  const Val x = c[bv::x], y = c[bv::y], w = c[bv::sprite_width], h = c[bv::sprite_height];
  c[v::leftTile] = Probe(c, x - w, y, true);
  c[v::rightTile] = Probe(c, x + w, y, true);
  c[v::topTile] = Probe(c, x, y - h, false);
  c[v::bottomTile] = Probe(c, x, y + h, false);
  c[v::leftTopTile] = Probe(c, x - w, y - h, false);
  c[v::leftBottomTile] = Probe(c, x - w, y + h, false);
  c[v::rightTopTile] = Probe(c, x + w, y - h, false);
  c[v::rightBottomTile] = Probe(c, x + w, y + h, false);
  const bool t = exists(c, c[v::topTile]), b = exists(c, c[v::bottomTile]);
  const bool l = exists(c, c[v::leftTile]), r = exists(c, c[v::rightTile]);
  const bool tl = exists(c, c[v::leftTopTile]), tr = exists(c, c[v::rightTopTile]);
  const bool bl = exists(c, c[v::leftBottomTile]), br = exists(c, c[v::rightBottomTile]);

  // 3. An enclosed block: the first open diagonal gives an inner corner.
  if (t && b && l && r) {
    if (!tr) {
      c[bv::sprite_index] = spr::spr_dirt_mid_corners;
      c[bv::image_index] = 1;
    } else if (!br) {
      c[bv::sprite_index] = spr::spr_dirt_mid_corners;
      c[bv::image_index] = 3;
    } else if (!bl) {
      c[bv::sprite_index] = spr::spr_dirt_mid_corners;
      c[bv::image_index] = 2;
    } else if (!tl) {
      c[bv::sprite_index] = spr::spr_dirt_mid_corners;
      c[bv::image_index] = 0;
    }
  } else {
    c[bv::image_index] = 1;
  }

  // 4. Top surface.
  if (!t && b) {
    if (r && l) {
      c[bv::image_index] = bi::choose(c, 0, 2, 3, 4, 5, 6);
    } else if (r) {
      c[bv::image_index] = 7;
    } else {
      c[bv::image_index] = 8;
    }
  }

  // 5. Underside.
  if (r && t && !b) {
    if (l) {
      c[bv::sprite_index] = spr::spr_dirt_bottom;
      c[bv::image_index] = bi::irandom_range(c, 0, c[bv::image_number] - 1);
      c[bv::depth] = -30;
    } else {
      c[bv::image_index] = 15;
    }
  }

  // 6. Thin pieces.
  if (!t && !b && !l && !r) {
    c[bv::image_index] = 17;
  } else if (!t && b && !l && !r) {
    c[bv::image_index] = 18;
  } else if (t && !b && !l && !r) {
    c[bv::image_index] = 20;
  } else if (!t && !b && !l && r) {
    c[bv::image_index] = 21;
  } else if (!t && !b && l && !r) {
    c[bv::image_index] = 23;
  } else if (t && b && !l && !r) {
    c[bv::image_index] = 19;
  } else if (!t && !b && l && r) {
    c[bv::image_index] = 22;
  }

  // 7. Stone beside (frame 32 lies past the sprite's last frame and shows
  // its first).
  if (Finds(c, x - 32, y, obj::obj_stone_mid)) {
    c[bv::image_index] = 32;
  } else if (Finds(c, x + 32, y, obj::obj_stone_mid)) {
    c[bv::image_index] = 31;
  }

  // 8. The corner overlay: notches at the open diagonals between two
  // present sides (an enclosed block with one open diagonal has its inner
  // corner frame already).
  const int openDiagonals = int(!tl) + int(!tr) + int(!bl) + int(!br);
  if (t && b && l && r) {
    if (openDiagonals >= 2) Overlay(c, !tl, !tr, !bl, !br);
  } else if (!t && b && l && r) {
    if (!bl || !br) Overlay(c, false, false, !bl, !br);
  } else if (t && !b && l && r) {
    if (!tl || !tr) Overlay(c, !tl, !tr, false, false);
  } else if (t && b && !l && r) {
    if (!tr || !br) Overlay(c, false, !tr, false, !br);
  } else if (t && b && l && !r) {
    if (!tl || !bl) Overlay(c, !tl, false, !bl, false);
  } else if (!t && b && l && !r) {
    if (!bl) Overlay(c, false, false, true, false);
  } else if (t && !b && !l && r) {
    if (!tr) Overlay(c, false, true, false, false);
  } else if (!t && b && !l && r) {
    if (!br) Overlay(c, false, false, false, true);
  } else if (t && !b && l && !r) {
    if (!tl) Overlay(c, true, false, false, false);
  }

  // 9. Open left side.
  if (r && t && b && !l) OpenSide(c, 0, 9);

  // 10. Open right side.
  if (l && !r) {
    if (t && b) {
      OpenSide(c, 2, 12);
    } else if (t && !b) {
      c[bv::image_index] = 16;
    }
  }

  // 11. Beside an exit door.
  if (Finds(c, x + 32, y + 32, obj::obj_exit_door) || Finds(c, x + 32, y, obj::obj_exit_door) ||
      Finds(c, x + 32, y, obj::obj_exit_door_rear) || Finds(c, x - 32, y + 32, obj::obj_exit_door) ||
      (Finds(c, x - 32, y, obj::obj_exit_door) && !Finds(c, x + 32, y, obj::obj_wall_filler)) ||
      Finds(c, x - 32, y, obj::obj_exit_door_rear)) {
    BesideExitDoor(c);
  }
  if (Finds(c, x - 32, y + 32, obj::obj_exit_door_right) || Finds(c, x - 32, y, obj::obj_exit_door_right) ||
      Finds(c, x - 32, y, obj::obj_exit_door_rear_right)) {
    BesideExitDoor(c);
  }
  return 0;
}
