// The player's step relights the nearest destroyed shrine within 128 units.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/core/api/api.h"
#include "tests/game/support/game_world.h"

namespace kv::game::test {
namespace {

constexpr double kTemperatureMax = 90;

class ShrineRelight : public ::testing::Test {
 protected:
  void SetUp() override {
    w_.UseObject("obj_player").UseObject("obj_shrine_destroyed").UseObject("obj_fire_half");
    w_.UseObject("obj_fire_glow_256");
    w_.AddSprite("sprFireSpirit").AddSprite("spr_checkpoint_glow");
    // The fire's create event as its own code will make it: no parent, not
    // infinite, elevated, and a glow at the fire's position showing the
    // fire's glow sprite.
    w_.FakeEvent("obj_fire_half", "Create", "0", [this](Ctx& c) {
      c[v::parent] = k::noone;
      c[v::infiniteFire] = 0;
      c[v::elevated] = 1;
      c[v::fireGlowSprite] = w_.SpriteIndex("sprFire");
      c[v::glow] = bi::instance_create(c, c[bv::x], c[bv::y], w_.ObjectIndex("obj_fire_glow_256"));
      inst(c, c[v::glow])[bv::sprite_index] = c[v::fireGlowSprite];
    });
    ASSERT_TRUE(w_.Load());
    player_ = w_.Create("obj_player", 0, 0);
    w_.Set(player_, v::paused, 0);
    w_.Set(player_, v::abilityShrineLink, 1);
  }

  // A destroyed shrine as its create event leaves it: unlit, its self fire
  // destroyed (selfFire still holds the old id).
  CInstance* Shrine(double x, double y) {
    CInstance* s = w_.Create("obj_shrine_destroyed", x, y);
    CInstance* old = w_.Create("obj_combustion", x, y);
    w_.Set(s, v::selfFire, old->id);
    w_.Call("instance_destroy", {old->id});
    w_.Set(s, v::selfFireXOffset, 0);
    w_.Set(s, v::selfFireYOffset, 7);
    w_.Set(s, v::selfFireSprite, w_.SpriteIndex("sprFireSpirit"));
    w_.Set(s, v::glowSprite, w_.SpriteIndex("spr_checkpoint_glow"));
    w_.Set(s, v::temperatureMax, kTemperatureMax);
    w_.Set(s, v::temperature, 20);
    w_.Set(s, v::hasSelfFire, 0);
    return s;
  }

  void PlayerStep() { w_.RunEvent(player_, ev::Step); }
  size_t Fires() { return w_.InstancesOf("obj_fire_half").size(); }

  // The shrine burns with a self fire dressed as the shrine asks.
  void ExpectLit(CInstance* shrine) {
    const Val fireId = w_.Get(shrine, v::selfFire);
    ASSERT_TRUE(w_.Alive(fireId.num())) << "the shrine has a live self fire";
    CInstance* fire = w_.Find(fireId.num());
    EXPECT_EQ(fire->object_index, w_.ObjectIndex("obj_fire_half"));
    EXPECT_EQ(fire->x, shrine->x);
    EXPECT_EQ(fire->y, shrine->y + 7);
    EXPECT_EQ(w_.Get(fire, v::elevated), 1);
    EXPECT_EQ(w_.Get(fire, v::infiniteFire), 1);
    EXPECT_EQ(w_.Get(fire, v::parent), shrine->id);
    EXPECT_EQ(w_.Get(fire, v::fireGlowSprite), w_.SpriteIndex("spr_checkpoint_glow"));
    EXPECT_EQ(fire->sprite_index, w_.SpriteIndex("sprFireSpirit"));
    CInstance* glow = w_.Find(w_.Get(fire, v::glow).num());
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->sprite_index, w_.SpriteIndex("spr_checkpoint_glow"));
    EXPECT_EQ(w_.Get(shrine, v::hasSelfFire), 1);
    EXPECT_EQ(w_.Get(shrine, v::temperature), kTemperatureMax);
  }
  void ExpectUnlit(CInstance* shrine) {
    EXPECT_FALSE(w_.Alive(w_.Get(shrine, v::selfFire).num()));
    EXPECT_EQ(w_.Get(shrine, v::hasSelfFire), 0);
    EXPECT_EQ(w_.Get(shrine, v::temperature), 20);
  }

