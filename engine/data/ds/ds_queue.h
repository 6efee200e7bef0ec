// A queue of script values: elements are slots head .. tail-1. Slots grow
// 16 at a time; the queue moves its elements to the front once more than
// half of the used slots (and more than 16) lie before the head.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/value.h"
#include "engine/data/ds/ds_compare.h"

namespace kv {

class CDS_Queue {
 public:
  CDS_Queue() = default;
  virtual ~CDS_Queue();
  CDS_Queue(const CDS_Queue&) = delete;
  CDS_Queue& operator=(const CDS_Queue&) = delete;

  void Enqueue(const RValue* value);
  // The removed head's slot (still holding the value), or null when empty.
  RValue* Dequeue();
  RValue* Head();
  RValue* Tail();
  int32_t Size() const { return tail_ - head_; }
  bool Empty() const { return tail_ == head_; }
  int32_t HeadIndex() const { return head_; }
  // The item at absolute index i (HeadIndex() <= i < TailIndex()); the
  // debugger's view.
  RValue* ItemAt(int32_t i) { return &items_[i]; }
  int32_t TailIndex() const { return tail_; }
  int32_t Capacity() const { return capacity_; }
  void Clear();
  void Copy(const CDS_Queue* src);
  void MarkObjects(DsValueVisitor visit, void* context);

  std::string Write() const;
  bool Read(const char* text, bool legacy);

 private:
  int32_t tail_ = 0;
  int32_t head_ = 0;
  int32_t capacity_ = 0;
  RValue* items_ = nullptr;
};

}  // namespace kv
