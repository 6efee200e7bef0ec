// A priority queue: pairs {value, priority} in two parallel slot arrays,
// unsorted. Minimum and maximum are found by a scan; ties go to the lowest
// index.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/value.h"
#include "engine/data/ds/ds_compare.h"

namespace kv {

class CDS_Priority {
 public:
  CDS_Priority() = default;
  virtual ~CDS_Priority();
  CDS_Priority(const CDS_Priority&) = delete;
  CDS_Priority& operator=(const CDS_Priority&) = delete;

  void Add(const RValue* value, const RValue* priority);
  void ChangePriority(const RValue* value, const RValue* priority);
  void DeleteValue(const RValue* value);
  // out is set to real 0, then (when not empty) to the selected value.
  void DeleteMin(RValue* out);
  void DeleteMax(RValue* out);
  RValue* FindMin();
  RValue* FindMax();
  RValue* FindPriority(const RValue* value);
  int32_t Size() const { return count_; }
  bool Empty() const { return count_ == 0; }
  int32_t Capacity() const { return valueCapacity_; }
  const RValue* ValueAt(int32_t i) const { return &values_[i]; }
  const RValue* PriorityAt(int32_t i) const { return &priorities_[i]; }
  RValue* MutableValueAt(int32_t i) { return &values_[i]; }  // the debugger's setter
  void Clear();
  void Copy(const CDS_Priority* src);
  void MarkObjects(DsValueVisitor visit, void* context);

  std::string Write() const;
  bool Read(const char* text, bool legacy);

 private:
  int32_t FindValueIndex(const RValue* value) const;
  int32_t SelectIndex(bool max) const;
  void RemoveAt(int32_t i);
  void DeleteSelected(RValue* out, bool max);
  void Reserve(int32_t capacity);

  int32_t count_ = 0;
  int32_t valueCapacity_ = 0;
  RValue* values_ = nullptr;
  int32_t priorityCapacity_ = 0;
  RValue* priorities_ = nullptr;
};

}  // namespace kv
