// Slopes lend every body that touches them a wall block of its own and keep
// it under the body on the slope line.
#include <gtest/gtest.h>

#include "game/core/api/api.h"
#include "tests/game/bodies/terrain_world.h"

namespace kv::game::test {
namespace {

// The slope at (200, 200): its box spans 184..311 x 183..215 (128 x 32 with
// the origin at (16, 16) and the box from row -1). Its line rises one
// pixel for every four from the left edge: a wall's y is
// 231 - ceil((x - 184) / 4), its top edge 16 above.
class Slopes : public ::testing::Test, public TerrainWorld {
 protected:
  Slopes() : TerrainWorld({"obj_slope"}) {}
  void SetUp() override {
    ASSERT_TRUE(Start());
    texts = &w.SpyScript("scr_draw_text_outline");
    slope = w.Create("obj_slope", 200, 200);
  }
  std::vector<double> Walls(CInstance* s) {
    std::vector<double> ids;
    const Val list = w.Get(s, v::walls);
    const int n = static_cast<int>(w.Call("ds_list_size", {list}).num());
    for (int i = 0; i < n; ++i) ids.push_back(w.Call("ds_list_find_value", {list, i}).num());
    return ids;
  }
  CInstance* WallOf(CInstance* s, size_t i) { return w.Find(Walls(s).at(i)); }

