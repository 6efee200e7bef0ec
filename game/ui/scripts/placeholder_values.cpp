// scr_language_variable(placeholder): the present value of a language
// text's placeholder ("{VALUE_HEIGHT}" and the rest, braces included) as
// text: an ability statistic from the ability grid and the tuning values,
// the cost of the highlighted upgrade node, or the number of keys the
// calling instance holds. Some names apply only while a given node of the
// abilities screen is highlighted. A name that does not apply comes back
// unchanged.
#include <string>

#include "game/core/api/api.h"

using namespace kv::game;

namespace {

// Rows and columns of the ability grid.
constexpr int kFire = 0, kWater = 1, kEarth = 2, kSpirit = 3;

Val Level(int row, int column) { return global[v::abilities].at(row, column); }
// A level of 0 (a number within the epsilon of 0); other kinds never are.
bool IsZero(const Val& level) { return level == 0; }
// The level, or 1 for level 0: level 0 shows the first level's value.
Val AtLeastOne(const Val& level) { return IsZero(level) ? Val(1) : level; }

// The highlighted node of the abilities screen is (row, column).
bool Node(int row, int column) {
  return global[v::menuUpgradeHeight] == row && global[v::menuUpgradeLength] == column;
}

Val Format(Ctx& c, const Val& value, int total, int decimals) { return bi::string_format(c, value, total, decimals); }

Val UpgradeCost(Ctx& c) {
  Val cost = -1;
  if (exists(c, obj::obj_menu_item_upgrade)) {
    for (With w(c, obj::obj_menu_item_upgrade); w.next();) {
      if (c[v::height] == global[v::menuUpgradeHeight] && c[v::length] == global[v::menuUpgradeLength]) {
        cost = c[v::upgradeCost];
      }
    }
  }
  return bi::string(c, cost);
}

Val KeyCount(Ctx& c) {
  int count = 0;
  for (int i = 0; Val(i) < bi::array_length_1d(c, c[v::keyArray]); ++i) {
    if (c[v::keyArray][i] == k::noone) continue;
    ++count;
  }
  return bi::string(c, count);
}

}  // namespace

