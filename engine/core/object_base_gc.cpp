// The marking step of the collector.
#include <vector>

#include "engine/core/collector.h"
#include "engine/core/object_base.h"
#include "engine/core/script_ref.h"

namespace kv {

namespace {

inline TWObjectBase* ReferencedObject(const RValue* v) {
  const uint32_t kind = KindOf(v);
  return (kind == KIND_OBJECT || kind == KIND_ACCESSOR) ? v->obj : nullptr;
}

// Marks one object; queues what it holds. False when it was skipped.
bool MarkOne(TWObjectBase* o, uint32_t* bits, int bitCount, std::vector<TWObjectBase*>& work) {
  CollectorMarkState& state = Collector_MarkState();
  const bool markAll = state.markAllOnce;
  state.markAllOnce = false;
  if (!markAll && o->generation > state.collectGeneration) return false;
  const uint32_t stamp = Collector_Stamp();
  if (o->markStamp >= stamp) return false;  // already marked in this pass
  o->markStamp = stamp;
  ++state.markedCount;
  o->flags &= ~static_cast<uint32_t>(OBJECT_UNMARKED);
  if (o->objectClass == OBJECT_CLASS_SCRIPT_REF) {
    if (auto* ref = dynamic_cast<CScriptRef*>(o)) {
      if (TWObjectBase* b = ReferencedObject(&ref->boundSelf)) work.push_back(b);
      if (TWObjectBase* b = ReferencedObject(&ref->capturedScope)) work.push_back(b);
    }
  }
  if (o->tableIndex >= 0 && o->tableIndex < bitCount && bits != nullptr)
    bits[o->tableIndex >> 5] |= 1u << (o->tableIndex & 31);
  if (o->prototype != nullptr) work.push_back(o->prototype);
  if (o->propertyMap != nullptr) {
    o->propertyMap->ForEach([&work](int32_t, RValue* v) {
      if (TWObjectBase* b = ReferencedObject(v)) work.push_back(b);
    });
  }
  if (o->slots != nullptr) {
    for (int i = 0; i < o->slotCount; ++i)
      if (TWObjectBase* b = ReferencedObject(&o->slots[i])) work.push_back(b);
  }
  return true;
}

}  // namespace

void TWObjectBase::GCMark(uint32_t* bits, int bitCount) {
  // An explicit work list: long chains of objects cannot exhaust the stack.
  std::vector<TWObjectBase*> work;
  work.push_back(this);
  while (!work.empty()) {
    TWObjectBase* o = work.back();
    work.pop_back();
    MarkOne(o, bits, bitCount, work);
  }
}

void GC_MarkValue(const RValue* value, uint32_t* bits, int bitCount) {
  if (value == nullptr) return;
  if (TWObjectBase* o = ReferencedObject(value)) o->GCMark(bits, bitCount);
}

}  // namespace kv
