// The engine's byte scrambler: a permutation of the byte values 1..255 made
// from a seed by swaps of neighbouring entries. The packing tools scramble
// with it and the runner unscrambles; both take the tables from here.
#include <cstdint>

#include "engine/data/buffer/memory_stream.h"

namespace kv {

namespace {

constexpr int kSwapCount = 3000;

// perm[b] is the scrambled value of byte b; perm[0] stays 0.
void BuildPermutation(int32_t seed, uint8_t perm[256]) {
  for (int i = 0; i < 256; ++i) perm[i] = static_cast<uint8_t>(i);
  const uint32_t s = static_cast<uint32_t>(seed);
  const uint32_t stride = 1 + (s % 253u);
  uint32_t position = (s >> 8) % 254u;  // 0..253, used as 1..254
  for (int k = 0; k < kSwapCount; ++k) {
    const int p = 1 + static_cast<int>(position);
    const uint8_t t = perm[p];
    perm[p] = perm[p + 1];
    perm[p + 1] = t;
    position = (position + stride) % 254u;
  }
}

void Apply(uint8_t* data, int32_t size, int32_t start, int32_t count, const uint8_t table[256]) {
  if (data == nullptr || size <= 0) return;
  int64_t from = start < 0 ? 0 : start;
  int64_t end = count <= 0 ? size : static_cast<int64_t>(start) + count;
  if (end > size) end = size;
  for (int64_t i = from; i < end; ++i) data[i] = table[data[i]];
}

}  // namespace

void Stream_ScrambleTable(int32_t seed, uint8_t out[256]) { BuildPermutation(seed, out); }

void Stream_UnscrambleTable(int32_t seed, uint8_t out[256]) {
  uint8_t perm[256];
  BuildPermutation(seed, perm);
  for (int b = 0; b < 256; ++b) out[perm[b]] = static_cast<uint8_t>(b);
}

void CStream::Unscramble(int32_t seed, int32_t start, int32_t count) {
  uint8_t table[256];
  Stream_UnscrambleTable(seed, table);
  Apply(data_, size_, start, count, table);
}

void CStream::Scramble(int32_t seed, int32_t start, int32_t count) {
  uint8_t table[256];
  Stream_ScrambleTable(seed, table);
  Apply(data_, size_, start, count, table);
}

}  // namespace kv
