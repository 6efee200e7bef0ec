// A thrown body meets a wall (scr_bounce_horizontal, called as the wall
// contact calls it, with the wall in hC): an element ball's impact first
// (fire on flammable walls and items, sizzles, smoke bombs, counted
// bounces, puffs, a water ball's last splash or ice, a spent ball), then
// every body's rebound, facing and movement speeds.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/core/api/api.h"
#include "tests/game/bodies/begin_step_world.h"

namespace kv::game::test {
namespace {

// Bodies of the test: element balls and a flammable item with the body's
// size; the splashes are plain objects here.
class BounceWorld : public BeginStepWorld {
 public:
  BounceWorld()
      : BeginStepWorld({"obj_waterball", "obj_flammable_item", "obj_water_splash", "obj_ice_splash"}) {
    for (archive::ObjectDesc& o : w.desc().objects) {
      if (o.name == "obj_waterball" || o.name == "obj_flammable_item") {
        o.parent = "obj_throwable";
        o.sprite = archive::Ref("spr_test_body");
      }
    }
    w.AddSprite("spr_particle_cloud_small");
    w.AddSprite("spr_water_splash_side");
    w.AddSprite(SpriteSpec{.name = "spr_fx_lightning_sizzle", .frames = 4});
    w.AddRoom(RoomSpec{.name = "room_village_start_backup"});
    w.UseNullAudio();  // emitters exist
    w.FakeEvent("obj_waterball", "Destroy", "0", [this](Ctx&) { ++waterBallsDestroyed; });
  }
  bool Start() {
    if (!BeginStepWorld::Start()) return false;
    // Whether the ball is in view is the camera's business (later); here it is.
    w.FakeScript("scr_inview", [this](Ctx&, Args) { return Val(inView ? 1 : 0); });
    sizzleOrThrow = &w.SpyScript("scr_sound_emitter_throw");
    impacts = &w.SpyScript("scr_sound_fireball_impact");
    charms = &w.SpyScript("scr_charms_check");
    return true;
  }
  // A ball (or body) at (100, 100) that has hit a wall on its right
  // (at 124, 100) or left (at 76, 100), moving at hsp, vsp.
  CInstance* Hit(const char* object, double hsp, double vsp, bool wallOnRight = true) {
    wall = Wall(wallOnRight ? 124 : 76, 100);
    CInstance* ball = w.Create(object, 100, 100);
    Set(ball, v::movementState, 1);
    Set(ball, v::hsp, hsp);
    Set(ball, v::vsp, vsp);
    Set(ball, v::dir, hsp < 0 ? -1 : 1);
    Set(ball, v::hC, Id(wall));
    return ball;
  }
  CInstance* Ball(const char* object, double element, double mode) {
    CInstance* ball = Hit(object, 8, -2);
    Set(ball, v::isElement, 1);
    Set(ball, v::thisElement, element);
    Set(ball, v::mode, mode);
    Set(ball, v::capturing, 0);
    Set(ball, v::lightningDamage, k::noone);
    Set(ball, v::intendedIceDirection, -1);
    return ball;
  }
  void Bounce(CInstance* body) { Script("scr_bounce_horizontal", body); }
  // A player thrower (with its throw emitter).
  CInstance* Thrower() { return Player(300, 300); }
  // The sizzles played (the fire-ball impact plays quieter sounds of its own).
  size_t Sizzles() const {
    size_t n = 0;
    for (const ScriptCall& call : *sizzleOrThrow) n += call.args[4] == 1 && call.args[2] == call.args[3] ? 1 : 0;
    return n;
  }
  std::vector<CInstance*> Particles(const char* sprite) {
    std::vector<CInstance*> found;
    for (CInstance* p : w.InstancesOf("obj_particle")) {
      if (Get(p, bv::sprite_index) == w.SpriteIndex(sprite)) found.push_back(p);
    }
    return found;
  }

