// Destroyed-shrine relighting, a stage of the player's step: a player with
// the shrine-link ability relights the destroyed shrine nearest to it by
// coming closer than 128 units. The shrine gets a new self fire (an
// obj_fire_half at its position plus its fire offsets) dressed with the
// shrine's flame and glow sprites, and burns. A shrine whose self fire is
// alive is left alone; the shrine's inherited campfire step puts it out
// again once the nearest player is far away.
#include "game/core/api/api.h"
#include "game/player/obj_player/step_stages.h"

namespace kv::game::player {

void StepShrineRelight(Ctx& c) {
  if (!exists(c, obj::obj_shrine_destroyed)) return;
  if (!is_positive(c[v::abilityShrineLink])) return;

  // The nearest shrine when there are two or more; otherwise the object
  // itself stands for the one shrine there is.
  Val shrine = obj::obj_shrine_destroyed;
  if (bi::instance_number(c, obj::obj_shrine_destroyed) >= 2) {
    shrine = bi::instance_nearest(c, c[bv::x], c[bv::y], obj::obj_shrine_destroyed);
  }
  if (!exists(c, shrine)) return;

  const Val radius = 128;
  const Val distance = bi::point_distance(c, c[bv::x], c[bv::y], inst(c, shrine)[bv::x], inst(c, shrine)[bv::y]);
  if (exists(c, inst(c, shrine)[v::selfFire])) return;  // burning already
  if (!(distance < radius)) return;

  for (With w(c, shrine); w.next();) {
    c[v::selfFire] = bi::instance_create(c, c[bv::x] + c[v::selfFireXOffset], c[bv::y] + c[v::selfFireYOffset],
                                         obj::obj_fire_half);
    const Target fire = inst(c, c[v::selfFire]);
    fire[v::elevated] = 1;
    fire[v::parent] = c[bv::id];
    fire[v::infiniteFire] = 1;
    fire[v::fireGlowSprite] = c[v::glowSprite];
    fire[bv::sprite_index] = c[v::selfFireSprite];
    const Val glow = fire[v::glow];
    if (exists(c, glow)) inst(c, glow)[bv::sprite_index] = c[v::glowSprite];
    c[v::hasSelfFire] = 1;
    c[v::temperature] = c[v::temperatureMax];
  }
}

}  // namespace kv::game::player
