#include "game/bodies/tiling/interior_tiles.h"

#include "game/core/api/api.h"

namespace kv::game::bodies {
namespace {

void Show(Ctx& c, const Val& sprite, const Val& frame) {
  c[bv::sprite_index] = sprite;
  c[bv::image_index] = frame;
}

Val Frame(Ctx& c, int from, int to) { return bi::irandom_range(c, from, to); }

// Rows 1-8: edges and outer corners; the first match applies.
void EdgeTable(Ctx& c, const InteriorNeighbours& n, const InteriorPieces& p, bool snow) {
  if (n.below && n.right && n.left && !n.above) {
    if (snow) {
      Show(c, p.top, 0);
      c[v::animated] = 1;
    } else {
      Show(c, p.top, Frame(c, 0, 11));
    }
  } else if (!n.below && n.right && n.left && n.above) {
    Show(c, p.bottom, Frame(c, 0, 11));
  } else if (n.below && n.right && !n.left && n.above) {
    if (snow) {
      Show(c, p.left, 0);
      c[v::animated] = 1;
    } else {
      Show(c, p.left, Frame(c, 0, 11));
    }
  } else if (n.below && !n.right && n.left && n.above) {
    if (snow) {
      Show(c, p.right, 0);
      c[v::animated] = 1;
    } else {
      Show(c, p.right, Frame(c, 0, 11));
    }
  } else if (n.below && n.right && !n.left && !n.above) {
    if (snow) {
      c[bv::sprite_index] = p.cornerNW;
      c[v::animated] = 1;
    } else {
      Show(c, p.corners, Frame(c, 0, 7));
    }
  } else if (n.below && !n.right && n.left && !n.above) {
    if (snow) {
      c[bv::sprite_index] = p.cornerNE;
      c[v::animated] = 1;
    } else {
      Show(c, p.corners, Frame(c, 8, 15));
    }
  } else if (!n.below && !n.right && n.left && n.above) {
    if (snow) {
      c[bv::sprite_index] = p.cornerSE;
    } else {
      Show(c, p.corners, Frame(c, 16, 23));
    }
  } else if (!n.below && n.right && !n.left && n.above) {
    if (snow) {
      c[bv::sprite_index] = p.cornerSW;
    } else {
      Show(c, p.corners, Frame(c, 24, 31));
    }
  }
}

// Rows 9-13: all four sides present.
void InnerTable(Ctx& c, const InteriorNeighbours& n, const InteriorPieces& p, bool centreFrame) {
  if (!(n.right && n.left && n.below && n.above)) return;
  if (!n.belowLeft) {
    Show(c, p.inner, Frame(c, 0, 7));
  } else if (!n.belowRight) {
    Show(c, p.inner, Frame(c, 8, 15));
  } else if (!n.aboveRight) {
    Show(c, p.inner, Frame(c, 16, 23));
  } else if (!n.aboveLeft) {
    Show(c, p.inner, Frame(c, 24, 31));
  } else if (centreFrame) {
    Show(c, p.center, 1);
  } else {
    c[bv::sprite_index] = p.center;
  }
}

}  // namespace

void StoneInteriorFamily(Ctx& c) {
  c[v::interiorTop] = spr::spr_stone_interior_top;
  c[v::interiorBottom] = spr::spr_stone_interior_bottom;
  c[v::interiorLeft] = spr::spr_stone_interior_left;
  c[v::interiorRight] = spr::spr_stone_interior_right;
  c[v::interiorCorners] = spr::spr_stone_interior_corners;
  c[v::interiorInner] = spr::spr_stone_interior_inner;
  c[v::interiorCenter] = spr::spr_stone_interior_center;
}

void ForestInteriorFamily(Ctx& c) {
  c[v::interiorTop] = spr::spr_forest_interior_top;
  c[v::interiorBottom] = spr::spr_forest_interior_bottom;
  c[v::interiorLeft] = spr::spr_forest_interior_left;
  c[v::interiorRight] = spr::spr_forest_interior_right;
  c[v::interiorCorners] = spr::spr_forest_interior_corners;
  c[v::interiorInner] = spr::spr_forest_interior_inner;
  c[v::interiorCenter] = spr::spr_forest_interior_center;
}

void CaveInteriorFamily(Ctx& c) {
  c[v::interiorTop] = spr::spr_stone_interior_cave_top;
  c[v::interiorBottom] = spr::spr_stone_interior_cave_bottom;
  c[v::interiorLeft] = spr::spr_stone_interior_cave_left;
  c[v::interiorRight] = spr::spr_stone_interior_cave_right;
  c[v::interiorCorners] = spr::spr_stone_interior_cave_corners;
  c[v::interiorInner] = spr::spr_stone_interior_cave_inner;
  c[v::interiorCenter] = spr::spr_stone_interior_center;
}

// The snow family's variants are drawn in the order top, left, right, the
// upper-right and the upper-left corner (among the variants the game has).
void SnowInteriorFamily(Ctx& c) {
  c[v::interiorTop] = bi::choose(c, spr::spr_snow_interior_top, spr::spr_snow_interior_top2,
                                 spr::spr_snow_interior_top6);
  c[v::interiorBottom] = spr::spr_snow_interior_bottom;
  c[v::interiorLeft] = bi::choose(c, spr::spr_snow_interior_left, spr::spr_snow_interior_left2,
                                  spr::spr_snow_interior_left6);
  c[v::interiorRight] = bi::choose(c, spr::spr_snow_interior_right, spr::spr_snow_interior_right2,
                                   spr::spr_snow_interior_right6);
  c[v::interiorCorners] = k::noone;
  c[v::interiorCornerSE] = spr::spr_snow_interior_corner_se;
  c[v::interiorCornerSW] = spr::spr_snow_interior_corner_sw;
  c[v::interiorCornerNE] = bi::choose(c, spr::spr_snow_interior_corner_ne, spr::spr_snow_interior_corner_ne2,
                                      spr::spr_snow_interior_corner_ne3, spr::spr_snow_interior_corner_ne4);
  c[v::interiorCornerNW] = bi::choose(c, spr::spr_snow_interior_corner_nw, spr::spr_snow_interior_corner_nw2,
                                      spr::spr_snow_interior_corner_nw3, spr::spr_snow_interior_corner_nw4);
  c[v::interiorInner] = spr::spr_stone_interior_inner;
  c[v::interiorCenter] = spr::spr_snow_interior_center;
}

InteriorNeighbours ProbeInteriorNeighbours(Ctx& c) {
  const Val d = c[bv::sprite_width];
  const Val x = c[bv::x], y = c[bv::y];
  auto at = [&](const Val& px, const Val& py) {
    return exists(c, bi::collision_point(c, px, py, obj::obj_stone_interior, false, false));
  };
  InteriorNeighbours n;
  n.below = at(x, y + d);
  n.right = at(x + d, y);
  n.left = at(x - d, y);
  n.above = at(x, y - d);
  n.belowLeft = at(x - d, y + d);
  n.belowRight = at(x + d, y + d);
  n.aboveRight = at(x + d, y - d);
  n.aboveLeft = at(x - d, y - d);
  return n;
}

InteriorPieces InteriorPiecesOf(Ctx& c) {
  InteriorPieces p;
  p.top = c[v::interiorTop];
  p.bottom = c[v::interiorBottom];
  p.left = c[v::interiorLeft];
  p.right = c[v::interiorRight];
  p.corners = c[v::interiorCorners];
  p.inner = c[v::interiorInner];
  p.center = c[v::interiorCenter];
  p.cornerNW = c[v::interiorCornerNW];
  p.cornerNE = c[v::interiorCornerNE];
  p.cornerSE = c[v::interiorCornerSE];
  p.cornerSW = c[v::interiorCornerSW];
  return p;
}

InteriorPieces StoneInteriorPieces() {
  InteriorPieces p;
  p.top = spr::spr_stone_interior_top;
  p.bottom = spr::spr_stone_interior_bottom;
  p.left = spr::spr_stone_interior_left;
  p.right = spr::spr_stone_interior_right;
  p.corners = spr::spr_stone_interior_corners;
  p.inner = spr::spr_stone_interior_inner;
  p.center = spr::spr_stone_interior_center;
  return p;
}

void ApplyInteriorTables(Ctx& c, const InteriorNeighbours& n, const InteriorPieces& pieces, InteriorLook look) {
  EdgeTable(c, n, pieces, look.snow);
  InnerTable(c, n, pieces, look.centreFrame);
}

}  // namespace kv::game::bodies
