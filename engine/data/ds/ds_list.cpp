#include "engine/data/ds/ds_list.h"

#include <cstring>

#include "engine/data/ds/ds_handles.h"
#include "engine/core/random.h"
#include "engine/data/ds/ds_slots.h"

namespace kv {

CDS_List::~CDS_List() {
  Clear();
  ds::FreeSlots(&items_, capacity_);
}

bool CDS_List::Grow(int32_t newCapacity) {
  if (newCapacity > kDsMaxSlots) return false;
  ds::ResizeSlots(&items_, capacity_, newCapacity);
  capacity_ = newCapacity;
  return true;
}

void CDS_List::Add(const RValue* value) {
  if (count_ >= capacity_) {
    const int32_t step = capacity_ < 128 ? 16 : capacity_ / 8;
    if (!Grow(count_ + step)) return;
  }
  ds::StoreCopy(&items_[count_], value);
  ++count_;
}

void CDS_List::Insert(int32_t index, const RValue* value) {
  if (index < 0 || index > count_) return;
  if (count_ >= capacity_ && !Grow(count_ + 16)) return;
  // Slots at and beyond count own nothing but may hold real 0 or undefined.
  ds::ReleaseSlot(&items_[count_]);
  std::memmove(static_cast<void*>(&items_[index + 1]), &items_[index],
               static_cast<size_t>(count_ - index) * sizeof(RValue));
  MakeReal(&items_[index], 0.0);
  ds::StoreCopy(&items_[index], value);
  ++count_;
}

void CDS_List::Set(int32_t index, const RValue* value, RValue* previous) {
  if (index < 0 || index >= kDsMaxSlots - 16) return;
  if (index >= count_) count_ = index + 1;
  if (count_ >= capacity_ && !Grow(count_ + 16)) return;
  if (previous != nullptr) ds::StoreCopy(previous, &items_[index]);
  ds::StoreCopy(&items_[index], value);
}

void CDS_List::Replace(int32_t index, const RValue* value) {
  if (index < 0 || index >= count_) return;
  ds::StoreCopy(&items_[index], value);
}

void CDS_List::Delete(int32_t index) {
  if (index < 0 || index >= count_) return;
  ds::ReleaseSlot(&items_[index]);
  std::memmove(static_cast<void*>(&items_[index]), &items_[index + 1],
               static_cast<size_t>(count_ - index - 1) * sizeof(RValue));
  MakeReal(&items_[count_ - 1], 0.0);
  --count_;
}

RValue* CDS_List::GetItem(int32_t index) {
  return (index >= 0 && index < count_) ? &items_[index] : nullptr;
}

const RValue* CDS_List::GetItem(int32_t index) const {
  return (index >= 0 && index < count_) ? &items_[index] : nullptr;
}

int32_t CDS_List::FindIndex(const RValue* value) const {
  for (int32_t i = 0; i < count_; ++i) {
    if (DsCompare(&items_[i], value) == 0) return i;
  }
  return -1;
}

void CDS_List::Sort(bool ascending) {
  const int flag = ascending ? 1 : 0;
  for (int32_t i = 1; i < count_; ++i) {
    for (int32_t k = i; k >= 1; --k) {
      const int g = DsCompare(&items_[k - 1], &items_[k]) > 0 ? 1 : 0;
      if (g != flag) break;
      const RValue t = items_[k - 1];
      items_[k - 1] = items_[k];
      items_[k] = t;
    }
  }
}

void CDS_List::Shuffle() {
  const int64_t draws = 8 * static_cast<int64_t>(count_);
  for (int64_t i = 1; i <= draws; ++i) {
    const int32_t a = RandomInt(count_);
    const int32_t b = RandomInt(count_);
    const RValue t = items_[a];
    items_[a] = items_[b];
    items_[b] = t;
  }
}

void CDS_List::Clear() {
  DsMutexLock lock;
  const bool wasClearing = clearing_;
  clearing_ = true;
  for (int32_t i = 0; i < count_; ++i) {
    if (DsIsMarked(&items_[i])) Ds_DestroyMarkedChild(&items_[i]);
    ds::ReleaseSlot(&items_[i]);
  }
  count_ = 0;
  clearing_ = wasClearing;
}

void CDS_List::Copy(const CDS_List* src) {
  if (src == this) return;
  if (src == nullptr) {
    Clear();
    return;
  }
  ds::CopySlots(&items_, &capacity_, src->items_, src->capacity_);
  count_ = src->count_;
}

void CDS_List::MarkObjects(DsValueVisitor visit, void* context) {
  for (int32_t i = 0; i < count_; ++i) visit(&items_[i], context);
}

}  // namespace kv
