// The doors of a new room. A door left without any link (neither link
// names a live door) takes the next later door in instance order whose up
// link is free, and both point at each other through destinationUp; a door
// found with no free partner stays unlinked. Then every door shows its own
// sprite and frame (frame 1 on a stone or city door whose up partner stands
// higher), gets a front piece when it has none, and hands the front its
// sprite and frame.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/begin_step_stages.h"

namespace kv::game::controller {
namespace {

void PairUnlinkedDoors(Ctx& c) {
  const int n = i32(bi::instance_number(c, obj::obj_door));
  for (int i = 0; i < n; ++i) {
    const Val door = bi::instance_find(c, obj::obj_door, i);
    if (!exists(c, door) || exists(c, inst(c, door)[v::destinationUp]) ||
        exists(c, inst(c, door)[v::destinationDown])) {
      continue;
    }
    for (int j = i + 1; j < n; ++j) {
      const Val partner = bi::instance_find(c, obj::obj_door, j);
      if (exists(c, partner) && !exists(c, inst(c, partner)[v::destinationUp])) {
        inst(c, door)[v::destinationUp] = partner;
        inst(c, partner)[v::destinationUp] = door;
        break;
      }
    }
  }
}

void DressDoor(Ctx& c) {
  c[bv::sprite_index] = c[v::myDoorSprite];
  c[bv::image_index] = c[v::myDoorImageIndex];
  if (!exists(c, c[v::frontWall])) {
    c[v::frontWall] = bi::instance_create(c, c[bv::x], c[bv::y], obj::obj_door_front);
  }
  if (exists(c, c[v::destinationUp]) && inst(c, c[v::destinationUp])[bv::y] < c[bv::y] &&
      (c[bv::sprite_index] == spr::spr_door_stone || c[bv::sprite_index] == spr::spr_door_city)) {
    c[bv::image_index] = 1;
  }
  if (exists(c, c[v::frontWall])) {
    inst(c, c[v::frontWall])[bv::sprite_index] = c[v::myDoorFrontSprite];
    inst(c, c[v::frontWall])[bv::image_index] = c[v::myDoorFontImageIndex];
  }
}

}  // namespace

Flow StageFirstFrameDoors(Ctx& c, BeginStepLocals&) {
  if (!exists(c, obj::obj_door)) return Flow::kContinue;
  PairUnlinkedDoors(c);
  for (With w(c, obj::obj_door); w.next();) DressDoor(c);
  return Flow::kContinue;
}

}  // namespace kv::game::controller
