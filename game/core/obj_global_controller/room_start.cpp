// The global controller's room start, once per room after every instance's
// Create and the room's code: the GUI size, the load screen's story text,
// the voice audio groups of bobcats and demons, the room's place in the
// level table with the save slot's ally counts (or a random environment in
// random-level mode), the controller's copies of the per-room globals, the
// title and map bookkeeping, the snowfall and effect-layer controllers the
// room needs, the tomb-wall tiles with their caps, the charms' numbers,
// the music volume from the save slot, and four keys cleared.
#include "game/core/api/api.h"
#include "game/core/settings/save_files.h"

using namespace kv::game;
using kv::game::settings::SaveSlotFileName;
using kv::game::settings::WriteWhole;

namespace {

namespace audio_group = enums::audio_group;

constexpr int kFirstLevelRow = 1;  // the level table's forest row
constexpr int kLastLevelRow = 5;   // ... to its palace row

void LoadGroupFor(Ctx& c, bool needed, double group) {
  if (needed && !truthy(bi::audio_group_is_loaded(c, group))) bi::audio_group_load(c, group);
}

// A room of the level table's rows 1 to 5 becomes the current level; a
// first visit with allies adds them to the slot's total, and every visit
// with allies records how many the room holds.
void PlaceInLevelTable(Ctx& c) {
  for (int row = kFirstLevelRow; row <= kLastLevelRow; ++row) {
    for (Val column = 0; column < bi::array_length_2d(c, global[v::levels], row); column += 1) {
      if (c[gv::room] != global[v::levels].at(row, i32(column))) continue;
      global[v::currentEnvironment] = row;
      global[v::currentLevel] = column;
      if (c[gv::room] == rm::room_palace_reactor || c[gv::room] == rm::room_palace_sewers ||
          c[gv::room] == rm::room_palace_labs) {
        global[v::currentLevel] = 0;
      }
      bi::ini_open(c, SaveSlotFileName(c));
      if (exists(c, obj::obj_ally)) {
        const Val allies = bi::instance_number(c, obj::obj_ally);
        const Val roomName = bi::room_get_name(c, c[gv::room]);
        if (bi::ini_read_real(c, roomName, "alliesInThisRoom", -1) <= -1) {
          WriteWhole(c, "stats", "alliesTotal", bi::ini_read_real(c, "stats", "alliesTotal", 0) + allies);
        }
        WriteWhole(c, roomName, "alliesInThisRoom", allies);
      }
      bi::ini_close(c);
      break;
    }
  }
}

void TitleRoom(Ctx& c) {
  global[v::playerControllingMenu] = 1;
  if (is_positive(global[v::gamepads])) {
    for (Val pad = 0; pad < global[v::gamepads]; pad += 1) {
      if (!exists(c, obj::obj_player)) continue;
      for (With w(c, obj::obj_player); w.next();) scr::scr_vibrate(c, 0, 0, pad);
    }
  }
  scr::scr_init_client_pc(c);
}

void SnowfallController(Ctx& c) {
  const Val room = c[gv::room];
  if (!exists(c, obj::obj_controller_snow) && (c[v::roomType] == 3 || global[v::currentEnvironment] == 3) &&
      room != rm::room_map && room != rm::room_title && room != rm::room_title_crawl &&
      room != rm::room_cutscene_snow_end) {
    bi::instance_create(c, 0, 0, obj::obj_controller_snow);
  }
}

// Each tomb-wall tile shows one random whole cell of the wall background;
// a tile with nothing right of its top row gets a cap strip against its
// right edge. Caps added here come after the tiles counted at the start.
void TombWallTiles(Ctx& c) {
  const Val count = bi::tile_get_count(c);
  if (!(count > 0)) return;
  for (Val i = 0; i < count; i += 1) {
    const Val tile = bi::tile_get_id(c, i);
    if (!truthy(bi::tile_exists(c, tile)) || bi::tile_get_background(c, tile) != bg::bg_tomb_wall) continue;
    const Val width = bi::tile_get_width(c, tile);
    const Val height = bi::tile_get_height(c, tile);
    if (!is_positive(width) || !is_positive(height)) continue;  // no whole cell in a tile of no size
    const Val columns = bi::floor(c, bi::background_get_width(c, bg::bg_tomb_wall) / width);
    const Val rows = bi::floor(c, bi::background_get_height(c, bg::bg_tomb_wall) / height);
    const Val column = columns >= 1 ? bi::irandom_range(c, 0, columns - 1) : Val(0);
    const Val row = rows >= 1 ? bi::irandom_range(c, 0, rows - 1) : Val(0);
    bi::tile_set_region(c, tile, column * width, row * height, width, height);
    const Val x = bi::tile_get_x(c, tile);
    const Val y = bi::tile_get_y(c, tile);
    const Val depth = bi::tile_get_depth(c, tile);
    if (bi::tile_layer_find(c, depth, x + width + 1, y) == -1) {
      bi::tile_add(c, bg::bg_tomb_cap, 0, 0, bi::background_get_width(c, bg::bg_tomb_cap),
                   bi::background_get_height(c, bg::bg_tomb_cap), x + width, y, depth);
    }
  }
}

void NumberCharms(Ctx& c) {
  Val number = 0;
  if (!exists(c, obj::obj_charm)) return;
  for (With w(c, obj::obj_charm); w.next();) {
    c[v::thisCharmNumber] = number;
    number += 1;
  }
}

void CreateMissing(Ctx& c, const ResCell& object) {
  if (!exists(c, object)) bi::instance_create(c, 0, 0, object);
}

void EffectLayerControllers(Ctx& c) {
  if (exists(c, obj::obj_enemy_fast) && !exists(c, obj::obj_controller_smell_ring)) {
    bi::instance_create(c, 0, 0, obj::obj_controller_smell_ring);
  }
  if (exists(c, obj::obj_stone_spikes)) bi::instance_create(c, 0, 0, obj::obj_spikes_overlay);
  if (exists(c, obj::obj_sulphur)) {
    CreateMissing(c, obj::obj_controller_sulphur);
    CreateMissing(c, obj::obj_controller_sulphur_front);
    CreateMissing(c, obj::obj_controller_sulphur_rear);
  }
  if (exists(c, obj::obj_city_ladder) || exists(c, obj::obj_city_ladder_top)) {
    CreateMissing(c, obj::obj_controller_ladder);
    CreateMissing(c, obj::obj_controller_ladder_front);
  }
  if (!exists(c, obj::obj_controller_drips)) {
    const Val drips = bi::instance_create(c, 0, 0, obj::obj_controller_drips);
    CreateMissing(c, obj::obj_controller_drips_enemy);
    inst(c, drips)[v::controllerEnemy] = obj::obj_controller_drips_enemy;
    inst(c, obj::obj_controller_drips_enemy)[v::parent] = drips;
  }
}

void WorldMap(Ctx& c) {
  bi::ini_open(c, SaveSlotFileName(c));
  for (Val i = 0; i < num(global[v::charmsMax]); i += 1) {
    bi::ini_write_real(c, "charmsEquipped", Val("charm") + bi::string(c, i), global[v::charmsEquipped][i32(i)]);
  }
  bi::ini_close(c);
  if (global[v::nextEnvironment] == 0) global[v::nextEnvironment] = global[v::currentEnvironmentMax];
}

}  // namespace

