// cARRAY_CLASS: a growable array of pointers held in the memory manager.
// Empty slots are null; Add reuses the first empty slot below the count.
#pragma once
#include <cstring>

#include "engine/core/memory.h"

namespace kv {

template <typename T>
class cARRAY_CLASS {
 public:
  explicit cARRAY_CLASS(int capacity = 8, int growStep = 8) : growStep_(growStep > 0 ? growStep : 8) {
    if (capacity > 0) Resize(capacity);
  }
  ~cARRAY_CLASS() { MemFree(items_); }
  cARRAY_CLASS(const cARRAY_CLASS&) = delete;
  cARRAY_CLASS& operator=(const cARRAY_CLASS&) = delete;

  int Capacity() const { return capacity_; }
  int Count() const { return count_; }
  int GrowStep() const { return growStep_; }

  // The item at index, or null when the index is outside the array.
  T* GetAt(int index) const {
    if (index < 0 || index >= capacity_) return nullptr;
    return items_[index];
  }

  // Stores the item and raises the count to index + 1 when smaller. An
  // index past the capacity grows the array (in grow steps) first; a
  // negative index is ignored.
  void SetAt(int index, T* item) {
    if (index < 0) return;
    if (index >= capacity_) {
      const int need = index + 1;
      Resize(((need + growStep_ - 1) / growStep_) * growStep_);
    }
    items_[index] = item;
    if (count_ < index + 1) count_ = index + 1;
  }

  // Sets the capacity to n slots (new slots null). 0 frees the slots.
  void SetLength(int n) {
    if (n == capacity_) return;
    if (n <= 0) {
      MemFree(items_);
      items_ = nullptr;
      capacity_ = 0;
      count_ = 0;
      return;
    }
    Resize(n);
  }

  // Stores the item in the first null slot below the count, else at the
  // count (growing by the grow step when full). Returns the index.
  int Add(T* item) {
    for (int i = 0; i < count_; ++i) {
      if (items_[i] == nullptr) {
        items_[i] = item;
        return i;
      }
    }
    if (count_ == capacity_) Resize(capacity_ + growStep_);
    items_[count_] = item;
    return count_++;
  }

  T* operator[](int index) const { return GetAt(index); }

 private:
  void Resize(int n) {
    auto** grown = static_cast<T**>(MemRealloc(items_, static_cast<size_t>(n) * sizeof(T*), __FILE__, __LINE__));
    if (n > capacity_) std::memset(grown + capacity_, 0, static_cast<size_t>(n - capacity_) * sizeof(T*));
    items_ = grown;
    capacity_ = n;
    if (count_ > n) count_ = n;
  }

  int capacity_ = 0;
  int count_ = 0;
  int growStep_;
  T** items_ = nullptr;
};

}  // namespace kv
