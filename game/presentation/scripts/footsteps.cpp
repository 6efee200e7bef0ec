// The two footstep choosers, run with the stepping body as self: the step
// sound tells the gait (sneak, normal, sprint or wet), the surface sound
// the material under the feet or of the climbed wall. Both return a sound
// index or noone; the callers pass it to scr_sound.
//
// Surface kinds (each terrain piece's `surface`): -1 none, 0 stone, 1
// grass, 2 wood, 3 snow, 4 deep snow, 5 water, 6 ice, 7 carpet.
#include "game/core/api/api.h"
#include "game/core/api/number_kind.h"

using namespace kv::game;

namespace {

constexpr double kWallClimbing = 20, kCrouching = 21;

Val Sneak(Ctx& c) {
  return bi::choose(c, snd::snd_step_gen_SNEAK_0, snd::snd_step_gen_SNEAK_1, snd::snd_step_gen_SNEAK_2,
                    snd::snd_step_gen_SNEAK_3, snd::snd_step_gen_SNEAK_4, snd::snd_step_gen_SNEAK_5,
                    snd::snd_step_gen_SNEAK_6);
}
Val Normal(Ctx& c) {
  return bi::choose(c, snd::snd_step_gen_NORM_0, snd::snd_step_gen_NORM_1, snd::snd_step_gen_NORM_2,
                    snd::snd_step_gen_NORM_3, snd::snd_step_gen_NORM_4, snd::snd_step_gen_NORM_5,
                    snd::snd_step_gen_NORM_6);
}
Val Sprint(Ctx& c) {
  return bi::choose(c, snd::snd_step_gen_SPRINT_0, snd::snd_step_gen_SPRINT_1, snd::snd_step_gen_SPRINT_2,
                    snd::snd_step_gen_SPRINT_3, snd::snd_step_gen_SPRINT_4, snd::snd_step_gen_SPRINT_5,
                    snd::snd_step_gen_SPRINT_6);
}
Val Wet(Ctx& c) {
  return bi::choose(c, snd::snd_step_wet_0, snd::snd_step_wet_1, snd::snd_step_wet_2, snd::snd_step_wet_3,
                    snd::snd_step_wet_4, snd::snd_step_wet_5);
}
Val Gravel(Ctx& c) {
  return bi::choose(c, snd::snd_step_gravel_0, snd::snd_step_gravel_1, snd::snd_step_gravel_2,
                    snd::snd_step_gravel_3, snd::snd_step_gravel_4, snd::snd_step_gravel_5);
}
Val Grass(Ctx& c) {
  return bi::choose(c, snd::snd_step_grass_0, snd::snd_step_grass_1, snd::snd_step_grass_2, snd::snd_step_grass_3,
                    snd::snd_step_grass_4, snd::snd_step_grass_5);
}
Val Wood(Ctx& c) {
  return bi::choose(c, snd::snd_step_wood_0, snd::snd_step_wood_1, snd::snd_step_wood_2, snd::snd_step_wood_3,
                    snd::snd_step_wood_4, snd::snd_step_wood_5);
}
Val SnowLight(Ctx& c) {
  return bi::choose(c, snd::snd_step_snow_light_0, snd::snd_step_snow_light_1, snd::snd_step_snow_light_2,
                    snd::snd_step_snow_light_3, snd::snd_step_snow_light_4, snd::snd_step_snow_light_5);
}
Val SnowDeep(Ctx& c) {
  return bi::choose(c, snd::snd_step_snow_deep_0, snd::snd_step_snow_deep_1, snd::snd_step_snow_deep_2,
                    snd::snd_step_snow_deep_3, snd::snd_step_snow_deep_4, snd::snd_step_snow_deep_5);
}

}  // namespace

// scr_footstep_generic(): the step sound from the support's kind, the body
// state, the overlay under the feet and the speed.
GAME_SCRIPT(scr_footstep_generic) {
  Val kind;
  if (exists(c, c[v::vC])) {
    kind = inst(c, c[v::vC])[v::surface];
  } else if (exists(c, c[v::hC])) {
    kind = inst(c, c[v::hC])[v::surface];
  } else {
    return k::noone;
  }
  const bool climbing = number_equals(c[v::bodyState], kWallClimbing);
  if (climbing && exists(c, c[v::hC])) kind = inst(c, c[v::hC])[v::surface];

  bool softOverlay = false;
  Val overlay = c[v::verticalCollisionOverlay];
  if (exists(c, overlay)) {
    Val top = inst(c, overlay)[v::surface];
    softOverlay = number_equals(top, 1) || number_equals(top, 3) || number_equals(top, 4) || number_equals(top, 7);
  }
  if (number_equals(kind, 1) || number_equals(c[v::bodyState], kCrouching) || softOverlay) return Sneak(c);
  if (number_equals(kind, 5)) return Wet(c);
  if (climbing || c[v::moveSpeed] > c[v::moveSpeedSprint] - 0.49) return Sprint(c);
  return Normal(c);
}

// scr_footstep_surface(): the surface sound of the overlay under the feet,
// else of the floor (or, while wall climbing, of the climbed wall alone).
GAME_SCRIPT(scr_footstep_surface) {
  const bool climbing = number_equals(c[v::bodyState], kWallClimbing);
  Val kind;
  Val overlay = c[v::verticalCollisionOverlay];
  if (exists(c, overlay) && !climbing) {
    kind = inst(c, overlay)[v::surface];
  } else {
    Val support;
    if (exists(c, c[v::vC])) {
      support = c[v::vC];
    } else if (exists(c, c[v::hC])) {
      support = c[v::hC];
    } else {
      return k::noone;
    }
    if (climbing) support = c[v::hC];
    // A climbing body with no wall beside it: the silent sound.
    if (!exists(c, support)) return snd::snd_silence;
    kind = inst(c, support)[v::surface];
  }
  switch (i32(kind)) {
    case 0: return Gravel(c);
    case 1: return Grass(c);
    case 2: return Wood(c);
    case 3: return SnowLight(c);
    case 4: return SnowDeep(c);
    case 5:
    case 6: return Wet(c);
    default: return k::noone;
  }
}
