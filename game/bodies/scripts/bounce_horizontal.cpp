// scr_bounce_horizontal(): a body in flight meets the wall in hC. An element
// ball first makes its impact: a fire ball in flight sets a flammable wall
// alight (and is gone), or else a flammable item in the column behind its
// trailing edge (not in room_village_start_backup), and sizzles; a smoke
// bomb bursts; the contact is counted (a ball being captured is lifted
// instead); a fire ball with bounces left puffs; a water ball's last bounce
// splashes against the wall's face or builds ice, and a spent ball ends.
// Then every body rebounds: a character in mid-air nearly stops (rising, it
// also nearly stops rising); anything else reverses at the bounce friction,
// keeping its vertical direction in mid-air; on an unbroken floor both
// speeds are turned by the friction. The facing and movement speeds follow
// the new hsp; a thrown body stopped dead in mid-air against a wall on its
// left is pushed right. Destroying the ball does not end the script.
#include "game/core/api/api.h"
#include "game/bodies/scripts/element_ball_effects.h"
#include "game/core/enums.h"

using namespace kv::game;
using namespace kv::game::enums;
using namespace kv::game::bodies;

namespace {

// A flammable item in the probe column, not burnt, not burning and without
// a fire of its own, is heated past ignition; the ball is gone.
void IgniteItemBehind(Ctx& c) {
  const Target wall = inst(c, c[v::hC]);
  const Val column = c[bv::x] < wall[bv::bbox_left] ? c[bv::bbox_left] + c[v::hsp] - 1
                                                     : c[bv::bbox_right] + c[v::hsp] + 1;
  const Val item = bi::collision_line(c, column, c[bv::bbox_top], column, c[bv::bbox_bottom], obj::obj_flammable_item,
                                      false, false);
  if (!(exists(c, item) && !truthy(inst(c, item)[v::burnt]) && truthy(inst(c, item)[v::flammable]) &&
        !truthy(inst(c, item)[v::onFire]) && !exists(c, inst(c, item)[v::selfFire]))) {
    return;
  }
  for (With w(c, item); w.next();) {
    c[v::temperature] = c[v::temperatureMax] + 1;
    scr::scr_sound_fireball_impact(c, other(c)[v::previousParent]);
    c[v::hasSelfFire] = 1;
    if (scr::scr_charms_check(c, 0, inst(c, obj::obj_global_controller)[v::player1], 1) == 0) {
      c[v::sound] = bi::instance_create(c, c[bv::x], c[bv::y], obj::obj_audioring256);
      inst(c, c[v::sound])[v::scaleMax] = 0.2;
    }
  }
  bi::instance_destroy(c);
}

void FireBallInFlight(Ctx& c) {
  if (c[v::mode] == 1 && !truthy(c[v::capturing])) {
    const Target wall = inst(c, c[v::hC]);
    if (truthy(wall[v::flammable])) {
      scr::scr_sound_fireball_impact(c, c[v::previousParent]);
      wall[v::temperature] = wall[v::temperatureMax] + 1;
      scr::scr_charms_check(c, 0, inst(c, obj::obj_global_controller)[v::player1], 1);  // no noise ring here
      bi::instance_destroy(c);
      return;
    }
    if (exists(c, obj::obj_flammable_item) && c[gv::room] != rm::room_village_start_backup) IgniteItemBehind(c);
    FireballSizzle(c, true);
  } else if (c[v::mode] == 2) {
    SmokeBombBurst(c);
  }
}

// The last bounce of a water ball: a splash standing against the wall's
// face (the side the ball came from), or ice growing away from the wall.
void WaterBallLastBounce(Ctx& c) {
  if (truthy(scr::scr_is(c, obj::obj_waterball))) {
    const Target wall = inst(c, c[v::hC]);
    if (c[v::mode] == 1) {
      if (!exists(c, c[v::lightningDamage])) bi::instance_create(c, c[bv::x], c[bv::y], obj::obj_water_splash);
      const bool leftFace = c[bv::x] < wall[bv::x];
      const Val face = leftFace ? Val(wall[bv::bbox_left]) : Val(wall[bv::bbox_right]);
      const Val splash = bi::instance_create(c, face, c[bv::y], obj::obj_particle);
      const Target p = inst(c, splash);
      p[bv::sprite_index] = spr::spr_water_splash_side;
      p[bv::depth] = wall[bv::depth] - 1;
      p[bv::image_angle] = 90;
      p[bv::image_yscale] = leftFace ? 1 : -1;
      p[bv::image_index] = 2;
      if (exists(c, c[v::lightningDamage])) p[bv::sprite_index] = spr::spr_fx_lightning_sizzle;
      scr::scr_player_rejuvenate_splash(c);
    } else if (c[v::mode] == 2) {
      if (!truthy(global[v::iceWall])) {
        bi::instance_create(c, c[bv::x], c[bv::y], obj::obj_ice_splash);
      } else if (c[v::intendedIceDirection] != -1) {
        scr::scr_player_ice_wall(c, c[v::intendedIceDirection]);
      } else {
        scr::scr_player_ice_wall(c, wall[bv::x] > c[bv::x] ? 180 : 0);
      }
    }
    BallNoiseRing(c);
  }
  bi::instance_destroy(c);
}

void ElementImpact(Ctx& c) {
  if (c[v::movementState] == movement_state::kMaintain && c[v::thisElement] == element::kFire) FireBallInFlight(c);
  if (truthy(c[v::capturing])) {
    c[bv::y] -= 5;
  } else {
    c[v::bounceCount] += 1;
  }
  FirePuff(c);
  if (c[v::bounceCount] >= c[v::maxBounce] && c[v::thisElement] == element::kWater && !truthy(c[v::capturing])) {
    WaterBallLastBounce(c);
  }
  if (!truthy(c[v::capturing]) && c[v::bounceCount] >= c[v::maxBounce]) SpentBall(c);
}

}  // namespace

GAME_SCRIPT(scr_bounce_horizontal) {
  const Val result = 0;
  if (truthy(c[v::isElement])) ElementImpact(c);

  const Val floor = c[v::vC];
  if (!exists(c, floor) || truthy(inst(c, floor)[v::broken])) {
    if (truthy(c[v::isEntity])) {
      c[v::hsp] *= -0.1;
      if (c[v::vsp] <= 0) c[v::vsp] *= 0.1;
    } else {
      c[v::hsp] *= c[v::bounceFriction];
      c[v::vsp] *= 0 - c[v::bounceFriction];
    }
  } else {
    c[v::hsp] *= c[v::bounceFriction];
    c[v::vsp] *= c[v::bounceFriction];
  }
  c[v::dir] = c[v::hsp] == 0 ? Val(1) : bi::sign(c, c[v::hsp]);
  c[v::moveSpeed] = bi::abs(c, c[v::hsp]);
  // Stopped dead in mid-air against a wall on the left: pushed right.
  if (c[v::dir] == 1 && c[v::hsp] == 0 && c[v::movementState] == movement_state::kMaintain && exists(c, c[v::hC]) &&
      !exists(c, c[v::vC]) && !exists(c, c[v::tC]) && inst(c, c[v::hC])[bv::x] < c[bv::x]) {
    c[v::moveSpeed] = 1;
    c[v::hsp] = 1;
  }
  c[v::moveSpeedIntended] = c[v::moveSpeed];
  return result;
}
