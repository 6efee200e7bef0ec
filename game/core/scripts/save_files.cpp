// Opening the settings files, writing one number into the active save slot,
// switching the active slot, and leaving the start-up room. Each script
// that writes opens its file, writes and closes it before it returns (one
// ini file is open at a time).
#include "game/core/api/api.h"
#include "game/core/settings/save_files.h"

using namespace kv::game;
using kv::game::settings::WriteWhole;

// Opens the save-slot file of the current profile and leaves it open.
GAME_SCRIPT(scr_save_file_open) {
  bi::ini_open(c, settings::SaveSlotFileName(c));
  return 0;
}

// Opens the defaults file and leaves it open.
GAME_SCRIPT(scr_save_default_open) {
  bi::ini_open(c, settings::DefaultsFileName(c));
  return 0;
}

// (section, key, value): writes one number into the active save slot.
GAME_SCRIPT(scr_ini) {
  scr::scr_save_file_open(c);
  WriteWhole(c, args[0], args[1], args[2]);
  bi::ini_close(c);
  return 0;
}

// (newProfile): makes another save slot active; the profile file is written
// before the global changes, so both always name the same slot.
GAME_SCRIPT(scr_profile_change) {
  const Val newProfile = args[0];
  bi::ini_open(c, settings::ProfileFileName(c));
  WriteWhole(c, "profile", "defaultProfile", newProfile);
  bi::ini_close(c);
  global[v::profile] = newProfile;
  return 0;
}

// Leaves the start-up room: the performance-test room, the room after this
// one with debug keys on, or the title when the start-up logos are off.
GAME_SCRIPT(scr_init_next_room) {
  bi::ini_open(c, settings::ProfileFileName(c));
  if (!truthy(bi::ini_key_exists(c, "profile", "performanceTestPassed"))) {
    bi::ini_write_real(c, "profile", "performanceTestPassed", 0);
  }
  bi::ini_close(c);
  Val nextRoom = rm::room_performance;
  if (truthy(global[v::debugKeys])) nextRoom = bi::room_next(c, c[gv::room]);
  if (!truthy(global[v::showStartupLogos])) nextRoom = rm::room_title;
  bi::room_goto(c, nextRoom);
  return 0;
}
