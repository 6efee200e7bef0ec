// The controller's ambient sections: the snow layers' drift in the
// mountains, the leaves that fall in forest rooms and the seagulls that
// cross six village rooms, each on its own timer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/core/api/api.h"
#include "game/core/obj_global_controller/begin_step_stages.h"
#include "tests/game/core/controller_world.h"

namespace kv::game::test {
namespace {

using controller::BeginStepLocals;

// View 0 of the test rooms: (1000, 200), 640 x 360.
constexpr double kViewX = 1000, kViewY = 200, kViewW = 640, kViewH = 360;

const std::set<std::string> kLeafSprites = {
    "spr_leaves_forest_falling_large_light", "spr_leaves_forest_falling_large_medium",
    "spr_leaves_forest_falling_large_dark",  "spr_leaves_forest_falling_small_light",
    "spr_leaves_forest_falling_small_medium", "spr_leaves_forest_falling_small_dark"};

// A level room of the given name whose first instance is its controller,
// entered in a development build with the given environment and the
// settle window already over.
struct AmbientLevel {
  AmbientLevel(std::string name, double environment) : room(std::move(name)), roomType(environment) {
    // A room the controller's world has already is made again with the view.
    std::vector<archive::RoomDesc>& rooms = cw.w.desc().rooms;
    rooms.erase(std::remove_if(rooms.begin(), rooms.end(), [&](const archive::RoomDesc& r) { return r.name == room; }),
                rooms.end());
    cw.w.AddRoom(RoomSpec{.name = room,
                          .width = 4000,
                          .height = 2000,
                          .views = {ViewSpec{.x = static_cast<int32_t>(kViewX), .y = static_cast<int32_t>(kViewY),
                                             .width = static_cast<int32_t>(kViewW),
                                             .height = static_cast<int32_t>(kViewH)}}});
    cw.PlaceController(room);
    for (const std::string& sprite : kLeafSprites) cw.w.AddSprite(sprite);
  }
  bool Enter() {
    if (!cw.Start()) return false;
    w.SetGlobal(v::releaseBuild, 0);
    w.SetGlobal(v::tutorialLevel, 0);
    w.SetGlobal(v::tutorialPopulateEnemies, 0);
    w.SetGlobal(v::levelEditor, 0);
    w.SetGlobal(v::lastVisitedPalaceRoom, -1);
    w.SetGlobal(v::cameraCutscene, 0);
    w.SetGlobal(v::roomType, roomType);
    controller = cw.EnterWithController(room);
    if (controller == nullptr) return false;
    w.Set(controller, v::viewStartTimer, 10);
    w.PinBuiltinVariable("fps_real", 60);  // the stuck-enemy rescue reads it
    return true;
  }
  Val Ctl(VarSlot slot) const { return w.Get(controller, slot); }

  ControllerWorld cw;
  GameWorld& w = cw.w;
  std::string room;
  double roomType;
  CInstance* controller = nullptr;
};

// The last call of a spied built-in with these arguments.
const BuiltinCall* LastCall(const std::vector<BuiltinCall>& calls, const std::vector<Val>& args) {
  for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
    if (it->args == args) return &*it;
  }
  return nullptr;
}

// --- snow drift -------------------------------------------------------------------

class SnowDrift : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(cw.Start());
    controllerInstance = w.Create("obj_global_controller", 0, 0);
    for (int layer : {1, 4, 6}) Speed(layer, 0);
  }
  void Run() {
    Ctx c = w.CtxOf(controllerInstance);
    BeginStepLocals l;
    ASSERT_EQ(controller::StageSnowDrift(c, l), Flow::kContinue);
  }
  double Speed(int layer) const {
    Ctx c = w.CtxOf(controllerInstance);
    return Val(c[gv::background_hspeed][layer]).num();
  }
  void Speed(int layer, double speed) {
    Ctx c = w.CtxOf(controllerInstance);
    c[gv::background_hspeed][layer] = speed;
  }
  Val Ctl(VarSlot slot) const { return w.Get(controllerInstance, slot); }

  ControllerWorld cw;
  GameWorld& w = cw.w;
  CInstance* controllerInstance = nullptr;
};

