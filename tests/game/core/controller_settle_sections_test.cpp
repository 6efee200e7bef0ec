// The sections of a room's settle window after its counter, and the glow
// window after it: the world map's token on the current level's node with
// its region's reveal reset, snow blocks set falling and tiled, the
// checkpoint locks at the counter's 3, and the ten-frame glow-distance
// window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/api/api.h"
#include "tests/game/core/controller_world.h"

namespace kv::game::test {
namespace {

void Define(GameWorld& w, const std::string& object, const std::string& sprite, const std::string& parent = "") {
  for (archive::ObjectDesc& o : w.desc().objects) {
    if (o.name != object) continue;
    if (!sprite.empty()) o.sprite = archive::Ref(sprite);
    o.parent = parent.empty() ? archive::Ref() : archive::Ref(parent);
  }
}

// ---------------------------------------------------------------------------
// The world map

const std::vector<VarSlot> kCovers = {
    v::alphaVillage,     v::alphaForest,     v::alphaCave,         v::alphaMountain,
    v::alphaFarm,        v::alphaCity,       v::alphaVillageFade,  v::alphaForestFade,
    v::alphaCaveFade,    v::alphaMountainFade, v::alphaFarmFade,   v::alphaCityFade,
};

// room_map with its controller, a token, nodes 32 x 32 around their point
// and a region-reveal instance with its 960 x 540 cover from its corner.
struct MapWorld {
  MapWorld() {
    cw.PlaceController("room_map");
    w.AddSprite(SpriteSpec{.name = "spr_test_node", .width = 32, .height = 32, .origin_x = 16, .origin_y = 16});
    w.AddSprite("spr_map_segments");
    Define(w, "obj_button_map", "spr_test_node");
    Define(w, "obj_map_segments", "spr_map_segments");
  }
  bool Enter() {
    if (!cw.Start()) return false;
    SetProgress(/*environment*/ 3, /*level*/ 2, /*furthest environment*/ 3, /*furthest level*/ 4);
    controller = cw.EnterWithController("room_map");
    if (controller == nullptr) return false;
    token = w.Create("obj_player_map", 10, 10);
    w.Set(token, v::destinationX, 10);
    w.Set(token, v::destinationY, 10);
    w.Set(token, v::currentNode, k::noone);
    segments = w.Create("obj_map_segments", 0, 0);
    for (VarSlot cover : kCovers) w.Set(segments, cover, 1);
    return true;
  }
  void SetProgress(double environment, double level, double furthestEnvironment, double furthestLevel,
                   double nextEnvironment = -1, double nextLevel = -1) {
    w.SetGlobal(v::currentEnvironment, environment);
    w.SetGlobal(v::currentLevel, level);
    w.SetGlobal(v::currentEnvironmentMax, furthestEnvironment);
    w.SetGlobal(v::currentLevelMax, furthestLevel);
    w.SetGlobal(v::nextEnvironment, nextEnvironment < 0 ? furthestEnvironment : nextEnvironment);
    w.SetGlobal(v::nextLevel, nextLevel < 0 ? furthestLevel + 1 : nextLevel);
  }
  CInstance* Node(double x, double y, double environment, double level) {
    CInstance* node = w.Create("obj_button_map", x, y);
    w.Set(node, v::levelEnvironment, environment);
    w.Set(node, v::levelNumber, level);
    return node;
  }
  std::vector<double> Covers() const {
    std::vector<double> values;
    for (VarSlot cover : kCovers) values.push_back(w.Get(segments, cover).num());
    return values;
  }
  // 1 for each cover the reset leaves, 0 for each it clears.
  static std::vector<double> CoversAfterReset(const std::vector<VarSlot>& cleared) {
    std::vector<double> values;
    for (VarSlot cover : kCovers) {
      bool isCleared = false;
      for (VarSlot c : cleared) isCleared = isCleared || c.slot == cover.slot;
      values.push_back(isCleared ? 0 : 1);
    }
    return values;
  }

