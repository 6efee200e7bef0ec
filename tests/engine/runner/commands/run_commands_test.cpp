// The run commands on a loaded game: instance creation and change checks,
// and the room changes with their fatal errors.
#include <functional>

#include "tests/engine/runner/commands/commands_fixture.h"

namespace kv::commands_test {
namespace {

TEST_F(CommandsTest, CreatingAMissingObjectIsReportedAndRunsNoEvent) {
  const int before = InstanceCount();
  EXPECT_EQ(Instance_CreateWithEvents(5, 5, 12), nullptr);
  EXPECT_NE(LastErrorText().find("Creating instance for non-existing object: 12"), std::string::npos);
  EXPECT_EQ(InstanceCount(), before);
  EXPECT_TRUE(Created().empty());

  CInstance* made = Instance_CreateWithEvents(5, 5, kWall);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(Created(), std::vector<int>{kWall});
  EXPECT_TRUE(made->create_done);
  EXPECT_EQ(Instance_Find(made->id), made);
}

TEST_F(CommandsTest, ChangingIntoTheSameObjectOrAMissingOneRunsNoEvent) {
  CInstance* player = FirstOf(kPlayer);
  Instance_ChangeObject(player, kPlayer, true);
  Instance_ChangeObject(player, 40, true);
  EXPECT_NE(LastErrorText().find("Asking to change into non-existing object: 40"), std::string::npos);
  EXPECT_TRUE(Created().empty());
  EXPECT_EQ(player->object_index, kPlayer);
  Instance_ChangeObject(player, kWall, true);
  EXPECT_EQ(Created(), std::vector<int>{kWall});
}

TEST_F(CommandsTest, DestroyingTwiceCountsOneRemoval) {
  CInstance* wall = FirstOf(kWall);
  const int pending = Instance_PendingRemovalCount();
  Instance_DestroyOne(wall);
  Instance_DestroyOne(wall);
  EXPECT_EQ(Instance_PendingRemovalCount(), pending + 1);
}

struct RoomCase {
  const char* what;
  int startRoom;
  std::function<void()> command;
  const char* error;  // null: no error
  int pending;
};

TEST_F(CommandsTest, RoomChangesSetThePendingCodeOrFailFatally) {
  const RoomCase cases[] = {
      {"next from the first", kRoomA, [] { Room_GotoNext(); }, nullptr, kRoomB},
      {"next from the last", kRoomB, [] { Room_GotoNext(); }, "Moving to next room after the last room.", -400},
      {"previous from the first", kRoomA, [] { Room_GotoPrevious(); },
       "Moving to previous room before the first room.", -400},
      {"previous from the last", kRoomB, [] { Room_GotoPrevious(); }, nullptr, kRoomA},
      {"goto a room", kRoomA, [] { Room_Goto(kRoomB); }, nullptr, kRoomB},
      {"goto a missing room", kRoomA, [] { Room_Goto(7); }, "Unexisting room number: 7", -400},
      {"restart", kRoomB, [] { Room_Restart(); }, nullptr, kRoomB},
  };
  for (const RoomCase& c : cases) {
    SCOPED_TRACE(c.what);
    if (World_CurrentRoomIndex() != c.startRoom) Room_SwitchTo(c.startRoom);
    ASSERT_EQ(World_CurrentRoomIndex(), c.startRoom);
    World_NewRoomCode() = -1;
    std::string error;
    try {
      c.command();
    } catch (const ScriptError& e) {
      error = e.message();
    }
    EXPECT_EQ(error, c.error ? c.error : "");
    EXPECT_EQ(World_NewRoomCode(), c.pending);
  }
}

}  // namespace
}  // namespace kv::commands_test
