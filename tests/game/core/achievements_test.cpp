// Achievements recorded in the save slot and unlocked on a signed-in store,
// the end-of-game and ability summaries, and the store client the game runs
// under.
#include <gtest/gtest.h>

#include "game/core/api/api.h"
#include "tests/game/core/save_slot_support.h"

namespace kv::game::test {
namespace {

class Achievements : public ::testing::Test {
 protected:
  void SetUp() override {
    AddLevelRooms(w_);
    // Stand-in for the ability menus' maximum level (a later part of the
    // game): 5 for every cell unless the test lowers one.
    w_.FakeScript("scr_menu_abilities_unlocked_max", [this](Ctx&, Args a) {
      const auto it = maxima_.find({a[0].i32(), a[1].i32()});
      return Val(it == maxima_.end() ? 5 : it->second);
    });
    ASSERT_TRUE(w_.Load());
    w_.SetGlobal(v::profile, 0);
    w_.SetGlobal(v::platform, 5);
    w_.CallScript("scr_init_achievements");
  }

  Val Award(double number) { return w_.CallScript("scr_achievement", {number, 0}); }
  Val Query(double number, double source) { return w_.CallScript("scr_achievement", {number, 1, source}); }
  std::optional<std::string> Recorded(int number) {
    return w_.ReadIni("save0.ini", "achievements", std::to_string(number));
  }
  Val InMemory(int number) {
    const Val list = w_.Global(v::achievements);
    return list[number];
  }
  // The slot's writes into section "achievements".
  size_t AchievementWrites() {
    size_t n = 0;
    for (const BuiltinCall& call : writes_) n += call.args.at(0) == "achievements" ? 1 : 0;
    return n;
  }
  void SetGrid(double level) {
    Val grid;
    for (int e = 0; e < 4; ++e) {
      for (int a = 0; a < 6; ++a) grid.at(e, a) = level;
    }
    w_.SetGlobal(v::abilities, grid);
  }
  void SetCell(int e, int a, double level) {
    Val grid = w_.Global(v::abilities);
    grid.at(e, a) = level;
    w_.SetGlobal(v::abilities, grid);
  }