  GameWorld w_;
  CInstance* player_ = nullptr;
};

struct DistanceCase {
  double distance;
  bool lit;
};

TEST_F(ShrineRelight, LightsOnlyCloserThanTheRadius) {
  const DistanceCase cases[] = {{100, true}, {128, false}, {127.9, true}};
  for (const DistanceCase& d : cases) {
    SCOPED_TRACE(d.distance);
    CInstance* shrine = Shrine(d.distance, 0);
    PlayerStep();
    if (d.lit) {
      ExpectLit(shrine);
      EXPECT_EQ(Fires(), 1u);
    } else {
      ExpectUnlit(shrine);
      EXPECT_EQ(Fires(), 0u);
    }
    for (CInstance* f : w_.InstancesOf("obj_fire_half")) w_.Call("instance_destroy", {f->id});
    w_.Call("instance_destroy", {shrine->id});
  }
}

TEST_F(ShrineRelight, OfTwoShrinesOnlyTheNearerLights) {
  CInstance* far = Shrine(0, 100);
  CInstance* near = Shrine(60, 0);
  const std::vector<BuiltinCall>& nearest = w_.SpyBuiltin("instance_nearest");
  PlayerStep();
  ExpectLit(near);
  ExpectUnlit(far);
  ASSERT_EQ(nearest.size(), 1u);
  EXPECT_EQ(nearest[0].result, near->id);
  PlayerStep();  // the nearer one burns: the other stays unlit although within 128
  ExpectUnlit(far);
  EXPECT_EQ(Fires(), 1u);
}

TEST_F(ShrineRelight, ABurningShrineGetsNoSecondFire) {
  CInstance* shrine = Shrine(50, 0);
  PlayerStep();
  const Val first = w_.Get(shrine, v::selfFire);
  PlayerStep();
  PlayerStep();
  EXPECT_EQ(Fires(), 1u);
  EXPECT_EQ(w_.Get(shrine, v::selfFire), first);
  // Once its fire is gone the shrine lights again.
  w_.Call("instance_destroy", {first});
  PlayerStep();
  EXPECT_EQ(Fires(), 1u);
  ExpectLit(shrine);
  EXPECT_NE(w_.Get(shrine, v::selfFire), first);
}

TEST_F(ShrineRelight, TheLinkMustBeAboveTheEpsilon) {
  struct LinkCase {
    double link;
    bool lit;
  };
  const LinkCase cases[] = {
      {0, false}, {-1, false}, {1e-10, false}, {std::numeric_limits<double>::quiet_NaN(), false}, {0.5, true}, {3, true}};
  for (const LinkCase& l : cases) {
    SCOPED_TRACE(l.link);
    CInstance* shrine = Shrine(10, 10);
    w_.Set(player_, v::abilityShrineLink, l.link);
    PlayerStep();
    EXPECT_EQ(Fires(), l.lit ? 1u : 0u);
    for (CInstance* f : w_.InstancesOf("obj_fire_half")) w_.Call("instance_destroy", {f->id});
    w_.Call("instance_destroy", {shrine->id});
  }
}

TEST_F(ShrineRelight, ALinkNeverSetCountsAsZero) {
  CInstance* fresh = w_.Create("obj_player", 0, 0);  // abilityShrineLink never set: reads as undefined
  w_.Set(fresh, v::paused, 0);
  CInstance* shrine = Shrine(10, 0);
  w_.RunEvent(fresh, ev::Step);
  ExpectUnlit(shrine);
}

TEST_F(ShrineRelight, APausedPlayerDoesNotRelight) {
  CInstance* shrine = Shrine(10, 0);
  w_.Set(player_, v::paused, 1);
  PlayerStep();
  ExpectUnlit(shrine);
}

TEST(ShrineRelightFrame, APlacedPlayerRelightsDuringTheStepPass) {
  GameWorld w;
  w.UseObject("obj_fire_half").UseObject("obj_fire_glow_256");
  w.AddSprite("sprFireSpirit").AddSprite("spr_checkpoint_glow");
  w.FakeEvent("obj_fire_half", "Create", "0", [](Ctx& c) { c[v::glow] = k::noone; });
  w.Place("obj_player", 0, 0).Place("obj_shrine_destroyed", 40, 30);
  ASSERT_TRUE(w.Load());
  CInstance* player = w.InstancesOf("obj_player").at(0);
  CInstance* shrine = w.InstancesOf("obj_shrine_destroyed").at(0);
  w.Set(player, v::paused, 0);
  w.Set(player, v::abilityShrineLink, 1);
  w.Set(shrine, v::selfFire, k::noone);
  w.Set(shrine, v::selfFireXOffset, 0);
  w.Set(shrine, v::selfFireYOffset, 7);
  w.Set(shrine, v::selfFireSprite, w.SpriteIndex("sprFireSpirit"));
  w.Set(shrine, v::glowSprite, w.SpriteIndex("spr_checkpoint_glow"));
  w.Set(shrine, v::temperatureMax, 60);
  w.Step();
  EXPECT_EQ(w.InstancesOf("obj_fire_half").size(), 1u);
  EXPECT_EQ(w.Get(shrine, v::temperature), 60);
  EXPECT_EQ(w.Get(shrine, v::hasSelfFire), 1);
}

}  // namespace
}  // namespace kv::game::test