TEST_F(SnowDrift, EachLayerStepsTowardsItsTargetEveryFrame) {
  EXPECT_EQ(Ctl(v::backgroundSnow1Speed), -1);
  Run();
  EXPECT_NEAR(Speed(1), -0.002, 1e-6);
  EXPECT_NEAR(Speed(4), -0.005, 1e-6);
  EXPECT_NEAR(Speed(6), -0.01, 1e-6);
  EXPECT_EQ(Ctl(v::snowRandomiseTimer), 1);
  for (int i = 0; i < 99; ++i) Run();
  EXPECT_NEAR(Speed(6), -1, 1e-4) << "layer 6 covers 1 in 100 frames";
  EXPECT_NEAR(Speed(1), -0.2, 1e-4) << "layer 1 only 0.2";
}

TEST_F(SnowDrift, ASpeedOnItsTargetStaysAndOneBesideItAlternates) {
  w.Set(controllerInstance, v::backgroundSnow1Speed, 0);
  w.Set(controllerInstance, v::backgroundSnow4Speed, 1);
  Speed(4, 0.999);
  Run();
  EXPECT_EQ(Speed(1), 0) << "on its target";
  const double above = Speed(4);
  EXPECT_NEAR(above, 1.004, 1e-6);
  Run();
  EXPECT_NEAR(Speed(4), 0.999, 1e-6);
  Run();
  EXPECT_NEAR(Speed(4), above, 1e-6) << "no clamp: it goes on around the target";
}

TEST_F(SnowDrift, TheTargetsAreDrawnAnewOnceTheTimerHasReachedItsMaximum) {
  std::set<double> seen1, seen4, seen6;
  for (int seed = 1; seed <= 40; ++seed) {
    w.Seed(seed);
    w.Set(controllerInstance, v::snowRandomiseTimer, 300);
    w.Set(controllerInstance, v::snowRandomiseTimerMax, 300);
    for (int layer : {1, 4, 6}) Speed(layer, 1.5);
    Run();
    const double t1 = Ctl(v::backgroundSnow1Speed).num(), t4 = Ctl(v::backgroundSnow4Speed).num(),
                 t6 = Ctl(v::backgroundSnow6Speed).num();
    seen1.insert(t1);
    seen4.insert(t4);
    seen6.insert(t6);
    EXPECT_EQ(Ctl(v::snowRandomiseTimer), 0);
    const double next = Ctl(v::snowRandomiseTimerMax).num();
    EXPECT_TRUE(next >= 240 && next <= 360 && next == std::floor(next)) << next;
    // The same frame already steers towards the new targets.
    EXPECT_NEAR(Speed(1), t1 > 1.5 ? 1.502 : 1.498, 1e-6);
    EXPECT_NEAR(Speed(6), t6 > 1.5 ? 1.51 : 1.49, 1e-6);
  }
  EXPECT_EQ(seen1, (std::set<double>{0, 1}));
  EXPECT_EQ(seen4, (std::set<double>{1, 2}));
  EXPECT_EQ(seen6, (std::set<double>{2, 3}));
}

