#include "engine/world/instance_list.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>
#include <utility>

#include "engine/world/instance.h"

namespace kv {

// A run of instances of one list_depth: they lie together in the list.
struct DepthRun {
  CInstance* first;
  CInstance* last;
  int count;
};

// The runs of a list by depth. NaN is never a key; -0 and +0 are one key,
// as they compare equal. A run's address is stable until it is erased, so
// instances point at their run. After a batch merge the index is dropped
// and rebuilt from the list when it is next needed.
class DepthIndex {
 public:
  std::map<float, DepthRun> runs;
  bool valid = true;

  void Invalidate() {
    runs.clear();
    valid = false;
  }
  void Rebuild(const std::vector<CInstance*>& order) {
    runs.clear();
    DepthRun* run = nullptr;
    for (size_t k = 0; k < order.size(); ++k) {
      if (k + 16 < order.size()) __builtin_prefetch(&order[k + 16]->list_depth, 1);
      CInstance* i = order[k];
      i->depth_run = nullptr;
      if (std::isnan(i->list_depth)) continue;
      if (run && i->list_depth == run->first->list_depth) {
        run->last = i;
        ++run->count;
      } else {
        run = &runs.emplace_hint(runs.end(), i->list_depth, DepthRun{i, i, 1})->second;
      }
      i->depth_run = run;
    }
    valid = true;
  }
};

namespace {

// Below this many instances (or below an eighth of the list), a batch is
// inserted one by one.
constexpr size_t kMergeAtLeast = 64;
// How far ahead the array passes load instances.
constexpr size_t kLinkAhead = 16;

// A key whose unsigned order is the float order (-0 made +0 first).
uint32_t SortKey(float depth) {
  const uint32_t bits = std::bit_cast<uint32_t>(depth + 0.0f);
  return (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
}

// Stable LSD radix sort of the instances by depth (no NaN among them).
void SortByDepth(const std::vector<CInstance*>& in, std::vector<CInstance*>& out) {
  struct Item {
    uint32_t key;
    CInstance* instance;
  };
  static std::vector<Item> a, b;  // kept between calls: no allocation per pass
  a.resize(in.size());
  b.resize(in.size());
  for (size_t i = 0; i < in.size(); ++i) a[i] = {SortKey(in[i]->depth), in[i]};
  constexpr int kBits = 11, kBuckets = 1 << kBits;
  for (int shift = 0; shift < 32; shift += kBits) {
    size_t counts[kBuckets] = {};
    for (const Item& it : a) ++counts[(it.key >> shift) & (kBuckets - 1)];
    if (counts[(a[0].key >> shift) & (kBuckets - 1)] == a.size()) continue;  // one bucket: nothing moves
    size_t sum = 0;
    for (size_t& c : counts) sum += std::exchange(c, sum);
    for (const Item& it : a) b[counts[(it.key >> shift) & (kBuckets - 1)]++] = it;
    a.swap(b);
  }
  out.resize(in.size());
  for (size_t i = 0; i < a.size(); ++i) out[i] = a[i].instance;
}

}  // namespace

InstanceList::InstanceList() : index_(std::make_unique<DepthIndex>()) {}

InstanceList::~InstanceList() { UnlinkAll(); }

DepthIndex& InstanceList::Index() {
  if (!index_->valid) index_->Rebuild(Order());
  return *index_;
}

const std::vector<CInstance*>& InstanceList::Order() {
  if (orderChanges_ != changes_) {
    order_.clear();
    for (CInstance* i = head; i; i = i->next_in_room) order_.push_back(i);
    orderChanges_ = changes_;
  }
  return order_;
}

void InstanceList::LinkAfter(CInstance* after, CInstance* i) {
  // A link at the tail keeps the order array current.
  if (orderChanges_ == changes_ && after == tail) {
    order_.push_back(i);
    ++orderChanges_;
  }
  ++changes_;
  i->prev_in_room = after;
  i->next_in_room = after ? after->next_in_room : head;
  (i->next_in_room ? i->next_in_room->prev_in_room : tail) = i;
  (after ? after->next_in_room : head) = i;
  i->room_list = this;
  ++count;
  if (std::isnan(i->list_depth)) ++nanCount_;
}

void InstanceList::Unlink(CInstance* i) {
  ++changes_;
  (i->prev_in_room ? i->prev_in_room->next_in_room : head) = i->next_in_room;
  (i->next_in_room ? i->next_in_room->prev_in_room : tail) = i->prev_in_room;
  i->next_in_room = i->prev_in_room = nullptr;
  i->room_list = nullptr;
  i->depth_run = nullptr;
  if (std::isnan(i->list_depth)) --nanCount_;
  if (--count == 0) {
    // Empty: whatever was done to the list before, it is ordered again.
    ordered_ = true;
    nanCount_ = 0;
    index_->runs.clear();
    index_->valid = true;
  }
}

void InstanceList::InsertByDepth(CInstance* i) {
  if (i->room_list) i->room_list->Remove(i);
  const float d = i->depth;
  i->list_depth = d;
  if (!ordered_) {
    // Not kept by depth: the plain walk from the tail.
    CInstance* p = tail;
    while (p && !(d >= p->list_depth)) p = p->prev_in_room;
    LinkAfter(p, i);
    return;
  }
  if (std::isnan(d)) {  // no p satisfies d >= list_depth(p)
    LinkAfter(nullptr, i);
    return;
  }
  DepthIndex& index = Index();
  auto& runs = index.runs;
  // The first run deeper than d; the run before it is the deepest run not
  // deeper than d, and its last instance is the place.
  auto above = runs.empty() || d >= runs.rbegin()->first ? runs.end() : runs.upper_bound(d);
  if (above != runs.begin()) {
    auto at = std::prev(above);
    DepthRun& run = at->second;
    LinkAfter(run.last, i);
    if (at->first == d) {
      run.last = i;
      ++run.count;
      i->depth_run = &run;
      return;
    }
  } else {
    LinkAfter(nullptr, i);
  }
  i->depth_run = &runs.emplace_hint(above, d, DepthRun{i, i, 1})->second;
}

void InstanceList::ReinsertByDepth(std::vector<CInstance*>& instances) {
  const size_t n = instances.size();
  bool merge = ordered_ && nanCount_ == 0 && n >= kMergeAtLeast && n * 8 >= static_cast<size_t>(count);
  for (size_t k = 0; merge && k < n; ++k) merge = !std::isnan(instances[k]->depth);
  if (!merge) {
    size_t kept = 0;
    for (CInstance* i : instances)
      if (Remove(i)) instances[kept++] = i;
    instances.resize(kept);
    for (CInstance* i : instances) InsertByDepth(i);
    return;
  }
  // Many at once, done on arrays: the list's order (kept by the walks) less
  // the instances taken out, merged with those instances sorted by depth
  // (stably: among equal depths the list's own first, then the taken ones in
  // order, as inserting them one by one gives); then every link is set
  // from the merged order. Nothing walks the links, so the instances can be
  // loaded ahead.
  const std::vector<CInstance*>& old = Order();
  size_t kept = 0;
  for (CInstance* i : instances) {
    if (i->room_list != this) continue;
    i->room_list = nullptr;  // taken out: the merge passes it over in `old`
    instances[kept++] = i;
  }
  instances.resize(kept);
  static std::vector<CInstance*> sorted, merged;  // kept between calls
  SortByDepth(instances, sorted);
  merged.clear();
  merged.reserve(old.size());
  size_t at = 0;
  for (CInstance* i : sorted) {
    const float d = i->depth;
    for (; at < old.size(); ++at) {
      if (at + kLinkAhead < old.size()) {
        __builtin_prefetch(&old[at + kLinkAhead]->room_list);
        __builtin_prefetch(&old[at + kLinkAhead]->list_depth);
      }
      CInstance* o = old[at];
      if (o->room_list != this) continue;
      if (!(o->list_depth <= d)) break;
      merged.push_back(o);
    }
    i->list_depth = d;
    merged.push_back(i);
  }
  for (; at < old.size(); ++at)
    if (old[at]->room_list == this) merged.push_back(old[at]);
  for (size_t k = 0; k < merged.size(); ++k) {
    if (k + kLinkAhead < merged.size()) __builtin_prefetch(&merged[k + kLinkAhead]->next_in_room, 1);
    CInstance* i = merged[k];
    i->prev_in_room = k > 0 ? merged[k - 1] : nullptr;
    i->next_in_room = k + 1 < merged.size() ? merged[k + 1] : nullptr;
    i->room_list = this;
    i->depth_run = nullptr;
  }
  head = merged.empty() ? nullptr : merged.front();
  tail = merged.empty() ? nullptr : merged.back();
  count = static_cast<int>(merged.size());
  index_->Invalidate();
  order_.swap(merged);
  orderChanges_ = ++changes_;
}

void InstanceList::Append(CInstance* i) {
  if (i->room_list) i->room_list->Remove(i);
  if (ordered_ && count > 0) {
    ordered_ = false;
    index_->Invalidate();
  }
  i->list_depth = i->depth;
  LinkAfter(tail, i);
}

bool InstanceList::Remove(CInstance* i) {
  if (i->room_list != this) return false;
  if (DepthRun* run = i->depth_run; run && index_->valid) {
    if (--run->count == 0) {
      index_->runs.erase(i->list_depth);
    } else {
      if (run->first == i) run->first = i->next_in_room;
      if (run->last == i) run->last = i->prev_in_room;
    }
  }
  Unlink(i);
  return true;
}

void InstanceList::UnlinkAll() {
  while (head) Remove(head);
}

bool InstanceArray::Contains(const CInstance* i) const { return i->pending_index[slot_] >= 0; }

int InstanceArray::AddUnique(CInstance* i) {
  int32_t& at = i->pending_index[slot_];
  if (at >= 0) return at;
  at = Count();
  items_.push_back(i);
  return at;
}

void InstanceArray::Add(CInstance* i) {
  if (i->pending_index[slot_] < 0) i->pending_index[slot_] = Count();
  items_.push_back(i);
}

bool InstanceArray::Remove(CInstance* i) {
  const int32_t from = i->pending_index[slot_];
  if (from < 0) return false;
  // Compacts from the instance's first slot on; every moved instance whose
  // first slot moved keeps its position up to date.
  size_t w = static_cast<size_t>(from);
  for (size_t r = w; r < items_.size(); ++r) {
    CInstance* item = items_[r];
    if (item == i) continue;
    if (item->pending_index[slot_] == static_cast<int32_t>(r)) item->pending_index[slot_] = static_cast<int32_t>(w);
    items_[w++] = item;
  }
  items_.resize(w);
  i->pending_index[slot_] = -1;
  return true;
}

void InstanceArray::Clear() {
  for (CInstance* i : items_) i->pending_index[slot_] = -1;
  items_.clear();
}

}  // namespace kv
