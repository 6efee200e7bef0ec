// A texture panel's room start: an edge piece on each corner and side
// middle whose probe point, 16 pixels outside the panel's box, lies on no
// other panel. The top-left corner is probed and placed twice, as the
// panel's table of pieces has it.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_stone_interior_texture_tiled, Other, 4) {
  const Val l = c[bv::bbox_left];
  const Val t = c[bv::bbox_top];
  const Val r = c[bv::bbox_right];
  const Val b = c[bv::bbox_bottom];
  const Val w = c[bv::sprite_width];
  const Val h = c[bv::sprite_height];
  struct Piece {
    Val probeX, probeY;
    VarSlot variable;
    Val x, y;
    int frame;
  };
  const Piece pieces[] = {
      {l - 16, t - 16, v::topSideLeft, l + 16, t + 16, 0},
      {l + w * 0.5 - 16, t - 16, v::topSideMiddle, l + w * 0.5 - 16, t + 16, 1},
      {r + 16, t - 16, v::rightSideTop, r - 47, t + 16, 2},
      {r + 16, t + h * 0.5 - 16, v::rightSideMiddle, r - 47, t + h * 0.5 - 16, 4},
      {r - 47, b + 16, v::bottomSideRight, r - 47, b - 47, 7},
      {l + w * 0.5 - 16, b + 16, v::bottomSideMiddle, l + w * 0.5 - 16, b - 47, 6},
      {l + 16, b + 16, v::leftSideBottom, l + 16, b - 47, 5},
      {l - 16, t + h * 0.5 - 16, v::leftSideMiddle, l + 16, t + h * 0.5 - 16, 3},
      {l - 16, t - 16, v::leftSideTop, l + 16, t + 16, 0},
  };
  for (const Piece& p : pieces) {
    if (exists(c, bi::collision_point(c, p.probeX, p.probeY, obj::obj_stone_interior_texture_tiled, false, false))) {
      continue;
    }
    c[p.variable] = bi::instance_create(c, p.x, p.y, obj::obj_stone_interior_texture_tiled_edges);
    inst(c, c[p.variable])[bv::image_index] = p.frame;
  }
}
