// TWObjectBase: construction, variable cells, named properties, copying and
// releasing variables.
#include "engine/core/object_base.h"

#include "engine/core/collector.h"
#include "engine/core/context_stack.h"
#include "engine/core/error.h"
#include "engine/core/memory.h"
#include "engine/core/value_cell_pool.h"
#include "engine/core/variable_names.h"

namespace kv {

TWObjectBase::TWObjectBase(int count, uint32_t kind)
    : slotCount(count > 0 ? count : 0), slotCapacity(count > 0 ? count : 0), defaultKind(kind) {
  ValueCells();  // the pool exists before the first cell is needed
  markStamp = Collector_Stamp();
  createdStamp = markStamp;
  creationSite = nullptr;
}

TWObjectBase::~TWObjectBase() {
  if (tableIndex >= 0) {
    ObjectTable_Release(tableIndex);
    tableIndex = -1;
  }
  ReleaseObjectSlots(this);
  MemFree(creationTrace);
  creationTrace = nullptr;
}

RValue* TWObjectBase::GetVarRef(int slot) { return GetObjectVarRef(this, slot); }

RValue* TWObjectBase::AddMapCell(int slot) {
  if (propertyMap == nullptr) propertyMap = new PropertyMap(PropertyMap::kDefaultCapacity);
  RValue* cell = ValueCells().Take();
  cell->i64 = 0;
  cell->flags = 0;
  cell->kind = defaultKind;
  propertyMap->Insert(slot, cell);
  return cell;
}

RValue* TWObjectBase::FindVarRef(int slot) const {
  if (slots != nullptr && static_cast<unsigned>(slot) < static_cast<unsigned>(slotCount)) return &slots[slot];
  return propertyMap != nullptr ? propertyMap->FindValue(slot) : nullptr;
}

RValue* TWObjectBase::FindPropertyRef(const char* name) {
  const int slot = Variable_FindSlotByName(this, name);
  return slot < 0 ? nullptr : GetVarRef(slot);
}

RValue* TWObjectBase::GetPropertyRef(const char* name) {
  const int slot = Variable_GetOrAddSlotByName(this, name);
  return slot < 0 ? nullptr : GetVarRef(slot);
}

bool TWObjectBase::HasProperty(const char* name) {
  const int slot = Variable_FindSlotByName(this, name);
  if (slot < 0) return false;
  const RValue* cell = FindVarRef(slot);
  return cell != nullptr && KindOf(cell) != KIND_UNSET;
}

RValue* TWObjectBase::PrepareNamedCell(const char* name) {
  if (!IsExtensible()) return nullptr;
  RValue* cell = GetPropertyRef(name);
  if (cell != nullptr) FreeValue(cell);
  return cell;
}

void TWObjectBase::AddObjectProperty(const char* name, TWObjectBase* value, uint32_t propertyFlags) {
  if (RValue* cell = PrepareNamedCell(name)) {
    MakeObject(cell, value);
    cell->flags = propertyFlags;
  }
}

void TWObjectBase::AddBoolProperty(const char* name, bool value, uint32_t propertyFlags) {
  if (RValue* cell = PrepareNamedCell(name)) {
    MakeBool(cell, value);
    cell->flags = propertyFlags;
  }
}

void TWObjectBase::AddIntProperty(const char* name, int64_t value, uint32_t propertyFlags) {
  if (RValue* cell = PrepareNamedCell(name)) {
    MakeReal(cell, static_cast<double>(value));
    cell->flags = propertyFlags;
  }
}

void TWObjectBase::AddRealProperty(const char* name, double value, uint32_t propertyFlags) {
  if (RValue* cell = PrepareNamedCell(name)) {
    MakeReal(cell, value);
    cell->flags = propertyFlags;
  }
}

void TWObjectBase::AddStringProperty(const char* name, const char* value, uint32_t propertyFlags) {
  if (RValue* cell = PrepareNamedCell(name)) {
    MakeString(cell, value);
    cell->flags = propertyFlags;
  }
}

void TWObjectBase::AddPtrProperty(const char* name, void* value, uint32_t propertyFlags) {
  if (RValue* cell = PrepareNamedCell(name)) {
    MakePointer(cell, value);
    cell->flags = propertyFlags;
  }
}

void TWObjectBase::AddValueProperty(const char* name, const RValue* value, uint32_t propertyFlags) {
  if (!IsExtensible()) return;
  RValue* cell = GetPropertyRef(name);
  if (cell == nullptr) return;
  ContextScope scope(this);
  // Copy before releasing: the value may live inside what the cell holds.
  RValue copy;
  CopyValue(&copy, value);
  FreeValue(cell);
  *cell = copy;
  if (KindOf(cell) == KIND_ARRAY && cell->arr != nullptr &&
      (cell->arr->owner == nullptr || cell->arr->owner == &copy))
    cell->arr->owner = cell;
  cell->flags = propertyFlags;
  if (KindOf(cell) == KIND_OBJECT) ObjectRefCopyHook(ContextStackTop(), cell->obj);
}

namespace {

void ReleaseMap(TWObjectBase* object) {
  PropertyMap* map = object->propertyMap;
  if (map == nullptr) return;
  object->propertyMap = nullptr;
  ValueCellPool& pool = ValueCells();
  map->ForEach([&pool](int32_t, RValue* cell) {
    FreeValue(cell);
    MakeUndefined(cell);
    pool.Give(cell);
  });
  delete map;
}

}  // namespace

void TWObjectBase::CopyVariableMap(const TWObjectBase* source) {
  if (source == this) return;
  ReleaseMap(this);
  if (source == nullptr || source->propertyMap == nullptr) return;
  auto* map = new PropertyMap(PropertyMap::kDefaultCapacity);
  propertyMap = map;
  ContextScope scope(this);
  source->propertyMap->ForEach([map](int32_t key, RValue* value) {
    RValue* cell = ValueCells().Take();
    CopyValue(cell, value);
    if (KindOf(cell) == KIND_OBJECT) ObjectRefCopyHook(ContextStackTop(), cell->obj);
    map->Insert(key, cell);
  });
}

void ReleaseObjectSlots(TWObjectBase* object) {
  if (object == nullptr) return;
  if (object->slots != nullptr) {
    // Slots are released by kind: ReleaseValue drops string and array
    // references (clearing an array's owner link when it is this slot) and
    // deletes owned pointers.
    for (int i = 0; i < object->slotCapacity; ++i) {
      RValue* slot = &object->slots[i];
      FreeValue(slot);
      MakeUndefined(slot);
    }
    MemFree(object->slots);
    object->slots = nullptr;
  }
  object->slotCount = 0;
  object->slotCapacity = 0;
  ReleaseMap(object);
  MemFree(object->heapBlocks[0]);
  MemFree(object->heapBlocks[1]);
  object->heapBlocks[0] = nullptr;
  object->heapBlocks[1] = nullptr;
  object->prototype = nullptr;
}

}  // namespace kv
