#include "game/bodies/scripts/element_ball_effects.h"

#include "game/core/api/api.h"
#include "game/core/enums.h"

using namespace kv::game;
using namespace kv::game::enums;

namespace kv::game::bodies {

namespace {

Val ThrowerEmitter(Ctx& c) {
  const Val thrower = c[v::previousParent];
  if (exists(c, thrower) && truthy(inst(c, thrower)[v::player]) &&
      truthy(bi::audio_emitter_exists(c, inst(c, thrower)[v::emitterThrow]))) {
    return inst(c, thrower)[v::emitterThrow];
  }
  return k::noone;
}

}  // namespace

void FireballSizzle(Ctx& c, bool risingPitch) {
  const Val emitter = ThrowerEmitter(c);
  const Val sound = bi::choose(c, snd::snd_fire_ball_sizzle1, snd::snd_fire_ball_sizzle2, snd::snd_fire_ball_sizzle3,
                               snd::snd_fire_ball_sizzle4);
  Val low = 0.85;
  Val high = 1.05;
  if (risingPitch) {
    const Val p = bi::random_range(c, 0.85, 1.05);
    const Val k = bi::random_range(c, 0.02, 0.25);
    low = p + k * c[v::bounceCount];
    high = low;
  }
  if (emitter != k::noone || truthy(scr::scr_inview(c))) scr::scr_sound_emitter_throw(c, emitter, sound, low, high, 1, 1);
}

void SmokeBombBurst(Ctx& c) {
  scr::scr_smokebomb(c);
  c[v::sound] = bi::instance_create(c, c[bv::x], c[bv::y], obj::obj_audioring256);
  inst(c, c[v::sound])[v::parent] = c[bv::id];
  inst(c, c[v::sound])[v::scaleMax] = 0.2;
}

void FirePuff(Ctx& c) {
  if (c[v::thisElement] == element::kFire && c[v::bounceCount] < c[v::maxBounce] && !truthy(c[v::capturing])) {
    c[v::bounceParticle] = bi::instance_create(c, c[bv::x], c[bv::y], obj::obj_particle);
    inst(c, c[v::bounceParticle])[bv::sprite_index] = spr::spr_particle_cloud_small;
  }
}

void BallNoiseRing(Ctx& c) { c[v::sound] = bi::instance_create(c, c[bv::x], c[bv::y], obj::obj_audioring256); }

void SpentBall(Ctx& c) {
  if (truthy(scr::scr_is(c, obj::obj_fireball)) && c[v::mode] == 1) {
    scr::scr_charms_fire_miss_return(c);
  } else {
    bi::instance_destroy(c);
  }
}

}  // namespace kv::game::bodies
