// CHash: an integer-keyed chained hash of value pointers (the instance-id
// hash of the world model and the data-structure map use it). Buckets are
// key AND mask; a bucket keeps its nodes in insertion order. Keys may repeat:
// Find and Delete take the first node of the key, FindIf the first one whose
// value also passes a test. The bucket count never changes, since it fixes
// the iteration order (buckets in index order, each in insertion order).
//
// Once the hash holds more than two nodes per bucket, lookups go through an
// index beside the buckets: an open-addressing table of the nodes by key
// that grows with the count, so finding a key does not walk a chain that
// grows with the hash. Nodes of one key lie in the index in the order they
// were inserted (linear probing, insertion at the first free slot, removal
// by shifting back, growth in bucket order), so the index finds the same
// node as the bucket walk. No lock: the owner serialises access.
#pragma once
#include <bit>
#include <cstdint>

#include "engine/core/memory.h"

namespace kv {

// What Delete and Clear do with a node's value.
enum CHashValueMode : int {
  CHASH_KEEP_VALUE = 0,     // the value is left alone
  CHASH_DESTROY_VALUE = 1,  // its destructor runs; its memory is not freed
  CHASH_FREE_VALUE = 2,     // MemFree (for values from the memory manager)
  CHASH_DELETE_VALUE = 3,   // delete (destructor and memory)
};

// A bucket count for CHash that need not be a power of two: the mask is
// count - 1, so hashes then reach only the buckets the mask selects.
struct CHashBuckets {
  int32_t count;
};

template <typename T>
class CHash {
 public:
  struct Node {
    Node* prev;
    Node* next;
    int32_t key;
    T* value;
  };

  // 2^bucketBits buckets (1 to 24 bits).
  explicit CHash(int bucketBits = 8) {
    if (bucketBits < 1) bucketBits = 1;
    if (bucketBits > 24) bucketBits = 24;
    AllocateBuckets(1 << bucketBits);
  }
  // buckets.count buckets (1 to 2^24).
  explicit CHash(CHashBuckets buckets) {
    AllocateBuckets(buckets.count < 1 ? 1 : buckets.count > (1 << 24) ? (1 << 24) : buckets.count);
  }
  ~CHash() {
    Clear(CHASH_KEEP_VALUE);
    MemFree(buckets_);
  }
  CHash(const CHash&) = delete;
  CHash& operator=(const CHash&) = delete;

  int Count() const { return count_; }
  int BucketCount() const { return static_cast<int>(mask_) + 1; }

  // Appends a node at the tail of the key's bucket.
  void Insert(int32_t key, T* value) {
    Node* node = static_cast<Node*>(KV_ALLOC(sizeof(Node)));
    if (node == nullptr) OutOfMemoryHandler(sizeof(Node));
    node->key = key;
    node->value = value;
    node->next = nullptr;
    Bucket& b = BucketOf(key);
    node->prev = b.tail;
    if (b.tail != nullptr)
      b.tail->next = node;
    else
      b.head = node;
    b.tail = node;
    ++count_;
    if (index_ != nullptr)
      IndexAdd(node);
    else if (static_cast<uint32_t>(count_) > 2 * (mask_ + 1))
      BuildIndex(16);
  }

  // The value of the first node of the key, or null.
  T* Find(int32_t key) const {
    return FindValueIf(key, [](T*) { return true; });
  }

  // The value of the first node of the key whose value passes match(T*),
  // or null (FindIf without a position: the index answers without reading
  // the node).
  template <typename Match>
  T* FindValueIf(int32_t key, Match&& match) const {
    if (index_ == nullptr) {
      Node* n = FirstNode(key, match);
      return n != nullptr ? n->value : nullptr;
    }
    for (uint32_t at = Home(key);; at = (at + 1) & indexMask_) {
      const Slot& s = index_[at];
      if (s.node == nullptr) return nullptr;
      if (s.key == key && match(s.value)) return s.value;
    }
  }

  // Unlinks the first node of the key and treats its value by `mode`.
  // False when the key is not present.
  bool Delete(int32_t key, int mode = CHASH_KEEP_VALUE) {
    Node* n = FirstNode(key, [](T*) { return true; });
    if (n == nullptr) return false;
    Dispose(Unlink(BucketOf(key), n), mode);
    return true;
  }

  // Removes every node, treating each value by `mode`.
  void Clear(int mode = CHASH_KEEP_VALUE) {
    DropIndex();
    for (uint32_t i = 0; i <= mask_; ++i) DrainBucket(i, [mode](T* value) { Dispose(value, mode); });
  }

