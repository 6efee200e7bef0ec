// ResourceTable<T>: the table side of a resource registry. Slots are
// numbered from 0; a slot holds an owned record and an owned name, or is
// empty (a deleted resource or a null entry of the archive's list). Bad or
// empty numbers never fault: Get gives null, Exists false, GetName
// "<undefined>". Deleting empties the slot, so other numbers never move.
// Main thread only.
#pragma once
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace kv {

constexpr const char* kUndefinedResourceName = "<undefined>";

template <class T>
class ResourceTable {
 public:
  int Count() const { return static_cast<int>(records_.size()); }

  T* Get(int index) const { return InRange(index) ? records_[static_cast<size_t>(index)].get() : nullptr; }
  bool Exists(int index) const { return Get(index) != nullptr; }
  const char* GetName(int index) const {
    if (!Exists(index)) return kUndefinedResourceName;
    const auto& n = names_[static_cast<size_t>(index)];
    return n ? n.get() : "";
  }
  // The stored name pointer (null for an empty slot or no name); stable
  // until the slot's name changes.
  const char* NamePointer(int index) const { return InRange(index) ? names_[static_cast<size_t>(index)].get() : nullptr; }

  // First filled slot whose name equals `name` byte for byte, or -1.
  int FindAscending(const char* name) const {
    if (name == nullptr) return -1;
    for (int i = 0; i < Count(); ++i) {
      if (Matches(i, name)) return i;
    }
    return -1;
  }
  // Last filled slot of that name, or -1.
  int FindDescending(const char* name) const {
    if (name == nullptr) return -1;
    for (int i = Count() - 1; i >= 0; --i) {
      if (Matches(i, name)) return i;
    }
    return -1;
  }

  // Destroys every record and sets the count to n empty slots.
  void Reset(int n) {
    Clear();
    records_.resize(static_cast<size_t>(n));
    names_.resize(static_cast<size_t>(n));
  }
  // Puts a record and a copy of its name (null: no name) into slot `index`,
  // destroying what was there. The slot must be inside the table.
  T* Set(int index, std::unique_ptr<T> record, const char* name) {
    records_[static_cast<size_t>(index)] = std::move(record);
    SetName(index, name);
    return records_[static_cast<size_t>(index)].get();
  }
  void SetName(int index, const char* name) {
    // Copied before the old name is freed: `name` may be the slot's own.
    std::unique_ptr<char[]> copy;
    if (name != nullptr) {
      const size_t n = std::strlen(name);
      copy.reset(new char[n + 1]);
      std::memcpy(copy.get(), name, n + 1);
    }
    names_[static_cast<size_t>(index)] = std::move(copy);
  }
  // Appends a new slot named by `pattern` (printf with the new index) and
  // holding `record`. Returns the index.
  int Append(std::unique_ptr<T> record, const char* pattern) {
    const int index = Count();
    records_.push_back(std::move(record));
    names_.emplace_back();
    char name[256];
    std::snprintf(name, sizeof name, pattern, index);
    SetName(index, name);
    return index;
  }
  // Gives back the last slot (a failed run-time add).
  void PopBack() {
    if (records_.empty()) return;
    records_.pop_back();
    names_.pop_back();
  }
  // Empties a filled slot; false for a bad index or an empty slot.
  bool Delete(int index) {
    if (!Exists(index)) return false;
    records_[static_cast<size_t>(index)].reset();
    names_[static_cast<size_t>(index)].reset();
    return true;
  }
  void Clear() {
    records_.clear();
    names_.clear();
  }

 private:
  bool InRange(int index) const { return index >= 0 && index < Count(); }
  bool Matches(int i, const char* name) const {
    const auto& n = names_[static_cast<size_t>(i)];
    return records_[static_cast<size_t>(i)] && n && std::strcmp(n.get(), name) == 0;
  }

  std::vector<std::unique_ptr<T>> records_;
  std::vector<std::unique_ptr<char[]>> names_;
};

}  // namespace kv
