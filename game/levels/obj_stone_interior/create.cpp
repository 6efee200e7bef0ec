// The interior backdrop tile's create event: the piece set of the room's
// environment, then the piece that fits among the tiles already standing
// around it (edges, outer and inner corners, the centre). In the editor
// every tile shows the editor's frame. The terrain tiling repeats the
// choice on the room's first frame, once every tile exists.
#include "game/core/api/api.h"

using namespace kv::game;

namespace {

void StoneSet(Ctx& c) {
  c[v::interiorTop] = spr::spr_stone_interior_top;
  c[v::interiorBottom] = spr::spr_stone_interior_bottom;
  c[v::interiorLeft] = spr::spr_stone_interior_left;
  c[v::interiorRight] = spr::spr_stone_interior_right;
  c[v::interiorCorners] = spr::spr_stone_interior_corners;
  c[v::interiorInner] = spr::spr_stone_interior_inner;
  c[v::interiorCenter] = spr::spr_stone_interior_center;
}

void CaveSet(Ctx& c) {
  c[v::interiorTop] = spr::spr_stone_interior_cave_top;
  c[v::interiorBottom] = spr::spr_stone_interior_cave_bottom;
  c[v::interiorLeft] = spr::spr_stone_interior_cave_left;
  c[v::interiorRight] = spr::spr_stone_interior_cave_right;
  c[v::interiorCorners] = spr::spr_stone_interior_cave_corners;
  c[v::interiorInner] = spr::spr_stone_interior_cave_inner;
  c[v::interiorCenter] = spr::spr_stone_interior_center;
}

// The mountains: the random picks in the order top, left, right, the top-right
// and the top-left corner.
void MountainSet(Ctx& c) {
  c[v::interiorTop] = bi::choose(c, spr::spr_snow_interior_top, spr::spr_snow_interior_top2,
                                 spr::spr_snow_interior_top6);
  c[v::interiorBottom] = spr::spr_snow_interior_bottom;
  c[v::interiorLeft] = bi::choose(c, spr::spr_snow_interior_left, spr::spr_snow_interior_left2,
                                  spr::spr_snow_interior_left6);
  c[v::interiorRight] = bi::choose(c, spr::spr_snow_interior_right, spr::spr_snow_interior_right2,
                                   spr::spr_snow_interior_right6);
  c[v::interiorCorners] = k::noone;
  c[v::interiorInner] = spr::spr_stone_interior_inner;
  c[v::interiorCenter] = spr::spr_snow_interior_center;
  c[v::interiorCornerNE] = bi::choose(c, spr::spr_snow_interior_corner_ne, spr::spr_snow_interior_corner_ne2,
                                      spr::spr_snow_interior_corner_ne3, spr::spr_snow_interior_corner_ne4);
  c[v::interiorCornerNW] = bi::choose(c, spr::spr_snow_interior_corner_nw, spr::spr_snow_interior_corner_nw2,
                                      spr::spr_snow_interior_corner_nw3, spr::spr_snow_interior_corner_nw4);
  c[v::interiorCornerSE] = spr::spr_snow_interior_corner_se;
  c[v::interiorCornerSW] = spr::spr_snow_interior_corner_sw;
}

void Show(Ctx& c, VarSlot sprite, const Val& frame) {
  c[bv::sprite_index] = c[sprite];
  c[bv::image_index] = frame;
}

Val Frame(Ctx& c, int from, int to) { return bi::irandom_range(c, from, to); }

}  // namespace

GAME_EVENT(obj_stone_interior, Create, 0) {
  c[bv::image_speed] = 0;
  c[bv::image_index] = 1;
  c[v::reCheck] = 0;
  c[v::animated] = 0;
  c[v::detailsObject] = k::noone;
  c[v::hsp] = 0;
  c[v::vsp] = 0;
  c[v::collisionSide] = c[bv::bbox_right];
  StoneSet(c);

  if (truthy(global[v::levelEditor])) {
    c[bv::sprite_index] = spr::spr_stone_interior_inner;
    c[bv::image_index] = 32;
    return;
  }

  const int environment = i32(global[v::roomType]);
  if (environment == 2) {
    CaveSet(c);
  } else if (environment == 3) {
    MountainSet(c);
  } else {
    StoneSet(c);
  }

  // The probes are one sprite width away, vertically too.
  const Val w = c[bv::sprite_width];
  auto filled = [&](const Val& px, const Val& py) {
    return exists(c, bi::collision_point(c, px, py, obj::obj_stone_interior, false, false));
  };
  const Val x = c[bv::x];
  const Val y = c[bv::y];
  const bool n = filled(x, y - w), s = filled(x, y + w), west = filled(x - w, y), e = filled(x + w, y);
  const bool ne = filled(x + w, y - w), nw = filled(x - w, y - w), se = filled(x + w, y + w),
             sw = filled(x - w, y + w);
  const bool mountains = global[v::roomType] == 3;

  // Edges and outer corners.
  if (!n && s && west && e) {
    if (mountains) {
      Show(c, v::interiorTop, 0);
      c[v::animated] = 1;
    } else {
      Show(c, v::interiorTop, Frame(c, 0, 11));
    }
  } else if (n && !s && west && e) {
    Show(c, v::interiorBottom, Frame(c, 0, 11));
  } else if (n && s && !west && e) {
    if (mountains) {
      Show(c, v::interiorLeft, 0);
      c[v::animated] = 1;
    } else {
      Show(c, v::interiorLeft, Frame(c, 0, 11));
    }
  } else if (n && s && west && !e) {
    if (mountains) {
      Show(c, v::interiorRight, 0);
      c[v::animated] = 1;
    } else {
      Show(c, v::interiorRight, Frame(c, 0, 11));
    }
  } else if (!n && s && !west && e) {
    if (mountains) {
      c[bv::sprite_index] = c[v::interiorCornerNW];
      c[v::animated] = 1;
    } else {
      Show(c, v::interiorCorners, Frame(c, 0, 7));
    }
  } else if (!n && s && west && !e) {
    if (mountains) {
      c[bv::sprite_index] = c[v::interiorCornerNE];
      c[v::animated] = 1;
    } else {
      Show(c, v::interiorCorners, Frame(c, 8, 15));
    }
  } else if (n && !s && west && !e) {
    if (mountains) {
      c[bv::sprite_index] = c[v::interiorCornerSE];
    } else {
      Show(c, v::interiorCorners, Frame(c, 16, 23));
    }
  } else if (n && !s && !west && e) {
    if (mountains) {
      c[bv::sprite_index] = c[v::interiorCornerSW];
    } else {
      Show(c, v::interiorCorners, Frame(c, 24, 31));
    }
  }

  // Inner corners and the centre: all four sides filled.
  if (n && s && west && e) {
    if (!sw) {
      Show(c, v::interiorInner, Frame(c, 0, 7));
    } else if (!se) {
      Show(c, v::interiorInner, Frame(c, 8, 15));
    } else if (!ne) {
      Show(c, v::interiorInner, Frame(c, 16, 23));
    } else if (!nw) {
      Show(c, v::interiorInner, Frame(c, 24, 31));
    } else {
      Show(c, v::interiorCenter, 1);
    }
  }
}
