// A new game: resets the carried objects, chicken colours and locket state,
// then writes the slot's starting content: the new-game-plus flag, the four
// element point totals and every ability level at 0. A new game plus gives
// back the points spent on abilities in the finished game.
#include "game/core/api/api.h"
#include "game/core/settings/ability_keys.h"
#include "game/core/settings/save_files.h"

using namespace kv::game;
using namespace kv::game::settings;

namespace {

// The order the ability keys are zeroed in, by column of each element.
constexpr int kZeroOrder[kElements][kAbilitiesPerElement] = {
    {0, 1, 3, 2, 5, 4},  // fireCapture, fireBounce, smokeBomb, fireJump, smokeRiding, fireBond
    {0, 2, 1, 3, 5, 4},  // waterCapture, splashSize, bubble, ice, rejuvenate, waterBond
    {0, 1, 2, 5, 3, 4},  // earthCapture, vineCapture, entanglingVines, transplant, parachute, earthBond
    {0, 1, 2, 3, 4, 5},  // shrineLink .. extraHealth
};

// The sum of an element's six levels plus one, added to its point total.
void GiveBackElement(int element, VarSlot total) {
  Val sum = global[total];
  for (int ability = 0; ability < kAbilitiesPerElement; ++ability) sum = sum + global[v::abilities].at(element, ability);
  global[total] = sum + 1;
}

// The spirit points spent, priced from the defaults file (open).
Val SpiritSpent(Ctx& c) {
  Val spirit = 0;
  for (int i = 0; i <= 5; ++i) {
    const Val sections = scr::scr_ini_get_upgrade_category(c, 3);
    const Val key = scr::scr_ini_ability_name(c, 3, i);
    const Val cost = scr::scr_menu_abilities_set_upgrade_cost(c, 3, i, bi::ini_read_real(c, sections[0], key, 20),
                                                              bi::ini_read_real(c, sections[1], key, 30));
    spirit = spirit + global[v::abilities].at(3, i) * cost;
    if (global[v::abilities].at(3, i) > 0) {
      const Val unlock = bi::ini_read_real(c, sections[0], key, 20);
      const Val upgrade = bi::ini_read_real(c, sections[1], key, 30);
      if (unlock > upgrade) spirit = spirit + (unlock - upgrade);
    }
  }
  return spirit;
}

}  // namespace

GAME_SCRIPT(scr_new_game) {
  global[v::player1wasCarrying] = 0;
  global[v::player2wasCarrying] = 0;
  global[v::player1ChickenColour] = 1;
  global[v::player2ChickenColour] = 1;

  bi::ds_list_clear(c, global[v::locketsDefault]);
  bi::ds_list_clear(c, global[v::locketsRemaining]);
  bi::ds_list_clear(c, global[v::locketsCollected]);
  bi::ds_list_clear(c, global[v::locketsInThisRoomCollected]);
  bi::ds_list_clear(c, global[v::locketsInThisRoomRemaining]);
  global[v::locketsInThisRoom] = 0;
  scr::scr_lockets_default_init(c);
  scr::scr_lockets_default_remaining_init(c);
  scr::scr_lockets_default_per_level(c);

  scr::scr_save_file_open(c);
  if (truthy(global[v::newGamePlus])) {
    GiveBackElement(0, v::upgradePointsFire);
    GiveBackElement(1, v::upgradePointsWater);
    GiveBackElement(2, v::upgradePointsEarth);
    bi::ini_close(c);
    scr::scr_save_default_open(c);
    global[v::upgradePointsSpirit] = SpiritSpent(c);
    bi::ini_close(c);
    scr::scr_save_file_open(c);
    WriteWhole(c, "options_gameplay", "newGamePlusUnlocked", global[v::newGamePlusUnlocked]);
  } else {
    global[v::upgradePointsFire] = 0;
    global[v::upgradePointsWater] = 0;
    global[v::upgradePointsEarth] = 0;
    global[v::upgradePointsSpirit] = 0;
    WriteWhole(c, "options_gameplay", "newGamePlusUnlocked", global[v::newGamePlusUnlocked]);
  }
  WriteWhole(c, "upgrades", "upgradePointsFire", global[v::upgradePointsFire]);
  WriteWhole(c, "upgrades", "upgradePointsWater", global[v::upgradePointsWater]);
  WriteWhole(c, "upgrades", "upgradePointsEarth", global[v::upgradePointsEarth]);
  WriteWhole(c, "upgrades", "upgradePointsSpirit", global[v::upgradePointsSpirit]);

  scr::scr_init_abilities_none(c);
  for (int element = 0; element < kElements; ++element) {
    for (int column : kZeroOrder[element]) WriteWhole(c, kAbilitySections[element], kAbilityKeys[element][column], 0);
  }
  bi::ini_close(c);
  return 0;
}
