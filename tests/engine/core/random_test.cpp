#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/core/core_reset.h"
#include "engine/core/random.h"
#include "engine/core/runtime_helpers.h"

namespace kv {
namespace {

class RandomTest : public ::testing::Test {
 protected:
  void SetUp() override { Core_Reset(); }
  void TearDown() override { Core_Reset(); }
};

TEST_F(RandomTest, SeedFillsStateWords) {
  struct Case {
    int seed;
    uint32_t first[3];
  } cases[] = {
      {0, {38, 162, 567}},
      {-123456, {2147473747u, 474, 1586}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RandomSetSeed(c.seed), c.seed);
    const RandomState s = RandomGetState();
    EXPECT_EQ(s.seed, c.seed);
    EXPECT_EQ(s.index, 0u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s.state[i], c.first[i]) << c.seed << " word " << i;
  }
}

TEST_F(RandomTest, KnownSequences) {
  struct Case {
    int seed;
    uint32_t values[4];
  } cases[] = {
      {0, {0xcdc05dcfu, 0xf6780aefu, 0x41457df1u, 0xa5bc7f31u}},
      {12345, {0x6645f496u, 0x2034eb28u, 0x82082b01u, 0x7a69ecf3u}},
  };
  for (const Case& c : cases) {
    RandomSetSeed(c.seed);
    for (uint32_t v : c.values) EXPECT_EQ(RandomNext(), v) << c.seed;
  }
  // A long run wraps the index many times and replays exactly.
  RandomSetSeed(99);
  uint32_t a = 0;
  for (int i = 0; i < 1000; ++i) a ^= RandomNext() + static_cast<uint32_t>(i);
  RandomSetSeed(99);
  uint32_t b = 0;
  for (int i = 0; i < 1000; ++i) b ^= RandomNext() + static_cast<uint32_t>(i);
  EXPECT_EQ(a, b);
}

TEST_F(RandomTest, RealScalesTheSameDraw) {
  RandomSetSeed(7);
  const RandomState s = RandomGetState();
  const double one = RandomReal(1);
  RandomSetState(s);
  const double ten = RandomReal(10);
  EXPECT_GE(one, 0.0);
  EXPECT_LT(one, 1.0);
  EXPECT_DOUBLE_EQ(ten, one * 10);
  RandomSetSeed(0);
  EXPECT_DOUBLE_EQ(RandomReal(1), 0xcdc05dcfu / 4294967296.0);
}

TEST_F(RandomTest, IntRanges) {
  RandomSetSeed(3);
  for (int i = 0; i < 500; ++i) {
    const int v = RandomInt(-6);
    EXPECT_GE(v, 0);
    EXPECT_LE(v, 5);
    const int w = RandomInt(INT_MIN);
    EXPECT_GE(w, 0);
  }
  // A zero range is defined and does not draw.
  RandomSetSeed(0);
  EXPECT_EQ(RandomInt(0), 0);
  EXPECT_EQ(RandomNext(), 0xcdc05dcfu);
  RandomSetSeed(0);
  EXPECT_EQ(RandomInt(1), 0);
}

TEST(ColourAlphaToARGB, Cases) {
  struct Case {
    uint32_t colour;
    float alpha;
    uint32_t expected;
  } cases[] = {
      {0x0000FF, 1.0f, 0xFFFF0000u}, {0x0000FF, 0.5f, 0x7FFF0000u}, {0x0000FF, 2.0f, 0xFFFF0000u},
      {0x123456, 0.0f, 0x00563412u}, {0x123456, -1.0f, 0x00563412u}, {0xFF00FF00, NAN, 0x0000FF00u},
  };
  for (const Case& c : cases) EXPECT_EQ(ColourAlphaToARGB(c.colour, c.alpha), c.expected) << c.alpha;
}

}  // namespace
}  // namespace kv
