// The first frame's tiling of a room that is not being edited: each kind
// of block takes its sprite and frame from its neighbours, kind after kind
// (interior stone, snow, bridges, scaffolding, interior platforms, ice,
// ladder tops). A snow block that touches no other wall within a pixel of
// its picture falls. Three fixes follow that the tiling alone does not
// make: a ladder top with a ladder just above it shows its joined frame,
// a ladder standing at a ladder top takes the facing of the ladder above it
// (moving a cell right when it faces left), and the top piece of a
// scaffolding stack over a piece showing frame 4 shows frame 0.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/begin_step_stages.h"

namespace kv::game::controller {
namespace {

// A snow block that touches no other wall (snow blocks included) within a
// pixel of its picture is loose.
void LooseSnowFalls(Ctx& c) {
  const Val halfWidth = c[bv::sprite_width] / 2;
  const Val halfHeight = c[bv::sprite_height] / 2;
  if (!truthy(bi::collision_rectangle(c, c[bv::x] - halfWidth - 1, c[bv::y] - halfHeight - 1,
                                      c[bv::x] + halfWidth + 1, c[bv::y] + halfHeight + 1, obj::obj_wall, false,
                                      true))) {
    c[v::falling] = 1;
  }
}

// A ladder at a ladder top takes the facing of the ladder piece above it.
void FaceLikeTheLadderAbove(Ctx& c) {
  if (!truthy(bi::place_meeting(c, c[bv::x], c[bv::y], obj::obj_city_ladder_top))) return;
  const Val above = bi::instance_place(c, c[bv::x], c[bv::y] - 32, obj::obj_city_ladder);
  if (!exists(c, above) || above == c[bv::id]) return;
  c[bv::image_xscale] = inst(c, above)[bv::image_xscale];
  if (c[bv::image_xscale] == -1) c[bv::x] += 32;
  if (exists(c, c[v::ladderFront])) {
    inst(c, c[v::ladderFront])[bv::image_xscale] = c[bv::image_xscale];
    inst(c, c[v::ladderFront])[bv::x] = c[bv::x];
  }
}

// The top piece of a stack over a piece showing frame 4.
void ScaffoldingTop(Ctx& c) {
  if (truthy(bi::collision_point(c, c[bv::x], c[bv::y] - 32, obj::obj_scaffolding, false, false))) return;
  c[v::bottomScaffolding] = bi::collision_point(c, c[bv::x], c[bv::y] + 32, obj::obj_scaffolding, false, false);
  if (exists(c, c[v::bottomScaffolding]) && inst(c, c[v::bottomScaffolding])[bv::image_index] == 4) {
    c[bv::image_index] = 0;
    inst(c, c[v::rearScaffolding])[bv::image_index] = c[bv::image_index] + 1;
  }
}

}  // namespace

Flow StageFirstFrameTerrainTiling(Ctx& c, BeginStepLocals&) {
  if (exists(c, obj::obj_stone_interior)) {
    for (With w(c, obj::obj_stone_interior); w.next();) scr::scr_stone_interior_sprite_assignment(c);
  }
  if (exists(c, obj::obj_snow_mid)) {
    for (With w(c, obj::obj_snow_mid); w.next();) {
      LooseSnowFalls(c);
      scr::scr_sprite_assignment_snow(c);
    }
  }
  if (exists(c, obj::obj_bridge)) {
    for (With w(c, obj::obj_bridge); w.next();) scr::scr_sprite_assignment_bridge(c);
  }
  if (exists(c, obj::obj_scaffolding)) {
    for (With w(c, obj::obj_scaffolding); w.next();) scr::scr_sprite_assignment_scaffolding(c);
  }
  if (exists(c, obj::obj_stone_interior_platform)) {
    for (With w(c, obj::obj_stone_interior_platform); w.next();) {
      scr::scr_sprite_assignment_stone_interior_platform(c);
    }
  }
  if (exists(c, obj::obj_ice)) {
    for (With w(c, obj::obj_ice); w.next();) scr::scr_sprite_assignment_ice(c);
  }
  if (exists(c, obj::obj_city_ladder_top)) {
    for (With w(c, obj::obj_city_ladder_top); w.next();) {
      scr::scr_sprite_assignment_ladder_top_secondary(c);
      if (truthy(bi::collision_line(c, c[bv::bbox_left] - 16, c[bv::bbox_top] - 6, c[bv::bbox_right] + 16,
                                    c[bv::bbox_top] - 6, obj::obj_city_ladder, false, false))) {
        c[bv::image_index] = 8;
      }
    }
  }
  if (exists(c, obj::obj_city_ladder)) {
    for (With w(c, obj::obj_city_ladder); w.next();) FaceLikeTheLadderAbove(c);
  }
  if (exists(c, obj::obj_scaffolding)) {
    for (With w(c, obj::obj_scaffolding); w.next();) ScaffoldingTop(c);
  }
  return Flow::kContinue;
}

}  // namespace kv::game::controller
