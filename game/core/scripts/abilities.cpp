// The ability grid (global abilities: element row by ability column, each a
// level, 0 = locked): the ini names of its cells and costs, loading it from
// the active save slot, clearing it, and the fixed test set.
#include "game/core/api/api.h"
#include "game/core/settings/ability_keys.h"

using namespace kv::game;
using namespace kv::game::settings;

namespace {

// The grid index of a value the way a switch picks its case: the whole
// number the value equals (within the comparison tolerance), or -1.
int CaseOf(const Val& value, int count) {
  for (int i = 0; i < count; ++i) {
    if (value == i) return i;
  }
  return -1;
}

}  // namespace

// (element, ability) -> the cell's key name; the number 0 outside the grid.
GAME_SCRIPT(scr_ini_ability_name) {
  const int element = CaseOf(args[0], kElements);
  if (element < 0) return 0;
  const int ability = CaseOf(args[1], kAbilitiesPerElement);
  if (ability < 0) return 0;
  return kAbilityKeys[element][ability];
}

// (element) -> [unlock-cost section, upgrade-cost section] of the defaults
// file; two empty texts for any other element.
GAME_SCRIPT(scr_ini_get_upgrade_category) {
  Val unlock = "";
  Val upgrade = "";
  const int element = CaseOf(args[0], kElements);
  if (element >= 0) {
    unlock = kUnlockCostSections[element];
    upgrade = kUpgradeCostSections[element];
  }
  Val sections;
  sections[0] = unlock;
  sections[1] = upgrade;
  return sections;
}

// Loads every level of the grid from the active save slot (0 when missing).
GAME_SCRIPT(scr_init_abilities) {
  scr::scr_save_file_open(c);
  for (int element = 0; element < kElements; ++element) {
    for (int ability = 0; ability < kAbilitiesPerElement; ++ability) {
      global[v::abilities].at(element, ability) =
          bi::ini_read_real(c, kAbilitySections[element], kAbilityKeys[element][ability], 0);
    }
  }
  bi::ini_close(c);
  return 0;
}

// Every cell of the grid to 0; the file is not touched.
GAME_SCRIPT(scr_init_abilities_none) {
  for (int element = 0; element < kElements; ++element) {
    for (int ability = 0; ability < kAbilitiesPerElement; ++ability) global[v::abilities].at(element, ability) = 0;
  }
  return 0;
}

// The fixed test set, in release builds only from the debug level-select
// menu or with debug keys on; the players take the new levels at once. The
// file is not touched.
GAME_SCRIPT(scr_init_abilities_temporary) {
  if (truthy(global[v::releaseBuild])) {
    if (!(global[v::currentMenu] == 3 || truthy_int(global[v::debugKeys]))) return 0;
  }
  // The cells the set leaves out (the three bonds, spirit columns 2 to 5)
  // keep their levels.
  constexpr int kUnset = -1;
  constexpr int kTestSet[kElements][kAbilitiesPerElement] = {
      {1, 3, 3, 5, kUnset, 1},
      {1, 3, 3, 1, kUnset, 1},
      {1, 3, 3, 4, kUnset, 1},
      {1, 1, kUnset, kUnset, kUnset, kUnset},
  };
  for (int element = 0; element < kElements; ++element) {
    for (int ability = 0; ability < kAbilitiesPerElement; ++ability) {
      if (kTestSet[element][ability] != kUnset) global[v::abilities].at(element, ability) = kTestSet[element][ability];
    }
  }
  if (exists(c, obj::obj_player)) {
    for (With w(c, obj::obj_player); w.next();) scr::scr_player_abilities_local(c);
  }
  return 0;
}
