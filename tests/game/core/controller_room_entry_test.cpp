// What a new controller does on the way into a room: it stops the sounds
// that must not carry over from the previous room (the title keeps its
// temporary loops), and it flushes the textures when entering anything
// larger than one screen, the map or the title.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/api/api.h"
#include "tests/game/core/controller_world.h"

namespace kv::game::test {
namespace {

// Sounds the reset leaves alone: the wet footsteps and the test step
// between the normal ones.
const std::vector<std::string> kKeptSounds = {"snd_step_wet_0", "snd_step_wet_5", "snd_temp_win8_step_test"};

Val SoundIndex(GameWorld& w, const std::string& name) { return w.Call("asset_get_index", {name}); }

void PlayLooped(GameWorld& w, const std::vector<std::string>& sounds) {
  for (const std::string& s : sounds) w.Call("audio_play_sound", {SoundIndex(w, s), 0, 1});
}

std::vector<std::string> AllSounds() {
  std::vector<std::string> all = RoomStartTemporaryLoops();
  all.insert(all.end(), RoomStartStoppedSounds().begin(), RoomStartStoppedSounds().end());
  all.insert(all.end(), kKeptSounds.begin(), kKeptSounds.end());
  return all;
}

// On the null output: sounds left playing by the previous room, and sounds
// the room's environment starts (a stand-in for that later script plays
// every one of them; the title's stop of all sound comes before it). The
// title keeps the two temporary loops; every other room stops all 56.
TEST(ControllerRoomEntry, TheRoomStartStopsTheSoundsOfThePreviousRoom) {
  struct Case {
    const char* room;
    bool loopsKept;
  };
  for (const Case& k : {Case{"room_title", true}, Case{"room_test", false}, Case{"room_map", false}}) {
    SCOPED_TRACE(k.room);
    ControllerWorld cw;
    GameWorld& w = cw.w;
    w.UseNullAudio();
    for (const std::string& s : kKeptSounds) w.AddSound(s);
    w.FakeScript("scr_room_create_environment", [&w](Ctx&, Args) {
      PlayLooped(w, AllSounds());
      return Val();
    });
    ASSERT_TRUE(cw.Start());
    w.GoToRoom(k.room);
    PlayLooped(w, AllSounds());
    for (const std::string& s : AllSounds()) ASSERT_TRUE(truthy(w.Call("audio_is_playing", {SoundIndex(w, s)}))) << s;
    const std::vector<BuiltinCall>& stops = w.SpyBuiltin("audio_stop_sound");

    w.Create("obj_global_controller", 0, 0);
    for (const std::string& s : RoomStartTemporaryLoops()) {
      EXPECT_EQ(truthy(w.Call("audio_is_playing", {SoundIndex(w, s)})), k.loopsKept) << s;
    }
    for (const std::string& s : RoomStartStoppedSounds()) {
      EXPECT_FALSE(truthy(w.Call("audio_is_playing", {SoundIndex(w, s)}))) << s;
    }
    for (const std::string& s : kKeptSounds) EXPECT_TRUE(truthy(w.Call("audio_is_playing", {SoundIndex(w, s)}))) << s;

    // In order, after the checkpoint chime: the loops (not in the title),
    // the list, and the water capture once more before the last two.
    std::vector<std::string> expected = {"snd_checkpoint_activate"};
    if (!k.loopsKept) expected.insert(expected.end(), RoomStartTemporaryLoops().begin(), RoomStartTemporaryLoops().end());
    expected.insert(expected.end(), RoomStartStoppedSounds().begin(), RoomStartStoppedSounds().end() - 2);
    expected.insert(expected.end(), {"snd_water_capture", "snd_npc_ranged_arrow_flight", "snd_ui_air_suction_loop"});
    std::vector<std::string> seen;
    for (const BuiltinCall& call : stops) seen.push_back(w.Call("audio_get_name", {call.args.at(0)}).text());
    EXPECT_EQ(seen, expected);
  }
}

// The flush needs all of: not the start-up room, a roomType other than
// the village's, a room wider or taller than one screen (1024 x 604) or
// the map or the title, and no tutorial.
TEST(ControllerRoomEntry, TheTexturesAreFlushedOnTheWayIntoLargeRooms) {
  struct Case {
    const char* name;
    const char* room;
    Val roomType;  // the global the controller copies (the start-up room sets its own 1)
    Val tutorialLevel;
    bool flush;
  };
  const std::vector<Case> cases = {
      {"one screen exactly", "room_1024x604", 1, 0, false},
      {"one pixel wider", "room_1025x604", 1, 0, true},
      {"one pixel taller", "room_1024x605", 1, 0, true},
      {"a small room", "room_test", 1, 0, false},
      {"the map, small", "room_map", 1, 0, true},
      {"the title, small", "room_title", 3, 0, true},
      {"from the village", "room_1025x604", 0, 0, false},
      {"from the village to the map", "room_map", 0, 0, false},
      {"a roomType that is not a number", "room_1025x604", "0", 0, true},
      {"in a tutorial", "room_1025x604", 1, 1, false},
      {"a tutorial flag of one half is not true", "room_1025x604", 1, 0.5, true},
      {"the title in a tutorial", "room_title", 2, 0.6, false},
      {"the start-up room, however large", "room_init", 1, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ControllerWorld cw;
    GameWorld& w = cw.w;
    w.AddRoom(RoomSpec{.name = "room_1024x604", .width = 1024, .height = 604});
    w.AddRoom(RoomSpec{.name = "room_1025x604", .width = 1025, .height = 604});
    w.AddRoom(RoomSpec{.name = "room_1024x605", .width = 1024, .height = 605});
    for (archive::RoomDesc& r : w.desc().rooms) {
      if (r.name == "room_init") {
        r.width = 4096;
        r.height = 2048;
      }
    }
    ASSERT_TRUE(cw.Start());
    w.SetGlobal(v::roomType, k.roomType);
    w.SetGlobal(v::tutorialLevel, k.tutorialLevel);
    w.GoToRoom(k.room);
    w.ClearDrawLog();
    w.Create("obj_global_controller", 0, 0);
    size_t flushes = 0;
    for (const DrawCall& d : w.DrawLog()) flushes += d.name == "draw_texture_flush" ? 1 : 0;
    EXPECT_EQ(flushes, k.flush ? 1u : 0u);
  }
}

// The room's environment may change the controller's roomType (a stand-in
// for that later script): the flush reads it as the script leaves it.
TEST(ControllerRoomEntry, TheFlushReadsTheEnvironmentTheRoomChose) {
  struct Case {
    double before, chosen;
    bool flush;
  };
  for (const Case& k : {Case{0, 2, true}, Case{2, 0, false}}) {
    SCOPED_TRACE(k.chosen);
    ControllerWorld cw;
    GameWorld& w = cw.w;
    w.AddRoom(RoomSpec{.name = "room_wide", .width = 2048, .height = 604});
    const double chosen = k.chosen;
    w.FakeScript("scr_room_create_environment", [chosen](Ctx& c, Args) {
      c[v::roomType] = chosen;
      return Val();
    });
    ASSERT_TRUE(cw.Start());
    w.SetGlobal(v::roomType, k.before);
    w.SetGlobal(v::tutorialLevel, 0);
    w.GoToRoom("room_wide");
    w.ClearDrawLog();
    w.Create("obj_global_controller", 0, 0);
    size_t flushes = 0;
    for (const DrawCall& d : w.DrawLog()) flushes += d.name == "draw_texture_flush" ? 1 : 0;
    EXPECT_EQ(flushes, k.flush ? 1u : 0u);
  }
}

}  // namespace
}  // namespace kv::game::test