GAME_EVENT(obj_global_controller, Other, 4) {
  bi::display_set_gui_size(c, c[gv::view_wview][0], c[gv::view_hview][0]);
  scr::scr_load_screen_story_text(c, c[gv::room]);
  LoadGroupFor(c, exists(c, obj::obj_enemy_fast), audio_group::kNpcFast);
  LoadGroupFor(c, exists(c, obj::obj_enemy_demon), audio_group::kNpcDemon);

  if (truthy(global[v::randomLevel])) {
    scr::scr_random_environment(c);
  } else {
    PlaceInLevelTable(c);
  }
  scr::scr_global_to_local(c);
  if (c[gv::room] == rm::room_title) TitleRoom(c);
  SnowfallController(c);
  TombWallTiles(c);
  NumberCharms(c);
  EffectLayerControllers(c);
  if (c[gv::room] == rm::room_map) WorldMap(c);
  bi::audio_stop_sound(c, snd::snd_sizzle);
  LoadGroupFor(c,
               exists(c, obj::obj_enemy) || exists(c, obj::obj_enemy_ranged) || exists(c, obj::obj_enemy_heavy),
               audio_group::kNpcFemale);

  bi::ini_open(c, SaveSlotFileName(c));
  global[v::musicVolumeVantrel] = bi::ini_read_real(c, "options_audio", "musicVolumeVantrel", 1);
  bi::ini_close(c);

  bi::keyboard_clear(c, k::vk_escape);
  bi::keyboard_clear(c, k::vk_space);
  bi::keyboard_clear(c, global[v::key_title]);
  bi::keyboard_clear(c, global[v::key_jump]);
}
