// Ledge catching in mid-air: a jumping player falling forward hangs from
// the top of a wall block just ahead, a falling NPC mantles a block at head
// height; refusals by the block, by the body and by the room.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/core/api/api.h"
#include "game/core/enums.h"
#include "tests/game/bodies/begin_step_world.h"

namespace kv::game::test {
namespace {

namespace bs = enums::body_state;

class LedgeWorld : public BeginStepWorld {
 public:
  LedgeWorld() {
    for (archive::ObjectDesc& o : w.desc().objects) {
      if (o.name == "obj_water_tile") o.sprite = archive::Ref("spr_wall");
    }
    w.AddRoom(RoomSpec{.name = "room_village_movement2"});
    w.AddRoom(RoomSpec{.name = "room_tut_panic"});
  }
  bool Start() {
    if (!BeginStepWorld::Start()) return false;
    w.SetGlobal(v::playerMantlingSafety, 1);
    return true;
  }
  void GoTo(const char* room) {
    w.GoToRoom(room);
    controller = Controller();
    Set(controller, v::paused, 0);
    RoomType(0);
  }
};

using Arrange = std::function<void(LedgeWorld&, CInstance* body, CInstance* block)>;

// The player at (100, 100) falls at 5 moving right at 3: its probe point is
// (100 + 7 + 16 + 3, 101) = (126, 101), inside a block at (136, 110), whose
// top (row 94) is below the player's (92).
TEST(LedgeCatch, AJumpingPlayerFallingForwardHangsFromALedge) {
  struct Case {
    const char* name;
    double blockX, blockY;
    Arrange arrange;
    bool caught;
  };
  const Arrange none = [](LedgeWorld&, CInstance*, CInstance*) {};
  auto set = [](VarSlot slot, const Val& value) {
    return [=](LedgeWorld& t, CInstance* b, CInstance*) { t.Set(b, slot, value); };
  };
  const Case cases[] = {
      {"a ledge just ahead", 136, 110, none, true},
      {"the switch off", 136, 110, [](LedgeWorld& t, CInstance*, CInstance*) { t.w.SetGlobal(v::playerMantlingSafety, 0); },
       false},
      {"not falling", 136, 110, set(v::vsp, -1), false},
      {"not jumping", 136, 110, set(v::jumping, 0), false},
      {"holding down", 136, 110, set(v::key_down, 1), false},
      {"standing on something", 136, 110, [](LedgeWorld& t, CInstance* b, CInstance*) { t.Set(b, v::vC, t.Id(t.Wall(600, 600))); },
       false},
      {"frozen through", 136, 110, set(v::temperature, -100), false},
      {"in another state", 136, 110, [](LedgeWorld& t, CInstance* b, CInstance*) { t.Put(b, bs::kJumping); }, false},
      {"standing still", 136, 110,
       [](LedgeWorld& t, CInstance* b, CInstance*) {
         t.Set(b, v::move, 0);
         t.Set(b, v::moveSpeed, 0);
       },
       false},
      {"standing still, holding up", 136, 110,
       [](LedgeWorld& t, CInstance* b, CInstance*) {
         t.Set(b, v::move, 0);
         t.Set(b, v::moveSpeed, 0);
         t.Set(b, v::key_up, 1);
       },
       true},
      {"the block's top 4 pixels above the player's", 136, 104, none, true},
      {"5 pixels above: too high", 136, 103, none, false},
      {"a block on top of it", 136, 110, [](LedgeWorld& t, CInstance*, CInstance*) { t.Wall(136, 78); }, false},
      {"a block of its kind one back and one down", 136, 110,
       [](LedgeWorld& t, CInstance*, CInstance*) { t.Wall(104, 142); }, false},
      {"a passable block", 136, 110, [](LedgeWorld& t, CInstance*, CInstance* l) { t.Set(l, v::passable, 1); }, false},
      {"a broken block", 136, 110, [](LedgeWorld& t, CInstance*, CInstance* l) { t.Set(l, v::broken, 1); }, false},
      {"a block that cannot be mantled", 136, 110,
       [](LedgeWorld& t, CInstance*, CInstance* l) { t.Set(l, v::allowMantle, 0); }, false},
      {"in water", 136, 110, [](LedgeWorld& t, CInstance*, CInstance*) { t.w.Create("obj_water_tile", 100, 100); },
       false},
      {"a farther ledge out of reach at move speed 3", 144, 110, none, false},
      {"reached at twice the speed above move speed 3", 144, 110,
       [](LedgeWorld& t, CInstance* b, CInstance*) {
         t.Set(b, v::moveSpeed, 3.5);
         t.Set(b, v::moveSpeedIntended, 3.5);
       },
       true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LedgeWorld t;
    ASSERT_TRUE(t.Start());
    const std::vector<ScriptCall>& coordinates = t.w.SpyScript("scr_hc_mantling_coordinates");
    CInstance* block = t.Wall(k.blockX, k.blockY);
    t.Set(block, v::myHangingSpriteOffset, 5);
    CInstance* player = t.Player(100, 100);
    t.Moving(player, 3);
    t.Set(player, v::jumping, 1);
    t.Set(player, v::vsp, 5);
    k.arrange(t, player, block);
    t.BeginStep(player);
    EXPECT_EQ(t.Get(player, v::bodyState) == bs::kHanging, k.caught);
    EXPECT_EQ(t.Get(player, v::playerMantleSafety), k::noone) << "the NPC half clears it for the player";
    if (!k.caught) continue;
    EXPECT_EQ(t.Get(player, v::hC), t.Id(block));
    EXPECT_NEAR(num(t.Get(player, v::vsp)), 0.1, 1e-9);
    EXPECT_EQ(t.Get(player, v::hangingSpriteOffset), 5);
    EXPECT_FALSE(coordinates.empty());
  }
}

TEST(LedgeCatch, ThePlayerKeepsItsSpeedBeforeTheCatch) {
  LedgeWorld t;
  ASSERT_TRUE(t.Start());
  t.Wall(136, 110);
  CInstance* player = t.Player(100, 100);
  t.Moving(player, 3);
  t.Set(player, v::jumping, 1);
  t.Set(player, v::vsp, 5);
  t.BeginStep(player);
  EXPECT_EQ(t.Get(player, v::moveSpeedBeforeMantle), 3);
}

// A guard at (100, 100) falling, moving right at 1: its probe point is
// 16 pixels beyond its leading side plus its speed, 6 below its top:
// (107 + 16 + 1, 98), inside a block at (136, 110).
TEST(LedgeCatch, AFallingNpcMantlesABlockAtHeadHeight) {
  struct Case {
    const char* name;
    const char* object;
    const char* room;
    double blockY;
    Arrange arrange;
    double bodyState;       // afterwards
    bool holdsBlock;        // playerMantleSafety afterwards
    bool bounced;
  };
  const Arrange none = [](LedgeWorld&, CInstance*, CInstance*) {};
  auto set = [](VarSlot slot, const Val& value) {
    return [=](LedgeWorld& t, CInstance* b, CInstance*) { t.Set(b, slot, value); };
  };
  const Case cases[] = {
      {"a guard", kGuard, nullptr, 110, none, bs::kMantling, true, false},
      {"falling at 8", kGuard, nullptr, 110,
       [](LedgeWorld& t, CInstance* b, CInstance*) {
         t.Thrown(b, 1);
         t.Set(b, v::vsp, 7.4);
       },
       bs::kFree, false, false},
      {"at its sprint speed", kGuard, nullptr, 110,
       [](LedgeWorld& t, CInstance* b, CInstance*) {
         t.Thrown(b, 3);
         t.Set(b, v::vsp, 2);
       },
       bs::kFree, false, false},
      {"surprised", kGuard, nullptr, 110, set(v::state, 2), bs::kFree, false, false},
      {"panicking, slower than panic", kGuard, nullptr, 110, set(v::state, 3), bs::kMantling, true, false},
      {"panicking and burning", kGuard, nullptr, 110,
       [](LedgeWorld& t, CInstance* b, CInstance*) {
         t.Set(b, v::state, 3);
         t.Set(b, v::onFire, 1);
       },
       bs::kFree, false, false},
      {"an ally villager never", kAlly, nullptr, 110, none, bs::kFree, false, false},
      {"a bobcat near fire", kBobcat, nullptr, 110, set(v::fireDistance, 100), bs::kFree, false, false},
      {"a bobcat far from fire", kBobcat, nullptr, 110, none, bs::kMantling, true, false},
      {"a block whose top is a pixel above the NPC's", kGuard, nullptr, 107, none, bs::kFree, false, false},
      {"a block right above the block", kGuard, nullptr, 110,
       [](LedgeWorld& t, CInstance*, CInstance*) { t.Wall(136, 78); }, bs::kFree, false, false},
      {"a guard in room_village_movement2", kGuard, "room_village_movement2", 110, none, bs::kFree, false, false},
      {"a bobcat there", kBobcat, "room_village_movement2", 110, none, bs::kMantling, true, false},
      {"in room_tut_panic it bounces off", kGuard, "room_tut_panic", 110, none, bs::kFree, true, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LedgeWorld t;
    ASSERT_TRUE(t.Start());
    if (k.room != nullptr) t.GoTo(k.room);
    const std::vector<ScriptCall>& bounces = t.w.SpyScript("scr_bounce_off_wall");
    CInstance* block = t.Wall(136, k.blockY);
    CInstance* npc = t.Npc(k.object, 100, 100);
    t.Moving(npc, 1);
    t.Set(npc, v::vsp, 2);
    k.arrange(t, npc, block);
    t.BeginStep(npc);
    EXPECT_EQ(t.Get(npc, v::bodyState), k.bodyState);
    EXPECT_EQ(t.Get(npc, v::playerMantleSafety), k.holdsBlock ? Val(t.Id(block)) : Val(k::noone));
    EXPECT_EQ(bounces.size(), k.bounced ? 1u : 0u);
    if (k.bounced) {
      EXPECT_EQ(t.Get(npc, v::vsp), 0);
      EXPECT_EQ(t.Get(npc, v::hC), k::noone);
    }
    if (k.bodyState == bs::kMantling) {
      EXPECT_NEAR(num(t.Get(npc, v::vsp)), 0.1, 1e-9);
    }
  }
}

TEST(LedgeCatch, ABobcatMantlingInTheMovementTrialStandsOnTheBlock) {
  LedgeWorld t;
  ASSERT_TRUE(t.Start());
  t.GoTo("room_village_movement2");
  CInstance* block = t.Wall(136, 110);
  CInstance* bobcat = t.Npc(kBobcat, 100, 100);
  t.Moving(bobcat, 1);
  t.Set(bobcat, v::vsp, 2);
  // The wall contact that follows the catch breaks nothing here (breaking
  // comes later); it shows what the bobcat stands on right after the catch.
  Val floorAtContact;
  t.w.FakeScript("scr_break", [&](Ctx& c, Args) {
    floorAtContact = c[v::vC];
    return Val(0);
  });
  t.BeginStep(bobcat);
  EXPECT_EQ(t.Get(bobcat, v::bodyState), bs::kMantling);
  EXPECT_EQ(t.Get(bobcat, v::hC), t.Id(block));
  EXPECT_EQ(floorAtContact, t.Id(block));
}

}  // namespace
}  // namespace kv::game::test
