// The room's instance lists (doubly linked through each instance's
// next_in_room / prev_in_room) and the pending instance arrays.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

class CInstance;
class DepthIndex;
struct DepthRun;

// {head, tail, count}. The active list is kept in ascending depth (ties in
// insertion order) by InsertByDepth; the deactivated list is appended to.
// An instance is on at most one list; it remembers which (`room_list`).
//
// A list that is kept by depth also keeps a depth index: for every depth
// present, the first and last instance of that depth (runs of equal
// `list_depth` lie together in the list), ordered by depth. Inserting finds
// its place through the index instead of walking the list, so its cost
// does not grow with the list (only, logarithmically, with the number of
// different depths). Instances whose depth is NaN are not indexed; such a
// depth compares false with everything, so those instances always go to
// the head and are passed over by later insertions.
struct InstanceList {
  CInstance* head = nullptr;
  CInstance* tail = nullptr;
  int count = 0;

  InstanceList();
  InstanceList(const InstanceList&) = delete;
  InstanceList& operator=(const InstanceList&) = delete;
  // Unlinks every instance (deletes none).
  ~InstanceList();

  // Links the instance after the last instance p (in list order) with
  // depth(i) >= list_depth(p), at the head when there is none: the place a
  // walk from the tail towards the head stops at. The instance's list_depth
  // becomes its depth. An instance on a list is first removed from it.
  void InsertByDepth(CInstance* i);
  // Takes every instance of `instances` that is on this list out of it
  // (the others are dropped from the vector), then inserts them again by
  // depth in order: the same list as InsertByDepth of each in turn. Many at
  // once are sorted by depth (stably) and merged into the list in one walk.
  void ReinsertByDepth(std::vector<CInstance*>& instances);
  // Links the instance at the tail (first removed from any list). A list
  // that is appended to is no longer kept by depth: it drops its index.
  void Append(CInstance* i);
  // Unlinks the instance when it is on this list; false otherwise.
  bool Remove(CInstance* i);
  // Unlinks every instance.
  void UnlinkAll();

  // A count of the changes made to the list (every link and unlink).
  uint64_t Changes() const { return changes_; }
  // The instances from head to tail, made again when the list changed
  // other than at its tail (instance_walk.h walks it).
  const std::vector<CInstance*>& Order();

 private:
  void LinkAfter(CInstance* after, CInstance* i);
  void Unlink(CInstance* i);
  DepthIndex& Index();
  std::unique_ptr<DepthIndex> index_;
  int nanCount_ = 0;     // instances whose list_depth is NaN
  bool ordered_ = true;  // false once Append was used
  uint64_t changes_ = 0;
  std::vector<CInstance*> order_;
  uint64_t orderChanges_ = 0;  // changes_ when order_ matched the list
};

// Which pending array an InstanceArray is: each instance keeps its position
// in each of the three (CInstance::pending_index), so the presence test and
// the lookup cost O(1).
enum PendingArraySlot : int { kPendingDepth = 0, kPendingObject = 1, kPendingActivation = 2, kPendingSlots = 3 };

// A pending array of instance pointers. AddUnique stores an instance at
// most once; Add (the layer activation built-ins) appends without the test.
class InstanceArray {
 public:
  explicit InstanceArray(PendingArraySlot slot) : slot_(slot) {}
  InstanceArray(const InstanceArray&) = delete;
  InstanceArray& operator=(const InstanceArray&) = delete;

  int Count() const { return static_cast<int>(items_.size()); }
  bool Empty() const { return items_.empty(); }
  // Element i, or null out of range.
  CInstance* GetAt(int i) const {
    return i >= 0 && i < Count() ? items_[static_cast<size_t>(i)] : nullptr;
  }
  bool Contains(const CInstance* i) const;
  // Index of the instance (its first slot), appending it when absent.
  int AddUnique(CInstance* i);
  void Add(CInstance* i);
  // Removes every slot holding the instance; false when none did.
  bool Remove(CInstance* i);
  void Clear();
  const std::vector<CInstance*>& Items() const { return items_; }

 private:
  PendingArraySlot slot_;
  std::vector<CInstance*> items_;
};

}  // namespace kv
