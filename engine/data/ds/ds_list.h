// A list of script values (slots 0 .. count-1). Elements may carry the
// list or map mark: clearing or destroying the list then destroys the
// structure the marked element names.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/value.h"
#include "engine/data/ds/ds_compare.h"

namespace kv {

class CDS_List {
 public:
  CDS_List() = default;
  // Clears first, so marked children are destroyed.
  virtual ~CDS_List();
  CDS_List(const CDS_List&) = delete;
  CDS_List& operator=(const CDS_List&) = delete;

  void Add(const RValue* value);
  void Insert(int32_t index, const RValue* value);
  // Extends the list when index >= count; `previous` (when given) first
  // receives a copy of the slot's old value.
  void Set(int32_t index, const RValue* value, RValue* previous);
  void Replace(int32_t index, const RValue* value);
  void Delete(int32_t index);
  RValue* GetItem(int32_t index);
  const RValue* GetItem(int32_t index) const;
  int32_t FindIndex(const RValue* value) const;
  // Stable insertion sort ascending; descending reverses runs of equals.
  void Sort(bool ascending);
  void Shuffle();
  int32_t Size() const { return count_; }
  bool Empty() const { return count_ == 0; }
  int32_t Capacity() const { return capacity_; }
  // Destroys the structures named by marked elements (under DsMutex),
  // releases every element; storage is kept.
  void Clear();
  // Copies the elements, marks included; children of this list's old marked
  // elements are left alone.
  void Copy(const CDS_List* src);
  void MarkObjects(DsValueVisitor visit, void* context);
  // True while Clear runs: a marked element naming this list is then skipped.
  bool Clearing() const { return clearing_; }

  std::string Write() const;
  bool Read(const char* text, bool legacy);

 private:
  bool Grow(int32_t newCapacity);

  int32_t count_ = 0;
  int32_t capacity_ = 0;
  RValue* items_ = nullptr;
  bool clearing_ = false;
};

}  // namespace kv
