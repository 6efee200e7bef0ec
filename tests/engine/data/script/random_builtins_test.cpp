#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "math_test_support.h"

namespace kv::test {
namespace {

using RandomBuiltinsTest = MathBuiltinsTest;

TEST_F(RandomBuiltinsTest, SeedReplaysTheSequence) {
  auto run = [&] {
    std::vector<double> v;
    for (int i = 0; i < 20; ++i) {
      v.push_back(Real("random", N(100)));
      v.push_back(Real("irandom_range", N(-50), N(50)));
      v.push_back(Real("random_range", N(2), N(9)));
      v.push_back(Real("irandom", N(1000)));
      v.push_back(Real("choose", N(1), N(2), N(3), N(4)));
    }
    return v;
  };
  EXPECT_EQ(Real("random_set_seed", N(1234)), 0.0);
  const std::vector<double> first = run();
  Call("random_set_seed", N(1234));
  EXPECT_EQ(run(), first);
  Call("random_set_seed", N(1235));
  EXPECT_NE(run(), first);

  // The seed reads back as an unsigned number.
  Call("random_set_seed", N(-1));
  EXPECT_EQ(Real("random_get_seed"), 4294967295.0);
}

// The built-ins draw from the engine's one generator: their values follow
// from its raw words.
TEST_F(RandomBuiltinsTest, DrawsComeFromTheSharedGenerator) {
  RandomSetSeed(77);
  const RandomState start = RandomGetState();
  const uint32_t w1 = RandomNext(), w2 = RandomNext(), w3 = RandomNext();
  RandomSetState(start);

  EXPECT_EQ(Real("random", N(10)), w1 / 4294967296.0 * 10);
  // irandom takes two words: low 32 bits, then the high 31.
  const uint64_t r = (uint64_t{w3 & 0x7FFFFFFFu} << 32) | w2;
  EXPECT_EQ(Real("irandom", N(999)), static_cast<double>(r % 1000));
  EXPECT_EQ(RandomGetState().index, 13u);  // three steps from index 0

  // random_use_old_version selects the tempering mask and leaves the state.
  RandomSetState(start);
  Call("random_use_old_version", N(1));
  EXPECT_EQ(std::memcmp(RandomGetState().state, start.state, sizeof start.state), 0);
  EXPECT_EQ(RandomGetState().mask, kRandomOldMask);
  Call("random_use_old_version", N(0));
  EXPECT_EQ(RandomGetState().mask, kRandomMask);
}

TEST_F(RandomBuiltinsTest, IntegerRangesIncludeBothEnds) {
  struct Case {
    const char* name;
    double a, b;  // arguments (b unused for irandom)
    double lo, hi;
  } cases[] = {
      {"irandom", 0, 0, 0, 0},     {"irandom", 3, 0, 0, 3},       {"irandom", -3, 0, -3, 0},
      {"irandom_range", 5, 2, 2, 5}, {"irandom_range", 2, 5, 2, 5}, {"irandom_range", 4, 4, 4, 4},
      {"irandom_range", -2, 1, -2, 1},
  };
  Call("random_set_seed", N(5));
  for (const Case& c : cases) {
    std::set<double> seen;
    for (int i = 0; i < 400; ++i) {
      const double v = std::string(c.name) == "irandom" ? Real(c.name, N(c.a)) : Real(c.name, N(c.a), N(c.b));
      ASSERT_GE(v, c.lo) << c.name << " " << c.a << " " << c.b;
      ASSERT_LE(v, c.hi) << c.name << " " << c.a << " " << c.b;
      EXPECT_EQ(v, std::floor(v));
      seen.insert(v);
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(c.hi - c.lo + 1)) << c.name << " " << c.a << " " << c.b;
  }
  // choose reaches every argument.
  std::set<double> chosen;
  for (int i = 0; i < 200; ++i) chosen.insert(Real("choose", N(7), N(8), N(9)));
  EXPECT_EQ(chosen, (std::set<double>{7, 8, 9}));
}

TEST_F(RandomBuiltinsTest, RealRangesAndEdgeCases) {
  Call("random_set_seed", N(9));
  for (int i = 0; i < 300; ++i) {
    const double r = Real("random", N(2));
    EXPECT_GE(r, 0.0);
    EXPECT_LT(r, 2.0);
    const double rr = Real("random_range", N(5), N(2));
    EXPECT_GE(rr, 2.0);
    EXPECT_LT(rr, 5.0);
  }
  EXPECT_EQ(Real("random", N(0)), 0.0);
  EXPECT_EQ(Real("random_range", N(3), N(3)), 3.0);

  // choose() draws nothing and answers 0; a chosen string keeps its kind.
  const RandomState before = RandomGetState();
  EXPECT_EQ(Real("choose"), 0.0);
  const RandomState after = RandomGetState();
  EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
  Owned s = Call("choose", S("only"));
  EXPECT_EQ(s.kind(), KIND_STRING);
  EXPECT_EQ(s.text(), "only");
}

TEST_F(RandomBuiltinsTest, RandomizeSeedsFromTheClock) {
  // The mixing of the clock reading.
  const uint64_t t = 0x0000000123456789ull;
  const uint32_t lo = 0x23456789u, hi = 0x1u;
  EXPECT_EQ(Math_ClockSeed(t), (hi + lo) ^ ((t >> 16) & 0xFFFF) ^ (lo << 16));

  const double seed = Real("randomize");
  EXPECT_EQ(Real("random_get_seed"), seed);
  const double again = Real("randomise");
  EXPECT_EQ(Real("random_get_seed"), again);
}

TEST_F(RandomBuiltinsTest, DirectEntries) {
  RandomSetSeed(21);
  for (int i = 0; i < 200; ++i) {
    const int32_t v = Math_IRandomRange(6, -2);
    EXPECT_GE(v, -2);
    EXPECT_LE(v, 6);
    const int64_t w = Math_IRandom(-4);
    EXPECT_GE(w, -4);
    EXPECT_LE(w, 0);
    const double r = Math_RandomRange(1, 1.5);
    EXPECT_GE(r, 1.0);
    EXPECT_LT(r, 1.5);
  }
  EXPECT_EQ(Math_IRandom(INT32_MAX) >= 0, true);  // the bound does not overflow
  EXPECT_EQ(Math_IRandomRange(INT32_MIN, INT32_MIN), INT32_MIN);

  Owned a = S("a"), b = N(2);
  RValue* args[] = {&a.v, &b.v};
  Owned result = S("old content");
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) {
    Math_Choose(&result.v, 2, args);
    seen.insert(KindOf(&result.v) == KIND_STRING ? result.text() : "number");
  }
  EXPECT_EQ(seen, (std::set<std::string>{"a", "number"}));
  Math_Choose(&result.v, 0, nullptr);
  EXPECT_EQ(result.kind(), KIND_NUMBER);
  EXPECT_EQ(result.real(), 0.0);
}

}  // namespace
}  // namespace kv::test
