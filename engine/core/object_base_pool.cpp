// The object table, the recycling pool of bases, AllocObjectBase and
// FreeObjectBase.
#include <cstring>
#include <typeinfo>

#include "engine/core/collector.h"
#include "engine/core/memory.h"
#include "engine/core/object_base.h"

namespace kv {

namespace {

struct ObjectTable {
  TWObjectBase** items = nullptr;
  int capacity = 0;
  int count = 0;
  int hint = 0;
};

ObjectTable& Table() {
  static ObjectTable table;
  return table;
}

struct BasePool {
  TWObjectBase* head = nullptr;
  int count = 0;
  ObjectDisposeHook dispose = nullptr;
};

BasePool& Pool() {
  static BasePool pool;
  return pool;
}

void GrowTable(ObjectTable& t) {
  const int grown = t.capacity > 0 ? t.capacity * 3 / 2 : kObjectTableInitialCapacity;
  const size_t bytes = sizeof(TWObjectBase*) * static_cast<size_t>(grown);
  auto* items = static_cast<TWObjectBase**>(KV_REALLOC(t.items, bytes));
  if (items == nullptr) OutOfMemoryHandler(bytes);
  std::memset(items + t.capacity, 0, sizeof(TWObjectBase*) * static_cast<size_t>(grown - t.capacity));
  t.items = items;
  t.capacity = grown;
}

// Fills the slot array with `count` cells of kind `kind`.
void PresetSlots(TWObjectBase* base, int count, uint32_t kind) {
  for (int i = 0; i < count; ++i) {
    base->slots[i].i64 = 0;
    base->slots[i].flags = 0;
    base->slots[i].kind = kind;
  }
}

}  // namespace

int ObjectTable_Add(TWObjectBase* object) {
  ObjectTable& t = Table();
  if (t.count >= t.capacity) GrowTable(t);
  int i = t.hint < t.capacity ? t.hint : 0;
  for (int n = 0; n < t.capacity; ++n) {
    if (t.items[i] == nullptr) {
      t.items[i] = object;
      ++t.count;
      t.hint = i;
      return i;
    }
    i = (i + 1 == t.capacity) ? 0 : i + 1;
  }
  return -1;  // unreachable: the table had a free entry
}

void ObjectTable_Release(int index) {
  ObjectTable& t = Table();
  if (index < 0 || index >= t.capacity || t.items[index] == nullptr) return;
  t.items[index] = nullptr;
  if (index < t.hint) t.hint = index;
  --t.count;
}

TWObjectBase* ObjectTable_Get(int index) {
  const ObjectTable& t = Table();
  return index >= 0 && index < t.capacity ? t.items[index] : nullptr;
}

int ObjectTable_Capacity() { return Table().capacity; }
int ObjectTable_Count() { return Table().count; }

void ObjectTable_Reset(int capacity) {
  ObjectTable& t = Table();
  MemFree(t.items);
  t = ObjectTable{};
  if (capacity > 0) {
    const size_t bytes = sizeof(TWObjectBase*) * static_cast<size_t>(capacity);
    t.items = static_cast<TWObjectBase**>(KV_ALLOC_CLEAR(bytes));
    if (t.items == nullptr) OutOfMemoryHandler(bytes);
    t.capacity = capacity;
  }
}

TWObjectBase* AllocObjectBase(int count, uint32_t kind, bool withSlots) {
  if (count < 0) count = 0;
  BasePool& pool = Pool();
  TWObjectBase* base = pool.head;
  if (base != nullptr) {
    pool.head = base->nextFree;
    --pool.count;
    base->nextFree = nullptr;
    base->flags = OBJECT_EXTENSIBLE;
    base->objectClass = OBJECT_CLASS_PLAIN;
    base->className = nullptr;
    base->getterHook = nullptr;
    base->ownPropertyHook = nullptr;
    base->defineOwnPropertyHook = nullptr;
    base->deleteHook = nullptr;
    base->scopeLink = nullptr;
    base->prototype = nullptr;
    base->markStamp = Collector_Stamp();
    if (base->slotCapacity < count) {
      base->slotCapacity = count;
      if (withSlots && base->slots != nullptr) {
        const size_t bytes = sizeof(RValue) * static_cast<size_t>(count);
        auto* slots = static_cast<RValue*>(KV_REALLOC(base->slots, bytes));
        if (slots == nullptr) OutOfMemoryHandler(bytes);
        base->slots = slots;
      }
    }
    base->slotCount = count;
    base->defaultKind = kind;
    if (base->slots != nullptr) PresetSlots(base, base->slotCapacity, kind);
  } else {
    base = new TWObjectBase(count, kind);
  }
  if (withSlots && base->slots == nullptr && count > 0) {
    const size_t bytes = sizeof(RValue) * static_cast<size_t>(count);
    base->slots = static_cast<RValue*>(KV_ALLOC(bytes));
    if (base->slots == nullptr) OutOfMemoryHandler(bytes);
    base->slotCapacity = count;
    PresetSlots(base, count, kind);
  }
  base->tableIndex = ObjectTable_Add(base);
  base->generation = 0;
  base->createdStamp = Collector_Stamp();
  return base;
}

void FreeObjectBase(TWObjectBase* object) {
  if (object == nullptr) return;
  if (object->objectClass == OBJECT_CLASS_SCRIPT_REF) {
    delete object;  // the destructor releases the table entry
    return;
  }
  ObjectTable_Release(object->tableIndex);
  object->tableIndex = -1;
  object->generation = 0;
  if (object->objectClass == OBJECT_CLASS_INSTANCE) return;  // owned by the world model
  BasePool& pool = Pool();
  if (object->objectClass == OBJECT_CLASS_PLAIN && object->slots == nullptr && Collector_Mode() &&
      pool.dispose != nullptr)
    pool.dispose(object);
  object->scopeLink = nullptr;
  object->prototype = nullptr;
  ReleaseObjectSlots(object);
  if (typeid(*object) != typeid(TWObjectBase)) {
    delete object;  // a derived object cannot be handed out again as a plain base
    return;
  }
  object->reserved = nullptr;
  object->nextFree = pool.head;
  pool.head = object;
  ++pool.count;
}

void FreeObjectBasePool() {
  BasePool& pool = Pool();
  while (pool.head != nullptr) {
    TWObjectBase* next = pool.head->nextFree;
    delete pool.head;
    pool.head = next;
  }
  pool.count = 0;
}

int ObjectBasePoolCount() { return Pool().count; }

void ObjectTable_FreeAll() {
  Pool().dispose = nullptr;
  for (int i = 0; i < Table().capacity; ++i) FreeObjectBase(Table().items[i]);
  ObjectTable_Reset(0);
  FreeObjectBasePool();
}

void ObjectBase_SetDisposeHook(ObjectDisposeHook hook) { Pool().dispose = hook; }

}  // namespace kv
