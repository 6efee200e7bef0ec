// CHash: an integer-keyed chained hash of value pointers (the instance-id
// hash of the world model and the data-structure map use it). Buckets are
// key AND mask; a bucket keeps its nodes in insertion order. Keys may repeat:
// Find and Delete take the first node of the key, FindIf the first one whose
// value also passes a test. The bucket count never changes. No lock: the
// owner serialises access.
#pragma once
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
  }

  // The value of the first node of the key, or null.
  T* Find(int32_t key) const {
    for (Node* n = BucketOf(key).head; n != nullptr; n = n->next)
      if (n->key == key) return n->value;
    return nullptr;
  }

  // Unlinks the first node of the key and treats its value by `mode`.
  // False when the key is not present.
  bool Delete(int32_t key, int mode = CHASH_KEEP_VALUE) {
    Bucket& b = BucketOf(key);
    for (Node* n = b.head; n != nullptr; n = n->next) {
      if (n->key != key) continue;
      Dispose(Unlink(b, n), mode);
      return true;
    }
    return false;
  }

  // Removes every node, treating each value by `mode`.
  void Clear(int mode = CHASH_KEEP_VALUE) {
    for (uint32_t i = 0; i <= mask_; ++i) DrainBucket(i, [mode](T* value) { Dispose(value, mode); });
  }

  // Removes every node, buckets from the last down to 0, each from head to
  // tail, handing each value to dispose(T*) once its node is gone.
  template <typename Fn>
  void DeleteAll(Fn&& dispose) {
    for (uint32_t i = mask_ + 1; i-- > 0;) DrainBucket(i, dispose);
  }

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
    const uint32_t b = static_cast<uint32_t>(key) & mask_;
    for (Node* n = buckets_[b].head; n != nullptr; n = n->next)
      if (n->key == key && match(n->value)) return Iterator(this, b, n);
    return Iterator();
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

  void AllocateBuckets(int n) {
    mask_ = static_cast<uint32_t>(n - 1);
    buckets_ = static_cast<Bucket*>(KV_ALLOC_CLEAR(sizeof(Bucket) * static_cast<size_t>(n)));
    if (buckets_ == nullptr) OutOfMemoryHandler(sizeof(Bucket) * static_cast<size_t>(n));
  }

  // Unlinks and frees a node of bucket b; returns its value.
  T* Unlink(Bucket& b, Node* n) {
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
};

}  // namespace kv
