// A stack of script values. Slots grow 16 at a time; a popped value stays
// in its slot (and owned by the stack) until the slot is reused or cleared.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/value.h"
#include "engine/data/ds/ds_compare.h"

namespace kv {

class CDS_Stack {
 public:
  CDS_Stack() = default;
  virtual ~CDS_Stack();
  CDS_Stack(const CDS_Stack&) = delete;
  CDS_Stack& operator=(const CDS_Stack&) = delete;

  void Push(const RValue* value);
  // The vacated top slot (still holding the removed value), or null.
  RValue* Pop();
  RValue* Top();
  int32_t Size() const { return count_; }
  bool Empty() const { return count_ == 0; }
  // Item i counted from the bottom (0 <= i < Size()); the debugger's view.
  RValue* ItemAt(int32_t i) { return &items_[i]; }
  int32_t Capacity() const { return capacity_; }
  void Clear();
  void Copy(const CDS_Stack* src);
  void MarkObjects(DsValueVisitor visit, void* context);

  std::string Write() const;
  bool Read(const char* text, bool legacy);

 private:
  int32_t count_ = 0;
  int32_t capacity_ = 0;
  RValue* items_ = nullptr;
};

}  // namespace kv
