// A plank destroyed for good (the editor does this; a break only parks it):
// the fire below measures its room again, a break particle, the pass
// conversation ends in its room, the plank's fire, oil and embers go, and
// outside the editor the breaking sounds (in view) and a noise ring.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_bridge, Destroy, 0) {
  event_inherited(c);

  c[v::lowerFire] = bi::collision_line(c, c[bv::x], c[bv::y], c[bv::x], c[bv::y] + 192, obj::obj_fire, false, false);
  if (exists(c, c[v::lowerFire])) {
    for (With w(c, c[v::lowerFire]); w.next();) {
      c[v::smokeObjects] = 0;
      c[v::checkHeight] = 1;
    }
  }

  Val particle = k::noone;
  scr::scr_particle(c, particle, c[bv::x] + c[v::breakParticleOffsetX], c[bv::y] + c[v::breakParticleOffsetY],
                    spr::spr_particle_explosion_stone, 1, 1, 1, 0, -21, k::noone, 0);

  if (c[gv::room] == rm::room_forest_brevis_pass && exists(c, obj::obj_conv_brevis_pass)) {
    for (With w(c, obj::obj_conv_brevis_pass); w.next();) c[v::currentLine] = c[v::maxLines];
  }

  scr::scr_destroy(c, c[v::selfFire]);
  c[v::oilCheck] = bi::instance_place(c, c[bv::x], c[bv::y], obj::obj_oil);
  scr::scr_destroy(c, c[v::oilCheck]);

  if (!(global[v::levelEditor] > 0.5)) {
    if (truthy(scr::scr_inview(c, 32, 1))) {
      if (c[v::temperature] > c[v::temperatureMax] - 10) {
        scr::scr_sound(c, snd::snd_fire_ball_impact1, k::noone, 10, 0, 0.7, 1.2, 0, 0.8);
      }
      scr::scr_sound(c, scr::scr_sound_wood_break(c, 0, 1, 0), k::noone, 10, 0, 0.85, 1.05, 0, 0.5);
    }
    const Val ring = bi::instance_create(c, c[bv::x], c[bv::y], obj::obj_audioring256);
    inst(c, ring)[v::parent] = k::noone;
  }

  scr::scr_destroy(c, c[v::selfFireEmbers]);
}
