#include "engine/data/ds/ds_priority.h"

#include "engine/data/ds/ds_slots.h"

namespace kv {

CDS_Priority::~CDS_Priority() { Clear(); }

void CDS_Priority::Reserve(int32_t capacity) {
  ds::ResizeSlots(&values_, valueCapacity_, capacity);
  ds::ResizeSlots(&priorities_, priorityCapacity_, capacity);
  valueCapacity_ = capacity;
  priorityCapacity_ = capacity;
}

void CDS_Priority::Add(const RValue* value, const RValue* priority) {
  if (count_ >= valueCapacity_) {
    if (count_ + 16 > kDsMaxSlots) return;
    Reserve(count_ + 16);
  }
  ds::StoreCopy(&values_[count_], value);
  ds::StoreCopy(&priorities_[count_], priority);
  ++count_;
}

int32_t CDS_Priority::FindValueIndex(const RValue* value) const {
  for (int32_t i = 0; i < count_; ++i) {
    if (DsCompare(&values_[i], value) == 0) return i;
  }
  return -1;
}

int32_t CDS_Priority::SelectIndex(bool max) const {
  int32_t m = 0;
  for (int32_t i = 1; i < count_; ++i) {
    const int32_t c = DsCompare(&priorities_[i], &priorities_[m]);
    if (max ? c > 0 : c < 0) m = i;
  }
  return m;
}

// Releases pair i and moves the last pair into its place; the vacated last
// slots are left undefined so that nothing is owned twice.
void CDS_Priority::RemoveAt(int32_t i) {
  ds::ReleaseSlot(&values_[i]);
  ds::ReleaseSlot(&priorities_[i]);
  const int32_t last = count_ - 1;
  if (i != last) {
    values_[i] = values_[last];
    priorities_[i] = priorities_[last];
    MakeUndefined(&values_[last]);
    MakeUndefined(&priorities_[last]);
  }
  --count_;
}

void CDS_Priority::ChangePriority(const RValue* value, const RValue* priority) {
  const int32_t i = FindValueIndex(value);
  if (i >= 0) ds::StoreCopy(&priorities_[i], priority);
}

void CDS_Priority::DeleteValue(const RValue* value) {
  const int32_t i = FindValueIndex(value);
  if (i >= 0) RemoveAt(i);
}

void CDS_Priority::DeleteSelected(RValue* out, bool max) {
  ClearValue(out);
  MakeReal(out, 0.0);
  if (count_ <= 0) return;
  const int32_t m = SelectIndex(max);
  ds::StoreCopy(out, &values_[m]);
  RemoveAt(m);
}

void CDS_Priority::DeleteMin(RValue* out) { DeleteSelected(out, false); }
void CDS_Priority::DeleteMax(RValue* out) { DeleteSelected(out, true); }

RValue* CDS_Priority::FindMin() { return count_ > 0 ? &values_[SelectIndex(false)] : nullptr; }
RValue* CDS_Priority::FindMax() { return count_ > 0 ? &values_[SelectIndex(true)] : nullptr; }

RValue* CDS_Priority::FindPriority(const RValue* value) {
  const int32_t i = FindValueIndex(value);
  return i >= 0 ? &priorities_[i] : nullptr;
}

void CDS_Priority::Clear() {
  count_ = 0;
  ds::FreeSlots(&values_, valueCapacity_);
  ds::FreeSlots(&priorities_, priorityCapacity_);
  valueCapacity_ = 0;
  priorityCapacity_ = 0;
}

void CDS_Priority::Copy(const CDS_Priority* src) {
  if (src == this) return;
  if (src == nullptr) {
    Clear();
    return;
  }
  ds::CopySlots(&values_, &valueCapacity_, src->values_, src->valueCapacity_);
  ds::CopySlots(&priorities_, &priorityCapacity_, src->priorities_, src->priorityCapacity_);
  count_ = src->count_;
}

void CDS_Priority::MarkObjects(DsValueVisitor visit, void* context) {
  for (int32_t i = 0; i < valueCapacity_; ++i) visit(&values_[i], context);
  for (int32_t i = 0; i < priorityCapacity_; ++i) visit(&priorities_[i], context);
}

}  // namespace kv