  // Removes every node, buckets from the last down to 0, each from head to
  // tail, handing each value to dispose(T*) once its node is gone.
  template <typename Fn>
  void DeleteAll(Fn&& dispose) {
    DropIndex();
    for (uint32_t i = mask_ + 1; i-- > 0;) DrainBucket(i, dispose);
  }

  // Whether lookups go through the index (for tests).
  bool Indexed() const { return index_ != nullptr; }

  // Iteration: buckets in index order, each from head to tail. An iterator
  // is a position: a default one, or one moved off either end, is invalid.
  // Unlinking the node it stands on invalidates it.
  class Iterator {
   public:
    Iterator() = default;
    bool Valid() const { return node_ != nullptr; }
    int32_t Key() const { return node_->key; }
    T* Value() const { return node_->value; }
    void Next() {
      node_ = node_->next;
      if (node_ == nullptr) Seek(bucket_ + 1);
    }
    void Previous() {
      node_ = node_->prev;
      if (node_ == nullptr) SeekBack(bucket_);
    }

   private:
    friend class CHash;
    Iterator(const CHash* hash, uint32_t bucket, Node* node) : hash_(hash), bucket_(bucket), node_(node) {}
    // The head of the first non-empty bucket from `bucket` on.
    void Seek(uint32_t bucket) {
      for (bucket_ = bucket; bucket_ <= hash_->mask_; ++bucket_) {
        node_ = hash_->buckets_[bucket_].head;
        if (node_ != nullptr) return;
      }
      node_ = nullptr;
    }
    // The tail of the last non-empty bucket below `end`.
    void SeekBack(uint32_t end) {
      for (bucket_ = end; bucket_-- > 0;) {
        node_ = hash_->buckets_[bucket_].tail;
        if (node_ != nullptr) return;
      }
      node_ = nullptr;
    }
    const CHash* hash_ = nullptr;
    uint32_t bucket_ = 0;
    Node* node_ = nullptr;
  };
  Iterator Begin() const {
    Iterator it(this, 0, nullptr);
    it.Seek(0);
    return it;
  }
  Iterator Last() const {
    Iterator it(this, 0, nullptr);
    it.SeekBack(mask_ + 1);
    return it;
  }
  // Position-style steps (an invalid position stays invalid).
  Iterator Next(Iterator it) const {
    if (it.Valid()) it.Next();
    return it;
  }
  Iterator Previous(Iterator it) const {
    if (it.Valid()) it.Previous();
    return it;
  }
  T* ElementAt(const Iterator& it) const { return it.Value(); }

  // The first node of the key's bucket with this key whose value passes
  // match(T*), or an invalid iterator.
  template <typename Match>
  Iterator FindIf(int32_t key, Match&& match) const {
    Node* n = FirstNode(key, match);
    return n != nullptr ? Iterator(this, static_cast<uint32_t>(key) & mask_, n) : Iterator();
  }

  // Unlinks the node at a valid position; its value stays the caller's.
  void Remove(const Iterator& it) { Unlink(buckets_[it.bucket_], it.node_); }

  template <typename Fn>
  void ForEach(Fn&& fn) const {
    for (Iterator it = Begin(); it.Valid(); it.Next()) fn(it.Key(), it.Value());
  }

 private:
  struct Bucket {
    Node* head;
    Node* tail;
  };
  Bucket& BucketOf(int32_t key) const { return buckets_[static_cast<uint32_t>(key) & mask_]; }

  // A slot of the index: a node with its key and value, so probing and
  // matching read no node.
  struct Slot {
    int32_t key;
    Node* node;  // null: free
    T* value;
  };

  // The first node of the key (in the bucket's order) whose value passes
  // match(T*).
  template <typename Match>
  Node* FirstNode(int32_t key, Match&& match) const {
    if (index_ == nullptr) {
      for (Node* n = BucketOf(key).head; n != nullptr; n = n->next)
        if (n->key == key && match(n->value)) return n;
      return nullptr;
    }
    for (uint32_t at = Home(key);; at = (at + 1) & indexMask_) {
      const Slot& s = index_[at];
      if (s.node == nullptr) return nullptr;
      if (s.key == key && match(s.value)) return s.node;
    }
  }

  // Keys spread over the index by their high product bits (keys that
  // differ only in high bits, which buckets ignore, spread too).
  uint32_t Home(int32_t key) const { return (static_cast<uint32_t>(key) * 0x9E3779B1u) >> indexShift_; }

