#include "engine/data/ds/ds_queue.h"

#include "engine/data/ds/ds_slots.h"

namespace kv {

CDS_Queue::~CDS_Queue() { Clear(); }

void CDS_Queue::Enqueue(const RValue* value) {
  if (tail_ >= capacity_) {
    if (tail_ + 16 > kDsMaxSlots) return;
    ds::ResizeSlots(&items_, capacity_, tail_ + 16);
    capacity_ = tail_ + 16;
  }
  ds::StoreCopy(&items_[tail_], value);
  ++tail_;
}

RValue* CDS_Queue::Dequeue() {
  if (head_ == tail_) return nullptr;
  const int32_t h = head_;
  ++head_;
  if (head_ > 16 && head_ > tail_ / 2) {
    // Compaction never reaches slot h: the destinations end below it.
    const int32_t n = tail_ - head_;
    for (int32_t i = 0; i < n; ++i) ds::StoreCopy(&items_[i], &items_[head_ + i]);
    tail_ = n;
    head_ = 0;
  }
  return &items_[h];
}

RValue* CDS_Queue::Head() { return head_ != tail_ ? &items_[head_] : nullptr; }

RValue* CDS_Queue::Tail() { return head_ != tail_ ? &items_[tail_ - 1] : nullptr; }

void CDS_Queue::Clear() {
  ds::FreeSlots(&items_, capacity_);
  head_ = 0;
  tail_ = 0;
  capacity_ = 0;
}

void CDS_Queue::Copy(const CDS_Queue* src) {
  if (src == this) return;
  if (src == nullptr) {
    Clear();
    return;
  }
  ds::CopySlots(&items_, &capacity_, src->items_, src->capacity_);
  head_ = src->head_;
  tail_ = src->tail_;
}

void CDS_Queue::MarkObjects(DsValueVisitor visit, void* context) {
  for (int32_t i = 0; i < capacity_; ++i) visit(&items_[i], context);
}

}  // namespace kv
