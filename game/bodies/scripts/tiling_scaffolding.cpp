// A scaffolding piece's frame and its rear piece's (always the next frame)
// from what lies above and below: a piece with another on it shows 2 or 4
// by whether the ground below is an odd or even number of cells away (up
// to 8); a piece with nothing on it shows 0 on the ground and 4 elsewhere,
// gets a walkway plank, and turns to 0 when the piece below shows 4.
#include "game/core/api/api.h"

using namespace kv::game;

namespace {

bool Found(Ctx& c, const Val& px, const Val& py, const Val& kind) {
  return truthy(bi::collision_point(c, px, py, kind, false, false));
}

void ShowFrame(Ctx& c, int frame) {
  c[bv::image_index] = frame;
  inst(c, c[v::rearScaffolding])[bv::image_index] = c[bv::image_index] + 1;
}

}  // namespace

GAME_SCRIPT(scr_sprite_assignment_scaffolding) {
  const Val x = c[bv::x], y = c[bv::y];
  if (Found(c, x, y + 32, obj::obj_wall_filler)) {
    if (Found(c, x, y - 32, obj::obj_scaffolding)) {
      ShowFrame(c, 2);
    } else {
      ShowFrame(c, 0);
      c[v::plank] = bi::instance_create(c, x, y, obj::obj_scaffolding_plank);
    }
  } else if (Found(c, x, y - 32, obj::obj_scaffolding)) {
    for (int i = 1; i < 9; ++i) {
      if (Found(c, x, y + 32 * i, obj::obj_wall_filler)) {
        ShowFrame(c, i % 2 == 1 ? 2 : 4);
        break;
      }
    }
  } else {
    ShowFrame(c, 4);
    c[v::plank] = bi::instance_create(c, x, y, obj::obj_scaffolding_plank);
  }
  if (!Found(c, x, y - 32, obj::obj_scaffolding)) {
    c[v::bottomScaffolding] = bi::collision_point(c, x, y + 32, obj::obj_scaffolding, false, false);
    if (exists(c, c[v::bottomScaffolding]) && inst(c, c[v::bottomScaffolding])[bv::image_index] == 4) ShowFrame(c, 0);
  }
  return 0;
}
