// Emitters: slots, regions, bursts and streams.
#include <cmath>

#include "engine/resources/particles/particle_emitter.h"
#include "engine/resources/particles/particle_update.h"
#include "tests/engine/resources/particles/particle_fixture.h"

namespace kv::test {
namespace {

class ParticleEmitters : public ParticleTest {
 protected:
  void SetUp() override {
    ParticleTest::SetUp();
    system = ParticleSystem_Create(-1, true);
    type = ParticleType_Create();
    emitter = ParticleEmitter_Create(system);
  }
  int system = -1, type = -1, emitter = -1;
};

TEST_F(ParticleEmitters, SlotsAreReusedAndMissingOnesAreIgnored) {
  EXPECT_EQ(emitter, 0);
  EXPECT_EQ(ParticleEmitter_Create(system), 1);
  ParticleEmitter_Destroy(system, 0);
  EXPECT_FALSE(ParticleEmitter_Exists(system, 0));
  EXPECT_EQ(ParticleEmitter_Create(system), 0);
  EXPECT_EQ(ParticleEmitter_Create(42), -1);
  EXPECT_FALSE(ParticleEmitter_Exists(system, 2));
  EXPECT_FALSE(ParticleEmitter_Exists(system, -1));
  ParticleEmitter_DestroyAll(system);
  EXPECT_FALSE(ParticleEmitter_Exists(system, 0));
  EXPECT_EQ(ParticleEmitter_Create(system), 0);
}

TEST_F(ParticleEmitters, BurstsStayInsideTheirRegionShape) {
  struct Case {
    int shape, distribution;
  } cases[] = {{kEmitRectangle, 0}, {kEmitEllipse, 0}, {kEmitDiamond, 0}, {kEmitLine, 0},
               {kEmitEllipse, 1}, {kEmitDiamond, 2}, {kEmitLine, 2}};
  for (const Case& c : cases) {
    ParticleSystem_ClearParticles(system);
    ParticleEmitter_Region(system, emitter, 100, 300, 50, 150, c.shape, c.distribution);
    ParticleEmitter_Burst(system, emitter, type, 300);
    ASSERT_EQ(ParticleSystem_Count(system), 300);
    for (const CParticle& p : Live(system)) {
      const float a = (p.x - 100) / 200, b = (p.y - 50) / 100;
      ASSERT_GE(a, 0.0f);
      ASSERT_LE(a, 1.0f);
      ASSERT_GE(b, 0.0f);
      ASSERT_LE(b, 1.0f);
      if (c.shape == kEmitEllipse) {
        EXPECT_LE((a - 0.5f) * (a - 0.5f) + (b - 0.5f) * (b - 0.5f), 0.2501f);
      } else if (c.shape == kEmitDiamond) {
        EXPECT_LE(std::fabs(a - 0.5f) + std::fabs(b - 0.5f), 0.5001f);
      } else if (c.shape == kEmitLine) {
        EXPECT_NEAR(a, b, 1e-5f) << "on the diagonal";
      }
    }
  }
}

TEST_F(ParticleEmitters, GaussianCrowdsTheCentreAndInverseGaussianTheEdges) {
  auto centreShare = [&](int distribution) {
    ParticleSystem_ClearParticles(system);
    ParticleEmitter_Region(system, emitter, 0, 100, 0, 100, kEmitEllipse, distribution);
    ParticleEmitter_Burst(system, emitter, type, 2000);
    int centre = 0;
    for (const CParticle& p : Live(system)) centre += std::hypot(p.x - 50, p.y - 50) < 20;
    return centre / 2000.0;
  };
  const double linear = centreShare(0);  // the inner circle is 16 % of the ellipse
  EXPECT_NEAR(linear, 0.16, 0.03);
  EXPECT_GT(centreShare(1), linear + 0.15);
  EXPECT_LT(centreShare(2), linear - 0.08);
}

TEST_F(ParticleEmitters, NegativeBurstsMakeOneParticleWithTheirChance) {
  ParticleEmitter_Region(system, emitter, 0, 10, 0, 10, kEmitRectangle, 0);
  for (int i = 0; i < 3000; ++i) ParticleEmitter_Burst(system, emitter, type, -3);
  EXPECT_NEAR(ParticleSystem_Count(system), 1000, 90);
  // A burst of a missing type reports once per particle.
  ParticleEmitter_Burst(system, emitter, 77, 4);
  EXPECT_EQ(CountOf(Console(), "particle type does not exist!"), 4);
}

TEST_F(ParticleEmitters, StreamsBurstEveryStepButNotFromDestroyedEmitters) {
  ParticleEmitter_Region(system, emitter, 0, 10, 0, 10, kEmitRectangle, 0);
  ParticleEmitter_Stream(system, emitter, type, 3);
  ParticleSystem_Update(system);
  ParticleSystem_Update(system);
  EXPECT_EQ(ParticleSystem_Count(system), 6);
  ParticleEmitter_Destroy(system, emitter);
  ParticleEmitter_Stream(system, emitter, type, 5);  // stored for the slot all the same
  EXPECT_EQ(ParticleSystem_Get(system)->emitters[0].streamNumber, 5);
  ParticleSystem_Update(system);
  EXPECT_EQ(ParticleSystem_Count(system), 6);

  ParticleEmitter_Stream(system, 9, type, 1);
  EXPECT_EQ(CountOf(Console(), "part_emitter_stream :: specified emitter does not exist"), 1);
  ParticleEmitter_Stream(55, 0, type, 1);
  EXPECT_EQ(CountOf(Console(), "part_emitter_stream :: particle system does not exist!"), 1);
}

}  // namespace
}  // namespace kv::test