  void BuildIndex(uint32_t capacity) {
    while (capacity < 2 * static_cast<uint32_t>(count_) + 2) capacity *= 2;
    Slot* old = index_;
    const uint32_t oldCapacity = old != nullptr ? indexMask_ + 1 : 0;
    index_ = static_cast<Slot*>(KV_ALLOC_CLEAR(sizeof(Slot) * capacity));
    if (index_ == nullptr) OutOfMemoryHandler(sizeof(Slot) * capacity);
    indexMask_ = capacity - 1;
    indexShift_ = static_cast<uint32_t>(32 - std::countr_zero(capacity));
    indexCount_ = 0;
    if (old == nullptr) {
      // Bucket order keeps the nodes of each key in insertion order.
      for (uint32_t i = 0; i <= mask_; ++i)
        for (Node* n = buckets_[i].head; n != nullptr; n = n->next) IndexPlace(Slot{n->key, n, n->value});
      return;
    }
    // Growing: the old slots in probe order from just after a free slot, so
    // that no run is entered in its middle and each key keeps its order.
    uint32_t start = 0;
    while (old[start].node != nullptr) ++start;
    for (uint32_t k = 1; k <= oldCapacity; ++k) {
      const Slot& slot = old[(start + k) & (oldCapacity - 1)];
      if (slot.node != nullptr) IndexPlace(slot);
    }
    MemFree(old);
  }

  void IndexPlace(const Slot& slot) {
    uint32_t at = Home(slot.key);
    while (index_[at].node != nullptr) at = (at + 1) & indexMask_;
    index_[at] = slot;
    ++indexCount_;
  }

  void IndexAdd(Node* node) {
    if (2 * (indexCount_ + 1) > indexMask_ + 1) BuildIndex((indexMask_ + 1) * 2);
    IndexPlace(Slot{node->key, node, node->value});
  }

  // Takes the node out of the index, shifting later slots of the run back
  // into the gap when their home allows (which keeps each key's order).
  void IndexRemove(Node* node) {
    uint32_t at = Home(node->key);
    while (index_[at].node != node) at = (at + 1) & indexMask_;
    for (uint32_t next = (at + 1) & indexMask_;; next = (next + 1) & indexMask_) {
      const Slot& s = index_[next];
      if (s.node == nullptr) break;
      if (((next - Home(s.key)) & indexMask_) < ((next - at) & indexMask_)) continue;
      index_[at] = s;
      at = next;
    }
    index_[at] = Slot{0, nullptr, nullptr};
    --indexCount_;
  }

  void DropIndex() {
    MemFree(index_);
    index_ = nullptr;
    indexCount_ = 0;
  }

  void AllocateBuckets(int n) {
    mask_ = static_cast<uint32_t>(n - 1);
    buckets_ = static_cast<Bucket*>(KV_ALLOC_CLEAR(sizeof(Bucket) * static_cast<size_t>(n)));
    if (buckets_ == nullptr) OutOfMemoryHandler(sizeof(Bucket) * static_cast<size_t>(n));
  }

  // Unlinks and frees a node of bucket b; returns its value.
  T* Unlink(Bucket& b, Node* n) {
    if (index_ != nullptr) IndexRemove(n);
    if (n->prev != nullptr) n->prev->next = n->next; else b.head = n->next;
    if (n->next != nullptr) n->next->prev = n->prev; else b.tail = n->prev;
    T* value = n->value;
    MemFree(n);
    --count_;
    return value;
  }

  // Detaches bucket i's chain, then frees its nodes head to tail, handing
  // each value to fn after its node is gone.
  template <typename Fn>
  void DrainBucket(uint32_t i, Fn&& fn) {
    Node* n = buckets_[i].head;
    buckets_[i].head = buckets_[i].tail = nullptr;
    while (n != nullptr) {
      Node* next = n->next;
      T* value = n->value;
      MemFree(n);
      --count_;
      fn(value);
      n = next;
    }
  }

  static void Dispose(T* value, int mode) {
    if (value == nullptr) return;
    switch (mode) {
      case CHASH_DESTROY_VALUE: value->~T(); break;
      case CHASH_FREE_VALUE: MemFree(value); break;
      case CHASH_DELETE_VALUE: delete value; break;
      default: break;
    }
  }

  Bucket* buckets_ = nullptr;
  uint32_t mask_ = 0;
  int count_ = 0;
  Slot* index_ = nullptr;  // null until the hash holds more than two nodes per bucket
  uint32_t indexMask_ = 0;
  uint32_t indexShift_ = 32;
  uint32_t indexCount_ = 0;
};

}  // namespace kv
