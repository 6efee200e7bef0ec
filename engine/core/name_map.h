// NameMap: a string-keyed open-addressing map from a name to an int, with
// robin-hood placement. Keys are borrowed pointers: the caller keeps each
// key's text alive while it is in the map. Lookups compare the hash and
// then the text, so two names with the same hash never stand for each
// other. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

namespace kv {

// MurmurHash3 (x86, 32-bit) of `length` bytes with the given seed.
uint32_t MurmurHash3_x86_32(const void* bytes, size_t length, uint32_t seed);
// The string hash of the engine: MurmurHash3 x86 32-bit, seed 0, of the
// text's bytes (a null text hashes as the empty one).
uint32_t String_Hash(const char* text);

class NameMap {
 public:
  static constexpr int kDefaultCapacity = 128;

  struct Slot {
    const char* key;
    int value;
    uint32_t hash;  // 0: empty
  };

  explicit NameMap(int capacity = kDefaultCapacity);
  ~NameMap();
  NameMap(const NameMap&) = delete;
  NameMap& operator=(const NameMap&) = delete;

  // The stored hash of a name: String_Hash with the top bit cleared; a
  // name whose hash would be 0 (the empty mark) gets 0x80000000.
  static uint32_t HashOf(const char* key);

  // Adds key -> value. A key whose text is already present has its value
  // (and key pointer) replaced and the count is unchanged. Grows first when
  // the count exceeds the threshold (capacity x 0.6).
  void Insert(const char* key, int value);
  // The entry index of the name (hash and text compared), or -1.
  int FindIndex(const char* key) const;
  // The value of the name, or `notFound`.
  int Find(const char* key, int notFound = -1) const;
  // The n-th occupied entry (0 <= n < count), or null.
  const Slot* GetNth(int n) const;

  int Count() const { return count_; }
  int Capacity() const { return capacity_; }
  const Slot& SlotAt(int i) const { return entries_[i]; }

 private:
  int Distance(int slot, uint32_t hash) const {
    return (capacity_ + slot - (static_cast<int>(hash) & mask_)) & mask_;
  }
  void Allocate(int capacity);
  void Place(Slot e);
  void Grow();

  int capacity_ = 0;
  int count_ = 0;
  int mask_ = 0;
  int threshold_ = 0;
  Slot* entries_ = nullptr;
};

}  // namespace kv
