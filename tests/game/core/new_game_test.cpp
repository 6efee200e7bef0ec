// A new game: the carried objects, chicken colours and lockets reset, the
// slot's starting content written, and on a new game plus the points spent
// on abilities given back.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/api/api.h"
#include "tests/game/core/save_slot_support.h"

namespace kv::game::test {
namespace {

constexpr const char* kListGlobals[5] = {"locketsDefault", "locketsRemaining", "locketsCollected",
                                         "locketsInThisRoomCollected", "locketsInThisRoomRemaining"};

class NewGame : public ::testing::Test {
 protected:
  void SetUp() override {
    // Stand-ins for scripts of later parts of the game: the lockets scripts
    // (logged, with the list sizes they find) and the upgrade-cost rule of
    // the ability menus (1 without costs, else the unlock cost for a locked
    // cell and the upgrade cost for an unlocked one).
    for (const char* script : {"scr_lockets_default_init", "scr_lockets_default_remaining_init",
                               "scr_lockets_default_per_level"}) {
      w_.FakeScript(script, [this, script](Ctx&, Args) {
        double entries = 0;
        for (const char* list : kListGlobals) entries += w_.Call("ds_list_size", {w_.Global(list)}).num();
        log_.push_back(std::string(script) + " " + std::to_string(static_cast<int>(entries)));
        return Val(0);
      });
    }
    w_.FakeScript("scr_menu_abilities_set_upgrade_cost", [this](Ctx&, Args a) {
      costCalls_.push_back({a[0], a[1], a[2], a[3]});
      if (w_.Global(v::abilityCosts) == 0) return Val(1);
      const Val grid = w_.Global(v::abilities);
      return grid.at(a[0].i32(), a[1].i32()) == 0 ? a[2] : a[3];
    });
    ASSERT_TRUE(w_.Load());
    w_.SetGlobal(v::profile, 1);
    w_.SetGlobal(v::abilityCosts, 1);
    for (const char* list : kListGlobals) {
      const Val id = w_.Call("ds_list_create");
      w_.Call("ds_list_add", {id, "locket"});
      w_.SetGlobal(list, id);
    }
    w_.SetGlobal(v::locketsInThisRoom, 4);
    for (VarSlot carrying : {v::player1wasCarrying, v::player2wasCarrying}) w_.SetGlobal(carrying, 1);
    for (VarSlot colour : {v::player1ChickenColour, v::player2ChickenColour}) w_.SetGlobal(colour, 3);
    w_.SetGlobal(v::newGamePlusUnlocked, 1);
  }
  void SetGrid(const double (&levels)[4][6]) {
    Val grid;
    for (int e = 0; e < 4; ++e) {
      for (int a = 0; a < 6; ++a) grid.at(e, a) = levels[e][a];
    }
    w_.SetGlobal(v::abilities, grid);
  }
  void SetPoints(double fire, double water, double earth, double spirit) {
    w_.SetGlobal(v::upgradePointsFire, fire);
    w_.SetGlobal(v::upgradePointsWater, water);
    w_.SetGlobal(v::upgradePointsEarth, earth);
    w_.SetGlobal(v::upgradePointsSpirit, spirit);
  }
  std::optional<std::string> Slot(const char* section, const char* key) { return w_.ReadIni("save1.ini", section, key); }
  void ExpectSlotAbilitiesZeroAndGridCleared() {
    const Val grid = w_.Global(v::abilities);
    for (int e = 0; e < 4; ++e) {
      for (int a = 0; a < 6; ++a) {
        EXPECT_EQ(Slot(kSections[e], kKeys[e][a]), "0") << kKeys[e][a];
        EXPECT_EQ(grid.at(e, a), 0) << kKeys[e][a];
      }
    }
  }

  static constexpr const char* kSections[4] = {"fireAbilities", "waterAbilities", "earthAbilities",
                                               "spiritAbilities"};
  static constexpr const char* kKeys[4][6] = {
      {"fireCapture", "fireBounce", "fireJump", "smokeBomb", "fireBond", "smokeRiding"},
      {"waterCapture", "bubble", "splashSize", "ice", "waterBond", "rejuvenate"},
      {"earthCapture", "vineCapture", "entanglingVines", "parachute", "earthBond", "transplant"},
      {"shrineLink", "shrineRestore", "embraceRange", "throwDistance", "throwPrediction", "extraHealth"},
  };
  struct CostCall {
    Val element, ability, unlock, upgrade;
  };

