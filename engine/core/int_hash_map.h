// IntHashMap: open addressing keyed by a 32-bit id, with robin-hood
// placement (an entry never sits further from its home slot than the
// entries it passed). Every int key is a valid key.
#pragma once
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

#include "engine/core/memory.h"

namespace kv {

// The stored hash of a key: key + 1 with the top bit cleared. The two keys
// that give 0 (-1 and 0x7FFFFFFF) get 0x80000000 instead, because 0 marks
// an empty entry. Lookups compare keys too: keys that differ only in the
// top bit share a hash.
uint32_t IntHashMapHash(int32_t key);

template <typename V>
class IntHashMap {
 public:
  struct Slot {
    int32_t key;
    V value;
    uint32_t hash;  // 0: empty
  };

  explicit IntHashMap(int capacityLog2 = 3) { Init(1 << (capacityLog2 < 1 ? 1 : capacityLog2)); }
  ~IntHashMap() { Release(); }
  IntHashMap(const IntHashMap&) = delete;
  IntHashMap& operator=(const IntHashMap&) = delete;

  int Count() const { return count_; }
  int Capacity() const { return capacity_; }

  // The slot of the key, or -1.
  int FindIndex(int32_t key) const {
    const uint32_t h = IntHashMapHash(key);
    int slot = static_cast<int>(h & static_cast<uint32_t>(mask_));
    for (int steps = 0;; ++steps) {
      const Slot& e = entries_[slot];
      if (e.hash == 0) return -1;
      if (e.hash == h && e.key == key) return slot;
      if (steps > Distance(slot, e.hash)) return -1;
      slot = (slot + 1) & mask_;
    }
  }

  V* Find(int32_t key) {
    const int i = FindIndex(key);
    return i < 0 ? nullptr : &entries_[i].value;
  }
  const V* Find(int32_t key) const {
    const int i = FindIndex(key);
    return i < 0 ? nullptr : &entries_[i].value;
  }

  // Adds the key or replaces its value.
  void Insert(int32_t key, V value) {
    if (V* existing = Find(key)) {
      *existing = std::move(value);
      return;
    }
    if (count_ + 1 > threshold_) Grow();
    Place(key, std::move(value), IntHashMapHash(key));
    ++count_;
  }

  // Removes the key; false when it was not there.
  bool Delete(int32_t key) {
    int slot = FindIndex(key);
    if (slot < 0) return false;
    entries_[slot].value.~V();
    // Shift the following displaced entries back by one.
    for (;;) {
      const int next = (slot + 1) & mask_;
      Slot& n = entries_[next];
      if (n.hash == 0 || Distance(next, n.hash) == 0) break;
      new (&entries_[slot].value) V(std::move(n.value));
      n.value.~V();
      entries_[slot].key = n.key;
      entries_[slot].hash = n.hash;
      slot = next;
    }
    entries_[slot].hash = 0;
    --count_;
    return true;
  }

  // Calls fn(key, value&) for every entry.
  template <typename Fn>
  void ForEach(Fn&& fn) {
    for (int i = 0; i < capacity_; ++i)
      if (entries_[i].hash != 0) fn(entries_[i].key, entries_[i].value);
  }

  void Clear() {
    for (int i = 0; i < capacity_; ++i) {
      if (entries_[i].hash != 0) {
        entries_[i].value.~V();
        entries_[i].hash = 0;
      }
    }
    count_ = 0;
  }

 private:
  int Distance(int slot, uint32_t hash) const {
    return (capacity_ + slot - static_cast<int>(hash & static_cast<uint32_t>(mask_))) & mask_;
  }

  void Init(int capacity) {
    capacity_ = capacity;
    mask_ = capacity - 1;
    threshold_ = static_cast<int>(capacity * 0.6);
    count_ = 0;
    entries_ = static_cast<Slot*>(MemAlloc(sizeof(Slot) * static_cast<size_t>(capacity), __FILE__, __LINE__, true));
    for (int i = 0; i < capacity; ++i) entries_[i].hash = 0;
  }

  void Release() {
    Clear();
    MemFree(entries_);
    entries_ = nullptr;
  }

  // Robin-hood placement of a key known to be absent.
  void Place(int32_t key, V value, uint32_t hash) {
    int slot = static_cast<int>(hash & static_cast<uint32_t>(mask_));
    int dist = 0;
    for (;;) {
      Slot& e = entries_[slot];
      if (e.hash == 0) {
        e.key = key;
        new (&e.value) V(std::move(value));
        e.hash = hash;
        return;
      }
      const int theirs = Distance(slot, e.hash);
      if (theirs < dist) {
        std::swap(key, e.key);
        std::swap(value, e.value);
        std::swap(hash, e.hash);
        dist = theirs;
      }
      slot = (slot + 1) & mask_;
      ++dist;
    }
  }

  void Grow() {
    Slot* old = entries_;
    const int oldCapacity = capacity_;
    Init(capacity_ * 2);
    for (int i = 0; i < oldCapacity; ++i) {
      if (old[i].hash != 0) {
        Place(old[i].key, std::move(old[i].value), old[i].hash);
        old[i].value.~V();
        ++count_;
      }
    }
    MemFree(old);
  }

  int capacity_ = 0;
  int count_ = 0;
  int mask_ = 0;
  int threshold_ = 0;
  Slot* entries_ = nullptr;
};

}  // namespace kv
