// Linking the archive's code to the game's functions by the names derived
// from the archive, with builder-made archives.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/code.h"
#include "engine/runner/startup/compiled_game.h"
#include "engine/world/room_record.h"
#include "tests/game/fixtures/fixture_log.h"
#include "game/core/api/api.h"
#include "tests/game/support/game_world.h"

namespace kv::game::test {
namespace {

int Occurrences(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class LinkByName : public ::testing::Test {
 protected:
  void SetUp() override { FixtureLog().clear(); }
};

TEST_F(LinkByName, RoomAndInstanceCreationCodesRunInRoomStartOrder) {
  GameWorld w;
  w.desc().code_chunk = true;  // the builder's own code names differ: the derived names win
  w.room().name = "room_cc_order";
  w.room().creation_code = true;
  w.Place("obj_cc_probe", 10, 10).Place("obj_cc_probe", 20, 20);
  w.room().instances[0].creation_code = true;
  w.room().instances[1].creation_code = true;
  ASSERT_TRUE(w.Load());

  // Code numbers: the probe's two events 0 and 1, the room's creation code
  // 2, the instances' creation codes 3 and 4 (the fixture's names).
  const CRoom* room = Room_Get(0);
  ASSERT_NE(room, nullptr);
  ASSERT_EQ(Code_Get(room->instances[0].creationCode)->index, 3);
  ASSERT_EQ(Code_Get(room->instances[1].creationCode)->index, 4);
  EXPECT_STREQ(Code_Get(room->instances[0].creationCode)->name, "qvs_RoomCC_room_cc_order_3_Create");

  const std::vector<std::string> expected = {
      "create 100000", "creation code 3 100000", "create 100001", "creation code 4 100001",
      "room creation code", "room start 100000", "room start 100001"};
  EXPECT_EQ(FixtureLog(), expected);
  EXPECT_TRUE(CompiledGame_LastLink().missing.empty());
  EXPECT_EQ(CompiledGame_LastLink().linked, 5);
}

TEST_F(LinkByName, MissingFunctionsAreListedOnceAndDoNothing) {
  GameWorld w;
  archive::ObjectDesc ghost;
  ghost.name = "obj_ghost";
  ghost.events = {{archive::kEvCreate, 0, ""}, {archive::kEvStep, 0, ""}};
  w.desc().objects.push_back(ghost);
  w.Place("obj_ghost", 0, 0).Place("obj_ghost", 5, 5);
  ASSERT_TRUE(w.Load());

  const std::vector<std::string>& missing = CompiledGame_LastLink().missing;
  EXPECT_EQ(missing, (std::vector<std::string>{"qvs_Object_obj_ghost_Create_0", "qvs_Object_obj_ghost_Step_0"}));
  EXPECT_EQ(Occurrences(w.DebugOutput(), "qvs_Object_obj_ghost_Create_0"), 1) << w.DebugOutput();
  EXPECT_EQ(Occurrences(w.DebugOutput(), "Compiled functions missing (2)"), 1);
  w.Step(3);  // the events run and do nothing
  EXPECT_EQ(w.InstancesOf("obj_ghost").size(), 2u);
}

TEST_F(LinkByName, OneCodeUnderTwoNamesFailsTheLoad) {
  GameWorld w;
  for (const char* name : {"obj_a", "obj_b"}) {
    archive::ObjectDesc o;
    o.name = name;
    o.events = {{archive::kEvCreate, 0, "shared_code"}};  // one code number for both
    w.desc().objects.push_back(o);
  }
  std::string error;
  EXPECT_FALSE(w.LoadOnly(&error));
  EXPECT_NE(error.find("is named both qvs_Object_obj_a_Create_0 and qvs_Object_obj_b_Create_0"), std::string::npos)
      << error;
}

TEST_F(LinkByName, CollisionEventsAreNamedByTheOtherObject) {
  GameWorld w;
  bool ran = false;
  w.FakeEvent("obj_barrel", "Collision", "obj_wall", [&](Ctx&) { ran = true; });
  w.UseObject("obj_wall").UseObject("obj_barrel");
  ASSERT_TRUE(w.Load());
  EXPECT_TRUE(CompiledGame_LastLink().missing.empty());
  CInstance* barrel = w.Create("obj_barrel", 0, 0);
  CInstance* wall = w.Create("obj_wall", 0, 0);
  w.RunEvent(barrel, ev::kCollision, w.ObjectIndex("obj_wall"), wall);
  EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace kv::game::test