  GameWorld w_;
  std::vector<std::string> log_;
  std::vector<CostCall> costCalls_;
};

TEST_F(NewGame, APlainNewGameStartsFromNothing) {
  const double levels[4][6] = {{1, 2, 3, 4, 5, 1}, {1, 1, 1, 1, 1, 1}, {2, 2, 2, 2, 2, 2}, {1, 0, 0, 0, 0, 3}};
  SetGrid(levels);
  SetPoints(5, 6, 7, 8);
  w_.SetGlobal(v::newGamePlus, 0);
  w_.CallScript("scr_new_game");

  for (VarSlot carrying : {v::player1wasCarrying, v::player2wasCarrying}) EXPECT_EQ(w_.Global(carrying), 0);
  for (VarSlot colour : {v::player1ChickenColour, v::player2ChickenColour}) EXPECT_EQ(w_.Global(colour), 1);
  EXPECT_EQ(w_.Global(v::locketsInThisRoom), 0);
  // The lists are emptied before the lockets scripts deal them again, in order.
  EXPECT_EQ(log_, (std::vector<std::string>{"scr_lockets_default_init 0", "scr_lockets_default_remaining_init 0",
                                            "scr_lockets_default_per_level 0"}));
  for (VarSlot points : {v::upgradePointsFire, v::upgradePointsWater, v::upgradePointsEarth, v::upgradePointsSpirit}) {
    EXPECT_EQ(w_.Global(points), 0);
  }
  for (const char* key : {"upgradePointsFire", "upgradePointsWater", "upgradePointsEarth", "upgradePointsSpirit"}) {
    EXPECT_EQ(Slot("upgrades", key), "0") << key;
  }
  EXPECT_EQ(Slot("options_gameplay", "newGamePlusUnlocked"), "1");
  ExpectSlotAbilitiesZeroAndGridCleared();
  EXPECT_TRUE(costCalls_.empty());
  // The keys are zeroed in the game's own order, section by section (an ini
  // file lists the newest section and key first).
  const std::string text = *w_.ReadSave("save1.ini");
  std::vector<std::string> order = {"fireCapture", "fireBounce", "smokeBomb", "fireJump", "smokeRiding", "fireBond",
                                    "waterCapture", "splashSize", "bubble", "ice", "rejuvenate", "waterBond",
                                    "earthCapture", "vineCapture", "entanglingVines", "transplant", "parachute",
                                    "earthBond", "shrineLink", "shrineRestore", "embraceRange", "throwDistance",
                                    "throwPrediction", "extraHealth"};
  std::reverse(order.begin(), order.end());
  size_t at = 0;
  for (const std::string& key : order) {
    const size_t found = text.find("\n" + key + "=", at);
    ASSERT_NE(found, std::string::npos) << key << " after position " << at << " in\n" << text;
    at = found;
  }
}

TEST_F(NewGame, NewGamePlusGivesEachElementItsLevelsPlusOne) {
  const double levels[4][6] = {{1, 2, 0, 0, 1, 0}, {0, 0, 0, 0, 0, 0}, {5, 5, 5, 5, 5, 5}, {0, 0, 0, 0, 0, 0}};
  SetGrid(levels);
  SetPoints(2, 3, 0.5, 9);
  w_.SetGlobal(v::newGamePlus, 1);
  w_.CallScript("scr_new_game");
  EXPECT_EQ(w_.Global(v::upgradePointsFire), 7);  // 2 + 4 + 1
  EXPECT_EQ(w_.Global(v::upgradePointsWater), 4);
  EXPECT_EQ(w_.Global(v::upgradePointsEarth), 31.5);
  EXPECT_EQ(w_.Global(v::upgradePointsSpirit), 0);  // replaced, not added to
  EXPECT_EQ(Slot("upgrades", "upgradePointsFire"), "7");
  EXPECT_EQ(Slot("upgrades", "upgradePointsWater"), "4");
  EXPECT_EQ(Slot("upgrades", "upgradePointsEarth"), "32");
  EXPECT_EQ(Slot("upgrades", "upgradePointsSpirit"), "0");
  EXPECT_EQ(Slot("options_gameplay", "newGamePlusUnlocked"), "1");
  ExpectSlotAbilitiesZeroAndGridCleared();
  EXPECT_FALSE(w_.ReadSave("savedefault.ini").has_value());  // read, never written
}

TEST_F(NewGame, NewGamePlusPricesSpiritLevelsFromTheDefaultsFile) {
  struct Case {
    const char* name;
    double shrineLink, shrineRestore;
    const char* defaults;
    double abilityCosts;
    double spirit;
  };
  const std::string costs = "[unlockCostsSpirit]\r\nshrineLink=\"50\"\r\n[upgradeCostsSpirit]\r\nshrineLink=\"30\"\r\n";
  for (const Case& k : {
           Case{"shrine link 2 at 50/30 gives 2 x 30 + 20", 2, 0, costs.c_str(), 1, 80},
           Case{"default costs 20/30 give 30 a level", 0, 3, "", 1, 90},
           Case{"both", 2, 1, costs.c_str(), 1, 110},
           Case{"no costs: a level each, plus the unlock surplus", 2, 1, costs.c_str(), 0, 2 + 20 + 1},
       }) {
    const double levels[4][6] = {{0}, {0}, {0}, {k.shrineLink, k.shrineRestore, 0, 0, 0, 0}};
    SetGrid(levels);
    SetPoints(0, 0, 0, 12);
    w_.WriteSave("savedefault.ini", k.defaults);
    w_.SetGlobal(v::abilityCosts, k.abilityCosts);
    w_.SetGlobal(v::newGamePlus, 1);
    costCalls_.clear();
    w_.CallScript("scr_new_game");
    EXPECT_EQ(w_.Global(v::upgradePointsSpirit), k.spirit) << k.name;
    ASSERT_EQ(costCalls_.size(), 6u) << k.name;
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(costCalls_[i].element, 3) << k.name;
      EXPECT_EQ(costCalls_[i].ability, i) << k.name;
    }
    const bool shrineCosts = std::string(k.defaults).empty() ? false : true;
    EXPECT_EQ(costCalls_[0].unlock, shrineCosts ? 50 : 20) << k.name;
    EXPECT_EQ(costCalls_[0].upgrade, 30) << k.name;
    EXPECT_EQ(costCalls_[1].unlock, 20) << k.name;
  }
}

}  // namespace
}  // namespace kv::game::test
