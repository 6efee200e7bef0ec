// The village movement room's creation codes: the room profile, the player's
// entry, the exits, and the peaceful content of the first pass that removes
// itself on the escape pass.
#include <gtest/gtest.h>

#include "game/core/api/api.h"
#include "tests/game/support/game_world.h"

namespace kv::game::test {
namespace {

struct Pass {
  const char* name;
  double populateEnemies;
  double progress;
  bool peacefulStays;  // chickens, birds, glows, villagers
  bool bobcatStays;
};

class VillageMovementRoom : public ::testing::Test {
 protected:
  // Starts the room with the chapter's globals set as the last room left them.
  void Enter(GameWorld& w, double populate, double progress) {
    w.UseRoom("room_village_movement2").UseRoom("room_village_start_backup").UseRoom("room_village_townsquare");
    w.UseObject("obj_objective");  // made by the bobcat's code
    // The bobcat's Create (a later part of the game) gives it its jump speed.
    w.FakeEvent("obj_enemy_fast", "Create", "0", [](Ctx& c) { c[v::jumpSpeed] = 8.6; });
    w.FakeScript("lang", [](Ctx&, Args args) { return Val("text:") + args[0]; });
    ASSERT_TRUE(w.Load());
    w.SetGlobal(v::debug, 0);  // as the start-up script leaves it (the room's code sets it again)
    w.SetGlobal(v::tutorialPopulateEnemies, populate);
    w.SetGlobal(v::tutorialProgress, progress);
    w.SetGlobal(v::nextDir, -1);
    w.SetGlobal(v::tutorialStartX, 992);
    w.SetGlobal(v::tutorialStartY, 384);
    w.SetGlobal(v::char1, -4);
    w.SetGlobal(v::char2, -4);
    w.GoToRoom("room_village_movement2");
  }
};

class VillageMovementPasses : public VillageMovementRoom, public ::testing::WithParamInterface<Pass> {};

TEST_P(VillageMovementPasses, PeacefulContentAndTheBobcatDependOnThePass) {
  const Pass& p = GetParam();
  GameWorld w;
  Enter(w, p.populateEnemies, p.progress);
  for (double id : {102617.0, 103002.0, 102958.0, 102961.0, 102962.0, 102996.0, 102959.0, 102997.0}) {
    EXPECT_EQ(w.Alive(id), p.peacefulStays) << "instance " << id;
  }
  EXPECT_EQ(w.Alive(102941), p.bobcatStays);
  EXPECT_EQ(w.InstancesOf("obj_objective").size(), p.bobcatStays ? 1u : 0u);
  // What no pass removes.
  for (double id : {102960.0, 102963.0, 102964.0, 102966.0, 102942.0, 102945.0, 102989.0, 102990.0, 102619.0}) {
    EXPECT_TRUE(w.Alive(id)) << "instance " << id;
  }
  EXPECT_EQ(w.Global(v::char1), p.peacefulStays ? Val(102959) : Val(-4));
  EXPECT_EQ(w.Global(v::char2), p.peacefulStays ? Val(102997) : Val(-4));
}

INSTANTIATE_TEST_SUITE_P(Passes, VillageMovementPasses,
                         ::testing::Values(Pass{"first", 0, 0, true, true}, Pass{"escape", 1, 0, false, false},
                                           Pass{"progress_two", 0, 2, true, false},
                                           // Above 0.5 for the plain tests, 0 for the bobcat's truncating one.
                                           Pass{"populate_0_7", 0.7, 0, false, true}),
                         [](const ::testing::TestParamInfo<Pass>& i) { return std::string(i.param.name); });

TEST_F(VillageMovementRoom, TheFirstPassSetsUpPlayerVillagersBobcatAndProps) {
  GameWorld w;
  const std::vector<ScriptCall>& clears = w.SpyScript("scr_init_abilities_none");
  Enter(w, 0, 0);
  EXPECT_EQ(w.Global(v::debug), 0);
  EXPECT_EQ(w.Global(v::tutorialLevel), 1);
  EXPECT_EQ(w.Global(v::roomType), 0);
  EXPECT_EQ(w.Global(v::verticalParallax), 0);
  EXPECT_EQ(w.Global(v::backgroundOffset2), 32);
  // The village starts with no abilities.
  EXPECT_EQ(clears.size(), 1u);
  const Val grid = w.Global(v::abilities);
  for (int e = 0; e < 4; ++e) {
    for (int a = 0; a < 6; ++a) EXPECT_EQ(grid.at(e, a), 0) << e << ", " << a;
  }

  CInstance* player = w.Find(102619);
  EXPECT_EQ(w.Get(player, v::dir), -1);
  EXPECT_EQ(w.Get(player, v::move), -1);
  EXPECT_EQ(w.Get(player, bv::x), 992);
  EXPECT_EQ(w.Get(player, bv::y), 384);

  CInstance* bobcat = w.Find(102941);
  EXPECT_EQ(w.Get(bobcat, v::dir), -1);
  EXPECT_EQ(w.Get(bobcat, v::state), 0);
  EXPECT_EQ(w.Get(bobcat, v::jumpSpeed), 8.4);
  EXPECT_EQ(w.Get(bobcat, v::isInteractive), 1);
  CInstance* marker = w.InstancesOf("obj_objective").at(0);
  EXPECT_EQ(w.Get(bobcat, v::obj), marker->id);
  EXPECT_EQ(w.Get(marker, v::parent), 102941);
  EXPECT_EQ(w.Get(marker, v::text), Val("text:objectiveFollow"));
  EXPECT_EQ(w.Get(marker, v::showText), 1);
  EXPECT_EQ(w.Get(marker, bv::x), 928);

  CInstance* sleeper = w.Find(102959);
  EXPECT_EQ(w.Get(sleeper, v::state), 10);
  EXPECT_EQ(w.Get(sleeper, v::bodyState), 16);
  EXPECT_EQ(w.Get(sleeper, bv::sprite_index), w.SpriteIndex("spr_ally_lunessa_death_offset"));
  EXPECT_EQ(w.Get(sleeper, v::deathSpriteDefault), w.SpriteIndex("spr_ally_lunessa_death_offset"));
  EXPECT_EQ(w.Get(sleeper, bv::image_index), w.Get(sleeper, bv::image_number) - 1);
  EXPECT_EQ(w.Get(sleeper, bv::image_speed), 0);
  EXPECT_EQ(w.Get(sleeper, bv::depth), -40);
  EXPECT_EQ(w.Get(sleeper, v::vC), 102960);
  EXPECT_EQ(w.Get(sleeper, v::verticalCollisionFirstCheck), 102960);
  const Ctx asSleeper{sleeper, sleeper};
  EXPECT_EQ(asSleeper[v::dialogueLine][2].get(), Val("text:dTutHouseDidu1_2"));
  EXPECT_EQ(w.Get(sleeper, v::speakerName), Val("text:nameVillagerDidu"));
  CInstance* standing = w.Find(102997);
  EXPECT_EQ(w.Get(standing, v::isInteractive), 1);
  const Ctx asStanding{standing, standing};
  EXPECT_EQ(asStanding[v::dialogueLine][0].get(), Val("text:dTutHouseDonnan0_0"));

  // The first glow is moved to depth 18; the second keeps its object's depth.
  EXPECT_EQ(w.Get(w.Find(102617), bv::depth), 18);
  EXPECT_EQ(w.Get(w.Find(102617), bv::image_alpha), 0.4f);  // the engine keeps it in single precision
  EXPECT_EQ(w.Get(w.Find(102617), bv::image_blend), 255 + 150 * 256);
  EXPECT_EQ(w.Get(w.Find(103002), bv::image_alpha), 0.3f);
  EXPECT_EQ(w.Get(w.Find(103002), bv::depth), w.Get(w.Find(102963), bv::depth));
  EXPECT_EQ(w.Get(w.Find(102960), bv::depth), -43);

  struct Flammable {
    double id;
    Val depth;
    Val sprite;
  };
  const Val large60 = w.SpriteIndex("spr_fire_new_large_60");
  for (const Flammable& f : {Flammable{102963, 12, Val()}, Flammable{102964, Val(), large60},
                             Flammable{102966, -30, large60}}) {
    CInstance* item = w.Find(f.id);
    if (!f.depth.is_undefined()) {
      EXPECT_EQ(w.Get(item, v::selfFireDepth), f.depth) << f.id;
    }
    if (!f.sprite.is_undefined()) {
      EXPECT_EQ(w.Get(item, v::fireSpriteScripted), f.sprite) << f.id;
    }
  }
}

TEST_F(VillageMovementRoom, ExitsLeadOnToTheSquareAndBackToTheStartBackup) {
  struct Exit {
    double id;
    const char* room;
    double startX, startY, dir;
  };
  GameWorld w;
  Enter(w, 0, 0);
  for (const Exit& e : {Exit{102942, "room_village_start_backup", 48, 384, 1},
                        Exit{102989, "room_village_start_backup", 48, 384, 1},
                        Exit{102990, "room_village_start_backup", 48, 384, 1},
                        Exit{102945, "room_village_townsquare", 992, 416, -1}}) {
    CInstance* exit = w.Find(e.id);
    EXPECT_EQ(w.Get(exit, v::nextRoom), w.RoomIndex(e.room)) << e.id;
    EXPECT_EQ(w.Get(exit, v::tutorialStartX), e.startX) << e.id;
    EXPECT_EQ(w.Get(exit, v::tutorialStartY), e.startY) << e.id;
    EXPECT_EQ(w.Get(exit, v::nextDir), e.dir) << e.id;
  }
  EXPECT_EQ(w.Get(w.Find(102945), v::tutorialProgress), 1) << "the left exit counts while progress is below 2";
  EXPECT_FALSE(w.IsSet(w.Find(102942), v::tutorialProgress)) << "right exits never count";
}

TEST_F(VillageMovementRoom, TheLeftExitCountsOnlyWhileProgressIsBelowTwo) {
  GameWorld w;
  Enter(w, 0, 2);
  EXPECT_FALSE(w.IsSet(w.Find(102945), v::tutorialProgress));
}

}  // namespace
}  // namespace kv::game::test
