// Two small probes of a moving body: a low gap just ahead that it must pass
// crouched, and the NPC whose interaction box an element ball is about to
// enter.
#include <gtest/gtest.h>

#include <optional>

#include "game/core/api/api.h"
#include "tests/game/bodies/body_world.h"

namespace kv::game::test {
namespace {

class BodyProbes : public ::testing::Test, public BodyWorld {
 protected:
  void SetUp() override { ASSERT_TRUE(Start()); }
  CInstance* Block(double x, double y, bool passable) {
    CInstance* block = Wall(x, y);
    Set(block, v::passable, passable ? 1 : 0);
    return block;
  }
};

TEST_F(BodyProbes, ALowGapIsASolidBlockAboveTheOriginWithNoSolidBlockBelowIt) {
  // The body stands at y 200: the upper point is y 198, the lower y 202. A
  // block at y 184 covers 168..199, one at y 200 covers 184..215, one at y
  // 218 covers 202..233.
  struct Piece {
    double x, y;
    bool passable;
  };
  // Expected probe results: an index into the pieces, kNone for noone,
  // kUntouched for the value the field held before.
  constexpr int kNone = -1, kUntouched = -2;
  struct Case {
    const char* name;
    double collisionSide, hsp, dir;
    std::vector<Piece> pieces;
    double answer;
    int wall, gap;
  };
  const std::vector<Case> cases = {
      {"nothing ahead", 207, 2, 1, {}, 0, kNone, kUntouched},
      {"a plank above", 207, 2, 1, {{219, 184, true}}, 0, 0, kUntouched},
      {"a solid block above and nothing below", 207, 2, 1, {{219, 184, false}}, 1, 0, kNone},
      {"a solid block above and a plank below", 207, 2, 1, {{219, 184, false}, {219, 218, true}}, 1, 0, 1},
      {"a wall going on down", 207, 2, 1, {{219, 200, false}}, 0, 0, 0},
      {"a wall above and another below", 207, 2, 1, {{219, 184, false}, {219, 218, false}}, 0, 0, 1},
      {"facing left, the probe at 187", 200, -3, -1, {{172, 184, false}}, 1, 0, kNone},
      {"facing left, a block ending at 186 is missed", 200, -3, -1, {{171, 184, false}}, 0, kNone, kUntouched},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::vector<CInstance*> made;
    for (const Piece& p : k.pieces) made.push_back(Block(p.x, p.y, p.passable));
    const auto expected = [&](int index) {
      return index == kNone ? Val(k::noone) : index == kUntouched ? Val(777) : Val(Id(made[index]));
    };
    CInstance* body = Body(500, 200);  // its own box is far from the probes
    Set(body, v::collisionSide, k.collisionSide);
    Set(body, v::hsp, k.hsp);
    Set(body, v::dir, k.dir);
    Set(body, v::forceCrouchGap, 777);
    EXPECT_EQ(Script("scr_force_crouch_gap", body), k.answer);
    EXPECT_EQ(Get(body, v::forceCrouchWall), expected(k.wall));
    EXPECT_EQ(Get(body, v::forceCrouchGap), expected(k.gap));
    w.Call("instance_destroy", {Id(body)});
    for (CInstance* m : made) w.Call("instance_destroy", {Id(m)});
    w.Step();
  }
}

TEST_F(BodyProbes, ABallFindsTheNpcOfTheInteractionBoxItIsAboutToEnter) {
  struct Case {
    const char* name;
    const char* owner;  // nullptr: the box belongs to nobody
    double ownerState;
    double boxX;
    bool answersOwner;
  };
  // The ball at (100, 100) moving 10 right: its next box spans 102..117.
  const std::vector<Case> cases = {
      {"an NPC's box ahead", kGuard, 0, 120, true},
      {"a frozen NPC's box", kGuard, 33, 120, false},
      {"the box of a body that is no NPC", kBody, 0, 120, false},
      {"a box of nobody", nullptr, 0, 120, false},
      {"a box out of reach", kGuard, 0, 130, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* owner = k.owner != nullptr ? w.Create(k.owner, 400, 400) : nullptr;
    if (owner != nullptr) Set(owner, v::bodyState, k.ownerState);
    CInstance* box = w.Create("obj_interaction_box", k.boxX, 100);
    Set(box, v::parent, owner != nullptr ? Val(Id(owner)) : Val(k::noone));
    CInstance* ball = Body(100, 100);
    Set(ball, v::hsp, 10);
    Set(ball, v::vsp, 0);
    EXPECT_EQ(Script("scr_throwable_interaction_box_npc", ball), k.answersOwner ? Val(Id(owner)) : Val(0));
    w.Call("instance_destroy", {Id(ball)});
    w.Call("instance_destroy", {Id(box)});
    if (owner != nullptr) w.Call("instance_destroy", {Id(owner)});
    w.Step();
  }
}

}  // namespace
}  // namespace kv::game::test
