// PropertyMap: the variable map of an object without a slot array. It maps
// an integer slot id to a value cell (an RValue* from the value-cell pool);
// the map stores the cell pointer, so a cell stays where it is while the
// map grows or is rehashed. Code may keep a cell pointer for as long as the
// owning object keeps the variable.
//
// Open addressing with robin-hood placement over 16-byte entries
// {key, hash, value}. Every int key is a valid key (-1, 0 and 0x7FFFFFFF
// included): a lookup compares the key itself, not only its hash.
// Main thread only.
#pragma once
#include <cstdint>

#include "engine/core/value.h"

namespace kv {

// The stored hash of a slot key: key + 1 with the top bit cleared. The two
// keys whose hash would be 0 (the empty mark), -1 and 0x7FFFFFFF, get
// 0x80000000 instead.
inline uint32_t HashSlotKey(int32_t key) {
  const uint32_t h = (static_cast<uint32_t>(key) + 1u) & 0x7FFFFFFFu;
  return h != 0 ? h : 0x80000000u;
}

class PropertyMap {
 public:
  static constexpr int kDefaultCapacity = 8;

  struct Slot {
    int32_t key;
    uint32_t hash;  // 0: empty
    RValue* value;
  };

  // Capacity is rounded up to a power of two (at least 2).
  explicit PropertyMap(int capacity = kDefaultCapacity);
  ~PropertyMap();
  PropertyMap(const PropertyMap&) = delete;
  PropertyMap& operator=(const PropertyMap&) = delete;

  int Count() const { return count_; }
  int Capacity() const { return capacity_; }
  int Threshold() const { return threshold_; }

  // The entry index of the key, or -1. Probing stops once the probe count
  // passes the resident entry's displacement.
  int FindIndex(int32_t key) const {
    const uint32_t h = HashSlotKey(key);
    int slot = static_cast<int>(h) & mask_;
    for (int dist = 0;; ++dist) {
      const Slot& e = entries_[slot];
      if (e.hash == 0) return -1;
      if (e.key == key && e.hash == h) return slot;
      if (dist > Distance(slot, e.hash)) return -1;
      slot = (slot + 1) & mask_;
    }
  }

  // The value slot of the key's entry, or null.
  RValue** Find(int32_t key) {
    const int i = FindIndex(key);
    return i < 0 ? nullptr : &entries_[i].value;
  }
  RValue* FindValue(int32_t key) const {
    const int i = FindIndex(key);
    return i < 0 ? nullptr : entries_[i].value;
  }

  // Adds key -> value, or replaces the value of a key already present
  // (the count is then unchanged). The map doubles first when its count
  // exceeds the threshold (capacity x 0.6).
  void Insert(int32_t key, RValue* value);

  // The value slot of the n-th occupied entry (0 <= n < count) and its key;
  // null for any other n.
  RValue** GetNth(int n, int32_t* key);

  // The value slot of the next occupied entry at or after *cursor (the
  // cursor then points past it) and its key; null once the cursor passes
  // the capacity.
  RValue** Next(int* cursor, int32_t* key);

  // Calls fn(key, RValue*) for every entry, in entry order.
  template <typename Fn>
  void ForEach(Fn&& fn) const {
    for (int i = 0; i < capacity_; ++i)
      if (entries_[i].hash != 0) fn(entries_[i].key, entries_[i].value);
  }

 private:
  int Distance(int slot, uint32_t hash) const {
    return (capacity_ + slot - (static_cast<int>(hash) & mask_)) & mask_;
  }
  void Allocate(int capacity);
  void Place(int32_t key, RValue* value, uint32_t hash);
  void Grow();

  int capacity_ = 0;
  int count_ = 0;
  int mask_ = 0;
  int threshold_ = 0;
  Slot* entries_ = nullptr;
};

}  // namespace kv
