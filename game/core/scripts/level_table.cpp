// The level table (global levels: environment rows 0 village .. 5 palace,
// rows 6 to 9 empty, row 10 the ability trials; each cell a room), the
// player's progress through it, the next level the map offers, and the
// per-level challenge states (global knots, by room index and challenge
// 0..4; -4 while not loaded).
#include <initializer_list>

#include "game/core/api/api.h"
#include "game/core/settings/save_files.h"

using namespace kv::game;
using kv::game::settings::WriteWhole;

namespace {

// A row of the level table, columns in order.
void FillRow(int row, std::initializer_list<const ResCell*> rooms) {
  int column = 0;
  for (const ResCell* room : rooms) global[v::levels].at(row, column++) = *room;
}

void FillLevelTable() {
  FillRow(10, {&rm::room_tut_firebounce, &rm::room_tut_smokebomb, &rm::room_tut_firejump, &rm::room_tut_smokeride,
               &rm::room_tut_bubble, &rm::room_tut_ice, &rm::room_tut_rejuvenate, &rm::room_tut_entanglingvines,
               &rm::room_tut_parachute, &rm::room_tut_transplant});
  FillRow(0, {&rm::room_tutorial_chicken1, &rm::room_tutorial_chicken2, &rm::room_tutorial_chicken3,
              &rm::room_village_start, &rm::room_village_movement2, &rm::room_village_townsquare,
              &rm::room_village_farm, &rm::room_village_cave, &rm::room_village_grass, &rm::room_village_visual,
              &rm::room_village_meteor, &rm::room_village_start_backup, &rm::room_village_escape, &rm::room_tut_panic,
              &rm::room_map, &rm::room_test});
  FillRow(1, {&rm::room_forest_iria_plain, &rm::room_forest_brevis_pass, &rm::room_forest_kumba_gorge,
              &rm::room_forest_mendo_levee, &rm::room_forest_navia_basin, &rm::room_forest_dubra_trench,
              &rm::room_forest_mouth_of_uahm});
  FillRow(2, {&rm::room_cave_bama_passage, &rm::room_cave_lubri_grotto, &rm::room_cave_obre_cavern,
              &rm::room_cave_deira_falls, &rm::room_cave_nerii_tomb, &rm::room_cave_osmo_aven,
              &rm::room_cave_sulphur_mines});
  FillRow(3, {&rm::room_snow_ambia_moraine, &rm::room_snow_felidae_crevice, &rm::room_snow_rezerod_rise,
              &rm::room_snow_fenn_plateau, &rm::room_snow_medo_subpeak, &rm::room_snow_vindius_ridge,
              &rm::room_snow_bobcat_pits});
  FillRow(4, {&rm::room_city_downtown, &rm::room_city_crematorium, &rm::room_city_mansion, &rm::room_city_prison});
  FillRow(5, {&rm::room_palace_lobby, &rm::room_palace_boss, &rm::room_palace_reactor, &rm::room_palace_labs,
              &rm::room_palace_sewers});
}

// The room of a cell of the level table.
Val LevelRoom(int environment, int level) { return global[v::levels].at(environment, level); }

int RowLength(Ctx& c, int row) { return i32(bi::array_length_2d(c, global[v::levels], row)); }

}  // namespace

// Loads the progress, builds the level table, seeds the level statistics,
// derives the next level the map offers and loads the challenge states.
GAME_SCRIPT(scr_init_levels) {
  scr::scr_save_file_open(c);
  global[v::currentLevel] = bi::ini_read_real(c, "levels", "currentLevel", 0);
  global[v::currentLevelMax] = bi::ini_read_real(c, "levels", "currentLevelMax", 0);
  global[v::nextLevel] = bi::ini_read_real(c, "levels", "nextLevel", 0);
  global[v::currentEnvironment] = bi::ini_read_real(c, "levels", "currentEnvironment", 0);
  global[v::currentEnvironmentMax] = bi::ini_read_real(c, "levels", "currentEnvironmentMax", 0);
  global[v::nextEnvironment] = bi::ini_read_real(c, "levels", "nextEnvironment", 0);

  FillLevelTable();
  const int statsRow = i32(LevelRoom(1, 1));
  for (int i = 0; i <= 4; ++i) global[v::levelsStats].at(statsRow, i) = -4;

  global[v::nextAvailableEnvironment] = 0;
  global[v::nextAvailableLevel] = 0;
  if (global[v::currentEnvironmentMax] > 0) {
    Val env = global[v::currentEnvironmentMax];
    Val lvl = global[v::currentLevelMax];
    if (global[v::currentLevelMax] + 1 < bi::array_length_2d(c, global[v::levels], env)) {
      lvl = global[v::currentLevelMax];
    } else if (global[v::currentEnvironmentMax] + 1 < bi::array_height_2d(c, global[v::levels])) {
      env = global[v::currentEnvironmentMax] + 1;
      lvl = 0;
    }
    global[v::nextAvailableEnvironment] = env;
    global[v::nextAvailableLevel] = lvl;
  }
  bi::ini_close(c);
  scr::scr_init_levels_knots(c);
  return 0;
}

