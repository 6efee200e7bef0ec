// The room's instance lists (doubly linked through each instance's
// next_in_room / prev_in_room) and the pending instance arrays.
#pragma once
#include <cstddef>
#include <vector>

namespace kv {

class CInstance;

// {head, tail, count}. The active list is kept in ascending depth (ties in
// insertion order) by InsertByDepth; the deactivated list is appended to.
// An instance is on at most one list; it remembers which (`room_list`).
struct InstanceList {
  CInstance* head = nullptr;
  CInstance* tail = nullptr;
  int count = 0;

  InstanceList() = default;
  InstanceList(const InstanceList&) = delete;
  InstanceList& operator=(const InstanceList&) = delete;
  // Unlinks every instance (deletes none).
  ~InstanceList() { UnlinkAll(); }

  // Walks from the tail towards the head and links the instance after the
  // first instance p with depth(i) >= list_depth(p); at the head when there
  // is none. The instance's list_depth becomes its depth. An instance on a
  // list is first removed from it.
  void InsertByDepth(CInstance* i);
  // Links the instance at the tail (first removed from any list).
  void Append(CInstance* i);
  // Unlinks the instance when it is on this list; false otherwise.
  bool Remove(CInstance* i);
  // Unlinks every instance.
  void UnlinkAll();
};

// A pending array of instance pointers. AddUnique stores an instance at
// most once; Add (the layer activation built-ins) appends without the test.
class InstanceArray {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  bool Empty() const { return items_.empty(); }
  // Element i, or null out of range.
  CInstance* GetAt(int i) const {
    return i >= 0 && i < Count() ? items_[static_cast<size_t>(i)] : nullptr;
  }
  bool Contains(const CInstance* i) const;
  // Index of the instance, appending it when absent.
  int AddUnique(CInstance* i);
  void Add(CInstance* i) { items_.push_back(i); }
  // Removes every slot holding the instance; false when none did.
  bool Remove(CInstance* i);
  void Clear() { items_.clear(); }
  const std::vector<CInstance*>& Items() const { return items_; }

 private:
  std::vector<CInstance*> items_;
};

}  // namespace kv
