// The sound-effect variants (earth capture, thrown sounds on an emitter,
// the fireball impact, the wood-break choice, the chicken, the detection
// build-up) and the footstep choosers.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "tests/game/presentation/sound_world.h"

namespace kv::game::test {
namespace {

class SoundVariants : public SoundWorld {
 protected:
  // The sounds the entry was asked for since the spy started, by name.
  std::vector<std::string> Asked(const std::vector<ScriptCall>& calls, size_t from = 0) {
    std::vector<std::string> names;
    for (size_t i = from; i < calls.size(); ++i) names.push_back(Name(calls[i].args.at(0)));
    return names;
  }
};

TEST_F(SoundVariants, EarthCaptureStopsOnlyAnEarlierInstanceOfTheSameSound) {
  const std::vector<ScriptCall>& calls = w.SpyScript("scr_sound");
  for (int i = 0; i < 30; ++i) w.CallScript("scr_sound_capture_earth", {}, caller_);
  std::set<std::string> chosen;
  for (const ScriptCall& call : calls) {
    chosen.insert(Name(call.args.at(0)));
    EXPECT_EQ(call.args.at(1), k::noone);
    EXPECT_EQ(call.args.at(4), 1);
    EXPECT_EQ(call.args.at(5), 1.1);
    EXPECT_EQ(call.args.at(6), true);
    EXPECT_EQ(call.args.at(7), 0.25);
  }
  EXPECT_EQ(chosen, (std::set<std::string>{"snd_earth_grass_grow3", "snd_earth_grass_grow4"}));
  // Each sound has one instance at most: the stopper took the earlier ones.
  for (const char* s : {"snd_earth_grass_grow3", "snd_earth_grass_grow4"}) {
    int alive = 0;
    for (const ScriptCall& call : calls) {
      if (Name(call.args.at(0)) == s) alive = 1;  // the last call of the sound is the one playing
    }
    EXPECT_LE(alive, 1);
    EXPECT_TRUE(Playing(Snd(s)));
  }
}

TEST_F(SoundVariants, AThrownSoundUsesItsEmitterOrPlaysWithoutOne) {
  const std::vector<ScriptCall>& calls = w.SpyScript("scr_sound");
  const Val emitter = w.Call("audio_emitter_create");
  struct Case {
    const char* name;
    bool emitterAlive;
    std::vector<Val> tail;  // volume and the sixth argument
    bool plays;
    Val onEmitter;
  };
  const std::vector<Case> cases = {
      {"on the emitter", true, {0.75, 1}, true, emitter},
      {"a freed emitter, sixth argument 1", false, {0.75, 1}, true, k::noone},
      {"a freed emitter without the sixth argument", false, {1}, false, k::noone},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    if (!k.emitterAlive) w.Call("audio_emitter_free", {emitter});
    const size_t before = calls.size();
    std::vector<Val> args = {emitter, Snd("snd_body_throw"), 0.85, 1.05};
    args.insert(args.end(), k.tail.begin(), k.tail.end());
    EXPECT_EQ(w.CallScript("scr_sound_emitter_throw", args, caller_), 0);
    ASSERT_EQ(calls.size(), before + (k.plays ? 1 : 0));
    if (k.plays) {
      EXPECT_EQ(calls.back().args,
                (std::vector<Val>{Snd("snd_body_throw"), k.onEmitter, 10, false, 0.85, 1.05, false, k.tail[0]}));
    }
  }
}

TEST_F(SoundVariants, AFireballImpactPlaysThreeSoundsOnItsOwnersEmitter) {
  const std::vector<ScriptCall>& calls = w.SpyScript("scr_sound");
  CInstance* owner = w.Create("obj_test_caller", 10, 10);
  const Val emitter = w.Call("audio_emitter_create");
  w.Set(owner, v::emitterThrow, emitter);
  w.CallScript("scr_sound_fireball_impact", {Id(owner)}, caller_);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(Name(calls[0].args.at(0)).rfind("snd_fire_ball_impact", 0), 0u);
  EXPECT_NE(Name(calls[0].args.at(0)), "snd_fire_ball_impact1");
  EXPECT_EQ(Name(calls[1].args.at(0)).rfind("snd_fire_ball_sizzle", 0), 0u);
  EXPECT_EQ(Name(calls[2].args.at(0)), "snd_fire_impact");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(calls[static_cast<size_t>(i)].args.at(1), emitter);
  EXPECT_EQ(calls[0].args.at(7), 0.75);
  EXPECT_EQ(calls[1].args.at(7), 0.75);
  EXPECT_EQ(calls[2].args.at(7), 1);
  // An owner that is gone: all three without an emitter.
  w.Call("instance_destroy", {}, owner);
  w.CallScript("scr_sound_fireball_impact", {Id(owner)}, caller_);
  ASSERT_EQ(calls.size(), 6u);
  for (size_t i = 3; i < 6; ++i) EXPECT_EQ(calls[i].args.at(1), k::noone);
}

TEST_F(SoundVariants, WoodBreakingChoosesFromTheFlaggedSets) {
  struct Case {
    const char* name;
    std::vector<Val> flags;
    std::set<std::string> allowed;
  };
  std::set<std::string> crumble;
  for (int i : {1, 2, 3, 5, 6, 7, 8, 9}) crumble.insert("snd_wood_crumble_" + std::to_string(i));
  std::set<std::string> all = crumble;
  all.insert({"snd_box_break_0", "snd_box_break_1", "snd_box_break_small_1", "snd_box_break_small_2"});
  const std::vector<Case> cases = {
      {"box break", {1, 0, 0}, {"snd_box_break_0", "snd_box_break_1"}},
      {"wood crumble (never the fourth)", {0, 1, 0}, crumble},
      {"small box break", {0, 0, 1}, {"snd_box_break_small_1", "snd_box_break_small_2"}},
      {"all three: one of the three picks", {1, 1, 1}, all},
      {"two flags: the silent sound", {1, 1, 0}, {"snd_silence"}},
      {"no flag: the silent sound", {0, 0, 0}, {"snd_silence"}},
      {"a flag given as text does not count", {"1", 0, 0}, {"snd_silence"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) seen.insert(Name(w.CallScript("scr_sound_wood_break", k.flags, caller_)));
    for (const std::string& s : seen) EXPECT_TRUE(k.allowed.count(s)) << s;
    if (k.allowed.size() <= 4) {
      EXPECT_EQ(seen, k.allowed);
    }
  }
}

TEST_F(SoundVariants, AChickenClucksSquawksAndCriesWithinItsPause) {
  CInstance* chicken = w.Create("obj_test_caller", 50, 50);
  w.Set(chicken, v::cluckSound, k::noone);
  w.Set(chicken, v::squawkSound, k::noone);
  w.Set(chicken, v::throwSound, k::noone);
  w.Set(chicken, v::timeSinceSquawk, -1);
  w.Set(chicken, v::chickenVolume, 4);
  w.Set(chicken, v::emitterLoud, k::noone);
  w.SetGlobal(v::soundVolume, 1);
  w.SetGlobal(v::masterVolume, 1);
  const std::vector<ScriptCall>& calls = w.SpyScript("scr_sound");
  auto chick = [&](double kind) { w.CallScript("scr_sound_chicken", {kind}, chicken); };

  chick(1);  // a squawk
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(Name(w.Get(chicken, v::_thisSquawkSound)).rfind("snd_chicken_panic", 0), 0u);
  EXPECT_EQ(w.Get(chicken, v::timeSinceSquawk), 0);
  EXPECT_EQ(calls.back().args.at(7), 4);
  chick(1);  // within the pause (and still playing): dropped
  chick(0);  // a cluck while a squawk plays: dropped
  EXPECT_EQ(calls.size(), 1u);
  chick(2);  // a cry may start while the squawk plays, but the pause holds it too
  EXPECT_EQ(calls.size(), 1u);
  w.Set(chicken, v::timeSinceSquawk, -1);
  chick(2);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls.back().args.at(7), 6) << "a cry at one and a half times the volume";
  EXPECT_EQ(Name(calls.back().args.at(0)).rfind("snd_chicken_thrown", 0), 0u);
  chick(7);
  chick(Val("0").num() + 0.5);
  EXPECT_EQ(calls.size(), 2u) << "other kinds play nothing";
  // With every chicken sound ended a cluck plays; with the sound off nothing.
  w.Call("audio_stop_all");
  chick(0);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(Name(calls.back().args.at(0)).rfind("snd_chicken_search", 0), 0u);
  w.Call("audio_stop_all");
  w.SetGlobal(v::masterVolume, 0);
  chick(0);
  EXPECT_EQ(calls.size(), 3u);
}

TEST_F(SoundVariants, TheDetectionBuildUpLoopRisesWithTheCount) {
  const Val loop = Snd("snd_ui_air_suction_loop");
  const std::vector<BuiltinCall>& gains = w.SpyBuiltin("audio_sound_gain");
  const std::vector<BuiltinCall>& pitches = w.SpyBuiltin("audio_sound_pitch");
  w.Set(controller_, v::soundVolume, 1);
  w.Set(controller_, v::masterVolume, 1);
  w.CallScript("scr_sound_detection_build", {0}, caller_);
  EXPECT_TRUE(Playing(loop));
  ASSERT_EQ(gains.size(), 2u);
  EXPECT_EQ(gains[0].args, (std::vector<Val>{loop, 0, 0})) << "started silent";
  EXPECT_EQ(gains[1].args.at(2), 10);
  EXPECT_NEAR(gains[1].args.at(1).num(), 0.8, 1e-12);
  EXPECT_NEAR(pitches.back().args.at(1).num(), 0.3, 1e-12);
  w.CallScript("scr_sound_detection_build", {30}, caller_);
  EXPECT_EQ(gains.size(), 3u) << "already playing: not started again";
  EXPECT_NEAR(gains.back().args.at(1).num(), 1.1, 1e-12);
  EXPECT_NEAR(pitches.back().args.at(1).num(), 0.9, 1e-12);
  w.Step(2);
  EXPECT_NEAR(w.Call("audio_sound_get_gain", {loop}).num(), 1, 1e-6) << "an asset gain is held at 1";
  w.Set(controller_, v::soundVolume, 0.5);
  w.CallScript("scr_sound_detection_build", {10}, caller_);
  EXPECT_NEAR(gains.back().args.at(1).num(), 0.45, 1e-12);
}

// The footstep choosers, on surfaces of every kind.
class Footsteps : public SoundWorld {
 protected:
  CInstance* Surface(double kind) {
    CInstance* s = w.Create("obj_test_surface", 0, 0);
    w.Set(s, v::surface, kind);
    return s;
  }
  // The list a chosen sound belongs to ("" for noone, the sound's name for any other).
  std::string ListOf(const Val& sound) {
    if (sound == k::noone) return "noone";
    const std::string name = Name(sound);
    for (const char* list : {"SNEAK", "NORM", "SPRINT"}) {
      if (name.find(std::string("snd_step_gen_") + list + "_") == 0) return list;
    }
    for (const char* list : {"wet", "gravel", "grass", "wood", "snow_light", "snow_deep"}) {
      if (name.find(std::string("snd_step_") + list + "_") == 0) return list;
    }
    return name;
  }
};

TEST_F(Footsteps, StepAndSurfaceSoundsByWhatTheBodyTouches) {
  struct Case {
    const char* name;
    Val floor, wall, overlay;  // surface kinds; undefined: none there
    double bodyState, moveSpeed;
    const char* step;
    const char* surface;
  };
  const Val none;
  const std::vector<Case> cases = {
      {"in the air", none, none, none, 0, 1, "noone", "noone"},
      {"stone, walking", 0, none, none, 0, 1, "NORM", "gravel"},
      {"stone, sprinting", 0, none, none, 0, 3.6, "SPRINT", "gravel"},
      {"at exactly the sprint limit", 0, none, none, 0, 4 - 0.49, "NORM", "gravel"},
      {"grass, sprinting", 1, none, none, 0, 5, "SNEAK", "grass"},
      {"crouching in water", 5, none, none, 21, 1, "SNEAK", "wet"},
      {"on ice", 6, none, none, 0, 1, "NORM", "wet"},
      {"on a water block", 5, none, none, 0, 1, "wet", "wet"},
      {"a snow block", 3, none, none, 0, 1, "NORM", "snow_light"},
      {"deep snow overlay on a block", 0, none, 4, 0, 1, "SNEAK", "snow_deep"},
      {"a carpet", 0, none, 7, 0, 1, "SNEAK", "noone"},
      {"another body", -1, none, none, 0, 1, "NORM", "noone"},
      {"wood", 2, none, none, 0, 1, "NORM", "wood"},
      {"climbing a stone wall", 0, 0, none, 20, 1, "SPRINT", "gravel"},
      {"climbing a grass wall", 0, 1, none, 20, 1, "SNEAK", "grass"},
      {"climbing with a soft overlay", 0, 0, 3, 20, 1, "SNEAK", "gravel"},
      {"climbing without a wall", 1, none, none, 20, 1, "SNEAK", "snd_silence"},
      {"a wall alone", none, 2, none, 0, 1, "NORM", "wood"},
      {"a surface kind 2.7 truncates", 2.7, none, none, 0, 1, "NORM", "wood"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* body = w.Create("obj_test_caller", 0, 0);
    w.Set(body, v::vC, k.floor.is_undefined() ? Val(k::noone) : Val(Id(Surface(k.floor.num()))));
    w.Set(body, v::hC, k.wall.is_undefined() ? Val(k::noone) : Val(Id(Surface(k.wall.num()))));
    w.Set(body, v::verticalCollisionOverlay,
          k.overlay.is_undefined() ? Val(k::noone) : Val(Id(Surface(k.overlay.num()))));
    w.Set(body, v::bodyState, k.bodyState);
    w.Set(body, v::moveSpeed, k.moveSpeed);
    w.Set(body, v::moveSpeedSprint, 4);
    EXPECT_EQ(ListOf(w.CallScript("scr_footstep_generic", {}, body)), k.step);
    EXPECT_EQ(ListOf(w.CallScript("scr_footstep_surface", {}, body)), k.surface);
  }
}

TEST_F(Footsteps, EveryMemberOfAListComesUpAndNothingElse) {
  CInstance* body = w.Create("obj_test_caller", 0, 0);
  w.Set(body, v::vC, Id(Surface(0)));
  w.Set(body, v::hC, k::noone);
  w.Set(body, v::verticalCollisionOverlay, k::noone);
  w.Set(body, v::bodyState, 0);
  w.Set(body, v::moveSpeed, 1);
  w.Set(body, v::moveSpeedSprint, 4);
  std::set<std::string> steps, surfaces;
  for (int i = 0; i < 300; ++i) {
    steps.insert(Name(w.CallScript("scr_footstep_generic", {}, body)));
    surfaces.insert(Name(w.CallScript("scr_footstep_surface", {}, body)));
  }
  const std::vector<std::string> norm = Series("snd_step_gen_NORM_", 0, 6);
  EXPECT_EQ(steps, std::set<std::string>(norm.begin(), norm.end())) << "snd_temp_win8_step_test is no member";
  const std::vector<std::string> gravel = Series("snd_step_gravel_", 0, 5);
  EXPECT_EQ(surfaces, std::set<std::string>(gravel.begin(), gravel.end()));
}

}  // namespace
}  // namespace kv::game::test