GAME_SCRIPT(scr_language_variable) {
  Val copy = args[0];
  if (!is_string(copy)) copy = bi::string(c, copy);
  const std::string name = copy.text();

  if (name == "{VALUE_UPGRADE_NEEDED}") return UpgradeCost(c);
  if (name == "{VALUE_BOUNCES}") {
    Val level = Level(kFire, 1);
    return bi::string(c, IsZero(level) ? Val(global[v::abilityStartFireBounce]) : level);
  }
  if (name == "{VALUE_HEIGHT}") {
    if (!Node(0, 2)) return copy;
    return bi::string(c, global[v::abilityStartFireJump] + AtLeastOne(Level(kFire, 2)) * global[v::abilityFactorFireJump]);
  }
  if (name == "{VALUE_SIZE}") {
    if (Node(0, 3)) {
      Val size = (global[v::abilityStartSmokeBombSize] + AtLeastOne(Level(kFire, 3)) * global[v::abilityFactorSmokeBombSize]) *
                 global[v::abilityFactorSmokeBombSizeDisplay];
      return Format(c, size, 1, 1);
    }
    if (Node(1, 2)) {
      Val level = Level(kWater, 2);
      Val size = IsZero(level) ? Val(global[v::abilityStartSplashSizeString])
                               : global[v::abilityNextSplashSizeString] +
                                     level * global[v::abilityFactorSplashSize] * global[v::abilityFactorSplashSizeDisplay];
      return Format(c, size, 1, 1);
    }
    return copy;
  }
  if (name == "{VALUE_LIFETIME}") {
    if (Node(0, 3)) {
      return Format(c, (global[v::abilityStartSmokeBombLife] + AtLeastOne(Level(kFire, 3)) * global[v::abilityFactorSmokeBombLife]) / 60, 1, 1);
    }
    if (Node(1, 1)) {
      return bi::string(c, (global[v::bubbleLifeTimerMax] + AtLeastOne(Level(kWater, 1)) * global[v::bubbleLifeTimerFactor]) / 60);
    }
    if (Node(1, 3)) {
      Val rate = global[v::abilityStartIceTemperatureRate] - AtLeastOne(Level(kWater, 3)) * global[v::abilityFactorIceTemperatureRate];
      return Format(c, global[v::abilityStartIceTemperature] / rate / 60, 1, 0);
    }
    if (Node(2, 2)) {
      return bi::string(c, (global[v::abilityStartVineTrapLifetime] + (AtLeastOne(Level(kEarth, 2)) - 1) * global[v::abilityFactorVineTrapLifetime]) / 60);
    }
    return copy;
  }
  if (name == "{VALUE_IGNITE_DELAY}") {
    auto player = inst(c, global[v::player1]);
    Val rate = player[v::temperatureRateDefault] - Level(kFire, 4) * global[v::abilityIgniteDelayFactor];
    return Format(c, player[v::temperatureMax] / rate / 60, 1, 1);
  }
  if (name == "{VALUE_BURNING_LIFETIME}") {
    auto player = inst(c, global[v::player1]);
    return Format(c, (player[v::burnTimerMaxDefault] + Level(kFire, 4) * global[v::abilityBurningLifetimeFactor]) / 60, 1, 1);
  }
  if (name == "{VALUE_SPEED}") {
    if (!Node(1, 1)) return copy;
    Val level = Level(kWater, 1);
    if (IsZero(level)) return bi::string(c, global[v::abilityStartBubbleSpeed] + global[v::abilityFactorBubbleSpeed]);
    return Format(c, global[v::abilityStartBubbleSpeed] + level * global[v::abilityFactorBubbleSpeed], 1, 1);
  }
  if (name == "{VALUE_OXYGEN}") {
    Val oxygen = (global[v::abilityStartOxygenMax] + Level(kWater, 4) * global[v::abilityFactorOxygenMax]) /
                 global[v::abilityFactorOxygenRate] / 60;
    return Format(c, oxygen, 2, 0);
  }
  if (name == "{VALUE_SWIM_SPEED}") {
    return Format(c, global[v::abilityStartSwimSpeed] + Level(kWater, 4) * global[v::abilityFactorSwimSpeed], 2, 1);
  }
  if (name == "{VALUE_LENGTH}") {
    return bi::string(c, global[v::vineGrowthMin] + Level(kEarth, 1) * global[v::vineGrowthFactor]);
  }
  if (name == "{VALUE_FALL_SPEED}") {
    return Format(c, global[v::abilityStartParachuteFallSpeed] - Level(kEarth, 3) * global[v::abilityFactorParachuteFallSpeed], 1, 1);
  }
  if (name == "{VALUE_SAFE_FALL_HEIGHT}") {
    return Format(c, global[v::abilityStartEarthBondSafeFall] + Level(kEarth, 4) * global[v::abilityFactorEarthBondSafeFall], 1, 1);
  }
  if (name == "{VALUE_TRAVERSAL_SPEED}") {
    return Format(c, global[v::abilityStartEarthBondGrassSpeed] + Level(kEarth, 4) * global[v::abilityFactorEarthBondGrassSpeed], 1, 1);
  }
  if (name == "{VALUE_RADIUS}") {
    return Format(c, (global[v::captureRadiusDefault] + Level(kSpirit, 2) * global[v::embraceRangeFactor]) / 32, 2, 1);
  }
  if (name == "{VALUE_RANGE}") {
    if (Node(3, 3)) {
      return Format(c, (global[v::castSpeedMaxDefault] + Level(kSpirit, 3) * global[v::throwDistanceFactor]) / global[v::throwDistanceDisplayFactor], 2, 1);
    }
    if (Node(3, 4)) {
      return Format(c, (global[v::throwPredictionDefault] + Level(kSpirit, 4) * global[v::throwPredictionFactor]) * global[v::throwPredictionDisplayFactor], 2, 1);
    }
    return copy;
  }
  if (name == "{VALUE_MAX_HEALTH}") {
    return bi::string(c, (global[v::abilityStartHP] + Level(kSpirit, 5) * global[v::abilityFactorHP]) / global[v::abilityFactorHPDisplay]);
  }
  if (name == "{VALUE_KEYS_PICKPOCKETED}" || name == "{VALUE_KEYS_REMAINING}") return KeyCount(c);
  return copy;
}
