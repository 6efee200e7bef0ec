// Small helpers that objects all over the game share: the safe destroy of
// an instance or of every instance of an object, taking an object out of
// play without destroying it, the exact-object test, lighting the caller
// with a fire of its own, and the animation pause hook of the pause script.
#include "game/core/api/api.h"

using namespace kv::game;

// scr_destroy(target): destroys every instance the target names (each runs
// its destroy event); nothing for noone or a target that names nothing.
GAME_SCRIPT(scr_destroy) {
  const Val target = args[0];
  if (!exists(c, target)) return 0;
  for (With w(c, target); w.next();) bi::instance_destroy(c);
  return 0;
}

// scr_remove(): parks the caller outside the room at the removal point with
// no speed and `removed` set, after whatever holds it or stands on it has
// let go. The instance stays alive; a snapshot restore brings it back.
GAME_SCRIPT(scr_remove) {
  if (!truthy(c[v::wall]) && c[v::bodyState] == 24 && exists(c, c[v::parent])) {  // held by its parent
    scr::scr_holding_force_detach(c, c[v::parent], c[bv::id]);
  }
  c[bv::x] = global[v::removalX];
  c[bv::y] = global[v::removalY];
  c[v::hsp] = 0;
  c[v::vsp] = 0;
  c[v::bounceCount] = 0;
  c[v::moveSpeed] = 0;
  c[v::moveSpeedIntended] = 0;
  scr::scr_terrain_detach_player(c);
  if (truthy(scr::scr_is(c, obj::obj_enemy)) || truthy(scr::scr_is(c, obj::obj_ally))) {
    scr::scr_destroy(c, c[v::drips]);
  }
  c[v::removed] = 1;
  if (exists(c, obj::obj_controller_highlight)) inst(c, obj::obj_controller_highlight)[v::checkForWalls] = 1;
  return 0;
}

// scr_is(obj) or scr_is(inst, obj): 1 when the instance (self with one
// argument) is exactly of that object; children never count. An instance
// given as obj stands for its own object. 0 when either names nothing.
GAME_SCRIPT(scr_is) {
  const bool ofSelf = args.count() < 2;
  const Val subject = ofSelf ? Val(k::self) : args[0];
  const Val object = ofSelf ? args[0] : args[1];
  if (!exists(c, object)) return 0;
  if (!ofSelf && !exists(c, subject)) return 0;
  const int32_t named = i32(object);
  const Val objectIndex = named >= 0 && named < 100000 ? Val(named) : inst(c, object)[bv::object_index];
  return inst(c, subject)[bv::object_index] == objectIndex ? 1 : 0;
}

// scr_set_on_fire(): the caller burns with a fire of its own; a burning
// character panics at once (its state set directly) and runs right.
GAME_SCRIPT(scr_set_on_fire) {
  c[v::selfFire] = bi::instance_create(c, c[bv::x], c[bv::y], obj::obj_fire);
  const Target fire = inst(c, c[v::selfFire]);
  fire[v::isSelfFire] = 1;
  fire[v::parent] = c[bv::id];
  fire[bv::sprite_index] = spr::sprFire;
  c[v::onFire] = 1;
  c[v::hasSelfFire] = 1;
  c[v::temperature] = c[v::temperatureMax] + 1;
  if (truthy_int(c[v::npc]) || truthy_int(c[v::ally])) {
    c[v::state] = 3;  // Panic
    c[v::wasPanickedOnce] = 1;
    c[v::fireDirection] = -1;
  }
  c[v::move] = 1;
  c[v::dir] = 1;
  return 0;
}

// scr_pause_animation(target): visits the target's instances and changes
// nothing.
GAME_SCRIPT(scr_pause_animation) {
  const Val target = args[0];
  if (exists(c, target)) {
    for (With w(c, target); w.next();) {
    }
  }
  return 0;
}
