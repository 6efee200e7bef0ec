// The built-in effects: time scale, the systems and types they make, and
// what a few of them create.
#include "engine/resources/particles/particle_effects.h"
#include "engine/world/room_record.h"
#include "tests/engine/resources/particles/particle_fixture.h"

namespace kv::test {
namespace {

int g_speed = 30, g_fps = 30;

class ParticleEffects : public ParticleTest {
 protected:
  void SetUp() override {
    ParticleTest::SetUp();
    Particle_Services().gameSpeed = [] { return g_speed; };
    Particle_Services().framesPerSecond = [] { return g_fps; };
    Timing(30, 30);
  }
  static void Timing(int speed, int fps) {
    g_speed = speed;
    g_fps = fps;
  }
};

TEST_F(ParticleEffects, TimeScaleFollowsGameSpeedAndFramesDrawn) {
  struct Case {
    int speed, fps;
    float scale;
  } cases[] = {{60, 60, 0.5f}, {60, 40, 0.75f}, {60, 55, 0.5f}, {30, 10, 1.0f},
               {20, 60, 1.0f}, {90, 20, 1.0f}, {120, 100, 0.3f}, {120, 110, 0.25f}};
  for (const Case& c : cases) {
    Timing(c.speed, c.fps);
    EXPECT_FLOAT_EQ(Effect_TimeScale(), c.scale) << c.speed << " / " << c.fps;
  }
  // Without timing services: the current room's speed, frames drawn equal to it.
  Particle_Services() = ParticleServices{};
  CRoom room;
  room.speed = 60;
  World_CurrentRoom() = &room;
  EXPECT_FLOAT_EQ(Effect_TimeScale(), 0.5f);
  World_CurrentRoom() = nullptr;
  EXPECT_FLOAT_EQ(Effect_TimeScale(), 1.0f);
}

TEST_F(ParticleEffects, ASmallExplosionAtSixtyStepsLivesTwiceAsLong) {
  Timing(60, 60);
  Effect_Create(false, kEffectExplosion, 100, 50, 0, 0x0000FF);
  const int above = Effect_System(false);
  ASSERT_GE(above, 0);
  EXPECT_EQ(ParticleSystem_Get(above)->depth, -100000.0f);
  EXPECT_EQ(ParticleSystem_Get(Effect_System(true))->depth, 100000.0f);
  const std::vector<CParticle> live = Live(above);
  ASSERT_EQ(live.size(), 21u);
  for (int i = 0; i < 20; ++i) {
    EXPECT_GE(live[static_cast<size_t>(i)].lifetime, 20);
    EXPECT_LT(live[static_cast<size_t>(i)].lifetime, 30);
    EXPECT_FLOAT_EQ(live[static_cast<size_t>(i)].speed, 1.0f);
    EXPECT_EQ(live[static_cast<size_t>(i)].colour, 0xFF0000u);
    EXPECT_FLOAT_EQ(live[static_cast<size_t>(i)].alpha, 0.6f);
  }
  EXPECT_EQ(live[20].colour, 0u);  // the black one
  EXPECT_EQ(live[20].lifetime, 30);
  EXPECT_EQ(live[20].type, live[0].type + 1);
}

TEST_F(ParticleEffects, UnknownKindsPrepareOnlyAndClearKeepsTheSystems) {
  Effect_Create(true, 12, 0, 0, 1, 0);
  const int below = Effect_System(true), above = Effect_System(false);
  ASSERT_GE(below, 0);
  ASSERT_GE(above, 0);
  EXPECT_EQ(ParticleSystem_Count(below) + ParticleSystem_Count(above), 0);
  EXPECT_EQ(ParticleType_Count(), 35);  // every effect type made at once
  Effect_Create(true, kEffectFirework, 10, 10, 2, 0xFFFFFF);
  EXPECT_EQ(ParticleSystem_Count(below), 250);
  EXPECT_EQ(ParticleType_Count(), 35);
  Effect_Clear();
  EXPECT_EQ(ParticleSystem_Count(below), 0);
  EXPECT_TRUE(ParticleSystem_Exists(below));
  EXPECT_EQ(Effect_System(true), below);
}

TEST_F(ParticleEffects, ResetMakesSystemsAndTypesAgainAndNeverTakesOverAScriptSystem) {
  Effect_Create(true, kEffectRing, 0, 0, 1, 0);
  const int oldBelow = Effect_System(true);
  Particle_ResetAll();
  const int mine = ParticleSystem_Create(-1, true);  // reuses the freed slot
  EXPECT_EQ(mine, oldBelow);
  EXPECT_EQ(Effect_System(true), -1);
  Effect_Create(true, kEffectRing, 0, 0, 1, 0);
  EXPECT_NE(Effect_System(true), mine);
  EXPECT_EQ(ParticleSystem_Count(mine), 0);
  EXPECT_EQ(ParticleSystem_Count(Effect_System(true)), 1);
  EXPECT_EQ(ParticleType_Count(), 35);
}

TEST_F(ParticleEffects, RainAndSnowCoverTheRoomAndIgnoreThePosition) {
  CRoom room;
  room.width = 400;
  room.height = 300;
  World_CurrentRoom() = &room;
  Effect_Create(false, kEffectRain, 9999, 9999, 2, 0xFFFFFF);
  Effect_Create(false, kEffectSnow, 9999, 9999, 2, 0xFFFFFF);
  const std::vector<CParticle> live = Live(Effect_System(false));
  ASSERT_EQ(live.size(), 9u + 7u);
  for (size_t i = 0; i < live.size(); ++i) {
    const CParticle& p = live[i];
    EXPECT_GE(p.y, -30.0f);
    EXPECT_LT(p.y, -10.0f);
    const float shift = i < 9 ? 0.0f : -60.0f;
    EXPECT_GE(p.x, shift);
    EXPECT_LT(p.x, 480.0f + shift);
    EXPECT_EQ(p.lifetime, i < 9 ? 60 : 150);
  }
  World_CurrentRoom() = nullptr;
}

TEST_F(ParticleEffects, SmokeSpreadsAroundThePointAndSmallStarsAreAllOneSize) {
  Effect_Create(false, kEffectSmoke, 100, 100, 2, 0);
  for (const CParticle& p : Live(Effect_System(false))) {
    EXPECT_GE(p.x, 70.0f);
    EXPECT_LT(p.x, 130.0f);
    EXPECT_GE(p.y, 70.0f);
    EXPECT_LT(p.y, 130.0f);
  }
  EXPECT_EQ(ParticleSystem_Count(Effect_System(false)), 16);
  Effect_Clear();
  Effect_Create(false, kEffectStar, 0, 0, 0, 0);
  EXPECT_EQ(Live(Effect_System(false))[0].size, 0.4f);
}

}  // namespace
}  // namespace kv::test