  GameWorld w_;
  StoreFakes stores_{w_};
  const std::vector<BuiltinCall>& writes_ = w_.SpyBuiltin("ini_write_string");
  std::map<std::pair<int, int>, double> maxima_;
};

TEST_F(Achievements, AnAwardIsRecordedOnceAndSetOnTheStoreOnlyWhileNotHeld) {
  stores_.StartSteam(true);
  Award(13);
  EXPECT_EQ(Recorded(13), "1");
  EXPECT_EQ(InMemory(13), 1);
  EXPECT_EQ(AchievementWrites(), 1u);
  EXPECT_EQ(stores_.steam.calls,
            (std::vector<std::string>{"GetAchievement ACH_MID_UNLOCK_FIRE", "SetAchievement ACH_MID_UNLOCK_FIRE"}));
  stores_.steam.calls.clear();
  Award(13);
  EXPECT_EQ(AchievementWrites(), 1u);  // the record stands
  EXPECT_EQ(stores_.steam.calls, (std::vector<std::string>{"GetAchievement ACH_MID_UNLOCK_FIRE"}));

  // Held on the store already: recorded in the slot, not set again.
  stores_.steam.achievements["ACH_MID_UNLOCK_WATER"] = true;
  stores_.steam.calls.clear();
  Award(14);
  EXPECT_EQ(Recorded(14), "1");
  EXPECT_EQ(stores_.steam.CountCalls("SetAchievement"), 0);
  EXPECT_TRUE(stores_.gogSet.empty());
}

TEST_F(Achievements, OnlyThePcPlatformRecordsOrSends) {
  stores_.StartSteam(true);
  stores_.gogReady = true;
  for (const Val& platform : {Val(4), Val("5"), Val(5.5)}) {
    w_.SetGlobal(v::platform, platform);
    EXPECT_EQ(Award(13), 0) << platform;
    EXPECT_EQ(Query(13, 0), 0) << platform;
    EXPECT_EQ(Query(13, 1), 0) << platform;
    EXPECT_EQ(InMemory(13), 0) << platform;
  }
  EXPECT_FALSE(w_.ReadSave("save0.ini").has_value());
  EXPECT_TRUE(stores_.steam.calls.empty());
  EXPECT_TRUE(stores_.gogSet.empty());
}

TEST_F(Achievements, WithNoStoreAnAwardIsStillRecordedAndQueriesAnswerFromTheRecord) {
  Award(22);
  EXPECT_EQ(Recorded(22), "1");
  EXPECT_EQ(Query(22, 1), 0);
  EXPECT_EQ(Query(22, 0), 1);
  EXPECT_EQ(Query(23, 0), 0);
  EXPECT_EQ(w_.CallScript("scr_achievement", {23, 1}), 0);  // source 0 by default
  EXPECT_EQ(w_.CallScript("scr_achievement", {24}), 0);     // mode 0 by default: awards
  EXPECT_EQ(Recorded(24), "1");
  EXPECT_EQ(w_.CallScript("scr_achievement"), 0);  // no number: nothing happens
  EXPECT_EQ(AchievementWrites(), 2u);
}

TEST_F(Achievements, TheSecondStoreServesWhenTheFirstIsNotReady) {
  stores_.StartSteam(false);  // running, statistics not received
  stores_.gogReady = true;
  Award(33);
  EXPECT_EQ(stores_.gogSet, (std::vector<std::string>{"ACH_MID_SMOKE_RIDE"}));
  Award(33);
  EXPECT_EQ(stores_.gogSet.size(), 1u);  // held now: asked, not set again
  EXPECT_EQ(Query(33, 1), 1);
  EXPECT_EQ(Query(34, 1), 0);
  // Once the first store is ready it is the one asked.
  stores_.DeliverSteamStats();
  stores_.steam.calls.clear();
  Award(35);
  EXPECT_EQ(stores_.steam.calls, (std::vector<std::string>{"GetAchievement ACH_OPT_TWO_SOLDIERS_PANIC",
                                                           "SetAchievement ACH_OPT_TWO_SOLDIERS_PANIC"}));
  EXPECT_EQ(stores_.gogSet.size(), 1u);
  EXPECT_EQ(Query(35, 1), 1);
  EXPECT_EQ(Query(33, 1), 0);  // not on the first store: awarded before it was ready
}

TEST_F(Achievements, NumberFortyEightHasNoKeyAndIsRecordedOnly) {
  stores_.StartSteam(true);
  stores_.gogReady = true;
  Award(48);
  EXPECT_EQ(Recorded(48), "1");
  EXPECT_TRUE(stores_.steam.calls.empty());
  EXPECT_TRUE(stores_.gogSet.empty());
}

TEST_F(Achievements, KeyTextsAreGivenOnThePcForTheSixtyOneNumbers) {
  struct Case {
    Val number;
    const char* key;
  };
  for (const Case& k : {Case{0, "ACH_END_FINISH_STORY"}, Case{8, "ACH_END_SPEEDRUN"}, Case{13, "ACH_MID_UNLOCK_FIRE"},
                        Case{47, "ACH_OPT_DESTROY_SULPHUR"}, Case{48, ""}, Case{49, "ACH_OPT_MELT_SNOW"},
                        Case{60, "ACH_OPT_BOBCAT_PROTECTION"}, Case{61, ""}, Case{-1, ""}, Case{"13", ""}}) {
    EXPECT_EQ(w_.CallScript("scr_achievement_string", {k.number}), k.key) << k.number;
  }
  w_.SetGlobal(v::platform, 3);
  EXPECT_EQ(w_.CallScript("scr_achievement_string", {13}), "");
}

TEST_F(Achievements, RecordedStatesLoadFromTheActiveSlot) {
  w_.SetGlobal(v::profile, 2);
  w_.WriteSave("save2.ini", "[achievements]\r\n0=\"1\"\r\n17=\"1\"\r\n60=\"1\"\r\n59=\"0\"\r\n");
  w_.CallScript("scr_init_achievements");
  EXPECT_EQ(w_.Call("array_length_1d", {w_.Global(v::achievements)}), 61);
  for (int i = 0; i <= 60; ++i) EXPECT_EQ(InMemory(i), i == 0 || i == 17 || i == 60 ? 1 : 0) << i;
}

TEST_F(Achievements, TheEndGameSummaryNeedsThePalaceAndEveryLevelsChallenge) {
  // Every forest, cave, mountain and city level meets challenges 1 and 2
  // (a palace level misses 2), none meets 3, one misses 4.
  w_.CallScript("scr_init_levels");  // the level table (its default records are replaced below)
  std::string text = "[stats]\r\nalliesRescuedTotal=\"12\"\r\nalliesTotal=\"12\"\r\n";
  for (int row = 1; row <= 4; ++row) {
    for (const std::string& room : LevelRows().at(row)) {
      const char* knot4 = room == "room_forest_navia_basin" ? "0" : "1";
      text += "[" + room + "]\r\nknot1=\"1\"\r\nknot2=\"1\"\r\nknot4=\"" + knot4 + "\"\r\n";
    }
  }
  text += "[room_palace_lobby]\r\nknot2=\"0\"\r\n";
  w_.WriteSave("save0.ini", text);
  w_.SetGlobal(v::currentEnvironmentMax, 4);
  w_.CallScript("scr_achievement_endgame");
  for (int n = 4; n <= 8; ++n) EXPECT_EQ(InMemory(n), 0) << n;

  w_.SetGlobal(v::currentEnvironmentMax, 5);
  w_.CallScript("scr_achievement_endgame");
  EXPECT_EQ(InMemory(4), 1);  // every villager rescued
  EXPECT_EQ(InMemory(5), 1);  // knot1 everywhere
  EXPECT_EQ(InMemory(6), 1);  // knot2 everywhere but the palace
  EXPECT_EQ(InMemory(7), 0);  // knot3 nowhere
  EXPECT_EQ(InMemory(8), 0);  // knot4 missed in one level
}

TEST_F(Achievements, EveryVillagerMeansSomeAndAllOfThem) {
  w_.CallScript("scr_init_levels");
  w_.SetGlobal(v::currentEnvironmentMax, 5);
  struct Case {
    const char* rescued;
    const char* total;
    bool awarded;
  };
  for (const Case& k : {Case{"0", "0", false}, Case{"3", "4", false}, Case{"5", "4", true}, Case{"4", "4", true}}) {
    w_.WriteSave("save0.ini", std::string("[stats]\r\nalliesRescuedTotal=\"") + k.rescued + "\"\r\nalliesTotal=\"" +
                                  k.total + "\"\r\n");
    w_.CallScript("scr_init_achievements");
    w_.CallScript("scr_achievement_endgame");
    EXPECT_EQ(InMemory(4), k.awarded ? 1 : 0) << k.rescued << " of " << k.total;
  }
}

TEST_F(Achievements, TheAbilitySummaryNeedsEveryCellUnlockedAndTheElementsAtTheirMaximum) {
  struct Case {
    const char* name;
    double level;
    int lowE, lowA;
    double lowLevel;
    bool unlocked, upgraded;
  };
  for (const Case& k : {
           Case{"one cell locked", 5, 3, 5, 0, false, false},
           Case{"every cell unlocked, a fire ability below its maximum", 5, 0, 2, 4, true, false},
           Case{"a spirit ability below its maximum", 5, 3, 1, 1, true, true},
           Case{"all at their maximum", 5, 1, 1, 5, true, true},
           Case{"all at 1", 1, 0, 0, 1, true, false},
       }) {
    w_.WriteSave("save0.ini", "");
    w_.CallScript("scr_init_achievements");
    SetGrid(k.level);
    SetCell(k.lowE, k.lowA, k.lowLevel);
    w_.CallScript("scr_achievement_abilities");
    EXPECT_EQ(InMemory(9), k.unlocked ? 1 : 0) << k.name;
    EXPECT_EQ(InMemory(10), k.upgraded ? 1 : 0) << k.name;
  }
  // A cell whose maximum is lower counts as upgraded at that level.
  maxima_[{1, 4}] = 3;
  w_.WriteSave("save0.ini", "");
  w_.CallScript("scr_init_achievements");
  SetGrid(5);
  SetCell(1, 4, 3);
  w_.CallScript("scr_achievement_abilities");
  EXPECT_EQ(InMemory(10), 1);
}

TEST_F(Achievements, TheStoreClientFollowsTheLiveStoresOnThePc) {
  stores_.StartSteam(false);
  stores_.gogReady = true;
  w_.CallScript("scr_init_client_pc");
  EXPECT_EQ(w_.Global(v::clientPC), 1);
  stores_.DeliverSteamStats();
  w_.CallScript("scr_init_client_pc");
  EXPECT_EQ(w_.Global(v::clientPC), 0);  // the first store wins when both are ready
  stores_.gogReady = false;
  w_.CallScript("scr_init_client_pc");
  EXPECT_EQ(w_.Global(v::clientPC), 0);
  for (const Val& platform : {Val(3), Val("5")}) {
    w_.SetGlobal(v::platform, platform);
    w_.CallScript("scr_init_client_pc");
    EXPECT_EQ(w_.Global(v::clientPC), 2) << platform;
  }
  EXPECT_FALSE(w_.ReadSave("profile.ini").has_value());
}

TEST_F(Achievements, NoStoreOnThePcMeansNoClient) {
  w_.SetGlobal(v::clientPC, 0);
  w_.CallScript("scr_init_client_pc");
  EXPECT_EQ(w_.Global(v::clientPC), 2);
  for (const char* script : {"scr_init_options_enums", "scr_init_button_enum", "scr_init_colours", "scr_init_options",
                             "scr_init_profile_specific_options"}) {
    EXPECT_EQ(w_.CallScript(script), 0) << script;
  }
}

}  // namespace
}  // namespace kv::game::test