  bool inView = true;
  int waterBallsDestroyed = 0;
  CInstance* wall = nullptr;
  const std::vector<ScriptCall>* sizzleOrThrow = nullptr;
  const std::vector<ScriptCall>* impacts = nullptr;
  const std::vector<ScriptCall>* charms = nullptr;
};

TEST(WallBounce, EveryBodyReboundsByItsKindAndTheFloorUnderIt) {
  struct Case {
    const char* name;
    bool entity;
    double floor;  // 0 none, 1 an unbroken floor, 2 a broken one
    double hsp, vsp;
    double hspAfter, vspAfter, dir;
  };
  const Case cases[] = {
      {"a plain body in mid-air reverses and keeps its vertical direction", false, 0, 10, -4, -6, -2.4, -1},
      {"on an unbroken floor both speeds turn", false, 1, 10, -4, -6, 2.4, -1},
      {"a broken floor counts as none", false, 2, 10, -4, -6, -2.4, -1},
      {"moving left", false, 0, -10, 4, 6, 2.4, 1},
      {"a character rising in mid-air nearly stops", true, 0, 10, -4, -1, -0.4, -1},
      {"a falling character keeps its fall", true, 0, 10, 4, -1, 4, -1},
      {"a character on a floor rebounds like any body", true, 1, 10, 4, -6, -2.4, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    BounceWorld t;
    ASSERT_TRUE(t.Start());
    CInstance* body = t.Hit(kBody, k.hsp, k.vsp, k.hsp > 0);
    t.Set(body, v::isEntity, k.entity ? 1 : 0);
    if (k.floor > 0) {
      CInstance* floor = t.Wall(100, 124);
      t.Set(floor, v::broken, k.floor == 2 ? 1 : 0);
      t.Set(body, v::vC, t.Id(floor));
    }
    t.Bounce(body);
    EXPECT_NEAR(num(t.Get(body, v::hsp)), k.hspAfter, 1e-9);
    EXPECT_NEAR(num(t.Get(body, v::vsp)), k.vspAfter, 1e-9);
    EXPECT_EQ(t.Get(body, v::dir), k.dir);
    EXPECT_NEAR(num(t.Get(body, v::moveSpeed)), std::abs(k.hspAfter), 1e-9);
    EXPECT_EQ(t.Get(body, v::moveSpeedIntended), t.Get(body, v::moveSpeed));
    EXPECT_EQ(t.Get(body, v::bounceCount), 0) << "only element balls count wall bounces";
  }
}

TEST(WallBounce, ABodyStoppedDeadAgainstAWallOnItsLeftIsPushedRight) {
  struct Case {
    const char* name;
    bool wallOnRight;
    double movementState;
    bool onFloor;
    bool pushed;
  };
  const Case cases[] = {
      {"thrown, in mid-air, wall on its left", false, 1, false, true},
      {"the wall on its right: no push to the left", true, 1, false, false},
      {"not thrown", false, 0, false, false},
      {"on a floor", false, 1, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    BounceWorld t;
    ASSERT_TRUE(t.Start());
    CInstance* body = t.Hit(kBody, 0, 0, k.wallOnRight);
    t.Set(body, v::movementState, k.movementState);
    if (k.onFloor) t.Set(body, v::vC, t.Id(t.Wall(100, 124)));
    t.Bounce(body);
    EXPECT_EQ(t.Get(body, v::dir), 1) << "no speed: facing right";
    EXPECT_EQ(t.Get(body, v::hsp), k.pushed ? 1 : 0);
    EXPECT_EQ(t.Get(body, v::moveSpeed), k.pushed ? 1 : 0);
    EXPECT_EQ(t.Get(body, v::moveSpeedIntended), k.pushed ? 1 : 0);
  }
}

TEST(WallBounce, AFireBallSetsAFlammableWallAlightAndIsGone) {
  for (bool charm : {false, true}) {
    SCOPED_TRACE(charm ? "charm 0 equipped" : "no charm");
    BounceWorld t;
    ASSERT_TRUE(t.Start());
    if (charm) t.equippedCharms = {0};
    CInstance* thrower = t.Thrower();
    CInstance* ball = t.Ball("obj_fireball", 0, 1);
    t.Set(ball, v::previousParent, t.Id(thrower));
    t.Set(t.wall, v::flammable, 1);
    t.Set(t.wall, v::temperatureMax, 100);
    t.Bounce(ball);
    EXPECT_EQ(t.Get(t.wall, v::temperature), 101);
    ASSERT_EQ(t.impacts->size(), 1u);
    EXPECT_EQ(t.impacts->at(0).args[0], t.Id(thrower));
    ASSERT_EQ(t.charms->size(), 1u);
    EXPECT_EQ(t.charms->at(0).args[0], 0);
    EXPECT_EQ(t.charms->at(0).args[2], 1);
    EXPECT_TRUE(t.w.InstancesOf("obj_audioring256").empty()) << "no noise ring either way";
    EXPECT_EQ(t.Sizzles(), 0u);
    EXPECT_FALSE(t.w.Alive(t.Id(ball)));
    EXPECT_EQ(t.Get(ball, v::bounceCount), 1) << "the script goes on for the destroyed ball";
  }
}

TEST(WallBounce, AFireBallLightsAFlammableItemBehindItsTrailingEdge) {
  struct Case {
    const char* name;
    std::function<void(BounceWorld&, CInstance*)> item;
    bool charm;
    bool backupRoom;
    bool lit;
  };
  const auto plain = [](BounceWorld&, CInstance*) {};
  auto set = [](VarSlot slot, const Val& value) {
    return [=](BounceWorld& t, CInstance* i) { t.Set(i, slot, value); };
  };
  const Case cases[] = {
      {"an unlit item", plain, false, false, true},
      {"with charm 0 equipped: no noise ring", plain, true, false, true},
      {"a burnt item", set(v::burnt, 1), false, false, false},
      {"an item that cannot burn", set(v::flammable, 0), false, false, false},
      {"an item on fire", set(v::onFire, 1), false, false, false},
      {"an item with a live fire of its own",
       [](BounceWorld& t, CInstance* i) { t.Set(i, v::selfFire, t.Id(t.Body(400, 400))); }, false, false, false},
      {"not in room_village_start_backup", plain, false, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    BounceWorld t;
    ASSERT_TRUE(t.Start());
    if (k.backupRoom) t.w.GoToRoom("room_village_start_backup");
    if (k.charm) t.equippedCharms = {0};
    CInstance* ball = t.Ball("obj_fireball", 0, 1);
    // The column: the ball's left edge (92) + hsp (8) - 1 = 99.
    CInstance* item = t.w.Create("obj_flammable_item", 99, 140);
    t.Set(item, bv::y, 100);
    for (auto [slot, value] : {std::pair{v::burnt, 0}, {v::flammable, 1}, {v::onFire, 0}, {v::hasSelfFire, 0},
                               {v::temperature, 0}, {v::temperatureMax, 100}}) {
      t.Set(item, slot, value);
    }
    t.Set(item, v::selfFire, k::noone);
    k.item(t, item);
    t.Bounce(ball);
    EXPECT_EQ(t.Get(item, v::hasSelfFire), k.lit ? 1 : 0);
    EXPECT_EQ(t.Get(item, v::temperature), k.lit ? 101 : 0);
    EXPECT_EQ(t.w.Alive(t.Id(ball)), !k.lit);
    const std::vector<CInstance*> rings = t.w.InstancesOf("obj_audioring256");
    if (k.lit && !k.charm) {
      ASSERT_EQ(rings.size(), 1u);
      EXPECT_EQ(t.Get(item, v::sound), t.Id(rings[0]));
      EXPECT_EQ(t.Get(rings[0], v::scaleMax), 0.2);
      EXPECT_EQ(t.Get(rings[0], bv::x), 99);
    } else {
      EXPECT_TRUE(rings.empty());
    }
    EXPECT_EQ(t.Sizzles(), 1u) << "the sizzle plays in every case";
    EXPECT_EQ(t.Get(ball, v::bounceCount), 1);
  }
}

TEST(WallBounce, TheSizzleRisesWithTheBouncesAndNeedsAnEmitterOrTheView) {
  struct Case {
    const char* name;
    double bounceCount;
    bool playerThrower;
    bool inView;
    double low, high;  // the pitch range
    bool played;
  };
  const Case cases[] = {
      {"first bounce", 0, false, true, 0.85, 1.05, true},
      {"third bounce", 2, false, true, 0.89, 1.55, true},
      {"out of view with the player's emitter", 0, true, false, 0.85, 1.05, true},
      {"out of view, no emitter", 0, false, false, 0, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    for (int seed = 1; seed <= 8; ++seed) {
      BounceWorld t;
      ASSERT_TRUE(t.Start());
      t.w.Seed(seed);
      t.inView = k.inView;
      CInstance* ball = t.Ball("obj_fireball", 0, 1);
      t.Set(ball, v::bounceCount, k.bounceCount);
      t.Set(ball, v::maxBounce, 10);
      if (k.playerThrower) {
        t.Set(ball, v::previousParent, t.Id(t.Thrower()));
      }
      t.Bounce(ball);
      ASSERT_EQ(t.Sizzles(), k.played ? 1u : 0u);
      if (!k.played) continue;
      const ScriptCall& call = t.sizzleOrThrow->back();
      EXPECT_GE(num(call.args[2]), k.low);
      EXPECT_LE(num(call.args[2]), k.high);
      const double sound = num(call.args[1]);
      bool sizzle = false;
      for (const char* s : {"snd_fire_ball_sizzle1", "snd_fire_ball_sizzle2", "snd_fire_ball_sizzle3",
                            "snd_fire_ball_sizzle4"}) {
        sizzle |= sound == num(t.w.Call("asset_get_index", {Val(s)}));
      }
      EXPECT_TRUE(sizzle);
      EXPECT_EQ(call.args[0] == k::noone, !k.playerThrower);
    }
  }
}

TEST(WallBounce, ElementBallsAreCountedPuffedAndSpent) {
  struct Case {
    const char* name;
    const char* object;
    double element, mode, capturing, bounceCount;
    double countAfter, yAfter;
    bool puff, alive, missReturn;
  };
  const Case cases[] = {
      {"a fire ball is counted and puffs", "obj_fireball", 0, 1, 0, 0, 1, 100, true, true, false},
      {"its third bounce spends it: back to the thrower by the charm", "obj_fireball", 0, 1, 0, 2, 3, 100, false,
       true, true},
      {"a smoke-bomb ball spent is destroyed", "obj_fireball", 0, 2, 0, 2, 3, 100, false, false, false},
      {"an earth ball is counted", kBody, 2, 1, 0, 0, 1, 100, false, true, false},
      {"an earth ball spent is destroyed", kBody, 2, 1, 0, 2, 3, 100, false, false, false},
      {"a ball being captured is lifted and not counted", "obj_fireball", 0, 1, 1, 2, 2, 95, false, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    BounceWorld t;
    ASSERT_TRUE(t.Start());
    const std::vector<ScriptCall>& returns = t.w.SpyScript("scr_charms_fire_miss_return");
    CInstance* ball = t.Ball(k.object, k.element, k.mode);
    t.Set(ball, v::capturing, k.capturing);
    t.Set(ball, v::bounceCount, k.bounceCount);
    t.Bounce(ball);
    EXPECT_EQ(t.Get(ball, v::bounceCount), k.countAfter);
    EXPECT_EQ(t.Get(ball, bv::y), k.yAfter);
    const std::vector<CInstance*> puffs = t.Particles("spr_particle_cloud_small");
    EXPECT_EQ(puffs.size(), k.puff ? 1u : 0u);
    if (k.puff) {
      EXPECT_EQ(t.Get(ball, v::bounceParticle), t.Id(puffs[0]));
    }
    EXPECT_EQ(t.w.Alive(t.Id(ball)), k.alive);
    EXPECT_EQ(returns.size(), k.missReturn ? 1u : 0u);
    EXPECT_NEAR(num(t.Get(ball, v::hsp)), -4.8, 1e-9) << "its speeds are turned all the same";
  }
}

TEST(WallBounce, ASmokeBombBurstsEvenWhileBeingCaptured) {
  for (double capturing : {0, 1}) {
    SCOPED_TRACE(capturing != 0 ? "being captured" : "in flight");
    BounceWorld t;
    ASSERT_TRUE(t.Start());
    const std::vector<ScriptCall>& bombs = t.w.SpyScript("scr_smokebomb");
    CInstance* ball = t.Ball("obj_fireball", 0, 2);
    t.Set(ball, v::capturing, capturing);
    t.Bounce(ball);
    EXPECT_EQ(bombs.size(), 1u);
    const std::vector<CInstance*> rings = t.w.InstancesOf("obj_audioring256");
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_EQ(t.Get(ball, v::sound), t.Id(rings[0]));
    EXPECT_EQ(t.Get(rings[0], v::parent), t.Id(ball));
    EXPECT_EQ(t.Get(rings[0], v::scaleMax), 0.2);
    EXPECT_EQ(t.Sizzles(), 0u);
  }
}

TEST(WallBounce, AWaterBallsLastBounceSplashesAgainstTheWallsFace) {
  struct Case {
    const char* name;
    bool wallOnRight;
    bool lightning;
    double face, yscale;
  };
  const Case cases[] = {
      {"a wall on its right: the left face", true, false, 108, 1},
      {"a wall on its left: the right face", false, false, 91, -1},
      {"a charged ball sizzles instead of splashing", true, true, 108, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    BounceWorld t;
    ASSERT_TRUE(t.Start());
    const std::vector<ScriptCall>& rejuvenate = t.w.SpyScript("scr_player_rejuvenate_splash");
    CInstance* ball = t.Hit("obj_waterball", k.wallOnRight ? 8 : -8, 0, k.wallOnRight);
    t.Set(ball, v::isElement, 1);
    t.Set(ball, v::thisElement, 1);
    t.Set(ball, v::mode, 1);
    t.Set(ball, v::capturing, 0);
    t.Set(ball, v::bounceCount, 2);
    t.Set(ball, v::lightningDamage, k.lightning ? t.Id(t.Body(400, 400)) : Val(k::noone));
    t.Set(t.wall, bv::depth, 10);
    t.Bounce(ball);
    EXPECT_EQ(t.w.InstancesOf("obj_water_splash").size(), k.lightning ? 0u : 1u);
    const std::vector<CInstance*> sides = t.Particles(k.lightning ? "spr_fx_lightning_sizzle" : "spr_water_splash_side");
    ASSERT_EQ(sides.size(), 1u);
    EXPECT_EQ(t.Get(sides[0], bv::x), k.face);
    EXPECT_EQ(t.Get(sides[0], bv::y), 100);
    EXPECT_EQ(t.Get(sides[0], bv::depth), 9) << "just in front of the wall";
    EXPECT_EQ(t.Get(sides[0], bv::image_angle), 90);
    EXPECT_EQ(t.Get(sides[0], bv::image_yscale), k.yscale);
    EXPECT_EQ(t.Get(sides[0], bv::image_index), 2);
    EXPECT_EQ(rejuvenate.size(), 1u);
    const std::vector<CInstance*> rings = t.w.InstancesOf("obj_audioring256");
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_EQ(t.Get(ball, v::sound), t.Id(rings[0]));
    EXPECT_FALSE(t.w.Alive(t.Id(ball)));
    EXPECT_EQ(t.waterBallsDestroyed, 1) << "destroyed once, though the spent-ball step destroys it again";
  }
}

TEST(WallBounce, AnIceBallsLastBounceBuildsIceAwayFromTheWall) {
  struct Case {
    const char* name;
    bool iceWall;
    double aimed;
    bool wallOnRight;
    double direction;  // scr_player_ice_wall's, or -1 for an ice splash
  };
  const Case cases[] = {
      {"not aimed, the wall on its right: ice to the left", true, -1, true, 180},
      {"not aimed, the wall on its left: ice to the right", true, -1, false, 0},
      {"aimed upwards", true, 90, true, 90},
      {"without the ice-wall ability: a splash of ice", false, -1, true, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    BounceWorld t;
    ASSERT_TRUE(t.Start());
    t.w.SetGlobal(v::iceWall, k.iceWall ? 1 : 0);
    const std::vector<ScriptCall>& ice = t.w.SpyScript("scr_player_ice_wall");
    CInstance* ball = t.Hit("obj_waterball", k.wallOnRight ? 8 : -8, 0, k.wallOnRight);
    t.Set(ball, v::isElement, 1);
    t.Set(ball, v::thisElement, 1);
    t.Set(ball, v::mode, 2);
    t.Set(ball, v::capturing, 0);
    t.Set(ball, v::bounceCount, 2);
    t.Set(ball, v::intendedIceDirection, k.aimed);
    t.Set(ball, v::lightningDamage, k::noone);
    t.Bounce(ball);
    if (k.direction < 0) {
      EXPECT_TRUE(ice.empty());
      EXPECT_EQ(t.w.InstancesOf("obj_ice_splash").size(), 1u);
    } else {
      ASSERT_EQ(ice.size(), 1u);
      EXPECT_EQ(ice[0].args[0], k.direction);
      EXPECT_TRUE(t.w.InstancesOf("obj_ice_splash").empty());
    }
    EXPECT_EQ(t.w.InstancesOf("obj_audioring256").size(), 1u);
    EXPECT_FALSE(t.w.Alive(t.Id(ball)));
  }
}

TEST(WallBounce, AWaterElementThatIsNotAWaterBallEndsWithoutASplash) {
  BounceWorld t;
  ASSERT_TRUE(t.Start());
  CInstance* ball = t.Ball("obj_fireball", 1, 1);
  t.Set(ball, v::bounceCount, 2);
  t.Bounce(ball);
  EXPECT_FALSE(t.w.Alive(t.Id(ball)));
  EXPECT_TRUE(t.w.InstancesOf("obj_water_splash").empty());
  EXPECT_TRUE(t.w.InstancesOf("obj_audioring256").empty());
}

}  // namespace
}  // namespace kv::game::test
