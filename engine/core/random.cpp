#include "engine/core/random.h"

namespace kv {

namespace {

constexpr RandomState Seeded(int seed, uint32_t mask) {
  RandomState s{};
  s.seed = seed;
  s.mask = mask;
  s.index = 0;
  int32_t x = seed;
  for (int i = 0; i < 16; ++i) {
    // Signed 32-bit product, arithmetic shift.
    const int32_t product = static_cast<int32_t>(static_cast<uint32_t>(x) * 214013u + 2531011u);
    x = (product >> 16) & 0x7FFFFFFF;
    s.state[i] = static_cast<uint32_t>(x);
  }
  return s;
}

constinit RandomState g_rng = Seeded(0, kRandomMask);

}  // namespace

int RandomSetSeed(int seed) {
  const uint32_t mask = g_rng.mask;
  g_rng = Seeded(seed, mask);
  return seed;
}

void Random_Reset() { g_rng = Seeded(0, kRandomMask); }

int RandomGetSeed() { return g_rng.seed; }

void RandomSetOldMode(bool old) { g_rng.mask = old ? kRandomOldMask : kRandomMask; }

uint32_t RandomNext() {
  uint32_t* st = g_rng.state;
  uint32_t i = g_rng.index;
  uint32_t a = st[i];
  uint32_t c = st[(i + 13) & 15];
  const uint32_t b = a ^ c ^ (a << 16) ^ (c << 15);
  c = st[(i + 9) & 15];
  c ^= (c >> 11);
  const uint32_t d = b ^ c;
  st[i] = d;
  i = (i + 15) & 15;
  g_rng.index = i;
  a = st[i];
  st[i] = a ^ b ^ d ^ (a << 2) ^ (b << 18) ^ (c << 28) ^ ((d << 5) & g_rng.mask);
  return st[i];
}

double RandomReal(double x) {
  const double u = static_cast<double>(RandomNext()) / 4294967296.0;
  return x == 1.0 ? u : u * x;
}

int RandomInt(int n) {
  if (n == 0) return 0;
  const uint32_t range = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
  return static_cast<int>(RandomNext() % range);
}

int64_t RandomInt64(int64_t n) {
  if (n == 0) return 0;
  const uint64_t low = RandomNext();
  const uint64_t high = RandomNext() & 0x7FFFFFFFu;
  const uint64_t r = (high << 32) | low;
  const uint64_t range = n < 0 ? 0u - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  const int64_t m = static_cast<int64_t>(r % range);  // below 2^63
  return n < 0 ? -m : m;
}

RandomState RandomGetState() { return g_rng; }

void RandomSetState(const RandomState& s) {
  g_rng = s;
  g_rng.index &= 15;
}

}  // namespace kv
