// Play mode over a level the room's set-up has just imported: the editor's
// flags off first (so everything made here sets itself up for play), the
// palette and menus gone, sounds stopped, the terrain tiled, campfires lit,
// every fire given its glow and the grass under fires burnt, the view, GUI,
// cursor and backgrounds set for play, the ambience started and the camera
// flags from the room's size. Then the object goes.
#include "game/core/api/api.h"

using namespace kv::game;

namespace {

// Runs `action` as every instance of `object` (and of its children).
template <class F>
void ForEach(Ctx& c, const ResCell& object, F action) {
  for (With w(c, object); w.next();) action(c);
}

void TileTerrain(Ctx& c) {
  ForEach(c, obj::obj_stone_mid, [](Ctx& c) { scr::scr_stone_sprite_assignment_new(c); });
  ForEach(c, obj::obj_stone_interior, [](Ctx& c) { scr::scr_stone_interior_sprite_assignment(c); });
  ForEach(c, obj::obj_stone_grass_mid, [](Ctx& c) {
    // Grass with a fire 18 pixels above it burns; the rest is re-checked.
    if (exists(c, bi::collision_point(c, c[bv::x], c[bv::y] - 18, obj::obj_fire, false, false))) {
      c[v::onFire] = 1;
      c[v::burnt] = 1;
      scr::scr_grass_burn(c);
    } else {
      scr::scr_stone_grass_mid_recheck(c);
    }
  });
  ForEach(c, obj::obj_bridge, [](Ctx& c) { scr::scr_sprite_assignment_bridge(c); });
  ForEach(c, obj::obj_water_tile, [](Ctx& c) { scr::scr_sprite_assignment_water(c); });
  ForEach(c, obj::obj_vine, [](Ctx& c) { scr::scr_vine_sprite_assignment(c); });
  ForEach(c, obj::obj_stone_half, [](Ctx& c) { scr::scr_sprite_assignment_stone_half(c); });
}

// A campfire without a fire gets one, standing at its own x.
void LightCampfire(Ctx& c) {
  if (exists(c, c[v::selfFire])) return;
  c[v::selfFire] = bi::instance_create(c, c[bv::x] + c[v::selfFireXOffset], c[bv::y] + c[v::selfFireYOffset],
                                       obj::obj_fire_half);
  auto fire = inst(c, c[v::selfFire]);
  fire[bv::y] = c[bv::y] + c[v::selfFireYOffset];
  fire[bv::x] = c[bv::x];
  fire[v::elevated] = 0;
  c[bv::sprite_index] = c[v::litSprite];
  c[v::onFire] = 1;
}

void GiveGlow(Ctx& c) {
  if (exists(c, c[v::glow])) return;
  c[v::glow] = bi::instance_create(c, c[bv::x], c[bv::y], obj::obj_fire_glow_256);
}

void BurnGrassBelow(Ctx& c) {
  c[v::thisGrass] = bi::collision_point(c, c[bv::x], c[bv::y] + 32, obj::obj_stone_grass_mid, false, false);
  if (!exists(c, c[v::thisGrass])) return;
  for (With w(c, c[v::thisGrass]); w.next();) {
    c[v::burnt] = 1;
    c[v::onFire] = 1;
    scr::scr_grass_burn(c);
  }
}

void StartAmbience(Ctx& c) {
  global[v::checkMusicFirst] = 1;
  bi::audio_play_sound(c, global[v::musicAmbienceBase], 10, 1);
  bi::audio_sound_gain(c, global[v::musicAmbienceBase], global[v::musicVolume] * global[v::masterVolume], 60);
  bi::audio_play_sound(c, global[v::musicAmbienceDrone], 10, 1);
  bi::audio_sound_gain(c, global[v::musicAmbienceDrone], Val(0.2) * global[v::musicVolume] * global[v::masterVolume],
                       60);
}

}  // namespace

GAME_EVENT(obj_editor_play, Create, 0) {
  global[v::levelEditor] = 0;
  global[v::paused] = 0;
  global[v::levelEditorMenu] = 0;
  scr::scr_destroy(c, obj::obj_tooltip);
  scr::scr_destroy(c, obj::obj_menu_item_editor);
  scr::scr_destroy(c, obj::obj_menu_item);
  bi::audio_stop_all(c);
  global[v::viewStartTimer] = 0;

  TileTerrain(c);
  ForEach(c, obj::obj_campfire, LightCampfire);
  ForEach(c, obj::obj_fire_half, GiveGlow);
  ForEach(c, obj::obj_fire, BurnGrassBelow);
  if (!exists(c, obj::obj_enemy)) {
    global[v::distanceToNearestEnemy] = 1000;
    global[v::enemyCountInView] = 0;
  }

  c[gv::view_wview][0] = 960;
  c[gv::view_hview][0] = 540;
  bi::display_set_gui_size(c, 960, 540);
  global[v::zoom] = 0;
  c[gv::view_object][0] = obj::obj_player;
  c[gv::view_xview][0] = global[v::singleScreenOffset];
  c[gv::view_yview][0] = global[v::singleScreenOffset];
  c[gv::background_alpha][7] = 1;
  c[gv::cursor_sprite] = spr::spr_cursor_grey_default;

  StartAmbience(c);
  c[gv::background_hspeed][1] = -1;
  c[gv::background_vspeed][1] = 1;
  c[gv::background_hspeed][4] = -2;
  c[gv::background_vspeed][4] = 2;
  global[v::musicVolume] = 1;

  if (c[gv::room_height] > global[v::singleScreenHeight]) global[v::verticalParallax] = 1;
  if (c[gv::room_width] > global[v::singleScreenWidth] || c[gv::room_height] > global[v::singleScreenHeight]) {
    global[v::allowCameraMovement] = 1;
  } else {
    global[v::allowCameraMovement] = 0;
    global[v::verticalParallax] = 0;
  }
  bi::instance_destroy(c);
}
