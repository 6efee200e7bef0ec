// Types, systems, particle creation and the update step.
#include <algorithm>
#include <cmath>

#include "engine/resources/particles/particle_update.h"
#include "tests/engine/resources/particles/particle_fixture.h"

namespace kv::test {
namespace {

using ParticleTypes = ParticleTest;
using ParticleSystems = ParticleTest;
using ParticleUpdate = ParticleTest;

TEST_F(ParticleTypes, SlotsAreReusedAndClearKeepsBlendAndLastColourWords) {
  const int a = ParticleType_Create(), b = ParticleType_Create();
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  ParticleType_Destroy(a);
  EXPECT_FALSE(ParticleType_Exists(a));
  EXPECT_EQ(ParticleType_Create(), a);

  ParticleType_Blend(b, true);
  ParticleType_ColourRGB(b, 1, 2, 3, 4, 5, 6);
  ParticleType_Life(b, 3, 4);
  ParticleType_Shape(b, kShapeStar);
  ParticleType_Gravity(b, 2, 10);
  ParticleType_Clear(b);
  const CParticleType* t = ParticleType_Get(b);
  EXPECT_TRUE(t->additive);
  EXPECT_EQ(t->colours[0], 0xFFFFFFu);
  EXPECT_EQ(t->colours[3], 4u);
  EXPECT_EQ(t->colours[5], 6u);
  EXPECT_EQ(t->colourMode, kColourOne);
  EXPECT_EQ(t->lifeMin, 100);
  EXPECT_EQ(t->shape, kShapePixel);
  EXPECT_EQ(t->gravityDirection, 270.0f);

  ParticleType_Alpha2(b, 1, 0);
  EXPECT_EQ(t->alpha2, 0.5f);
  // Setters and queries on numbers that name no type change nothing.
  for (int bad : {-1, 2, 1000}) {
    ParticleType_Size(bad, 1, 2, 3, 4);
    ParticleType_Clear(bad);
    ParticleType_Destroy(bad);
    EXPECT_FALSE(ParticleType_Exists(bad));
  }
}

TEST_F(ParticleSystems, CreationClearAndMessagesForMissingSystemsAndTypes) {
  const int s = ParticleSystem_Create(-1, true);
  ASSERT_EQ(s, 0);
  ParticleSystem_Position(s, 5, 6);
  ParticleSystem_DrawOrder(s, false);
  ParticleSystem_CreateParticles(s, 0, 0, 3, 1);
  EXPECT_EQ(CountOf(Console(), "part_particles_create :: particle type does not exist!"), 1);
  ParticleSystem_CreateParticles(7, 0, 0, 0, 1);
  EXPECT_EQ(CountOf(Console(), "part_particles_create :: particle system does not exist!"), 1);

  const int t = ParticleType_Create();
  ParticleSystem_CreateParticles(s, 1, 2, t, 150);
  EXPECT_EQ(ParticleSystem_Count(s), 150);
  EXPECT_EQ(ParticleSystem_Get(s)->particles.size(), 200u);  // grows 100 at a time
  ParticleSystem_CreateParticles(s, 1, 2, t, -4);
  EXPECT_EQ(ParticleSystem_Count(s), 150);

  ParticleSystem_Clear(s);
  const CParticleSystem* sys = ParticleSystem_Get(s);
  EXPECT_EQ(sys->count, 0);
  EXPECT_TRUE(sys->oldToNew);
  EXPECT_EQ(sys->x, 0.0f);
  EXPECT_EQ(ParticleSystem_Count(99), 0);
  ParticleSystem_Destroy(s);
  EXPECT_FALSE(ParticleSystem_Exists(s));
  EXPECT_EQ(ParticleSystem_Create(-1, true), s);
}

TEST_F(ParticleSystems, CreationDrawsInitialValuesAndColourFormSwapsRedAndBlue) {
  const int s = ParticleSystem_Create(-1, true), t = ParticleType_Create();
  ParticleType_Speed(t, 2, 4, 0, 0);
  ParticleType_Direction(t, 10, 20, 0, 0);
  ParticleType_Size(t, 0.5f, 1.5f, 0, 0);
  ParticleType_Alpha3(t, 0.25f, 1, 1);
  ParticleType_Sprite(t, -1, true, false, true);
  ParticleSystem_CreateParticlesColour(s, 3, 4, t, 0x0000FF, 40);
  for (const CParticle& p : Live(s)) {
    EXPECT_TRUE(p.alive);
    EXPECT_EQ(p.x, 3.0f);
    EXPECT_EQ(p.yPrevious, 4.0f);
    EXPECT_GE(p.speed, 2.0f);
    EXPECT_LT(p.speed, 4.0f);
    EXPECT_GE(p.direction, 10.0f);
    EXPECT_LT(p.direction, 20.0f);
    EXPECT_GE(p.size, 0.5f);
    EXPECT_EQ(p.alpha, 0.25f);
    EXPECT_EQ(p.colour, 0xFF0000u);
    EXPECT_GE(p.imageOffset, 0);
    EXPECT_LT(p.imageOffset, 10000);
    EXPECT_GE(p.wiggleSeed, 0);
    EXPECT_LT(p.wiggleSeed, 100000);
  }
}

TEST_F(ParticleUpdate, LifetimesFollowTheLifeRange) {
  const int s = ParticleSystem_Create(-1, true), t = ParticleType_Create();
  ParticleType_Life(t, 30, 40);
  ParticleSystem_CreateParticles(s, 0, 0, t, 2000);
  int low = 1000, high = 0;
  for (const CParticle& p : Live(s)) low = std::min(low, p.lifetime), high = std::max(high, p.lifetime);
  EXPECT_EQ(low, 30);
  EXPECT_EQ(high, 39);

  ParticleSystem_ClearParticles(s);
  ParticleType_Life(t, 40, 30);
  ParticleSystem_CreateParticles(s, 0, 0, t, 50);
  for (const CParticle& p : Live(s)) EXPECT_EQ(p.lifetime, 40);

  // A lifetime of 0: the particle dies on its first update.
  ParticleSystem_ClearParticles(s);
  ParticleType_Life(t, 0, 0);
  ParticleSystem_CreateParticles(s, 0, 0, t, 3);
  ParticleSystem_Update(s);
  EXPECT_EQ(ParticleSystem_Count(s), 0);
}

TEST_F(ParticleUpdate, AlphaAndColourBlendOverTheLife) {
  const int s = ParticleSystem_Create(-1, true);
  const int fade = ParticleType_Create(), two = ParticleType_Create(), three = ParticleType_Create();
  for (int t : {fade, two, three}) ParticleType_Life(t, 10, 10);
  ParticleType_Alpha2(fade, 1, 0);
  ParticleType_Colour2(two, 0x0000FF, 0xFF0000);
  ParticleType_Colour3(three, 0x000000, 0x0000FF, 0x00FF00);
  ParticleSystem_CreateParticles(s, 0, 0, fade, 1);
  ParticleSystem_CreateParticles(s, 0, 0, two, 1);
  ParticleSystem_CreateParticles(s, 0, 0, three, 1);
  EXPECT_EQ(Particle(s, 0).alpha, 1.0f);
  EXPECT_EQ(Particle(s, 1).colour, 0x0000FFu);
  for (int step = 0; step < 5; ++step) ParticleSystem_Update(s);
  EXPECT_FLOAT_EQ(Particle(s, 0).alpha, 0.5f);
  EXPECT_EQ(Particle(s, 1).colour, 0x800080u);  // 127.5 rounds to even on both channels
  EXPECT_EQ(Particle(s, 2).colour, 0x0000FFu);  // the middle colour at half life
  for (int step = 0; step < 4; ++step) ParticleSystem_Update(s);
  EXPECT_NEAR(Particle(s, 0).alpha, 0.1f, 1e-6f);
  EXPECT_EQ(ParticleSystem_Count(s), 3);
  ParticleSystem_Update(s);  // age 10: all die
  EXPECT_EQ(ParticleSystem_Count(s), 0);
}

TEST_F(ParticleUpdate, RandomColourModesDrawEachChannelFromItsRange) {
  const int s = ParticleSystem_Create(-1, true), rgb = ParticleType_Create(), mix = ParticleType_Create();
  ParticleType_ColourRGB(rgb, 10, 20, 100, 100, 200, 250);
  ParticleType_ColourMix(mix, 0x000000, 0x0000FF);
  ParticleSystem_CreateParticles(s, 0, 0, rgb, 30);
  ParticleSystem_CreateParticles(s, 0, 0, mix, 30);
  for (int i = 0; i < 30; ++i) {
    const uint32_t c = Particle(s, i).colour;
    EXPECT_GE(c & 0xFF, 10u);
    EXPECT_LT(c & 0xFF, 20u);
    EXPECT_EQ((c >> 8) & 0xFF, 100u);
    EXPECT_GE(c >> 16, 200u);
    EXPECT_LT(c >> 16, 250u);
    EXPECT_EQ(Particle(s, 30 + i).colour & 0xFFFF00u, 0u);
  }
}

TEST_F(ParticleUpdate, MotionAddsIncrementsGravityAndKeepsSpeedNonNegative) {
  const int s = ParticleSystem_Create(-1, true);
  const int mover = ParticleType_Create(), braking = ParticleType_Create(), cancel = ParticleType_Create();
  ParticleType_Speed(mover, 2, 2, 0, 0);
  ParticleType_Direction(mover, 90, 90, 0, 0);
  ParticleType_Speed(braking, 1, 1, -5, 0);
  ParticleType_Speed(cancel, 1, 1, 0, 0);
  ParticleType_Direction(cancel, 30, 30, 0, 0);
  ParticleType_Gravity(cancel, -1, 30);
  for (int t : {mover, braking, cancel}) ParticleSystem_CreateParticles(s, 10, 10, t, 1);
  ParticleSystem_Update(s);
  EXPECT_NEAR(Particle(s, 0).x, 10.0f, 1e-5f);
  EXPECT_NEAR(Particle(s, 0).y, 8.0f, 1e-5f);  // 90 is up the screen
  EXPECT_EQ(Particle(s, 0).xPrevious, 10.0f);
  EXPECT_EQ(Particle(s, 1).speed, 0.0f);
  EXPECT_NEAR(Particle(s, 2).speed, 0.0f, 1e-6f);
  EXPECT_EQ(Particle(s, 2).direction, 0.0f);
}

TEST_F(ParticleUpdate, DeathAndStepParticlesAreMadeAndVisitedInTheSamePass) {
  const int s = ParticleSystem_Create(-1, true);
  const int parent = ParticleType_Create(), child = ParticleType_Create();
  ParticleType_Life(parent, 1, 1);
  ParticleType_Death(parent, 3, child);
  ParticleType_Life(child, 50, 50);
  ParticleSystem_CreateParticles(s, 4, 5, parent, 2);
  ParticleSystem_Update(s);
  ASSERT_EQ(ParticleSystem_Count(s), 6);
  for (const CParticle& p : Live(s)) {
    EXPECT_EQ(p.type, child);
    EXPECT_EQ(p.age, 1);  // aged in the pass that made it
    EXPECT_EQ(p.xPrevious, 4.0f);
  }

  // A negative death number: one particle with the chance 1 in |n|.
  ParticleSystem_ClearParticles(s);
  ParticleType_Death(parent, -1, child);
  ParticleSystem_CreateParticles(s, 0, 0, parent, 10);
  ParticleSystem_Update(s);
  EXPECT_EQ(ParticleSystem_Count(s), 10);
  ParticleSystem_ClearParticles(s);
  ParticleType_Death(parent, -4, child);
  ParticleSystem_CreateParticles(s, 0, 0, parent, 4000);
  ParticleSystem_Update(s);
  EXPECT_NEAR(ParticleSystem_Count(s), 1000, 120);

  ParticleSystem_ClearParticles(s);
  ParticleType_Life(parent, 100, 100);
  ParticleType_Step(parent, 2, child);
  ParticleSystem_CreateParticles(s, 0, 0, parent, 1);
  ParticleSystem_Update(s);
  ParticleSystem_Update(s);
  EXPECT_EQ(ParticleSystem_Count(s), 5);
  EXPECT_EQ(Particle(s, 0).type, parent);  // compaction keeps the order
}

TEST_F(ParticleUpdate, ATypeThatStepsItselfReportsEachStepAndMakesNothing) {
  const int s = ParticleSystem_Create(-1, true), t = ParticleType_Create();
  ParticleType_Step(t, 1, t);
  ParticleSystem_CreateParticles(s, 0, 0, t, 2);
  testing::internal::CaptureStderr();
  for (int step = 1; step <= 3; ++step) {
    ParticleSystem_Update(s);
    EXPECT_EQ(CountOf(Console(), "Error: a particle cannot spawn another of the same type"), 2 * step);
    EXPECT_EQ(ParticleSystem_Count(s), 2);
  }
  testing::internal::GetCapturedStderr();
  EXPECT_NE(LastErrorText().find("Error: a particle cannot spawn another of the same type"), std::string::npos);
}

TEST_F(ParticleUpdate, TypesThatSpawnEachOtherStopAtTheSystemLimit) {
  const int s = ParticleSystem_Create(-1, true), a = ParticleType_Create(), b = ParticleType_Create();
  ParticleType_Step(a, 1, b);
  ParticleType_Step(b, 1, a);
  ParticleSystem_CreateParticles(s, 0, 0, a, 1);
  ParticleSystem_Update(s);  // would never end without the limit
  EXPECT_EQ(ParticleSystem_Count(s), kMaxParticlesPerSystem);
  ParticleSystem_CreateParticles(s, 0, 0, a, 5);
  EXPECT_EQ(ParticleSystem_Count(s), kMaxParticlesPerSystem);
}

TEST_F(ParticleUpdate, UpdateAllSkipsSystemsWithoutAutomaticUpdate) {
  const int on = ParticleSystem_Create(-1, true), off = ParticleSystem_Create(-1, true);
  const int t = ParticleType_Create();
  ParticleSystem_AutoUpdate(off, false);
  ParticleSystem_CreateParticles(on, 0, 0, t, 1);
  ParticleSystem_CreateParticles(off, 0, 0, t, 1);
  ParticleSystem_UpdateAll();
  EXPECT_EQ(Particle(on, 0).age, 1);
  EXPECT_EQ(Particle(off, 0).age, 0);
}

}  // namespace
}  // namespace kv::test
