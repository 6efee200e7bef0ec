// A level's first checkpoint: on the room's third counted frame player 1
// becomes its own checkpoint and the level is snapshot silently into the
// checkpoint slot (once, unless the frame repeats while paused); the
// rejuvenation trial's request burns the room's grass and vines on that
// frame and is cleared.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/api/api.h"
#include "tests/game/core/controller_world.h"

namespace kv::game::test {
namespace {

Val SoundIndex(GameWorld& w, const std::string& name) { return w.Call("asset_get_index", {name}); }

// A story level of a development build (no hold at 3) with player 1.
struct CheckpointLevel {
  CheckpointLevel() {
    // The pieces the trial's burn visits, as bare objects: a grass tile
    // without its terrain family (whose events are not under test here), a
    // piece of grass, the side vine and the infinite fire as children.
    for (archive::ObjectDesc& o : w.desc().objects) {
      if (o.name == "obj_grass_tile") o.parent = archive::Ref();
    }
    w.AddObject(ObjectSpec{.name = "obj_test_grass_piece"});
    w.AddObject(ObjectSpec{.name = "obj_vine_side", .parent = "obj_vine"});
    w.AddObject(ObjectSpec{.name = "obj_fire_infinite", .parent = "obj_fire"});
  }

  bool Enter() {
    if (!lw.Enter(0)) return false;
    w.SetGlobal(v::focusVolume, 1);  // the master volume the opening's focus step restores
    player = w.Create("obj_test_player", 64, 96);
    w.Set(player, v::checkpoint, k::noone);
    w.Set(lw.controller, v::player1, player->id);
    return true;
  }

  // Runs frames until the one that starts with the counter at 2 has run.
  void RunToTheThirdFrame() {
    while (w.Get(lw.controller, v::viewStartTimer) < 3) w.Step();
  }

