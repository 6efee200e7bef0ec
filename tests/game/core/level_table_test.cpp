// The level table, the progress loaded through it, the next level the map
// offers, the default level records of a fresh slot, the challenge states
// and erasing a slot's progress.
#include <gtest/gtest.h>

#include "game/core/api/api.h"
#include "tests/game/core/save_slot_support.h"

namespace kv::game::test {
namespace {

class LevelTable : public ::testing::Test {
 protected:
  void SetUp() override {
    AddLevelRooms(w_);
    w_.UseObject("obj_player");
    ASSERT_TRUE(w_.Load());
    w_.SetGlobal(v::profile, 1);
  }
  // An element of a global two-dimensional array.
  Val Element(VarSlot array, int row, int column) {
    const Val a = w_.Global(array);
    return a.at(row, column);
  }
  Val Level(int row, int column) { return Element(v::levels, row, column); }
  Val Knot(const std::string& room, int k) { return Element(v::knots, w_.RoomIndex(room), k); }
  std::optional<std::string> Record(const std::string& room, const std::string& key) {
    return w_.ReadIni("save1.ini", room, key);
  }
  void WriteProgress(int environmentMax, int levelMax) {
    w_.WriteSave("save1.ini", "[levels]\r\ncurrentLevel=\"2\"\r\ncurrentLevelMax=\"" + std::to_string(levelMax) +
                                  "\"\r\nnextLevel=\"3\"\r\ncurrentEnvironment=\"1\"\r\ncurrentEnvironmentMax=\"" +
                                  std::to_string(environmentMax) + "\"\r\nnextEnvironment=\"4\"\r\n");
  }

