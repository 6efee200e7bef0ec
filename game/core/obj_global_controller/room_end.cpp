// The global controller's room end: the engine handles the room made, which
// outlive the instances holding their numbers, are released (the quicksave
// buffer, the snapshot thumbnails and surfaces, the rumble of four pad
// slots, the instances' audio emitters and loops, the village music outside
// village rooms, two sounds, the voice audio groups); the map's charm copy
// and the optional objective are settled; the room's play time and both
// aim modes go to the save slot; the room becomes the previous room.
#include "game/core/api/api.h"
#include "game/core/settings/save_files.h"

using namespace kv::game;
using kv::game::settings::SaveSlotFileName;
using kv::game::settings::WriteWhole;

namespace {

namespace audio_group = enums::audio_group;

constexpr int kPadSlots[] = {0, 1, 4, 5};  // the first slot of each pad range and the one after it
constexpr int kMapCharmSlots = 3;

void FreeEmitter(Ctx& c, const Val& emitter) {
  if (truthy(bi::audio_emitter_exists(c, emitter))) bi::audio_emitter_free(c, emitter);
}

// Frees the emitter (own variable `emitter`) of every instance of the object.
void FreeEmitters(Ctx& c, const ResCell& object, VarSlot emitter) {
  if (!exists(c, object)) return;
  for (With w(c, object); w.next();) FreeEmitter(c, c[emitter]);
}

// Stops the loop of every instance of the object without a test, then frees
// its emitter.
void StopLoopsAndFreeEmitters(Ctx& c, const ResCell& object, VarSlot emitter) {
  if (!exists(c, object)) return;
  for (With w(c, object); w.next();) {
    bi::audio_stop_sound(c, c[v::loopSound]);
    FreeEmitter(c, c[emitter]);
  }
}

void ReleaseInstanceSounds(Ctx& c) {
  if (exists(c, obj::obj_player)) {
    for (With w(c, obj::obj_player); w.next();) {
      FreeEmitter(c, c[v::emitterThrow]);
      if (truthy(bi::audio_is_playing(c, c[v::teslaCoilHum]))) bi::audio_stop_sound(c, c[v::teslaCoilHum]);
    }
  }
  if (exists(c, obj::obj_enemy)) {
    for (With w(c, obj::obj_enemy); w.next();) {
      FreeEmitter(c, c[v::emitterLoud]);
      FreeEmitter(c, c[v::emitterQuiet]);
    }
  }
  FreeEmitters(c, obj::obj_wind, v::emitter);
  FreeEmitters(c, obj::obj_bird, v::emitterLoud);
  FreeEmitters(c, obj::obj_chicken, v::emitterLoud);
  FreeEmitters(c, obj::obj_meteor_float, v::emitter);
  FreeEmitters(c, obj::obj_arrow, v::emitter);
  StopLoopsAndFreeEmitters(c, obj::obj_elevator, v::emitter);
  StopLoopsAndFreeEmitters(c, obj::obj_spark, v::emitterLoud);
}

}  // namespace

GAME_EVENT(obj_global_controller, Other, 5) {
  if (c[gv::room] != rm::room_init) bi::buffer_delete(c, c[v::quicksaveBuffer]);
  if (truthy(bi::sprite_exists(c, global[v::checkpointThumbnail]))) {
    bi::sprite_delete(c, global[v::checkpointThumbnail]);
  }
  if (truthy(bi::sprite_exists(c, global[v::quicksaveThumbnail]))) bi::sprite_delete(c, global[v::quicksaveThumbnail]);
  if (truthy(bi::surface_exists(c, global[v::checkpointSurface]))) bi::surface_free(c, global[v::checkpointSurface]);
  if (truthy(bi::surface_exists(c, global[v::quicksaveSurface]))) bi::surface_free(c, global[v::quicksaveSurface]);
  global[v::quicksaveExists] = 0;

  for (int pad : kPadSlots) {
    if (truthy(bi::gamepad_is_connected(c, pad))) bi::gamepad_set_vibration(c, pad, 0, 0);
  }
  if (c[gv::room] == rm::room_map) {
    for (int slot = 0; slot < kMapCharmSlots; ++slot) {
      global[v::map_charmsEquipped][slot] = global[v::charmsEquipped][slot];
    }
  }
  ReleaseInstanceSounds(c);
  if (global[v::roomType] != 0 && truthy(bi::audio_emitter_exists(c, global[v::villageMusic]))) {
    bi::audio_emitter_free(c, global[v::villageMusic]);
  }
  bi::audio_stop_sound(c, snd::snd_water_underwater_loop);
  bi::audio_stop_sound(c, snd::snd_sizzle);
  for (double group : {audio_group::kNpcFast, audio_group::kNpcDemon, audio_group::kNpcFemale}) {
    if (truthy(bi::audio_group_is_loaded(c, group))) bi::audio_group_unload(c, group);
  }
  global[v::objectivesOptionalText] = "";
  global[v::objectivesOptional] = 0;

  bi::ini_open(c, SaveSlotFileName(c));
  bi::ini_write_real(c, "stats", "timeTotal", bi::ini_read_real(c, "stats", "timeTotal", 0) + c[v::timeTotal]);
  WriteWhole(c, "options_controls", "player1aimMode", global[v::player1aimMode]);
  WriteWhole(c, "options_controls", "player2aimMode", global[v::player2aimMode]);
  bi::ini_close(c);
  global[v::previousRoom] = c[gv::room];
}
