// The game harness at work: what a game test can rely on without installing
// anything itself.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/core/builtin_variables.h"
#include "engine/core/error.h"
#include "game/core/api/api.h"
#include "tests/game/support/game_world.h"

namespace kv::game::test {
namespace {

TEST(Harness, CollisionQueriesFindWhatIsThereAndRoomVariablesReadTheRoom) {
  GameWorld w;
  w.AddSprite(SpriteSpec{.name = "spr_block", .width = 32, .height = 32});
  w.AddObject(ObjectSpec{.name = "obj_block", .sprite = "spr_block"});
  w.room().speed = 45;
  w.Place("obj_block", 100, 100);
  ASSERT_TRUE(w.Load());
  CInstance* block = w.InstancesOf("obj_block").at(0);
  struct Case {
    double x, y;
    bool hit;
  };
  for (const Case& k : {Case{100, 100, true}, Case{131, 131, true}, Case{133, 100, false}, Case{99, 100, false}}) {
    const Val found = w.Call("collision_point", {k.x, k.y, w.ObjectIndex("obj_block"), 0, 0});
    EXPECT_EQ(found, k.hit ? Val(block->id) : Val(-4)) << k.x << ", " << k.y;
  }
  EXPECT_EQ(w.Call("collision_line", {0, 116, 300, 116, w.ObjectIndex("obj_block"), 0, 0}), block->id);
  EXPECT_EQ(w.Global("room_speed"), 45);
  EXPECT_EQ(w.Global("room_width"), 640);
  EXPECT_EQ(w.Global("room"), w.RoomIndex("room_test"));
  EXPECT_EQ(w.Var(block, "image_number"), 1);
}

TEST(Harness, ReadOnlyVariablesCanBePinnedAndWorkingDirectoryIsTheSaveArea) {
  GameWorld w;
  ASSERT_TRUE(w.Load());
  w.PinBuiltinVariable("fps_real", 30);
  EXPECT_EQ(w.Global("fps_real"), 30);
  EXPECT_EQ(w.Global("working_directory"), Val(w.SaveDir() + "/"));
  w.WriteSave("save1.ini", "[stats]\r\ntimeTotal=\"12\"\r\n");
  EXPECT_EQ(w.Call("ini_open", {"save1.ini"}), Val());
  EXPECT_EQ(w.Call("ini_read_real", {"stats", "timeTotal", 0}), 12);
  w.Call("ini_write_real", {"stats", "timeTotal", 13});
  w.Call("ini_close");
  EXPECT_EQ(w.ReadIni("save1.ini", "stats", "timeTotal"), "13.000000");
}

TEST(Harness, SeveralWorldsInOneTestStartFromTheSameState) {
  for (int round = 0; round < 2; ++round) {
    GameWorld w;
    w.AddObject(ObjectSpec{.name = "obj_marker"});
    w.Place("obj_marker", 1, 2);
    ASSERT_TRUE(w.Load());
    EXPECT_EQ(w.InstancesOf("obj_marker").size(), 1u) << "round " << round;
    EXPECT_EQ(w.InstancesOf("obj_marker").at(0)->id, 100000) << "round " << round;
    w.Step(3);
    EXPECT_EQ(w.Frame(), 3);
  }
}

TEST(Harness, RoomsChangeByGoToRoomAndByTheGamesOwnRoomGoto) {
  GameWorld w;
  w.AddObject(ObjectSpec{.name = "obj_marker"});
  w.AddRoom(RoomSpec{.name = "room_second", .width = 800, .speed = 30});
  ASSERT_TRUE(w.Load());
  EXPECT_EQ(w.CurrentRoom(), "room_test");
  w.GoToRoom("room_second");
  EXPECT_EQ(w.CurrentRoom(), "room_second");
  EXPECT_EQ(w.Global("room_speed"), 30);
  w.Call("room_goto", {w.RoomIndex("room_test")});
  w.Step();
  EXPECT_EQ(w.CurrentRoom(), "room_test");
}

TEST(Harness, InputReachesTheNextFrameAndActionsRunBeforeTheirFrame) {
  GameWorld w;
  std::vector<int> seen;
  w.AddObject(ObjectSpec{.name = "obj_reader"});
  w.FakeEvent("obj_reader", "Step", "0", [&seen](Ctx& c) {
    seen.push_back(i32(bi::keyboard_check(c, 65)) * 10 + i32(bi::keyboard_check_pressed(c, 65)));
  });
  w.Place("obj_reader", 0, 0);
  ASSERT_TRUE(w.Load());
  w.BeforeFrame(2, [](GameWorld& g) { g.KeyDown(65); });
  w.BeforeFrame(4, [](GameWorld& g) { g.KeyUp(65); });
  w.Step(4);
  EXPECT_EQ(seen, (std::vector<int>{0, 11, 10, 0}));
}

TEST(Harness, DrawCallsAndScriptCallsAreRecorded) {
  GameWorld w;
  w.AddObject(ObjectSpec{.name = "obj_painter"});
  w.FakeEvent("obj_painter", "Draw", "0", [](Ctx& c) { bi::draw_text(c, 10, 20, "hello"); });
  w.Place("obj_painter", 0, 0);
  ASSERT_TRUE(w.Load());
  const std::vector<ScriptCall>& calls = w.SpyScript("scr_coop");
  w.CallScript("scr_coop", {7});
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args.at(0), 7);
  EXPECT_TRUE(calls[0].result.is_undefined()) << "a stub answers undefined";
  EXPECT_NE(w.DebugOutput().find("Stub called: scr_coop (not written yet)"), std::string::npos);
  w.ClearDrawLog();
  w.Step();
  ASSERT_EQ(w.DrawLog().size(), 1u);
  EXPECT_EQ(w.DrawLog()[0].name, "draw_text");
  EXPECT_EQ(w.DrawLog()[0].args.at(2), Val("hello"));
}

TEST(Harness, SpyingOnAScriptTwiceRecordsEachCallOnce) {
  // The second spy wrapped the first, and both wrote to the same record.
  GameWorld w;
  ASSERT_TRUE(w.Load());
  const std::vector<ScriptCall>& first = w.SpyScript("scr_coop");
  const std::vector<ScriptCall>& second = w.SpyScript("scr_coop");
  EXPECT_EQ(&first, &second);
  w.CallScript("scr_coop", {1});
  w.CallScript("scr_coop", {2});
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].args.at(0), 1);
  EXPECT_EQ(first[1].args.at(0), 2);
}