  ControllerWorld cw;
  GameWorld& w = cw.w;
  CInstance* controller = nullptr;
  CInstance* token = nullptr;
  CInstance* segments = nullptr;
};

// With progress, the first frame of the map puts the token on the node of
// the current level, at rest there, and the reveal of that node's region
// starts over; the covers that go depend on its environment.
TEST(SettleSections, TheMapTokenStandsOnTheCurrentLevelsNode) {
  struct Case {
    const char* name;
    double environment;
    std::vector<VarSlot> cleared;
    size_t fades;
  };
  const std::vector<Case> cases = {
      {"the village and forest", 1, {v::alphaVillage, v::alphaForest, v::alphaVillageFade, v::alphaForestFade}, 1},
      {"the caves", 2, {v::alphaCave, v::alphaCaveFade}, 1},
      {"the mountains", 3, {v::alphaMountain, v::alphaMountainFade}, 1},
      {"the farm and the city", 4, {v::alphaFarm, v::alphaCity, v::alphaFarmFade, v::alphaCityFade}, 1},
      {"the palace: the fades only", 5, {}, 1},
      {"an environment of no region", 6, {}, 0},
      {"an environment read as its whole part", 4.7, {v::alphaFarm, v::alphaCity, v::alphaFarmFade,
                                                      v::alphaCityFade}, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    MapWorld m;
    ASSERT_TRUE(m.Enter());
    GameWorld& w = m.w;
    m.SetProgress(k.environment, 2, 5, 4);
    m.Node(100, 100, k.environment, 1);
    CInstance* current = m.Node(300, 200, k.environment, 2);
    m.Node(500, 100, k.environment == 1 ? 2 : 1, 2);
    const std::vector<ScriptCall>& fades = w.SpyScript("scr_map_determine_fades");
    w.Step();
    EXPECT_EQ(w.Get(m.token, bv::x), 300);
    EXPECT_EQ(w.Get(m.token, bv::y), 200);
    EXPECT_EQ(w.Get(m.token, v::destinationX), 300);
    EXPECT_EQ(w.Get(m.token, v::destinationY), 200);
    EXPECT_EQ(w.Get(m.token, v::currentNode), current->id);
    EXPECT_EQ(m.Covers(), MapWorld::CoversAfterReset(k.cleared));
    EXPECT_EQ(fades.size(), k.fades);
  }
}

// At a game's start the token is only sent towards the first village node;
// when no node is the current level's nothing moves; a region-reveal
// instance without a cover finds no node under the token.
TEST(SettleSections, TheMapTokenAtTheStartAndWithoutItsNode) {
  struct Case {
    const char* name;
    bool gameStart;
    bool nodeOfTheLevel;
    bool coverless;
    double x, y, destinationX, destinationY;
    bool placed;
    size_t fades;
  };
  const std::vector<Case> cases = {
      {"a game's start", true, true, false, 10, 10, 120, 140, false, 0},
      {"no node of the current level", false, false, false, 10, 10, 10, 10, false, 0},
      {"a region reveal without a cover", false, true, true, 300, 200, 300, 200, true, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    MapWorld m;
    if (k.coverless) {
      for (archive::ObjectDesc& o : m.w.desc().objects) {
        if (o.name == "obj_map_segments") o.sprite = archive::Ref();
      }
    }
    ASSERT_TRUE(m.Enter());
    GameWorld& w = m.w;
    if (k.gameStart) m.SetProgress(1, 0, 1, 0, 1, 0);
    m.Node(120, 140, 1, 0);  // the first village node
    if (k.nodeOfTheLevel) m.Node(300, 200, k.gameStart ? 2 : 3, 2);
    const std::vector<ScriptCall>& fades = w.SpyScript("scr_map_determine_fades");
    w.Step();
    EXPECT_EQ(w.Get(m.token, bv::x), k.x);
    EXPECT_EQ(w.Get(m.token, bv::y), k.y);
    EXPECT_EQ(w.Get(m.token, v::destinationX), k.destinationX);
    EXPECT_EQ(w.Get(m.token, v::destinationY), k.destinationY);
    EXPECT_EQ(w.Get(m.token, v::currentNode) != k::noone, k.placed);
    EXPECT_EQ(m.Covers(), std::vector<double>(kCovers.size(), 1)) << "no cover reset";
    EXPECT_EQ(fades.size(), k.fades);
  }
}

// The token is held on its node on every frame of the window and is free
// once it has closed; outside the map nothing is placed.
TEST(SettleSections, TheMapTokenIsHeldOnlyWhileTheWindowIsOpen) {
  {
    MapWorld m;
    ASSERT_TRUE(m.Enter());
    GameWorld& w = m.w;
    m.Node(300, 200, 3, 2);
    std::vector<double> xs;
    for (int frame = 0; frame < 12; ++frame) {
      w.Set(m.token, bv::x, 600);  // the token's own walk
      w.Step();
      xs.push_back(w.Get(m.token, bv::x).num());
    }
    EXPECT_EQ(xs, (std::vector<double>{300, 300, 300, 300, 300, 300, 300, 300, 300, 300, 600, 600}));
  }
  {
    StoryLevelWorld lw;
    lw.w.AddSprite(SpriteSpec{.name = "spr_test_node", .width = 32, .height = 32, .origin_x = 16, .origin_y = 16});
    Define(lw.w, "obj_button_map", "spr_test_node");
    ASSERT_TRUE(lw.Enter(0));
    lw.w.SetGlobal(v::currentEnvironment, 3);
    lw.w.SetGlobal(v::currentLevel, 2);
    CInstance* token = lw.w.Create("obj_player_map", 10, 10);
    CInstance* node = lw.w.Create("obj_button_map", 300, 200);
    lw.w.Set(node, v::levelEnvironment, 3);
    lw.w.Set(node, v::levelNumber, 2);
    lw.w.Step();
    EXPECT_EQ(lw.w.Get(token, bv::x), 10) << "not in a level room";
  }
}

// ---------------------------------------------------------------------------
// Snow blocks

// A story level with snow blocks (32 x 32 around their point, terrain
// blocks) and filler walls of 32 x 32 from their corner.
struct SnowWorld {
  SnowWorld() {
    w.AddSprite("spr_snow_terrain");
    w.AddSprite(SpriteSpec{.name = "spr_test_block", .width = 32, .height = 32});
    Define(w, "obj_snow_mid", "spr_snow_terrain", "obj_wall");
    Define(w, "obj_wall_filler", "spr_test_block");
  }
  bool Enter() {
    if (!lw.Enter(0)) return false;
    // The start-up's values that the terrain blocks' events read.
    w.SetGlobal(v::paused, 0);
    // The room's first frame passes before the blocks are placed: its own
    // tiling (which sets falling the blocks no obj_wall holds) leaves them
    // alone, and the window goes on from its second frame.
    w.Step();
    return true;
  }
  CInstance* Snow(double x, double y) {
    CInstance* block = w.Create("obj_snow_mid", x, y);
    w.Set(block, v::falling, 0);
    return block;
  }

  StoryLevelWorld lw;
  GameWorld& w = lw.w;
};

// A block with no filler wall within one pixel of its sprite falls; every
// block is tiled on every frame of the window, and not after it.
TEST(SettleSections, SnowBlocksWithoutAFillerFall) {
  struct Case {
    const char* name;
    double fillerX;  // the filler's left edge; the block spans 84..115 at 100
    bool fillerIsSnow;
    double falling;
  };
  const std::vector<Case> cases = {
      {"no filler", -1, false, 1},
      {"a filler touching it", 116, false, 0},
      {"a filler at the margin's edge, above", 0, false, 0},
      {"a filler two pixels off", 118, false, 1},
      {"another snow block beside it", 132, true, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SnowWorld s;
    ASSERT_TRUE(s.Enter());
    GameWorld& w = s.w;
    CInstance* block = s.Snow(100, 100);
    if (k.fillerIsSnow) {
      s.Snow(k.fillerX, 100);
    } else if (k.fillerX > 0) {
      w.Create("obj_wall_filler", k.fillerX, 100);
    } else if (k.fillerX == 0) {
      w.Create("obj_wall_filler", 84, 100 - 16 - 1 - 31);  // its bottom row on the margin above
    }
    w.Step();
    EXPECT_EQ(w.Get(block, v::falling), k.falling);
  }
}

TEST(SettleSections, SnowBlocksAreTiledOnEveryWindowFrameAndNeverStopped) {
  SnowWorld s;
  ASSERT_TRUE(s.Enter());
  GameWorld& w = s.w;
  CInstance* falling = s.Snow(100, 100);
  CInstance* held = s.Snow(300, 100);
  w.Create("obj_wall_filler", 316, 100);
  const std::vector<ScriptCall>& tilings = w.SpyScript("scr_sprite_assignment_snow");
  w.Step();
  EXPECT_EQ(tilings.size(), 2u);
  w.Set(falling, v::falling, 0);  // the block's own step stopped it
  w.Step(9);
  EXPECT_EQ(tilings.size(), 18u) << "two blocks on each of the window's nine frames after the first";
  EXPECT_EQ(w.Get(falling, v::falling), 1) << "set again on the next window frame";
  EXPECT_EQ(w.Get(held, v::falling), 0);
  w.Set(falling, v::falling, 0);
  w.Step(3);
  EXPECT_EQ(tilings.size(), 18u) << "nothing after the window";
  EXPECT_EQ(w.Get(falling, v::falling), 0);
}

// ---------------------------------------------------------------------------
// Checkpoint locks

// A story level with shrines and locks, each 32 x 32 from its corner.
struct LockWorld {
  explicit LockWorld(double mode) : mode(mode) {
    w.AddSprite(SpriteSpec{.name = "spr_test_shrine", .width = 32, .height = 32});
    Define(w, "obj_checkpoint", "spr_test_shrine");
    Define(w, "obj_checkpoint_lock", "spr_test_shrine");
  }
  bool Enter(double releaseBuild = 0) {
    if (!lw.Enter(releaseBuild)) return false;
    w.SetGlobal(v::checkpointLock, mode);
    return true;
  }
  CInstance* Shrine(double x, double locked, const Val& lock) {
    CInstance* shrine = w.Create("obj_checkpoint", x, 100);
    w.Set(shrine, v::locked, locked);
    w.Set(shrine, v::save_locked, locked);
    w.Set(shrine, v::checkpointLock, lock);
    return shrine;
  }
  CInstance* Lock(double x) {
    CInstance* lock = w.Create("obj_checkpoint_lock", x, 100);
    w.Set(lock, v::parent, k::noone);
    return lock;
  }
  // Runs the frame on which the counter reaches 3.
  void RunToThree() {
    w.Set(lw.controller, v::viewStartTimer, 2);
    w.Step();
  }

  Val mode;
  StoryLevelWorld lw;
  GameWorld& w = lw.w;
};

// A boolean value (as the engine keeps true and false).
Val Bool(bool b) {
  RValue r;
  MakeBool(&r, b);
  return Val(r);
}

TEST(SettleSections, TheCheckpointLockModes) {
  struct Case {
    const char* name;
    Val mode;
    double locked;
    bool liveLock;    // its checkpointLock names a live lock (standing elsewhere)
    bool lockOverIt;  // a placed lock overlaps it
    double lockedAfter;
    const char* lockAfter;  // "new", "placed", "kept" (its live lock), "none", "unchanged"
    bool placedLockGone;
  };
  const std::vector<Case> cases = {
      {"create: an unlocked shrine", 1, 0, false, false, 1, "new", false},
      {"create: locked, its lock destroyed", 1, 1, false, false, 1, "new", false},
      {"create: locked by a live lock", 1, 1, true, false, 1, "kept", false},
      {"create: the boolean true", Bool(true), 0, false, false, 1, "new", false},
      {"adopt: a lock over it", 2, 0, false, true, 1, "placed", false},
      {"adopt: no lock over it", 2, 0, false, false, 0, "none", false},
      {"adopt: locked, no lock over it", 2, 1, false, false, 1, "none", false},
      {"adopt: locked by a live lock", 2, 1, true, true, 1, "kept", false},
      {"remove: a lock over it", 0, 1, false, true, 0, "placed", true},
      {"remove: its live lock elsewhere", 0, 1, true, false, 1, "none", false},
      {"remove: unlocked, no lock", 0, 0, false, false, 0, "unchanged", false},
      {"remove: locked at 0.7 (a whole-number test)", 0, 0.7, false, true, 0.7, "unchanged", false},
      {"another mode: 3", 3, 0, false, true, 0, "unchanged", false},
      {"another mode: 1.5", 1.5, 0, false, true, 0, "unchanged", false},
      {"another mode: -1", -1, 0, false, true, 0, "unchanged", false},
      {"another mode: a text", "1", 0, false, true, 0, "unchanged", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LockWorld l(0);
    ASSERT_TRUE(l.Enter());
    GameWorld& w = l.w;
    w.SetGlobal(v::checkpointLock, k.mode);
    constexpr double kUnset = 12345;  // a checkpointLock naming no instance
    CInstance* elsewhere = k.liveLock ? l.Lock(400) : nullptr;
    CInstance* placed = k.lockOverIt ? l.Lock(108) : nullptr;
    CInstance* shrine = l.Shrine(100, k.locked, k.liveLock ? Val(elsewhere->id) : Val(kUnset));
    const size_t locksBefore = w.InstancesOf("obj_checkpoint_lock").size();
    l.RunToThree();
    EXPECT_EQ(w.Get(shrine, v::locked), k.lockedAfter);
    const std::string after = k.lockAfter;
    const Val lock = w.Get(shrine, v::checkpointLock);
    if (after != "unchanged") {
      EXPECT_EQ(w.Get(shrine, v::save_locked), w.Get(shrine, v::locked)) << "the checkpoint copy follows";
    } else {
      EXPECT_EQ(w.Get(shrine, v::save_locked), k.locked);
    }
    if (after == "new") {
      ASSERT_EQ(w.InstancesOf("obj_checkpoint_lock").size(), locksBefore + 1);
      CInstance* made = w.Find(lock.num());
      ASSERT_NE(made, nullptr);
      EXPECT_EQ(w.Get(made, bv::x), 100);
      EXPECT_EQ(w.Get(made, bv::y), 100);
      EXPECT_EQ(w.Get(made, v::parent), shrine->id);
    } else {
      EXPECT_EQ(w.InstancesOf("obj_checkpoint_lock").size(), locksBefore - (k.placedLockGone ? 1 : 0));
    }
    if (after == "placed") {
      EXPECT_EQ(lock, placed->id);
      EXPECT_EQ(w.Alive(placed->id), !k.placedLockGone);
      if (!k.placedLockGone) {
        EXPECT_EQ(w.Get(placed, v::parent), shrine->id);
      }
    }
    const Val expectedLock = after == "kept"   ? Val(k.liveLock ? elsewhere->id : -1)
                             : after == "none" ? Val(k::noone)
                             : after == "unchanged" ? Val(kUnset)
                                                    : lock;
    EXPECT_EQ(lock, expectedLock);
  }
}

// Two shrines over one lock both adopt it; its parent names the one visited
// last. Two unlocked shrines in the create mode get a lock each.
TEST(SettleSections, LocksShrinesShare) {
  {
    LockWorld l(2);
    ASSERT_TRUE(l.Enter());
    CInstance* lock = l.Lock(116);
    CInstance* first = l.Shrine(100, 0, k::noone);
    CInstance* second = l.Shrine(132, 0, k::noone);
    l.RunToThree();
    EXPECT_EQ(l.w.Get(first, v::checkpointLock), lock->id);
    EXPECT_EQ(l.w.Get(second, v::checkpointLock), lock->id);
    EXPECT_EQ(l.w.Get(first, v::locked), 1);
    EXPECT_EQ(l.w.Get(second, v::locked), 1);
    const Val parent = l.w.Get(lock, v::parent);
    EXPECT_TRUE(parent == first->id || parent == second->id);
  }
  {
    LockWorld l(1);
    ASSERT_TRUE(l.Enter());
    CInstance* first = l.Shrine(100, 0, k::noone);
    CInstance* second = l.Shrine(300, 0, k::noone);
    l.RunToThree();
    EXPECT_EQ(l.w.InstancesOf("obj_checkpoint_lock").size(), 2u);
    EXPECT_NE(l.w.Get(first, v::checkpointLock), l.w.Get(second, v::checkpointLock));
  }
}

// From the room's start the locks are made on the frame at which the counter
// reaches 3 and on no other: not again while a level-start hold keeps it
// at 3, never in a window that closes before 3.
TEST(SettleSections, TheLockDispatchRunsAtThree) {
  struct Case {
    const char* name;
    double releaseBuild;  // 1: the level holds at 3
    double windowLength;
    std::vector<size_t> locksAfterEachFrame;
  };
  const std::vector<Case> cases = {
      {"a development build", 0, 10, {0, 0, 1, 1, 1, 1, 1}},
      {"held at 3", 1, 10, {0, 0, 1, 1, 1, 1, 1}},
      {"a window of 3", 0, 3, {0, 0, 1, 1, 1, 1, 1}},
      {"a window of 2", 0, 2, {0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LockWorld l(1);
    ASSERT_TRUE(l.Enter(k.releaseBuild));
    GameWorld& w = l.w;
    w.Set(l.lw.controller, v::viewStartTimerMax, k.windowLength);
    l.Shrine(100, 0, k::noone);
    std::vector<size_t> locks;
    std::vector<double> counters;
    for (size_t frame = 0; frame < k.locksAfterEachFrame.size(); ++frame) {
      w.Step();
      locks.push_back(w.InstancesOf("obj_checkpoint_lock").size());
      counters.push_back(w.Get(l.lw.controller, v::viewStartTimer).num());
    }
    EXPECT_EQ(locks, k.locksAfterEachFrame);
    if (k.releaseBuild == 1) {
      EXPECT_EQ(counters, (std::vector<double>{1, 2, 3, 3, 3, 3, 3})) << "the hold kept the counter at 3";
    }
  }
}

// A room without shrines does nothing in any mode.
TEST(SettleSections, NoShrinesNoLocks) {
  for (double mode : {0.0, 1.0, 2.0}) {
    LockWorld l(mode);
    ASSERT_TRUE(l.Enter());
    l.Lock(100);
    l.RunToThree();
    EXPECT_EQ(l.w.InstancesOf("obj_checkpoint_lock").size(), 1u) << mode;
  }
}

// ---------------------------------------------------------------------------
// The glow-distance window

TEST(SettleSections, TheGlowWindowClosesOnTheTenthCountedFrame) {
  struct Case {
    const char* name;
    double flag, timer;
    bool paused;
    std::vector<double> timers;  // after each frame
    std::vector<double> flags;
  };
  const std::vector<Case> cases = {
      {"raised", 1, 0, false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0}},
      {"raised while paused", 1, 0, true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0}},
      {"lowered with a count left", 0, 4, false, {4, 4, 4}, {0, 0, 0}},
      {"raised with a count of 15", 1, 15, false, {0, 0}, {0, 0}},
      {"raised at 0.4: not true", 0.4, 0, false, {0, 0}, {0.4, 0.4}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StoryLevelWorld lw;
    ASSERT_TRUE(lw.Enter(0));
    GameWorld& w = lw.w;
    w.Set(lw.controller, v::viewStartTimer, 10);
    w.SetGlobal(v::paused, k.paused ? 1 : 0);
    w.Set(lw.controller, v::checkGlowDistances, k.flag);
    w.Set(lw.controller, v::checkGlowDistancesTimer, k.timer);
    std::vector<double> timers, flags;
    for (size_t frame = 0; frame < k.timers.size(); ++frame) {
      w.Step();
      timers.push_back(w.Get(lw.controller, v::checkGlowDistancesTimer).num());
      flags.push_back(w.Get(lw.controller, v::checkGlowDistances).num());
    }
    EXPECT_EQ(timers, k.timers);
    EXPECT_EQ(flags, k.flags);
  }
}

// Raising the flag again while it is up does not restart the count; a
// controller's first ten frames run with it up.
TEST(SettleSections, RaisingTheGlowFlagAgainDoesNotRestartTheCount) {
  StoryLevelWorld lw;
  ASSERT_TRUE(lw.Enter(0));
  GameWorld& w = lw.w;
  EXPECT_EQ(w.Get(lw.controller, v::checkGlowDistances), 1) << "up from the controller's creation";
  w.Step(8);
  w.Set(lw.controller, v::checkGlowDistances, 1);  // a glow made on the eighth frame
  w.Step();
  EXPECT_EQ(w.Get(lw.controller, v::checkGlowDistances), 1);
  w.Step();
  EXPECT_EQ(w.Get(lw.controller, v::checkGlowDistances), 0);
  EXPECT_EQ(w.Get(lw.controller, v::checkGlowDistancesTimer), 0);
}

}  // namespace
}  // namespace kv::game::test
