#include "engine/core/name_map.h"

#include <cstring>
#include <utility>

#include "engine/core/memory.h"

namespace kv {

namespace {

inline uint32_t Rotl32(uint32_t x, int r) { return (x << r) | (x >> (32 - r)); }

int RoundUpPowerOfTwo(int n) {
  int c = 2;
  while (c < n && c < (1 << 29)) c <<= 1;
  return c;
}

}  // namespace

uint32_t MurmurHash3_x86_32(const void* bytes, size_t length, uint32_t seed) {
  const auto* data = static_cast<const uint8_t*>(bytes);
  const size_t blocks = length / 4;
  uint32_t h1 = seed;
  constexpr uint32_t c1 = 0xcc9e2d51u;
  constexpr uint32_t c2 = 0x1b873593u;
  for (size_t i = 0; i < blocks; ++i) {
    uint32_t k1;
    std::memcpy(&k1, data + i * 4, 4);  // little-endian target
    k1 *= c1;
    k1 = Rotl32(k1, 15);
    k1 *= c2;
    h1 ^= k1;
    h1 = Rotl32(h1, 13);
    h1 = h1 * 5 + 0xe6546b64u;
  }
  const uint8_t* tail = data + blocks * 4;
  uint32_t k1 = 0;
  switch (length & 3) {
    case 3: k1 ^= static_cast<uint32_t>(tail[2]) << 16; [[fallthrough]];
    case 2: k1 ^= static_cast<uint32_t>(tail[1]) << 8; [[fallthrough]];
    case 1:
      k1 ^= tail[0];
      k1 *= c1;
      k1 = Rotl32(k1, 15);
      k1 *= c2;
      h1 ^= k1;
      break;
    default: break;
  }
  h1 ^= static_cast<uint32_t>(length);
  h1 ^= h1 >> 16;
  h1 *= 0x85ebca6bu;
  h1 ^= h1 >> 13;
  h1 *= 0xc2b2ae35u;
  h1 ^= h1 >> 16;
  return h1;
}

uint32_t String_Hash(const char* text) {
  if (text == nullptr) text = "";
  return MurmurHash3_x86_32(text, std::strlen(text), 0);
}

uint32_t NameMap::HashOf(const char* key) {
  const uint32_t h = String_Hash(key) & 0x7FFFFFFFu;
  return h != 0 ? h : 0x80000000u;
}

NameMap::NameMap(int capacity) { Allocate(RoundUpPowerOfTwo(capacity)); }

NameMap::~NameMap() { MemFree(entries_); }

void NameMap::Allocate(int capacity) {
  capacity_ = capacity;
  mask_ = capacity - 1;
  threshold_ = static_cast<int>(static_cast<float>(capacity) * 0.6f);
  count_ = 0;
  const size_t bytes = sizeof(Slot) * static_cast<size_t>(capacity);
  entries_ = static_cast<Slot*>(KV_ALLOC_CLEAR(bytes));
  if (entries_ == nullptr) OutOfMemoryHandler(bytes);
}

int NameMap::FindIndex(const char* key) const {
  if (key == nullptr) return -1;
  const uint32_t h = HashOf(key);
  int slot = static_cast<int>(h) & mask_;
  for (int dist = 0;; ++dist) {
    const Slot& e = entries_[slot];
    if (e.hash == 0) return -1;
    if (e.hash == h && (e.key == key || std::strcmp(e.key, key) == 0)) return slot;
    if (dist > Distance(slot, e.hash)) return -1;
    slot = (slot + 1) & mask_;
  }
}

int NameMap::Find(const char* key, int notFound) const {
  const int i = FindIndex(key);
  return i < 0 ? notFound : entries_[i].value;
}

void NameMap::Insert(const char* key, int value) {
  if (key == nullptr) return;
  const int existing = FindIndex(key);
  if (existing >= 0) {
    entries_[existing].key = key;
    entries_[existing].value = value;
    return;
  }
  if (count_ > threshold_) Grow();
  Place(Slot{key, value, HashOf(key)});
  ++count_;
}

void NameMap::Place(Slot e) {
  int slot = static_cast<int>(e.hash) & mask_;
  int dist = 0;
  for (;;) {
    Slot& r = entries_[slot];
    if (r.hash == 0) {
      r = e;
      return;
    }
    const int theirs = Distance(slot, r.hash);
    if (theirs < dist) {
      std::swap(e, r);
      dist = theirs;
    }
    slot = (slot + 1) & mask_;
    ++dist;
  }
}

void NameMap::Grow() {
  Slot* old = entries_;
  const int oldCapacity = capacity_;
  const int count = count_;
  Allocate(oldCapacity * 2);
  for (int i = 0; i < oldCapacity; ++i)
    if (old[i].hash != 0) Place(old[i]);
  count_ = count;
  MemFree(old);
}

const NameMap::Slot* NameMap::GetNth(int n) const {
  if (n < 0 || n >= count_) return nullptr;
  for (int i = 0; i < capacity_; ++i) {
    if (entries_[i].hash == 0) continue;
    if (n-- == 0) return &entries_[i];
  }
  return nullptr;
}

}  // namespace kv
