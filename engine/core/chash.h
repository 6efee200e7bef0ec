// CHash: an integer-keyed chained hash of value pointers (the instance-id
// hash of the world model uses it). Buckets are key AND mask; a bucket keeps
// its nodes in insertion order. Keys may repeat: Find and Delete take the
// first node of the key. Main thread only.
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
    const int n = 1 << bucketBits;
    mask_ = static_cast<uint32_t>(n - 1);
    buckets_ = static_cast<Bucket*>(KV_ALLOC_CLEAR(sizeof(Bucket) * static_cast<size_t>(n)));
    if (buckets_ == nullptr) OutOfMemoryHandler(sizeof(Bucket) * static_cast<size_t>(n));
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
      if (n->prev != nullptr) n->prev->next = n->next; else b.head = n->next;
      if (n->next != nullptr) n->next->prev = n->prev; else b.tail = n->prev;
      T* value = n->value;
      MemFree(n);
      --count_;
      Dispose(value, mode);
      return true;
    }
    return false;
  }

  // Removes every node, treating each value by `mode`.
  void Clear(int mode = CHASH_KEEP_VALUE) {
    for (uint32_t i = 0; i <= mask_; ++i) {
      Node* n = buckets_[i].head;
      buckets_[i].head = buckets_[i].tail = nullptr;
      while (n != nullptr) {
        Node* next = n->next;
        T* value = n->value;
        MemFree(n);
        Dispose(value, mode);
        n = next;
      }
    }
    count_ = 0;
  }

  // Iteration: buckets in index order, each from head to tail.
  class Iterator {
   public:
    bool Valid() const { return node_ != nullptr; }
    int32_t Key() const { return node_->key; }
    T* Value() const { return node_->value; }
    void Next() {
      node_ = node_->next;
      if (node_ == nullptr) Seek(bucket_ + 1);
    }

   private:
    friend class CHash;
    Iterator(const CHash* hash, uint32_t bucket) : hash_(hash) { Seek(bucket); }
    void Seek(uint32_t bucket) {
      for (bucket_ = bucket; bucket_ <= hash_->mask_; ++bucket_) {
        node_ = hash_->buckets_[bucket_].head;
        if (node_ != nullptr) return;
      }
      node_ = nullptr;
    }
    const CHash* hash_;
    uint32_t bucket_ = 0;
    Node* node_ = nullptr;
  };
  Iterator Begin() const { return Iterator(this, 0); }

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