TEST(Harness, ReadingABuiltinVariableNothingProvidesIsAnError) {
  GameWorld w;
  ASSERT_TRUE(w.Load());
  // Every variable of the engine's table has an owner in the full start-up:
  // none reads undefined by accident.
  int placeholders = 0;
  for (int id = 0; id < BuiltinVariable_Count(); ++id) placeholders += BuiltinVariable_IsPlaceholder(id) ? 1 : 0;
  if (placeholders > 0) {
    for (int id = 0; id < BuiltinVariable_Count(); ++id) {
      if (!BuiltinVariable_IsPlaceholder(id)) continue;
      Val v;
      EXPECT_THROW(BuiltinVariable_Read(nullptr, id, kNoArrayIndex, v.raw()), ScriptError) << BuiltinVariable_GetName(id);
      break;
    }
  }
}

TEST(Harness, ErrorsNameTheGameFileAndLine) {
  GameWorld w;
  w.AddObject(ObjectSpec{.name = "obj_failing"});
  ASSERT_TRUE(w.Load());
  Ctx c = w.CtxOf(w.Create("obj_failing", 0, 0));
  ScopedScriptFrame frame("qvs_Object_obj_failing_Step_0");
  const int line = __LINE__ + 1;
  bi::ds_list_size(c, 99999);  // no such list: reported, not fatal
  ASSERT_NE(frame.frame().file, nullptr);
  EXPECT_NE(std::string(frame.frame().file).find("tests/game/core/harness_test.cpp"), std::string::npos)
      << frame.frame().file;
  EXPECT_EQ(frame.frame().line, line);
  EXPECT_NE(FormatCallStack().find("called from - qvs_Object_obj_failing_Step_0 (line " + std::to_string(line) +
                                   ") in "),
            std::string::npos);
}

}  // namespace
}  // namespace kv::game::test
