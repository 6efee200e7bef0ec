// A numbered table of owned structures: one per data-structure kind. A
// handle is a slot number; a slot below count whose entry is null is free.
// New handles reuse the lowest free slot; count never decreases.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <new>

namespace kv {

template <typename T>
class DsHandleTable {
 public:
  DsHandleTable() = default;
  DsHandleTable(const DsHandleTable&) = delete;
  DsHandleTable& operator=(const DsHandleTable&) = delete;

  int32_t Count() const { return count_; }
  int32_t Capacity() const { return capacity_; }
  T** Entries() { return entries_; }

  // The lowest free slot, or a new one at the end (the entries grow by 16).
  int32_t Alloc() {
    for (int32_t i = 0; i < count_; ++i) {
      if (entries_[i] == nullptr) return i;
    }
    if (count_ >= capacity_) {
      const int32_t newCapacity = count_ + 16;
      void* p = std::realloc(entries_, static_cast<size_t>(newCapacity) * sizeof(T*));
      if (p == nullptr) throw std::bad_alloc();
      entries_ = static_cast<T**>(p);
      for (int32_t i = capacity_; i < newCapacity; ++i) entries_[i] = nullptr;
      capacity_ = newCapacity;
    }
    entries_[count_] = nullptr;
    return count_++;
  }

  bool InTable(int32_t handle) const { return handle >= 0 && handle < count_; }
  // The structure of a live handle, or null (outside the table or free).
  T* Get(int32_t handle) const { return InTable(handle) ? entries_[handle] : nullptr; }
  void Set(int32_t handle, T* item) {
    if (InTable(handle)) entries_[handle] = item;
  }
  // Empties the slot and hands its structure to the caller.
  T* Detach(int32_t handle) {
    if (!InTable(handle)) return nullptr;
    T* item = entries_[handle];
    entries_[handle] = nullptr;
    return item;
  }
  // Frees the slot array of a table whose structures are all detached.
  void Empty() {
    std::free(entries_);
    entries_ = nullptr;
    capacity_ = count_ = 0;
  }

 private:
  T** entries_ = nullptr;
  int32_t capacity_ = 0;
  int32_t count_ = 0;
};

}  // namespace kv