// The drift runs in mountain rooms while the game runs, not in the snow
// transition test room.
TEST(ControllerAmbient, TheSnowDriftsOnlyInTheMountainsWhileTheGameRuns) {
  struct Case {
    const char* name;
    const char* room;
    double roomType;
    bool paused;
    bool drifts;
  };
  const std::vector<Case> cases = {
      {"a mountain room", "room_snow_test_level", 3, false, true},
      {"paused", "room_snow_test_level", 3, true, false},
      {"a forest room", "room_snow_test_level", 1, false, false},
      {"the snow transition test room", "room_test_snow_transition", 3, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    AmbientLevel level(k.room, k.roomType);
    ASSERT_TRUE(level.Enter());
    GameWorld& w = level.w;
    w.Set(level.controller, v::roomType, k.roomType);
    w.SetGlobal(v::paused, k.paused ? 1 : 0);
    w.Step(3);
    EXPECT_EQ(level.Ctl(v::snowRandomiseTimer), k.drifts ? 3 : 0);
    Ctx c = w.CtxOf(level.controller);
    EXPECT_NEAR(Val(c[gv::background_hspeed][6]).num(), k.drifts ? -0.03 : 0, 1e-6);
  }
}

// --- falling leaves ---------------------------------------------------------------

// Checks each leaf made since `before` and gives how many there are.
size_t CheckNewLeaves(GameWorld& w, const std::set<double>& before) {
  std::set<double> spriteIndexes;
  for (const std::string& s : kLeafSprites) spriteIndexes.insert(w.SpriteIndex(s));
  size_t made = 0;
  for (CInstance* leaf : w.InstancesOf("obj_chunk_basic")) {
    if (before.count(leaf->id) != 0) continue;
    ++made;
    const double x = w.Get(leaf, bv::x).num(), y = w.Get(leaf, bv::y).num();
    EXPECT_TRUE(x >= kViewX + 32 && x <= kViewX + kViewW - 32 && x == std::floor(x)) << x;
    EXPECT_TRUE(y >= kViewY - 48 && y <= kViewY - 16 && y == std::floor(y)) << y;
    const double hsp = w.Get(leaf, v::hsp).num();
    EXPECT_TRUE(hsp >= 0.2 && hsp < 2) << hsp;
    EXPECT_EQ(spriteIndexes.count(w.Get(leaf, bv::sprite_index).num()), 1u);
    const double frame = w.Get(leaf, bv::image_index).num();
    EXPECT_TRUE(frame >= 0 && frame <= 9 && frame == std::floor(frame)) << frame;
  }
  return made;
}

std::set<double> Ids(GameWorld& w, const char* object) {
  std::set<double> ids;
  for (CInstance* i : w.InstancesOf(object)) ids.insert(i->id);
  return ids;
}

// In a forest room leaves fall from above the view on a timer: the first
// drop on the 181st frame of play after the settle window, the next after
// a drawn interval; paused frames do not count.
TEST(ControllerAmbient, LeavesFallInForestRoomsOnTheirTimer) {
  AmbientLevel level("room_forest_test_leaves", 1);
  ASSERT_TRUE(level.Enter());
  GameWorld& w = level.w;
  EXPECT_EQ(level.Ctl(v::fallingParticleTimerMax), 180);
  w.Step(180);
  EXPECT_TRUE(w.InstancesOf("obj_chunk_basic").empty());
  w.Step();
  const size_t first = CheckNewLeaves(w, {});
  EXPECT_TRUE(first >= 1 && first <= 3) << first;
  EXPECT_EQ(level.Ctl(v::fallingParticleTimer), 0);
  const double next = level.Ctl(v::fallingParticleTimerMax).num();
  EXPECT_TRUE(next >= 120 && next <= 240) << next;

  // Paused frames and menu frames do not count.
  w.SetGlobal(v::paused, 1);
  w.Step(30);
  w.SetGlobal(v::paused, 0);
  w.SetGlobal(v::menu, 1);
  w.Step(30);
  w.SetGlobal(v::menu, 0);
  EXPECT_EQ(level.Ctl(v::fallingParticleTimer), 0);
  for (CInstance* leaf : w.InstancesOf("obj_chunk_basic")) w.Call("instance_destroy", {leaf->id});
  w.Step(static_cast<int>(next));
  EXPECT_TRUE(w.InstancesOf("obj_chunk_basic").empty());
  w.Step();
  const size_t second = CheckNewLeaves(w, {});
  EXPECT_TRUE(second >= 1 && second <= 3) << second;
}

TEST(ControllerAmbient, ADropWaitsWhileMoreThanFourChunksExist) {
  struct Case {
    int present;
    bool drops;
  };
  for (const Case& k : {Case{4, true}, Case{5, false}, Case{6, false}}) {
    SCOPED_TRACE(k.present);
    AmbientLevel level("room_forest_test_leaves", 1);
    ASSERT_TRUE(level.Enter());
    GameWorld& w = level.w;
    for (int i = 0; i < k.present; ++i) w.Create("obj_chunk_basic", 10 * i, 0);
    const std::set<double> before = Ids(w, "obj_chunk_basic");
    w.Set(level.controller, v::fallingParticleTimer, 180);
    w.Step();
    const size_t made = CheckNewLeaves(w, before);
    if (k.drops) {
      EXPECT_TRUE(made >= 1 && made <= 3) << "the cap is tested once, before the drop";
      EXPECT_EQ(level.Ctl(v::fallingParticleTimer), 0);
    } else {
      EXPECT_EQ(made, 0u);
      EXPECT_EQ(level.Ctl(v::fallingParticleTimer), 180) << "it waits at its maximum";
    }
  }
}

TEST(ControllerAmbient, TheNextLeafIntervalIsDrawnAndScaled) {
  AmbientLevel level("room_forest_test_leaves", 1);
  ASSERT_TRUE(level.Enter());
  GameWorld& w = level.w;
  for (int seed = 1; seed <= 10; ++seed) {
    w.Seed(seed);
    w.SetGlobal(v::fallingParticleTimerModifier, 2);
    w.Set(level.controller, v::fallingParticleTimerLow, 20.7);  // bounds taken as whole numbers
    w.Set(level.controller, v::fallingParticleTimerHigh, 22.9);
    w.Set(level.controller, v::fallingParticleTimer, w.Get(level.controller, v::fallingParticleTimerMax));
    w.Step();
    const double next = level.Ctl(v::fallingParticleTimerMax).num();
    EXPECT_TRUE(next == 40 || next == 42 || next == 44) << next;
    for (CInstance* leaf : w.InstancesOf("obj_chunk_basic")) w.Call("instance_destroy", {leaf->id});
  }
}

TEST(ControllerAmbient, NoLeavesFallOutsideForestPlayOrInTheSevenRooms) {
  struct Case {
    const char* name;
    const char* room;
    double roomType;
    double viewStartTimer;
    bool paused, menu;
  };
  const std::vector<Case> cases = {
      {"a cave room", "room_forest_test_leaves", 2, 10, false, false},
      {"during the settle window", "room_forest_test_leaves", 1, 5, false, false},
      {"paused", "room_forest_test_leaves", 1, 10, true, false},
      {"a menu open", "room_forest_test_leaves", 1, 10, false, true},
      {"the upgrade tutorial", "room_tut_upgrade", 1, 10, false, false},
      {"the title", "room_title", 1, 10, false, false},
      {"the map's boss cutscene", "room_cutscene_boss_map", 1, 10, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    AmbientLevel level(k.room, k.roomType);
    ASSERT_TRUE(level.Enter());
    GameWorld& w = level.w;
    w.Set(level.controller, v::roomType, k.roomType);
    w.Set(level.controller, v::viewStartTimer, k.viewStartTimer);
    w.Set(level.controller, v::fallingParticleTimer, 7);
    w.SetGlobal(v::paused, k.paused ? 1 : 0);
    w.SetGlobal(v::menu, k.menu ? 1 : 0);
    w.Step();
    EXPECT_EQ(level.Ctl(v::fallingParticleTimer), 7);
  }
}

// --- seagulls -----------------------------------------------------------------

// Checks each bird made since `before` and gives how many there are.
size_t CheckNewBirds(GameWorld& w, const std::set<double>& before) {
  size_t made = 0;
  for (CInstance* bird : w.InstancesOf("obj_bird")) {
    if (before.count(bird->id) != 0) continue;
    ++made;
    const double x = w.Get(bird, bv::x).num(), y = w.Get(bird, bv::y).num();
    const double hsp = w.Get(bird, v::hsp).num(), vsp = w.Get(bird, v::vsp).num();
    if (x < kViewX + kViewW / 2) {
      EXPECT_TRUE(x >= kViewX - 32 && x <= kViewX) << x;
      EXPECT_TRUE(hsp >= 0.75 && hsp <= 1.75) << "in from the left, flies right: " << hsp;
    } else {
      EXPECT_TRUE(x >= kViewX + kViewW && x <= kViewX + kViewW + 32) << x;
      EXPECT_TRUE(hsp >= -1.75 && hsp <= -0.75) << "in from the right, flies left: " << hsp;
    }
    EXPECT_TRUE(y >= kViewY - 32 && y <= kViewY + 144) << y;
    EXPECT_TRUE((vsp >= -0.01 && vsp <= 0.2) || (vsp >= 1 && vsp <= 2.5)) << vsp;
    if (vsp > 0) {
      EXPECT_EQ(w.Get(bird, v::glideDrop), vsp);  // a level or rising bird keeps its own
    }
    EXPECT_EQ(w.Get(bird, v::flyUp), 0);
  }
  return made;
}

// In the village's seagull rooms a flock crosses the view on a timer: the
// first on the 121st frame, the next after a drawn interval, paused or not.
TEST(ControllerAmbient, SeagullsCrossTheVillageOnTheirTimer) {
  AmbientLevel level("room_village_farm", 0);
  ASSERT_TRUE(level.Enter());
  GameWorld& w = level.w;
  const std::vector<BuiltinCall>& draws = w.SpyBuiltin("irandom_range");
  w.Step(120);
  EXPECT_TRUE(w.InstancesOf("obj_bird").empty());
  EXPECT_EQ(level.Ctl(v::seagullTimer), 120);
  w.Step();
  const BuiltinCall* size = LastCall(draws, {1, 5});
  ASSERT_NE(size, nullptr);
  EXPECT_EQ(CheckNewBirds(w, {}), static_cast<size_t>(size->result.num()));
  EXPECT_EQ(level.Ctl(v::seagullTimer), 0);
  const double next = level.Ctl(v::seagullTimerMax).num();
  EXPECT_TRUE(next >= 60 && next <= 300 && next == std::floor(next)) << next;
  const BuiltinCall* interval = LastCall(draws, {60, 300});
  ASSERT_NE(interval, nullptr);
  EXPECT_EQ(interval->result, next);

  // The next flock, with part of the interval paused.
  for (CInstance* bird : w.InstancesOf("obj_bird")) w.Call("instance_destroy", {bird->id});
  w.SetGlobal(v::paused, 1);
  w.Step(20);
  w.SetGlobal(v::paused, 0);
  w.Step(static_cast<int>(next) - 20);
  EXPECT_TRUE(w.InstancesOf("obj_bird").empty());
  w.Step();
  const BuiltinCall* secondSize = LastCall(draws, {1, 5});
  ASSERT_NE(secondSize, size);
  EXPECT_EQ(CheckNewBirds(w, {}), static_cast<size_t>(secondSize->result.num()));
}

// Each bird of a flock is tried while fewer than eight birds exist; every
// try counts towards the flock, also one that makes no bird.
TEST(ControllerAmbient, AFlockStopsAtEightBirds) {
  AmbientLevel level("room_village_farm", 0);
  ASSERT_TRUE(level.Enter());
  GameWorld& w = level.w;
  const std::vector<BuiltinCall>& draws = w.SpyBuiltin("irandom_range");
  for (int present : {6, 7, 8, 9}) {
    for (int seed = 1; seed <= 4; ++seed) {
      SCOPED_TRACE(testing::Message() << present << " birds, seed " << seed);
      for (CInstance* bird : w.InstancesOf("obj_bird")) w.Call("instance_destroy", {bird->id});
      w.Step();
      for (int i = 0; i < present; ++i) w.Create("obj_bird", 2000 + 10 * i, 1000);
      const std::set<double> before = Ids(w, "obj_bird");
      w.Seed(seed);
      w.Set(level.controller, v::seagullTimer, 300);
      w.Set(level.controller, v::seagullTimerMax, 120);
      w.Step();
      const BuiltinCall* size = LastCall(draws, {1, 5});
      ASSERT_NE(size, nullptr);
      const int flock = static_cast<int>(size->result.num());
      EXPECT_EQ(CheckNewBirds(w, before), static_cast<size_t>(std::max(0, std::min(flock, 8 - present))));
      EXPECT_EQ(level.Ctl(v::seagullTimer), 0) << "the timer restarts even when no bird is made";
    }
  }
}

TEST(ControllerAmbient, ABirdMadeInsideAWallIsDestroyedAtOnce) {
  AmbientLevel level("room_village_farm", 0);
  level.w.AddSprite(SpriteSpec{.name = "spr_test_bird", .width = 8, .height = 8, .origin_x = 4, .origin_y = 4});
  level.w.AddSprite(SpriteSpec{.name = "spr_test_cliff", .width = 1000, .height = 600});
  for (archive::ObjectDesc& o : level.w.desc().objects) {
    if (o.name == "obj_bird") o.sprite = "spr_test_bird";
  }
  level.w.AddObject(ObjectSpec{.name = "obj_test_cliff", .parent = "obj_wall", .sprite = "spr_test_cliff"});
  ASSERT_TRUE(level.Enter());
  GameWorld& w = level.w;
  // A wall over both sides where birds come in.
  w.Create("obj_test_cliff", kViewX - 100, kViewY - 100);
  const std::vector<BuiltinCall>& meetings = w.SpyBuiltin("place_meeting");
  w.Set(level.controller, v::seagullTimer, 120);
  w.Step();
  EXPECT_FALSE(meetings.empty()) << "each new bird looked for a wall";
  EXPECT_TRUE(w.InstancesOf("obj_bird").empty());
}

TEST(ControllerAmbient, SeagullsFlyOnlyInTheSixRoomsOfTheVillage) {
  struct Case {
    const char* name;
    const char* room;
    double roomType;
    double tutorialEnemies, cameraCutscene, timer;
    bool counts;
  };
  const std::vector<Case> cases = {
      {"the farm", "room_village_farm", 0, 0, 0, 5, true},
      {"the start backup", "room_village_start_backup", 0, 0, 0, 5, true},
      {"the cave entrance", "room_village_cave", 0, 0, 0, 5, true},
      {"a village room without seagulls", "room_village_grass", 0, 0, 0, 5, false},
      {"a seagull room of another environment", "room_village_farm", 1, 0, 0, 5, false},
      {"a tutorial that places enemies", "room_village_farm", 0, 1, 0, 5, false},
      {"a camera cutscene", "room_village_farm", 0, 0, 1, 5, false},
      {"seagulls switched off", "room_village_farm", 0, 0, 0, -1, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    AmbientLevel level(k.room, k.roomType);
    ASSERT_TRUE(level.Enter());
    GameWorld& w = level.w;
    w.Set(level.controller, v::roomType, k.roomType);
    w.SetGlobal(v::tutorialPopulateEnemies, k.tutorialEnemies);
    w.SetGlobal(v::cameraCutscene, k.cameraCutscene);
    w.Set(level.controller, v::seagullTimer, k.timer);
    w.Step();
    EXPECT_EQ(level.Ctl(v::seagullTimer), k.counts ? k.timer + 1 : k.timer);
  }
}

}  // namespace
}  // namespace kv::game::test
