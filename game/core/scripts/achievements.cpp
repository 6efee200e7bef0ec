// Achievements 0 to 60: recorded in the active save slot (section
// "achievements", key = the number) and, when a store is signed in with its
// statistics ready, unlocked on that store under its key text. Only the PC
// platform (5) records or sends anything.
#include "game/core/api/api.h"
#include "game/core/settings/save_files.h"

using namespace kv::game;
using kv::game::settings::WriteWhole;

namespace {

constexpr int kAchievementCount = 61;

// The store key of each achievement; 48 has none.
constexpr const char* kAchievementKeys[kAchievementCount] = {
    "ACH_END_FINISH_STORY",         "ACH_END_FINISH_COOP",          "ACH_END_START_NEWGAMEPLUS",
    "ACH_END_FINISH_NEWGAMEPLUS",   "ACH_END_RESCUE_ALL_VILLAGERS", "ACH_END_UNDETECTED",
    "ACH_END_NO_KILLS",             "ACH_END_NO_RESTARTS",          "ACH_END_SPEEDRUN",
    "ACH_END_ABILITIES_UNLOCKED",   "ACH_END_ABILITIES_UPGRADED",   "ACH_END_SHARDS_COLLECTED",
    "ACH_END_LOCKETS_COLLECTED",    "ACH_MID_UNLOCK_FIRE",          "ACH_MID_UNLOCK_WATER",
    "ACH_MID_UNLOCK_EARTH",         "ACH_MID_PRISON_BREAK",         "ACH_MID_ORANGES_CRATE",
    "ACH_MID_BURN_CAIRAS_HOUSE",    "ACH_MID_HEAL_CAIRAS_BURNS",    "ACH_MID_FRIENDLY_FIRE",
    "ACH_MID_FOOT_REST",            "ACH_MID_GUARD_RESURRECTION",   "ACH_MID_COOP_RESURRECTION",
    "ACH_MID_FALL_RESURRECTION",    "ACH_MID_GATE_DEATH",           "ACH_MID_SURPRISE_DEATH",
    "ACH_MID_VINE_TRAP_DEATH",      "ACH_MID_BUBBLE_TRAP",          "ACH_MID_BUBBLE_VINE",
    "ACH_MID_ARROW_BODY",           "ACH_MID_VILLAGER_FREE_ENEMY",  "ACH_MID_FRIED_CHICKEN",
    "ACH_MID_SMOKE_RIDE",           "ACH_MID_TRANSPLANT_ALLY",      "ACH_OPT_TWO_SOLDIERS_PANIC",
    "ACH_OPT_OVERHEAR_ARGUMENT",    "ACH_OPT_BURN_VEGETATION",      "ACH_OPT_DADE_NEVER_SEEN",
    "ACH_OPT_DONT_GET_WET",         "ACH_OPT_RESCUE_ALL_VILLAGERS", "ACH_OPT_OUTRUN_FUSE",
    "ACH_OPT_DOUSE_FIRES",          "ACH_OPT_OVERHEAR_ARGUMENT2",   "ACH_OPT_ONLY_WATER",
    "ACH_OPT_NEVER_BURNT",          "ACH_OPT_ENEMIES_IN_COFFINS",   "ACH_OPT_DESTROY_SULPHUR",
    "",                             "ACH_OPT_MELT_SNOW",            "ACH_OPT_HOLD_BOBCAT",
    "ACH_OPT_READ_DIARIES",         "ACH_OPT_BOBCAT_FIREBALL",      "ACH_OPT_RETURN_CRUCIBLES",
    "ACH_OPT_ONLY_EARTH",           "ACH_OPT_BURN_EVERY_BUILDING",  "ACH_OPT_CREMATE_ENEMY",
    "ACH_OPT_INFILTRATE_ROOF",      "ACH_OPT_UNLOCK_CELLS",         "ACH_OPT_LURE_DEMON",
    "ACH_OPT_BOBCAT_PROTECTION",
};

// The PC platform: platform holds the number 5 (a value of another kind is
// never equal to a number).
bool OnPc() { return global[v::platform] == 5; }

}  // namespace

