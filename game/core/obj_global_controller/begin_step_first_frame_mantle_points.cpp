// The mantle points of a new room's blocks, from each block's bounding box:
// the crates first (the narrow crate picture lands a climber 8 pixels in
// from its edges instead of 16), the city houses' collision blocks, then
// every wall. The narrow crates keep their closer landing points through
// the last pass.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/begin_step_stages.h"

namespace kv::game::controller {
namespace {

// A crate drawn with the narrow picture: its landing points 8 pixels in.
void NarrowCrateLandingPoints(Ctx& c) {
  if (c[bv::sprite_index] == spr::spr_crates2) {
    c[v::mantlingDestinationXLeft] = c[bv::bbox_left] + 8;
    c[v::mantlingDestinationXRight] = c[bv::bbox_right] - 8;
  }
}

}  // namespace

Flow StageFirstFrameMantlePoints(Ctx& c, BeginStepLocals&) {
  if (exists(c, obj::obj_crates1)) {
    for (With w(c, obj::obj_crates1); w.next();) {
      scr::scr_mantling_coordinates(c);
      NarrowCrateLandingPoints(c);
    }
  }
  if (exists(c, obj::obj_city_house_prototype_collision)) {
    for (With w(c, obj::obj_city_house_prototype_collision); w.next();) scr::scr_mantling_coordinates(c);
  }
  if (exists(c, obj::obj_city_house_prototype_collision_stretch)) {
    for (With w(c, obj::obj_city_house_prototype_collision_stretch); w.next();) scr::scr_mantling_coordinates(c);
  }
  if (exists(c, obj::obj_wall_base)) {
    for (With w(c, obj::obj_wall_base); w.next();) {
      scr::scr_mantling_coordinates(c);
      if (c[bv::object_index] == obj::obj_crates1) NarrowCrateLandingPoints(c);
    }
  }
  return Flow::kContinue;
}

}  // namespace kv::game::controller