// Marks every challenge of environments 1 to 5 unloaded, writes the default
// level records into a slot that has not left the village, then loads the
// challenge states of the forest, cave and mountain levels.
GAME_SCRIPT(scr_init_levels_knots) {
  scr::scr_save_file_open(c);
  for (int e = 1; e <= 5; ++e) {
    for (int l = 0; l < RowLength(c, e); ++l) {
      const Val room = LevelRoom(e, l);
      const int knotsRow = i32(room);
      for (int k = 0; k <= 4; ++k) global[v::knots].at(knotsRow, k) = -4;
      if (global[v::currentEnvironmentMax] <= 0 && global[v::currentLevelMax] <= 0) {
        const Val section = bi::room_get_name(c, room);
        for (const char* key : {"knot0", "knot1", "knot2", "knot3", "knot4", "timeLast", "timeBest",
                                "speedrunCompleted", "optionalObjectiveCompleted"}) {
          WriteWhole(c, section, key, 0);
        }
        for (const char* key : {"alliesRescuedTotal", "allyRescued1", "allyRescued2", "allyRescued3",
                                "allyRescued4", "alliesInThisRoom"}) {
          WriteWhole(c, section, key, -1);
        }
      }
    }
  }
  bi::ini_close(c);
  for (int i = 1; i < 4; ++i) {
    scr::scr_save_file_open(c);
    // The forest row's length serves all three rows (each has seven levels).
    for (int j = 0; j < RowLength(c, 1); ++j) {
      const int knotsRow = i32(LevelRoom(i, j));
      for (int k = 0; k <= 4; ++k) global[v::knots].at(knotsRow, k) = scr::scr_init_levels_knots_read(c, i, j, k);
    }
    bi::ini_close(c);
  }
  return 0;
}

// (environment, level, k): challenge k of that level's record in the ini
// file the caller has open.
GAME_SCRIPT(scr_init_levels_knots_read) {
  const Val room = global[v::levels].at(i32(args[0]), i32(args[1]));
  return bi::ini_read_real(c, bi::room_get_name(c, room), Val("knot") + bi::string(c, args[2]), 0);
}

// Erases the active slot's progress: stops the players' pad vibration,
// writes 0 into the progress indices and into challenges 0 to 2 of every
// level of rows 1 to 10, stops all sounds and clears three tutorial globals.
// The in-memory progress, table and challenge states stay as they are.
GAME_SCRIPT(scr_erase_save_data) {
  if (exists(c, obj::obj_player)) {
    for (With w(c, obj::obj_player); w.next();) {
      if (c[v::gamepad] > -1) {
        c[v::vibrating] = 0;
        c[v::vibratingTimer] = 0;
        if (truthy(bi::gamepad_is_connected(c, c[v::gamepad]))) bi::gamepad_set_vibration(c, c[v::gamepad], 0, 0);
      }
    }
  }
  scr::scr_save_file_open(c);
  for (const char* key : {"currentLevel", "currentLevelMax", "nextLevel", "currentEnvironment", "nextEnvironment",
                          "currentEnvironmentMax"}) {
    WriteWhole(c, "levels", key, 0);
  }
  for (int e = 1; e < i32(bi::array_height_2d(c, global[v::levels])); ++e) {
    for (int l = 0; l < RowLength(c, e); ++l) {
      const Val section = bi::room_get_name(c, LevelRoom(e, l));
      for (int k = 0; k <= 2; ++k) WriteWhole(c, section, Val("knot") + bi::string(c, k), 0);
    }
  }
  bi::audio_stop_all(c);
  global[v::tutorialProgress] = 0;
  global[v::tutorialPopulateEnemies] = 0;
  global[v::tutorialCaptured] = 0;
  bi::ini_close(c);
  return 0;
}
