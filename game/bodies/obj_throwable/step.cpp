// The body step event: once per frame for every body, after its begin step
// has moved it. The whole event runs inside a `with` over the event's other
// instance (the body itself in the step pass), behind one gate: nothing
// runs without a global controller, while paused or once the body is
// removed. The stages then run in a fixed order, each behind its own test;
// none ends the event, so a body that dies or is removed in one stage still
// runs the later ones this frame.
#include "game/core/api/api.h"
#include "game/bodies/obj_throwable/step_stages.h"
#include "game/core/enums.h"

using namespace kv::game;
using namespace kv::game::enums;
using namespace kv::game::bodies::throwable;

GAME_EVENT(obj_throwable, Step, 0) {
  for (With w(c, other(c)[bv::id]); w.next();) {
    if (!(truthy_int(c[v::globalControllerExists]) && !truthy(c[v::paused]) && !truthy(c[v::removed]))) return;

    if (truthy(c[v::isEntity])) GAME_STAGE(StageSwimmingHandOff, c);
    if (truthy_int(c[v::isEntity]) && !truthy(c[v::isElementCapture]) &&
        (truthy_int(c[v::player]) || truthy_int(c[v::npc]))) {
      GAME_STAGE(StageMantlingHandOff, c);
    }
    if (truthy(c[v::flammable])) GAME_STAGE(StageCapturedAllyFreedByFire, c);

    // The temperature section, for every body but the fire demon.
    if (c[v::class_] != npc_class::kDemon) {
      GAME_STUB(warming_or_cooling);  // the warm-body test picks one branch
      if (c[v::thisElement] != element::kWater && !truthy(c[v::chunkObject]) &&
          c[v::temperature] > c[v::temperatureDefault] && !truthy(c[v::onFire])) {
        GAME_STUB(catching_fire_cooling_step);
      }
      GAME_STUB(catching_fire_ignition_and_self_fire);  // its gate reads the heavies' own flag
      if (c[v::thisElement] != element::kWater) GAME_STUB(own_fire_and_burn_damage);
      if (c[v::thinkrementSecond] >= c[v::thinkrementSecondMax] || c[v::temperature] < c[v::temperatureMin]) {
        GAME_STUB(freezing_trigger);
      }
      GAME_STUB(coffin_check);
      if (truthy(c[v::isHidingInCoffin])) GAME_STUB(coffin_smothering);
    }
    if (truthy(c[v::glowTrail])) GAME_STUB(glow_trail);
    if ((truthy_int(c[v::player]) || truthy_int(c[v::npc])) && exists(c, c[v::drips])) GAME_STUB(drips_follow);
    if (truthy_int(c[v::launched]) && c[v::collisionType] == 2) GAME_STUB(thrown_body_arrival);
    GAME_STUB(collision_sides);
    if (truthy_int(c[v::player]) || truthy_int(c[v::npc])) GAME_STUB(gauge_offset);
    GAME_STUB(dead_time);
    if (c[v::justLandedTimer] > -1 && c[v::class_] == npc_class::kBobcat && c[v::alignment] == 0 &&
        c[v::bodyState] != body_state::kHeld) {
      GAME_STUB(landing_push_out);
    }
    if (c[v::hp] > 0 && (truthy_int(c[v::player]) || truthy_int(c[v::npc])) && c[v::floodFloatTimer] > -1) {
      GAME_STUB(flood_float_timer);
    }
  }
}
