// The ability grid: the ini names of its cells and cost sections, loading
// it from the active slot, clearing it, and the debug test set.
#include <gtest/gtest.h>

#include "game/core/api/api.h"
#include "tests/game/core/save_slot_support.h"

namespace kv::game::test {
namespace {

constexpr const char* kSections[4] = {"fireAbilities", "waterAbilities", "earthAbilities", "spiritAbilities"};
constexpr const char* kKeys[4][6] = {
    {"fireCapture", "fireBounce", "fireJump", "smokeBomb", "fireBond", "smokeRiding"},
    {"waterCapture", "bubble", "splashSize", "ice", "waterBond", "rejuvenate"},
    {"earthCapture", "vineCapture", "entanglingVines", "parachute", "earthBond", "transplant"},
    {"shrineLink", "shrineRestore", "embraceRange", "throwDistance", "throwPrediction", "extraHealth"},
};

class Abilities : public ::testing::Test {
 protected:
  void SetUp() override {
    w_.UseObject("obj_player");
    ASSERT_TRUE(w_.Load());
    w_.SetGlobal(v::profile, 0);
  }
  // Every cell of the grid set to `level`.
  void FillGrid(double level) {
    Val grid;
    for (int e = 0; e < 4; ++e) {
      for (int a = 0; a < 6; ++a) grid.at(e, a) = level;
    }
    w_.SetGlobal(v::abilities, grid);
  }
  Val Cell(int e, int a) {
    const Val grid = w_.Global(v::abilities);
    return grid.at(e, a);
  }
  GameWorld w_;
};

TEST_F(Abilities, EveryCellHasItsKeyNameAndCellsOutsideTheGridHaveNone) {
  for (int e = 0; e < 4; ++e) {
    for (int a = 0; a < 6; ++a) EXPECT_EQ(w_.CallScript("scr_ini_ability_name", {e, a}), kKeys[e][a]) << e << a;
  }
  struct Case {
    Val element, ability;
  };
  for (const Case& k : {Case{0, 6}, Case{4, 0}, Case{-1, 0}, Case{2, -1}, Case{"1", 3}}) {
    const Val name = w_.CallScript("scr_ini_ability_name", {k.element, k.ability});
    EXPECT_EQ(name.kind(), KIND_NUMBER) << k.element << ", " << k.ability;
    EXPECT_EQ(name, 0) << k.element << ", " << k.ability;
  }
}

TEST_F(Abilities, CostSectionsComeInPairsAndAreEmptyForOtherElements) {
  struct Case {
    double element;
    const char* unlock;
    const char* upgrade;
  };
  for (const Case& k : {Case{0, "unlockCostsFire", "upgradeCostsFire"}, Case{1, "unlockCostsWater", "upgradeCostsWater"},
                        Case{2, "unlockCostsEarth", "upgradeCostsEarth"},
                        Case{3, "unlockCostsSpirit", "upgradeCostsSpirit"}, Case{7, "", ""}, Case{-1, "", ""}}) {
    const Val pair = w_.CallScript("scr_ini_get_upgrade_category", {k.element});
    EXPECT_EQ(w_.Call("array_length_1d", {pair}), 2) << k.element;
    EXPECT_EQ(pair[0], k.unlock) << k.element;
    EXPECT_EQ(pair[1], k.upgrade) << k.element;
  }
}

TEST_F(Abilities, TheGridLoadsFromTheActiveSlot) {
  std::string text;
  for (int e = 0; e < 4; ++e) {
    text += std::string("[") + kSections[e] + "]\r\n";
    for (int a = 0; a < 6; ++a) {
      if (e == 1 && a == 2) continue;  // missing: locked
      const std::string value = e == 2 && a == 4 ? "lots" : std::to_string(e * 10 + a + 1);
      text += std::string(kKeys[e][a]) + "=\"" + value + "\"\r\n";
    }
  }
  w_.WriteSave("save0.ini", text);
  FillGrid(9);
  w_.CallScript("scr_init_abilities");
  for (int e = 0; e < 4; ++e) {
    for (int a = 0; a < 6; ++a) {
      const double expected = (e == 1 && a == 2) || (e == 2 && a == 4) ? 0 : e * 10 + a + 1;
      EXPECT_EQ(Cell(e, a), expected) << kKeys[e][a];
    }
  }
  EXPECT_EQ(w_.ReadSave("save0.ini"), text);
}

TEST_F(Abilities, ClearingSetsAllTwentyFourCellsToZeroWithoutTouchingTheFile) {
  FillGrid(4);
  w_.CallScript("scr_init_abilities_none");
  for (int e = 0; e < 4; ++e) {
    for (int a = 0; a < 6; ++a) EXPECT_EQ(Cell(e, a), 0) << e << ", " << a;
  }
  EXPECT_FALSE(w_.ReadSave("save0.ini").has_value());
}

TEST_F(Abilities, TheTestSetAppliesOutsideReleaseOrFromTheDebugMenuOrWithDebugKeys) {
  // The stand-in for the player's copy of the grid (a later part of the game).
  const std::vector<ScriptCall>& copies = w_.SpyScript("scr_player_abilities_local");
  w_.Create("obj_player", 0, 0);
  w_.Create("obj_player", 10, 0);
  struct Case {
    double releaseBuild, currentMenu, debugKeys;
    bool applied;
  };
  for (const Case& k : {Case{1, 14, 0, false}, Case{1, 3, 0, true}, Case{1, 14, 1, true}, Case{1, 14, 0.9, false},
                        Case{1, 3.5, 0, false}, Case{0, 14, 0, true}, Case{0.5, 14, 0, true}}) {
    FillGrid(9);
    const size_t before = copies.size();
    w_.SetGlobal(v::releaseBuild, k.releaseBuild);
    w_.SetGlobal(v::currentMenu, k.currentMenu);
    w_.SetGlobal(v::debugKeys, k.debugKeys);
    w_.CallScript("scr_init_abilities_temporary");
    const std::string what = "release " + std::to_string(k.releaseBuild) + ", menu " + std::to_string(k.currentMenu) +
                             ", debug keys " + std::to_string(k.debugKeys);
    if (!k.applied) {
      for (int e = 0; e < 4; ++e) {
        for (int a = 0; a < 6; ++a) EXPECT_EQ(Cell(e, a), 9) << what;
      }
      EXPECT_EQ(copies.size(), before) << what;
      continue;
    }
    const double expected[4][6] = {
        {1, 3, 3, 5, 9, 1}, {1, 3, 3, 1, 9, 1}, {1, 3, 3, 4, 9, 1}, {1, 1, 9, 9, 9, 9}};
    for (int e = 0; e < 4; ++e) {
      for (int a = 0; a < 6; ++a) EXPECT_EQ(Cell(e, a), expected[e][a]) << what << ": " << kKeys[e][a];
    }
    EXPECT_EQ(copies.size(), before + 2) << what;  // once for each player
  }
  EXPECT_FALSE(w_.ReadSave("save0.ini").has_value());
}

}  // namespace
}  // namespace kv::game::test