// (number, [mode], [source]): mode 0 awards the achievement (once per slot;
// the store is set only while it does not hold it), mode 1 queries it from
// the save record (source 0) or the signed-in store (source 1).
GAME_SCRIPT(scr_achievement) {
  Val number = -1;
  Val source = 0;
  Val mode = 0;
  if (args.count() > 2) source = args[2];
  if (args.count() > 0) number = args[0];
  if (args.count() > 1) mode = args[1];
  const Val key = scr::scr_achievement_string(c, args[0]);
  if (number <= -1 || !OnPc()) return 0;

  if (mode == 0 && !truthy(global[v::achievements][i32(number)])) {
    global[v::achievements][i32(number)] = 1;
    scr::scr_save_file_open(c);
    WriteWhole(c, "achievements", bi::string(c, number), 1);
    bi::ini_close(c);
  }
  if (truthy(bi::steam_initialised(c)) && truthy(bi::steam_stats_ready(c)) && key != "") {
    if (mode == 0) {
      if (!truthy(bi::steam_get_achievement(c, key))) bi::steam_set_achievement(c, key);
    } else if (mode == 1 && source == 1) {
      return bi::steam_get_achievement(c, key);
    }
  } else if (truthy(bi::gog_is_user_logged_on(c)) && truthy(bi::gog_stats_ready(c)) && key != "") {
    if (mode == 0) {
      if (!truthy(bi::gog_get_achievement(c, key))) bi::gog_set_achievement(c, key);
    } else if (mode == 1 && source == 1) {
      return bi::gog_get_achievement(c, key);
    }
  }
  if (mode == 1 && source == 0) return global[v::achievements][i32(number)];
  return 0;
}

// (number) -> the store key on the PC platform; "" for 48, for numbers
// outside 0..60 and on other platforms.
GAME_SCRIPT(scr_achievement_string) {
  if (!OnPc()) return "";
  for (int i = 0; i < kAchievementCount; ++i) {
    if (args[0] == i) return kAchievementKeys[i];
  }
  return "";
}

// Loads the recorded states of the active slot.
GAME_SCRIPT(scr_init_achievements) {
  global[v::achievements][0] = 0;
  scr::scr_save_file_open(c);
  for (int i = 0; i < kAchievementCount; ++i) {
    global[v::achievements][i] = bi::ini_read_real(c, "achievements", bi::string(c, i), 0);
  }
  bi::ini_close(c);
  return 0;
}

// Once the palace is reached: every villager rescued (4), and each of the
// undetected, no-kills, no-restarts and speedrun challenges (knots 1 to 4)
// met in every forest, cave, mountain and city level (5 to 8).
GAME_SCRIPT(scr_achievement_endgame) {
  if (!(global[v::currentEnvironmentMax] >= 5)) return 0;
  scr::scr_save_file_open(c);
  const Val rescued = bi::ini_read_real(c, "stats", "alliesRescuedTotal", 0);
  const Val total = bi::ini_read_real(c, "stats", "alliesTotal", 0);
  bi::ini_close(c);
  if (rescued > 0 && total > 0 && rescued >= total) scr::scr_achievement(c, 4, 0);

  scr::scr_save_file_open(c);
  int missed[5] = {0, 0, 0, 0, 0};  // by knot 1..4
  for (int e = 1; e <= 4; ++e) {
    for (int l = 0; l < i32(bi::array_length_2d(c, global[v::levels], e)); ++l) {
      const Val section = bi::room_get_name(c, global[v::levels].at(e, l));
      for (int k = 1; k <= 4; ++k) {
        if (bi::ini_read_real(c, section, Val("knot") + bi::string(c, k), 0) != 1) ++missed[k];
      }
    }
  }
  bi::ini_close(c);
  for (int k = 1; k <= 4; ++k) {
    if (missed[k] == 0) scr::scr_achievement(c, 4 + k, 0);
  }
  return 0;
}

// Every ability unlocked (9) and, beyond that, every fire, water and earth
// ability at its maximum level (10).
GAME_SCRIPT(scr_achievement_abilities) {
  for (int e = 0; e <= 3; ++e) {
    for (int a = 0; a <= 5; ++a) {
      if (global[v::abilities].at(e, a) <= 0) return 0;
    }
  }
  scr::scr_achievement(c, 9, 0);
  for (int e = 0; e <= 2; ++e) {
    for (int a = 0; a <= 5; ++a) {
      if (global[v::abilities].at(e, a) < scr::scr_menu_abilities_unlocked_max(c, e, a)) return 0;
    }
  }
  scr::scr_achievement(c, 10, 0);
  return 0;
}
