// The engine's one pseudo-random generator (WELL512), fully determined by
// its seed. Seeded with 0 at process start. Main thread only.
#pragma once
#include <cstdint>

namespace kv {

constexpr uint32_t kRandomMask = 0xDA442D24u;
constexpr uint32_t kRandomOldMask = 0xDA442D20u;

// Fills the 16 state words from the seed; returns the seed.
int RandomSetSeed(int seed);
int RandomGetSeed();
// Selects the older tempering mask.
void RandomSetOldMode(bool old);
uint32_t RandomNext();
// u in [0, 1); returns u when x is exactly 1, else u * x.
double RandomReal(double x);
// RandomNext() modulo |n|, from 0 to |n| - 1; 0 for n == 0 (no draw).
int RandomInt(int n);
// Two draws: the first gives the low 32 bits, the second (top bit cleared)
// the high 31 bits of a non-negative r; returns (r mod |n|) with the sign of
// n. 0 for n == 0 (no draw).
int64_t RandomInt64(int64_t n);

// The generator's state, for saving and for tests.
struct RandomState {
  uint32_t state[16];
  uint32_t index;
  int seed;
  uint32_t mask;
};
RandomState RandomGetState();
void RandomSetState(const RandomState& s);
// Seed 0 and the new-mode mask, as at process start (engine reset).
void Random_Reset();

}  // namespace kv
