// The shared object helpers: the safe destroy, taking an object out of play
// without destroying it, the exact-object test, lighting an instance with a
// fire of its own and the empty animation pause hook.
#include <gtest/gtest.h>

#include <functional>

#include "game/core/api/api.h"
#include "tests/game/bodies/terrain_world.h"

namespace kv::game::test {
namespace {

class ObjectHelpers : public ::testing::Test, public TerrainWorld {
 protected:
  ObjectHelpers()
      : TerrainWorld({"obj_player", "obj_enemy", "obj_enemy_fast", "obj_ally", "obj_controller_highlight",
                      "obj_fire", "obj_grass", "obj_drips"}) {
    for (archive::ObjectDesc& o : w.desc().objects) {
      if (o.name == "obj_enemy_fast" || o.name == "obj_ally") o.parent = "obj_enemy";  // (later parts' definitions)
    }
    w.AddSprite("sprFire");
    w.AddObject(ObjectSpec{.name = "obj_test_crate"});
    w.AddObject(ObjectSpec{.name = "obj_test_crate_small", .parent = "obj_test_crate"});
    w.FakeEvent("obj_test_crate", "Destroy", "0", [this](Ctx& c) {
      destroyed.push_back(c.self->id);
    });
  }
  void SetUp() override {
    ASSERT_TRUE(Start());
    detach = &w.SpyScript("scr_holding_force_detach");
    detachPlayers = &w.SpyScript("scr_terrain_detach_player");
  }


