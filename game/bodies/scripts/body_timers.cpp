// Small per-body scripts: the short invincibility after a hurt, a footstep
// played a few steps after it was asked for, the two cyclic counters that
// spread work over steps, and the sprite particle made in one call.
#include "game/core/api/api.h"

using namespace kv::game;

// scr_temp_invincibility(): counts the invincibility and ends it after
// tempInvincibilityTimerMax calls.
GAME_SCRIPT(scr_temp_invincibility) {
  if (!truthy(c[v::tempInvincibility])) return 0;
  c[v::tempInvincibilityTimer] += 1;
  if (c[v::tempInvincibilityTimer] >= c[v::tempInvincibilityTimerMax]) {
    c[v::tempInvincibilityTimer] = 0;
    c[v::tempInvincibility] = 0;
  }
  return 0;
}

// scr_footstep_delay(): a pending footstep waits footstepDelayTimerMax
// steps, then sounds on the surface under the body (when it stands on
// something or climbs a wall) and is cleared either way.
GAME_SCRIPT(scr_footstep_delay) {
  if (!truthy(c[v::footstepDelay])) return 0;
  if (c[v::footstepDelayTimer] < c[v::footstepDelayTimerMax]) {
    c[v::footstepDelayTimer] += 1;
    return 0;
  }
  Val volume = bi::random_range(c, 0.5, 0.6);
  const Val emitter = truthy(c[v::npc]) ? Val(c[v::emitterQuiet]) : Val(k::noone);
  if (truthy_int(inst(c, obj::obj_global_controller)[v::coop]) && truthy_int(c[v::player]) &&
      truthy_int(c[v::reducePlayerSoundsInCoop])) {
    volume *= c[v::coopSoundReduction];
  }
  if (exists(c, c[v::vC]) || c[v::bodyState] == 20) {  // standing, or wall-climbing
    scr::scr_sound(c, scr::scr_footstep_surface(c), emitter, 10, false, 0.9, 1.0, false, volume);
  }
  c[v::footstepDelayTimer] = 0;
  c[v::footstepDelay] = 0;
  return 0;
}

// scr_thinkrement(): each counter runs 0, 1, ..., its maximum, 0, ...
GAME_SCRIPT(scr_thinkrement) {
  if (c[v::thinkrement] < c[v::thinkrementMax]) {
    c[v::thinkrement] += 1;
  } else if (c[v::thinkrement] >= c[v::thinkrementMax]) {
    c[v::thinkrement] = 0;
  }
  if (c[v::thinkrementSecond] < c[v::thinkrementSecondMax]) {
    c[v::thinkrementSecond] += 1;
  } else if (c[v::thinkrementSecond] >= c[v::thinkrementSecondMax]) {
    c[v::thinkrementSecond] = 0;
  }
  return 0;
}

// scr_particle(slot, x, y, sprite, alpha, xscale, yscale, frame,
// depthOffset, parent [, returnId]): an obj_particle with that look, drawn
// at the caller's depth plus the offset and following parent. Gives the
// particle's id only when an eleventh argument is the number 1, else 0.
GAME_SCRIPT(scr_particle) {
  const Val particle = bi::instance_create(c, args[1], args[2], obj::obj_particle);
  for (With w(c, particle); w.next();) {
    c[bv::sprite_index] = args[3];
    c[bv::image_alpha] = args[4];
    c[bv::image_xscale] = args[5];
    c[bv::image_yscale] = args[6];
    c[bv::image_index] = args[7];
    c[bv::depth] = other(c)[bv::depth] + args[8];
    c[v::parent] = args[9];
  }
  if (args.count() > 10 && !is_string(args[10]) && args[10] == 1) return particle;
  return 0;
}
