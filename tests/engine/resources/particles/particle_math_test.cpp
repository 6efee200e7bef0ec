// Random values in a range and directions of vectors.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/random.h"
#include "engine/resources/particles/particle_math.h"

namespace kv::test {
namespace {

TEST(ParticleRandom, EmptyOrReversedRangeGivesTheMinimumWithoutADraw) {
  for (int distribution : {0, 1, 2, 7}) {
    RandomSetSeed(3);
    const uint32_t next = [] {
      RandomState s = RandomGetState();
      const uint32_t v = RandomNext();
      RandomSetState(s);
      return v;
    }();
    EXPECT_EQ(Particle_RandomInRange(5, 5, distribution), 5.0f);
    EXPECT_EQ(Particle_RandomInRange(5, 4, distribution), 5.0f);
    EXPECT_EQ(RandomNext(), next) << "no value was drawn";
  }
}

TEST(ParticleRandom, DistributionsStayInRangeAndHaveTheirShape) {
  RandomSetSeed(7);
  constexpr int kDraws = 20000;
  // Share of values in the middle fifth of [10, 20): about 20 % uniform,
  // more for the gaussian, far fewer for the inverse gaussian.
  int middle[3] = {};
  for (int d = 0; d < 3; ++d) {
    for (int i = 0; i < kDraws; ++i) {
      const float v = Particle_RandomInRange(10, 20, d);
      ASSERT_GE(v, 10.0f);
      ASSERT_LE(v, 20.0f);
      if (v >= 14 && v < 16) ++middle[d];
    }
  }
  EXPECT_NEAR(middle[0] / double(kDraws), 0.2, 0.02);
  EXPECT_GT(middle[1] / double(kDraws), 0.35);
  EXPECT_LT(middle[2] / double(kDraws), 0.05);
}

TEST(ParticleDirection, VectorsGiveDirectionAndSpeed) {
  struct Case {
    float x, y, direction, speed;
  } cases[] = {
      {0, 2, 270, 2},  {0, -3, 90, 3},   {-1, 0, 180, 1}, {1, 0, 0, 1},
      {1, -1, 45, std::sqrt(2.0f)},    {1, 1, 315, std::sqrt(2.0f)},
      {0, 0, 0, 0},    {-3, 4, 233.13f, 5},
  };
  for (const Case& c : cases) {
    float d = -1, s = -1;
    Particle_DirectionFromVector(c.x, c.y, &d, &s);
    EXPECT_NEAR(d, c.direction, 0.01f) << c.x << ", " << c.y;
    EXPECT_NEAR(s, c.speed, 1e-5f) << c.x << ", " << c.y;
    EXPECT_GE(d, 0.0f);
    EXPECT_LT(d, 360.0f);
  }
}

TEST(ParticleWave, TriangleRunsFromMinusOneToOneAndBack) {
  EXPECT_EQ(Particle_Wave(0), -1.0f);
  EXPECT_EQ(Particle_Wave(1), 0.0f);
  EXPECT_EQ(Particle_Wave(2), 1.0f);
  EXPECT_EQ(Particle_Wave(3), 0.0f);
  EXPECT_EQ(Particle_Phase(5, 99999, 3, 24, 6), ((5 + 3 * 99999) % 24) / 6.0f);
  EXPECT_EQ(Particle_Phase(INT32_MAX, 99999, 4, 20, 5), ((INT32_MAX + 4LL * 99999) % 20) / 5.0f);
}

}  // namespace
}  // namespace kv::test