  CInstance* slope = nullptr;
  const std::vector<ScriptCall>* texts = nullptr;
};

TEST_F(Slopes, TheSlopeCollidesAsABox) {
  EXPECT_EQ(w.Get(slope, bv::bbox_left), 184);
  EXPECT_EQ(w.Get(slope, bv::bbox_right), 311);
  EXPECT_EQ(w.Get(slope, bv::bbox_top), 183);
  EXPECT_EQ(w.Get(slope, bv::bbox_bottom), 215);
  EXPECT_EQ(Walls(slope).size(), 0u);
}

TEST_F(Slopes, ABodyThatTouchesTheSlopeGetsAWallThatFollowsTheLine) {
  struct Case {
    const char* name;
    double x;
    double wallY;  // from the second step on
  };
  const std::vector<Case> cases = {
      {"near the left edge", 216, 223},       // 231 - ceil(8)
      {"further up", 300, 202},               // 231 - ceil(29)
      {"between pixels", 218, 222},           // 231 - ceil(8.5)
      {"left of the box", 180, 232},          // 231 - ceil(-1): below the bottom edge
      {"further left of the box", 178, 232},  // ceil(-1.5) rounds towards 0
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* body = Body(k.x, 180);
    w.Step();  // the collision pass gives the body its wall, right below it
    ASSERT_EQ(Walls(slope).size(), 1u);
    CInstance* wall = WallOf(slope, 0);
    EXPECT_EQ(w.Get(wall, bv::object_index), w.ObjectIndex("obj_wall"));
    EXPECT_EQ(w.Get(wall, bv::x), k.x);
    EXPECT_EQ(w.Get(wall, bv::y), 212);
    EXPECT_EQ(w.Get(wall, v::slopeWall), 1);
    EXPECT_EQ(w.Get(wall, v::parent), Id(body));
    w.Step();  // the slope's step moves it onto the line and sets the body on it
    EXPECT_EQ(w.Get(wall, bv::y), k.wallY);
    EXPECT_EQ(w.Get(body, v::vC), Id(wall));
    EXPECT_EQ(w.Get(body, bv::y), k.wallY - 32);
    w.Call("instance_destroy", {Id(body)});
    w.Step();
    w.Call("ds_list_clear", {w.Get(slope, v::walls)});
    for (CInstance* i : w.InstancesOf("obj_wall")) w.Call("instance_destroy", {Id(i)});
    w.Step();
  }
}

TEST_F(Slopes, ABodyKeepsOneWallWhileItTouchesTheSlope) {
  CInstance* body = Body(216, 180);
  w.Step(5);
  ASSERT_EQ(Walls(slope).size(), 1u);
  EXPECT_EQ(w.Get(body, v::vC), Walls(slope)[0]);
  EXPECT_EQ(w.InstancesOf("obj_wall").size(), 1u);
}

TEST_F(Slopes, TheWallNeverRisesAboveTheTopOfTheBox) {
  w.Set(slope, bv::image_xscale, 0.25);
  w.Set(slope, bv::image_yscale, 0.25);
  const double right = w.Get(slope, bv::bbox_right).num();
  CInstance* body = Body(right + 7, w.Get(slope, bv::bbox_top).num() - 2);
  w.Set(body, v::jumping, 1);  // stays where it is
  w.Step(2);
  ASSERT_EQ(Walls(slope).size(), 1u);
  EXPECT_EQ(w.Get(WallOf(slope, 0), bv::y), w.Get(slope, bv::bbox_top) + 1);
}

TEST_F(Slopes, AMirroredSlopeRunsDownFromItsLeftEdge) {
  w.Set(slope, bv::image_xscale, -1);
  const double left = w.Get(slope, bv::bbox_left).num();
  const double bottom = w.Get(slope, bv::bbox_bottom).num();
  CInstance* body = Body(left + 40, 180);
  w.Step(2);
  ASSERT_EQ(Walls(slope).size(), 1u);
  EXPECT_EQ(w.Get(WallOf(slope, 0), bv::y), bottom + 16 + 10);  // - ceil(-10)
  EXPECT_EQ(w.Get(body, bv::y), bottom + 16 + 10 - 32);
}

TEST_F(Slopes, AMovingOrJumpingBodyIsNotSetOnItsWall) {
  struct Case {
    const char* name;
    double vsp, jumping;
  };
  for (const Case& k : {Case{"falling", 2, 0}, Case{"jumping", 0, 1}}) {
    SCOPED_TRACE(k.name);
    CInstance* body = Body(216, 180);
    w.Set(body, v::vsp, k.vsp);
    w.Set(body, v::jumping, k.jumping);
    w.Step(2);
    CInstance* wall = WallOf(slope, 0);
    EXPECT_EQ(w.Get(wall, bv::y), 223) << "the wall still follows the line";
    EXPECT_EQ(w.Get(body, bv::y), 180);
    EXPECT_EQ(w.Get(body, v::vC), k::noone);
    w.Call("instance_destroy", {Id(body)});
    w.Call("ds_list_clear", {w.Get(slope, v::walls)});
    w.Step();
  }
}

TEST_F(Slopes, AHeldBodyGetsNoWallButKeepsOneItHas) {
  CInstance* held = Body(216, 180);
  w.Set(held, v::bodyState, 24);
  w.Step(2);
  EXPECT_EQ(Walls(slope).size(), 0u);
  CInstance* picked = Body(260, 180);
  w.Step();
  ASSERT_EQ(Walls(slope).size(), 1u);
  w.Set(picked, v::bodyState, 24);
  w.Set(picked, bv::x, 280);
  w.Step();
  EXPECT_EQ(w.Get(WallOf(slope, 0), bv::x), 280) << "its wall goes on following it";
  EXPECT_EQ(w.Get(picked, bv::y), 231 - 24 - 32);
}

TEST_F(Slopes, ABodyTouchingTwoSlopesGetsOneWallFromEach) {
  CInstance* second = w.Create("obj_slope", 200 + 120, 200);  // its box starts at 304
  CInstance* body = Body(308, 180);
  w.Step();
  EXPECT_EQ(Walls(slope).size(), 1u);
  EXPECT_EQ(Walls(second).size(), 1u);
  EXPECT_NE(Walls(slope)[0], Walls(second)[0]);
  (void)body;
}

TEST_F(Slopes, AWallGoesWhenItsBodyLeavesAndTheNextEntryWaitsAStep) {
  CInstance* first = Body(216, 180);
  w.Step();
  CInstance* second = Body(260, 180);
  w.Step();
  ASSERT_EQ(Walls(slope).size(), 2u);
  CInstance* firstWall = WallOf(slope, 0);
  CInstance* secondWall = WallOf(slope, 1);
  const double firstWallId = Id(firstWall);
  const Val secondWallY = w.Get(secondWall, bv::y);
  w.Set(first, bv::x, 600);   // off the slope
  w.Set(second, bv::x, 280);  // along it
  w.Set(second, v::jumping, 1);
  w.Step();
  EXPECT_FALSE(w.Alive(firstWallId));
  EXPECT_EQ(w.Get(first, v::movementState), 0) << "a slope's wall leaves its body alone when it goes";
  ASSERT_EQ(Walls(slope).size(), 1u);
  EXPECT_EQ(w.Get(secondWall, bv::x), 260) << "the entry that moved up waits for the next step";
  EXPECT_EQ(w.Get(secondWall, bv::y), secondWallY);
  w.Step();
  EXPECT_EQ(w.Get(secondWall, bv::x), 280);
  EXPECT_EQ(w.Get(secondWall, bv::y), 231 - 24);
}

TEST_F(Slopes, EntriesOfGoneWallsOrBodiesStayAndABodyGetsANewWall) {
  CInstance* body = Body(216, 180);
  CInstance* other = Body(280, 180);
  w.Step(2);
  ASSERT_EQ(Walls(slope).size(), 2u);
  CInstance* otherWall = WallOf(slope, 1);
  const Val otherWallY = w.Get(otherWall, bv::y);
  w.Call("instance_destroy", {Walls(slope)[0]});  // the body's wall, by other code
  w.Call("instance_destroy", {Id(other)});        // the other wall's body
  w.Step();
  const std::vector<double> entries = Walls(slope);
  ASSERT_EQ(entries.size(), 3u) << "both old entries stay; the body got a new wall";
  EXPECT_EQ(w.Get(w.Find(entries[2]), v::parent), Id(body));
  EXPECT_TRUE(w.Alive(Id(otherWall)));
  EXPECT_EQ(w.Get(otherWall, bv::y), otherWallY) << "neither moved nor destroyed";
}

TEST_F(Slopes, TheSlopeDrawsItselfAndTheIdsOfItsWalls) {
  w.ClearDrawLog();
  w.RunEvent(slope, ev::Draw);
  ASSERT_EQ(w.DrawLog().size(), 1u);
  EXPECT_EQ(w.DrawLog()[0].name, "draw_self");
  EXPECT_TRUE(texts->empty());
  Body(216, 180);
  Body(260, 180);
  w.Step();
  w.Call("instance_destroy", {Walls(slope)[0]});
  w.Step();
  const std::vector<double> entries = Walls(slope);
  const size_t before = texts->size();
  w.RunEvent(slope, ev::Draw);
  ASSERT_EQ(texts->size(), before + entries.size()) << "every entry, its wall alive or not";
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::vector<Val>& a = (*texts)[before + i].args;
    ASSERT_EQ(a.size(), 7u);
    EXPECT_EQ(a[0], 200);
    EXPECT_EQ(a[1], 200 + 32 + 16.0 * i);
    EXPECT_EQ(a[2], Val(std::to_string(static_cast<int64_t>(entries[i]))));
    EXPECT_EQ(a[3], 16777215);
    EXPECT_EQ(a[4], 0);
    EXPECT_EQ(a[5], 1);
    EXPECT_EQ(a[6], 0);
  }
}

TEST_F(Slopes, TheListGoesWithTheRoom) {
  const Val list = w.Get(slope, v::walls);
  EXPECT_EQ(w.Call("ds_exists", {list, 2}), 1);
  w.RunEvent(slope, ev::RoomEnd);
  EXPECT_EQ(w.Call("ds_exists", {list, 2}), 0);
}

}  // namespace
}  // namespace kv::game::test
