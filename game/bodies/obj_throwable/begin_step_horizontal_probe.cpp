// The wall ahead of the body, left in hC for the wall-contact section.
// Bodies other than the player, outside village rooms, not rising, with no
// wall known near them, only look ahead: one point 16 pixels beyond the
// last probe line each time their leading edge reaches it (the facing or
// rightward motion is tested first). Every other body takes the full path,
// by its collision mode: none, the full probe every frame, or on think
// frames one overlap test one pixel right of its next position.
#include "game/core/api/api.h"
#include "game/bodies/obj_throwable/begin_step_stages.h"
#include "game/core/enums.h"

using namespace kv::game;
using namespace kv::game::enums;

namespace kv::game::bodies::throwable {

namespace {

bool LookAheadApplies(Ctx& c) {
  return !truthy(c[v::player]) && inst(c, obj::obj_global_controller)[v::roomType] != room_type::kVillage &&
         (c[v::vsp] == 0 || c[v::vsp] > 0) && c[v::collisionType] != 2 &&
         !exists(c, c[v::horizontalCollisionFirstCheck]) && !exists(c, c[v::hC]) &&
         c[v::bodyState] != body_state::kStunned &&
         (c[v::bodyState] != body_state::kSleepFall || c[v::hsp] == 0);
}

Val LookAheadPoint(Ctx& c, const Val& px) {
  if (truthy(c[v::surfaceCollisions])) {
    return bi::collision_point(c, px, c[bv::bbox_top], obj::obj_collision_surface, true, false);
  }
  return bi::collision_point(c, px, c[bv::bbox_top], obj::obj_wall_filler, false, false);
}

void LookAhead(Ctx& c) {
  if (c[v::dir] == 1 || c[v::hsp] > 0) {
    if (c[bv::bbox_right] >= c[v::horizontalCollisionNext]) {
      c[v::horizontalCollisionFirstCheck] = LookAheadPoint(c, c[v::horizontalCollisionNext] + 16);
      c[v::horizontalCollisionNext] = c[bv::x] + 16;
    }
  } else if (c[v::dir] == -1 || c[v::hsp] < 0) {
    if (c[bv::bbox_left] <= c[v::horizontalCollisionNext]) {
      c[v::horizontalCollisionFirstCheck] = LookAheadPoint(c, c[v::horizontalCollisionNext] - 16);
      c[v::horizontalCollisionNext] = c[bv::x] - 16;
    }
  }
}

}  // namespace

Flow StageHorizontalProbe(Ctx& c, BeginStepLocals& l) {
  l.horizontalLookAhead = LookAheadApplies(c);
  if (l.horizontalLookAhead) {
    LookAhead(c);
    return Flow::kContinue;
  }
  if (c[v::collisionType] == 2) return Flow::kContinue;
  if (c[v::collisionType] == 0) {
    scr::scr_check_collision_horizontal(c);
  } else if (c[v::thinkrement] == c[v::thinkrementMax] || c[v::bodyState] == body_state::kSleepFall) {
    c[v::hC] = bi::instance_place(c, c[bv::x] + c[v::hsp] + 1, c[bv::y], obj::obj_wall);
  }
  return Flow::kContinue;
}

}  // namespace kv::game::bodies::throwable
