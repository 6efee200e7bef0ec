// The frame of a packed-snow block from the snow blocks around it, so that
// the edges, outer and inner corners of a snow mass join up. A falling
// block shows its falling frame and keeps its old neighbours; a falling
// neighbour counts as missing.
#include "game/core/api/api.h"

using namespace kv::game;

namespace {

// Frames by the four sides present (bit 1 above, 2 below, 4 left, 8 right);
// a block with all four sides takes its frame from the diagonals.
constexpr int kSnowFrames[15] = {0, 16, 15, 19, 18, 5, 3, 4, 17, 7, 9, 8, 20, 6, 1};

}  // namespace

GAME_SCRIPT(scr_sprite_assignment_snow) {
  if (truthy(c[v::falling])) {
    c[bv::image_index] = 14;
    return 0;
  }
  c[bv::image_index] = 0;
  const Val x = c[bv::x], y = c[bv::y], w = c[bv::sprite_width], h = c[bv::sprite_height];
  auto snowAt = [&](const Val& px, const Val& py) {
    return bi::collision_point(c, px, py, obj::obj_snow_mid, false, false);
  };
  c[v::leftSnow] = snowAt(x - w, y);
  c[v::rightSnow] = snowAt(x + w, y);
  c[v::topSnow] = snowAt(x, y - h);
  c[v::bottomSnow] = snowAt(x, y + h);
  c[v::topRightSnow] = snowAt(x + w, y - h);
  c[v::topLeftSnow] = snowAt(x - w, y - h);
  c[v::bottomRightSnow] = snowAt(x + w, y + h);
  c[v::bottomLeftSnow] = snowAt(x - w, y + h);
  // A falling neighbour counts as missing.
  for (VarSlot tile : {v::leftSnow, v::rightSnow, v::topSnow, v::bottomSnow, v::topRightSnow, v::topLeftSnow,
                       v::bottomRightSnow, v::bottomLeftSnow}) {
    if (exists(c, c[tile]) && truthy(inst(c, c[tile])[v::falling])) c[tile] = k::noone;
  }
  const int sides = (exists(c, c[v::topSnow]) ? 1 : 0) | (exists(c, c[v::bottomSnow]) ? 2 : 0) |
                    (exists(c, c[v::leftSnow]) ? 4 : 0) | (exists(c, c[v::rightSnow]) ? 8 : 0);
  if (sides != 15) {
    c[bv::image_index] = kSnowFrames[sides];
  } else if (!exists(c, c[v::topRightSnow])) {
    c[bv::image_index] = 13;
  } else if (!exists(c, c[v::bottomRightSnow])) {
    c[bv::image_index] = 12;
  } else if (!exists(c, c[v::bottomLeftSnow])) {
    c[bv::image_index] = 11;
  } else if (!exists(c, c[v::topLeftSnow])) {
    c[bv::image_index] = 10;
  } else {
    c[bv::image_index] = 0;
  }
  return 0;
}
