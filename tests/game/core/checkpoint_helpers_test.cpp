// The rooms that forbid saving, and copying a one-dimensional array into a
// snapshot copy.
#include <gtest/gtest.h>

#include "game/core/api/api.h"
#include "tests/game/core/save_slot_support.h"

namespace kv::game::test {
namespace {

Val Array(std::initializer_list<double> items) {
  Val a;
  int i = 0;
  for (double item : items) a[i++] = item;
  return a;
}

std::vector<double> Items(GameWorld& w, const Val& a) {
  std::vector<double> out;
  const int n = w.Call("array_length_1d", {a}).i32();
  for (int i = 0; i < n; ++i) out.push_back(a[i].num());
  return out;
}

TEST(CheckpointHelpers, TheSourceIsCopiedInAndSurplusEntriesBecomeNoone) {
  GameWorld w;
  ASSERT_TRUE(w.Load());
  struct Case {
    Val source, destination;
    std::vector<double> result;
  };
  const Case cases[] = {
      {Array({3, 5}), Array({1, 1, 1, 1}), {3, 5, -4, -4}},
      {Array({3, 5, 7}), Array({1}), {3, 5, 7}},
      {w.Call("array_create", {0}), Array({1, 1}), {-4, -4}},
      {Array({2}), Val(0), {2}},
  };
  for (const Case& k : cases) {
    const Val result = w.CallScript("scr_array_checkpoint", {k.source, k.destination, 99});
    EXPECT_EQ(Items(w, result), k.result);
  }
}

TEST(CheckpointHelpers, TheCallersArrayIsCopiedBeforeItIsWritten) {
  GameWorld w;
  ASSERT_TRUE(w.Load());
  w.SetGlobal(v::save_keyArray, Array({1, 1, 1}));
  w.SetGlobal(v::keyArray, Array({8, 9}));
  const Val result = w.CallScript("scr_array_checkpoint", {w.Global(v::keyArray), w.Global(v::save_keyArray)});
  EXPECT_EQ(Items(w, result), (std::vector<double>{8, 9, -4}));
  EXPECT_EQ(Items(w, w.Global(v::save_keyArray)), (std::vector<double>{1, 1, 1}));
  EXPECT_EQ(Items(w, w.Global(v::keyArray)), (std::vector<double>{8, 9}));
}

class DontSaveHere : public ::testing::Test {
 protected:
  static constexpr const char* kNoSaveRooms[] = {
      "room_tut_upgrade",           "room_cutscene_dade_rescue",   "room_cutscene_forest_end",
      "room_cutscene_cave_start",   "room_cutscene_cave_end",      "room_cutscene_snow_start",
      "room_cutscene_snow_end",     "room_palace_boss",            "room_cutscene_palace_end",
      "room_cutscene_boss_start",   "room_cutscene_boss_map",      "room_cutscene_boss_mountain",
      "room_cutscene_boss_downtown", "room_cutscene_end_map",      "room_tut_water_capture",
      "room_tut_earth_capture",     "room_tut_cat",                "room_tut_cat_fire",
      "room_credits"};
  void SetUp() override {
    for (const char* room : kNoSaveRooms) w_.AddRoom(RoomSpec{.name = room});
    w_.AddRoom(RoomSpec{.name = "room_forest_iria_plain"});
    ASSERT_TRUE(w_.Load());
  }
  Val AskIn(const std::string& room, const Val& roomType) {
    w_.GoToRoom(room);
    w_.SetGlobal(v::roomType, roomType);
    return w_.CallScript("scr_dont_save_here");
  }
  GameWorld w_;
};

TEST_F(DontSaveHere, TheListedRoomsNeverAllowSaving) {
  for (const char* room : kNoSaveRooms) EXPECT_EQ(AskIn(room, 1), 1) << room;
}

TEST_F(DontSaveHere, OtherRoomsAllowSavingUnlessTheyAreVillageRooms) {
  struct Case {
    Val roomType;
    double answer;
  };
  for (const Case& k : {Case{1, 0}, Case{0, 1}, Case{5, 0}, Case{1e-11, 1}, Case{"0", 0}}) {
    EXPECT_EQ(AskIn("room_forest_iria_plain", k.roomType), k.answer) << k.roomType;
  }
  EXPECT_EQ(AskIn("room_palace_boss", 3), 1);
  EXPECT_EQ(AskIn("room_palace_boss", 0), 1);
}

}  // namespace
}  // namespace kv::game::test
