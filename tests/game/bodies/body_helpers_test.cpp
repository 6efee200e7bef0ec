// Per-body helpers: the short invincibility, the delayed footstep, the two
// cyclic counters, the sprite particle and a key's overlay sprites.
#include <gtest/gtest.h>

#include <functional>

#include "game/core/api/api.h"
#include "tests/game/bodies/terrain_world.h"

namespace kv::game::test {
namespace {

// A key's fifteen sprite variables and the sets of overlay sprites.
const std::vector<std::string> kKeyVariables = {"idleSprite",      "walkingSprite",  "sprintingSprite", "skiddingSprite",
                                        "jumpingSprite",   "fallingSprite",  "panicSprite",     "searchSprite",
                                        "searchIdleSprite", "surpriseSprite", "deathFallSprite", "deathSprite",
                                        "attackingSprite", "mantleSprite",   "alertSprite"};
const std::vector<std::string> kPlayerKeys = {"spr_key_player_idle",  "spr_key_player_walk", "spr_key_player_sprint",
                                         "spr_key_player_skid",  "spr_key_player_jump", "spr_key_player_fall"};
const std::vector<std::string> kGuardFormKeys = {"spr_key_normal_idle",     "spr_key_normal_walk",
                                          "spr_key_normal_alert_sprint", "spr_key_normal_surprise",
                                          "spr_key_normal_jump",     "spr_key_normal_fall"};
const std::vector<std::string> kGuardKeys = {
    "spr_key_normal_idle",       "spr_key_normal_walk",     "spr_key_normal_alert_sprint",
    "spr_key_player_skid",       "spr_key_normal_jump",     "spr_key_normal_fall",
    "spr_key_normal_panic",      "spr_key_normal_search",   "spr_key_normal_search_idle",
    "spr_key_normal_surprise",   "spr_key_normal_death_fall", "spr_key_normal_death",
    "spr_key_normal_attack",     "spr_key_normal_mantle",   "spr_key_normal_alert_idle"};
const std::vector<std::string> kArcherKeys = {
    "spr_key_ranged_idle",        "spr_key_ranged_walk",       "spr_key_ranged_panic",
    "spr_key_player_skid",        "spr_key_ranged_jump",       "spr_key_ranged_jump",
    "spr_key_ranged_panic",       "spr_key_ranged_search",     "spr_key_ranged_search_idle",
    "spr_key_ranged_surprise",    "spr_key_ranged_death_fall", "spr_key_ranged_death",
    "spr_key_ranged_bow_angles",  "spr_key_ranged_mantle",     "spr_key_ranged_alert_idle"};

class BodyHelpers : public ::testing::Test, public TerrainWorld {
 protected:
  BodyHelpers() : TerrainWorld({"obj_global_controller", "obj_particle", "obj_key"}) {
    w.AddSprite(SpriteSpec{.name = "spr_test_spark", .frames = 4});
    for (const auto* set : {&kPlayerKeys, &kGuardFormKeys, &kGuardKeys, &kArcherKeys}) {
      for (const std::string& sprite : *set) w.AddSprite(sprite);
    }
  }
  void SetUp() override { ASSERT_TRUE(Start()); }
};

TEST_F(BodyHelpers, TemporaryInvincibilityEndsAfterItsLength) {
  CInstance* body = Body(100, 100);
  EXPECT_EQ(Script("scr_temp_invincibility", body), 0);
  EXPECT_EQ(w.Get(body, v::tempInvincibilityTimer), 0) << "not invincible: nothing counts";
  w.Set(body, v::tempInvincibility, 1);
  for (int i = 1; i < 30; ++i) {
    Script("scr_temp_invincibility", body);
    ASSERT_EQ(w.Get(body, v::tempInvincibilityTimer), i);
    ASSERT_EQ(w.Get(body, v::tempInvincibility), 1);
  }
  Script("scr_temp_invincibility", body);  // the 30th call
  EXPECT_EQ(w.Get(body, v::tempInvincibility), 0);
  EXPECT_EQ(w.Get(body, v::tempInvincibilityTimer), 0);
}

TEST_F(BodyHelpers, ADelayedFootstepSoundsOnTheSurfaceUnderTheBody) {
  // The surface's sound comes with a later part of the game: a stand-in names one.
  w.FakeScript("scr_footstep_surface", [](Ctx&, Args) { return Val(77); });
  const std::vector<ScriptCall>& sounds = w.SpyScript("scr_sound");
  CInstance* controller = w.Create("obj_global_controller", 0, 0);
  CInstance* ground = Wall(100, 132);
  struct Case {
    const char* name;
    std::function<void(GameWorld&, CInstance*)> arrange;
    bool plays;
    double emitter;
    double low, high;  // the volume's range
  };
  const std::vector<Case> cases = {
      {"a player standing", [&](GameWorld& g, CInstance* b) { g.Set(b, v::vC, Id(ground)); }, true, k::noone, 0.5, 0.6},
      {"a body in the air", [](GameWorld&, CInstance*) {}, false, 0, 0, 0},
      {"climbing a wall", [](GameWorld& g, CInstance* b) { g.Set(b, v::bodyState, 20); }, true, k::noone, 0.5, 0.6},
      {"an NPC uses its quiet emitter",
       [&](GameWorld& g, CInstance* b) {
         g.Set(b, v::vC, Id(ground));
         g.Set(b, v::npc, 1);
         g.Set(b, v::emitterQuiet, 31);
       },
       true, 31, 0.5, 0.6},
      {"a player in co-op with reduced sounds",
       [&](GameWorld& g, CInstance* b) {
         g.Set(b, v::vC, Id(ground));
         g.Set(controller, v::coop, 1);
         g.Set(b, v::reducePlayerSoundsInCoop, 1);
         g.Set(b, v::coopSoundReduction, 0.5);
       },
       true, k::noone, 0.25, 0.3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    w.Set(controller, v::coop, 0);
    CInstance* body = Body(100, 100);
    w.Set(body, v::player, 1);
    w.Set(body, v::reducePlayerSoundsInCoop, 0);
    k.arrange(w, body);
    w.Set(body, v::footstepDelay, 1);
    const size_t before = sounds.size();
    for (int i = 1; i <= 3; ++i) {
      Script("scr_footstep_delay", body);
      ASSERT_EQ(w.Get(body, v::footstepDelayTimer), i) << "waiting";
    }
    EXPECT_EQ(sounds.size(), before);
    Script("scr_footstep_delay", body);
    ASSERT_EQ(sounds.size(), before + (k.plays ? 1 : 0));
    if (k.plays) {
      const std::vector<Val>& a = sounds.back().args;
      ASSERT_EQ(a.size(), 8u);
      EXPECT_EQ(a[0], 77);
      EXPECT_EQ(a[1], k.emitter);
      EXPECT_EQ(a[2], 10);
      EXPECT_EQ(a[3], 0);
      EXPECT_NEAR(a[4].num(), 0.9, 1e-9);
      EXPECT_EQ(a[5], 1);
      EXPECT_EQ(a[6], 0);
      EXPECT_GE(a[7].num(), k.low);
      EXPECT_LE(a[7].num(), k.high);
    }
    EXPECT_EQ(w.Get(body, v::footstepDelay), 0) << "the request is dropped either way";
    EXPECT_EQ(w.Get(body, v::footstepDelayTimer), 0);
    w.Call("instance_destroy", {Id(body)});
  }
}

TEST_F(BodyHelpers, TheCountersCycleThroughTheirMaximum) {
  CInstance* body = Body(100, 100);
  w.Set(body, v::thinkrementSecondMax, 2);
  const std::vector<std::pair<double, double>> expected = {{1, 1}, {2, 2}, {3, 0}, {4, 1}, {5, 2}, {0, 0}, {1, 1}};
  for (const auto& [fast, slow] : expected) {
    Script("scr_thinkrement", body);
    EXPECT_EQ(w.Get(body, v::thinkrement), fast);
    EXPECT_EQ(w.Get(body, v::thinkrementSecond), slow);
  }
  // A maximum lowered below the count resets the counter on the next call.
  w.Set(body, v::thinkrement, 4);
  w.Set(body, v::thinkrementMax, 2);
  Script("scr_thinkrement", body);
  EXPECT_EQ(w.Get(body, v::thinkrement), 0);
  // The body's slow counter tops out at the room speed by default.
  CInstance* fresh = Body(0, 0);
  EXPECT_EQ(w.Get(fresh, v::thinkrementSecondMax), 60);
}

TEST_F(BodyHelpers, AParticleTakesItsLookAndGivesItsIdOnlyWhenAsked) {
  CInstance* caller = Body(100, 100);
  w.Set(caller, bv::depth, -20);
  const double sprite = w.SpriteIndex("spr_test_spark");
  const std::vector<Val> look = {999, 40, 50, sprite, 0.5, 2, -1, 3, -1, Id(caller)};
  struct Case {
    const char* name;
    std::vector<Val> extra;
    bool givesId;
  };
  const std::vector<Case> cases = {
      {"ten arguments", {}, false}, {"asked with 1", {1}, true}, {"0", {0}, false}, {"the text 1", {"1"}, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::vector<Val> args = look;
    args.insert(args.end(), k.extra.begin(), k.extra.end());
    const size_t before = w.InstancesOf("obj_particle").size();
    const Val result = Script("scr_particle", caller, args);
    const std::vector<CInstance*> particles = w.InstancesOf("obj_particle");
    ASSERT_EQ(particles.size(), before + 1);
    CInstance* made = nullptr;
    for (CInstance* p : particles) {
      if (made == nullptr || p->id > made->id) made = p;
    }
    EXPECT_EQ(result, k.givesId ? Val(Id(made)) : Val(0));
    EXPECT_EQ(w.Get(made, bv::x), 40);
    EXPECT_EQ(w.Get(made, bv::y), 50);
    EXPECT_EQ(w.Get(made, bv::sprite_index), sprite);
    EXPECT_EQ(w.Get(made, bv::image_alpha), 0.5);
    EXPECT_EQ(w.Get(made, bv::image_xscale), 2);
    EXPECT_EQ(w.Get(made, bv::image_yscale), -1);
    EXPECT_EQ(w.Get(made, bv::image_index), 3);
    EXPECT_EQ(w.Get(made, bv::depth), -21) << "just in front of its caller";
    EXPECT_EQ(w.Get(made, v::parent), Id(caller));
  }
}

TEST_F(BodyHelpers, AKeyTakesTheOverlaySpritesOfItsWearer) {
  struct Case {
    const char* name;
    std::vector<Val> args;
    const std::vector<std::string>* set;  // nullptr: nothing changes
  };
  ASSERT_GE(w.SpriteIndex("spr_key_ranged_jump"), 0) << "the sprites are in the archive";
  const std::vector<Case> cases = {
      {"the player in its own form", {-1, 0}, &kPlayerKeys},
      {"the player in guard form", {0, 2}, &kGuardKeys},
      {"a guard", {0}, &kGuardKeys},
      {"an archer", {1}, &kArcherKeys},
      {"an archer, class given as a fraction", {1.9}, &kArcherKeys},
      {"the player in bobcat form", {-1, 1}, nullptr},
      {"a villager in bobcat form", {6, 1}, &kPlayerKeys},
      {"a heavy guard", {3}, &kPlayerKeys},
      {"guard form alone", {-1, 2}, &kGuardFormKeys},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* key = w.Create("obj_key", 0, 0);
    for (const std::string& n : kKeyVariables) w.SetVar(key, n, -7);  // earlier values
    EXPECT_EQ(Script("scr_sprite_assignment_key", key, k.args), 0);
    for (size_t i = 0; i < kKeyVariables.size(); ++i) {
      const bool set = k.set != nullptr && i < k.set->size();
      const Val expected = set ? Val(w.SpriteIndex((*k.set)[i])) : Val(-7);
      EXPECT_EQ(w.Var(key, kKeyVariables[i]), expected) << kKeyVariables[i];
    }
  }
}

}  // namespace
}  // namespace kv::game::test