 public:
  std::vector<int64_t> destroyed;
  const std::vector<ScriptCall>* detach = nullptr;
  const std::vector<ScriptCall>* detachPlayers = nullptr;
};

TEST_F(ObjectHelpers, DestroyTakesEveryInstanceTheTargetNamesAndNothingElse) {
  struct Case {
    const char* name;
    std::function<Val(ObjectHelpers&, CInstance* caller, const std::vector<CInstance*>& crates)> target;
    size_t destroyedCount;
    bool callerGone;
  };
  const std::vector<Case> cases = {
      {"noone", [](ObjectHelpers&, CInstance*, auto&) { return Val(k::noone); }, 0, false},
      {"an object with three instances and one of a child",
       [](ObjectHelpers& t, CInstance*, auto&) { return Val(t.w.ObjectIndex("obj_test_crate")); }, 4, false},
      {"one instance by id", [](ObjectHelpers& t, CInstance*, auto& crates) { return Val(t.Id(crates[1])); }, 1,
       false},
      {"an id already destroyed",
       [](ObjectHelpers& t, CInstance*, auto& crates) {
         const double id = t.Id(crates[0]);
         t.w.Call("instance_destroy", {id});
         t.destroyed.clear();
         return Val(id);
       },
       0, false},
      {"an object with no instance",
       [](ObjectHelpers& t, CInstance*, auto&) { return Val(t.w.ObjectIndex("obj_controller_highlight")); }, 0,
       false},
      {"self", [](ObjectHelpers&, CInstance*, auto&) { return Val(k::self); }, 0, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::vector<CInstance*> crates = {w.Create("obj_test_crate", 0, 0), w.Create("obj_test_crate", 40, 0),
                                      w.Create("obj_test_crate", 80, 0), w.Create("obj_test_crate_small", 120, 0)};
    CInstance* caller = w.Create("obj_grass", 300, 300);
    destroyed.clear();
    const Val target = k.target(*this, caller, crates);
    const double callerId = Id(caller);
    EXPECT_EQ(Script("scr_destroy", caller, {target}), 0);
    EXPECT_EQ(destroyed.size(), k.destroyedCount) << "each destroy event runs once";
    EXPECT_EQ(w.Alive(callerId), !k.callerGone);
    w.Step();
    for (CInstance* i : w.InstancesOf("obj_test_crate")) w.Call("instance_destroy", {Id(i)});
    for (CInstance* i : w.InstancesOf("obj_test_crate_small")) w.Call("instance_destroy", {Id(i)});
    for (CInstance* i : w.InstancesOf("obj_grass")) w.Call("instance_destroy", {Id(i)});
    w.Step();
  }
}

TEST_F(ObjectHelpers, IsTestsTheExactObjectNeverItsParents) {
  CInstance* bobcat = w.Create("obj_enemy_fast", 0, 0);  // made first: the first instance of obj_enemy
  CInstance* guard = w.Create("obj_enemy", 40, 0);
  CInstance* player = w.Create("obj_player", 80, 0);
  const double enemy = w.ObjectIndex("obj_enemy");
  const double playerObject = w.ObjectIndex("obj_player");
  struct Case {
    const char* name;
    CInstance* self;
    std::vector<Val> args;
    double expected;
  };
  const std::vector<Case> cases = {
      {"a guard is an obj_enemy", guard, {enemy}, 1},
      {"a bobcat is not, whatever the order of creation", bobcat, {enemy}, 0},
      {"the player is not", player, {enemy}, 0},
      {"(noone, obj_player)", guard, {k::noone, playerObject}, 0},
      {"(the player, obj_player)", guard, {Id(player), playerObject}, 1},
      {"(the player, obj_player) with a fractional id", guard, {Id(player) + 0.7, playerObject}, 1},
      {"(a guard, obj_player)", guard, {Id(guard), playerObject}, 0},
      {"an object with no instance", guard, {double(w.ObjectIndex("obj_ally"))}, 0},
      {"an instance stands for its object", guard, {Id(w.Create("obj_enemy", 120, 0))}, 1},
      {"an instance of a child stands for the child's object", guard, {Id(bobcat)}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(Script("scr_is", k.self, k.args), k.expected);
  }
}

TEST_F(ObjectHelpers, RemoveParksTheInstanceOutsideTheRoomWithoutDestroyingIt) {
  struct Case {
    const char* name;
    const char* object;
    std::function<void(ObjectHelpers&, CInstance*)> arrange;
    bool holderLetsGo;
    bool dripsGo;
  };
  auto carriedBy = [](bool holderAlive) {
    return [holderAlive](ObjectHelpers& t, CInstance* self) {
      CInstance* holder = t.w.Create("obj_player", 500, 100);
      t.w.Set(self, v::bodyState, 24);
      t.w.Set(self, v::parent, t.Id(holder));
      if (!holderAlive) t.w.Call("instance_destroy", {t.Id(holder)});
    };
  };
  const std::vector<Case> cases = {
      {"a carried body", kBody, carriedBy(true), true, false},
      {"a carried body whose holder is gone", kBody, carriedBy(false), false, false},
      {"a carried guard", "obj_enemy", carriedBy(true), true, true},
      {"a carried bobcat keeps its drips", "obj_enemy_fast", carriedBy(true), true, false},
      {"an ally", "obj_ally", nullptr, false, true},
      {"a wall is never a held body",
       "obj_wall",
       [](ObjectHelpers& t, CInstance* self) {
         t.w.Set(self, v::bodyState, 24);
         t.w.Set(self, v::parent, t.Id(t.w.Create("obj_player", 500, 100)));
       },
       false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* self = w.Create(k.object, 200, 150);
    // The characters' create events (later parts of the game) mark them as no walls.
    if (std::string(k.object) != "obj_wall") w.Set(self, v::wall, 0);
    CInstance* drips = w.Create("obj_drips", 200, 150);
    w.Set(self, v::drips, Id(drips));
    w.Set(self, v::hsp, 3);
    w.Set(self, v::vsp, -2);
    w.Set(self, v::bounceCount, 2);
    w.Set(self, v::moveSpeed, 4);
    w.Set(self, v::moveSpeedIntended, 4);
    if (k.arrange) k.arrange(*this, self);
    const size_t detachBefore = detach->size();
    const size_t playersBefore = detachPlayers->size();
    EXPECT_EQ(Script("scr_remove", self), 0);
    EXPECT_TRUE(w.Alive(Id(self))) << "removed, not destroyed";
    EXPECT_EQ(w.Get(self, bv::x), -512);
    EXPECT_EQ(w.Get(self, bv::y), 64);
    for (VarSlot speed : {v::hsp, v::vsp, v::bounceCount, v::moveSpeed, v::moveSpeedIntended}) {
      EXPECT_EQ(w.Get(self, speed), 0);
    }
    EXPECT_EQ(w.Get(self, v::removed), 1);
    ASSERT_EQ(detach->size(), detachBefore + (k.holderLetsGo ? 1 : 0));
    if (k.holderLetsGo) {
      EXPECT_EQ(detach->back().args.at(0), w.Get(self, v::parent));
      EXPECT_EQ(detach->back().args.at(1), Id(self));
    }
    EXPECT_EQ(detachPlayers->size(), playersBefore + 1) << "players standing on it or hanging from it let go";
    EXPECT_EQ(w.Alive(Id(drips)), !k.dripsGo);
    for (const char* o : {kBody, "obj_enemy", "obj_enemy_fast", "obj_ally", "obj_wall", "obj_player", "obj_drips"}) {
      for (CInstance* i : w.InstancesOf(o)) w.Call("instance_destroy", {Id(i)});
    }
    w.Step();
  }
}

TEST_F(ObjectHelpers, RemovingTellsTheGlowHighlightToReadTheWallsAgain) {
  CInstance* wall = Wall(100, 100);
  EXPECT_EQ(Script("scr_remove", wall), 0) << "no highlight controller: nothing to tell";
  CInstance* highlightA = w.Create("obj_controller_highlight", 0, 0);
  CInstance* highlightB = w.Create("obj_controller_highlight", 0, 0);
  w.Set(highlightA, v::checkForWalls, 0);
  w.Set(highlightB, v::checkForWalls, 0);
  EXPECT_EQ(Script("scr_remove", wall), 0);
  EXPECT_EQ(w.Get(highlightA, v::checkForWalls), 1);
  EXPECT_EQ(w.Get(highlightB, v::checkForWalls), 1);
  EXPECT_EQ(w.Get(wall, v::removed), 1);
}

TEST_F(ObjectHelpers, SetOnFireLightsTheCallerWithItsOwnFire) {
  struct Case {
    const char* name;
    double npc, ally;
    bool panics;
  };
  const std::vector<Case> cases = {
      {"a guard panics", 1, 0, true}, {"an ally panics", 0, 1, true}, {"a crate does not", 0, 0, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* self = w.Create(kBody, 200, 150);
    w.Set(self, v::npc, k.npc);
    w.Set(self, v::ally, k.ally);
    w.Set(self, v::temperatureMax, 50);
    w.Set(self, v::state, 1);
    w.Set(self, v::dir, -1);
    w.Set(self, v::move, 0);
    EXPECT_EQ(Script("scr_set_on_fire", self), 0);
    const Val fire = w.Get(self, v::selfFire);
    ASSERT_TRUE(w.Alive(fire.num()));
    CInstance* f = w.Find(fire.num());
    EXPECT_EQ(w.Get(f, bv::object_index), w.ObjectIndex("obj_fire"));
    EXPECT_EQ(w.Get(f, bv::x), 200);
    EXPECT_EQ(w.Get(f, v::isSelfFire), 1);
    EXPECT_EQ(w.Get(f, v::parent), Id(self));
    ASSERT_GE(w.SpriteIndex("sprFire"), 0);
    EXPECT_EQ(w.Get(f, bv::sprite_index), w.SpriteIndex("sprFire"));
    EXPECT_EQ(w.Get(self, v::onFire), 1);
    EXPECT_EQ(w.Get(self, v::hasSelfFire), 1);
    EXPECT_EQ(w.Get(self, v::temperature), 51);
    EXPECT_EQ(w.Get(self, v::state), k.panics ? 3 : 1);
    if (k.panics) {
      EXPECT_EQ(w.Get(self, v::wasPanickedOnce), 1);
      EXPECT_EQ(w.Get(self, v::fireDirection), -1);
    } else {
      EXPECT_FALSE(w.IsSet(self, v::wasPanickedOnce));
    }
    EXPECT_EQ(w.Get(self, v::move), 1);
    EXPECT_EQ(w.Get(self, v::dir), 1);
  }
}

TEST_F(ObjectHelpers, PauseAnimationChangesNothing) {
  CInstance* grass = w.Create("obj_grass", 10, 10);
  w.Set(grass, bv::image_speed, 0.4);
  w.Set(grass, bv::image_index, 2);
  EXPECT_EQ(Script("scr_pause_animation", grass, {w.ObjectIndex("obj_grass")}), 0);
  EXPECT_EQ(Script("scr_pause_animation", grass, {k::noone}), 0);
  EXPECT_NEAR(w.Get(grass, bv::image_speed).num(), 0.4, 1e-6);
  EXPECT_EQ(w.Get(grass, bv::image_index), 2);
}

}  // namespace
}  // namespace kv::game::test
