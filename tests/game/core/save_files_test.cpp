// The settings files: one number written into the active save slot as
// whole-number text, switching the active slot, and the choice of the room
// that follows the start-up room.
#include <gtest/gtest.h>

#include "game/core/api/api.h"
#include "tests/game/core/save_slot_support.h"

namespace kv::game::test {
namespace {

TEST(SaveFiles, ScrIniWritesAWholeNumberIntoTheActiveSlot) {
  GameWorld w;
  ASSERT_TRUE(w.Load());
  w.SetGlobal(v::profile, 2);
  w.CallScript("scr_ini", {"upgrades", "upgradePointsFire", 2.6});
  EXPECT_EQ(w.ReadIni("save2.ini", "upgrades", "upgradePointsFire"), "3");
  EXPECT_FALSE(w.ReadSave("save0.ini").has_value());

  struct Case {
    double value;
    const char* text;
  };
  for (const Case& k : {Case{0, "0"}, Case{1, "1"}, Case{-1, "-1"}, Case{12.4, "12"}, Case{-2.6, "-3"},
                        Case{1e6, "1000000"}}) {
    w.CallScript("scr_ini", {"options_controls", "ps4gamepad", k.value});
    EXPECT_EQ(w.ReadIni("save2.ini", "options_controls", "ps4gamepad"), k.text) << k.value;
  }
  // One file is open at a time: the script closed the slot behind it.
  w.Call("ini_open", {w.Global("working_directory") + "save2.ini"});
  EXPECT_EQ(w.Call("ini_read_real", {"upgrades", "upgradePointsFire", -7}), 3);
  w.Call("ini_close");
}

TEST(SaveFiles, ProfileChangeWritesTheProfileFileThenRedirectsEverySlotAccess) {
  GameWorld w;
  ASSERT_TRUE(w.Load());
  w.SetGlobal(v::profile, 0);
  ASSERT_FALSE(w.ReadSave("profile.ini").has_value());
  w.CallScript("scr_profile_change", {3});
  EXPECT_EQ(w.ReadIni("profile.ini", "profile", "defaultProfile"), "3");
  EXPECT_EQ(w.Global(v::profile), 3);

  w.CallScript("scr_ini", {"fireAbilities", "fireCapture", 1});
  EXPECT_EQ(w.ReadIni("save3.ini", "fireAbilities", "fireCapture"), "1");
  EXPECT_FALSE(w.ReadSave("save0.ini").has_value());
  // Reads follow the slot too, and the defaults file keeps its own name.
  w.WriteSave("save3.ini", "[fireAbilities]\r\nfireBounce=\"4\"\r\n");
  w.CallScript("scr_save_file_open");
  EXPECT_EQ(w.Call("ini_read_real", {"fireAbilities", "fireBounce", 0}), 4);
  w.Call("ini_close");
  w.WriteSave("savedefault.ini", "[options_gameplay]\r\nemberlashLifetimeTimer=\"9\"\r\n");
  w.CallScript("scr_save_default_open");
  EXPECT_EQ(w.Call("ini_read_real", {"options_gameplay", "emberlashLifetimeTimer", 6}), 9);
  w.Call("ini_close");
}

class NextRoom : public ::testing::Test {
 protected:
  void SetUp() override {
    // The room after the start room in room order, then the two rooms the
    // choice names.
    w_.AddRoom(RoomSpec{.name = "room_after_start"});
    w_.AddRoom(RoomSpec{.name = "room_performance"});
    w_.AddRoom(RoomSpec{.name = "room_title"});
    ASSERT_TRUE(w_.Load());
  }
  std::string Leave(double debugKeys, double logos) {
    w_.SetGlobal(v::debugKeys, debugKeys);
    w_.SetGlobal(v::showStartupLogos, logos);
    w_.CallScript("scr_init_next_room");
    w_.Step();
    return w_.CurrentRoom();
  }
  GameWorld w_;
};

TEST_F(NextRoom, FirstRunMarksThePerformanceTestAndGoesToItsRoom) {
  EXPECT_EQ(Leave(0, 1), "room_performance");
  EXPECT_EQ(w_.ReadIni("profile.ini", "profile", "performanceTestPassed"), "0.000000");
}

TEST_F(NextRoom, DebugKeysTakeTheNextRoomAndLogosOffTheTitleOverridesBoth) {
  struct Case {
    double debugKeys, logos;
    const char* room;
  };
  for (const Case& k : {Case{0, 1, "room_performance"}, Case{1, 1, "room_after_start"}, Case{1, 0, "room_title"},
                        Case{0, 0, "room_title"}, Case{0.5, 0.6, "room_performance"}, Case{0.6, 0.5, "room_title"}}) {
    w_.GoToRoom("room_test");
    EXPECT_EQ(Leave(k.debugKeys, k.logos), k.room) << "debugKeys " << k.debugKeys << ", logos " << k.logos;
  }
}

TEST_F(NextRoom, AStoredTestResultIsLeftAsItIs) {
  for (const char* stored : {"0", "1"}) {
    const std::string text = std::string("[profile]\r\ndefaultProfile=\"1\"\r\nperformanceTestPassed=\"") + stored +
                             "\"\r\n";
    w_.WriteSave("profile.ini", text);
    w_.GoToRoom("room_test");
    EXPECT_EQ(Leave(0, 1), "room_performance");
    EXPECT_EQ(w_.ReadSave("profile.ini"), text) << stored;
  }
}

}  // namespace
}  // namespace kv::game::test