  GameWorld w_;
};

TEST_F(LevelTable, TheTableHoldsEveryLevelRoomByEnvironmentAndColumn) {
  w_.CallScript("scr_init_levels");
  EXPECT_EQ(w_.Call("array_height_2d", {w_.Global(v::levels)}), 11);
  for (int row = 0; row <= 10; ++row) {
    const auto it = LevelRows().find(row);
    const size_t length = it == LevelRows().end() ? 0 : it->second.size();
    EXPECT_EQ(w_.Call("array_length_2d", {w_.Global(v::levels), row}), static_cast<double>(length)) << row;
    for (size_t column = 0; column < length; ++column) {
      EXPECT_EQ(Level(row, static_cast<int>(column)), w_.RoomIndex(it->second[column])) << row << ", " << column;
    }
  }
  // The level statistics are seeded on the row of the second forest level.
  const int brevis = w_.RoomIndex("room_forest_brevis_pass");
  for (int i = 0; i <= 4; ++i) EXPECT_EQ(Element(v::levelsStats, brevis, i), -4) << i;
}

TEST_F(LevelTable, AFreshSlotGetsDefaultRecordsAndKnotsOfForestCaveAndMountainLevels) {
  w_.CallScript("scr_init_levels");
  for (VarSlot progress : {v::currentLevel, v::currentLevelMax, v::nextLevel, v::currentEnvironment,
                           v::currentEnvironmentMax, v::nextEnvironment, v::nextAvailableEnvironment,
                           v::nextAvailableLevel}) {
    EXPECT_EQ(w_.Global(progress), 0);
  }
  for (int row = 1; row <= 5; ++row) {
    for (const std::string& room : LevelRows().at(row)) {
      for (const char* key : {"knot0", "knot1", "knot2", "knot3", "knot4", "timeLast", "timeBest",
                              "speedrunCompleted", "optionalObjectiveCompleted"}) {
        EXPECT_EQ(Record(room, key), "0") << room << " " << key;
      }
      for (const char* key : {"alliesRescuedTotal", "allyRescued1", "allyRescued2", "allyRescued3", "allyRescued4",
                              "alliesInThisRoom"}) {
        EXPECT_EQ(Record(room, key), "-1") << room << " " << key;
      }
      for (int k = 0; k <= 4; ++k) EXPECT_EQ(Knot(room, k), row <= 3 ? 0 : -4) << room << " knot" << k;
    }
  }
  // Village and trial rooms get no record.
  EXPECT_FALSE(Record("room_village_start", "knot0").has_value());
  EXPECT_FALSE(Record("room_tut_ice", "knot0").has_value());
}

TEST_F(LevelTable, StoredKnotsAreLoadedAndProgressedSlotsKeepTheirRecords) {
  WriteProgress(2, 3);
  std::string text = *w_.ReadSave("save1.ini");
  text += "[room_cave_osmo_aven]\r\nknot2=\"1\"\r\ntimeBest=\"77\"\r\n[room_city_prison]\r\nknot1=\"1\"\r\n";
  w_.WriteSave("save1.ini", text);
  w_.CallScript("scr_init_levels");
  EXPECT_EQ(w_.Global(v::currentLevel), 2);
  EXPECT_EQ(w_.Global(v::nextLevel), 3);
  EXPECT_EQ(w_.Global(v::currentEnvironment), 1);
  EXPECT_EQ(w_.Global(v::nextEnvironment), 4);
  EXPECT_EQ(Knot("room_cave_osmo_aven", 2), 1);
  EXPECT_EQ(Knot("room_cave_osmo_aven", 1), 0);  // a missing key reads 0
  EXPECT_EQ(Knot("room_city_prison", 1), -4);    // city levels are not loaded
  EXPECT_EQ(w_.ReadSave("save1.ini"), text);     // nothing written
}

TEST_F(LevelTable, TheNextAvailableLevelFollowsTheFurthestProgress) {
  struct Case {
    int environmentMax, levelMax;
    int environment, level;
  };
  for (const Case& k : {Case{2, 3, 2, 3}, Case{2, 6, 3, 0}, Case{5, 4, 6, 0}, Case{1, 0, 1, 0}, Case{0, 5, 0, 0}}) {
    WriteProgress(k.environmentMax, k.levelMax);
    w_.CallScript("scr_init_levels");
    EXPECT_EQ(w_.Global(v::nextAvailableEnvironment), k.environment) << k.environmentMax << ", " << k.levelMax;
    EXPECT_EQ(w_.Global(v::nextAvailableLevel), k.level) << k.environmentMax << ", " << k.levelMax;
  }
}

TEST_F(LevelTable, RecordsAreWrittenOnlyWhileBothMaximaAreZero) {
  WriteProgress(0, 5);  // still in the village, but not at its start
  w_.CallScript("scr_init_levels");
  EXPECT_FALSE(Record("room_forest_iria_plain", "knot0").has_value());
  EXPECT_EQ(Knot("room_forest_iria_plain", 0), 0);
  EXPECT_EQ(Knot("room_palace_boss", 0), -4);
}

TEST_F(LevelTable, ErasingResetsProgressAndTheFirstThreeKnotsOfEveryLevel) {
  w_.CallScript("scr_init_levels");
  WriteProgress(3, 4);
  std::string text = *w_.ReadSave("save1.ini");
  for (const char* room : {"room_forest_iria_plain", "room_tut_ice", "room_palace_sewers"}) {
    text += std::string("[") + room + "]\r\nknot0=\"1\"\r\nknot1=\"1\"\r\nknot2=\"1\"\r\nknot3=\"1\"\r\nknot4=\"1\"\r\n";
  }
  w_.WriteSave("save1.ini", text);
  w_.SetGlobal(v::tutorialProgress, 9);
  w_.SetGlobal(v::tutorialPopulateEnemies, 1);
  w_.SetGlobal(v::tutorialCaptured, 1);
  w_.SetGlobal(v::currentLevelMax, 4);
  const std::vector<BuiltinCall>& stops = w_.SpyBuiltin("audio_stop_all");

  w_.CallScript("scr_erase_save_data");
  for (const char* key : {"currentLevel", "currentLevelMax", "nextLevel", "currentEnvironment", "nextEnvironment",
                          "currentEnvironmentMax"}) {
    EXPECT_EQ(Record("levels", key), "0") << key;
  }
  for (const char* room : {"room_forest_iria_plain", "room_tut_ice", "room_palace_sewers"}) {
    for (const char* key : {"knot0", "knot1", "knot2"}) EXPECT_EQ(Record(room, key), "0") << room << " " << key;
    for (const char* key : {"knot3", "knot4"}) EXPECT_EQ(Record(room, key), "1") << room << " " << key;
  }
  EXPECT_EQ(Record("room_tut_firebounce", "knot2"), "0");       // trial rooms are reset as well
  EXPECT_FALSE(Record("room_village_start", "knot0").has_value());  // the village row is not
  EXPECT_EQ(stops.size(), 1u);
  EXPECT_EQ(w_.Global(v::tutorialProgress), 0);
  EXPECT_EQ(w_.Global(v::tutorialPopulateEnemies), 0);
  EXPECT_EQ(w_.Global(v::tutorialCaptured), 0);
  EXPECT_EQ(w_.Global(v::currentLevelMax), 4);  // memory is left to the caller
}

TEST_F(LevelTable, ErasingStopsThePadsOfPlayersWithOne) {
  w_.CallScript("scr_init_levels");
  w_.FakeBuiltin("gamepad_is_connected", [](const Ctx&, const std::vector<Val>& a) { return Val(a.at(0) == 1); });
  const std::vector<BuiltinCall>& motors = w_.SpyBuiltin("gamepad_set_vibration");
  struct Player {
    double gamepad;
    bool cleared;
  };
  const std::vector<Player> players = {{-1, false}, {0, true}, {1, true}, {-0.5, true}};
  std::vector<CInstance*> made;
  for (const Player& p : players) {
    CInstance* player = w_.Create("obj_player", 0, 0);
    w_.Set(player, v::gamepad, p.gamepad);
    w_.Set(player, v::vibrating, 1);
    w_.Set(player, v::vibratingTimer, 20);
    made.push_back(player);
  }
  w_.CallScript("scr_erase_save_data");
  for (size_t i = 0; i < players.size(); ++i) {
    EXPECT_EQ(w_.Get(made[i], v::vibrating), players[i].cleared ? 0 : 1) << players[i].gamepad;
    EXPECT_EQ(w_.Get(made[i], v::vibratingTimer), players[i].cleared ? 0 : 20) << players[i].gamepad;
  }
  // Only the connected pad's motors are stopped.
  ASSERT_EQ(motors.size(), 1u);
  EXPECT_EQ(motors[0].args, (std::vector<Val>{1, 0, 0}));
}

}  // namespace
}  // namespace kv::game::test
