// scr_language_change(languageIndex): makes a language current. On the text
// controller: its fonts, the current-language map rebuilt from the language
// file's column, the bark, verse and control-name tables, and 55 common
// texts kept in variables named after their keys. Last (also without a
// text controller) the global `language`.
#include <array>

#include "game/core/api/api.h"

using namespace kv::game;

namespace {

struct CommonText {
  const VarSlot& slot;
  const char* key;
};

// Kept with the plain lookup.
const std::array<CommonText, 32>& PlainTexts() {
  static const std::array<CommonText, 32> texts = {{
      {v::commonInterfaceSelect, "commonInterfaceSelect"},
      {v::commonInterfaceBack, "commonInterfaceBack"},
      {v::commonInterfaceContinue, "commonInterfaceContinue"},
      {v::commonInterfaceYes, "commonInterfaceYes"},
      {v::commonInterfaceNo, "commonInterfaceNo"},
      {v::commonInterfaceNext, "commonInterfaceNext"},
      {v::commonInterfacePrevious, "commonInterfacePrevious"},
      {v::commonInterfaceCancel, "commonInterfaceCancel"},
      {v::commonInterfaceEquip, "commonInterfaceEquip"},
      {v::commonInterfaceEquipped, "commonInterfaceEquipped"},
      {v::commonInterfaceUnequip, "commonInterfaceUnequip"},
      {v::commonInterfaceChange, "commonInterfaceChange"},
      {v::commonInterfaceAvailable, "commonInterfaceAvailable"},
      {v::commonInterfaceUnavailable, "commonInterfaceUnavailable"},
      {v::commonInterfaceReplay, "commonInterfaceReplay"},
      {v::commonInterfaceBegin, "commonInterfaceBegin"},
      {v::commonTermFire, "commonTermFire"},
      {v::commonTermWater, "commonTermWater"},
      {v::commonTermEarth, "commonTermEarth"},
      {v::commonTermAir, "commonTermAir"},
      {v::commonTermSpirit, "commonTermSpirit"},
      {v::commonTermShard, "commonTermShard"},
      {v::commonTermShards, "commonTermShards"},
      {v::commonTermShardShort, "commonTermShardShort"},
      {v::objectiveMain, "objectiveMain"},
      {v::objectiveSecondaryOptional, "objectiveSecondaryOptional"},
      {v::objectiveSecondaryUndetected, "objectiveSecondaryUndetected"},
      {v::objectiveSecondaryNoKills, "objectiveSecondaryNoKills"},
      {v::objectiveSecondaryNoRestarts, "objectiveSecondaryNoRestarts"},
      {v::objectiveSecondarySpeedrun, "objectiveSecondarySpeedrun"},
      {v::objectiveSecondaryUpgradeStatue, "objectiveSecondaryUpgradeStatue"},
      {v::objectiveSecondaryVillagersRescued, "objectiveSecondaryVillagersRescued"},
  }};
  return texts;
}

// Kept as the part after the text's placeholder (the whole text without one).
const std::array<CommonText, 23>& ControlTexts() {
  static const std::array<CommonText, 23> texts = {{
      {v::controlAimIcon, "controlAimIcon"},
      {v::controlThrowIcon, "controlThrowIcon"},
      {v::controlReleaseToThrow, "controlReleaseToThrow"},
      {v::controlReleaseToEmbraceElement, "controlReleaseToEmbraceElement"},
      {v::controlHoldToSprint, "controlHoldToSprint"},
      {v::controlHoldToAim, "controlHoldToAim"},
      {v::controlHoldToTargetElement, "controlHoldToTargetElement"},
      {v::controlHoldToTransplant, "controlHoldToTransplant"},
      {v::controlHoldToSmokeRide, "controlHoldToSmokeRide"},
      {v::controlHoldToDropDisguise, "controlHoldToDropDisguise"},
      {v::controlHoldToWhistleStop, "controlHoldToWhistleStop"},
      {v::controlTapToWhistleFollow, "controlTapToWhistleFollow"},
      {v::controlTapToDrop, "controlTapToDrop"},
      {v::controlFocusCamera, "controlFocusCamera"},
      {v::controlAttack, "controlAttack"},
      {v::controlTransplant, "controlTransplant"},
      {v::controlParachute, "controlParachute"},
      {v::controlFireJump, "controlFireJump"},
      {v::controlSmokeBomb, "controlSmokeBomb"},
      {v::controlFireball, "controlFireball"},
      {v::controlIce, "controlIce"},
      {v::controlWater, "controlWater"},
      {v::controlGrowl, "controlGrowl"},
  }};
  return texts;
}

}  // namespace

GAME_SCRIPT(scr_language_change) {
  Val languageIndex = args[0];
  if (exists(c, obj::obj_text_controller)) {
    for (With w(c, obj::obj_text_controller); w.next();) {
      scr::scr_text_set_fonts(c, languageIndex);
      Val table = scr::scr_language_read_json(c, "lang_common.json");
      if (truthy(bi::ds_exists(c, c[v::map_local_common], 1))) bi::ds_map_destroy(c, c[v::map_local_common]);
      c[v::map_local_common] = bi::ds_map_create(c);
      for (Val key = bi::ds_map_find_first(c, table); !is_undefined(key); key = bi::ds_map_find_next(c, table, key)) {
        Val entry = bi::ds_map_find_value(c, table, key);
        Val text;  // undefined when the key has no such column (or no columns at all)
        if (entry.is_number() && truthy(bi::ds_exists(c, entry, 1))) {
          text = bi::ds_map_find_value(c, entry, scr::scr_language_get_string(c, languageIndex));
        }
        bi::ds_map_add(c, c[v::map_local_common], key, text);
      }
      bi::ds_map_destroy(c, table);
      scr::scr_init_barks(c);
      scr::scr_init_poetry_array(c);
      scr::scr_controls_strings(c);
      for (const CommonText& t : PlainTexts()) c[t.slot] = scr::lang(c, t.key);
      for (const CommonText& t : ControlTexts()) c[t.slot] = scr::lang(c, t.key, 1, 0, 1, 0);
    }
  }
  global[v::language] = languageIndex;
  return 0;
}
