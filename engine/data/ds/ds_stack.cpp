#include "engine/data/ds/ds_stack.h"

#include "engine/data/ds/ds_slots.h"

namespace kv {

CDS_Stack::~CDS_Stack() { Clear(); }

void CDS_Stack::Push(const RValue* value) {
  if (count_ >= capacity_) {
    if (count_ + 16 > kDsMaxSlots) return;
    ds::ResizeSlots(&items_, capacity_, count_ + 16);
    capacity_ = count_ + 16;
  }
  ds::StoreCopy(&items_[count_], value);
  ++count_;
}

RValue* CDS_Stack::Pop() {
  if (count_ <= 0) return nullptr;
  --count_;
  return &items_[count_];
}

RValue* CDS_Stack::Top() { return count_ > 0 ? &items_[count_ - 1] : nullptr; }

void CDS_Stack::Clear() {
  ds::FreeSlots(&items_, capacity_);
  count_ = 0;
  capacity_ = 0;
}

void CDS_Stack::Copy(const CDS_Stack* src) {
  if (src == this) return;
  if (src == nullptr) {
    Clear();
    return;
  }
  ds::CopySlots(&items_, &capacity_, src->items_, src->capacity_);
  count_ = src->count_;
}

void CDS_Stack::MarkObjects(DsValueVisitor visit, void* context) {
  for (int32_t i = 0; i < count_; ++i) visit(&items_[i], context);
}

}  // namespace kv