  StoryLevelWorld lw;
  GameWorld& w = lw.w;
  CInstance* player = nullptr;
};

// From the room's start: one snapshot, with the checkpoint slot and no
// announcement, on the frame that starts with the counter at 2; player 1
// marks the checkpoint, and a playing activation sound is stopped.
TEST(LevelStartCheckpoint, OneSnapshotAtTheCounterTwo) {
  CheckpointLevel l;
  l.w.UseNullAudio();
  ASSERT_TRUE(l.Enter());
  GameWorld& w = l.w;
  const std::vector<ScriptCall>& snapshots = w.SpyScript("scr_checkpoint");
  const Val sound = w.Call("audio_play_sound", {SoundIndex(w, "snd_checkpoint_activate"), 0, 1});
  std::vector<double> countersAtSnapshot;
  for (int frame = 0; frame < 12; ++frame) {
    const double counter = w.Get(l.lw.controller, v::viewStartTimer).num();
    const size_t before = snapshots.size();
    w.Step();
    if (snapshots.size() > before) countersAtSnapshot.push_back(counter);
    if (counter == 1) {
      EXPECT_EQ(w.Get(l.player, v::checkpoint), k::noone) << "nothing before the third frame";
      EXPECT_TRUE(truthy(w.Call("audio_is_playing", {sound})));
    }
  }
  EXPECT_EQ(countersAtSnapshot, (std::vector<double>{2}));
  ASSERT_EQ(snapshots.size(), 1u);
  EXPECT_EQ(snapshots[0].args, (std::vector<Val>{1, 0}));
  EXPECT_EQ(w.Get(l.player, v::checkpoint), l.player->id);
  EXPECT_FALSE(truthy(w.Call("audio_is_playing", {sound})));
}

// A room that forbids saving (any village room, roomType 0): no snapshot,
// the player's checkpoint and the playing sound are left alone, but the
// trial's burn still runs.
TEST(LevelStartCheckpoint, ARoomThatForbidsSavingTakesNone) {
  struct Case {
    const char* name;
    double roomType;
    size_t snapshots;
  };
  for (const Case& k : {Case{"a forest level", 1, 1}, Case{"a village room", 0, 0}}) {
    SCOPED_TRACE(k.name);
    CheckpointLevel l;
    l.w.UseNullAudio();
    ASSERT_TRUE(l.Enter());
    GameWorld& w = l.w;
    w.SetGlobal(v::roomType, k.roomType);
    w.Set(l.player, v::checkpoint, 7);
    CInstance* trial = w.Create("obj_tutorial_rejuvenate", 0, 0);
    w.Set(trial, v::burnItems, 1);
    const std::vector<ScriptCall>& snapshots = w.SpyScript("scr_checkpoint");
    const Val sound = w.Call("audio_play_sound", {SoundIndex(w, "snd_checkpoint_activate"), 0, 1});
    l.RunToTheThirdFrame();
    EXPECT_EQ(snapshots.size(), k.snapshots);
    EXPECT_EQ(w.Get(l.player, v::checkpoint), k.snapshots == 1 ? Val(l.player->id) : Val(7));
    EXPECT_EQ(truthy(w.Call("audio_is_playing", {sound})), k.snapshots == 0);
    EXPECT_EQ(w.Get(trial, v::burnItems), 0) << "the burn ran";
  }
}

// Paused while the counter stands at 2, the gate holds on every frame: with
// the snapshot of the checkpoint code (which makes player 1 the global
// checkpoint) the first frame takes it and the checkpoint then blocks the
// gate; with nothing marking the checkpoint it is taken on every frame.
TEST(LevelStartCheckpoint, APauseAtTwoRepeatsItUntilACheckpointExists) {
  struct Case {
    const char* name;
    bool snapshotMarksTheCheckpoint;
    size_t snapshots;
  };
  for (const Case& k : {Case{"the snapshot marks the checkpoint", true, 1}, Case{"nothing marks it", false, 3}}) {
    SCOPED_TRACE(k.name);
    CheckpointLevel l;
    ASSERT_TRUE(l.Enter());
    GameWorld& w = l.w;
    if (k.snapshotMarksTheCheckpoint) {
      // Stands in for the snapshot (checkpoint code of a later part of the game).
      w.FakeScript("scr_checkpoint", [](Ctx& c, Args) {
        global[v::checkpoint] = c[v::checkpoint];
        return Val();
      });
    }
    const std::vector<ScriptCall>& snapshots = w.SpyScript("scr_checkpoint");
    w.Step(2);
    ASSERT_EQ(w.Get(l.lw.controller, v::viewStartTimer), 2);
    w.SetGlobal(v::paused, 1);
    w.Step(3);
    EXPECT_EQ(w.Get(l.lw.controller, v::viewStartTimer), 2);
    EXPECT_EQ(snapshots.size(), k.snapshots);
  }
}

// The trial's burn: every tile's fire goes, the tile burns and goes
// through the grass burn; its grass burns with one burnt overlay at its
// place, the back grass shows its first frame and snow grass at its first
// frame starts to move; every vine (side vines too) is burnt; every fire
// start, particle and fire (infinite ones too) goes; the request is
// cleared and a second frame at 2 burns nothing more.
TEST(LevelStartCheckpoint, TheRejuvenationTrialStartsBurnt) {
  CheckpointLevel l;
  ASSERT_TRUE(l.Enter());
  GameWorld& w = l.w;
  CInstance* trial = w.Create("obj_tutorial_rejuvenate", 0, 0);
  w.Set(trial, v::burnItems, 1);

  struct Tile {
    const char* name;
    bool fire, grass, overlay, back, snow;
    double snowFrame;
  };
  const std::vector<Tile> tiles = {
      {"a burning tile with all its grass", true, true, false, true, true, 0},
      {"a tile without grass", true, false, false, false, false, 0},
      {"grass with an overlay already", false, true, true, false, false, 0},
      {"snow grass on another frame", false, true, false, false, true, 2},
  };
  struct Made {
    CInstance *tile = nullptr, *fire = nullptr, *grass = nullptr, *overlay = nullptr, *back = nullptr,
              *snow = nullptr;
  };
  std::vector<Made> made;
  double x = 0;
  for (const Tile& t : tiles) {
    Made m;
    x += 100;
    m.tile = w.Create("obj_grass_tile", x, 200);
    w.Set(m.tile, v::burnt, 0);
    w.Set(m.tile, v::onFire, 1);
    m.fire = t.fire ? w.Create("obj_fire", x, 190) : nullptr;
    w.Set(m.tile, v::selfFire, t.fire ? Val(m.fire->id) : Val(k::noone));
    w.Set(m.tile, v::grass, k::noone);
    if (t.grass) {
      m.grass = w.Create("obj_grass", x, 184);
      w.Set(m.tile, v::grass, m.grass->id);
      m.overlay = t.overlay ? w.Create("obj_grass_burnt", x, 184) : nullptr;
      w.Set(m.grass, v::burningGrass, t.overlay ? Val(m.overlay->id) : Val(k::noone));
      m.back = t.back ? w.Create("obj_test_grass_piece", x, 184) : nullptr;
      w.Set(m.grass, v::backGrass, t.back ? Val(m.back->id) : Val(k::noone));
      if (m.back != nullptr) w.Set(m.back, bv::image_index, 3);
      m.snow = t.snow ? w.Create("obj_test_grass_piece", x, 184) : nullptr;
      w.Set(m.grass, v::grassSnow, t.snow ? Val(m.snow->id) : Val(k::noone));
      if (m.snow != nullptr) {
        w.Set(m.snow, bv::image_index, t.snowFrame);
        w.Set(m.snow, bv::image_speed, 0);
      }
    }
    made.push_back(m);
  }
  std::vector<CInstance*> vines = {w.Create("obj_vine", 10, 10), w.Create("obj_vine_side", 20, 10)};
  for (CInstance* vine : vines) {
    w.Set(vine, v::temperatureMax, 100);
    w.Set(vine, v::temperature, 0);
    w.Set(vine, v::burnColourRed, 70);
    w.Set(vine, v::burnColourGreen, 50);
    w.Set(vine, v::burnColourBlue, 20);
    w.Set(vine, v::burnTimerMax, 480);
    w.Set(vine, v::burnTimer, 0);
    // The values the vine's create gives that the first frame's vine pass reads.
    w.Set(vine, v::collisionSide, w.Get(vine, bv::bbox_right));
    w.Set(vine, v::destination, w.Get(vine, bv::y));
    for (VarSlot link : {v::parent, v::child, v::parentTest, v::childTest}) w.Set(vine, link, k::noone);
    w.Set(vine, v::falling, 0);
    w.Set(vine, v::sideVine, 0);
  }
  std::vector<double> leftovers;
  for (const char* o : {"obj_fire_start", "obj_particle", "obj_fire", "obj_fire_infinite"}) {
    leftovers.push_back(w.Create(o, 300, 300)->id);
  }
  const std::vector<ScriptCall>& grassBurns = w.SpyScript("scr_grass_burn");
  const size_t overlaysBefore = w.InstancesOf("obj_grass_burnt").size();

  l.RunToTheThirdFrame();

  EXPECT_EQ(grassBurns.size(), tiles.size()) << "every tile goes through the grass burn";
  for (size_t i = 0; i < tiles.size(); ++i) {
    SCOPED_TRACE(tiles[i].name);
    const Made& m = made[i];
    if (m.fire != nullptr) {
      EXPECT_FALSE(w.Alive(m.fire->id));
    }
    EXPECT_EQ(w.Get(m.tile, v::burnt), 1);
    EXPECT_EQ(w.Get(m.tile, v::onFire), 0);
    if (m.grass == nullptr) continue;
    EXPECT_EQ(w.Get(m.grass, v::burnt), 1);
    EXPECT_EQ(w.Get(m.grass, v::onFire), 0);
    const Val overlay = w.Get(m.grass, v::burningGrass);
    ASSERT_TRUE(w.Alive(overlay.num()));
    if (m.overlay != nullptr) {
      EXPECT_EQ(overlay, m.overlay->id) << "no second overlay";
    } else {
      CInstance* created = w.Find(overlay.num());
      EXPECT_EQ(w.Get(created, bv::x), w.Get(m.grass, bv::x));
      EXPECT_EQ(w.Get(created, bv::y), w.Get(m.grass, bv::y));
    }
    if (m.back != nullptr) {
      EXPECT_EQ(w.Get(m.back, bv::image_index), 0);
    }
    if (m.snow != nullptr) {
      // image_speed is kept in single precision
      EXPECT_EQ(w.Get(m.snow, bv::image_speed), tiles[i].snowFrame == 0 ? static_cast<double>(0.2f) : 0);
    }
  }
  EXPECT_EQ(w.InstancesOf("obj_grass_burnt").size(), overlaysBefore + 2) << "the two grasses without one";
  for (CInstance* vine : vines) {
    EXPECT_EQ(w.Get(vine, v::burnt), 1);
    EXPECT_EQ(w.Get(vine, v::temperature), 99);
    EXPECT_EQ(w.Get(vine, bv::image_blend), 70 + 256 * 50 + 65536 * 20);
    EXPECT_EQ(w.Get(vine, v::burnTimer), 480);
  }
  for (double id : leftovers) EXPECT_FALSE(w.Alive(id)) << id;
  EXPECT_EQ(w.Get(trial, v::burnItems), 0);

  // A second frame at 2 (the gate holds again while paused) burns nothing more.
  const size_t burnsAfterFirst = grassBurns.size();
  w.Set(l.lw.controller, v::viewStartTimer, 2);
  CInstance* laterFire = w.Create("obj_fire", 300, 300);
  w.Step();
  EXPECT_EQ(grassBurns.size(), burnsAfterFirst);
  EXPECT_TRUE(w.Alive(laterFire->id));
}

// Without a request equal to 1, or when the gate fails, nothing burns and
// the flag keeps its value.
TEST(LevelStartCheckpoint, NoBurnWithoutARequestOrTheGate) {
  struct Case {
    const char* name;
    Val burnItems;
    bool editor;
  };
  const std::vector<Case> cases = {
      {"no request", 0, false},  {"half a request", 0.5, false}, {"two", 2, false},
      {"a text", "1", false},    {"the editor", 1, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CheckpointLevel l;
    ASSERT_TRUE(l.Enter());
    GameWorld& w = l.w;
    CInstance* trial = w.Create("obj_tutorial_rejuvenate", 0, 0);
    w.Set(trial, v::burnItems, k.burnItems);
    CInstance* tile = w.Create("obj_grass_tile", 100, 100);
    w.Set(tile, v::burnt, 0);
    w.Set(tile, v::selfFire, k::noone);
    w.Set(tile, v::grass, k::noone);
    CInstance* fire = w.Create("obj_fire", 0, 0);
    w.SetGlobal(v::levelEditor, k.editor ? 1 : 0);
    w.Set(l.lw.controller, v::levelEditor, k.editor ? 1 : 0);
    w.Set(l.lw.controller, v::viewStartTimer, 2);
    w.Step();
    EXPECT_EQ(w.Get(tile, v::burnt), 0);
    EXPECT_TRUE(w.Alive(fire->id));
    EXPECT_EQ(w.Get(trial, v::burnItems), k.burnItems);
  }
}

// With no trial controller at all, the fires of the room stay.
TEST(LevelStartCheckpoint, NoTrialNoBurn) {
  CheckpointLevel l;
  ASSERT_TRUE(l.Enter());
  CInstance* fire = l.w.Create("obj_fire", 0, 0);
  l.RunToTheThirdFrame();
  EXPECT_TRUE(l.w.Alive(fire->id));
}

}  // namespace
}  // namespace kv::game::test
