// Sound effects on the null output: the one entry scr_sound (loudness from
// the sound-effect volume, a seeded random pitch, emitters, stoppers, voice
// lines), its variants, the footstep choosers, the volume of a kind and the
// looped sounds that follow the pause.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "game/core/api/api.h"
#include "tests/game/presentation/sound_world.h"

namespace kv::game::test {
namespace {

using SoundEffects = SoundWorld;

// The sound-effect kind's volume (the controller's soundVolume) scales the
// caller's, and the pitch is a random value between the bounds: the same
// seed gives the same pitch.
TEST_F(SoundEffects, ScrSoundUsesItsKindsVolumeAndASeededRandomPitch) {
  struct Case {
    const char* name;
    double soundVolume, volume, low, high;
    double gain;
  };
  const std::vector<Case> cases = {
      {"full", 1, 1, 0.9, 1.1, 1},
      {"the player's volume scales", 0.8, 0.5, 0.9, 1.1, 0.4},
      {"silent setting, still playing", 0, 1, 0.8, 1.2, 0},
      {"bounds the wrong way round", 1, 1, 1.2, 0.8, 1},
      {"a fixed pitch", 1, 0.25, 1.3, 1.3, 0.25},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    w.Set(controller_, v::soundVolume, k.soundVolume);
    w.Seed(1234);
    const Val first = Play("snd_ui_menu_select", k::noone, k.low, k.high, k.volume);
    ASSERT_TRUE(Playing(first));
    EXPECT_NEAR(Gain(first), k.gain, 1e-6);
    const double pitch = Pitch(first);
    EXPECT_GE(pitch, std::min(k.low, k.high) - 1e-6);
    EXPECT_LE(pitch, std::max(k.low, k.high) + 1e-6);
    w.Seed(1234);
    const Val again = Play("snd_ui_menu_select", k::noone, k.low, k.high, k.volume);
    EXPECT_NE(again, first);
    EXPECT_EQ(Pitch(again), pitch) << "the same seed, the same pitch";
  }
  // Different seeds spread over the range.
  std::set<double> pitches;
  for (int seed = 1; seed <= 8; ++seed) {
    w.Seed(seed);
    pitches.insert(Pitch(Play("snd_ui_menu_select", k::noone, 0.9, 1.1, 1)));
  }
  EXPECT_GT(pitches.size(), 4u);
}

TEST_F(SoundEffects, OnAnEmitterTheEmitterTakesTheLoudness) {
  const Val emitter = w.Call("audio_emitter_create");
  const Val loud = Play("snd_body_throw", emitter, 1, 1, 1);
  EXPECT_NEAR(w.Call("audio_emitter_get_gain", {emitter}).num(), 1, 1e-6);
  EXPECT_NEAR(Gain(loud), 1, 1e-6) << "the instance's own gain stays 1";
  // A quiet sound on the same emitter makes the loud one quieter too.
  Play("snd_ui_menu_select", emitter, 1, 1, 0.25);
  EXPECT_NEAR(w.Call("audio_emitter_get_gain", {emitter}).num(), 0.25, 1e-6);
  // A freed emitter: the sound plays without one, at the computed gain.
  w.Call("audio_emitter_free", {emitter});
  const Val plain = Play("snd_body_throw", emitter, 1, 1, 0.5);
  EXPECT_TRUE(Playing(plain));
  EXPECT_NEAR(Gain(plain), 0.5, 1e-6);
}

TEST_F(SoundEffects, TheResultTheStopperAndTheDelayTimer) {
  struct Case {
    const char* name;
    std::vector<Val> extra;  // the ninth and tenth arguments
    bool returns;
  };
  const std::vector<Case> cases = {
      {"eight arguments", {}, false}, {"ninth 1", {1}, true},        {"ninth 2", {2}, false},
      {"ninth \"1\"", {"1"}, false},  {"ninth true", {Val(true)}, true}, {"ninth 1, tenth 0", {1, 0}, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::vector<Val> args = {Snd("snd_ui_menu_select"), k::noone, 10, false, 1, 1, false, 1};
    args.insert(args.end(), k.extra.begin(), k.extra.end());
    w.Set(caller_, v::delayTimer, 9);
    const Val result = Sound(args);
    if (k.returns) {
      EXPECT_TRUE(Playing(result));
    } else {
      EXPECT_EQ(result, 0);
    }
    EXPECT_EQ(w.Get(caller_, v::delayTimer), 0);
  }
  // The stopper stops every instance of the sound, on emitters too.
  const Val emitter = w.Call("audio_emitter_create");
  const Val a = Play("snd_body_throw", emitter, 1, 1, 1);
  const Val b = Play("snd_body_throw", k::noone, 1, 1, 1);
  const Val other = Play("snd_ui_menu_select", k::noone, 1, 1, 1);
  const Val c = Play("snd_body_throw", k::noone, 1, 1, 1, true);
  EXPECT_FALSE(Playing(a));
  EXPECT_FALSE(Playing(b));
  EXPECT_TRUE(Playing(c));
  EXPECT_TRUE(Playing(other));
  // No sound: nothing happens, the timer is left alone.
  w.Set(caller_, v::delayTimer, 9);
  EXPECT_EQ(Sound({k::noone, k::noone, 10, false, 1, 1, true, 1, 1}), 0);
  EXPECT_EQ(w.Get(caller_, v::delayTimer), 9);
}

TEST_F(SoundEffects, AVoiceLineFadesTheCallersCurrentVoice) {
  const std::vector<BuiltinCall>& gains = w.SpyBuiltin("audio_sound_gain");
  w.Set(controller_, v::voiceVolume, 0.5);
  w.Set(controller_, v::soundVolume, 0.8);
  const Val voice = Sound({Snd("snd_body_throw"), k::noone, 10, false, 1, 1, false,
                           w.Get(controller_, v::voiceVolume), 1, 1});
  EXPECT_NEAR(Gain(voice), 0.4, 1e-6) << "voice lines come out at voiceVolume x soundVolume";
  w.Set(caller_, v::currentVoice, voice);
  const size_t before = gains.size();
  // A voice line of noone still fades the current one, and plays nothing.
  EXPECT_EQ(Sound({k::noone, k::noone, 10, false, 1, 1, false, 1, 1, 1}), 0);
  ASSERT_EQ(gains.size(), before + 1);
  EXPECT_EQ(gains.back().args, (std::vector<Val>{voice, 0, 120}));
  EXPECT_TRUE(Playing(voice)) << "faded, not stopped";
  // A voice that has ended is not faded.
  w.Call("audio_stop_sound", {voice});
  Sound({Snd("snd_ui_menu_select"), k::noone, 10, false, 1, 1, false, 1, 1, 1});
  EXPECT_EQ(gains.size(), before + 2) << "only the new sound's own gain";
}

TEST_F(SoundEffects, WithoutAGlobalControllerSoundsPlaySilently) {
  w.Call("instance_destroy", {}, controller_);
  const Val s = Play("snd_ui_menu_select", k::noone, 1, 1, 1);
  EXPECT_TRUE(Playing(s));
  EXPECT_EQ(Gain(s), 0);
}

TEST_F(SoundEffects, TheVolumeOfAKind) {
  w.Set(controller_, v::masterVolume, 0.5);
  w.Set(controller_, v::soundVolume, 0.8);
  w.Set(controller_, v::musicVolume, 0.6);
  w.Set(controller_, v::voiceVolume, 0.3);
  struct Case {
    std::vector<Val> args;
    double result;
  };
  const std::vector<Case> cases = {
      {{}, 0.5},          {{0}, 0.5},       {{1}, 0.8},          {{2}, 0.6},      {{2, 0.5}, 0.3},
      {{3}, 0.3},         {{1.9}, 0.8},     {{-1}, 0.5},         {{4}, 0.5},      {{7}, 0.5},
      {{-0.5}, 0.5},      {{"3"}, 0.3},     {{Val()}, 0.5},      {{1, 1, 99}, 0.8}, {{1e10}, 0.5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.args.empty() ? std::string("none") : k.args[0].text());
    EXPECT_NEAR(w.CallScript("volume", k.args, caller_).num(), k.result, 1e-12);
  }
  w.Call("instance_destroy", {}, controller_);
  EXPECT_EQ(w.CallScript("volume", {1}, caller_), 0);
}

TEST_F(SoundEffects, LoopedSoundsFollowThePause) {
  const std::vector<std::string> loops = {"snd_meteor_hum", "snd_machine_power_loop", "snd_machine_power_loop2",
                                          "snd_sizzle", "snd_npc_ranged_arrow_flight", "snd_magic_effect_loop",
                                          "snd_water_underwater_loop", "snd_teslacoil_hum_loop1", "snd_fire_spark_loop"};
  std::vector<Val> playing, paused;
  for (const std::string& s : loops) {
    playing.push_back(w.Call("audio_play_sound", {Snd(s), 10, true}));
    paused.push_back(w.Call("audio_play_sound", {Snd(s), 10, true}));
    w.Call("audio_pause_sound", {paused.back()});
  }
  const Val suction = w.Call("audio_play_sound", {Snd("snd_ui_air_suction_loop"), 10, true});
  const Val music = w.Call("audio_play_sound", {Snd("mus_forest_death"), 10, true});
  w.Set(controller_, v::paused, 0.6);
  EXPECT_EQ(w.CallScript("scr_sound_loop_pause_resume", {}, caller_), 0);
  for (size_t i = 0; i < loops.size(); ++i) {
    EXPECT_TRUE(truthy(w.Call("audio_is_paused", {playing[i]}))) << loops[i];
    EXPECT_TRUE(truthy(w.Call("audio_is_paused", {paused[i]}))) << loops[i];
  }
  EXPECT_FALSE(Playing(suction)) << "the air suction stops";
  EXPECT_FALSE(truthy(w.Call("audio_is_paused", {music})));
  w.Set(controller_, v::paused, 0.4);  // not paused
  w.CallScript("scr_sound_loop_pause_resume", {}, caller_);
  for (size_t i = 0; i < loops.size(); ++i) {
    EXPECT_FALSE(truthy(w.Call("audio_is_paused", {playing[i]}))) << loops[i];
    EXPECT_FALSE(truthy(w.Call("audio_is_paused", {paused[i]}))) << loops[i];
  }
  EXPECT_FALSE(Playing(suction)) << "not started again";
  // Without a controller the pause reads as 0: the resume branch.
  w.Call("audio_pause_sound", {playing[0]});
  w.Call("instance_destroy", {}, controller_);
  w.CallScript("scr_sound_loop_pause_resume", {}, caller_);
  EXPECT_FALSE(truthy(w.Call("audio_is_paused", {playing[0]})));
}

}  // namespace
}  // namespace kv::game::test
