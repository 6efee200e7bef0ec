// A chained hash of a fixed number of buckets. Each bucket keeps its
// entries in insertion order; walking buckets 0..mask and each chain from
// first to last gives the "bucket order" that map iteration and the map text
// form rely on. The bucket count never changes after construction (no
// rehash). A chain is a contiguous array of {hash, element}, so a lookup
// scans hashes without chasing pointers.
#pragma once
#include <cstdint>
#include <vector>

namespace kv {

template <typename T>
class CHash {
 public:
  // A place in bucket order; bucket < 0 means none.
  struct Pos {
    int32_t bucket = -1;
    int32_t index = 0;
    bool Valid() const { return bucket >= 0; }
    bool operator==(const Pos& o) const { return bucket == o.bucket && index == o.index; }
  };

  // bucketCount below 1 gives one bucket. A count that is not a power of two
  // works too: hashes then only reach the buckets that the mask selects.
  explicit CHash(int32_t bucketCount = 256)
      : buckets_(static_cast<size_t>(bucketCount < 1 ? 1 : bucketCount)),
        mask_(static_cast<int32_t>(buckets_.size()) - 1) {}
  CHash(const CHash&) = delete;
  CHash& operator=(const CHash&) = delete;

  int32_t Mask() const { return mask_; }
  int32_t BucketCount() const { return mask_ + 1; }
  int32_t Count() const { return count_; }
  int32_t BucketOf(uint32_t hash) const { return static_cast<int32_t>(hash & static_cast<uint32_t>(mask_)); }

  T* ElementAt(Pos p) const { return buckets_[p.bucket][p.index].element; }
  uint32_t HashAt(Pos p) const { return buckets_[p.bucket][p.index].hash; }

  // Appends {hash, element} at the end of its bucket. No duplicate check.
  void Insert(uint32_t hash, T* element) {
    buckets_[BucketOf(hash)].push_back({hash, element});
    ++count_;
  }

  // The first entry of the hash's bucket with this hash for which
  // match(element) holds.
  template <typename Match>
  Pos Find(uint32_t hash, Match&& match) const {
    const int32_t b = BucketOf(hash);
    const std::vector<Slot>& chain = buckets_[b];
    for (size_t i = 0; i < chain.size(); ++i) {
      if (chain[i].hash == hash && match(chain[i].element)) return Pos{b, static_cast<int32_t>(i)};
    }
    return Pos{};
  }

  // Unlinks one entry (its element is the caller's).
  void Remove(Pos p) {
    std::vector<Slot>& chain = buckets_[p.bucket];
    chain.erase(chain.begin() + p.index);
    --count_;
  }

  // Removes the first entry of the hash's bucket whose stored hash equals
  // hash, handing its element to dispose. False when there is none.
  template <typename Dispose>
  bool DeleteByHash(uint32_t hash, Dispose&& dispose) {
    const Pos p = Find(hash, [](T*) { return true; });
    if (!p.Valid()) return false;
    T* element = ElementAt(p);
    Remove(p);
    dispose(element);
    return true;
  }

  // Removes every entry, buckets from the last down to 0, each chain from
  // first to last, handing each element to dispose.
  template <typename Dispose>
  void DeleteAll(Dispose&& dispose) {
    for (int32_t b = mask_; b >= 0; --b) {
      std::vector<Slot> chain;
      chain.swap(buckets_[b]);
      for (const Slot& s : chain) {
        --count_;
        dispose(s.element);
      }
    }
  }

  // The first entry in bucket order at or after bucket `from`.
  Pos FindFromBucket(int32_t from) const {
    for (int32_t b = from < 0 ? 0 : from; b <= mask_; ++b) {
      if (!buckets_[b].empty()) return Pos{b, 0};
    }
    return Pos{};
  }
  Pos Begin() const { return FindFromBucket(0); }
  Pos Next(Pos p) const {
    if (static_cast<size_t>(p.index) + 1 < buckets_[p.bucket].size()) return Pos{p.bucket, p.index + 1};
    return FindFromBucket(p.bucket + 1);
  }
  Pos Previous(Pos p) const {
    if (p.index > 0) return Pos{p.bucket, p.index - 1};
    for (int32_t b = p.bucket - 1; b >= 0; --b) {
      if (!buckets_[b].empty()) return Pos{b, static_cast<int32_t>(buckets_[b].size()) - 1};
    }
    return Pos{};
  }
  // The last entry in bucket order.
  Pos Last() const {
    for (int32_t b = mask_; b >= 0; --b) {
      if (!buckets_[b].empty()) return Pos{b, static_cast<int32_t>(buckets_[b].size()) - 1};
    }
    return Pos{};
  }

 private:
  struct Slot {
    uint32_t hash;
    T* element;
  };
  std::vector<std::vector<Slot>> buckets_;
  int32_t mask_;
  int32_t count_ = 0;
};

// Walks a hash entry by entry in bucket order.
template <typename T>
class CHashIterator {
 public:
  explicit CHashIterator(const CHash<T>& hash) : hash_(hash), pos_(hash.Begin()) {}
  T* Current() const { return pos_.Valid() ? hash_.ElementAt(pos_) : nullptr; }
  bool Done() const { return !pos_.Valid(); }
  // Moves to the first entry of the first non-empty bucket from `bucket` on.
  T* FindFromBucket(int32_t bucket) {
    pos_ = hash_.FindFromBucket(bucket);
    return Current();
  }
  T* Next() {
    if (pos_.Valid()) pos_ = hash_.Next(pos_);
    return Current();
  }

 private:
  const CHash<T>& hash_;
  typename CHash<T>::Pos pos_;
};

}  // namespace kv
