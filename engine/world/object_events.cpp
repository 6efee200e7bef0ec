// Handler lookup over object event tables.
#include "engine/world/object_events.h"

#include <cstddef>

#include "engine/core/error.h"
#include "engine/world/event_record.h"
#include "engine/world/object_record.h"
#include "engine/world/object_table.h"

namespace kv {
namespace {

// Parent indexes may loop; no chain walk takes more steps than this.
constexpr int kMaxChainSteps = kMaxObjectIndex + 1;

bool ValidArguments(int kind, int sub) { return kind >= 0 && kind < kEventKindCount && sub >= 0; }

bool CheckArguments(int kind, int sub) {
  if (ValidArguments(kind, sub)) return true;
  RaiseRuntimeError("Invalid event argument");
  return false;
}

// The own handler without validation.
CEvent* OwnHandler(const CObject* o, int kind, int sub) {
  const auto& table = o->events[kind];
  if (static_cast<size_t>(sub) >= table.size()) return nullptr;
  CEvent* e = table[static_cast<size_t>(sub)].get();
  return Event_HasCode(e) ? e : nullptr;
}

// The first handler on the chain from `o` (by parent index).
CEvent* ChainHandler(const CObject* o, int kind, int sub, int* owner) {
  for (int steps = 0; o && steps < kMaxChainSteps; ++steps) {
    if (CEvent* e = OwnHandler(o, kind, sub)) {
      if (owner) *owner = o->index;
      return e;
    }
    o = o->Parent();
  }
  return nullptr;
}

}  // namespace

bool Event_HasCode(const CEvent* event) { return event != nullptr && event->code != nullptr; }

CEvent* Object_GetEvent(const CObject* object, int kind, int sub) {
  if (!CheckArguments(kind, sub) || !object) return nullptr;
  return OwnHandler(object, kind, sub);
}

bool Object_HasEvent(const CObject* object, int kind, int sub) {
  if (!CheckArguments(kind, sub)) return false;
  return ChainHandler(object, kind, sub, nullptr) != nullptr;
}

CEvent* GetEventInherited(const CObject* object, int kind, int sub, int* owner) {
  if (owner) *owner = -1;
  if (!CheckArguments(kind, sub) || !object) return nullptr;
  if (CEvent* e = ChainHandler(object, kind, sub, owner)) return e;
  if (kind != EVENT_COLLISION) return nullptr;
  const CObject* other = Object_Get(sub);
  if (!other) return nullptr;
  const CObject* ancestor = other->Parent();
  for (int steps = 0; ancestor && steps < kMaxChainSteps; ++steps) {
    if (CEvent* e = ChainHandler(object, EVENT_COLLISION, ancestor->index, owner)) return e;
    ancestor = ancestor->Parent();
  }
  return nullptr;
}

CEvent* FindEventHandler(int objectIndex, int kind, int sub, int* owner) {
  if (owner) *owner = -1;
  if (!CheckArguments(kind, sub)) return nullptr;
  return GetEventInherited(Object_Get(objectIndex), kind, sub, owner);
}

CEvent* Object_SetEvent(CObject* object, int kind, int sub, std::unique_ptr<CEvent> event) {
  if (!object || !ValidArguments(kind, sub)) return nullptr;  // the event is deleted
  auto& table = object->events[kind];
  if (static_cast<size_t>(sub) >= table.size()) table.resize(static_cast<size_t>(sub) + 1);
  table[static_cast<size_t>(sub)] = std::move(event);
  return table[static_cast<size_t>(sub)].get();
}

CEvent* Object_SetEventCode(CObject* object, int kind, int sub, CCode* code) {
  auto event = std::make_unique<CEvent>();
  event->code = code;  // the event owns the code from here on, stored or not
  return Object_SetEvent(object, kind, sub, std::move(event));
}

void Object_ClearEvents(CObject* object) {
  if (!object) return;
  for (auto& table : object->events) table.clear();
}

}  // namespace kv
