// SHA-1 as RFC 3174 lays it out: 64-byte blocks, big-endian words.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/data/buffer/digest.h"

namespace kv {

namespace {

inline uint32_t Rotl(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

void ProcessBlock(SHA1Context* c) {
  static const uint32_t K[4] = {0x5A827999u, 0x6ED9EBA1u, 0x8F1BBCDCu, 0xCA62C1D6u};
  uint32_t w[80];
  for (int t = 0; t < 16; ++t) {
    w[t] = static_cast<uint32_t>(c->block[t * 4]) << 24 | static_cast<uint32_t>(c->block[t * 4 + 1]) << 16 |
           static_cast<uint32_t>(c->block[t * 4 + 2]) << 8 | static_cast<uint32_t>(c->block[t * 4 + 3]);
  }
  for (int t = 16; t < 80; ++t) w[t] = Rotl(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);
  uint32_t a = c->intermediate[0], b = c->intermediate[1], cc = c->intermediate[2], d = c->intermediate[3],
           e = c->intermediate[4];
  for (int t = 0; t < 80; ++t) {
    uint32_t f;
    if (t < 20) {
      f = (b & cc) | (~b & d);
    } else if (t < 40 || t >= 60) {
      f = b ^ cc ^ d;
    } else {
      f = (b & cc) | (b & d) | (cc & d);
    }
    const uint32_t temp = Rotl(a, 5) + f + e + w[t] + K[t / 20];
    e = d;
    d = cc;
    cc = Rotl(b, 30);
    b = a;
    a = temp;
  }
  c->intermediate[0] += a;
  c->intermediate[1] += b;
  c->intermediate[2] += cc;
  c->intermediate[3] += d;
  c->intermediate[4] += e;
  c->blockIndex = 0;
}

void Pad(SHA1Context* c) {
  c->block[c->blockIndex++] = 0x80;
  if (c->blockIndex > 56) {
    while (c->blockIndex < 64) c->block[c->blockIndex++] = 0;
    ProcessBlock(c);
  }
  while (c->blockIndex < 56) c->block[c->blockIndex++] = 0;
  for (int i = 0; i < 4; ++i) {
    c->block[56 + i] = static_cast<uint8_t>(c->lengthHigh >> (24 - 8 * i));
    c->block[60 + i] = static_cast<uint8_t>(c->lengthLow >> (24 - 8 * i));
  }
  ProcessBlock(c);
}

}  // namespace

void SHA1_Reset(SHA1Context* c) {
  c->intermediate[0] = 0x67452301u;
  c->intermediate[1] = 0xEFCDAB89u;
  c->intermediate[2] = 0x98BADCFEu;
  c->intermediate[3] = 0x10325476u;
  c->intermediate[4] = 0xC3D2E1F0u;
  c->lengthLow = 0;
  c->lengthHigh = 0;
  c->blockIndex = 0;
  c->computed = false;
  c->corrupted = false;
}

void SHA1_Input(SHA1Context* c, const void* bytes, size_t length) {
  if (length == 0 || bytes == nullptr || c->corrupted) return;
  if (c->computed) {
    c->corrupted = true;
    return;
  }
  const uint8_t* p = static_cast<const uint8_t*>(bytes);
  while (length > 0) {
    const size_t take = std::min(length, static_cast<size_t>(64 - c->blockIndex));
    // The bit count is 64 bits wide; a message beyond it corrupts the context.
    const uint64_t bits = (static_cast<uint64_t>(c->lengthHigh) << 32 | c->lengthLow);
    const uint64_t added = static_cast<uint64_t>(take) * 8;
    if (bits + added < bits) {
      c->corrupted = true;
      return;
    }
    c->lengthLow = static_cast<uint32_t>(bits + added);
    c->lengthHigh = static_cast<uint32_t>((bits + added) >> 32);
    std::memcpy(c->block + c->blockIndex, p, take);
    c->blockIndex += static_cast<int32_t>(take);
    p += take;
    length -= take;
    if (c->blockIndex == 64) ProcessBlock(c);
  }
}

int SHA1_Result(SHA1Context* c) {
  if (c->corrupted) return 0;
  if (!c->computed) {
    Pad(c);
    c->lengthLow = 0;
    c->lengthHigh = 0;
    c->computed = true;
  }
  return 1;
}

std::string SHA1_Hex(const SHA1Context* c) {
  char text[41];
  std::snprintf(text, sizeof text, "%08x%08x%08x%08x%08x", c->intermediate[0], c->intermediate[1],
                c->intermediate[2], c->intermediate[3], c->intermediate[4]);
  return text;
}

}  // namespace kv
