// What the two knock-out scripts (a body falling or thrown onto an NPC)
// share: the thud of the acting body, and the pairs of bodies that never
// knock each other out.
#pragma once
#include "game/core/api/api.h"
#include "game/core/enums.h"

namespace kv::game::bodies {

// The thud, on the acting body's loud emitter, while it is in view and once
// the level's opening camera is over.
inline void KnockoutLandingSound(Ctx& c) {
  if (truthy_int(c[v::inView]) && exists(c, obj::obj_global_controller) &&
      inst(c, obj::obj_global_controller)[v::viewStartTimer] >=
          inst(c, obj::obj_global_controller)[v::viewStartTimerMax]) {
    scr::scr_sound(c, snd::snd_body_land_high, c[v::emitterLoud], 10, 0, 0.7, 1.2, 0, 1);
  }
}

// Two bobcats, or two allies that both follow the player (by instance id).
inline bool KnockoutPartners(Ctx& c, const Val& a, const Val& b) {
  using enums::npc_class::kAllyVillager;
  using enums::npc_class::kBobcat;
  const Target first = inst(c, a);
  const Target second = inst(c, b);
  return (first[v::class_] == kBobcat && second[v::class_] == kBobcat) ||
         (first[v::class_] == kAllyVillager && second[v::class_] == kAllyVillager &&
          first[v::state] == enums::awareness::kFollow && second[v::state] == enums::awareness::kFollow);
}

}  // namespace kv::game::bodies
