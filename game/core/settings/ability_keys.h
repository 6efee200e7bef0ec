// The ability grid's names: four elements (0 fire, 1 water, 2 earth,
// 3 spirit) by six abilities. Each cell's key names its level in the
// element's section of the save-slot file and its costs in the element's
// two cost sections of the defaults file.
#pragma once

namespace kv::game::settings {

inline constexpr int kElements = 4;
inline constexpr int kAbilitiesPerElement = 6;

inline constexpr const char* kAbilitySections[kElements] = {"fireAbilities", "waterAbilities", "earthAbilities",
                                                            "spiritAbilities"};

inline constexpr const char* kAbilityKeys[kElements][kAbilitiesPerElement] = {
    {"fireCapture", "fireBounce", "fireJump", "smokeBomb", "fireBond", "smokeRiding"},
    {"waterCapture", "bubble", "splashSize", "ice", "waterBond", "rejuvenate"},
    {"earthCapture", "vineCapture", "entanglingVines", "parachute", "earthBond", "transplant"},
    {"shrineLink", "shrineRestore", "embraceRange", "throwDistance", "throwPrediction", "extraHealth"},
};

inline constexpr const char* kUnlockCostSections[kElements] = {"unlockCostsFire", "unlockCostsWater",
                                                               "unlockCostsEarth", "unlockCostsSpirit"};
inline constexpr const char* kUpgradeCostSections[kElements] = {"upgradeCostsFire", "upgradeCostsWater",
                                                                "upgradeCostsEarth", "upgradeCostsSpirit"};

}  // namespace kv::game::settings
