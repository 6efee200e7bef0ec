#include "engine/core/property_map.h"

#include <utility>

#include "engine/core/memory.h"

namespace kv {

namespace {

int RoundUpPowerOfTwo(int n) {
  int c = 2;
  while (c < n && c < (1 << 29)) c <<= 1;
  return c;
}

}  // namespace

PropertyMap::PropertyMap(int capacity) { Allocate(RoundUpPowerOfTwo(capacity)); }

PropertyMap::~PropertyMap() { MemFree(entries_); }

void PropertyMap::Allocate(int capacity) {
  capacity_ = capacity;
  mask_ = capacity - 1;
  // The threshold is computed in single precision, as the map always was.
  threshold_ = static_cast<int>(static_cast<float>(capacity) * 0.6f);
  count_ = 0;
  entries_ = static_cast<Slot*>(KV_ALLOC_CLEAR(sizeof(Slot) * static_cast<size_t>(capacity)));
  if (entries_ == nullptr) OutOfMemoryHandler(sizeof(Slot) * static_cast<size_t>(capacity));
}

void PropertyMap::Insert(int32_t key, RValue* value) {
  if (RValue** existing = Find(key)) {
    *existing = value;
    return;
  }
  if (count_ > threshold_) Grow();
  Place(key, value, HashSlotKey(key));
  ++count_;
}

void PropertyMap::Place(int32_t key, RValue* value, uint32_t hash) {
  int slot = static_cast<int>(hash) & mask_;
  int dist = 0;
  for (;;) {
    Slot& e = entries_[slot];
    if (e.hash == 0) {
      e.key = key;
      e.hash = hash;
      e.value = value;
      return;
    }
    const int theirs = Distance(slot, e.hash);
    if (theirs < dist) {
      std::swap(key, e.key);
      std::swap(hash, e.hash);
      std::swap(value, e.value);
      dist = theirs;
    }
    slot = (slot + 1) & mask_;
    ++dist;
  }
}

void PropertyMap::Grow() {
  Slot* old = entries_;
  const int oldCapacity = capacity_;
  const int count = count_;
  Allocate(oldCapacity * 2);
  for (int i = 0; i < oldCapacity; ++i)
    if (old[i].hash != 0) Place(old[i].key, old[i].value, old[i].hash);
  count_ = count;
  MemFree(old);
}

RValue** PropertyMap::GetNth(int n, int32_t* key) {
  if (n < 0 || n >= count_) return nullptr;
  for (int i = 0; i < capacity_; ++i) {
    if (entries_[i].hash == 0) continue;
    if (n-- == 0) {
      if (key) *key = entries_[i].key;
      return &entries_[i].value;
    }
  }
  return nullptr;
}

RValue** PropertyMap::Next(int* cursor, int32_t* key) {
  int i = *cursor < 0 ? 0 : *cursor;
  for (; i < capacity_; ++i) {
    if (entries_[i].hash != 0) {
      *cursor = i + 1;
      if (key) *key = entries_[i].key;
      return &entries_[i].value;
    }
  }
  *cursor = capacity_;
  return nullptr;
}

}  // namespace kv
